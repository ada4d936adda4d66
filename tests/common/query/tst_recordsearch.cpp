#include "SampleDatabase.h"
#include "SearchedRecords.h"
#include "SpeedWorkForm.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "basDatabase.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "query/RecordSearch.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <sqlite3.h>

using RecordSearch::Table;
Q_DECLARE_METATYPE(Table)

// The query of each field of the search bar, without widgets: the records each one finds, the
// index it reads and the texts it refuses.
class TestRecordSearch : public QObject {
    Q_OBJECT

    static QList<int> keysFound(Table table, const QString& field, const QString& text)
    {
        const RecordSearch::Query query = RecordSearch::Build(table, field, text);
        const auto rs = Recordset::open(*basDatabase::gadoConnection, query.sql);
        QList<int> keys;
        for (; !rs->eof(); rs->moveNext())
            keys << rs->value(query.keyField).toInt();
        return keys;
    }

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
        QTest::newRow("client id") << c << "Client ID" << "2" << QList<int>{2};
        QTest::newRow("name with an apostrophe") << c << "Last Name" << "o'brien" << QList<int>{1};
        QTest::newRow("name contained, in name order") << c << "Last Name" << "mith" << QList<int>{2, 3};
        QTest::newRow("empty text: every name") << c << "Last Name" << "" << QList<int>{1, 2, 3};
        QTest::newRow("typed % is a wildcard") << c << "First Name" << "a%n" << QList<int>{2};
        QTest::newRow("ssn typed with hyphens, from the start")
            << c << "Social Security Number" << "012-34" << QList<int>{1};
        QTest::newRow("ssn digits inside do not count")
            << c << "Social Security Number" << "2345" << QList<int>{};
        QTest::newRow("driver's license begins with")
            << c << "Driver's License Number" << "d1" << QList<int>{1};
        QTest::newRow("address") << c << "Address" << "OAK" << QList<int>{2};
        QTest::newRow("address, case beyond A-Z") << c << "Address" << "peña" << QList<int>{3};
        QTest::newRow("birth date") << c << "Birth Date" << "3/5/1970" << QList<int>{1, 3};
        QTest::newRow("phone typed with brackets")
            << c << "Home Phone" << "(317) 555-1234" << QList<int>{1};
        QTest::newRow("seven-digit phone inside") << c << "Home Phone" << "555-12" << QList<int>{1, 2};
        QTest::newRow("family member's name finds the household once per member")
            << c << "Family Member Last Name" << "jones" << QList<int>{2, 2};
        QTest::newRow("family member ssn anywhere in the number")
            << c << "Family Member Social Security Number" << "654-32" << QList<int>{2};
        QTest::newRow("volunteer id") << v << "Volunteer ID" << "2" << QList<int>{2};
        QTest::newRow("active as Yes") << v << "Active" << "Yes" << QList<int>{1};
        QTest::newRow("active as -1") << v << "Active" << "-1" << QList<int>{1};
        QTest::newRow("inactive as False") << v << "Active" << "False" << QList<int>{2};
        QTest::newRow("inactive as 0") << v << "Active" << " 0 " << QList<int>{2};
        QTest::newRow("volunteer birth date") << v << "Birth Date" << "12/31/1980" << QList<int>{1};
        QTest::newRow("volunteer phone typed with brackets")
            << v << "Home Phone" << "(317) 555-0000" << QList<int>{1};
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
        SearchedRecords::fill(db);

