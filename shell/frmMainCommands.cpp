// The main window's commands: opening the data windows and dialogs, and routing the record
// commands to the active data window through the data-window contract.
#include "frmMain.h"

#include "WindowCatalog.h"
#include "basDatabase.h"
#include "frmOptions.h"
#include "frmTableGrid.h"
#include "core/ErrorTraps.h"
#include "core/HTMLHelp.h"
#include "core/WaitCursor.h"
#include "db/Recordset.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/DialogContracts.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <optional>

using namespace DataWindow;

namespace {

// These lists are compared with the object names of windows, so a window takes part in the
// commands below only if its object name equals its catalog name. The three client views share one
// set of rules for adding, filtering, alerts, labels and export.
const QStringList clientViews = {QStringLiteral("frmClientSummary"),
                                 QStringLiteral("frmClientDetails"),
                                 QStringLiteral("frmClientGrid")};
const QStringList volunteerViews = {QStringLiteral("frmVolunteerDetails"),
                                    QStringLiteral("frmVolunteerGrid")};
// Treated as client windows for filters, alerts and labels, but not for Add New Record or as the
// parent of a client export.
const QStringList quickEntries = {QStringLiteral("frmQuickEntryFood"),
                                  QStringLiteral("frmQuickEntryPayment")};
// Windows for rows that belong to a client: they take new records themselves and can raise an
// alert for the client, but have no filter.
const QStringList clientRowEditors = {QStringLiteral("frmFamilyMember"),
                                      QStringLiteral("frmFoodService"),
                                      QStringLiteral("frmIncomeExpense"),
                                      QStringLiteral("frmPaymentHistory")};

// No window gives an empty name, which is in none of the lists, so callers need no null test of
// their own.
QString nameOf(const QWidget* window)
{
    return window ? window->objectName() : QString();
}

// The window type that receives Add New Record while `active` is the active window.
QString addNewRecordTarget(const QString& active)
{
    // A new client is entered in the details editor whichever view is active: with frmClientGrid
    // in front, the answer is frmClientDetails.
    if (clientViews.contains(active))
        return QStringLiteral("frmClientDetails");
    if (volunteerViews.contains(active))
        return QStringLiteral("frmVolunteerDetails");
    // These add a row of their own kind, so the active window is itself the target. For other
    // windows, quick entry among them, the result is empty and the command does nothing.
    if (clientRowEditors.contains(active) || active == QLatin1String("frmVolunteerService"))
        return active;
    return {};
}

// The table that the filter of this window acts on; empty when it has none.
QString filterTable(const QString& window)
{
    if (clientViews.contains(window) || quickEntries.contains(window))
        return QStringLiteral("Client");
    if (volunteerViews.contains(window))
        return QStringLiteral("Volunteer");
    return {};
}

// Null when the name is unknown or the window is not a dialog, since the cast passes null through.
QDialog* dialog(const QString& name)
{
    return qobject_cast<QDialog*>(WindowCatalog::Get(name));
}

// The one instance of the window type T, as the catalog makes it.
template <typename T>
T* catalogWindow()
{
    // Relies on T having its own Q_OBJECT; without it the meta object would give the name of the
    // base class and the lookup would go wrong.
    return qobject_cast<T*>(WindowCatalog::Get(QString::fromLatin1(T::staticMetaObject.className())));
}

// The window that the client (or volunteer) commands act on: of these types, the one loaded
// last.
QWidget* lastLoaded(const QStringList& types)
{
    if (basTovaro::gintOpenFormCount <= 0)
        return nullptr;
    QWidget* found = nullptr;
    // The loop does not stop at a match, so a later one replaces an earlier one. With
    // frmClientGrid, frmVolunteerGrid and frmClientDetails loaded in that order, the client views
    // give frmClientDetails. This depends on the list being in loading order.
    for (QWidget* window : Forms::loaded())
        if (types.contains(window->objectName()))
            found = window;
    return found;
}

// The help file is expected beside the executable, whatever the current directory is.
QString helpFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tovaro.chm"));
}

} // namespace

