/*
 * Calls the main window's toolbar, menu and view-bar handlers and checks which data window, dialog
 * or report they reach. A typical test builds a fixture, gives it a database connection, opens
 * windows by name, issues one command and compares the calls that placeholder windows recorded
 * with an expected list. The loaded windows, the active window, the current data window and the
 * open count are shared program state, so the order of opening and closing is part of each
 * scenario. A modal dialog is prepared before the command runs, and its callback acts while the
 * dialog is up. Functions ending in _data supply the rows for the test of the same name.
 */
#include "MainWindowFixture.h"

#include "TestDatabase.h"
#include "TestSql.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ViewBar.h"
#include "ui/windows/CriteriaContracts.h"
#include "ui/windows/DialogContracts.h"
#include "ui/windows/ReportContracts.h"
#include "frmTableGrid.h"

// The record commands reach the data windows through the contract; the toolbar follows the
// windows as they are activated and unloaded.
class TestCommandRouting : public QObject {
    Q_OBJECT


    static void close(QWidget* window) { window->parentWidget()->close(); }

    using IsKind = std::function<bool(QWidget*)>;
    // Wraps the cast in a std::function so that tests for unrelated types fit in one list. The
    // dynamic_cast also finds a contract that does not itself derive from QWidget, and it yields
    // false for a null pointer.
    template <typename Kind>
    static IsKind is()
    {
        return [](QWidget* window) { return dynamic_cast<Kind*>(window) != nullptr; };
    }

private Q_SLOTS:
    // The windows are opened in the listed order, so the last one is active when New is clicked.
    // An empty receiver means that the command must change nothing.
    void addNewRecordGoesToTheWindowTheActiveOneSelects_data()
    {
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QString>("receiver");

        QTest::newRow("client table: client details")
            << QStringList{"frmClientGrid"} << "frmClientDetails";
        QTest::newRow("client summary: client details")
            << QStringList{"frmClientSummary"} << "frmClientDetails";
        QTest::newRow("volunteer table: volunteer details")
            << QStringList{"frmVolunteerGrid"} << "frmVolunteerDetails";
        // The client table alone would send New to frmClientDetails. With frmPaymentHistory opened
        // after it, the row editor is active and must take the command itself.
        QTest::newRow("row editor: itself")
            << QStringList{"frmClientGrid", "frmPaymentHistory"} << "frmPaymentHistory";
        QTest::newRow("volunteer row editor: itself")
            << QStringList{"frmVolunteerService"} << "frmVolunteerService";
        QTest::newRow("quick entry: none") << QStringList{"frmQuickEntryFood"} << "";
        QTest::newRow("lookup editor: none") << QStringList{"frmTableGrid"} << "";
        QTest::newRow("no window: none") << QStringList{} << "";
    }