        QCOMPARE(keysFound(table, field, text), keys);
    }

    // Active as an older version or another tool stored it is found as the details window ticks
    // it: -1, "True" and "yes" as Yes, "No" as No.
    void activeIsFoundAsStoredElsewhere()
    {
        TestEnvironment env;
        TestDatabase db(env);
        SearchedRecords::fill(db);
        const QList<std::pair<const char*, QVariant>> stored = {
            {"Cole", -1}, {"Dunn", "True"}, {"Eads", " yes"}, {"Fox", "No"}};
        for (const auto& [name, active] : stored)
            db.setStored("Volunteer", "VolunteerID", db.insert("INSERT INTO Volunteer (LastName) VALUES (?)", {name}),
                         "Active", active);

        QCOMPARE(keysFound(Table::Volunteer, "Active", "Yes"), (QList<int>{1, 3, 4, 5}));
        QCOMPARE(keysFound(Table::Volunteer, "Active", "No"), (QList<int>{2, 6}));
    }

    // The indexes a file gets for the searches change how fast rows are found, not which
    // rows in which order: every field on a generated sample, with and without them.
    void indexesLeaveTheRowsOfEverySearchAsTheyWere()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("sample.mdb"));
        SampleDatabase::generate(path, {.clients = 300, .volunteers = 20});
        std::unique_ptr<Connection> db = Connection::open(path);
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
                const QString text = texts.value(field);
                const QString sql = RecordSearch::Build(table, field, text).sql.text();
                const QStringList indexed = firstColumn(*db, sql);
                db->executeScript("SAVEPOINT without; DROP INDEX ClientName; DROP INDEX FamilyName; "
                                  "DROP INDEX ClientSocialSecurityNumber; DROP INDEX ClientDriversLicenseNumber; "
                                  "DROP INDEX FamilyFirstName; DROP INDEX FamilySocialSecurityNumber; "
                                  "DROP INDEX FamilyDriversLicenseNumber; DROP INDEX VolunteerName;");
                const QStringList scanned = firstColumn(*db, sql);
                db->executeScript("ROLLBACK TO without; RELEASE without");
                QVERIFY2(indexed == scanned, qPrintable(field));
                QVERIFY2(!indexed.isEmpty() || !texts.contains(field), qPrintable(field + " finds nothing"));
            }
        }
    }

    // A field walked through the name index finds the rows of its sorted query, in their order,
    // and finds them as the index holds them, without sorting any: also where its hits lie
    // together far into the index, as a family's last name does.
    void aWalkFindsTheSortedRowsWithoutSortingThem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("index");

        QTest::newRow("first name") << "First Name" << "ar" << "INDEX ClientName";
        QTest::newRow("family first name") << "Family Member First Name" << "ar" << "INDEX FamilyName";
        QTest::newRow("family last name") << "Family Member Last Name" << "mi" << "INDEX FamilyName";
        QTest::newRow("family last name near the end") << "Family Member Last Name" << "y" << "INDEX FamilyName";
    }

    void aWalkFindsTheSortedRowsWithoutSortingThem()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, index);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("sample.mdb"));
        SampleDatabase::generate(path, {.clients = 300, .volunteers = 20});
        std::unique_ptr<Connection> db = Connection::open(path);
        const RecordSearch::Query query = RecordSearch::Build(Table::Client, field, text);
        QVERIFY(query.walked);
        const QStringList walked = firstColumn(*db, query.walked->text());
        QVERIFY(!walked.isEmpty());
        QCOMPARE(walked, firstColumn(*db, query.sql.text()));
        QString steps;
        for (auto plan = Recordset::open(*db, ProgramSql("EXPLAIN QUERY PLAN ") + *query.walked); !plan->eof();
             plan->moveNext())
            steps += plan->value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
        QVERIFY2(steps.contains(index) && !steps.contains(QLatin1String("TEMP B-TREE")), qPrintable(steps));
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
        const qint64 spouse = db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Spouse')");
        // A byte-order mark in front is a character of the text, as in the order of the index.
        const QStringList names = {
            "José", "JOSÉ", "Jose", "josé maría", "Ángel", "ángela", "Peña", "PEÑA", "Pena", "André",
            "ANDRÉ", "Andre", "Éric", "ſam", "Sam", "\u212Aelvin", "kelly", "O'Bérien", "",
            QChar(0xFEFF) + QStringLiteral("José"), QChar(0xFEFF) + QStringLiteral("Éric"),
        };
        QList<int> keys;
        for (const QString& name : names) {
            const qint64 client = db.insert(
                "INSERT INTO Client (LastName, FirstName, DriversLicenseNumber) VALUES ('Doe', ?, ?)", {name, name});
            db.insert("INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID) VALUES (?, 'Doe', ?, ?)",
                      {client, name, spouse});
            keys << int(client);
        }
        const bool beginsWith = field == QLatin1String("Driver's License Number");
        const QString folded = text.toCaseFolded();
        QList<int> scanned;
        for (int i = 0; i < names.size(); ++i)
            if (beginsWith ? names[i].toCaseFolded().startsWith(folded) : names[i].toCaseFolded().contains(folded))
                scanned << keys[i];
        QList<int> found = keysFound(Table::Client, field, text);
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
        const auto plan = Recordset::open(
            db.connection(), ProgramSql("EXPLAIN QUERY PLAN ") + RecordSearch::Build(Table::Client, field, text).sql);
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
        QTest::newRow("SQL for a key") << v << "Volunteer ID" << "1 OR 1=1" << "is not a whole number";
        QTest::newRow("empty key") << c << "Client ID" << "" << "is not a whole number";
        QTest::newRow("twenty digits for a key")
            << c << "Client ID" << "12345678901234567890" << "is too large for";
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
        try {
            RecordSearch::Build(table, field, text);
            QFAIL("the text was accepted");
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), TovaroErrorNumber::TypeMismatch);
            QVERIFY2(e.description().contains(field) && e.description().contains(says),
                     qPrintable(e.description()));
        }
    }

    // A field no index holds compares every row of its table: the search keeps no more of the
    // table's pages than SQLite's default cache holds (PassCache, which the plain form of the speed
    // work leaves out), and the connection's own cache is as it was.
    void aSearchThroughEveryRowKeepsLittleOfTheTable_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hits");

        QTest::newRow("employer name") << "Employer Name" << "baker ind" << 80;
        QTest::newRow("birth date") << "Birth Date" << "3/15/1970" << 160;
    }

    void aSearchThroughEveryRowKeepsLittleOfTheTable()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, hits);
        const SpeedWorkForm speedWork(false);
        TestEnvironment env;
        TestDatabase db(env);
        Connection& connection = db.connection();
        // Some 7 MB of clients, every 200th of them at Baker Industries, every 100th born on 3/15/1970.
        connection.executeScript(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16000) "
            "INSERT INTO Client (LastName, FirstName, BirthDate, EmployerName, Comments) "
            "SELECT 'Client' || i, 'Ann', CASE WHEN i % 100 = 0 THEN '1970-03-15' ELSE '1980-01-01' END, "
            "CASE WHEN i % 200 = 0 THEN 'Baker Industries' ELSE 'Acme' END, printf('%.400c', 'x') FROM n");
        // The pages the rows were written on leave the cache, so that what it holds is the search's.
        connection.executeScript("PRAGMA shrink_memory");
        const auto cacheSize = [&connection] {
            return Recordset::open(connection, "PRAGMA cache_size")->field(0).value().toLongLong();
        };
        const qint64 sizeBefore = cacheSize();
        const auto cacheUsed = [&connection] {
            int used = 0;
            int highest = 0;
            sqlite3_db_status(connection.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
            return used;
        };
        const RecordSearch::Hits found =
            RecordSearch::Find(connection, RecordSearch::Build(Table::Client, field, text));
        QCOMPARE(found.total(), hits);
        QVERIFY2(cacheUsed() < 3 << 20, qPrintable(QString::number(cacheUsed())));
        QCOMPARE(cacheSize(), sizeBefore);
    }

    void resultsShowTheSearchedColumnAndTheHousehold()
    {
        TestEnvironment env;
        TestDatabase db(env);
        SearchedRecords::fill(db);
        QCOMPARE(columns(Table::Client, "Home Phone"),
                 (QStringList{"ClientID", "LastName", "FirstName", "MiddleInitial",
                              "SocialSecurityNumber", "HomePhone", "Address", "City", "State"}));
        QCOMPARE(columns(Table::Volunteer, "Emergency Contact Phone"),
                 (QStringList{"VolunteerID", "LastName", "FirstName", "MiddleInitial",
                              "EmergencyContact", "EmergencyContactPhone", "Address", "City", "State"}));

        const auto rs = Recordset::open(
            db.connection(),
            RecordSearch::Build(Table::Client, "Family Member Social Security Number", "987").sql);
        QCOMPARE(columns(Table::Client, "Family Member Social Security Number"),
                 (QStringList{"ClientID", "LastName", "FirstName", "MiddleInitial",
                              "RelationshipDescription", "SocialSecurityNumber", "ClientName"}));
        QCOMPARE(rs->value("ClientName").toString(), QStringLiteral("Smith, Ann "));
        QCOMPARE(rs->value("RelationshipDescription").toString(), QStringLiteral("Spouse"));
    }
};

QTEST_GUILESS_MAIN(TestRecordSearch)
#include "tst_recordsearch.moc"