void frmMain::ShowDataWindow(const QString& windowName)
{
    // The data windows are named after their menu item's handler.
    static const QHash<QString, QString> handlers = {
        {QStringLiteral("frmClientSummary"), QStringLiteral("mnuDataClientSummary_Click")},
        {QStringLiteral("frmClientDetails"), QStringLiteral("mnuDataClientDetails_Click")},
        {QStringLiteral("frmClientGrid"), QStringLiteral("mnuDataClientTable_Click")},
        {QStringLiteral("frmVolunteerDetails"), QStringLiteral("mnuDataVolunteersDetails_Click")},
        {QStringLiteral("frmVolunteerGrid"), QStringLiteral("mnuDataVolunteersTable_Click")},
        {QStringLiteral("frmQuickEntryFood"), QStringLiteral("mnuDataQuickEntryFoodService_Click")},
        {QStringLiteral("frmQuickEntryPayment"),
         QStringLiteral("mnuDataQuickEntryPaymentHistory_Click")},
    };
    // The handler name only labels an error report; it does not choose the window. A window type
    // missing from the table would still open, but its errors would be reported under "frmMain."
    // alone.
    reportErrors(QStringLiteral("frmMain.") + handlers.value(windowName), [&] {
        // The table views and quick entry fill a grid while they load.
        const bool slow = windowName.endsWith(QLatin1String("Grid"))
                          || quickEntries.contains(windowName);
        // Empty for the quick windows. Being local to this block, the wait cursor lasts until Show
        // has returned or thrown.
        std::optional<WaitCursor> wait;
        if (slow)
            wait.emplace();
        ChildWindows::Show(WindowCatalog::Get(windowName));
    });
}

void frmMain::mnuFileAddRecord_Click()
{
    ignoreErrors([] {
        // The target can differ from the active window and need not be loaded yet; the catalog
        // then creates it. Errors are dropped, so the command has no effect where it does not
        // apply.
        const QString target = addNewRecordTarget(ChildWindows::ActiveName());
        if (!target.isEmpty())
            member<CanAddNewRecord>(WindowCatalog::Get(target)).AddNewRecord();
    });
}

void frmMain::mnuFileSaveRecord_Click()
{
    ignoreErrors([] {
        // With no data window open there is nothing to save, and the active window is not even
        // asked.
        if (basTovaro::gintOpenFormCount > 0)
            member<CanSaveCurrentRecord>(ChildWindows::Active()).SaveCurrentRecord();
    });
}

void frmMain::mnuFileDeleteRecord_Click()
{
    ignoreErrors([] { member<CanDeleteCurrentRecord>(ChildWindows::Active()).DeleteCurrentRecord(); });
}

void frmMain::mnuDataSort(int vintSortValue)
{
    // The sort value goes unchanged to the active window, which alone decides what it means for
    // its column.
    ignoreErrors([=] { member<CanSortColumn>(ChildWindows::Active()).SortColumn(vintSortValue); });
}

void frmMain::mnuDataFilter_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuDataFilter_Click"), [] {
        if (basTovaro::gintOpenFormCount == 0)
            return;
        // Held from before the dialog shows, so that the filter reaches this window or none.
        const QPointer<QWidget> filtered = ChildWindows::Active();
        // The table also decides whether there is a filter at all: frmFoodService gives an empty
        // name, and the command ends without a dialog.
        const QString table = filterTable(nameOf(filtered));
        if (table.isEmpty())
            return;
        // A window that cannot be filtered is reported before the dialog shows.
        member<HasSQL>(filtered);
        QDialog* filterDialog = dialog(QStringLiteral("frmFilter"));
        auto& filter = member<DialogContract::Filter>(filterDialog);
        filter.setTableName(table);
        // Run directly, because the answer and the SQL are read from the dialog after it closes.
        filterDialog->exec();
        if (!filter.OKClicked())
            return;
        // Copied before events are processed, so from here on the filter no longer depends on the
        // dialog.
        const QString sql = filter.SQL();
        // Lets pending events, such as repainting where the dialog stood, run before the query
        // starts. They may also destroy the window to be filtered, which is why the guarded
        // pointer is tested after this line and not before it.
        QCoreApplication::processEvents();
        if (!filtered)
            return;
        HasSQL& window = member<HasSQL>(filtered);
        // The text has to be set before ExecuteSQL, which takes no argument and works from what
        // the window holds.
        window.setSQL(sql);
        window.ExecuteSQL();
    });
}

