/*
 * Drives the main window's menu handlers and actions and checks the state they leave behind. The
 * table-driven test sets up a database, windows, a window count and an unsaved-edits flag, runs
 * the handlers, then reduces the menus to one line of short names to compare with the expected
 * line. The remaining tests cover the sort submenu, the bars, the arranging of child windows and
 * the window list. Each test function builds its own MainWindowFixture, and windows are opened
 * before handlers run, because the handlers work from the state at that moment.
 */
#include "MainWindowFixture.h"

#include "frmTableGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

// The enabling of the menus, from whether a database is open, how many data windows are
// open and which window is active.
class TestMenuEnabling : public QObject {
    Q_OBJECT

    // The items under the rules, by short name; a group counts only when all its items agree.
    static QStringList enabledItems(const MainWindowFixture& f)
    {
        // The order here is the order of the names in the result, so the expected strings in
        // enabling_data must follow it; moving an entry breaks rows even when the menus are right.
        const QList<std::pair<QString, QStringList>> items = {
            {"Open", {"mnuFileOpen"}},
            {"Close", {"mnuFileClose"}},
            {"Add", {"mnuFileAddRecord"}},
            {"Save", {"mnuFileSaveRecord"}},
            {"Delete", {"mnuFileDeleteRecord"}},
            {"Alert", {"mnuFileCreateAlert"}},
            {"Labels", {"mnuFilePrintLabels"}},
            {"Views",
             {"mnuDataClientSummary", "mnuDataClientDetails", "mnuDataClientTable",
              "mnuDataVolunteersDetail", "mnuDataVolunteersTable", "mnuDataExport",
              "mnuDataQuickEntry"}},
            {"Filter", {"mnuDataFilter"}},
            {"Sort", {"mnuDataSort"}},
            {"Tables", {"mnuToolsTables"}},
            {"Options", {"mnuToolsOptions"}},
            {"Arrange",
             {"mnuWindowCascade", "mnuWindowTileHorizontal", "mnuWindowTileVertical",
              "mnuWindowArrangeIcons"}},
            {"Reports",
             {"mnuReportsClientList", "mnuReportsClientDetail", "mnuReportsClientActivity",
              "mnuReportsFoodServiceByClient", "mnuReportsPaymentHistoryByClient",
              "mnuReportsGroceryLog", "mnuReportsGroceryLog2", "mnuReportsDailyActivity",
              "mnuReportsMonthlyActivity", "mnuReportsDemographics",
              "mnuReportsGeographicSummary", "mnuReportsVolunteerList",
              "mnuReportsVolunteerDetail", "mnuReportsVolunteerService"}},
        };
        QStringList enabled;
        for (const auto& [shortName, names] : items) {
            int on = 0;
            for (const QString& name : names) {
                // Most names belong to actions. A name for which the fixture has no action is
                // looked up as a QMenu instead.
                if (QAction* item = f.action(name)) {
                    on += item->isEnabled();
                    continue;
                }
                // A submenu opens only when both its item and the menu itself are enabled.
                const QMenu* menu = f.main->findChild<QMenu*>(name);
                on += menu->isEnabled() && menu->menuAction()->isEnabled();
            }
            // A group with some items on and some off gets a marked name, so it can't match a row.
            // With 3 of the 4 Arrange items enabled, the result holds "Arrange (partly)" where a
            // row expects "Arrange" or nothing; with 0 enabled the name is left out.
            if (on == names.size())
                enabled << shortName;
            else if (on > 0)
                enabled << shortName + QStringLiteral(" (partly)");
        }
        return enabled;
    }

    // Calls the click handlers directly, so no menu has to pop up on screen. It must run after the
    // state is set and before enabledItems reads the result.
    static void openMenus(frmMain& main)
    {
        main.mnuFile_Click();
        main.mnuData_Click();
        main.mnuReports_Click();
        main.mnuTools_Click();
        main.mnuWindow_Click();
    }

private Q_SLOTS:
    // Qt Test runs this before enabling() and then calls enabling() once for each row. The values
    // of a row must be streamed in the order and with the types of the columns.
    void enabling_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<QStringList>("windows"); // opened in order; the last is active
        QTest::addColumn<int>("count");           // -1: as many as are open
        QTest::addColumn<bool>("unsavedEdits");
        QTest::addColumn<QString>("enabled");

