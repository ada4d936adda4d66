#include "OldDatabase.h"
#include "basSchemora.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "schema/DatabaseSchema.h"

#include "FakePrompter.h"
#include "SchemaShape.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSql.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {

// The tables whose rows the update writes: its lists, settings and version.
const QStringList SeededTables = {"ReligiousPreference", "OtherAssistance", "ReasonForNeed", "VolunteerTypes",
                                  "Options", "Tovaro"};

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A row for each version the update takes a file from.
void versionRows()
{
    QTest::addColumn<QString>("version");
    for (const QString& version : oldVersions())
        QTest::newRow(qPrintable(version)) << version;
}

// SQL that rewrites `from` in the stored definition of `table`, as another tool would have
// declared it; the caller reindexes once the file is opened again.
QString redeclared(const QString& table, const QString& from, const QString& to)
{
    return QStringLiteral("PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, '%2', '%3') "
                          "WHERE type = 'table' AND name = '%1'; PRAGMA writable_schema=OFF;")
        .arg(table, from, to);
}

int count(Connection& db, const QString& table)
{
    return Recordset::open(db, ProgramSql("SELECT COUNT(*) AS N FROM %1").arg(table))->value("N").toInt();
}

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT

    TestEnvironment m_env;
    QStringList m_newShape;
    QMap<QString, QStringList> m_newRows;

    // A file of `version` under `name`, made anew.
    QString oldFile(const QString& name, const QString& version)
    {
        const QString path = m_env.path(name);
        QFile::remove(path);
        createOldDatabase(path, version);
        return path;
    }

    bool update(const QString& path, QString& message)
    {
        return basSchemora::UpdateDatabase(path, message);
    }