// Ties a new alert to the record of the active window. Table and key are chosen together, so that
// a client's key is not paired with the volunteer table.
void frmMain::mnuFileCreateAlert_Click()
{
    ignoreErrors([] {
        QWidget* active = ChildWindows::Active();
        const QString name = nameOf(active);
        QString table;
        QString key;
        if (clientViews.contains(name) || quickEntries.contains(name)
            || clientRowEditors.contains(name)) {
            table = QStringLiteral("Client");
            // For a row editor such as frmFoodService too, the alert is for the client and not for
            // the single row.
            key = member<HasClientID>(active).ClientID();
        } else if (volunteerViews.contains(name) || name == QLatin1String("frmVolunteerService")) {
            table = QStringLiteral("Volunteer");
            key = member<HasVolunteerID>(active).VolunteerID();
        }
        // Covers two cases at once: a window that belongs to neither group, and one that has no
        // record ID to give. Both end before the dialog is fetched.
        if (key.isEmpty())
            return;
        QDialog* window = dialog(QStringLiteral("frmAlertCreate"));
        auto& alert = member<DialogContract::AlertCreate>(window);
        alert.setTableName(table);
        alert.setRecordID(key);
        // Table and record have to be set by now, because the dialog takes over until it is
        // closed.
        Forms::showModal(window);
    });
}

void frmMain::mnuFilePrintLabels_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuFilePrintLabels_Click"), [] {
        // Takes the globally recorded active form, whereas the other record commands ask
        // ChildWindows for the active window.
        QWidget* current = basTovaro::gfrmActiveForm;
        if (!current)
            return;
        const QString name = nameOf(current);
        QString recordType;
        if (clientViews.contains(name) || quickEntries.contains(name))
            recordType = QStringLiteral("Clients");
        else if (volunteerViews.contains(name))
            recordType = QStringLiteral("Volunteers");
        Recordset* records = member<HasRecordset>(current).Recordset();
        // Thrown rather than returned, so that the missing recordset is reported as an error of
        // this command, and before the dialog is fetched.
        if (!records)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet,
                              QStringLiteral("Object variable or With block variable not set"));
        QDialog* window = dialog(QStringLiteral("frmLabelPrint"));
        auto& labels = member<DialogContract::LabelPrint>(window);
        labels.setRecordType(recordType);
        labels.setRecordsToPrint(1);
        // Throws for records without a current one, so the dialog is not shown.
        labels.setRecordset(*records);
        Forms::showModal(window);
    });
}

void frmMain::mnuDataExportClients_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuDataExportClients_Click"),
                 [this] { exportData(QStringLiteral("Client"), GetClientFormOpen()); });
}

void frmMain::mnuDataExportVolunteers_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuDataExportVolunteers_Click"),
                 [this] { exportData(QStringLiteral("Volunteer"), GetVolunteerFormOpen()); });
}

// The parent form may be null: it is the client or volunteer view loaded last, and an export can
// be started with none open. Both values have to be set before the dialog runs.
void frmMain::exportData(const QString& tableName, QWidget* parentForm)
{
    QDialog* window = dialog(QStringLiteral("frmExport"));
    auto& exporter = member<DialogContract::Export>(window);
    exporter.setParentForm(parentForm);
    exporter.setTableName(tableName);
    // Not Forms::showModal: OK and Cancel only hide the dialog, which keeps what was entered.
    window->exec();
}

// The result is passed out through a captured variable, so after a reported error the caller
// receives null, the same as when no client view is loaded.
QWidget* frmMain::GetClientFormOpen()
{
    QWidget* found = nullptr;
    reportErrors(QStringLiteral("frmMain.GetClientFormOpen"),
                 [&] { found = lastLoaded(clientViews); });
    return found;
}

QWidget* frmMain::GetVolunteerFormOpen()
{
    QWidget* found = nullptr;
    reportErrors(QStringLiteral("frmMain.GetVolunteerFormOpen"),
                 [&] { found = lastLoaded(volunteerViews); });
    return found;
}

