/*
 * Checks the record search at two levels. The lower tests call RecordSearch::Build and look at its
 * SQL directly: the keys it finds, its columns, the indexes in its query plan and the texts it
 * refuses. The upper tests type into the main window's search bar, which searches clients or
 * volunteers according to the active window, passes a single hit straight to that window and
 * offers several in a chooser. The fixture records what reaches a window as texts such as
 * "ViewRecord 1". A scripted chooser answers at once in place of the modal one, except in the
 * tests that run the real chooser and click it from a timer.
 */
#include "MainWindowFixture.h"

#include "RecordSearch.h"
#include "SampleDatabase.h"
#include "SearchBar.h"
#include "GridTexts.h"
#include "TestDatabase.h"
#include "TestSql.h"
#include "db/Recordset.h"
#include "ui/dialogs/frmSelect.h"
#include "ui/grids/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using RecordSearch::Table;
// Lets a Table travel inside a QVariant, as the data columns of that type need; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Table)

namespace {

// Clients 1 O'Brien, 2 Smith (a household with two members), 3 Smithers (one member who has
// no relationship entry); volunteers 1 Adams (active), 2 Baker.
void fill(TestDatabase& db)
{
    // The rows rely on insertion order for their keys 1, 2 and 3, which the family rows and the
    // expected lists below use as plain numbers. Social security numbers and home phones are
    // stored as bare digits.
    const QString client = QStringLiteral(
        "INSERT INTO Client (LastName, FirstName, SocialSecurityNumber, DriversLicenseNumber, "
        "BirthDate, HomePhone, Address) VALUES (?, ?, ?, ?, ?, ?, ?)");
    db.insert(client, {"O'Brien", "Pat", "012345678", "D123", "1970-03-05", "3175551234", "5 Elm St"});
    db.insert(client, {"Smith", "Ann", "123456789", QVariant(), QVariant(), "5551234", "12 Oak Ave"});
    db.insert(client, {"Smithers", "Bob", "012399999", QVariant(), "1970-03-05", QVariant(), "Calle PEÑA 4"});
    const qint64 spouse = db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Spouse')");
    const QString member = QStringLiteral(
        "INSERT INTO Family (ClientID, LastName, FirstName, SocialSecurityNumber, RelationshipID) "
        "VALUES (?, ?, ?, ?, ?)");
    // Kim and Max make household 2 appear twice in a search for "jones". Lee of client 3 has no
    // relationship and is left out of the results, although Lee's number 111654329 contains 65432
    // just as Kim's 987654321 does.
    db.insert(member, {2, "Jones", "Kim", "987654321", spouse});
    db.insert(member, {2, "Jones", "Max", QVariant(), spouse});
    db.insert(member, {3, "Jones", "Lee", "111654329", QVariant()});
    const QString volunteer = QStringLiteral(
        "INSERT INTO Volunteer (LastName, FirstName, Active, BirthDate, HomePhone, "
        "EmergencyContact, EmergencyContactPhone) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The emergency phone keeps its brackets and hyphen, unlike the home phone beside it, so the
    // two fields need different treatment of the typed text.
    db.insert(volunteer, {"Adams", "Joe", true, "1980-12-31", "3175550000", "Sue", "(317) 555-0000"});
    db.insert(volunteer, {"Baker", "Eve", false, QVariant(), QVariant(), QVariant(), QVariant()});
}

// What the chooser shows and what the user does in it, in place of a modal show.
struct ChooserScript {
    // ok and row are set by the test before the search. The remaining members are filled in by the
    // chooser when it runs; shown staying false means that no chooser came up.
    bool ok = true;
    // Grid row 0 is the header, so 1 is the first hit.
    int row = 1;
    bool shown = false;
    QString caption;
    QString label;
    int rows = 0;
};

class ScriptedChooser final : public frmSelect {
public:
    // Keeps a reference, so the script has to outlive the chooser; in the fixture it is a member
    // of Searching.
    explicit ScriptedChooser(ChooserScript& script) : m_script(script) {}

    int exec() override
    {
        // Shows the dialog without entering a modal loop, so everything from here to the click
        // happens within the call and the search gets its answer on return.
        setVisible(true);
        auto* grid = findChild<FlexGrid*>(QStringLiteral("grdData"));
        m_script.shown = true;
        m_script.caption = FormCaption();
        m_script.label = FormLabel();
        // Subtracts the header row, leaving the number of hits.
        m_script.rows = grid->rows() - 1;
        // The row has to be current before the button is clicked, because OK hands over the
        // current row.
        grid->setRow(m_script.row);
        findChild<QPushButton*>(m_script.ok ? "cmdOk" : "cmdCancel")->click();
        return result();
    }

private:
    ChooserScript& m_script;
};

} // namespace

// The search bar: the query of each field, the outcomes of a search, the history.
class TestRecordSearch : public QObject {
    Q_OBJECT

