// The main window's menus: what runs each item, toolbar button and view-bar item, and which
// items are enabled when a menu opens.
#include "frmMain.h"
#include "ui_frmMain.h"

#include "ChildArrangement.h"
#include "SearchBar.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "db/Connection.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The menu handlers and the view bar decide by this one test of the shared connection pointer, so
// opening or closing the database has to be followed by refreshMenuItems for the items to match.
bool databaseIsOpen()
{
    return basDatabase::gadoConnection != nullptr;
}

// The command behind each view-bar item of the group "Views", by the item's key.
const QHash<QString, QString>& viewBarWindows()
{
    // Built once, on first use. The texts on the left must equal the view-bar item keys exactly; a
    // key missing here is looked up among the reports next, and one missing there too does
    // nothing.
    static const QHash<QString, QString> windows = {
        {QStringLiteral("Client Summary View"), QStringLiteral("frmClientSummary")},
        {QStringLiteral("Client Detail View"), QStringLiteral("frmClientDetails")},
        {QStringLiteral("Client Table View"), QStringLiteral("frmClientGrid")},
        {QStringLiteral("Volunteer Detail View"), QStringLiteral("frmVolunteerDetails")},
        {QStringLiteral("Volunteer Table View"), QStringLiteral("frmVolunteerGrid")},
        {QStringLiteral("Quick Entry View Food Service"), QStringLiteral("frmQuickEntryFood")},
        {QStringLiteral("Quick Entry View Payments"), QStringLiteral("frmQuickEntryPayment")},
    };
    return windows;
}

// The report command behind each view-bar item of the group "Reports", by the item's key.
const QHash<QString, void (frmMain::*)()>& viewBarReports()
{
    // Holds pointers to member functions, so a view-bar click runs the same handler as the menu
    // item. Looking up an unknown key yields a null pointer, which the caller tests before
    // calling.
    static const QHash<QString, void (frmMain::*)()> reports = {
        {QStringLiteral("Client List Report"), &frmMain::mnuReportsClientList_Click},
        {QStringLiteral("Client Detail Report"), &frmMain::mnuReportsClientDetail_Click},
        {QStringLiteral("Client Activity Report"), &frmMain::mnuReportsClientActivity_Click},
        {QStringLiteral("Food Service Report"), &frmMain::mnuReportsFoodServiceByClient_Click},
        {QStringLiteral("Payment History Report"), &frmMain::mnuReportsPaymentHistoryByClient_Click},
        {QStringLiteral("Grocery Log Report"), &frmMain::mnuReportsGroceryLog_Click},
        {QStringLiteral("Grocery Log Report 2"), &frmMain::mnuReportsGroceryLog2_Click},
        {QStringLiteral("Daily Activity Report"), &frmMain::mnuReportsDailyActivity_Click},
        {QStringLiteral("Monthly Activity Report"), &frmMain::mnuReportsMonthlyActivity_Click},
        {QStringLiteral("Demographics Report"), &frmMain::mnuReportsDemographics_Click},
        {QStringLiteral("Geographics Report"), &frmMain::mnuReportsGeographicSummary_Click},
        {QStringLiteral("Volunteer List Report"), &frmMain::mnuReportsVolunteerList_Click},
        {QStringLiteral("Volunteer Detail Report"), &frmMain::mnuReportsVolunteerDetail_Click},
        {QStringLiteral("Volunteer Service Report"), &frmMain::mnuReportsVolunteerService_Click},
    };
    return reports;
}

} // namespace