    // Checks both halves of the routing: the receiver gets the call, and it ends up as the active
    // window even though it was loaded without being shown.
    void addNewRecordGoesToTheWindowTheActiveOneSelects()
    {
        QFETCH(QStringList, windows);
        QFETCH(QString, receiver);
        MainWindowFixture f;
        f.connect();
        for (const QString& name : windows)
            f.open(name);
        // The receiver's stand-in, which records the call, waits unshown.
        if (!receiver.isEmpty())
            f.get(receiver);
        // Counted just before the click, so that in the rows without a receiver any window the
        // command loads shows up as a difference.
        const int loaded = int(Forms::loaded().size());

        f.main->tbrToolBar1_ButtonClick(QStringLiteral("New"));

        if (receiver.isEmpty()) {
            QCOMPARE(int(Forms::loaded().size()), loaded);
            for (const QString& name : windows)
                QCOMPARE(f.calls(name), QStringList{});
        } else {
            // Comparing the whole list also fails if the command arrives twice or brings another
            // call with it.
            QCOMPARE(f.calls(receiver), QStringList{"AddNewRecord"});
            QCOMPARE(ChildWindows::Active(), Forms::find(receiver));
        }
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The two windows have different members, so each command is sent once with the table in front
    // and once with the details in front. A command the active window lacks must be dropped
    // silently and not passed to the window behind.
    void recordCommandsReachTheActiveWindowIfItHasTheMember()
    {
        MainWindowFixture f;
        f.connect();
        f.open("frmClientDetails");
        f.open("frmClientGrid");

        // The table view has sorting, but neither saving nor deleting.
        f.main->tbrToolBar1_ButtonClick("Sort Descending");
        f.main->mnuDataSort(1);
        f.main->mnuFileSaveRecord_Click();
        f.main->tbrToolBar1_ButtonClick("Delete");
        // Four commands were sent and two are recorded: the toolbar's descending sort arrives as
        // 2, and the menu's index 1 is passed on as it is. Save and Delete leave no trace here or
        // in the details window behind.
        QCOMPARE(f.calls("frmClientGrid"), (QStringList{"SortColumn 2", "SortColumn 1"}));
        QCOMPARE(f.calls("frmClientDetails"), QStringList{});

        // The window is already loaded, so this only brings it to the front; its list of calls is
        // still empty from before.
        f.open("frmClientDetails");
        f.main->mnuFileSaveRecord_Click();
        f.main->mnuFileDeleteRecord_Click();
        f.main->mnuDataSort(1);
        QCOMPARE(f.calls("frmClientDetails"),
                 (QStringList{"SaveCurrentRecord", "DeleteCurrentRecord"}));
        QVERIFY(f.prompter.messages.isEmpty());

        // Save asks nothing of a window while the count says none is open.
        basTovaro::gintOpenFormCount = 0;
        f.main->mnuFileSaveRecord_Click();
        // The one call counted is the click made before the open count was set to 0. A second
        // would mean that Save had gone by the active window alone, which is still there.
        QCOMPARE(f.calls("frmClientDetails").count("SaveCurrentRecord"), 1);
    }

    void filterReachesTheWindowItWasStartedFor_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");

        QTest::newRow("client details") << "frmClientDetails" << "Client";
        QTest::newRow("quick entry") << "frmQuickEntryPayment" << "Client";
        QTest::newRow("volunteer table") << "frmVolunteerGrid" << "Volunteer";
    }

    // The command must remember its window from before the dialog opened. If it asked for the
    // active window after the dialog closed, the query would go to frmClientSummary, which the
    // callback brings forward meanwhile.
    void filterReachesTheWindowItWasStartedFor()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        MainWindowFixture f;
        f.connect();
        f.open("frmClientSummary");
        f.open(window);
        PlaceholderDialog& filter = f.dialog("frmFilter");
        // These are the answers the command reads back once the dialog is done, so they must be in
        // place before the click.
        filter.values["OKClicked"] = true;
        filter.values["SQL"] = "SELECT Client.* FROM Client";
        // The user brings another window to the front while the dialog is open.
        filter.whileShown = [&] { f.open("frmClientSummary"); };
        // Drops whatever the setup recorded, so that the comparison below holds only what the
        // command did.
        filter.calls.clear();

        f.main->tbrToolBar1_ButtonClick("Filter");