    // A main window on the fixture.
    struct Searching : MainWindowFixture {
        // The base class is constructed first, so env and main exist by the time these
        // initializers use them.
        TestDatabase db{env};
        SearchBar* bar = main->findChild<SearchBar*>();
        ChooserScript chooser;

        Searching() { fill(db); }

        // Types the text, chooses the field and presses Enter.
        void search(const QString& field, const QString& text)
        {
            // Registers a chooser before each search, since a used one is gone from Forms once the
            // search is over. The field and the text are set before the key press that starts the
            // search.
            Forms::get(QStringLiteral("frmSelect"), [this] { return new ScriptedChooser(chooser); });
            QComboBox* on = bar->cboSearchOn();
            // An unknown field name ends this helper here, without a search, and marks the test as
            // failed.
            QVERIFY(on->findText(field) >= 0);
            on->setCurrentIndex(on->findText(field));
            bar->cboSearchFor()->setEditText(text);
            // The keys reach the combo box, which holds the focus for its text.
            QTest::keyClick(bar->cboSearchFor(), Qt::Key_Return);
        }

        // Lists the entries from top to bottom, so the newest comes first.
        QStringList history() const
        {
            QStringList texts;
            for (int i = 0; i < bar->cboSearchFor()->count(); ++i)
                texts << bar->cboSearchFor()->itemText(i);
            return texts;
        }
    };

    // Runs the built query on the program's global connection, which must already be open. The
    // keys keep the order of the query and its duplicates, so a comparison checks both. The key
    // column's name comes from the query, as clients and volunteers differ in it.
    static QList<int> keysFound(Table table, const QString& field, const QString& text)
    {
        const RecordSearch::Query query = RecordSearch::Build(table, field, text);
        const auto rs = Recordset::open(*basDatabase::gadoConnection, query.sql);
        QList<int> keys;
        for (; !rs->eof(); rs->moveNext())
            keys << rs->value(query.keyField).toInt();
        return keys;
    }

    // Returns the column names alone, so the text "x" need not find anything. It does have to be
    // acceptable to the field: for "Client ID" it would be refused as no whole number.
    static QStringList columns(Table table, const QString& field)
    {
        const auto rs = Recordset::open(*basDatabase::gadoConnection,
                                        RecordSearch::Build(table, field, "x").sql);
        QStringList names;
        for (int i = 0; i < rs->fieldCount(); ++i)
            names << rs->field(i).name();
        return names;
    }

private Q_SLOTS:
    void eachFieldFindsItsRecords_data()
    {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("keys");

        const Table c = Table::Client;
        const Table v = Table::Volunteer;
        // Each row gives the keys in the order expected from the query, not as a set.
        QTest::newRow("client id") << c << "Client ID" << "2" << QList<int>{2};
        QTest::newRow("name with an apostrophe") << c << "Last Name" << "o'brien" << QList<int>{1};
        // "mith" occurs inside both Smith and Smithers, and Smith sorts first, hence 2, 3.
        QTest::newRow("name contained, in name order") << c << "Last Name" << "mith" << QList<int>{2, 3};
        QTest::newRow("empty text: every name") << c << "Last Name" << "" << QList<int>{1, 2, 3};
        // "a%n" matches Ann: an "a", anything, then an "n". The other two first names have no such
        // stretch.
        QTest::newRow("typed % is a wildcard") << c << "First Name" << "a%n" << QList<int>{2};
        // The hyphen is dropped, so the search is for numbers starting with 01234. That fits
        // 012345678 but not 012399999, which parts from it at the fourth digit.
        QTest::newRow("ssn typed with hyphens, from the start")
            << c << "Social Security Number" << "012-34" << QList<int>{1};
        // 2345 lies inside both 012345678 and 123456789 but starts neither.
        QTest::newRow("ssn digits inside do not count")
            << c << "Social Security Number" << "2345" << QList<int>{};
        QTest::newRow("driver's license begins with")
            << c << "Driver's License Number" << "d1" << QList<int>{1};
        QTest::newRow("address") << c << "Address" << "OAK" << QList<int>{2};
        // SQLite's built-in LIKE folds the case of ASCII letters alone, so finding "PEÑA" with
        // "peña" needs more than LIKE does by itself.
        QTest::newRow("address, case beyond A-Z") << c << "Address" << "peña" << QList<int>{3};
        // The date is typed as month/day/year and has to find the stored 1970-03-05, which clients
        // 1 and 3 share.
        QTest::newRow("birth date") << c << "Birth Date" << "3/5/1970" << QList<int>{1, 3};
        QTest::newRow("phone typed with brackets")
            << c << "Home Phone" << "(317) 555-1234" << QList<int>{1};
        // Reduced to 55512, the text is found inside 3175551234 and at the start of 5551234, so a
        // number stored with its area code and one without are both hits.
        QTest::newRow("seven-digit phone inside") << c << "Home Phone" << "555-12" << QList<int>{1, 2};
        QTest::newRow("family member's name finds the household once per member")
            << c << "Family Member Last Name" << "jones" << QList<int>{2, 2};
        QTest::newRow("family member ssn anywhere in the number")
            << c << "Family Member Social Security Number" << "654-32" << QList<int>{2};
        QTest::newRow("volunteer id") << v << "Volunteer ID" << "2" << QList<int>{2};
        QTest::newRow("active as Yes") << v << "Active" << "Yes" << QList<int>{1};
        // Yes and -1 ask for active volunteers, False and 0 for inactive ones; blanks around the
        // text are ignored.
        QTest::newRow("active as -1") << v << "Active" << "-1" << QList<int>{1};
        QTest::newRow("inactive as False") << v << "Active" << "False" << QList<int>{2};
        QTest::newRow("inactive as 0") << v << "Active" << " 0 " << QList<int>{2};
        QTest::newRow("volunteer birth date") << v << "Birth Date" << "12/31/1980" << QList<int>{1};
        QTest::newRow("volunteer phone typed with brackets")
            << v << "Home Phone" << "(317) 555-0000" << QList<int>{1};
        // This field is compared as text, punctuation included, so the ten bare digits in the next
        // row find nothing.
        QTest::newRow("emergency phone as typed")
            << v << "Emergency Contact Phone" << "(317) 555-0000" << QList<int>{1};
        QTest::newRow("emergency phone digits alone are not its text")
            << v << "Emergency Contact Phone" << "3175550000" << QList<int>{};
    }