// Wires the window's actions to their handlers. The ui objects, the search bar, the entries of
// m_buttons and the items of the Tables submenu must exist beforehand, since they are read here
// once. Run it a single time: a second call would add a second set of connections, and each
// command would then run twice per click.
void frmMain::connectCommands()
{
    // Passing this as the context object ends the connections when the window is destroyed. The
    // handler may be a member function or a lambda; Qt drops the checked flag of triggered when
    // the handler takes no argument.
    const auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(ui->mnuFileOpen, &frmMain::mnuFileOpen_Click);
    on(ui->mnuFileClose, &frmMain::mnuFileClose_Click);
    on(ui->mnuFileAddRecord, &frmMain::mnuFileAddRecord_Click);
    on(ui->mnuFileSaveRecord, &frmMain::mnuFileSaveRecord_Click);
    on(ui->mnuFileDeleteRecord, &frmMain::mnuFileDeleteRecord_Click);
    on(ui->mnuFileCreateAlert, &frmMain::mnuFileCreateAlert_Click);
    on(ui->mnuFilePrintLabels, &frmMain::mnuFilePrintLabels_Click);
    // Exit sends the window a close event, just as its own close button does.
    on(ui->mnuFileExit, &QWidget::close);
    on(ui->mnuDataExportClients, &frmMain::mnuDataExportClients_Click);
    on(ui->mnuDataExportVolunteers, &frmMain::mnuDataExportVolunteers_Click);
    on(ui->mnuDataFilter, &frmMain::mnuDataFilter_Click);
    // The sort direction travels as a number, 1 for ascending and 2 for descending;
    // tbrToolBar1_ButtonClick uses the same two codes.
    on(ui->mnuDataSortSortAscending, [this] { mnuDataSort(1); });
    on(ui->mnuDataSortSortDescending, [this] { mnuDataSort(2); });
    on(ui->mnuReportsClientList, &frmMain::mnuReportsClientList_Click);
    on(ui->mnuReportsClientDetail, &frmMain::mnuReportsClientDetail_Click);
    on(ui->mnuReportsClientActivity, &frmMain::mnuReportsClientActivity_Click);
    on(ui->mnuReportsFoodServiceByClient, &frmMain::mnuReportsFoodServiceByClient_Click);
    on(ui->mnuReportsPaymentHistoryByClient, &frmMain::mnuReportsPaymentHistoryByClient_Click);
    on(ui->mnuReportsGroceryLog, &frmMain::mnuReportsGroceryLog_Click);
    on(ui->mnuReportsGroceryLog2, &frmMain::mnuReportsGroceryLog2_Click);
    on(ui->mnuReportsDailyActivity, &frmMain::mnuReportsDailyActivity_Click);
    on(ui->mnuReportsMonthlyActivity, &frmMain::mnuReportsMonthlyActivity_Click);
    on(ui->mnuReportsDemographics, &frmMain::mnuReportsDemographics_Click);
    on(ui->mnuReportsGeographicSummary, &frmMain::mnuReportsGeographicSummary_Click);
    on(ui->mnuReportsVolunteerList, &frmMain::mnuReportsVolunteerList_Click);
    on(ui->mnuReportsVolunteerDetail, &frmMain::mnuReportsVolunteerDetail_Click);
    on(ui->mnuReportsVolunteerService, &frmMain::mnuReportsVolunteerService_Click);
    on(ui->mnuToolsAlertManager, &frmMain::mnuToolsAlertManager_Click);
    on(ui->mnuToolsOptions, &frmMain::mnuToolsOptions_Click);
    on(ui->mnuHelpContents, &frmMain::mnuHelpContents_Click);
    on(ui->mnuHelpIndex, &frmMain::mnuHelpIndex_Click);
    on(ui->mnuHelpAbout, &frmMain::mnuHelpAbout_Click);

    // These items differ only in the window they show, so one handler serves them, given the
    // window's name. The same names appear in viewBarWindows and in the lists of mnuData_Click; a
    // renamed window has to be changed in all of them.
    const std::pair<QAction*, const char*> dataWindows[] = {
        {ui->mnuDataClientSummary, "frmClientSummary"},
        {ui->mnuDataClientDetails, "frmClientDetails"},
        {ui->mnuDataClientTable, "frmClientGrid"},
        {ui->mnuDataVolunteersDetail, "frmVolunteerDetails"},
        {ui->mnuDataVolunteersTable, "frmVolunteerGrid"},
        {ui->mnuDataQuickEntryFoodService, "frmQuickEntryFood"},
        {ui->mnuDataQuickEntryPaymentHistory, "frmQuickEntryPayment"},
    };
    // The name is copied into the lambda because the loop variables are gone by the time the item
    // is clicked.
    for (const auto& [action, window] : dataWindows)
        on(action, [this, name = QString::fromLatin1(window)] { ShowDataWindow(name); });

    // The action's object name is what tells the handler which table was chosen, so renaming an
    // action in the form changes what mnuToolsTables_Click receives. Items added to the submenu
    // after this loop get no handler.
    for (QAction* table : ui->mnuToolsTables->actions())
        on(table, [this, name = table->objectName()] { mnuToolsTables_Click(name); });

    QMdiArea* area = ui->mdiArea;
    // Wraps an arranging function in a handler that ignores its errors, so a failed arrangement
    // shows no message. The function is copied into the handler, since this local does not outlive
    // the method.
    const auto arranging = [](auto arrange) {
        return [arrange] { ignoreErrors(arrange); };
    };
    on(ui->mnuWindowCascade, arranging([area] { area->cascadeSubWindows(); }));
    on(ui->mnuWindowTileHorizontal, arranging([area] { tileOneAboveTheOther(area); }));
    on(ui->mnuWindowTileVertical, arranging([area] { tileSideBySide(area); }));
    on(ui->mnuWindowArrangeIcons, arranging([area] { lineUpIcons(area); }));

    // Pairs each View item with the bar it shows or hides.
    const std::pair<QAction*, QWidget*> bars[] = {
        {ui->mnuViewToolbar, ui->tbrToolBar1},
        {ui->mnuViewSearchbar, m_searchBar},
        {ui->mnuViewViewbar, ui->picViewBar},
        {ui->mnuViewStatusbar, ui->sbrStatusBar},
    };
    // Uses toggled rather than triggered, so a check mark set from code moves the bar as well as
    // one set by a click. The signal comes only on a change: connecting does not itself bring a
    // bar into line with its item.
    for (const auto& [item, bar] : bars)
        connect(item, &QAction::toggled, bar, &QWidget::setVisible);

    // Each toolbar button reports its key, copied into the lambda, and tbrToolBar1_ButtonClick
    // turns the key back into a command.
    for (auto button = m_buttons.cbegin(); button != m_buttons.cend(); ++button)
        on(button.value(), [this, key = button.key()] { tbrToolBar1_ButtonClick(key); });
    connect(ui->SSListBar, &ViewBar::itemClicked, this, &frmMain::SSListBar_ListItemClick);

    // aboutToShow fires just before a menu appears, so the handlers named after the menus do not
    // run a command; they bring the items' enabled state up to date.
    connect(ui->mnuFile, &QMenu::aboutToShow, this, &frmMain::mnuFile_Click);
    connect(ui->mnuData, &QMenu::aboutToShow, this, &frmMain::mnuData_Click);
    connect(ui->mnuDataSort, &QMenu::aboutToShow, this, &frmMain::mnuDataSort_Click);
    connect(ui->mnuReports, &QMenu::aboutToShow, this, &frmMain::mnuReports_Click);
    connect(ui->mnuTools, &QMenu::aboutToShow, this, &frmMain::mnuTools_Click);
    connect(ui->mnuWindow, &QMenu::aboutToShow, this, &frmMain::mnuWindow_Click);
    // A change of active child window alters which commands apply, so the states are recomputed
    // here too. Qt also sends this signal, with a null window, when no child is active any longer.
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::refreshMenuItems);
}