private Q_SLOTS:
    void initTestCase()
    {
        basErrorHandler::SetLogFolder(m_env.folder());
        DatabaseSchema::createEmptyDatabase(m_env.path("new.mdb"));
        auto created = Connection::open(m_env.path("new.mdb"));
        m_newShape = schemaShape(*created);
        for (const QString& table : SeededTables)
            m_newRows[table] = tableRows(*created, table);
    }

    void init() { QFile::remove(m_env.path("error.log")); }

    void everyVersionUpdatesToTheSchemaOfANewFile_data() { versionRows(); }

    // Columns, types, widths, null rules, keys, relationships and indexes as a new file has
    // them; the lists, settings and version rows; every record kept, zip codes as text.
    void everyVersionUpdatesToTheSchemaOfANewFile()
    {
        QFETCH(QString, version);
        FakePrompter prompts;
        const QString path = oldFile("old.mdb", version);
        QMap<QString, int> before;
        {
            auto old = Connection::open(path);
            for (const QString& table : recordTables(version))
                before[table] = count(*old, table);
        }

        QString message;
        QVERIFY(update(path, message));
        QCOMPARE(message, QString());
        QCOMPARE(prompts.messages.size(), 0);
        QCOMPARE(m_env.errorLog(), QString());

        auto db = Connection::open(path);
        QCOMPARE(schemaShape(*db), m_newShape);
        for (const QString& table : SeededTables)
            QCOMPARE(tableRows(*db, table), m_newRows[table]);
        for (const QString& table : recordTables(version))
            QVERIFY2(count(*db, table) == before[table], qPrintable(table));
        QCOMPARE(firstColumn(*db, "SELECT typeof(ZipCode) || ':' || ZipCode FROM Client ORDER BY ClientID"),
                 QStringList({"text:2134", "text:98101"}));
        QCOMPARE(firstColumn(*db, "SELECT typeof(EmployerZip) FROM Family"), QStringList{"text"});
        QCOMPARE(firstColumn(*db, "SELECT typeof(ZipCode) FROM ZipCode"), QStringList{"text"});
        QCOMPARE(firstColumn(*db, "PRAGMA integrity_check"), QStringList{"ok"});
        QCOMPARE(firstColumn(*db, "SELECT * FROM pragma_foreign_key_check"), QStringList());
        // The deleted third client's key is never given again.
        db->execute("INSERT INTO Client (LastName) VALUES ('Next')");
        QCOMPARE(db->lastInsertKey(), 4);
    }

    void viewsOverChangedTablesAreKept_data() { versionRows(); }

    // Saved queries over the tables that the update rebuilds come back as they were written.
    void viewsOverChangedTablesAreKept()
    {
        QFETCH(QString, version);
        FakePrompter prompts;
        const QString path = oldFile("views.mdb", version);
        const QString views = QStringLiteral("SELECT name || ': ' || sql FROM sqlite_schema WHERE type = 'view' ORDER BY name");
        QStringList before;
        {
            auto old = Connection::open(path);
            old->executeScript("CREATE VIEW Households AS SELECT c.ClientID, c.LastName, c.ZipCode, f.LastName AS Member "
                               "FROM Client c LEFT JOIN Family f ON f.ClientID = c.ClientID;"
                               "CREATE VIEW HouseholdCount AS SELECT COUNT(*) AS N FROM Households;"
                               "CREATE VIEW Towns AS SELECT ZipCode, City FROM ZipCode");
            before = firstColumn(*old, views);
        }

        QString message;
        QVERIFY2(update(path, message), qPrintable(message + m_env.errorLog()));
        auto db = Connection::open(path);
        QCOMPARE(firstColumn(*db, views), before);
        QCOMPARE(firstColumn(*db, "SELECT LastName || '/' || ZipCode || '/' || ifnull(Member, '') FROM Households "
                                  "ORDER BY ClientID"),
                 QStringList({"Ames/2134/Ames", "Baker/98101/"}));
        QCOMPARE(firstColumn(*db, "SELECT N FROM HouseholdCount"), QStringList{"2"});
        QCOMPARE(firstColumn(*db, "SELECT City FROM Towns"), QStringList{"Allston"});
        QCOMPARE(schemaShape(*db), m_newShape);
    }

    // A rerun finds 1.6 and leaves the file as it is.
    void aSecondRunChangesNothing()
    {
        FakePrompter prompts;
        const QString path = oldFile("rerun.mdb", "1.0");
        QString message;
        QVERIFY(update(path, message));
        const QByteArray updated = fileHash(path);

        QVERIFY(!update(path, message));
        QCOMPARE(message, QStringLiteral("The version number in the current database has already been updated to "
                                         "version 1.6.\nNo update is necessary."));
        QCOMPARE(fileHash(path), updated);
    }

    void aFileHoldingPartOfTheUpdateUpdatesOnce_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("label");
        for (qsizetype done = 1; done < oldVersions().size(); ++done) {
            for (qsizetype label = 0; label < done; ++label)
                QTest::addRow("steps to %s under %s", qPrintable(oldVersions()[done]), qPrintable(oldVersions()[label]))
                    << oldVersions()[done] << oldVersions()[label];
        }
    }

    // An earlier run that failed kept the steps it committed but not the version: the steps
    // already in the file are recognised and the rest made, each once.
    void aFileHoldingPartOfTheUpdateUpdatesOnce()
    {
        QFETCH(QString, committed);
        QFETCH(QString, label);
        FakePrompter prompts;
        const QString path = oldFile("partial.mdb", committed);
        // Step 1.1 makes table Tovaro; only the end of a whole run writes its row.
        Connection::open(path)->execute(TestSql::of(
            label == QLatin1String("1.0") ? QStringLiteral("DELETE FROM Tovaro")
                                          : QStringLiteral("UPDATE Tovaro SET VersionNumber = '%1'").arg(label)));
        Connection::open(path)->executeScript("DELETE FROM sqlite_sequence WHERE name = 'Tovaro' AND "
                                              "NOT EXISTS (SELECT * FROM Tovaro)");

        QString message;
        QVERIFY2(update(path, message), qPrintable(message + m_env.errorLog()));
        QCOMPARE(m_env.errorLog(), QString());
        auto db = Connection::open(path);
        QCOMPARE(schemaShape(*db), m_newShape);
        for (const QString& table : SeededTables)
            QCOMPARE(tableRows(*db, table), m_newRows[table]);
    }

    void theVersionDecidesWhetherTheFileIsUpdated_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<QString>("message");
        const QString newer = QStringLiteral("The version number in the current database is %1.\nNo update is necessary.");
        const QString unknown =
            QStringLiteral("The version number in the current database is %1.\nThis program cannot update a database of "
                           "that version.");
        auto row = [](const char* tag, const QString& setup, bool updated, const QString& message) {
            QTest::newRow(tag) << setup << updated << message;
        };
        row("1.6", "UPDATE Tovaro SET VersionNumber = '1.6'", false,
            "The version number in the current database has already been updated to version 1.6.\n"
            "No update is necessary.");
        row("2.0 is newer", "UPDATE Tovaro SET VersionNumber = '2.0'", false, newer.arg("2.0"));
        row("1.10 is newer by number", "UPDATE Tovaro SET VersionNumber = '1.10'", false, newer.arg("1.10"));
        row("0.9 is older but no version of ours", "UPDATE Tovaro SET VersionNumber = '0.9'", false, unknown.arg("0.9"));
        row("1 alone would match steps by its text", "UPDATE Tovaro SET VersionNumber = '1'", false, unknown.arg("1"));
        row("1.4 never existed", "UPDATE Tovaro SET VersionNumber = '1.4'", false, unknown.arg("1.4"));
        row("1.x is no number", "UPDATE Tovaro SET VersionNumber = '1.x'", false, unknown.arg("1.x"));
        row("Null counts as 1.0", "UPDATE Tovaro SET VersionNumber = NULL", true, QString());
        row("empty counts as 1.0", "UPDATE Tovaro SET VersionNumber = ''", true, QString());
        row("no row counts as 1.0", "DELETE FROM Tovaro", true, QString());
    }

    // Refusals leave the file exactly as it was and show no box of their own.
    void theVersionDecidesWhetherTheFileIsUpdated()
    {
        QFETCH(QString, setup);
        QFETCH(bool, updated);
        QFETCH(QString, message);
        FakePrompter prompts;
        // A 1.1 file has a version row; as "1.0" it is a partly updated file.
        const QString path = oldFile("version.mdb", "1.1");
        Connection::open(path)->execute(TestSql::of(setup));
        const QByteArray before = fileHash(path);

        QString said;
        QCOMPARE(update(path, said), updated);
        QCOMPARE(said, message);
        QCOMPARE(prompts.messages.size(), 0);
        if (!updated)
            QCOMPARE(fileHash(path), before);
        else
            QCOMPARE(firstColumn(*Connection::open(path), "SELECT VersionNumber FROM Tovaro"), QStringList{"1.6"});
    }

    void olderFilesUpdateWithTheirOwnChanges_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("setup"); // what a user or another tool did to the older file
        QTest::addColumn<QString>("use");   // run on the updated file before the check
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("logged"); // what error.log says; empty: nothing
        auto rows = [](const char* tag, const QStringList& versions, const QString& setup, const QString& use,
                       const QString& check, const QStringList& expected, const QString& logged = {}) {
            for (const QString& version : versions)
                QTest::addRow("%s, %s", tag, qPrintable(version)) << version << setup << use << check << expected << logged;
        };
        rows("spellings of a type and width, declared as Tovaro declares them", {"1.0", "1.2", "1.5.2"},
             redeclared("Client", "LastName VARCHAR(255) COLLATE NOCASE", "LastName VARCHAR(50) COLLATE NOCASE")
                 + redeclared("Client", "FirstName VARCHAR(255) COLLATE NOCASE", "FirstName TEXT(50)")
                 + redeclared("Client", "City VARCHAR(255) COLLATE NOCASE", "City varchar(255) collate nocase")
                 + redeclared("Client", "EducationLevelID INTEGER", "EducationLevelID LONG")
                 + redeclared("FoodService", "NumberOfBags INTEGER", "NumberOfBags int")
                 + redeclared("LabelDetails", "NOT NULL DEFAULT 0", "NOT NULL DEFAULT FALSE"),
             "INSERT INTO LabelDetails (Description) VALUES ('5160')",
             "SELECT * FROM (SELECT type FROM pragma_table_info('Client') WHERE name IN ('LastName', 'FirstName', "
             "'City', 'EducationLevelID') ORDER BY cid) UNION ALL SELECT [Default] FROM LabelDetails",
             {"VARCHAR(255)", "VARCHAR(255)", "varchar(255)", "INTEGER", "0"},
             "Client.FirstName is now declared VARCHAR(255) COLLATE NOCASE (it was TEXT(50)), as Tovaro 1.6 declares it.");
        QString zips;
        for (const char* table : {"Client", "Volunteer", "ZipCode"})
            zips += redeclared(table, "\"ZipCode\" VARCHAR(20) COLLATE NOCASE", "ZipCode TEXT(20)");
        rows("zip codes as step 1.5.2's ALTER COLUMN words them", {"1.5.2"}, zips, {},
             "SELECT m.name || ' ' || c.type FROM sqlite_schema m, pragma_table_info(m.name) c "
             "WHERE m.type = 'table' AND c.name = 'ZipCode' ORDER BY m.name",
             {"Client VARCHAR(20)", "Volunteer VARCHAR(20)", "ZipCode VARCHAR(20)"},
             "ZipCode.ZipCode is now declared VARCHAR(20) COLLATE NOCASE (it was TEXT(20)), as Tovaro 1.6 declares it.");
        rows("columns of the user's own", {"1.0", "1.3", "1.5.2"},
             "ALTER TABLE Client ADD COLUMN Pets INTEGER; ALTER TABLE Client ADD COLUMN Allergies TEXT NOT NULL DEFAULT '';"
             "UPDATE Client SET Pets = 2, Allergies = 'nuts' WHERE ClientID = 1;"
             "ALTER TABLE FoodService ADD COLUMN Driver VARCHAR(40) CHECK (length(Driver) < 40)",
             {}, "SELECT ifnull(Pets, '-') || '/' || Allergies FROM Client ORDER BY ClientID", {"2/nuts", "-/"});
        rows("tables and relationships of the user's own", {"1.0", "1.1", "1.5.2"},
             "CREATE TABLE Pets (PetID INTEGER PRIMARY KEY AUTOINCREMENT, "
             "ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE, Name TEXT);"
             "INSERT INTO Pets (ClientID, Name) VALUES (1, 'Rex');"
                 + redeclared("FoodService", "FoodServiceTypeID INTEGER,",
                              "FoodServiceTypeID INTEGER REFERENCES FoodServiceTypes (FoodServiceTypeID),"),
             {},
             "SELECT c.LastName || ':' || p.Name FROM Pets p INNER JOIN Client c ON c.ClientID = p.ClientID "
             "UNION ALL SELECT [table] FROM pragma_foreign_key_list('FoodService')",
             {"Ames:Rex", "FoodServiceTypes", "Client"});
        rows("a relationship that cascades deletes alone", {"1.0", "1.5.2"},
             redeclared("Payments", " ON DELETE CASCADE ON UPDATE CASCADE", " ON DELETE CASCADE"), {},
             "SELECT on_delete || ' ' || on_update FROM pragma_foreign_key_list('Payments')", {"CASCADE NO ACTION"});
        rows("an Organization table without a key column", {"1.0", "1.5.2"},
             "DROP TABLE Organization; CREATE TABLE Organization (OrganizationName VARCHAR(255) COLLATE NOCASE, "
             "OrganizationAddress VARCHAR(255) COLLATE NOCASE, OrganizationCity VARCHAR(255) COLLATE NOCASE, "
             "OrganizationState VARCHAR(255) COLLATE NOCASE, OrganizationZip VARCHAR(20) COLLATE NOCASE, "
             "OrganizationPhone VARCHAR(255) COLLATE NOCASE, OrganizationLogo VARCHAR(255) COLLATE NOCASE);"
             "INSERT INTO Organization (OrganizationName) VALUES ('Eastside Pantry')",
             {}, "SELECT OrganizationName FROM Organization", {"Eastside Pantry"});
        rows("label measures declared REAL", {"1.0", "1.5", "1.5.2"},
             redeclared("LabelDetails", "DOUBLE", "REAL") + redeclared("LabelDetails", "NumberAcross INTEGER", "NumberAcross REAL")
                 + "INSERT INTO LabelDetails (Description, TopMargin, NumberAcross) VALUES ('5160', 0.5, 3)",
             {}, "SELECT Description || ':' || TopMargin || ':' || NumberAcross FROM LabelDetails UNION ALL "
                 "SELECT type FROM pragma_table_info('LabelDetails') WHERE name = 'Height'",
             {"5160:0.5:3.0", "REAL"});
        rows("indexes of the user's, one under a name of the program's", {"1.0", "1.5.2"},
             "DROP INDEX ClientName; CREATE INDEX ClientName ON Client (City);"
             "CREATE UNIQUE INDEX ClientLicence ON Client (DriversLicenseNumber)",
             {},
             "SELECT 'ClientName ' || group_concat(name, ',') FROM pragma_index_info('ClientName') "
             "UNION ALL SELECT name || ' ' || [unique] FROM pragma_index_list('Client') WHERE name = 'ClientLicence'",
             {"ClientName LastName,FirstName", "ClientLicence 1"});
        rows("names in another case", {"1.0", "1.5.2"},
             "ALTER TABLE Family RENAME TO Family2; ALTER TABLE Family2 RENAME TO family; ALTER TABLE Client RENAME COLUMN FirstName TO firstname;"
             "ALTER TABLE Payments RENAME COLUMN AmountPaid TO AMOUNTPAID",
             {}, "SELECT name FROM pragma_table_info('Client') WHERE name = 'firstname' UNION ALL "
                 "SELECT AMOUNTPAID FROM Payments",
             {"firstname", "25.5"});
        rows("tab settings in another case", {"1.1", "1.2"},
             "ALTER TABLE Options RENAME COLUMN ShowNotesTab TO shownotestab", {},
             "SELECT ShowClientDetailsNotesTab FROM Options", {"true"});
        rows("a trigger on another table that names a rebuilt one", {"1.0", "1.3", "1.5.2"},
             "CREATE TABLE Served (Name TEXT); CREATE TRIGGER ServedLog AFTER INSERT ON FoodService BEGIN "
             "INSERT INTO Served SELECT LastName FROM Client WHERE ClientID = new.ClientID; END",
             "INSERT INTO FoodService (ClientID, NumberOfBags) VALUES (2, 1)", "SELECT Name FROM Served", {"Baker"});
        rows("a view and a trigger that did not work before", {"1.0", "1.5", "1.5.2"},
             "CREATE VIEW OldList AS SELECT * FROM Gone;"
             "CREATE TRIGGER OldCheck AFTER DELETE ON LabelDetails BEGIN DELETE FROM Gone; END",
             {}, "SELECT name || ': ' || sql FROM sqlite_schema WHERE name LIKE 'Old%' ORDER BY name",
             {"OldCheck: CREATE TRIGGER OldCheck AFTER DELETE ON LabelDetails BEGIN DELETE FROM Gone; END",
              "OldList: CREATE VIEW OldList AS SELECT * FROM Gone"},
             "The view OldList did not work before the update (no such table: main.Gone). It was left as it was, "
             "and not run.");
    }

    // What a user or another tool changed in an older file that the program can work with is
    // no difference: the file updates, keeps its own changes, and stays whole, every row with
    // its parent; the program adds and deletes a household with its visits on it.
    void olderFilesUpdateWithTheirOwnChanges()
    {
        QFETCH(QString, version);
        QFETCH(QString, setup);
        QFETCH(QString, use);
        QFETCH(QString, check);
        QFETCH(QStringList, expected);
        QFETCH(QString, logged);
        FakePrompter prompts;
        const QString path = oldFile("own.mdb", version);
        Connection::open(path)->executeScript(TestSql::of(setup));
        // Indexes follow the collations that the setup declared.
        Connection::open(path)->executeScript("REINDEX");

        QString message;
        QVERIFY2(update(path, message), qPrintable(message));
        QCOMPARE(prompts.messages.size(), 0);
        if (logged.isEmpty())
            QCOMPARE(m_env.errorLog(), QString());
        else
            QVERIFY2(m_env.errorLog().contains(logged), qPrintable(m_env.errorLog()));
        auto db = Connection::open(path);
        QCOMPARE(firstColumn(*db, "SELECT VersionNumber FROM Tovaro"), QStringList{"1.6"});
        QCOMPARE(firstColumn(*db, "PRAGMA integrity_check"), QStringList{"ok"});
        QCOMPARE(firstColumn(*db, "SELECT * FROM pragma_foreign_key_check"), QStringList());
        if (!use.isEmpty())
            db->executeScript(TestSql::of(use));
        QCOMPARE(firstColumn(*db, check), expected);

        auto clients = Recordset::open(*db, "SELECT * FROM Client WHERE ClientID = 0", {}, Recordset::Lock::Optimistic);
        clients->addNew();
        clients->field("LastName").setValue("Dunn");
        clients->update();
        const QVariant client = clients->value("ClientID");
        QCOMPARE(client.toInt(), 4);
        auto visits = Recordset::open(*db, "SELECT * FROM FoodService WHERE FoodServiceID = 0", {}, Recordset::Lock::Optimistic);
        visits->addNew();
        visits->field("ClientID").setValue(client);
        visits->field("NumberOfBags").setValue(3);
        visits->update();
        db->execute("DELETE FROM Client WHERE ClientID = ?", {client});
        QCOMPARE(firstColumn(*db, "SELECT COUNT(*) FROM FoodService WHERE ClientID = 4"), QStringList{"0"});
    }

    void aFailureLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("redeclarations"); // each "Table|from|to" in its definition
        QTest::addColumn<QString>("injection");          // then run on the older file
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("cause"); // what the message says after "The file was not changed."
        QTest::addColumn<QString>("logged"); // and what error.log says besides
        auto row = [](const char* tag, const char* version, const QStringList& redeclarations, const QString& injection,
                      bool readOnly, const char* label, int boxes, const QString& cause, const QString& logged = {}) {
            QTest::addRow("%s, %s", tag, version) << version << redeclarations << injection << readOnly << label
                                                  << boxes << cause << logged;
        };
        const QString correct = QStringLiteral("\nCorrect these in the file, then click OK again.");
        row("a table of the last step's name and another shape", "1.3", {},
            "CREATE TABLE AlertRule (Subject VARCHAR(80), RuleID INTEGER)", false, "basADOX.CreateRelationship", 0,
            "AlertRule.RuleID is not the key of its table.");
        row("the version row refused after every step", "1.1", {},
            "CREATE TRIGGER KeepVersion BEFORE UPDATE ON Tovaro BEGIN SELECT RAISE(ABORT, 'kept'); END", false,
            "basSchemora.UpdateVersionNumber", 1, "kept");
        // Step 1.6 finds the table there and its RuleID already a relationship, to another table.
        row("a table of a step's name with a relationship elsewhere", "1.3", {},
            "CREATE TABLE AlertRuleEntry (EntryID INTEGER PRIMARY KEY AUTOINCREMENT, "
            "RuleID INTEGER REFERENCES Client (ClientID), Operator VARCHAR(255) COLLATE NOCASE, "
            "TableName VARCHAR(255) COLLATE NOCASE, FieldName VARCHAR(255) COLLATE NOCASE, "
            "Condition VARCHAR(255) COLLATE NOCASE, Value1 VARCHAR(255) COLLATE NOCASE, Value2 VARCHAR(255) COLLATE NOCASE)",
            false, "basSchemora.CheckSchema", 0,
            "Table AlertRuleEntry has no relationship from RuleID to table AlertRule." + correct);
        row("a file that can only be read", "1.0", {}, {}, true, "basADOX.UpdateTable", 0,
            "The file is read-only: copy it to a folder you can write to.");
        // The comparison runs on the file's schema before anything is written.
        row("a file that can only be read and would be refused", "1.0", {},
            "ALTER TABLE Client RENAME COLUMN LastName TO Surname", true, "basSchemora.CheckSchema", 0,
            "Table Client has no column LastName." + correct);
        for (const char* version : {"1.0", "1.5.2"}) {
            row("a column renamed", version, {}, "ALTER TABLE Client RENAME COLUMN LastName TO Surname", false,
                "basSchemora.CheckSchema", 0, "Table Client has no column LastName." + correct);
            row("a relationship gone", version, {},
                redeclared("Family", " REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE", ""), false,
                "basSchemora.CheckSchema", 0, "Table Family has no relationship from ClientID to table Client." + correct);
            row("a relationship that does not cascade", version, {},
                redeclared("Payments", " ON DELETE CASCADE ON UPDATE CASCADE", ""), false, "basSchemora.CheckSchema", 0,
                "The relationship from ClientID of table Payments to table Client does not cascade deletes." + correct);
            row("a column of the user's that must be filled", version, {},
                "DROP TABLE Housing; CREATE TABLE Housing (HousingID INTEGER PRIMARY KEY AUTOINCREMENT, "
                "HousingDescription VARCHAR(255) COLLATE NOCASE, Code INTEGER NOT NULL)",
                false, "basSchemora.CheckSchema", 0,
                "Column Code of table Housing must always be filled and has no default, so Tovaro could not add a "
                "row to table Housing." + correct);
            row("a column of the program's under a key of the file's own", version,
                {"Income|IncomeItemID INTEGER PRIMARY KEY AUTOINCREMENT|IncomeItemID INTEGER",
                 "Income|IncomeSourceID INTEGER|IncomeSourceID INTEGER PRIMARY KEY"},
                {}, false, "basSchemora.CheckSchema", 0, "Column IncomeItemID of table Income is not the table's key." + correct);
            // The values that a column declared as Tovaro declares it would not keep.
            row("text in a column of money that is no amount", version, {"Payments|AmountPaid CURRENCY|AmountPaid DOUBLE"},
                "UPDATE Payments SET AmountPaid = 'twelve' WHERE PaymentID = 1", false, "basSchemora.MendSchema", 0,
                "Column AmountPaid of table Payments holds \"twelve\", where Tovaro keeps amounts of money.\n"
                "Correct the row with PaymentID 1 of table Payments, then click OK again.");
            row("a key given twice", version, {"Income|IncomeItemID INTEGER PRIMARY KEY AUTOINCREMENT|IncomeItemID INTEGER"},
                "INSERT INTO Income (IncomeItemID, ClientID, Amount) VALUES (1, 2, 10)", false, "basSchemora.MendSchema", 0,
                "Table Income holds the IncomeItemID 1 in more than one row, where Tovaro numbers every row once.\n"
                "Correct the rows with IncomeItemID 1 of table Income, then click OK again.");
            row("a key missing", version, {"FoodService|FoodServiceID INTEGER PRIMARY KEY AUTOINCREMENT|FoodServiceID INT PRIMARY KEY"},
                "INSERT INTO FoodService (ClientID, NumberOfBags) VALUES (1, 5)", false, "basSchemora.MendSchema", 0,
                "Table FoodService has a row without a FoodServiceID, where Tovaro numbers every row.\n"
                "Correct row 2 of table FoodService, then click OK again.");
        }
        // Zip codes become text that compares without regard to case (step 1.5.2).
        row("two zip codes alike under an index of the file's that lets each stand once", "1.0", {},
            "UPDATE Client SET ZipCode = 'K1A 0B1' WHERE ClientID = 1; UPDATE Client SET ZipCode = 'k1a 0b1' "
            "WHERE ClientID = 2; CREATE UNIQUE INDEX ClientZip ON Client (ZipCode)",
            false, "basADOX.UpdateFieldTypes", 0,
            "Table Client holds the ZipCode \"K1A 0B1\" in the row with ClientID 1 and \"k1a 0b1\" in the row with "
            "ClientID 2. Tovaro 1.6 reads these as the same, and the file's index ClientZip lets only one row hold "
            "each.\nCorrect one of these rows of table Client, then click OK again.");
        // Step 1.3 finds the table there, and its rows pointing at no volunteer.
        row("a row of no parent under a relationship a step makes", "1.2", {},
            "CREATE TABLE VolunteerService (VolunteerServiceID INTEGER PRIMARY KEY AUTOINCREMENT, VolunteerID INTEGER);"
            "INSERT INTO VolunteerService (VolunteerID) VALUES (1), (7)",
            false, "basSchemora.UpdateDatabase", 0,
            "The row with VolunteerServiceID 2 of table VolunteerService names the VolunteerID 7, which table Volunteer "
            "does not hold.\nCorrect the row with VolunteerServiceID 2 of table VolunteerService, then click OK again.");
        row("a Yes/No of no meaning in a column declared BOOLEAN", "1.1", {},
            "UPDATE Client SET FEMAContacted = 'Maybe' WHERE ClientID = 2", false, "basSchemora.MendSchema", 0,
            "Column FEMAContacted of table Client holds \"Maybe\", where Tovaro keeps Yes/No values.\n"
            "Correct the row with ClientID 2 of table Client, then click OK again.");
        // Clients 4 to 33, the highest key having been 3.
        QStringList unreadable{"The file holds 30 values that Tovaro cannot read as what their columns keep. The first 20:",
                               "Client.BirthDate, where Tovaro keeps dates:"};
        for (int client = 4; client < 24; ++client)
            unreadable << QStringLiteral("The row with ClientID %1: \"13/%2/1961\"").arg(client).arg(client - 3);
        row("thirty dates of no meaning, named at once", "1.5.2", {},
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
            "INSERT INTO Client (LastName, BirthDate) SELECT 'Doe', '13/' || i || '/1961' FROM n",
            false, "basSchemora.MendSchema", 0,
            unreadable.join('\n') + "\nAnd 10 more, listed in error.log.\nCorrect these values in the file, then click OK again.",
            "\nThe row with ClientID 33: \"13/30/1961\"");
        QString renames;
        QStringList named;
        const char* const columns[] = {"LastName", "FirstName", "SocialSecurityNumber", "DriversLicenseNumber",
                                       "BirthDate", "Gender", "EthnicOriginID", "MaritalStatusID", "Address", "City",
                                       "State", "HomePhone"};
        for (const char* column : columns) {
            renames += QStringLiteral("ALTER TABLE Client RENAME COLUMN %1 TO Old%1;").arg(column);
            if (named.size() < 10)
                named << QStringLiteral("Table Client has no column %1.").arg(column);
        }
        row("a dozen differences, ten of them named", "1.5", {}, renames, false, "basSchemora.CheckSchema", 0,
            named.join('\n') + "\nAnd 2 more, listed in error.log." + correct);
    }

    // The whole update is one transaction: steps that ran before the failure are undone too.
    // The message says so, what failed, one thing a line, and what staff can do about it.
    void aFailureLeavesTheFileAsItWas()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, redeclarations);
        QFETCH(QString, injection);
        QFETCH(bool, readOnly);
        QFETCH(QString, label);
        QFETCH(int, boxes);
        QFETCH(QString, cause);
        QFETCH(QString, logged);
        FakePrompter prompts;
        const QString path = oldFile("failing.mdb", version);
        for (const QString& redeclaration : redeclarations) {
            const QStringList parts = redeclaration.split('|');
            redeclareTable(path, parts[0], parts[1], parts[2]);
        }
        if (!injection.isEmpty())
            Connection::open(path)->executeScript(TestSql::of(injection));
        if (readOnly)
            makeReadOnly(path);
        const QByteArray before = fileHash(path);

        QString message;
        QVERIFY(!update(path, message));
        QCOMPARE(message, "The database updated was aborted.\nThe file was not changed.\n" + cause);
        QCOMPARE(fileHash(path), before);
        QVERIFY2(m_env.errorLog().contains("In module: " + label), qPrintable(m_env.errorLog()));
        QVERIFY2(m_env.errorLog().contains(logged), qPrintable(m_env.errorLog()));
        QCOMPARE(prompts.messages.size(), boxes);
        QCOMPARE(firstColumn(*Connection::open(path), "PRAGMA foreign_keys"), QStringList{"1"});
    }

    void aRefusedFileKeepsItsJournalMode_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("injection");
        QTest::newRow("already updated") << "1.5.2" << "UPDATE Tovaro SET VersionNumber = '1.6'";
        QTest::newRow("a difference") << "1.5.2" << "ALTER TABLE Client RENAME COLUMN LastName TO Surname";
        QTest::newRow("a value of no meaning") << "1.5.2" << "UPDATE Client SET BirthDate = 'soon'";
        // Met by the update of the file itself, once step 1.5.2 makes the zip codes compare without case.
        QTest::newRow("rows alike once updated") << "1.0" << "UPDATE Client SET ZipCode = 'K1A 0B1' WHERE ClientID = 1; "
                                                            "UPDATE Client SET ZipCode = 'k1a 0b1' WHERE ClientID = 2; "
                                                            "CREATE UNIQUE INDEX ClientZip ON Client (ZipCode)";
    }

    // A file another program keeps in WAL mode is refused as it was, in WAL mode still.
    void aRefusedFileKeepsItsJournalMode()
    {
        QFETCH(QString, version);
        QFETCH(QString, injection);
        FakePrompter prompts;
        const QString path = oldFile("wal.mdb", version);
        {
            auto db = Connection::open(path);
            db->executeScript(TestSql::of(injection));
            db->executeScript("PRAGMA journal_mode=WAL");
        }
        QVERIFY(!QFile::exists(path + "-wal"));
        const QByteArray before = fileHash(path);

        QString message;
        QVERIFY(!update(path, message));
        QCOMPARE(fileHash(path), before);
        // The read and write versions of the header: 2 for WAL.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly) && file.seek(18));
        QCOMPARE(file.read(2), QByteArray("\x02\x02"));
    }

    void aFileThatCannotBeOpenedIsRefused_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not a database") << QByteArray("Dear friends,\nour pantry opens at nine.\n");
        QTest::newRow("someone else's database") << QByteArray();
    }

    void aFileThatCannotBeOpenedIsRefused()
    {
        QFETCH(QByteArray, contents);
        FakePrompter prompts;
        const QString path = m_env.path("foreign.mdb");
        QFile::remove(path);
        if (contents.isEmpty()) {
            Connection::create(path)->executeScript("CREATE TABLE Recipes (RecipeID INTEGER PRIMARY KEY)");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        const QByteArray before = fileHash(path);

        QString message;
        QVERIFY(!update(path, message));
        QCOMPARE(message, "A connection to the database file " + path + " could not be opened.");
        QCOMPARE(prompts.titles(), QStringList{"Application Error"});
        QVERIFY(prompts.messages[0].text.contains("basSchemora.OpenConnection"));
        QCOMPARE(fileHash(path), before);
    }

    // Relationships of every version cascade in the updated file.
    void deletingAParentDeletesItsChildren()
    {
        FakePrompter prompts;
        const QString path = oldFile("cascade.mdb", "1.0");
        QString message;
        QVERIFY(update(path, message));
        auto db = Connection::open(path);
        db->execute("INSERT INTO Volunteer (LastName) VALUES ('Dunn')");
        db->execute("INSERT INTO VolunteerServiceTypes (VolunteerServiceTypeDescription) VALUES ('Drive')");
        db->execute("INSERT INTO VolunteerService (VolunteerID, VolunteerServiceTypeID) VALUES (1, 1)");
        db->execute("INSERT INTO AlertRule (Subject) VALUES ('Old')");
        db->execute("INSERT INTO AlertRuleEntry (RuleID, FieldName) VALUES (1, 'BirthDate')");

        db->execute("DELETE FROM Client WHERE ClientID = 1");
        db->execute("DELETE FROM Volunteer");
        db->execute("DELETE FROM AlertRule");
        for (const char* table : {"Family", "FoodService", "Income", "VolunteerService", "AlertRuleEntry"})
            QVERIFY2(count(*db, table) == 0, table);
        QCOMPARE(count(*db, "Payments"), 1);
    }
};

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
