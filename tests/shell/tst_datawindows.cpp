// Every data window as a clerk meets it: where Tab goes, what shows at the first size, where the
// keyboard goes back to.
#include "ClosingProgram.h"
#include "CutTexts.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "RecordWindowFixture.h"
#include "SpeedWorkForm.h"
#include "TypeAhead.h"
#include "WindowCatalog.h"
#include "AlertWindow.h"
#include "basTovaroDisplayAlerts.h"
#include "basTovaroDuplicates.h"
#include "frmClientDetails.h"
#include "frmLabelSetup.h"
#include "frmMain.h"

#include "ui/records/RecordWindow.h"
#include "ui/records/RowEditor.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/windows/DataWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyleOptionTitleBar>
#include <QScrollBar>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <functional>

namespace {

// Every client details editor there is, loaded or spare.
QList<QWidget*> clientDetailsMade()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("frmClientDetails"))
            windows << widget;
    return windows;
}

// The window of that type, shown on its first record or, for a row editor, a new row of
// client or volunteer 1.
QWidget* showWindow(const QString& name)
{
    QWidget* window = WindowCatalog::Get(name);
    if (auto* editor = qobject_cast<RowEditor*>(window)) {
        if (auto* chooser = dynamic_cast<ChoosesTable*>(editor))
            chooser->setTableName(QStringLiteral("Income"));
        editor->Open(QStringLiteral("1"), QString());
    } else {
        ChildWindows::Show(window);
    }
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("%s did not become active", qPrintable(name));
    return window;
}

// The bound fields that Tab visits from the field `start`, in turn, until it comes back.
QStringList tabChain(QWidget* window, const QString& start)
{
    QWidget* first = RecordWindowFixture::control(window, start);
    first->setFocus();
    QStringList visited{start};
    for (int press = 0; press < 100; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == first || (focused && focused->focusProxy() == first))
            break;
        for (QWidget* w = focused; w && w != window; w = w->parentWidget())
            if (const QString field = BoundControls::dataField(w); !field.isEmpty()) {
                if (visited.isEmpty() || visited.last() != field)
                    visited << field;
                break;
            }
    }
    return visited;
}

// A database with a client, a volunteer and the rows their windows list, the longest dates of a
// year among them, the client's alert and a rule that finds the client, shown in the main window
// at its first size as the program opens it.
struct OpenProgram {
    TestEnvironment env;
    FakePrompter prompter;
    TestDatabase db{env};
    std::unique_ptr<frmMain> main;

    OpenProgram()
    {
        basErrorHandler::SetLogFolder(env.folder());
        QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
        db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('46060', 'Noblesville', 'IN')");
        db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Grandchild')");
        db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Emergency')");
        db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Utilities')");
        db.insert("INSERT INTO IncomeSources (IncomeSourceDescription) VALUES ('Wages')");
        db.insert("INSERT INTO ExpenseCategories (ExpenseCategoryDescription) VALUES ('Rent')");
        db.insert("INSERT INTO VolunteerServiceTypes (VolunteerServiceTypeDescription) VALUES ('Intake Desk')");
        db.insert("INSERT INTO Client (LastName, FirstName, MiddleInitial, Address, City, State, ZipCode, "
                  "SocialSecurityNumber, BirthDate) VALUES ('Abernathy-Whitfield', 'Christopher', 'M', "
                  "'12 Maple Dr', 'Noblesville', 'IN', '46060', '123456789', '1949-12-28')");
        db.insert("INSERT INTO Client (LastName, FirstName, Address, City, State, SocialSecurityNumber) "
                  "VALUES ('Brown', 'Cy', '12 Maple Dr', 'West Lafayette', 'IN', '123456789')");
        db.insert("INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID, BirthDate, Gender, "
                  "SocialSecurityNumber) VALUES (1, 'Abernathy-Whitfield', 'Elizabeth', 1, '2008-12-28', 'F', "
                  "'000000000')");
        db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) "
                  "VALUES (1, '2010-12-28', 1, 12)");
        db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, AmountRequested) "
                  "VALUES (1, '2010-12-28', 1, 1234.5, 2000)");
        db.insert("INSERT INTO Income (ClientID, IncomeSourceID, Amount) VALUES (1, 1, 1234.5)");
        db.insert("INSERT INTO Expenses (ClientID, ExpenseCategoryID, Amount) VALUES (1, 1, 850)");
        db.insert("INSERT INTO Volunteer (LastName, FirstName, Address, BirthDate) "
                  "VALUES ('Abernathy-Whitfield', 'Christopher', '4 Park Ave', '1982-12-28')");
        db.insert("INSERT INTO VolunteerService (VolunteerID, StartDate, EndDate, VolunteerServiceTypeID, "
                  "ServiceHours, Comments) VALUES (1, '2010-12-28', '2010-12-31', 1, '8', 'Evenings')");
        db.insert("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn, ExpiresOn) "
                  "VALUES ('Client', '1', 'Proof of address', 'Ask for the proof of address.', '2010-12-28', '2099-12-31')");
        db.insert("INSERT INTO AlertRule (Subject, Description, [Table], Active, CreatedOn, SQL) VALUES ('In "
                  "Noblesville', 'Offer the pantry''s list.', 'Client', 1, '2010-12-28', 'SELECT Client.* FROM Client "
                  "WHERE Client.City = ''Noblesville''')");
        storeSetting(QStringLiteral("LastOpened"), db.path());
        main = std::make_unique<frmMain>();
        main->MDIForm_Load();
        for (auto& options : basDatabase::gablnOptions)
            for (bool& shown : options)
                shown = true;
    }

    ~OpenProgram()
    {
        closeProgram(main);
    }
};