// Returning null switches off the context menu that QMainWindow otherwise offers for showing and
// hiding toolbars and dock widgets.
QMenu* frmMain::createPopupMenu()
{
    return nullptr;
}

// Runs the menu handlers without a menu being opened. This matters for shortcuts: a disabled
// action ignores its shortcut, so a state left over from before would block or admit a command
// until the user next opened the menu. The Window menu is left out because its list is rebuilt
// whenever it opens.
void frmMain::refreshMenuItems()
{
    mnuFile_Click();
    mnuData_Click();
    mnuReports_Click();
    mnuTools_Click();
}

// Maps a button's key to the menu handler of the same command. The two sort buttons are treated
// apart because mnuDataSort takes a direction, while the table holds only handlers without
// arguments. A key found in neither place gives a null handler and nothing happens.
void frmMain::tbrToolBar1_ButtonClick(const QString& key)
{
    using Handler = void (frmMain::*)();
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("Open"), &frmMain::mnuFileOpen_Click},
        {QStringLiteral("New"), &frmMain::mnuFileAddRecord_Click},
        {QStringLiteral("Save"), &frmMain::mnuFileSaveRecord_Click},
        {QStringLiteral("Delete"), &frmMain::mnuFileDeleteRecord_Click},
        {QStringLiteral("Filter"), &frmMain::mnuDataFilter_Click},
        {QStringLiteral("Create Alert"), &frmMain::mnuFileCreateAlert_Click},
    };
    // An error that gets as far as this call is dropped, not shown.
    ignoreErrors([&] {
        if (key == QLatin1String("Sort Ascending"))
            mnuDataSort(1);
        else if (key == QLatin1String("Sort Descending"))
            mnuDataSort(2);
        else if (const Handler handler = handlers.value(key))
            (this->*handler)();
    });
}