        QTest::newRow("no database") << false << QStringList{} << -1 << false << "Open";
        QTest::newRow("database, no window")
            << true << QStringList{} << -1 << false << "Close Views Tables Options Reports";
        QTest::newRow("client details")
            << true << QStringList{"frmClientDetails"} << -1 << false
            << "Close Add Delete Alert Labels Views Filter Tables Options Arrange Reports";
        // Differs from the row before only in the flag, and the only change expected is that Save
        // appears.
        QTest::newRow("client details with unsaved edits")
            << true << QStringList{"frmClientDetails"} << -1 << true
            << "Close Add Save Delete Alert Labels Views Filter Tables Options Arrange Reports";
        QTest::newRow("client summary")
            << true << QStringList{"frmClientSummary"} << -1 << false
            << "Close Add Delete Alert Labels Views Filter Tables Options Arrange Reports";
        QTest::newRow("client table")
            << true << QStringList{"frmClientGrid"} << -1 << false
            << "Close Add Delete Alert Labels Views Filter Sort Tables Options Arrange Reports";
        QTest::newRow("volunteer table")
            << true << QStringList{"frmVolunteerGrid"} << -1 << false
            << "Close Add Delete Alert Labels Views Filter Sort Tables Options Arrange Reports";
        // The flag is set here so that Save shows up while Add and Delete stay away, which proves
        // that the two depend on different things.
        QTest::newRow("quick entry offers no add or delete")
            << true << QStringList{"frmQuickEntryPayment"} << -1 << true
            << "Close Save Alert Labels Views Filter Sort Tables Options Arrange Reports";
        // The row editor is opened last and so is the active window. The client table behind it
        // would offer Filter and Sort, but neither is expected, since the active window decides.
        QTest::newRow("row editor")
            << true << QStringList{"frmClientGrid", "frmFamilyMember"} << -1 << false
            << "Close Add Delete Alert Labels Views Tables Options Arrange Reports";
        // Edits are pending here too, yet Save is not expected: the lookup editor's own flag must
        // not enable the main window's item.
        QTest::newRow("lookup editor")
            << true << QStringList{"frmTableGrid"} << -1 << true
            << "Close Views Tables Options Arrange Reports";
        QTest::newRow("windows but no database")
            << false << QStringList{"frmClientDetails"} << -1 << false
            << "Open Add Delete Alert Labels Arrange";
        // Expects the same items as the row with a database and no window, although a window is
        // open: the count alone turns off Add, Delete, Arrange and the rest.
        QTest::newRow("a window but a count of 0")
            << true << QStringList{"frmClientDetails"} << 0 << false
            << "Close Views Tables Options Reports";
    }

    void enabling()
    {
        QFETCH(bool, database);
        QFETCH(QStringList, windows);
        QFETCH(int, count);
        QFETCH(bool, unsavedEdits);
        QFETCH(QString, enabled);
        MainWindowFixture f;
        if (database)
            f.connect();
        for (const QString& name : windows)
            f.open(name);
        // Forced only after the windows are open, so that opening them can't alter the value under
        // test.
        if (count >= 0)
            basTovaro::gintOpenFormCount = count;
        if (!windows.isEmpty()) {
            // The stand-ins keep the flag themselves; the lookup editor has its own.
            QWidget* active = Forms::find(windows.last());
            // Both casts give null for a window of another kind, and for a null pointer, in which
            // case the flag is left alone.
            if (auto* standIn = dynamic_cast<PlaceholderState*>(active))
                standIn->dataChanged = unsavedEdits;
            else if (auto* editor = qobject_cast<frmTableGrid*>(active))
                editor->setDataChanged(unsavedEdits);
        }

        openMenus(*f.main);

        // Comparing one joined string makes a failure print the whole expected and actual sets
        // rather than a single item.
        QCOMPARE(enabledItems(f).join(QLatin1Char(' ')), enabled);
    }

    void sortSubmenuOffersBothOrders()
    {
        MainWindowFixture f;
        // Switched off first, so that the check below passes only if the handler itself enables
        // the item.
        f.action("mnuDataSortSortAscending")->setEnabled(false);
        f.main->mnuDataSort_Click();
        QVERIFY(f.action("mnuDataSortSortAscending")->isEnabled());
        QVERIFY(f.action("mnuDataSortSortDescending")->isEnabled());
    }

    // Each View item shows and hides its bar and keeps its tick in step with it; the toolbar
    // area offers no menu of its own that would hide a bar behind the View menu's back.
    void viewItemsShowAndHideTheirBars()
    {
        MainWindowFixture f;
        const QList<std::pair<const char*, const char*>> bars = {
            {"mnuViewToolbar", "tbrToolBar1"},
            {"mnuViewSearchbar", "tbrToolBar2"},
            {"mnuViewViewbar", "picViewBar"},
            {"mnuViewStatusbar", "sbrStatusBar"},
        };
        for (const auto& [itemName, barName] : bars) {
            QAction* item = f.action(itemName);
            auto* bar = f.main->findChild<QWidget*>(barName);
            // Both must be on at the start, as each trigger flips the tick: the first hides the
            // bar, the second brings it back. The loop thus ends with every bar shown, which the
            // search bar check further down relies on.
            QVERIFY(item->isChecked() && bar->isVisible());
            item->trigger();
            QVERIFY2(!item->isChecked() && !bar->isVisible(), itemName);
            item->trigger();
            QVERIFY2(item->isChecked() && bar->isVisible(), itemName);
        }

        auto* searchBar = f.main->findChild<QWidget*>("tbrToolBar2");
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2),
                                     searchBar->mapToGlobal(QPoint(2, 2)));
        // The event is delivered at once and, if the bar ignores it, passes on to its parents, so
        // a menu offered by the main window would be caught as well.
        QApplication::sendEvent(searchBar, &rightClick);
        QWidget* menu = QApplication::activePopupWidget();
        // Closed before the check, because a failing QVERIFY returns from the function at once and
        // would leave the popup open. Afterwards the pointer is only tested for null.
        if (menu)
            menu->close();
        QVERIFY(!menu);
        QVERIFY(searchBar->isVisible() && f.action("mnuViewSearchbar")->isChecked());
    }

    // Tile Horizontal stacks the shown windows one above the other and Tile Vertical sets them
    // side by side, each filling the area and leaving a minimised one where it is; Arrange
    // Icons lines the minimised ones up along the bottom; Cascade staggers the shown ones.
    void windowItemsArrangeTheChildWindows()
    {
        MainWindowFixture f;
        f.connect();
        f.main->resize(1000, 750);
        QList<QMdiSubWindow*> shown;
        for (const char* name : {"frmClientGrid", "frmVolunteerGrid", "frmClientSummary"})
            shown << qobject_cast<QMdiSubWindow*>(f.open(name)->parentWidget());
        auto* minimised = qobject_cast<QMdiSubWindow*>(f.open("frmClientDetails")->parentWidget());
        minimised->showMinimized();
        // Taken after minimising, so that it records the place of the icon and not of the full
        // window.
        const QRect iconPlace = minimised->geometry();
        const QRect space = f.main->findChild<QMdiArea*>()->viewport()->rect();

        // The loops compare neighbours in the list, so the strips must follow the order in which
        // the windows were opened.
        f.action("mnuWindowTileHorizontal")->trigger();
        for (int i = 0; i < shown.size(); ++i) {
            const QRect strip = shown[i]->geometry();
            QCOMPARE(strip.left(), 0);
            QCOMPARE(strip.width(), space.width());
            // QRect::bottom() is top + height - 1, so touching strips differ by one: a strip at 0
            // with height 200 has its bottom at 199 and the next starts at 200.
            QCOMPARE(strip.top(), i == 0 ? 0 : shown[i - 1]->geometry().bottom() + 1);
        }
        // Catches pixels lost in the division: in an area 700 high, three strips of 233 would end
        // at 698, not at 699.
        QCOMPARE(shown.last()->geometry().bottom(), space.bottom());
        QCOMPARE(minimised->geometry(), iconPlace);

        f.action("mnuWindowTileVertical")->trigger();
        for (int i = 0; i < shown.size(); ++i) {
            const QRect strip = shown[i]->geometry();
            QCOMPARE(strip.top(), 0);
            QCOMPARE(strip.height(), space.height());
            QCOMPARE(strip.left(), i == 0 ? 0 : shown[i - 1]->geometry().right() + 1);
        }
        QCOMPARE(shown.last()->geometry().right(), space.right());

        f.action("mnuWindowArrangeIcons")->trigger();
        QCOMPARE(minimised->geometry().bottomLeft(), space.bottomLeft());

        f.action("mnuWindowCascade")->trigger();
        QList<QPoint> corners;
        for (const QMdiSubWindow* child : shown)
            corners << child->geometry().topLeft();
        // Cascade may place the windows in any order, so the corners are sorted by x first; each
        // must then lie strictly further right and further down than the one before.
        std::sort(corners.begin(), corners.end(),
                  [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
        for (int i = 1; i < corners.size(); ++i)
            QVERIFY(corners[i].x() > corners[i - 1].x() && corners[i].y() > corners[i - 1].y());
    }

    void windowMenuListsTheChildWindows()
    {
        MainWindowFixture f;
        f.connect();
        f.open("frmClientGrid");
        f.open("frmVolunteerDetails");
        f.main->mnuWindow_Click();
        f.main->mnuWindow_Click(); // rebuilt, not added twice

        QStringList listed;
        QString checked;
        for (QAction* item : f.main->findChild<QMenu*>("mnuWindow")->actions()) {
            // Picks out the window entries by their leading mnemonic and by being checkable, which
            // leaves the menu's fixed items out. An entry added twice would lengthen the list and
            // fail the comparison.
            if (item->text().startsWith(QLatin1Char('&')) && item->isCheckable()) {
                listed << item->text();
                if (item->isChecked())
                    checked = item->text();
            }
        }
        QCOMPARE(listed, (QStringList{"&1 frmClientGrid", "&2 frmVolunteerDetails"}));
        QCOMPARE(checked, QStringLiteral("&2 frmVolunteerDetails"));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestMenuEnabling)
#include "tst_menuenabling.moc"
