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

int count(Connection& db, const QString& table)
{
    return Recordset::open(db, QStringLiteral("SELECT COUNT(*) AS N FROM ") + table)->value("N").toInt();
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
        Connection::open(path)->execute(
            label == QLatin1String("1.0") ? QStringLiteral("DELETE FROM Tovaro")
                                          : QStringLiteral("UPDATE Tovaro SET VersionNumber = '%1'").arg(label));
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
        Connection::open(path)->execute(setup);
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

    void aFailureLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("injection"); // empty: the file is made read-only
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("cause");
        auto row = [](const char* tag, const char* version, const char* injection, const char* label, int boxes,
                      const char* cause) { QTest::newRow(tag) << version << injection << label << boxes << cause; };
        row("a table of the last step's name and another shape", "1.3",
            "CREATE TABLE AlertRule (Subject VARCHAR(80), RuleID INTEGER)", "basADOX.CreateRelationship", 0,
            "AlertRule.RuleID is not the key of its table.");
        row("the version row refused after every step", "1.1",
            "CREATE TRIGGER KeepVersion BEFORE UPDATE ON Tovaro BEGIN SELECT RAISE(ABORT, 'kept'); END",
            "basSchemora.UpdateVersionNumber", 1, "kept");
        // Step 1.6 finds the table there and its RuleID already a relationship, to another table.
        row("a table of a step's name with a relationship elsewhere and a column of another type", "1.3",
            "CREATE TABLE AlertRuleEntry (EntryID INTEGER PRIMARY KEY AUTOINCREMENT, "
            "RuleID INTEGER REFERENCES Client (ClientID), Operator VARCHAR(255) COLLATE NOCASE, "
            "TableName VARCHAR(255) COLLATE NOCASE, FieldName VARCHAR(255) COLLATE NOCASE, "
            "Condition VARCHAR(255) COLLATE NOCASE, Value1 INTEGER, Value2 VARCHAR(255) COLLATE NOCASE)",
            "basSchemora.CheckSchema", 0,
            "The updated file would differ from a new one: AlertRuleEntry.Value1 is INTEGER; a new file has "
            "VARCHAR(255) COLLATE NOCASE. The relationship of AlertRuleEntry.RuleID is REFERENCES Client (ClientID) "
            "ON UPDATE NO ACTION ON DELETE NO ACTION; a new file has REFERENCES AlertRule (RuleID) ON UPDATE CASCADE "
            "ON DELETE CASCADE.");
        QString columns, named;
        for (int i = 1; i <= 12; ++i) {
            columns += QStringLiteral("ALTER TABLE Alert ADD COLUMN Note%1 TEXT;").arg(i);
            if (i <= 10)
                named += QStringLiteral(" Alert.Note%1 (TEXT) is not in a new file.").arg(i);
        }
        QTest::newRow("a dozen columns of the file's own, ten of them named")
            << "1.5" << columns << "basSchemora.CheckSchema" << 0
            << "The updated file would differ from a new one:" + named + " And 2 more.";
        row("a file that can only be read", "1.0", "", "basADOX.UpdateTable", 0, "attempt to write a readonly database");
    }

    // The whole update is one transaction: steps that ran before the failure are undone too.
    // The message says what failed.
    void aFailureLeavesTheFileAsItWas()
    {
        QFETCH(QString, version);
        QFETCH(QString, injection);
        QFETCH(QString, label);
        QFETCH(int, boxes);
        QFETCH(QString, cause);
        FakePrompter prompts;
        const QString path = oldFile("failing.mdb", version);
        if (injection.isEmpty())
            makeReadOnly(path);
        else
            Connection::open(path)->executeScript(injection);
        const QByteArray before = fileHash(path);

        QString message;
        QVERIFY(!update(path, message));
        QCOMPARE(message, "The database updated was aborted.\n" + cause);
        QCOMPARE(fileHash(path), before);
        QVERIFY2(m_env.errorLog().contains("In module: " + label), qPrintable(m_env.errorLog()));
        QCOMPARE(prompts.messages.size(), boxes);
        QCOMPARE(firstColumn(*Connection::open(path), "PRAGMA foreign_keys"), QStringList{"1"});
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