void frmMain::SSListBar_ListItemClick(const QString& key)
{
    ignoreErrors([&] {
        // The menu handlers grey out these commands while no database is open; a view-bar click
        // does not pass through them, so the test is made here at the moment of the click.
        if (!databaseIsOpen()) {
            prompter().message(QStringLiteral("There is no current database open."),
                               QStringLiteral("No Database open"), Prompter::Information);
            return;
        }
        // An item is either a window or a report. The window table is tried first, so a key
        // present in both would open the window.
        const QString window = viewBarWindows().value(key);
        if (!window.isEmpty())
            ShowDataWindow(window);
        else if (const auto report = viewBarReports().value(key))
            (this->*report)();
    });
}

// Switches the record commands off first, then turns on what the active window allows, so each
// early return leaves the rest disabled. Two examples: frmQuickEntryFood with unsaved changes gets
// Save, Create Alert and Print Labels but neither Add nor Delete; frmClientDetails without changes
// gets all of them except Save.
void frmMain::mnuFile_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuFile_Click"), [this] {
        for (QAction* item : {ui->mnuFileAddRecord, ui->mnuFileSaveRecord, ui->mnuFileDeleteRecord,
                              ui->mnuFileCreateAlert, ui->mnuFilePrintLabels})
            item->setEnabled(false);
        // Open and Close exclude each other: from the menu, a second database can be chosen only
        // once the first is closed.
        ui->mnuFileOpen->setEnabled(!databaseIsOpen());
        ui->mnuFileClose->setEnabled(databaseIsOpen());
        // Without an open form there is no record for the remaining commands to act on.
        if (basTovaro::gintOpenFormCount <= 0)
            return;
        const QString active = ChildWindows::ActiveName();
        // The table grid counts as an open form but gets none of the record commands.
        if (active == QLatin1String("frmTableGrid"))
            return;
        ui->mnuFileCreateAlert->setEnabled(true);
        ui->mnuFilePrintLabels->setEnabled(true);
        // Starts as false and keeps that value if asking the active window fails, so Save stays
        // disabled for a window that cannot tell whether its data changed.
        bool changed = false;
        ignoreErrors([&] {
            changed = DataWindow::member<DataWindow::HasDataChanged>(ChildWindows::Active())
                          .DataChanged();
        });
        ui->mnuFileSaveRecord->setEnabled(changed);
        // The quick entry windows are the exception: adding and deleting records through the File
        // menu stays off for them.
        if (active != QLatin1String("frmQuickEntryFood")
            && active != QLatin1String("frmQuickEntryPayment")) {
            ui->mnuFileAddRecord->setEnabled(true);
            ui->mnuFileDeleteRecord->setEnabled(true);
        }
    });
}