// One editor window serves all the lookup tables; the menu item only selects the four texts it
// works with. The item names serve as keys and, with "_Click" added, label the error reports.
void frmMain::mnuToolsTables_Click(const QString& itemName)
{
    struct Table {
        const char* caption;
        const char* name;
        const char* key;
        // Columns are separated by "|", and within a column a comma separates the heading from its
        // number. "Zip Codes" has four columns, the other tables two.
        const char* headers;
    };
    // Caption and table name can differ, as in "Zip Codes" for the table ZipCode, so neither can
    // be derived from the other. A new menu item needs its own row here.
    static const QHash<QString, Table> tables = {
        {QStringLiteral("mnuToolsTablesEducationLevel"),
         {"Education Level", "EducationLevel", "EducationLevelID", "^ID,800|^Education Level,5200"}},
        {QStringLiteral("mnuToolsTablesEthnicOrigin"),
         {"Ethnic Origin", "EthnicOrigin", "EthnicOriginID", "^ID,800|^Ethnic Origin,5200"}},
        {QStringLiteral("mnuToolsTablesExpenseCategories"),
         {"Expense Categories", "ExpenseCategories", "ExpenseCategoryID",
          "^ID,800|^Expense Categories,5200"}},
        {QStringLiteral("mnuToolsTablesRelationships"),
         {"Family Relationships", "Relationships", "RelationshipID", "^ID,800|^Relationship,5000"}},
        {QStringLiteral("mnuToolsTablesFoodServiceTypes"),
         {"Food Service Types", "FoodServiceTypes", "FoodServiceTypeID",
          "^ID,800|^Food Service Types,5200"}},
        {QStringLiteral("mnuToolsTablesHousing"),
         {"Housing", "Housing", "HousingID", "^ID,800|^Housing,5200"}},
        {QStringLiteral("mnuToolsTablesIncomeSources"),
         {"Income Sources", "IncomeSources", "IncomeSourceID", ">ID,800|^Income Sources,5200"}},
        {QStringLiteral("mnuToolsTablesMaritalStatus"),
         {"Marital Status", "MaritalStatus", "MaritalStatusID", "^ID,800|^Marital Status,5200"}},
        {QStringLiteral("mnuToolsTablesOtherAssistance"),
         {"Other Assistance", "OtherAssistance", "OtherAssistanceID",
          "^ID,800|^Other Types of Assistance,5200"}},
        {QStringLiteral("mnuToolsTablesPaymentTypes"),
         {"Payment Types", "PaymentTypes", "PaymentTypeID", "^ID,800|^Payment Types,5200"}},
        {QStringLiteral("mnuToolsTablesReasonforNeed"),
         {"Reason For Need", "ReasonForNeed", "ReasonForNeedID", "^ID,800|^Reason For Need,5200"}},
        {QStringLiteral("mnuToolsTablesReligiousPreference"),
         {"Religious Preference", "ReligiousPreference", "ReligiousPreferenceID",
          "^ID,800|^Religious Preference,5200"}},
        {QStringLiteral("mnuToolsTablesVolunteerTypes"),
         {"Volunteer Types", "VolunteerTypes", "VolunteerTypeID", "^ID,800|^Volunteer Types,5200"}},
        {QStringLiteral("mnuToolsTablesVolunteerServiceTypes"),
         {"Volunteer Service Types", "VolunteerServiceTypes", "VolunteerServiceTypeID",
          "^ID,800|^Volunteer Service Types,5200"}},
        {QStringLiteral("mnuToolsTablesZipCodes"),
         {"Zip Codes", "ZipCode", "ZipCodeID", "^ID,800|^Zip Code,1100|<City,3000|^State,1100"}},
    };
    frmTableGrid* editor = nullptr;
    reportErrors(QStringLiteral("frmMain.") + itemName + QStringLiteral("_Click"), [&] {
        const Table table = tables.value(itemName);
        editor = catalogWindow<frmTableGrid>();
        // All four texts are set before the window is shown below, so it does not come up with
        // those of the table edited before.
        editor->TableCaption = QString::fromLatin1(table.caption);
        editor->TableName = QString::fromLatin1(table.name);
        editor->TableKeyName = QString::fromLatin1(table.key);
        editor->ColumnHeaders = QString::fromLatin1(table.headers);
    });
    // The editor is declared outside the first block so that it can be shown here, in a separate
    // step whose errors are dropped and not reported.
    if (editor)
        ignoreErrors([editor] { ChildWindows::Show(editor); });
}

void frmMain::mnuToolsAlertManager_Click()
{
    QDialog* manager = dialog(QStringLiteral("frmAlertManager"));
    Forms::showModal(manager);
}

void frmMain::mnuToolsOptions_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuToolsOptions_Click"), [this] {
        frmOptions* options = catalogWindow<frmOptions>();
        Forms::showModal(options);
        // What Apply saved counts even when the dialog was then cancelled.
        const bool changed = options->OKClicked() || options->Saved();
        if (!changed)
            return;
        // The organization name on display and the shared option values are both copies of what
        // the dialog edits, so both are renewed after a change. MDIForm_Load fills the same option
        // values at the start.
        DisplayOrganizationName();
        basDatabase::GetDatabaseOptions(basDatabase::gablnOptions);
    });
}

void frmMain::mnuHelpContents_Click()
{
    // Contents and index open the same file and differ only in the page shown first.
    HTMLHelp::ShowHelpContents(helpFile());
}

void frmMain::mnuHelpIndex_Click()
{
    HTMLHelp::ShowHelpIndex(helpFile());
}

void frmMain::mnuHelpAbout_Click()
{
    QDialog* about = dialog(QStringLiteral("frmAbout"));
    Forms::showModal(about);
}