        // The order matters: the dialog must know its table before it is shown, and the window
        // below must have its SQL before it is told to execute it.
        QCOMPARE(filter.calls, (QStringList{"TableName = " + table, "shown modally"}));
        QCOMPARE(f.calls(window), (QStringList{"SQL = SELECT Client.* FROM Client", "ExecuteSQL"}));
        QCOMPARE(f.calls("frmClientSummary"), QStringList{});
        QVERIFY(Forms::find("frmFilter")); // kept, with its criteria, for the next filter
    }

    // The first click runs with no OKClicked answer set, which counts as a cancel. The second is
    // confirmed, but its window closes while the dialog is up, so the command has nobody to hand
    // the query to and must end without a message.
    void filterDoesNothingOnCancelOrForAWindowThatClosed()
    {
        MainWindowFixture f;
        f.connect();
        f.open("frmClientGrid");
        PlaceholderDialog& filter = f.dialog("frmFilter");
        f.main->mnuDataFilter_Click();
        QCOMPARE(f.calls("frmClientGrid"), QStringList{});

        filter.values["OKClicked"] = true;
        filter.whileShown = [&] { close(Forms::find("frmClientGrid")); };
        f.main->mnuDataFilter_Click();
        // Proves that the callback ran and the window really went; otherwise the absence of a
        // message would say nothing.
        QVERIFY(!Forms::find("frmClientGrid"));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The placeholder is registered under the name first, so that opening frmClientGrid finds this
    // one. The error must be shown and logged under the handler's name, and no filter dialog may
    // be left loaded.
    void filterOnAWindowWithoutAQueryIsReported()
    {
        MainWindowFixture f;
        f.connect();
        // A client table view that has no query to filter.
        Forms::get("frmClientGrid", [] {
            return new PlaceholderWindow("frmClientGrid", DataWindowRules::Kind::TableView);
        });
        f.open("frmClientGrid");

        f.main->mnuDataFilter_Click();

        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.env.errorLog().contains("frmMain.mnuDataFilter_Click"));
        QVERIFY(!Forms::find("frmFilter"));
    }

    void createAlertForTheRecordOfTheActiveWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("alert");

        QTest::newRow("client table") << "frmClientGrid" << "42"
                                      << QStringList{"TableName = Client", "RecordID = 42",
                                                     "shown modally"};
        QTest::newRow("row editor: its owner client")
            << "frmFoodService" << "7"
            << QStringList{"TableName = Client", "RecordID = 7", "shown modally"};
        QTest::newRow("volunteer service") << "frmVolunteerService" << "3"
                                           << QStringList{"TableName = Volunteer", "RecordID = 3",
                                                          "shown modally"};
        // An empty key leaves the window without a current record, and an empty alert list means
        // that the dialog is never shown.
        QTest::newRow("no current record") << "frmClientDetails" << "" << QStringList{};
        QTest::newRow("lookup editor") << "frmTableGrid" << "" << QStringList{};
    }

    // The expected list also fixes the order: table and record are handed over before the dialog
    // appears. For a row editor the record is the owner's, so frmFoodService with key 7 gives
    // Client 7.
    void createAlertForTheRecordOfTheActiveWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QStringList, alert);
        MainWindowFixture f;
        f.connect();
        f.open(window);
        if (!key.isEmpty())
            f.state(window).key = key;
        QStringList shown;
        PlaceholderDialog& dialog = f.dialog("frmAlertCreate");
        // The calls are copied while the dialog is up, because the command unloads it afterwards
        // and the reference could then no longer be read.
        dialog.whileShown = [&] { shown = dialog.calls; };

        f.main->tbrToolBar1_ButtonClick("Create Alert");

        QCOMPARE(shown, alert);
        // Where an alert was expected, the dialog must be gone. In the other rows the command
        // never touches it, and the one this test loaded itself may still be there.
        QVERIFY(!Forms::find("frmAlertCreate") || alert.isEmpty());
    }

    // Labels follow the current data window, which is not the same as the active window: opening a
    // row editor makes it active but leaves gfrmActiveForm alone.
    void printLabelsActsOnTheCurrentDataWindow()
    {
        MainWindowFixture f;
        f.connect();
        // Only a row editor ever opened: there is no current data window.
        f.open("frmFamilyMember");
        f.main->mnuFilePrintLabels_Click();
        QVERIFY(!Forms::find("frmLabelPrint"));
        QVERIFY(f.prompter.messages.isEmpty());

        // The table view stays current while the row editor is active.
        f.open("frmClientGrid");
        f.open("frmFamilyMember");
        QCOMPARE(basTovaro::gfrmActiveForm.data(), Forms::find("frmClientGrid"));
        QStringList shown;
        PlaceholderDialog& labels = f.dialog("frmLabelPrint");
        labels.whileShown = [&] { shown = labels.calls; };
        TestDatabase db(f.env);
        db.insert("INSERT INTO Client (LastName) VALUES ('Abbott')");
        auto records = Recordset::open(db.connection(), "SELECT * FROM Client");
        // Only a raw pointer is handed over. The local unique_ptr keeps ownership, so it has to
        // live until the command and the checks on the records are done.
        f.state("frmClientGrid").records = records.get();

        f.main->mnuFilePrintLabels_Click();

        QCOMPARE(shown, (QStringList{"RecordType = Clients", "RecordsToPrint = 1",
                                     "Recordset = row 1 of 1", "shown modally"}));
        QCOMPARE(labels.records->value("LastName").toString(), QStringLiteral("Abbott"));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Handing over records without a current one fails; the failure is reported and the
    // dialog is never shown.
    void printLabelsRefusesRecordsWithoutACurrentOne_data()
    {
        // The column holds an SQL condition, except for two markers: an empty text opens no
        // records at all, and "past the last" is caught by the test and never becomes SQL.
        QTest::addColumn<QString>("where");

        QTest::newRow("no records open") << "";
        QTest::newRow("none found") << "WHERE ClientID = 0";
        QTest::newRow("past the last") << "past the last";
    }

    void printLabelsRefusesRecordsWithoutACurrentOne()
    {
        QFETCH(QString, where);
        MainWindowFixture f;
        TestDatabase db(f.env);
        db.insert("INSERT INTO Client (LastName) VALUES ('Abbott')");
        std::unique_ptr<Recordset> records;
        if (where == "past the last") {
            records = Recordset::open(db.connection(), "SELECT * FROM Client");
            // The table holds a single client, so one step leaves the recordset open, with rows,
            // but with no current one.
            records->moveNext();
        } else if (!where.isEmpty()) {
            records = Recordset::open(db.connection(), TestSql::of("SELECT * FROM Client " + where));
        }
        f.open("frmVolunteerDetails");
        f.state("frmVolunteerDetails").records = records.get();
        PlaceholderDialog& labels = f.dialog("frmLabelPrint");

        f.main->mnuFilePrintLabels_Click();

        // Only the showing is ruled out, because the command may have handed over other values
        // before it reached the records and failed.
        QVERIFY(!labels.calls.contains("shown modally"));
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.env.errorLog().contains("frmMain.mnuFilePrintLabels_Click"));
    }

    // The export takes its parent from the order of loading, not from what is in front. With no
    // client window loaded it still runs, with Nothing as the parent.
    void exportActsOnTheClientWindowLoadedLast()
    {
        MainWindowFixture f;
        f.connect();
        QStringList shown;
        PlaceholderDialog* exporter = &f.dialog("frmExport");
        exporter->whileShown = [&] { shown = exporter->calls; };
        f.main->mnuDataExportClients_Click();
        QCOMPARE(shown, (QStringList{"ParentForm = Nothing", "TableName = Client", "shown modally"}));

        f.open("frmClientGrid");
        f.open("frmVolunteerGrid");
        f.open("frmClientDetails");
        f.open("frmClientGrid");
        // The table was opened again last and is active, but it was loaded before the details.
        // Loading order is table, volunteer table, details, so the details are the client window
        // found.
        QCOMPARE(f.main->GetClientFormOpen(), Forms::find("frmClientDetails"));
        QCOMPARE(f.main->GetVolunteerFormOpen(), Forms::find("frmVolunteerGrid"));

        // The dialog stayed loaded, with what it was given before.
        QCOMPARE(&f.dialog("frmExport"), exporter);
        // The same dialog serves both exports and its list of calls keeps growing, so the first
        // export's entries are removed before the second.
        exporter->calls.clear();
        f.main->mnuDataExportVolunteers_Click();
        QCOMPARE(shown, (QStringList{"ParentForm = frmVolunteerGrid", "TableName = Volunteer",
                                     "shown modally"}));
    }

    // Each dialog and report that the main window drives is found as its kind, so that the
    // commands that hand it values compile against that kind, whatever stands in for it now.
    void dialogsAndReportsHaveTheirContracts()
    {
        MainWindowFixture f;
        namespace C = CriteriaContract;
        namespace R = ReportContract;
        const QList<std::pair<QString, IsKind>> kinds = {
            {"frmFilter", is<DialogContract::Filter>()},
            {"frmAlertCreate", is<DialogContract::AlertCreate>()},
            {"frmLabelPrint", is<DialogContract::LabelPrint>()},
            {"frmExport", is<DialogContract::Export>()},
            {"frmReportBy", is<C::ReportBy>()},
            {"frmReportByGrouped", is<C::ReportByGrouped>()},
            {"frmReportByClientAndDate", is<C::ReportByClientAndDate>()},
            {"frmReportByDate", is<C::ReportByDate>()},
            {"frmReportByDateAndExport", is<C::ReportByDateAndExport>()},
            {"frmReportByClientsServedAndDate", is<C::ReportByClientsServedAndDate>()},
            {"rptClientList", is<R::ClientRecords>()},
            {"rptClientDetail", is<R::ClientRecords>()},
            {"rptClientListGrouped", is<R::GroupedClientRecords>()},
            {"rptFoodService", is<R::ClientHistory>()},
            {"rptPaymentHistory", is<R::ClientHistory>()},
            {"rptClientActivity", is<R::ClientActivity>()},
            {"rptVolunteerList", is<R::VolunteerRecords>()},
            {"rptVolunteerDetail", is<R::VolunteerRecords>()},
            {"rptVolunteerListGrouped", is<R::GroupedVolunteerRecords>()},
            {"rptVolunteerService", is<R::VolunteerService>()},
            {"rptDailyActivity", is<R::ActivityByCategory>()},
            {"rptMonthlyActivity", is<R::ActivityByCategory>()},
            {"rptDemographics", is<R::ClientBreakdown>()},
            {"rptDemographics2", is<R::ClientBreakdown>()},
            {"rptGeographicSummary", is<R::ClientBreakdown>()},
            {"rptGeographicSummary2", is<R::ClientBreakdown>()},
            {"rptGroceryLog", is<R::GroceryLog>()},
            {"rptGroceryLog2", is<R::GroceryLog>()},
        };
        for (const auto& [name, hasItsKind] : kinds) {
            // The catalog is asked by name, as a command would ask, and the name goes into the
            // failure message because one loop checks the whole list.
            QWidget* window = WindowCatalog::Get(name);
            QVERIFY2(window && hasItsKind(window), qPrintable(name));
        }
        // The reports whose ExecuteReport tells whether to show them are of no other kind.
        QVERIFY(!dynamic_cast<R::ClientHistory*>(WindowCatalog::Get("rptClientActivity")));
        basFormControl::UnloadAllForms();
    }

    // The first click, with no database, must give one message and load nothing. Once the test
    // database exists, the same click opens the window.
    void viewBarNeedsAnOpenDatabase()
    {
        MainWindowFixture f;
        f.main->SSListBar_ListItemClick("Client Table View");
        QCOMPARE(f.prompter.texts(), QStringList{"There is no current database open."});
        QCOMPARE(f.prompter.titles(), QStringList{"No Database open"});
        QCOMPARE(f.prompter.messages[0].icon, Prompter::Information);
        QVERIFY(Forms::loaded().isEmpty());

        f.prompter.clear();
        // The quick-entry window reads its clients and payment types as it opens.
        TestDatabase db(f.env);
        db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent')");
        f.main->SSListBar_ListItemClick("Client Table View");
        f.main->SSListBar_ListItemClick("Quick Entry View Payments");
        f.main->SSListBar_ListItemClick("Client Table View");
        PlaceholderDialog& criteria = f.dialog("frmReportByGrouped");
        bool asked = false;
        criteria.whileShown = [&] { asked = true; };
        f.main->SSListBar_ListItemClick("Client List Report");
        QVERIFY(asked);
        // Three view clicks leave two windows, since the second "Client Table View" brings the
        // first one forward. The criteria dialog is missing from the list because the report
        // command unloaded it after asking.
        QCOMPARE(Forms::loaded(),
                 (QList<QWidget*>{Forms::find("frmClientGrid"), Forms::find("frmQuickEntryPayment")}));
        QCOMPARE(ChildWindows::Active(), Forms::find("frmClientGrid"));
        QCOMPARE(basTovaro::gintOpenFormCount, 2);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void viewBarHasItsGroupsAndKeys()
    {
        MainWindowFixture f;
        auto* bar = f.main->findChild<ViewBar*>("SSListBar");
        QCOMPARE(bar->count(), 2);
        QCOMPARE(bar->itemText(0), QStringLiteral("Views"));
        QCOMPARE(bar->itemText(1), QStringLiteral("Reports"));
        QCOMPARE(bar->group("Views")->count(), 7);
        QCOMPARE(bar->group("Reports")->count(), 14);
        QCOMPARE(bar->group("Reports")->item(6)->text(),
                 QStringLiteral("Grocery Log (with Family Breakdown)"));

        f.connect();
        QListWidgetItem* clientDetail = bar->group("Views")->item(1);
        // Emitting the list's own signal, instead of calling the handler, also tests the
        // connection between the bar and the main window.
        Q_EMIT bar->group("Views")->itemClicked(clientDetail);
        QCOMPARE(ChildWindows::Active(), Forms::find("frmClientDetails"));
    }

    // A clerk who double-clicks an entry types into the window it opened, not into the bar.
    void keysGoToTheWindowAViewBarClickOpened_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("a click") << false;
        QTest::newRow("a double-click") << true;
    }
    void keysGoToTheWindowAViewBarClickOpened()
    {
        QFETCH(bool, doubleClick);
        MainWindowFixture f;
        TestDatabase db(f.env);
        f.main->show();
        f.main->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the check on the
        // keyboard focus below could not succeed.
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        QListWidget* views = f.main->findChild<ViewBar*>("SSListBar")->group("Views");
        const QPoint entry = views->visualItemRect(views->item(1)).center();
        QTest::mouseClick(views->viewport(), Qt::LeftButton, {}, entry);
        if (doubleClick) {
            // The window is already open from the first click when these events reach the bar.
            // They must not draw the focus back to the list.
            QTest::mouseDClick(views->viewport(), Qt::LeftButton, {}, entry);
            QTest::mouseRelease(views->viewport(), Qt::LeftButton, {}, entry);
        }
        QWidget* details = Forms::find("frmClientDetails");
        QVERIFY(details);
        const QWidget* keys = QApplication::focusWidget();
        QVERIFY2(details->isAncestorOf(keys), keys ? keys->metaObject()->className() : "no widget");
        basFormControl::UnloadAllForms(); // while the file is still open
    }

    void toolbarFollowsTheDataWindows()
    {
        MainWindowFixture f;
        f.connect();
        QCOMPARE(f.enabledButtons(), QStringList{"Open"});

        f.open("frmClientGrid");
        QCOMPARE(f.enabledButtons(), (QStringList{"Open", "New", "Filter", "Create Alert"}));
        f.open("frmFamilyMember");
        QCOMPARE(f.enabledButtons(), (QStringList{"Open", "New"}));
        // Set before the window opens, because the toolbar reads the unsaved state as the window
        // is activated. That is what adds Save to the buttons expected next.
        f.state("frmClientDetails").dataChanged = true;
        f.open("frmClientDetails");
        QCOMPARE(f.enabledButtons(), (QStringList{"Open", "New", "Save", "Filter", "Create Alert"}));
        auto* searchFor = f.main->findChild<QWidget*>("cboSearchFor");
        QVERIFY(searchFor->isEnabled());

        close(Forms::find("frmClientDetails"));
        close(Forms::find("frmClientGrid"));
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
        // The row editor is left, and it switches nothing when it unloads as the last one.
        close(Forms::find("frmFamilyMember"));
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
        QVERIFY(ChildWindows::Active() == nullptr);
        f.main->tbrToolBar1_ButtonClick("Delete"); // finds no window, does nothing
        QVERIFY(f.prompter.messages.isEmpty());

        f.open("frmVolunteerGrid");
        close(Forms::find("frmVolunteerGrid"));
        // Unlike the row editor above, a data window that closes as the last one does reset the
        // buttons and the search bar.
        QCOMPARE(f.enabledButtons(), QStringList{"Open"});
        QVERIFY(!searchFor->isEnabled());
    }

    // Each kind of window sets the record toolbar and the search bar as it is activated, and
    // again when it closes as the last one open.
    void eachKindOfWindowSetsTheToolbar_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("unsavedEdits");
        QTest::addColumn<QStringList>("whileActive");
        QTest::addColumn<QStringList>("afterClosing");

        const QStringList viewing = {"Open", "New", "Filter", "Create Alert"};
        const QStringList editing = {"Open", "New", "Save", "Filter", "Create Alert"};
        // Unsaved edits are set here too, yet Save is not expected: this kind of window does not
        // offer it.
        QTest::newRow("client summary") << "frmClientSummary" << true << viewing << QStringList{"Open"};
        QTest::newRow("quick entry with an unsaved row")
            << "frmQuickEntryFood" << true << editing << QStringList{"Open", "Save"};
        QTest::newRow("quick entry") << "frmQuickEntryPayment" << false << viewing << QStringList{"Open"};
        QTest::newRow("volunteer details") << "frmVolunteerDetails" << false << viewing << QStringList{"Open"};
        QTest::newRow("volunteer details with unsaved edits")
            << "frmVolunteerDetails" << true << editing << QStringList{"Open"};
    }

    void eachKindOfWindowSetsTheToolbar()
    {
        QFETCH(QString, window);
        QFETCH(bool, unsavedEdits);
        QFETCH(QStringList, whileActive);
        QFETCH(QStringList, afterClosing);
        MainWindowFixture f;
        f.connect();
        // The state is kept under the window's name, so it can be set before the window exists and
        // is there at its first activation.
        f.state(window).dataChanged = unsavedEdits;
        auto* searchFor = f.main->findChild<QWidget*>("cboSearchFor");

        f.open(window);
        QCOMPARE(f.enabledButtons(), whileActive);
        QVERIFY(searchFor->isEnabled());
        QCOMPARE(basTovaro::gfrmActiveForm.data(), Forms::find(window));

        close(Forms::find(window));
        QCOMPARE(f.enabledButtons(), afterClosing);
        QVERIFY(!searchFor->isEnabled());
        QVERIFY(!basTovaro::gfrmActiveForm);
    }

    void servicesDriveTheMainWindow()
    {
        MainWindowFixture f;
        mainWindow().DisplayStatusBarMessage("Record added.");
        QCOMPARE(f.main->findChild<QLabel*>("Status")->text(), QStringLiteral("Record added."));
        mainWindow().EnableToolbarButton("Delete", true);
        // An unknown button name must be ignored; the list below shows Delete as the only
        // addition.
        mainWindow().EnableToolbarButton("No Such Button", true);
        QCOMPARE(f.enabledButtons(), (QStringList{"Open", "Delete"}));
    }

    // The menu entry's name alone decides the table. The editor must be active and carry that
    // table's caption, name, key and column headings.
    void tableMaintenanceOpensTheLookupEditorOnItsTable()
    {
        MainWindowFixture f;
        f.connect();
        f.main->mnuToolsTables_Click("mnuToolsTablesZipCodes");
        auto* editor = qobject_cast<frmTableGrid*>(Forms::find("frmTableGrid"));
        QVERIFY(editor);
        QCOMPARE(ChildWindows::Active(), editor);
        QCOMPARE(editor->TableCaption, QStringLiteral("Zip Codes"));
        QCOMPARE(editor->TableName, QStringLiteral("ZipCode"));
        QCOMPARE(editor->TableKeyName, QStringLiteral("ZipCodeID"));
        QCOMPARE(editor->ColumnHeaders, QStringLiteral("^ID,800|^Zip Code,1100|<City,3000|^State,1100"));
    }

    // The real dialogs unload themselves when closed: the command still reads them first.
    void aModalDialogIsReadBeforeItUnloads_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");

        QTest::newRow("Help > About") << "frmAbout" << "Tovaro - [No Organization Name]";
        QTest::newRow("Tools > Options, name changed")
            << "frmOptions" << "Tovaro - Hope Pantry";
    }

    void aModalDialogIsReadBeforeItUnloads()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        MainWindowFixture f;
        TestDatabase db(f.env);
        f.main->DisplayOrganizationName();
        bool commandDone = false;
        bool unloadedTooSoon = false;
        QPointer<QWidget> shown;
        // The command blocks while its dialog is open, so the timer is started first and fires
        // inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget();
            // A dialog destroyed while the command is still running sets the flag, as commandDone
            // is false then; destroyed later, it leaves the flag false. The lambda refers to
            // locals, so the dialog has to go before the test returns.
            QObject::connect(shown, &QObject::destroyed, [&] { unloadedTooSoon = !commandDone; });
            // The field is looked up rather than assumed, so the same steps serve a dialog that
            // has no such box.
            if (auto* name = shown->findChild<QLineEdit*>("txtData_0"))
                name->setText("Hope Pantry");
            shown->findChild<QPushButton*>("cmdOK")->click();
        });

        if (dialog == "frmAbout")
            f.main->mnuHelpAbout_Click();
        else
            f.main->mnuToolsOptions_Click();
        commandDone = true;

        QVERIFY(!unloadedTooSoon);
        QCOMPARE(shown ? shown->objectName() : QString(), dialog);
        QCOMPARE(f.main->windowTitle(), caption);
        // No event loop runs at this level, so the pending deletion is carried out by hand. The
        // QPointer then turns null, which proves that the dialog was unloaded and not just hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown);
        QVERIFY(f.prompter.messages.isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestCommandRouting)
#include "tst_commandrouting.moc"