// Works in two steps. The view, export and quick entry items depend on the database alone; Filter
// and Sort depend also on which child window is active.
void frmMain::mnuData_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuData_Click"), [this] {
        ui->mnuDataFilter->setEnabled(false);
        // A submenu is enabled through its menuAction, the entry that stands for it in the parent
        // menu.
        ui->mnuDataSort->menuAction()->setEnabled(false);
        const QList<QAction*> views = {
            ui->mnuDataClientSummary, ui->mnuDataClientDetails, ui->mnuDataClientTable,
            ui->mnuDataVolunteersDetail, ui->mnuDataVolunteersTable,
            ui->mnuDataExport->menuAction(), ui->mnuDataQuickEntry->menuAction()};
        for (QAction* view : views)
            view->setEnabled(databaseIsOpen());
        if (!databaseIsOpen() || basTovaro::gintOpenFormCount <= 0)
            return;
        // Windows that can be filtered but not sorted.
        static const QStringList filterOnly = {QStringLiteral("frmClientDetails"),
                                               QStringLiteral("frmClientSummary"),
                                               QStringLiteral("frmVolunteerDetails")};
        static const QStringList filterAndSort = {
            QStringLiteral("frmClientGrid"), QStringLiteral("frmVolunteerGrid"),
            QStringLiteral("frmQuickEntryFood"), QStringLiteral("frmQuickEntryPayment")};
        // A window named in neither list leaves both commands off. For example, frmClientDetails
        // gets Filter only, frmClientGrid gets Filter and Sort, and frmTableGrid gets neither.
        const QString active = ChildWindows::ActiveName();
        if (filterOnly.contains(active) || filterAndSort.contains(active))
            ui->mnuDataFilter->setEnabled(true);
        if (filterAndSort.contains(active))
            ui->mnuDataSort->menuAction()->setEnabled(true);
    });
}

// Both directions can be on without a test, since mnuData_Click has already decided whether the
// submenu can be opened at all.
void frmMain::mnuDataSort_Click()
{
    ui->mnuDataSortSortAscending->setEnabled(true);
    ui->mnuDataSortSortDescending->setEnabled(true);
}

void frmMain::mnuReports_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuReports_Click"), [this] {
        // Goes through the menu's own actions rather than a list of names, so a report added to
        // the menu follows the same rule without a change here.
        for (QAction* report : ui->mnuReports->actions())
            if (!report->isSeparator())
                report->setEnabled(databaseIsOpen());
    });
}

// Only these two entries depend on the database; the other Tools items are not touched.
void frmMain::mnuTools_Click()
{
    ui->mnuToolsTables->menuAction()->setEnabled(databaseIsOpen());
    ui->mnuToolsOptions->setEnabled(databaseIsOpen());
}

// Runs each time the Window menu opens, which is what keeps the list of children and their titles
// current.
void frmMain::mnuWindow_Click()
{
    for (QAction* item : {ui->mnuWindowCascade, ui->mnuWindowTileHorizontal,
                          ui->mnuWindowTileVertical, ui->mnuWindowArrangeIcons})
        item->setEnabled(basTovaro::gintOpenFormCount > 0);
    listChildWindows();
}

// The Window menu ends with the open child windows; choosing one brings it to the front.
void frmMain::listChildWindows()
{
    // Deleting an action also takes it out of the menu. The pointers must then be cleared from the
    // list, or the next opening would delete them a second time.
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow*> children = ui->mdiArea->subWindowList();
    if (children.isEmpty())
        return;
    // The separator goes into m_windowList with the items, so the next rebuild removes it as well
    // and separators do not pile up.
    m_windowList << ui->mnuWindow->addSeparator();
    int number = 0;
    for (QMdiSubWindow* child : children) {
        // The ampersand makes the number the item's access key: the first child, titled Clients,
        // becomes "&1 Clients". The title is filled in last, so a percent sign followed by a digit
        // in it is not taken for a placeholder.
        QAction* item = ui->mnuWindow->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(child->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == ui->mdiArea->currentSubWindow());
        // A child can be closed while its item still exists, since the list is rebuilt only when
        // the menu opens. The QPointer turns null in that case and the click does nothing.
        connect(item, &QAction::triggered, ui->mdiArea,
                [area = ui->mdiArea, child = QPointer<QMdiSubWindow>(child)] {
                    if (child)
                        area->setActiveSubWindow(child);
                });
        m_windowList << item;
    }
}