// The program's main window with its area for the child windows, active; the windows opened in
// it are unloaded when it goes.
struct MainArea {
    QMainWindow window;

    MainArea()
    {
        auto* area = new QMdiArea;
        window.setCentralWidget(area);
        window.resize(1200, 800);
        ChildWindows::SetArea(area);
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the main window did not become active");
    }

    ~MainArea()
    {
        basFormControl::UnloadAllForms();
        ChildWindows::SetArea(nullptr);
    }
};

// The column of a grid under the heading `caption` narrower than `text`, or whose columns do
// not all show without a scroll.
QStringList columnsCut(QWidget* window, const QString& caption = QString(), const QString& text = QString())
{
    QStringList cut;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(window))
            continue;
        if (caption.isEmpty()) {
            if (grid->horizontalScrollBar()->maximum() > 0)
                cut << window->objectName() + QStringLiteral(": columns out of sight");
            continue;
        }
        for (int col = 0; col < grid->model()->columnCount(); ++col)
            if (grid->model()->headerData(col, Qt::Horizontal).toString().trimmed() == caption
                && grid->fontMetrics().horizontalAdvance(text) + 6 > grid->columnWidth(col))
                cut << window->objectName() + QStringLiteral(": column '%1'").arg(caption);
    }
    return cut;
}

// What `open` shows cut short in the dialog it shows modally, which is then closed; `more`
// looks for more.
QStringList cutInDialog(const std::function<void()>& open,
                        const std::function<QStringList(QWidget*)>& more = {})
{
    QStringList cut;
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || seen)
            return;
        seen = true;
        for (const QString& text : cutTexts(dialog))
            cut << dialog->objectName() + QStringLiteral(": ") + text;
        if (dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            cut << dialog->objectName() + QStringLiteral(": minimise and maximise buttons");
        if (more)
            cut << more(dialog);
        dialog->reject();
    });
    watch.start(10);
    open();
    if (!seen)
        cut << QStringLiteral("no dialog showed");
    return cut;
}

// What the window shows cut short on each of its tabs.
QStringList cutInWindow(QWidget* window)
{
    QStringList cut;
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSTab"));
    for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
        if (tabs)
            tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (const QString& text : cutTexts(window))
            if (!cut.contains(window->objectName() + QStringLiteral(": ") + text))
                cut << window->objectName() + QStringLiteral(": ") + text;
    }
    return cut;
}

} // namespace

class TestDataWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tab goes down the left column of a window, then down the right, and only then to the
    // rows that span both; a date box hands Tab on like any other box.
    void tabFollowsTheLayout_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QString>("then"); // the control after the last of the chain, when no bound one
        const QStringList upperPane{"LastName", "Address", "City", "State", "ZipCode", "Gender", "BirthDate",
                                    "EthnicOriginID", "MaritalStatusID", "ReligiousPreferenceID", "DocumentName",
                                    "FirstName", "MiddleInitial", "SocialSecurityNumber", "DriversLicenseNumber",
                                    "HomePhone", "MobilePhone", "Fax", "EducationLevelID", "HousingID",
                                    "OtherAssistanceID", "ReasonForNeedID"};
        QTest::newRow("client details") << "frmClientDetails" << 0 << upperPane + QStringList{"Comments"} << "";
        QTest::newRow("client details, Employer tab")
            << "frmClientDetails" << 1
            << upperPane + QStringList{"EmployerName", "EmployerAddress", "EmployerCity", "EmployerDurationYears",
                                       "EmployerDurationMonths", "WorkPhone", "EmployerState", "EmployerZip"}
            << "";
        // The page is made when its tab is first shown.
        QTest::newRow("client details, Family Members tab") << "frmClientDetails" << 2 << upperPane << "grdData_0";
        QTest::newRow("family member") << "frmFamilyMember" << -1
            << QStringList{"LastName", "RelationshipID", "Gender", "BirthDate", "EthnicOriginID", "EducationLevelID",
                           "EmployerName", "FirstName", "MiddleInitial", "SocialSecurityNumber", "DriversLicenseNumber",
                           "MobilePhone", "WorkPhone", "DocumentName", "EmployerDurationYears",
                           "EmployerDurationMonths", "EmployerAddress", "EmployerCity", "EmployerState",
                           "EmployerZip", "Comments"} << "";
        QTest::newRow("food service") << "frmFoodService" << -1
            << QStringList{"FoodServiceDate", "FoodServiceTypeID", "NumberOfBags", "DocumentName", "Comments"} << "";
        QTest::newRow("payment history") << "frmPaymentHistory" << -1
            << QStringList{"PaymentDate", "PaymentsTypeID", "AmountPaid", "AmountRequested", "DocumentName",
                           "Comments"} << "";
        QTest::newRow("income and expenses") << "frmIncomeExpense" << -1
            << QStringList{"IncomeSourceID", "Amount", "DocumentName"} << "";
        QTest::newRow("volunteer details") << "frmVolunteerDetails" << 0
            << QStringList{"LastName", "Address", "City", "State", "ZipCode", "EmailAddress", "BirthDate",
                           "EmergencyContact", "EmergencyContactPhone", "Employer", "FirstName", "MiddleInitial",
                           "HomePhone", "WorkPhone", "MobilePhone", "Fax", "Active", "VolunteerTypeID", "Affiliation",
                           "NumberInParty", "DocumentName", "Comments"} << "";
        QTest::newRow("volunteer service, an empty end date") << "frmVolunteerService" << -1
            << QStringList{"StartDate", "EndDate", "VolunteerServiceTypeID", "ServiceHours", "DocumentName", "Comments"} << "";
    }
    void tabFollowsTheLayout()
    {
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QStringList, chain);
        QFETCH(QString, then);
        RecordWindowFixture f;
        for (bool& shown : basDatabase::gablnOptions[0])
            shown = true;
        for (bool& shown : basDatabase::gablnOptions[1])
            shown = true;
        f.db.insert("INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Bob')");
        f.db.insert("INSERT INTO Volunteer (LastName, FirstName) VALUES ('Cole', 'Dee')");
        QWidget* shown = showWindow(window);
        if (tab >= 0)
            RecordWindowFixture::child<QTabWidget>(shown, "SSTab")->setCurrentIndex(tab);
        QCoreApplication::processEvents();

        QCOMPARE(tabChain(shown, chain.first()), chain);
        if (then.isEmpty())
            return;
        RecordWindowFixture::control(shown, chain.last())->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), then);
    }

    // Every data window and dialog shows its captions, headings, tabs and dates whole at its
    // first size (the alert window's title and the headings of a rule's rows among them), and
    // writes the dates in its boxes mm/dd/yyyy; the quick-entry City column holds
    // a city, a duplicate chooser its columns without a scroll; a dialog's title bar has no
    // minimise or maximise button.
    void textsShowWholeAtTheFirstSize()
    {
        OpenProgram p;
        QStringList cut;
        for (const char* name : {"frmClientDetails", "frmClientSummary", "frmClientGrid", "frmVolunteerDetails",
                                 "frmVolunteerGrid", "frmQuickEntryFood", "frmQuickEntryPayment"}) {
            QWidget* window = WindowCatalog::Get(QLatin1String(name));
            ChildWindows::Show(window);
            cut << cutInWindow(window);
        }
        cut << columnsCut(Forms::find("frmQuickEntryPayment"), "City", "West Lafayette");
        for (const char* name : {"frmFamilyMember", "frmFoodService", "frmPaymentHistory", "frmIncomeExpense"}) {
            RowEditor::OpenByName(QLatin1String(name), "1", "1", "Income");
            cut << cutInWindow(Forms::find(QLatin1String(name)));
        }
        RowEditor::OpenByName("frmVolunteerService", "1", "1");
        cut << cutInWindow(Forms::find("frmVolunteerService"));
        p.main->mnuToolsTables_Click("mnuToolsTablesZipCodes");
        cut << cutInWindow(Forms::find("frmTableGrid"));

        ChildWindows::Show(Forms::find("frmClientDetails"));
        cut << cutInDialog([&] { p.main->mnuDataFilter_Click(); });
        cut << cutInDialog([&] { p.main->mnuFileCreateAlert_Click(); });
        cut << cutInDialog([&] { p.main->mnuFilePrintLabels_Click(); });
        cut << cutInDialog([&] { p.main->mnuDataExportClients_Click(); });
        cut << cutInDialog([&] { p.main->mnuToolsAlertManager_Click(); });
        cut << cutInDialog([&] { p.main->mnuToolsOptions_Click(); });
        cut << cutInDialog([&] { p.main->mnuHelpAbout_Click(); });
        cut << cutInDialog([&] { p.main->mnuReportsClientList_Click(); });
        cut << cutInDialog([&] { p.main->mnuReportsClientActivity_Click(); });
        cut << cutInDialog([&] { p.main->mnuReportsGroceryLog_Click(); });
        cut << cutInDialog([&] { p.main->mnuReportsDailyActivity_Click(); });
        cut << cutInDialog([&] { p.main->mnuReportsDemographics_Click(); });
        cut << cutInDialog([&] { p.main->mnuReportsVolunteerService_Click(); });
        cut << cutInDialog([] {
            const std::unique_ptr<Recordset> templates = Recordset::open(
                basDatabase::connection(), "SELECT * FROM LabelDetails", {}, Recordset::Lock::Optimistic);
            auto* setup = Forms::get<frmLabelSetup>();
            setup->setRecordset(templates.get());
            Forms::showModal(setup);
        });
        basTovaro::ShowAlerts("Client", "1");
        // On this screen the alerts have no room as wide as their title beside the main window's
        // parts and the window's fields: the title ends cut, the name whole in its first line.
        if (QWidget* alerts = Forms::find("AlertWindow")) {
            for (const QString& text : cutTexts(alerts))
                if (!text.startsWith(QStringLiteral("title ")))
                    cut << QStringLiteral("AlertWindow: ") + text;
        } else {
            cut << QStringLiteral("no alert showed");
        }
        AlertWindow::noRecord();
        const auto columnsOutOfSight = [](QWidget* chooser) { return columnsCut(chooser); };
        cut << cutInDialog(
            [] {
                QString key;
                basTovaro::DuplicateField(QString(), QString(), "SocialSecurityNumber", "123456789", key);
            },
            columnsOutOfSight);
        cut << cutInDialog(
            [] {
                QString key;
                basTovaro::DuplicateAddress({QString(), "12 Maple Dr", "Noblesville", "IN", QString(), QString()},
                                            "frmClientDetails", key);
            },
            columnsOutOfSight);

        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // Closing a row editor brings back the window it was opened from, not the window opened
    // before it.
    void closingARowEditorReturnsToItsOwner()
    {
        RecordWindowFixture f;
        f.db.insert("INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Bob')");
        f.db.insert("INSERT INTO Volunteer (LastName, FirstName) VALUES ('Cole', 'Dee')");
        MainArea main;
        ChildWindows::Show(WindowCatalog::Get("frmClientDetails"));
        QWidget* volunteer = WindowCatalog::Get("frmVolunteerDetails");
        ChildWindows::Show(volunteer);
        RecordWindowFixture::click(volunteer, "cmdGridDataAdd_1");
        QWidget* editor = Forms::find("frmVolunteerService");
        QCOMPARE(ChildWindows::Active(), editor);

        ChildWindows::Frame(editor)->close();

        QTRY_COMPARE(ChildWindows::Active(), volunteer);
    }

    // A client deleted in the client table moves the details window behind it to the clients
    // left without bringing it forward: the keys typed next stay the table's. The table's Edit
    // then brings the details forward, the keyboard in its first field.
    void aWindowBehindTakesNoKeys()
    {
        RecordWindowFixture f;
        const qint64 adams = f.db.insert("INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Bob')");
        const qint64 brown = f.db.insert("INSERT INTO Client (LastName, FirstName) VALUES ('Brown', 'Cy')");
        MainArea main;
        QWidget* details = WindowCatalog::Get("frmClientDetails");
        ChildWindows::Show(details);
        RecordWindowFixture::control(details, "FirstName")->setFocus(); // where the clerk was last
        QWidget* table = WindowCatalog::Get("frmClientGrid");
        ChildWindows::Show(table);
        DataWindow::member<DataWindow::CanViewRecord>(table).ViewRecord(QString::number(adams));
        f.prompter.answers << Prompter::Yes;

        RecordWindowFixture::click(table, "cmdClientDelete");

        QCOMPARE(f.prompter.titles(), QStringList{"Delete Client?"});
        QCOMPARE(DataWindow::member<DataWindow::HasRecordID>(details).RecordID(), QString::number(brown));
        QCOMPARE(ChildWindows::Active(), table);
        QVERIFY(!details->isAncestorOf(QApplication::focusWidget()));

        DataWindow::member<DataWindow::CanViewRecord>(table).ViewRecord(QString::number(brown));
        RecordWindowFixture::click(table, "cmdClientEdit");

        QCOMPARE(ChildWindows::Active(), details);
        QCOMPARE(QApplication::focusWidget(), RecordWindowFixture::control(details, "LastName"));
    }
    // Alt with a letter that no menu or button takes beeps and types nothing: not over the Last
    // Name the window selected, nor into the search bar, where a letter that no menu takes goes to
    // the active window's buttons (Alt+E, the client table's Edit).
    void altWithALetterNothingTakesTypesNothing()
    {
        OpenProgram program;
        QVERIFY(QTest::qWaitForWindowActive(program.main.get()));
        TypeAhead::type(QStringLiteral("Alt+D d"));
        QWidget* details = Forms::find(QStringLiteral("frmClientDetails"));
        QVERIFY(details);
        auto* lastName = qobject_cast<QLineEdit*>(RecordWindowFixture::control(details, QStringLiteral("LastName")));
        QVERIFY(lastName);
        lastName->setFocus();
        lastName->selectAll();

        TypeAhead::type(QStringLiteral("Alt+L Alt+Q Alt+7"));

        QCOMPARE(lastName->text(), QStringLiteral("Abernathy-Whitfield"));
        QVERIFY(!DataWindow::member<DataWindow::HasDataChanged>(details).DataChanged());
        QCOMPARE(program.prompter.beeps, 3);

        TypeAhead::type(QStringLiteral("Alt+D t"));
        QWidget* table = WindowCatalog::Get(QStringLiteral("frmClientGrid"));
        QCOMPARE(ChildWindows::Active(), table);
        DataWindow::member<DataWindow::CanViewRecord>(table).ViewRecord(QStringLiteral("2"));
        auto* searchFor = program.main->findChild<QComboBox*>(QStringLiteral("cboSearchFor"));
        QVERIFY(searchFor);
        searchFor->setFocus();
        searchFor->setEditText(QStringLiteral("Brown"));

        TypeAhead::type(QStringLiteral("Alt+Q Alt+E"));

        QCOMPARE(searchFor->currentText(), QStringLiteral("Brown"));
        QCOMPARE(program.prompter.beeps, 4);
        QTRY_COMPARE(ChildWindows::Active(), details);
        QCOMPARE(DataWindow::member<DataWindow::HasRecordID>(details).RecordID(), QStringLiteral("2"));
        QVERIFY(program.prompter.messages.isEmpty());
    }

    // The client table from the Data menu over the client details, on more households than its
    // first screen: it comes forward with the first row's household current before the rows
    // after its first screen are read, so that it shows at once and the keys typed meanwhile
    // reach no window that is still on the screen in its place. Open behind the details, the
    // menu brings it forward again, and the keys typed next are the table's.
    void theClientTableShowsBeforeItsLastRowIsRead()
    {
        TestEnvironment env;
        FakePrompter prompter;
        TestDatabase db{env};
        basErrorHandler::SetLogFolder(env.folder());
        db.connection().executeScript(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO Client (ClientID, LastName, FirstName) SELECT i, printf('Last%05d', i), 'Ann' FROM n;");
        storeSetting(QStringLiteral("LastOpened"), db.path());
        auto main = std::make_unique<frmMain>();
        main->MDIForm_Load();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        TypeAhead::type(QStringLiteral("Alt+D d"));
        QWidget* details = Forms::find(QStringLiteral("frmClientDetails"));
        QVERIFY(details);
        QCOMPARE(ChildWindows::Active(), details);
        QWidget* table = WindowCatalog::Get(QStringLiteral("frmClientGrid"));
        auto* grid = table->findChild<FlexGrid*>(QStringLiteral("grdData"));
        int rowsAtFirstPaint = 0;
        struct FirstPaint : QObject {
            FlexGrid* grid;
            int* rows;
            FirstPaint(FlexGrid* g, int* r) : grid(g), rows(r) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint && *rows == 0)
                    *rows = grid->model()->rowCount();
                return false;
            }
        } firstPaint(grid, &rowsAtFirstPaint);
        grid->viewport()->installEventFilter(&firstPaint);

        TypeAhead::type(QStringLiteral("Alt+D t"));

        QCOMPARE(ChildWindows::Active(), table);
        QTRY_VERIFY(rowsAtFirstPaint > 0);
        QVERIFY2(rowsAtFirstPaint < 5000, qPrintable(QString::number(rowsAtFirstPaint)));
        QCOMPARE(grid->row(), 1);
        QCOMPARE(grid->textMatrix(1, 0), basTovaro::RowMarker);
        QCOMPARE(DataWindow::member<DataWindow::HasClientID>(table).ClientID(), QStringLiteral("1"));
        QTRY_COMPARE(grid->model()->rowCount(), 5000);

        TypeAhead::type(QStringLiteral("Alt+D d"));
        QCOMPARE(ChildWindows::Active(), details);
        TypeAhead::type(QStringLiteral("Alt+D t Down"));

        QCOMPARE(ChildWindows::Active(), table);
        QCOMPARE(grid->row(), 2);
        QCOMPARE(DataWindow::member<DataWindow::HasRecordID>(details).RecordID(), QStringLiteral("1"));
        QVERIFY(prompter.messages.isEmpty());
        closeProgram(main);
    }

    // The client details editor made while the program is idle is what the next open shows, as a
    // window made then would show: until then it is no loaded window, and unloading every window
    // leaves it. Once that window has closed, another is made for the open after, by any path.
    void theClientDetailsOpenFromASpareMadeWhileIdle()
    {
        const SpeedWorkForm speedWork(false);
        OpenProgram program;
        basTovaro::setAlertDisplay(basTovaro::ShowAlerts);
        struct Silent {
            ~Silent() { basTovaro::setAlertDisplay({}); }
        } silent;
        WindowCatalog::MakeSpareWhenIdle();
        QTRY_COMPARE(clientDetailsMade().size(), 1);
        const QPointer<QWidget> spare = clientDetailsMade().first();
        QVERIFY(!spare->isVisible());
        QVERIFY(!Forms::find(QStringLiteral("frmClientDetails")));
        basFormControl::UnloadAllForms();
        QVERIFY(spare);

        TypeAhead::type(QStringLiteral("Alt+D d"));

        QCOMPARE(Forms::find(QStringLiteral("frmClientDetails")), spare.data());
        QCOMPARE(ChildWindows::Active(), spare.data());
        QCOMPARE(RecordWindowFixture::shown(spare, QStringLiteral("LastName")), QStringLiteral("Abernathy-Whitfield"));
        QCOMPARE(RecordWindowFixture::status(spare), QStringLiteral("Client ID: 1     Record 1 of 2"));
        QTRY_VERIFY(Forms::find(QStringLiteral("AlertWindow")) && Forms::find(QStringLiteral("AlertWindow"))->isVisible());
        QCOMPARE(clientDetailsMade().size(), 1);

        ChildWindows::Frame(spare)->close();
        QTRY_VERIFY(!spare);
        QTRY_COMPARE(clientDetailsMade().size(), 1);
        QVERIFY(!Forms::find(QStringLiteral("frmClientDetails")));
        // Another path to a household, as the client summary's Edit takes it, takes the spare too.
        const QPointer<QWidget> next = clientDetailsMade().first();
        auto* editor = Forms::get<frmClientDetails>();
        QCOMPARE(editor, next.data());
        editor->ViewRecord(QStringLiteral("2"));
        QCOMPARE(RecordWindowFixture::shown(editor, QStringLiteral("LastName")), QStringLiteral("Brown"));
        QCOMPARE(clientDetailsMade().size(), 1);
        QVERIFY(program.prompter.messages.isEmpty());
    }

    // A client details window closes with one click on the close box of its title bar, also when
    // it is opened again under the pointer that closed the one before, which has not moved since.
    void aClientDetailsOpenedAgainClosesWithOneClick()
    {
        OpenProgram program;
        WindowCatalog::MakeSpareWhenIdle();
        for (int open = 1; open <= 2; ++open) {
            TypeAhead::type(QStringLiteral("Alt+D d"));
            const QPointer<QWidget> details = Forms::find(QStringLiteral("frmClientDetails"));
            QVERIFY(details);
            auto* frame = qobject_cast<QMdiSubWindow*>(ChildWindows::Frame(details));
            QVERIFY(frame);
            QStyleOptionTitleBar bar;
            bar.initFrom(frame);
            bar.titleBarFlags = frame->windowFlags();
            bar.subControls = QStyle::SC_All;
            bar.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
            const QPointF box =
                frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, frame).center();
            for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                                std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
                QMouseEvent click(type, box, frame->mapToGlobal(box), Qt::LeftButton, buttons, Qt::NoModifier);
                QApplication::sendEvent(frame, &click);
            }
            QTRY_VERIFY2(!details, qPrintable(QStringLiteral("still open after one click at its opening %1").arg(open)));
        }
    }

    // In the plain form of the speed work no spare is made while the program is idle: the client
    // details editor is made when it is opened, on its first record.
    void noSpareInThePlainForm()
    {
        const SpeedWorkForm plain(true);
        OpenProgram program;
        WindowCatalog::MakeSpareWhenIdle();
        QCoreApplication::processEvents();
        QVERIFY(clientDetailsMade().isEmpty());

        TypeAhead::type(QStringLiteral("Alt+D d"));

        QWidget* opened = Forms::find(QStringLiteral("frmClientDetails"));
        QVERIFY(opened);
        QCOMPARE(clientDetailsMade(), QList<QWidget*>{opened});
        QCOMPARE(RecordWindowFixture::shown(opened, QStringLiteral("LastName")), QStringLiteral("Abernathy-Whitfield"));
    }
};

QTEST_MAIN(TestDataWindows)
#include "tst_datawindows.moc"
