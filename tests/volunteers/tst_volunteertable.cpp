// The volunteer table: its columns, the filter, sorting, alerts on a row change, Edit, Add and
// Delete. The table-view mechanism itself is tested on the client table.
#include "VolunteerFixture.h"

#include "GridMouse.h"
#include "GridTexts.h"
#include "frmVolunteerGrid.h"
#include "ui/grids/FlexGrid.h"
#include "ui/records/basTovaroAlerts.h"

namespace {

// The volunteer table on a fresh database, with the details editor real and the alerts
// recorded as "Volunteer 7".
struct TableFixture : VolunteerFixture {
    QStringList alerts;

    TableFixture()
    {
        basTovaro::setAlertDisplay([this](const QString& table, const QString& key) { alerts << table + ' ' + key; });
    }
    ~TableFixture() { basTovaro::setAlertDisplay({}); }

    static frmVolunteerGrid* open()
    {
        auto* window = Forms::get<frmVolunteerGrid>();
        ChildWindows::Show(window);
        window->resize(1400, 400);
        QCoreApplication::processEvents();
        return window;
    }

    static FlexGrid& grid(QWidget* window) { return *child<FlexGrid>(window, "grdData"); }

    // Column `col` of every data row.
    static QStringList column(QWidget* window, int col) { return columnTexts(grid(window), col, 1); }
};

// Adams with every column filled, and Baker with only her names.
qint64 twoVolunteers(TableFixture& f)
{
    const qint64 adams = f.db.insert(
        "INSERT INTO Volunteer (LastName, FirstName, MiddleInitial, Address, City, State, ZipCode, BirthDate, "
        "HomePhone, WorkPhone, MobilePhone, Fax, VolunteerTypeID, Active, EMailAddress, Employer, EmergencyContact, "
        "EmergencyContactPhone, Affiliation, NumberInParty, Comments) VALUES ('Adams', 'Bob', 'Q', '1 Elm St', "
        "'Hamilton', 'OH', '45011', '1970-03-15', '0175551234', '3175550000', '3175550001', '3175550002', 2, True, "
        "'bob@example.org', 'Acme', 'Ann Adams', '3175550003', 'Church', 3, 'evenings')");
    f.volunteer("Baker", "Cy");
    return adams;
}

} // namespace

class TestVolunteerTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each volunteer is one row of the 22 columns, the type described and the telephone numbers
    // formatted, in the order of the last and first names, through the default query and
    // through a filter alike (the filter is the grid query's derived table).
    void listsTheVolunteersOfItsQuery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("caption");
        QTest::newRow("every volunteer") << "" << "Volunteer Table";
        QTest::newRow("a filter") << "SELECT * FROM Volunteer WHERE City = 'Hamilton' OR LastName = 'Baker'"
                                  << "Volunteer Table (Filter Applied)";
        QTest::newRow("a filter ending in a comment")
            << "SELECT * FROM Volunteer WHERE City = 'Hamilton' OR LastName = 'Baker' -- two of them"
            << "Volunteer Table (Filter Applied)";
    }
    void listsTheVolunteersOfItsQuery()
    {
        QFETCH(QString, sql);
        QFETCH(QString, caption);
        TableFixture f;
        f.volunteer("Zed", "Al");
        const qint64 adams = twoVolunteers(f);
        f.db.insert("UPDATE Volunteer SET City = 'Carmel' WHERE LastName = 'Zed'");
        auto* window = f.open();
        window->setSQL(sql);
        window->ExecuteSQL();

        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(rowTexts(TableFixture::grid(window), 0),
                 (QStringList{"", "ID", "Last Name", "First Name", "MI", "Address", "City", "State", "Zip Code",
                              "Birth Date", "Home Phone", "Work Phone", "Mobile Phone", "Fax", "Type", "Active",
                              "Email Address", "Employer", "Emergency Contact", "Emergency Contact Phone",
                              "Affiliation", "Number In Party", "Comments"}));
        QCOMPARE(rowTexts(TableFixture::grid(window), 1),
                 (QStringList{"", QString::number(adams), "Adams", "Bob", "Q", "1 Elm St", "Hamilton", "OH", "45011",
                              "3/15/1970", "(017) 555-1234", "(317) 555-0000", "(317) 555-0001", "(317) 555-0002",
                              "Thrift Store Worker", "Yes", "bob@example.org", "Acme", "Ann Adams", "(317) 555-0003",
                              "Church", "3", "evenings"}));
        QCOMPARE(rowTexts(TableFixture::grid(window), 2).mid(2, 2), (QStringList{"Baker", "Cy"}));
        QCOMPARE(rowTexts(TableFixture::grid(window), 2)[15], QStringLiteral("No"));
        QCOMPARE(TableFixture::column(window, 2).size(), sql.isEmpty() ? 3 : 2);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Active and the type as an older version or another tool stored them show as the details
    // window shows them: -1, "True", "yes" ticked; a type that no entry holds as it stands, a key
    // without its entry as nothing.
    void storedFormsShowAsTheDetailsShowThem_data()
    {
        QTest::addColumn<QVariant>("active");
        QTest::addColumn<QString>("activeShown");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("typeShown");
        QTest::newRow("-1, a text") << QVariant(-1) << "Yes" << QVariant("Board") << "Board";
        QTest::newRow("'True', a fraction") << QVariant("True") << "Yes" << QVariant(2.5) << "2.5";
        QTest::newRow("'yes', a key without its entry") << QVariant(" yes") << "Yes" << QVariant(99) << "";
        QTest::newRow("'No', a key") << QVariant("No") << "No" << QVariant(2) << "Thrift Store Worker";
        QTest::newRow("a word of no Yes/No") << QVariant("maybe") << "No" << QVariant("") << "";
    }
    void storedFormsShowAsTheDetailsShowThem()
    {
        QFETCH(QVariant, active);
        QFETCH(QString, activeShown);
        QFETCH(QVariant, type);
        QFETCH(QString, typeShown);
        TableFixture f;
        const qint64 adams = twoVolunteers(f);
        f.db.setStored("Volunteer", "VolunteerID", adams, "Active", active);
        f.db.setStored("Volunteer", "VolunteerID", adams, "VolunteerTypeID", type);
        auto* window = f.open();
        QCOMPARE(rowTexts(TableFixture::grid(window), 1).mid(14, 2), (QStringList{typeShown, activeShown}));
    }

    // A filter that finds no volunteer says so and leaves one blank row.
    void filterWithNoRows()
    {
        TableFixture f;
        twoVolunteers(f);
        auto* window = f.open();
        window->setSQL("SELECT * FROM Volunteer WHERE City = 'Nowhere'");
        window->ExecuteSQL();
        QCOMPARE(f.prompter.boxes(), QStringList{"No Volunteer Records Found: No volunteer records were found that "
                                                 "matched the specified criteria."});
        QCOMPARE(TableFixture::column(window, 2), QStringList{""});
    }

    // A double click on a header sorts by it: the number in party as numbers, the birth dates
    // as dates; the last name, in which the rows came, descending first.
    void headerDoubleClicksSort_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("last name") << 2 << QStringList{"Cole", "Baker", "Adams"};
        QTest::newRow("birth date") << 9 << QStringList{"Baker", "Cole", "Adams"};
        QTest::newRow("number in party") << 21 << QStringList{"Cole", "Adams", "Baker"};
    }
    void headerDoubleClicksSort()
    {
        QFETCH(int, col);
        QFETCH(QStringList, names);
        TableFixture f;
        f.db.insert("INSERT INTO Volunteer (LastName, BirthDate, NumberInParty) VALUES ('Adams', '1980-01-05', 9), "
                    "('Baker', '1970-03-15', 10), ('Cole', '1970-12-01', 2)");
        auto* window = f.open();
        GridMouse::doubleClick(TableFixture::grid(window), 0, col);
        QCOMPARE(TableFixture::column(window, 2), names);
    }

    // Choosing a row shows that volunteer's alerts once; choosing it again shows nothing.
    void alertsShowOnlyWhenTheRowChanges()
    {
        TableFixture f;
        const qint64 adams = twoVolunteers(f);
        auto* window = f.open();
        FlexGrid& grid = TableFixture::grid(window);
        GridMouse::click(grid, 1, 2);
        GridMouse::click(grid, 1, 3);
        QCOMPARE(f.alerts, QStringList{QString("Volunteer %1").arg(adams)});
        QCOMPARE(window->VolunteerID(), QString::number(adams));
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(f.alerts.size(), 2);
        QCOMPARE(f.alerts.last(), QStringLiteral("Volunteer %1").arg(grid.rowData(2)));
    }

    // Edit opens the chosen volunteer in the details editor, Add a new volunteer there.
    void editAndAddOpenTheDetailsEditor()
    {
        TableFixture f;
        twoVolunteers(f);
        auto* window = f.open();
        GridMouse::click(TableFixture::grid(window), 2, 2);
        TableFixture::click(window, "cmdVolunteerEdit");
        auto* details = qobject_cast<frmVolunteerDetails*>(Forms::find("frmVolunteerDetails"));
        QVERIFY(details);
        QCOMPARE(TableFixture::shown(details, "LastName"), QStringLiteral("Baker"));

        TableFixture::click(window, "cmdVolunteerAdd");
        QCOMPARE(details->VolunteerID(), QString());
        QCOMPARE(TableFixture::shown(details, "LastName"), QString());
    }

    // Delete asks by the name as the row shows it, removes the volunteer with the service
    // periods and closes the service editor open on them.
    void deleteRemovesTheVolunteer()
    {
        TableFixture f;
        f.db.insert("INSERT INTO Volunteer (FirstName, MiddleInitial) VALUES ('Cy', 'Q')");
        f.service(1, "2011-02-14");
        f.openService(1, "1");
        auto* window = f.open();
        GridMouse::click(TableFixture::grid(window), 1, 2);
        f.prompter.answers << Prompter::Yes;

        TableFixture::click(window, "cmdVolunteerDelete");
        TableFixture::settle();

        QCOMPARE(f.prompter.boxes(), QStringList{"Delete Volunteer?: This will delete volunteer 'Cy Q' and all "
                                                 "supporting data from the database. \r\nAre you sure you want to do "
                                                 "this?"});
        QCOMPARE(f.db.count("Volunteer") + f.db.count("VolunteerService"), 0);
        QVERIFY(!Forms::find("frmVolunteerService"));
        QCOMPARE(f.main.status, QStringLiteral("Record deleted."));
        QCOMPARE(TableFixture::column(window, 2), QStringList{""});
    }
};

QTEST_MAIN(TestVolunteerTable)
#include "tst_volunteertable.moc"
