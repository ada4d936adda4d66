/*
 * Checks opening a database file, reading and searching records, and deleting a record with the
 * rows that belong to it. Some tests open files of their own through OpenConnection, which sets
 * the shared gadoConnection and gstrConnectionString, and end with CloseConnection; others let a
 * TestDatabase provide the open database. GetRecordset and DeleteItemFromTable then work on that
 * shared connection. Failures are expected to return false or nothing, to leave the data as it was
 * and to put one message in the prompter.
 */
#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "schema/DatabaseSchema.h"

#include "FakePrompter.h"
#include "SampleDatabase.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSql.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace basDatabase;

namespace {

// QVERIFY returns only from the function it stands in: if the file cannot be opened, the test is
// marked as failed but the caller carries on. The file is closed when the local object goes out of
// scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestBasDatabaseRecords : public QObject {
    Q_OBJECT

    QTemporaryDir m_logs;

private Q_SLOTS:
    void initTestCase() { basErrorHandler::SetLogFolder(m_logs.path()); }

    void openingATovaroDatabaseSetsTheConnection()
    {
        TestEnvironment env;
        FakePrompter prompts;
        const QString path = env.path(QStringLiteral("tovaro.mdb"));
        // The file has to exist first, since OpenConnection refuses a missing one and does not
        // create it.
        DatabaseSchema::createEmptyDatabase(path);

        QVERIFY(OpenConnection(path));
        QVERIFY(gadoConnection);
        // The string keeps the form of a Jet connection although the file is an SQLite database.
        QCOMPARE(gstrConnectionString, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                                                      "Persist Security Info=False").arg(path));
        QCOMPARE(GetDatabaseVersion(), QStringLiteral("1.6"));
        CloseConnection();
        // Closing must also empty the shared pointer, because code that finds it set takes the
        // database for open.
        QVERIFY(!gadoConnection);
        QVERIFY(prompts.messages.isEmpty());
    }

    // A file made before the search indexes gets them when it is opened; an index whose table
    // the file lacks is done without, and the file opens all the same.
    void openingAFileAddsTheIndexesItLacks()
    {
        TestEnvironment env;
        FakePrompter prompts;
        const QString path = env.path(QStringLiteral("older.mdb"));
        DatabaseSchema::createEmptyDatabase(path);
        // Indexes that SQLite makes by itself for a key or a unique constraint have no SQL text,
        // so this lists only those created by a statement.
        const QString indexes = QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL "
                                               "ORDER BY name");
        QStringList complete;
        {
            // The block ends this connection before the file is opened again below, so the two
            // never hold the file together.
            std::unique_ptr<Connection> older = Connection::open(path);
            complete = firstColumn(*older, indexes);
            // Two indexes are dropped alone, while dropping the table takes its index
            // AlertRuleEntryRuleID along.
            older->executeScript("DROP INDEX ClientSocialSecurityNumber; DROP INDEX FamilyFirstName; "
                                 "DROP TABLE AlertRuleEntry;");
        }
        // Makes sure the list was really read and holds a dropped index; two empty lists would
        // otherwise compare as equal.
        QVERIFY(complete.contains(QStringLiteral("ClientSocialSecurityNumber")));

        QVERIFY(OpenConnection(path));
        // The two dropped indexes must be back after opening. Only the one whose table is missing
        // is taken off the expected list.
        complete.removeOne(QStringLiteral("AlertRuleEntryRuleID"));
        QCOMPARE(firstColumn(*gadoConnection, indexes), complete);
        CloseConnection();
        QVERIFY(prompts.messages.isEmpty());
    }

    void aFileThatIsNoTovaroDatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString refusal = QStringLiteral("The selected database file may not be a valid Tovaro database.\n"
                                               "Please make sure that you are selecting the correct database file.");
        // A missing file is a different failure from an unsuitable one: it has another title, and
        // the text names the file.
        QTest::newRow("missing") << "missing.mdb" << "Application Error" << "missing.mdb";
        QTest::newRow("not a database") << "letter.mdb" << "Database Open Error" << refusal;
        QTest::newRow("empty file") << "empty.mdb" << "Database Open Error" << refusal;
        QTest::newRow("truncated") << "truncated.mdb" << "Database Open Error" << refusal;
        QTest::newRow("damaged header") << "damaged.mdb" << "Database Open Error" << refusal;
        QTest::newRow("someone else's database") << "other.mdb" << "Database Open Error" << refusal;
        // The placeholder takes the version found in the file, so the user learns what has to be
        // updated.
        const QString earlier = QStringLiteral("The selected database file was made by an earlier version of "
                                               "Tovaro (version %1).\nUpdate it with the update program "
                                               "schemora, then open it again.");
        // A Tovaro file without its version table is taken for version 1.0. The missing table
        // alone does not decide this, since other.mdb has none either and gets the general
        // refusal.
        QTest::newRow("version 1.0, without a version table") << "old-1.0.mdb" << "Database Open Error"
                                                              << earlier.arg("1.0");
        QTest::newRow("version 1.5.2") << "old-1.5.2.mdb" << "Database Open Error" << earlier.arg("1.5.2");
    }

    void aFileThatIsNoTovaroDatabaseIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TestEnvironment env;
        FakePrompter prompts;
        // All the files are made for every row, and the row then picks one by name. Only
        // missing.mdb is never created.
        QFile letter(env.path(QStringLiteral("letter.mdb")));
        QVERIFY(letter.open(QIODevice::WriteOnly));
        letter.write("Dear friends, thank you for the groceries.\n");
        letter.close();
        Connection::create(env.path(QStringLiteral("other.mdb")))->executeScript("CREATE TABLE Notes (Body TEXT)");
        // Opening for writing creates the file, and as nothing is written it stays at zero bytes.
        QFile(env.path(QStringLiteral("empty.mdb"))).open(QIODevice::WriteOnly);
        const QString whole = env.path(QStringLiteral("whole.mdb"));
        DatabaseSchema::createEmptyDatabase(whole);
        QFile wholeFile(whole);
        QVERIFY(wholeFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = wholeFile.readAll();
        writeFile(env.path(QStringLiteral("truncated.mdb")), bytes.left(bytes.size() / 2));
        // An SQLite header takes 100 bytes and starts with a 16-byte signature. The signature is
        // kept, the other 84 bytes are overwritten and the rest follows unchanged, so the file
        // still looks like SQLite at first sight.
        writeFile(env.path(QStringLiteral("damaged.mdb")), bytes.left(16) + QByteArray(84, '\xff') + bytes.mid(100));
        for (const auto& [name, change] : {std::pair{"old-1.0.mdb", "DROP TABLE Tovaro"},
                                           std::pair{"old-1.5.2.mdb", "UPDATE Tovaro SET VersionNumber = '1.5.2'"}}) {
            // Both older files start as complete current ones and are then changed by one
            // statement, so the version is all that sets them apart.
            DatabaseSchema::createEmptyDatabase(env.path(QString::fromLatin1(name)));
            Connection::open(env.path(QString::fromLatin1(name)))->executeScript(TestSql::of(QString::fromLatin1(change)));
        }

        QVERIFY(!OpenConnection(env.path(file)));
        // A refused file must leave nothing half open: neither the connection nor its string may
        // be set.
        QVERIFY(!gadoConnection);
        QVERIFY(gstrConnectionString.isEmpty());
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, title);
        // The text is passed along so that a failure prints the message that really appeared.
        QVERIFY2(prompts.messages[0].text.contains(message), qPrintable(prompts.messages[0].text));
    }

    void deletingAClientCascadesToItsRows()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        const qint64 kept = db.insert("INSERT INTO Client (LastName) VALUES ('Kept')");
        const qint64 gone = db.insert("INSERT INTO Client (LastName) VALUES ('Gone')");
        const QStringList children = {"Family", "FoodService", "Payments", "Income", "Expenses"};
        for (const QString& table : children) {
            // The kept client gets one row in each table and the deleted one two, so a delete that
            // takes only the first row, or takes them all, is noticed.
            db.insert(QStringLiteral("INSERT INTO %1 (ClientID) VALUES (?)").arg(table), {kept});
            db.insert(QStringLiteral("INSERT INTO %1 (ClientID) VALUES (?)").arg(table), {gone});
            db.insert(QStringLiteral("INSERT INTO %1 (ClientID) VALUES (?)").arg(table), {gone});
        }

        // Only the Client table is named; the rows in the five other tables have to go as a
        // consequence.
        QVERIFY(DeleteItemFromTable("Client", "ClientID", QString::number(gone)));

        QCOMPARE(db.count("Client"), 1);
        for (const QString& table : children) {
            QCOMPARE(db.count(table, "ClientID = ?", {gone}), 0);
            QCOMPARE(db.count(table, "ClientID = ?", {kept}), 1);
        }
        QVERIFY(prompts.messages.isEmpty());
    }

    // A client's or volunteer's manual alert goes with it; the other table's alert of a record
    // with the same key, and the other records' alerts, stay.
    void deletingAPersonDeletesItsAlerts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("other");
        QTest::newRow("client") << "Client" << "Volunteer";
        QTest::newRow("volunteer") << "Volunteer" << "Client";
    }
    void deletingAPersonDeletesItsAlerts()
    {
        QFETCH(QString, table);
        QFETCH(QString, other);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // The two records get different keys in the same table, and the alerts below use them to
        // tell table and key apart.
        const qint64 gone = db.insert(QStringLiteral("INSERT INTO %1 (LastName) VALUES ('Gone')").arg(table));
        const qint64 kept = db.insert(QStringLiteral("INSERT INTO %1 (LastName) VALUES ('Kept')").arg(table));
        // Of the three alerts only the first matches both the table and the key of the deleted
        // record. The second differs in the key, the third in the table. RecordID is bound as
        // text.
        for (const QVariantList& alert : {QVariantList{table, gone}, QVariantList{table, kept}, QVariantList{other, gone}})
            db.insert("INSERT INTO Alert (TableName, RecordID, Subject) VALUES (?, ?, 'Call first')",
                      {alert[0], alert[1].toString()});

        QVERIFY(DeleteItemFromTable(table, table + "ID", QString::number(gone)));

        // In this SQL the & sign joins texts. Ordering by AlertID gives the order of entry, so the
        // second alert comes first and the third follows.
        QCOMPARE(firstColumn(db.connection(), "SELECT TableName & ' ' & RecordID FROM Alert ORDER BY AlertID"),
                 (QStringList{table + " " + QString::number(kept), other + " " + QString::number(gone)}));
        QVERIFY(prompts.messages.isEmpty());
    }

    void deletingAVolunteerOrRuleCascadesToItsRows()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        const qint64 volunteer = db.insert("INSERT INTO Volunteer (LastName) VALUES ('Ng')");
        const qint64 other = db.insert("INSERT INTO Volunteer (LastName) VALUES ('Ode')");
        db.insert("INSERT INTO VolunteerService (VolunteerID) VALUES (?)", {volunteer});
        db.insert("INSERT INTO VolunteerService (VolunteerID) VALUES (?)", {volunteer});
        db.insert("INSERT INTO VolunteerService (VolunteerID) VALUES (?)", {other});
        // The key column of AlertRule is RuleID, not the table name with ID added, which is why
        // the delete below is given the column by name.
        const qint64 rule = db.insert("INSERT INTO AlertRule (Subject) VALUES ('Homeless')");
        db.insert("INSERT INTO AlertRuleEntry (RuleID, Operator) VALUES (?, 'AND')", {rule});
        db.insert("INSERT INTO AlertRuleEntry (RuleID, Operator) VALUES (?, 'OR')", {rule});

        QVERIFY(DeleteItemFromTable("Volunteer", "VolunteerID", QString::number(volunteer)));
        QVERIFY(DeleteItemFromTable("AlertRule", "RuleID", QString::number(rule)));

        QCOMPARE(db.count("VolunteerService"), 1);
        // The other volunteer's row is the one that is left, which the count of 1 alone would not
        // show.
        QCOMPARE(db.count("VolunteerService", "VolunteerID = ?", {other}), 1);
        QCOMPARE(db.count("AlertRuleEntry"), 0);
    }

    void deletingByAKeyThatIsNoWholeNumberFailsAndChangesNothing_data()
    {
        QTest::addColumn<QString>("key");
        // Set between brackets in a statement, this text would close the first one and add a
        // condition that is true for every row.
        QTest::newRow("injection") << "1) OR (1=1";
        // A decimal must be refused and not cut or rounded to a whole number, which could hit a
        // record the caller did not mean.
        QTest::newRow("decimal") << "1.5";
        QTest::newRow("empty") << "";
    }

    void deletingByAKeyThatIsNoWholeNumberFailsAndChangesNothing()
    {
        QFETCH(QString, key);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO Client (LastName) VALUES ('One')");
        db.insert("INSERT INTO Client (LastName) VALUES ('Two')");

        QVERIFY(!DeleteItemFromTable("Client", "ClientID", key));
        // Two clients are there so that a delete of one row and a delete of all would both be
        // noticed.
        QCOMPARE(db.count("Client"), 2);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basDatabase.DeleteItemFromTable")));
    }

    void deletingAMissingKeyStillSucceeds()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // The table holds no such key, and the call still succeeds: what counts is that the record
        // is not there afterwards.
        QVERIFY(DeleteItemFromTable("Client", "ClientID", "4711"));
        QVERIFY(prompts.messages.isEmpty());
    }

    void aSampleDatabaseLosesAClientsRowsWithTheClient()
    {
        TestEnvironment env;
        // The fixed seed makes the sample the same on every run, so the client chosen below does
        // not change either.
        SampleDatabase::generate(env.path("sample.mdb"), {.clients = 12, .volunteers = 3, .seed = 7});
        FakePrompter prompts;
        QVERIFY(OpenConnection(env.path("sample.mdb")));
        auto family = GetRecordset("SELECT ClientID FROM Family ORDER BY FamilyMemberID");
        QVERIFY(family && family->recordCount() > 0);
        // Taking the client from a Family row guarantees that it has at least one dependent row to
        // lose.
        const QString client = family->value("ClientID").toString();
        // The reading recordset is released before the delete, so no open query stands on the rows
        // that are about to go.
        CloseRecordset(family);

        QVERIFY(DeleteItemFromTable("Client", "ClientID", client));
        for (const char* table : {"Family", "FoodService", "Payments", "Income", "Expenses"}) {
            // GetRecordset takes the finished text of a statement, so the key is written into it;
            // it was read from the database as a number.
            auto rs = GetRecordset(QStringLiteral("SELECT * FROM %1 WHERE ClientID = %2").arg(table, client));
            QCOMPARE(rs->recordCount(), 0);
        }
        // There is no TestDatabase here to close the shared connection, so the test does it before
        // the next one starts.
        CloseConnection();
    }

    void theSameSeedGivesTheSameSample()
    {
        TestEnvironment env;
        // Generates a sample under the given name and lists a few joined columns from three
        // tables, in the order they are read. Two samples are compared through these lists.
        const auto summary = [&](const QString& name, unsigned seed) {
            SampleDatabase::generate(env.path(name), {.clients = 10, .volunteers = 4, .seed = seed});
            auto connection = Connection::open(env.path(name));
            QStringList rows;
            for (const ProgramSql& sql : std::initializer_list<ProgramSql>{"SELECT LastName & FirstName & SocialSecurityNumber AS R FROM Client",
                                    "SELECT FoodServiceDate & ':' & NumberOfBags AS R FROM FoodService",
                                    "SELECT StartDate & ':' & ServiceHours AS R FROM VolunteerService"}) {
                auto rs = Recordset::open(*connection, sql);
                for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                    rows << rs->value("R").toString();
            }
            return rows;
        };
        const QStringList first = summary("a.mdb", 3);
        // Short or empty lists could be equal by chance, so the sample must first prove to have
        // enough rows.
        QVERIFY(first.size() > 20);
        QCOMPARE(summary("b.mdb", 3), first);
        // Another seed has to change the data; otherwise the comparison above would also pass if
        // the seed were ignored.
        QVERIFY(summary("c.mdb", 4) != first);
    }

    void findRecordStandsOnTheMatchOrAnswersFalse()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO ZipCode (ZipCode, City) VALUES ('46201', 'Indianapolis')");
        db.insert("INSERT INTO ZipCode (ZipCode, City) VALUES ('46107', 'Beech Grove')");
        auto rs = GetRecordset("SELECT * FROM ZipCode ORDER BY ZipCodeID");
        // Standing on the last row first shows that the search also finds rows before the current
        // one: 46201 is in the first.
        rs->moveLast();

        QVERIFY(FindRecord(*rs, "ZipCode", "46201"));
        QCOMPARE(rs->value("City").toString(), QStringLiteral("Indianapolis"));
        // The value is given as text for a number column too, and "2" finds the second row
        // entered.
        QVERIFY(FindRecord(*rs, "ZipCodeID", "2"));
        QCOMPARE(rs->value("City").toString(), QStringLiteral("Beech Grove"));
        QVERIFY(!FindRecord(*rs, "ZipCode", "99999"));

        // An empty recordset has no row to start from; the search answers false and reports
        // nothing.
        auto empty = GetRecordset("SELECT * FROM ZipCode WHERE ZipCodeID = 0");
        QVERIFY(!FindRecord(*empty, "ZipCode", "46201"));
        QVERIFY(prompts.messages.isEmpty());
    }

    void getRecordsetRunsOnlyOneReadOnlySelect()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO Client (LastName) VALUES ('Stays')");

        QVERIFY(!GetRecordset("DELETE FROM Client"));
        // A statement that begins as a harmless SELECT is refused as a whole when a second one
        // follows it.
        QVERIFY(!GetRecordset("SELECT * FROM Client; DELETE FROM Client"));
        // The count comes after both refusals, so it shows that neither DELETE was carried out.
        QCOMPARE(db.count("Client"), 1);
        QCOMPARE(prompts.messages.size(), 2);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basDatabase.GetRecordset")));
    }

    void getRecordsetWithoutADatabaseReportsAndGivesNone()
    {
        FakePrompter prompts;
        // No TestDatabase is made in this test, so there is no connection; the result is an empty
        // pointer and one message, not a crash.
        QVERIFY(!GetRecordset("SELECT * FROM Client"));
        QCOMPARE(prompts.messages.size(), 1);
    }

    void closeRecordsetDiscardsAPendingNewRow()
    {
        TestEnvironment env;
        TestDatabase db(env);
        auto rs = Recordset::open(db.connection(), "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);
        // The new row exists only in the recordset until update() is called, which this test
        // leaves out on purpose.
        rs->addNew();
        rs->field("LastName").setValue(QStringLiteral("Never saved"));
        CloseRecordset(rs);
        // CloseRecordset empties the caller's own pointer, so it cannot be used by mistake after
        // closing.
        QVERIFY(!rs);
        QCOMPARE(db.count("Client"), 0);
        CloseRecordset(rs); // releasing nothing is harmless
    }
};

// Supplies a main function without a graphical interface, which also reads QtTest's command line,
// so a single test or row can be run by name.
QTEST_GUILESS_MAIN(TestBasDatabaseRecords)
#include "tst_basdatabase_records.moc"
