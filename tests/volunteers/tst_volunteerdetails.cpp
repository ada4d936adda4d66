// The volunteer details editor: its save, moves, delete and filter, its tabs and their marks,
// the zip codes, and the service grid with the service editor it opens.
#include "VolunteerFixture.h"

#include "GridTexts.h"
#include "core/Clock.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"

#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

namespace {

// What a date entry that is no date is told, after its caption.
const QString NotADate = QStringLiteral(" is not a valid date. Type the date as month/day/year, for example 3/7/1961.");

// Every volunteer as "Last/First/Birth date", in key order.
QStringList volunteers(TestDatabase& db)
{
    return firstColumn(db.connection(),
                       "SELECT LastName & '/' & FirstName & '/' & BirthDate FROM Volunteer ORDER BY VolunteerID");
}

// The tabs shown, a marked one as its caption (with its leading blank) and "!".
QStringList shownTabs(QWidget* window)
{
    QStringList shown;
    auto* tabs = VolunteerFixture::child<QTabWidget>(window, "SSTab");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            shown << tabs->tabText(i) + (tabs->tabIcon(i).isNull() ? QString() : QStringLiteral("!"));
    return shown;
}

FlexGrid* serviceGrid(QWidget* window)
{
    return VolunteerFixture::child<FlexGrid>(window, "grdData_1");
}

QPushButton* gridButton(QWidget* window, const char* kind)
{
    return VolunteerFixture::child<QPushButton>(window, QStringLiteral("cmdGridData%1_1").arg(QLatin1String(kind)));
}

// The data rows as the grid shows them, columns 1 onward joined by "|".
QStringList shownRows(const FlexGrid* grid)
{
    QStringList rows;
    for (int row = 1; row < grid->rows(); ++row)
        rows << rowTexts(*grid, row).mid(1).join('|');
    return rows;
}

// Adams (1) and Brown (2).
void twoVolunteers(VolunteerFixture& f)
{
    f.volunteer("Adams", "Bob");
    f.volunteer("Brown", "Cy");
}

} // namespace

class TestVolunteerDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The save checks every entry before it writes, writes only the values that changed (a
    // change of letter case is a change), and reports the outcome in the status bar.
    void saveCases_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("edits"); // "Field=text", typed in this order
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("written"); // the columns an UPDATE set
        QTest::addColumn<QString>("line");
        const QStringList unchanged{"Adams/Bob/", "Brown/Cy/"};
        const QString first = "Volunteer ID: 1     Record 1 of 2";

        QTest::newRow("required field empty")
            << "" << QStringList{"LastName=Abbot", "FirstName="}
            << QStringList{"Required Field Empty: First Name is required."} << "" << unchanged << QStringList{} << first;
        QTest::newRow("invalid birth date")
            << "" << QStringList{"LastName=Abbot", "BirthDate=13452011"}
            << QStringList{QStringLiteral("Data Entry Error: Birth Date") + NotADate} << "" << unchanged << QStringList{}
            << first;
        QTest::newRow("zip code longer than its column")
            << "" << QStringList{"ZipCode=123456789012345678901"}
            << QStringList{"Data Entry Error: Zip Code cannot exceed 20 characters."} << "" << unchanged
            << QStringList{} << first;
        QTest::newRow("value typed as it was is not written again")
            << "" << QStringList{"LastName=Adams", "FirstName=Robert"} << QStringList{} << "Record updated."
            << QStringList{"Adams/Robert/", "Brown/Cy/"} << QStringList{"FirstName"} << first;
        QTest::newRow("a change of letter case is written")
            << "" << QStringList{"LastName=ADAMS"} << QStringList{} << "Record updated."
            << QStringList{"ADAMS/Bob/", "Brown/Cy/"} << QStringList{"LastName"} << first;
        QTest::newRow("birth date written")
            << "" << QStringList{"BirthDate=03051961"} << QStringList{} << "Record updated."
            << QStringList{"Adams/Bob/1961-03-05", "Brown/Cy/"} << QStringList{"BirthDate"} << first;
        QTest::newRow("new volunteer added with its key")
            << "ADD" << QStringList{"LastName=Cole", "FirstName=Dee"} << QStringList{} << "Record added."
            << QStringList{"Adams/Bob/", "Brown/Cy/", "Cole/Dee/"} << QStringList{} << "Volunteer ID: 3     Record 3 of 3";
    }
    void saveCases()
    {
        QFETCH(QString, preset);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, messages);
        QFETCH(QString, status);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, written);
        QFETCH(QString, line);
        VolunteerFixture f;
        twoVolunteers(f);
        f.db.connection().executeScript(
            "CREATE TABLE Written (Name TEXT);"
            "CREATE TRIGGER w1 AFTER UPDATE OF LastName ON Volunteer BEGIN INSERT INTO Written VALUES ('LastName'); END;"
            "CREATE TRIGGER w2 AFTER UPDATE OF FirstName ON Volunteer BEGIN INSERT INTO Written VALUES ('FirstName'); END;"
            "CREATE TRIGGER w3 AFTER UPDATE OF BirthDate ON Volunteer BEGIN INSERT INTO Written VALUES ('BirthDate'); END;");
        auto* window = f.open(preset);
        VolunteerFixture::type(window, edits);

        window->SaveCurrentRecord();

        QCOMPARE(f.prompter.boxes(), messages);
        QCOMPARE(f.main.status, status);
        QCOMPARE(volunteers(f.db), stored);
        QCOMPARE(firstColumn(f.db.connection(), "SELECT Name FROM Written"), written);
        QCOMPARE(VolunteerFixture::status(window), line);
        QCOMPARE(window->DataChanged(), status.isEmpty());
    }

    // The window's fields in their order, and the required ones underlined.
    void boundFieldsAndRequiredLabels()
    {
        VolunteerFixture f;
        auto* window = f.open();
        QStringList fields, underlined;
        for (QWidget* control : BoundControls::collect(window)) {
            fields << BoundControls::dataField(control);
            if (QLabel* label = BoundControls::labelOf(window, control); label && label->font().underline())
                underlined << label->text();
        }
        QCOMPARE(fields, (QStringList{"LastName", "FirstName", "MiddleInitial", "Address", "City", "State", "ZipCode",
                                      "EmailAddress", "EmergencyContact", "EmergencyContactPhone", "Affiliation",
                                      "NumberInParty", "HomePhone", "WorkPhone", "MobilePhone", "Fax", "Comments",
                                      "DocumentName", "Employer", "VolunteerTypeID", "BirthDate", "Active"}));
        QCOMPARE(underlined, (QStringList{"Last Name", "First Name"}));
        QCOMPARE(window->windowTitle(), QStringLiteral("Volunteers"));
    }

    // Opened inside the main window, the window takes typing in the Last Name box at once.
    void opensWithTheKeyboardOnTheLastName()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        QMdiArea area;
        ChildWindows::SetArea(&area);
        auto* window = f.open();
        ChildWindows::SetArea(nullptr);
        QCOMPARE(window->focusWidget(), VolunteerFixture::control(window, "LastName"));
    }

    // A stored volunteer shows its telephone numbers formatted, its type by name; a save writes
    // the edits (the e-mail box names its column in other letter case) and keeps the rest.
    void storedVolunteerIsShownAsStored()
    {
        VolunteerFixture f;
        f.db.insert("INSERT INTO Volunteer (LastName, FirstName, HomePhone, VolunteerTypeID, Active, NumberInParty, "
                    "BirthDate, State, ZipCode) VALUES ('Adams', 'Bob', '0175551234', 2, True, 3, '1961-03-05', 'OH', "
                    "'45011')");
        auto* window = f.open();
        QCOMPARE(VolunteerFixture::shown(window, "HomePhone"), QStringLiteral("(017) 555-1234"));
        QCOMPARE(VolunteerFixture::shown(window, "VolunteerTypeID"), QStringLiteral("Thrift Store Worker"));
        QCOMPARE(VolunteerFixture::shown(window, "Active"), QStringLiteral("1"));
        QCOMPARE(VolunteerFixture::shown(window, "BirthDate"), QStringLiteral("03/05/1961"));
        QCOMPARE(VolunteerFixture::shown(window, "State"), QStringLiteral("OH"));
        QVERIFY(!window->DataChanged());

        VolunteerFixture::type(window, {"WorkPhone=3175550000", "EmailAddress=bob@example.org", "Active=0"});
        window->SaveCurrentRecord();
        QCOMPARE(firstColumn(f.db.connection(), "SELECT HomePhone & '/' & WorkPhone & '/' & VolunteerTypeID & '/' & "
                                                "EMailAddress & '/' & Active & '/' & NumberInParty FROM Volunteer"),
                 QStringList{"0175551234/3175550000/2/bob@example.org/0/3"});
    }

    // A new volunteer nobody typed into is dropped by a move, and the window shows the record
    // moved to.
    void untouchedNewVolunteerIsDroppedOnAMove()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        auto* window = f.open("ADD");
        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Volunteer ID:      Record 3 of 3"));
        QVERIFY(!f.main.buttons["Delete"]);

        VolunteerFixture::click(window, "cmdFirst");

        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Volunteer ID: 1     Record 1 of 2"));
        QCOMPARE(VolunteerFixture::shown(window, "LastName"), QStringLiteral("Adams"));
        QCOMPARE(f.db.count("Volunteer"), 2);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Delete asks by the volunteer's name, takes the service periods and the manual alert with
    // it, and moves on to the record the query then stands on; the last one leaves a new record.
    void deleteMovesOn()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        f.service(1, "2011-02-14");
        f.db.insert("INSERT INTO Alert (TableName, RecordID, Subject) VALUES ('Volunteer', '1', 'Keys')");
        auto* window = f.open();
        VolunteerFixture::type(window, "MiddleInitial", "Q");

        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        window->DeleteCurrentRecord();

        QCOMPARE(f.prompter.boxes(),
                 (QStringList{"Delete Volunteer?: This will delete volunteer 'Adams, Bob Q' and all supporting data from "
                              "the database. \r\nAre you sure you want to do this?",
                              "Delete Volunteer: Volunteer 'Adams, Bob Q' deleted."}));
        QCOMPARE(f.main.status, QStringLiteral("Record deleted."));
        QCOMPARE(f.db.count("VolunteerService"), 0);
        QCOMPARE(f.db.count("Alert"), 0);
        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Volunteer ID: 2     Record 1 of 1"));
        QCOMPARE(VolunteerFixture::shown(window, "LastName"), QStringLiteral("Brown"));
        QVERIFY(!window->DataChanged());

        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        window->DeleteCurrentRecord();
        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Volunteer ID:      Record 1 of 1"));
        QCOMPARE(VolunteerFixture::shown(window, "LastName"), QString());
        QVERIFY(!f.main.buttons["Delete"]);
    }

    // A filter that finds no volunteer says so over a new record and stays in force; an empty
    // filter restores every volunteer and the plain caption.
    void filterWithNoRows()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        auto* window = f.open();

        window->setSQL("SELECT * FROM Volunteer WHERE LastName = 'Zed'");
        window->ExecuteSQL();

        QCOMPARE(f.prompter.boxes(),
                 QStringList{"No Volunteer Records Found: No records were found that matched the specified criteria."});
        QCOMPARE(window->windowTitle(), QStringLiteral("Volunteer Details (Filter Applied)"));
        QCOMPARE(VolunteerFixture::shown(window, "LastName"), QString());
        QCOMPARE(window->RecordID(), QString());

        window->setSQL(QString());
        window->ExecuteSQL();
        QCOMPARE(window->windowTitle(), QStringLiteral("Volunteers Details"));
        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Volunteer ID: 1     Record 1 of 2"));
    }

    // A key the window cannot find: no window opens and the count of open windows stays.
    void unknownKeyOpensNothing()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        VolunteerFixture::openDetails<frmVolunteerDetails>("42");
        VolunteerFixture::settle();
        QCOMPARE(f.prompter.boxes(), QStringList{"Application Error: Error retrieving record."});
        QVERIFY(!Forms::find("frmVolunteerDetails"));
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
    }

    // A tab is shown by its option; a shown tab is marked while it holds data (the comments, or
    // a service period), however often the volunteer is shown; a hidden one is never marked.
    void tabsShowByOptionAndMarkWhenTheyHoldData_data()
    {
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<bool>("service");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("nothing held") << QList<int>{} << "" << false << QStringList{"Notes", "Service Dates"};
        QTest::newRow("comments") << QList<int>{} << "Call first" << false << QStringList{" Notes!", "Service Dates"};
        QTest::newRow("a period") << QList<int>{} << "" << true << QStringList{"Notes", " Service Dates!"};
        QTest::newRow("notes hidden") << QList<int>{0} << "Call first" << true << QStringList{" Service Dates!"};
        QTest::newRow("service dates hidden") << QList<int>{1} << "" << true << QStringList{"Notes"};
    }
    void tabsShowByOptionAndMarkWhenTheyHoldData()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(QString, comments);
        QFETCH(bool, service);
        QFETCH(QStringList, tabs);
        VolunteerFixture f;
        for (int tab : hidden)
            basDatabase::gablnOptions[1][tab] = false;
        const qint64 adams = f.db.insert("INSERT INTO Volunteer (LastName, FirstName, Comments) VALUES ('Adams', 'Bob', ?)",
                                         {comments.isEmpty() ? QVariant() : QVariant(comments)});
        f.volunteer("Brown", "Cy");
        if (service)
            f.service(adams, "2011-02-14");
        auto* window = f.open();
        VolunteerFixture::click(window, "cmdNext");
        VolunteerFixture::click(window, "cmdFirst");
        window->SaveCurrentRecord();

        QCOMPARE(shownTabs(window), tabs);
    }

    // The marks follow the record: erasing the comments and saving unmarks Notes, and a new
    // volunteer has neither mark.
    void marksFollowTheRecord()
    {
        VolunteerFixture f;
        const qint64 adams = f.db.insert("INSERT INTO Volunteer (LastName, FirstName, Comments) VALUES ('Adams', 'Bob', 'x')");
        f.service(adams, "2011-02-14");
        auto* window = f.open();
        QCOMPARE(shownTabs(window), (QStringList{" Notes!", " Service Dates!"}));
        VolunteerFixture::type(window, "Comments", "");
        window->SaveCurrentRecord();
        QCOMPARE(shownTabs(window), (QStringList{"Notes", " Service Dates!"}));
        VolunteerFixture::click(window, "cmdAdd");
        QCOMPARE(shownTabs(window), (QStringList{"Notes", "Service Dates"}));
        QCOMPARE(shownRows(serviceGrid(window)), QStringList{"||||"});
    }

    // A zip code on file fills the city and selects its state, as an edit; one not on file
    // changes nothing, and a state not in the list leaves none chosen.
    void zipCodeFillsCityAndState_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QStringList>("expected"); // City, State
        QTest::newRow("on file") << "45011" << QStringList{"Hamilton", "OH"};
        QTest::newRow("not on file") << "4501" << QStringList{"Carmel", "IN"};
        QTest::newRow("state not in the list") << "99999" << QStringList{"Nowhere", ""};
    }
    void zipCodeFillsCityAndState()
    {
        QFETCH(QString, zip);
        QFETCH(QStringList, expected);
        VolunteerFixture f;
        f.db.insert("INSERT INTO Volunteer (LastName, FirstName, City, State) VALUES ('Adams', 'Bob', 'Carmel', 'IN')");
        auto* window = f.open();
        for (int length = 1; length <= zip.size(); ++length)
            VolunteerFixture::type(window, "ZipCode", zip.left(length));
        QCOMPARE((QStringList{VolunteerFixture::shown(window, "City"), VolunteerFixture::shown(window, "State")}),
                 expected);
        QVERIFY(window->DataChanged());
    }

    // The grid lists the volunteer's periods newest first; choosing a period marks it and
    // enables Edit and Delete, the blank row of an empty grid enables neither.
    void serviceGridListsAndSelects()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        f.service(1, "2010-05-01", "2010-06-30", 2);
        f.db.insert("INSERT INTO VolunteerService (VolunteerID, StartDate, VolunteerServiceTypeID, ServiceHours, "
                    "Comments) VALUES (1, '2011-02-14', 1, '2.5', 'evenings')");
        auto* window = f.open();
        FlexGrid* grid = serviceGrid(window);
        QCOMPARE(shownRows(grid), (QStringList{"2/14/2011||Kitchen|2.5|evenings", "5/1/2010|6/30/2010|Pantry|4|"}));
        QVERIFY(!gridButton(window, "Edit")->isEnabled());

        grid->setRow(2);
        QCOMPARE(columnTexts(*grid, 0, 1), (QStringList{"", basTovaro::RowMarker}));
        QVERIFY(gridButton(window, "Edit")->isEnabled());
        QVERIFY(gridButton(window, "Delete")->isEnabled());

        VolunteerFixture::click(window, "cmdNext");
        QCOMPARE(shownRows(grid), QStringList{"||||"});
        QVERIFY(!gridButton(window, "Edit")->isEnabled());
        grid->setRow(1);
        QVERIFY(!gridButton(window, "Edit")->isEnabled());
        QVERIFY(!gridButton(window, "Delete")->isEnabled());
    }

    // A type that no entry holds shows as the period's editor lists it: a text an older file or
    // another tool stored as it stands, a key without its entry as nothing.
    void serviceGridShowsATypeNoEntryHoldsAsStored()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        const qint64 kitchen = f.service(1, "2010-05-01");
        const qint64 pantry = f.service(1, "2011-03-01");
        f.db.setStored("VolunteerService", "VolunteerServiceID", kitchen, "VolunteerServiceTypeID", "Driving");
        f.db.setStored("VolunteerService", "VolunteerServiceID", pantry, "VolunteerServiceTypeID", 99);
        auto* window = f.open();
        QCOMPARE(shownRows(serviceGrid(window)), (QStringList{"3/1/2011|||4|", "5/1/2010||Driving|4|"}));
    }

    // Each volunteer's grid lists its own periods only, those of volunteers before and after it
    // by key left out.
    void serviceGridListsOnlyTheVolunteersPeriods()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        f.volunteer("Cole", "Dee");
        f.service(1, "2009-01-01", "", 2);
        f.service(2, "2010-05-01");
        f.service(3, "2011-03-01");
        auto* window = f.open("2");
        QCOMPARE(shownRows(serviceGrid(window)), QStringList{"5/1/2010||Kitchen|4|"});
        VolunteerFixture::click(window, "cmdFirst");
        QCOMPARE(shownRows(serviceGrid(window)), QStringList{"1/1/2009||Pantry|4|"});
    }

    // Delete asks about the marked period by its start date and type; deleting the only one
    // leaves the blank row with Delete off, and the volunteer untouched.
    void deleteRemovesTheMarkedPeriod()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        f.service(1, "2011-02-14");
        auto* window = f.open();
        serviceGrid(window)->setRow(1);
        f.prompter.answers << Prompter::No << Prompter::Yes;
        gridButton(window, "Delete")->click();
        QCOMPARE(f.db.count("VolunteerService"), 1);
        gridButton(window, "Delete")->click();

        QCOMPARE(f.prompter.boxes(), (QStringList(2, "Delete Record?: Are you sure you want to delete '2/14/2011 Kitchen'?")));
        QCOMPARE(f.db.count("VolunteerService"), 0);
        QCOMPARE(shownRows(serviceGrid(window)), QStringList{"||||"});
        QVERIFY(!gridButton(window, "Delete")->isEnabled());
        QVERIFY(!window->DataChanged());
    }

    // Add on a volunteer not saved yet: without entries it says what to do and opens nothing;
    // with them it saves the volunteer first and opens the editor on a new period of the key.
    void addOnANewVolunteer_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("owner"); // the editor's; empty: none opened
        QTest::newRow("no entries")
            << QStringList{}
            << QStringList{"Required Volunteer Data Not Entered: Please enter the required volunteer information "
                           "before entering any supporting details."}
            << "";
        QTest::newRow("entries that cannot be saved")
            << QStringList{"LastName=Cole"} << QStringList{"Required Field Empty: First Name is required."} << "";
        QTest::newRow("entries") << QStringList{"LastName=Cole", "FirstName=Dee"} << QStringList{} << "3";
    }
    void addOnANewVolunteer()
    {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, messages);
        QFETCH(QString, owner);
        VolunteerFixture f;
        twoVolunteers(f);
        auto* window = f.open("ADD");
        VolunteerFixture::type(window, edits);

        gridButton(window, "Add")->click();

        QCOMPARE(f.prompter.boxes(), messages);
        auto* editor = qobject_cast<frmVolunteerService*>(Forms::find("frmVolunteerService"));
        QCOMPARE(editor ? editor->VolunteerID() : QString(), owner);
        if (editor)
            QCOMPARE(editor->VolunteerServiceID(), QString());
    }

    // A double click opens the editor on the period; what the editor saves shows in the grid,
    // newest first, when the volunteer window is activated again, with no row marked.
    void gridIsReadAgainOnActivation()
    {
        VolunteerFixture f;
        twoVolunteers(f);
        const qint64 period = f.service(1, "2010-05-01");
        auto* window = f.open();
        serviceGrid(window)->setRow(1);
        emit serviceGrid(window)->rowDoubleClicked(1);
        auto* editor = qobject_cast<frmVolunteerService*>(Forms::find("frmVolunteerService"));
        QVERIFY(editor);
        QCOMPARE(editor->VolunteerServiceID(), QString::number(period));
        QCOMPARE(editor->VolunteerID(), QStringLiteral("1"));

        VolunteerFixture::click(editor, "cmdAdd");
        VolunteerFixture::type(editor, "VolunteerServiceTypeID", "Pantry");
        editor->SaveCurrentRecord();
        QCOMPARE(serviceGrid(window)->rows(), 2);

        window->Form_Activate();
        const QString today = basTovaro::NullToString(Clock::today());
        QCOMPARE(shownRows(serviceGrid(window)), (QStringList{today + "||Pantry||", "5/1/2010||Kitchen|4|"}));
        QCOMPARE(columnTexts(*serviceGrid(window), 0, 1), (QStringList{"", ""}));
        QVERIFY(!gridButton(window, "Edit")->isEnabled());
    }
};

QTEST_MAIN(TestVolunteerDetails)
#include "tst_volunteerdetails.moc"