    void eachFieldFindsItsRecords()
    {
        QFETCH(Table, table);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QList<int>, keys);
        TestEnvironment env;
        TestDatabase db(env);
        fill(db);

        QCOMPARE(keysFound(table, field, text), keys);
    }

    // The indexes a file gets for the searches change how fast rows are found, not which
    // rows in which order: every field on a generated sample, with and without them.
    void indexesLeaveTheRowsOfEverySearchAsTheyWere()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("sample.mdb"));
        // A generated sample of 300 clients is used instead of fill(), whose three clients would
        // say little about row order.
        SampleDatabase::generate(path, {.clients = 300, .volunteers = 20});
        std::unique_ptr<Connection> db = Connection::open(path);
        // The dates are taken from the sample itself, written the way a user types them, so that
        // each birth date search is sure to have a hit.
        const QString birthDate = firstColumn(*db, "SELECT Format$(BirthDate, \"m/d/yyyy\") FROM Client").first();
        const QString volunteerBirthDate =
            firstColumn(*db, "SELECT Format$(BirthDate, \"m/d/yyyy\") FROM Volunteer").first();
        // A text for each field the sample fills, finding some of its rows; the other fields are
        // searched with an empty text.
        const QMap<QString, QString> clientTexts = {
            {"Client ID", "7"}, {"Last Name", "mi"}, {"First Name", "ar"}, {"Social Security Number", "1"},
            {"Driver's License Number", "2"}, {"Address", "St"}, {"Birth Date", birthDate}, {"Home Phone", "555"},
            {"Mobile Phone", "5"}, {"Employer Name", "Ind"}, {"Family Member Last Name", "mi"},
            {"Family Member First Name", "ar"}, {"Family Member Social Security Number", "12"}};
        const QMap<QString, QString> volunteerTexts = {
            {"Volunteer ID", "3"}, {"Last Name", "mi"}, {"First Name", "ar"}, {"Address", "St"},
            {"Birth Date", volunteerBirthDate}, {"Home Phone", "555"}, {"Active", "Yes"}, {"E-Mail Address", "example"}};
        for (const Table table : {Table::Client, Table::Volunteer}) {
            const QMap<QString, QString>& texts = table == Table::Client ? clientTexts : volunteerTexts;
            for (const QString& field : RecordSearch::Fields(table)) {
                // A field without an entry gets a null string here, so it is searched with an
                // empty text.
                const QString text = texts.value(field);
                const QString sql = RecordSearch::Build(table, field, text).sql.text();
                const QStringList indexed = firstColumn(*db, sql);
                // SQLite can undo DROP INDEX within a savepoint. Rolling back after the second run
                // restores the indexes for the next field, so that each field is compared from the
                // same starting point.
                db->executeScript("SAVEPOINT without; DROP INDEX ClientName; DROP INDEX FamilyName; "
                                  "DROP INDEX ClientSocialSecurityNumber; DROP INDEX ClientDriversLicenseNumber; "
                                  "DROP INDEX FamilyFirstName; DROP INDEX FamilySocialSecurityNumber; "
                                  "DROP INDEX FamilyDriversLicenseNumber; DROP INDEX VolunteerName;");
                const QStringList scanned = firstColumn(*db, sql);
                db->executeScript("ROLLBACK TO without; RELEASE without");
                // The lists are compared in order: an index that brought equal names back in
                // another sequence would fail here.
                QVERIFY2(indexed == scanned, qPrintable(field));
                // Two empty lists would agree without proving anything, so a field with a text of
                // its own must find at least one row.
                QVERIFY2(!indexed.isEmpty() || !texts.contains(field), qPrintable(field + " finds nothing"));
            }
        }
    }

    // A search for text beyond ASCII finds what comparing every row's folded text finds: accents
    // at the start, in the middle and at the end of the text, in either case, in "contains" and
    // "begins with" fields, and the two letters beyond ASCII that fold into ASCII ones ("ſ" into
    // "s", the Kelvin sign into "k").
    void accentedSearchesFindWhatAScanOfEveryRowFinds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");

        const QStringList texts = {
            "Á", "ángel", "é",                        // at the start
            "eña", "Ñ", "bér", "é m",                 // in the middle
            "José", "JOSÉ", "andré", "RÉ",            // at the end
            "jos", "Andre", "o'b", "sam", "S", "kel", // ASCII
            "ſa", "K", "ſ",                           // folding into ASCII
        };
        // First Name and its family members' are "contains" fields, the driver's license number
        // a "begins with" one, read through its index up to the first letter beyond ASCII.
        for (const QString field : {"First Name", "Family Member First Name", "Driver's License Number"})
            for (const QString& text : texts)
                QTest::newRow(qPrintable(field + QStringLiteral(": ") + text)) << field << text;
    }

    void accentedSearchesFindWhatAScanOfEveryRowFinds()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        TestEnvironment env;
        TestDatabase db(env);
        // Every family member below gets this relationship, because the search leaves out members
        // without one.
        const qint64 spouse = db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Spouse')");
        // A byte-order mark in front is a character of the text, as in the order of the index.
        const QStringList names = {
            "José", "JOSÉ", "Jose", "josé maría", "Ángel", "ángela", "Peña", "PEÑA", "Pena", "André",
            "ANDRÉ", "Andre", "Éric", "ſam", "Sam", "\u212Aelvin", "kelly", "O'Bérien", "",
            QChar(0xFEFF) + QStringLiteral("José"), QChar(0xFEFF) + QStringLiteral("Éric"),
        };
        QList<int> keys;
        for (const QString& name : names) {
            // The same name goes into the first name and the license number, and below into one
            // family member of that client. One list of expected keys per comparison therefore
            // serves all three fields, and no key can turn up twice.
            const qint64 client = db.insert(
                "INSERT INTO Client (LastName, FirstName, DriversLicenseNumber) VALUES ('Doe', ?, ?)", {name, name});
            db.insert("INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID) VALUES (?, 'Doe', ?, ?)",
                      {client, name, spouse});
            keys << int(client);
        }
        const bool beginsWith = field == QLatin1String("Driver's License Number");
        // Both sides are folded for case, but accents count: "José" finds "JOSÉ" and not "Jose".
        // Folding turns "ſa" into "sa", which finds both "ſam" and "Sam".
        const QString folded = text.toCaseFolded();
        QList<int> scanned;
        // The expected keys come from a plain comparison in memory that uses no SQL. The name with
        // a byte-order mark before "José" shows the difference between the two kinds of field: it
        // contains "josé" but does not begin with it.
        for (int i = 0; i < names.size(); ++i)
            if (beginsWith ? names[i].toCaseFolded().startsWith(folded) : names[i].toCaseFolded().contains(folded))
                scanned << keys[i];
        QList<int> found = keysFound(Table::Client, field, text);
        // The query's order is not the subject here. The scanned keys are ascending because the
        // rows were inserted one after another, so the found ones are sorted to match.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, scanned);
    }

    // A "begins with" search reads its range of the column's index, also for a text beyond ASCII;
    // a "contains" search compares every row in an index that holds the column, a fraction of
    // the table, and reads from the table only the rows it finds.
    void aSearchReadsTheColumnsIndex_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("index");

        // A plain "USING INDEX" is expected for the two "begins with" fields, which go on to the
        // table for the rows in their range; the "contains" fields name a covering index.
        QTest::newRow("digits") << "Social Security Number" << "123-4" << "USING INDEX ClientSocialSecurityNumber";
        QTest::newRow("accented") << "Driver's License Number" << "Dé12" << "USING INDEX ClientDriversLicenseNumber";
        QTest::newRow("last name") << "Last Name" << "smi" << "USING COVERING INDEX ClientName";
        QTest::newRow("first name") << "First Name" << "José" << "USING COVERING INDEX ClientFirstName";
        QTest::newRow("address") << "Address" << "12 Oak" << "USING COVERING INDEX ClientAddress";
        QTest::newRow("family first name") << "Family Member First Name" << "José"
                                           << "USING COVERING INDEX FamilyFirstName";
        QTest::newRow("family social security number")
            << "Family Member Social Security Number" << "123-45" << "USING COVERING INDEX FamilySocialSecurityNumber";
    }

    void aSearchReadsTheColumnsIndex()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, index);
        TestEnvironment env;
        TestDatabase db(env);
        // EXPLAIN QUERY PLAN makes SQLite describe the steps of the query instead of running it,
        // one row per step, so empty tables are enough.
        const auto plan = Recordset::open(
            db.connection(), ProgramSql("EXPLAIN QUERY PLAN ") + RecordSearch::Build(Table::Client, field, text).sql);
        // Each step ends in a line break, which the pattern further down relies on. "SCAN Client"
        // directly before the break is a scan of the table itself, while "SCAN Client USING
        // COVERING INDEX ..." goes on after the name and does not match.
        QString steps;
        for (; !plan->eof(); plan->moveNext())
            steps += plan->value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
        QVERIFY2(steps.contains(index), qPrintable(steps));
        // No table is read row by row.
        QVERIFY2(!steps.contains(QRegularExpression(QStringLiteral("SCAN (Client|Family)\\n"))), qPrintable(steps));
    }

    void aTextThatCannotBeOfTheFieldsTypeIsRefused_data()
    {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");

        const Table c = Table::Client;
        const Table v = Table::Volunteer;
        QTest::newRow("letters for a key") << c << "Client ID" << "12a" << "is not a whole number";
        // The whole text has to be a number, so a valid start such as the "1" here is not enough.
        QTest::newRow("SQL for a key") << v << "Volunteer ID" << "1 OR 1=1" << "is not a whole number";
        QTest::newRow("empty key") << c << "Client ID" << "" << "is not a whole number";
        // The largest signed 64-bit integer has 19 digits. The text is a whole number but does not
        // fit, and so gets a message of its own.
        QTest::newRow("twenty digits for a key")
            << c << "Client ID" << "12345678901234567890" << "is too large for";
        // The form is right but February has no 30th day, so the date has to be checked against
        // the calendar.
        QTest::newRow("impossible date") << c << "Birth Date" << "2/30/1970" << "is not a date";
        QTest::newRow("not a truth value") << v << "Active" << "maybe" << "is not Yes or No";
        QTest::newRow("a number other than -1 and 0") << v << "Active" << "5" << "is not Yes or No";
        QTest::newRow("1 is no stored truth value") << v << "Active" << "1" << "is not Yes or No";
    }

    void aTextThatCannotBeOfTheFieldsTypeIsRefused()
    {
        QFETCH(Table, table);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, says);
        // No database is opened in this test, so the refusal has to come from Build itself, before
        // any query could run.
        try {
            RecordSearch::Build(table, field, text);
            QFAIL("the text was accepted");
        } catch (const TovaroError& e) {
            // The message must name both the field and the reason, since the user sees it without
            // further context.
            QCOMPARE(e.number(), TovaroErrorNumber::TypeMismatch);
            QVERIFY2(e.description().contains(field) && e.description().contains(says),
                     qPrintable(e.description()));
        }
    }

    void resultsShowTheSearchedColumnAndTheHousehold()
    {
        TestEnvironment env;
        TestDatabase db(env);
        fill(db);
        // The searched column stands between the social security number and the address. For the
        // emergency phone the contact's name comes with it and takes the place of the social
        // security number.
        QCOMPARE(columns(Table::Client, "Home Phone"),
                 (QStringList{"ClientID", "LastName", "FirstName", "MiddleInitial",
                              "SocialSecurityNumber", "HomePhone", "Address", "City", "State"}));
        QCOMPARE(columns(Table::Volunteer, "Emergency Contact Phone"),
                 (QStringList{"VolunteerID", "LastName", "FirstName", "MiddleInitial",
                              "EmergencyContact", "EmergencyContactPhone", "Address", "City", "State"}));

        // "987" occurs in Kim's number alone, so the first row of the result is known.
        const auto rs = Recordset::open(
            db.connection(),
            RecordSearch::Build(Table::Client, "Family Member Social Security Number", "987").sql);
        QCOMPARE(columns(Table::Client, "Family Member Social Security Number"),
                 (QStringList{"ClientID", "LastName", "FirstName", "MiddleInitial",
                              "RelationshipDescription", "SocialSecurityNumber", "ClientName"}));
        // Ann has no middle initial, and the household's name keeps the blank that follows the
        // first name.
        QCOMPARE(rs->value("ClientName").toString(), QStringLiteral("Smith, Ann "));
        QCOMPARE(rs->value("RelationshipDescription").toString(), QStringLiteral("Spouse"));
    }

    void oneHitGoesStraightToTheActiveWindow()
    {
        Searching s;
        s.open("frmClientDetails");

        s.search("Last Name", "o'brien");

        // With a single hit the chooser must not come up at all; its script would have answered it
        // and hidden the difference.
        QVERIFY(!s.chooser.shown);
        QCOMPARE(s.calls("frmClientDetails"), QStringList{"ViewRecord 1"});
        QVERIFY(s.prompter.messages.isEmpty());
    }

    void severalHitsAreChosenFrom()
    {
        Searching s;
        s.open("frmClientGrid");
        // "smith" finds Smith and Smithers in that order, so row 2 is client 3.
        s.chooser.row = 2;

        s.search("Last Name", "smith");

        QVERIFY(s.chooser.shown);
        QCOMPARE(s.chooser.caption, QStringLiteral("Select Client"));
        QCOMPARE(s.chooser.label, QStringLiteral("2 entries were found that match the specified "
                                                 "criteria. \nSelect an entry from the list, then click 'OK'."));
        QCOMPARE(s.chooser.rows, 2);
        QCOMPARE(s.calls("frmClientGrid"), QStringList{"ViewRecord 3"});
        QVERIFY(!Forms::find("frmSelect"));

        // Resets the script first, as shown would otherwise still be true from the search before.
        s.chooser = {};
        s.chooser.ok = false;
        // Both hits belong to household 2, yet they are two members and so two rows to choose
        // from. Cancelling leaves the list of calls as it was.
        s.search("Family Member Last Name", "jones");
        QVERIFY(s.chooser.shown);
        QCOMPARE(s.calls("frmClientGrid"), QStringList{"ViewRecord 3"});
    }

    // The real chooser unloads itself when closed: its choice is read first.
    void theRealChooserHandsOverItsChoice()
    {
        Searching s;
        s.open("frmClientGrid");
        // A QPointer turns null when its widget is deleted, which the last check uses to see that
        // the chooser is gone.
        QPointer<QWidget> chooser;
        // Has to be queued before the search starts: the search blocks in the chooser's modal
        // loop, and that loop is what fires the timer.
        QTimer::singleShot(0, [&] {
            chooser = QApplication::activeModalWidget();
            chooser->findChild<QPushButton*>("cmdOk")->click();
        });
        // Repeats the steps of search() by hand, because search() would register the scripted
        // chooser.
        QComboBox* on = s.bar->cboSearchOn();
        on->setCurrentIndex(on->findText("Last Name"));
        s.bar->cboSearchFor()->setEditText("smith");
        QTest::keyClick(s.bar->cboSearchFor(), Qt::Key_Return);

        QCOMPARE(chooser ? chooser->objectName() : QString(), QStringLiteral("frmSelect"));
        QCOMPARE(s.calls("frmClientGrid"), QStringList{"ViewRecord 2"});
        // The test function runs outside an event loop, so the pending deletion has to be
        // delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chooser);
    }

    // A first name that hundreds of clients or family members share: the real chooser counts
    // every hit (a member with a relationship and a client), paints its first rows before it has
    // read the rest, reads the rest as it shows them, in name order, and hands over the household
    // of the row scrolled to last.
    void manyHitsAreCountedAndReadAsTheChooserShowsThem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("middle");
        QTest::addColumn<QStringList>("last");
        QTest::addColumn<int>("lastKey");

        // Clients M001 to M300, keys 4 to 303.
        QTest::newRow("clients") << "First Name"
                                 << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                    "INSERT INTO Client (LastName, FirstName) SELECT printf('M%03d', i), 'José' FROM n;"
                                 << QStringList{"1", "M001", "José", "", "", "", "", "", ""}
                                 << QStringList{"151", "M151", "José", "", "", "", "", "", ""}
                                 << QStringList{"300", "M300", "José", "", "", "", "", "", ""} << 303;
        // Members M001 to M300 of households 2, 3, 1, 2, ...; M150b without a relationship, M150c
        // of a household that is gone.
        const QStringList households = {"O'Brien, Pat ", "Smith, Ann ", "Smithers, Bob "};
        // Household i % 3 + 1 gives 2 for M001, 2 for M151 and 1 for M300, hence the names
        // expected and the last key 1. M150b and M150c have to be left out, or the count would
        // exceed 300 and row 151 would not be M151. Foreign keys are off while M150c is stored, as
        // there is no client 99.
        QTest::newRow("family members")
            << "Family Member First Name"
            << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
               "INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID) "
               "SELECT i % 3 + 1, printf('M%03d', i), 'José', 1 FROM n;"
               "INSERT INTO Family (ClientID, LastName, FirstName) VALUES (1, 'M150b', 'José');"
               "PRAGMA foreign_keys=OFF;"
               "INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID) VALUES (99, 'M150c', 'José', 1);"
               "PRAGMA foreign_keys=ON;"
            << QStringList{"1", "M001", "José", "", "Spouse", households[1]}
            << QStringList{"151", "M151", "José", "", "Spouse", households[1]}
            << QStringList{"300", "M300", "José", "", "Spouse", households[0]} << 1;
    }
    void manyHitsAreCountedAndReadAsTheChooserShowsThem()
    {
        QFETCH(QString, field);
        QFETCH(QString, rows);
        QFETCH(QStringList, first);
        QFETCH(QStringList, middle);
        QFETCH(QStringList, last);
        QFETCH(int, lastKey);
        Searching s;
        s.open("frmClientGrid");
        s.db.connection().executeScript(TestSql::of(rows));
        // The timer's function stores what it sees in these variables, and the checks follow once
        // the chooser is closed. A failing QCOMPARE inside the function would leave only that
        // function and keep the chooser open.
        QString label;
        int heldWhenShown = 0;
        QStringList shownFirst, shownMiddle, shownLast;
        int chosenKey = 0;
        QTimer::singleShot(0, [&] {
            auto* chooser = QApplication::activeModalWidget();
            auto* grid = chooser->findChild<FlexGrid*>("grdData");
            label = chooser->findChild<QLabel*>("lblGrid")->text();
            // Taken before anything waits, so it counts the rows the grid held when the chooser
            // came up. The label already gives the full 300 at that point.
            heldWhenShown = grid->model()->rowCount();
            shownFirst = rowTexts(*grid, 1);
            // Waiting lets the events run that read the remaining rows; row 151 and the last row
            // are looked at only when the model holds them all.
            if (!QTest::qWaitFor([&] { return grid->model()->rowCount() == 300; }))
                return;
            shownMiddle = rowTexts(*grid, 151);
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            shownLast = rowTexts(*grid, grid->row());
            chosenKey = grid->rowData(grid->row());
            chooser->findChild<QPushButton*>("cmdOk")->click();
        });
        QComboBox* on = s.bar->cboSearchOn();
        on->setCurrentIndex(on->findText(field));
        // Typed in lower case while the stored name is "José", so the search has to fold case in
        // this path as well.
        s.bar->cboSearchFor()->setEditText(QStringLiteral("josé"));
        QTest::keyClick(s.bar->cboSearchFor(), Qt::Key_Return);

        QCOMPARE(label, QStringLiteral("300 entries were found that match the specified criteria. \n"
                                       "Select an entry from the list, then click 'OK'."));
        QVERIFY2(heldWhenShown < 300, qPrintable(QString::number(heldWhenShown)));
        QCOMPARE(shownFirst, first);
        QCOMPARE(shownMiddle, middle);
        QCOMPARE(shownLast, last);
        QCOMPARE(chosenKey, lastKey);
        QCOMPARE(s.calls("frmClientGrid"), QStringList{QStringLiteral("ViewRecord %1").arg(lastKey)});
        QVERIFY(s.prompter.messages.isEmpty());
    }

    void volunteerWindowsSearchVolunteers()
    {
        Searching s;
        s.open("frmVolunteerGrid");

        // "no" is Active's other truth value and fits Baker alone, volunteer 2. The same text
        // would have no meaning in the client list, which has no such field.
        s.search("Active", "no");

        QCOMPARE(s.bar->cboSearchOn()->count(), 15);
        QCOMPARE(s.calls("frmVolunteerGrid"), QStringList{"ViewRecord 2"});
    }

    void noHitOrAWrongValueChangesNoWindow()
    {
        Searching s;
        s.open("frmClientDetails");

        s.search("Last Name", "Zed");
        QCOMPARE(s.prompter.texts(),
                 QStringList{"No record was found matching the specified criteria."});
        QCOMPARE(s.prompter.titles(), QStringList{"No Record Found"});

        s.prompter.clear();
        // A text of the wrong type is the user's mistake: it gets a warning and stays out of the
        // error log.
        s.search("Client ID", "abc");
        QCOMPARE(s.prompter.titles(), QStringList{"Data Entry Error"});
        QCOMPARE(s.prompter.messages.first().icon, Prompter::Warning);
        QVERIFY(s.env.errorLog().isEmpty());

        QCOMPARE(s.calls("frmClientDetails"), QStringList{});
        // Both searches failed, yet both texts are kept, so the user can pick one again and
        // correct it.
        QCOMPARE(s.history(), (QStringList{"abc", "Zed"}));
    }

    void aFailingQueryIsReportedUnderTheSearch()
    {
        Searching s;
        s.open("frmVolunteerDetails");
        // Takes the table away under its name, so the query is built as usual and fails only when
        // it runs. The window must be open by then, as it decides that volunteers are searched.
        s.db.connection().executeScript("ALTER TABLE Volunteer RENAME TO Volunteers");

        s.search("Last Name", "Adams");

        QCOMPARE(s.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(s.env.errorLog().contains("frmMain.SearchForVolunteer"));
        QCOMPARE(s.history(), QStringList{"Adams"});
    }

    // A search runs on the field that "Search on:" shows, and the field stays, also when the
    // text is a history entry made on another field: only picking the entry from the list
    // brings its field back.
    void aTypedHistoryTextKeepsTheChosenField_data()
    {
        QTest::addColumn<bool>("enterInTheTextBox");

        QTest::newRow("the box loses the focus to the search's message") << false;
        QTest::newRow("the text box itself takes Enter") << true;
    }

    void aTypedHistoryTextKeepsTheChosenField()
    {
        QFETCH(bool, enterInTheTextBox);
        Searching s;
        s.open("frmClientDetails");
        s.search("Last Name", "o'brien");
        s.search("First Name", "Ann");
        QComboBox* on = s.bar->cboSearchOn();
        QComboBox* searchFor = s.bar->cboSearchFor();
        // Moves the box to another entry first, so that "Ann" below is typed text and not the
        // entry already selected.
        searchFor->setCurrentIndex(searchFor->findText("o'brien"));

        on->setCurrentIndex(on->findText("Last Name"));
        searchFor->setEditText("Ann");
        if (enterInTheTextBox) {
            // The two branches reach the search by different routes. Without the text box, the key
            // goes to the combo box and editingFinished is emitted by hand, as happens when the
            // search's message takes the focus away.
            QTest::keyClick(searchFor->lineEdit(), Qt::Key_Return);
        } else {
            QTest::keyClick(searchFor, Qt::Key_Return);
            Q_EMIT searchFor->lineEdit()->editingFinished();
        }

        // No client has the last name Ann. Had the field jumped back to First Name, the entry's
        // own field, client 2 would have been found again, with a third "ViewRecord 2" and no
        // message.
        QCOMPARE(s.prompter.titles(), QStringList{"No Record Found"});
        QCOMPARE(on->currentText(), QStringLiteral("Last Name"));
        QCOMPARE(s.calls("frmClientDetails"), (QStringList{"ViewRecord 1", "ViewRecord 2"}));
    }

    void historyKeepsEachTextOnceNewestFirst()
    {
        Searching s;
        s.open("frmClientDetails");

        s.search("Last Name", "Smith");
        s.search("First Name", "Ann");
        s.search("First Name", "Smith");   // already there: keeps its place and its field
        s.search("Last Name", "smith");    // differs in case: a new entry
        // Four searches leave three entries: "Smith" is found again and stays at the bottom, while
        // "smith" counts as a different text and goes on top.
        QCOMPARE(s.history(), (QStringList{"smith", "Ann", "Smith"}));
        QCOMPARE(s.bar->cboSearchFor()->currentText(), QStringLiteral("smith"));

        // Choosing an entry brings back the field it was first searched on.
        QComboBox* searchFor = s.bar->cboSearchFor();
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so the signal is emitted by hand. Entry 2 is "Smith", searched on Last Name first
        // and on First Name later; the first field is the one remembered.
        searchFor->setCurrentIndex(2);
        Q_EMIT searchFor->activated(2);
        QCOMPARE(s.bar->cboSearchOn()->currentText(), QStringLiteral("Last Name"));
        searchFor->setCurrentIndex(1);
        Q_EMIT searchFor->activated(1);
        QCOMPARE(s.bar->cboSearchOn()->currentText(), QStringLiteral("First Name"));

        // An entry made on the client list's last field has no place in the volunteer list.
        s.search("Family Member Driver's License Number", "x1");
        s.open("frmVolunteerDetails");
        QCOMPARE(s.history(), (QStringList{"x1", "smith", "Ann", "Smith"}));
        searchFor->setCurrentIndex(0);
        Q_EMIT searchFor->activated(0);
        // The bar stays on "Last Name", the field selected when the volunteer window opened, and
        // the problem goes to the error log.
        QCOMPARE(s.bar->cboSearchOn()->currentText(), QStringLiteral("Last Name"));
        QVERIFY(s.env.errorLog().contains("frmMain.cboSearchFor_Click"));
    }

    void theBarFollowsTheActiveWindow()
    {
        Searching s;
        QAction* button = s.bar->searchButton();
        QComboBox* searchOn = s.bar->cboSearchOn();
        s.open("frmClientSummary");
        // The number of fields shows which list is loaded: 16 for clients, 15 for volunteers and
        // none for a row editor.
        QCOMPARE(searchOn->count(), 16);
        QCOMPARE(searchOn->currentText(), QStringLiteral("Last Name"));
        // The button depends on there being a text to search for; an opened window alone does not
        // enable it.
        QVERIFY(!button->isEnabled());

        s.bar->cboSearchFor()->setEditText("Ann");
        QVERIFY(button->isEnabled());
        searchOn->setCurrentIndex(4);
        searchOn->showPopup();   // opening the list selects "Last Name" again
        QCOMPARE(searchOn->currentText(), QStringLiteral("Last Name"));
        searchOn->hidePopup();
        // Leaves a text in the box and an entry in the history, so that the next window can be
        // seen to clear the first and keep the second.
        s.search("Last Name", "Ann");

        s.open("frmVolunteerGrid");
        QCOMPARE(s.bar->cboSearchFor()->currentText(), QString());
        QCOMPARE(searchOn->itemText(0), QStringLiteral("Volunteer ID"));
        QCOMPARE(searchOn->currentText(), QStringLiteral("Last Name"));
        QVERIFY(!button->isEnabled());
        QCOMPARE(s.history(), QStringList{"Ann"});

        // A row editor switches the bar off; the history stays.
        s.open("frmFamilyMember");
        QVERIFY(!s.bar->cboSearchFor()->isEnabled());
        QCOMPARE(searchOn->count(), 0);
        QVERIFY(!button->isEnabled());
        QCOMPARE(s.history(), QStringList{"Ann"});
    }
};

QTEST_MAIN(TestRecordSearch)
#include "tst_recordsearch.moc"
