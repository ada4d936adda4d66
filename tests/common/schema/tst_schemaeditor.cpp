/*
 * Changes the structure of a small database through SchemaEditor and then reads the schema and the
 * rows back with plain SQL. Each test starts with fixture(), which makes the file anew, so no test
 * depends on another. An editor gathers its changes in one transaction: commit() keeps them or
 * throws, and an editor destroyed without a commit takes them back. That is why several tests put
 * the editor in a block of its own and look at the file only after the block ends.
 */
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "schema/RowToCorrect.h"
#include "schema/SchemaEditor.h"

#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSql.h"

#include <QFile>
#include <QTest>

namespace {

// A parent with an AutoNumber counter above its highest key, an index, a trigger and a view, a
// child pointing into it, and a table of orders whose customer is not yet a relationship.
const char* const Fixture = R"(
CREATE TABLE Household (
    HouseholdID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(40) COLLATE NOCASE,
    -- numbers until now
    Zip INTEGER,
    Active BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX HouseholdZip ON Household (Zip);
CREATE TABLE Changes (Note TEXT);
CREATE TRIGGER HouseholdChanged AFTER UPDATE ON Household BEGIN INSERT INTO Changes VALUES ('changed'); END;
CREATE TABLE Member (
    MemberID INTEGER PRIMARY KEY AUTOINCREMENT,
    HouseholdID INTEGER REFERENCES Household (HouseholdID) ON DELETE CASCADE ON UPDATE CASCADE,
    Name VARCHAR(40) COLLATE NOCASE
);
CREATE TABLE Visit (
    VisitID INTEGER PRIMARY KEY AUTOINCREMENT,
    HouseholdID INTEGER,
    Bags INTEGER
);
CREATE VIEW Households AS SELECT h.Name, h.Zip, COUNT(m.MemberID) AS Members
    FROM Household h LEFT JOIN Member m ON m.HouseholdID = h.HouseholdID GROUP BY h.HouseholdID;
INSERT INTO Household (Name, Zip) VALUES ('Ames', 2134), ('Baker', 98101), ('Gone', 1);
DELETE FROM Household WHERE Name = 'Gone';
INSERT INTO Member (HouseholdID, Name) VALUES (1, 'Ann'), (1, 'Al'), (2, 'Bea');
INSERT INTO Visit (HouseholdID, Bags) VALUES (1, 2), (2, 3);
)";

// Gives the first column of the result as text, one entry for each row, so that queries on the
// schema and on the data can be compared with plain string lists.
QStringList values(Connection& db, const QString& sql)
{
    return firstColumn(db, sql);
}

} // namespace

class TestSchemaEditor : public QObject {
    Q_OBJECT

    TestEnvironment m_env;
    // The connection of the running test. It is replaced by each call of fixture() and declared
    // after m_env, so it is destroyed first.
    std::unique_ptr<Connection> m_db;

    // Closes the old connection before removing its file, since some platforms do not delete an
    // open file. The first call finds nothing to remove, and the result of remove() is not looked
    // at. The reference returned is good only until the next call, so a test calls this once,
    // before it makes an editor.
    Connection& fixture()
    {
        m_db.reset();
        QFile::remove(m_env.path("editor.mdb"));
        m_db = Connection::create(m_env.path("editor.mdb"));
        m_db->executeScript(TestSql::of(QString::fromUtf8(Fixture)));
        return *m_db;
    }

private Q_SLOTS:
    // ALTER TABLE cannot retype a column: the rebuild keeps rows, order, index, trigger, view,
    // the rows pointing in, and the counter.
    void aRetypedColumnKeepsEverythingAroundIt()
    {
        Connection& db = fixture();
        // Kept to compare with the text after the rebuild: the view reads Zip and must come
        // through word for word.
        const QStringList view = values(db, "SELECT sql FROM sqlite_schema WHERE name = 'Households'");
        SchemaEditor editor(db);
        editor.changeColumnType("Household", {"Zip", AdoType::VarWChar, 20});
        editor.commit();

        QCOMPARE(values(db, "SELECT name FROM pragma_table_info('Household')"),
                 QStringList({"HouseholdID", "Name", "Zip", "Active"}));
        QCOMPARE(values(db, "SELECT type FROM pragma_table_info('Household') WHERE name = 'Zip'"),
                 QStringList{"VARCHAR(20)"});
        // typeof shows that the stored values were converted and not only the declaration: the
        // integer 2134 is now the text '2134'.
        QCOMPARE(values(db, "SELECT typeof(Zip) || ':' || Zip FROM Household ORDER BY HouseholdID"),
                 QStringList({"text:2134", "text:98101"}));
        // The index and the trigger belong to the table by tbl_name. The view does not turn up
        // here, as its tbl_name is its own name, Households.
        QCOMPARE(values(db, "SELECT name FROM sqlite_schema WHERE tbl_name = 'Household' AND type <> 'table' ORDER BY name"),
                 QStringList({"HouseholdChanged", "HouseholdZip"}));
        // With foreign keys on, SQLite deletes a table's rows before dropping it, which would
        // cascade into Member. All three members still being there shows that the rebuild did not
        // set this off.
        QCOMPARE(values(db, "SELECT COUNT(*) FROM Member"), QStringList{"3"});
        QCOMPARE(values(db, "SELECT sql FROM sqlite_schema WHERE name = 'Households'"), view);
        QCOMPARE(values(db, "SELECT Name || ':' || Zip || ':' || Members FROM Households ORDER BY Name"),
                 QStringList({"Ames:2134:2", "Baker:98101:1"}));
        // The editor still exists at this point, so it is commit() that turned foreign keys on
        // again, not the end of the editor.
        QCOMPARE(values(db, "PRAGMA foreign_keys"), QStringList{"1"});

        // One update must leave exactly one row in Changes. More would mean that the trigger had
        // also fired while the rebuild was moving rows.
        db.execute("UPDATE Household SET Name = 'Ames-Cole' WHERE HouseholdID = 1");
        QCOMPARE(values(db, "SELECT COUNT(*) FROM Changes"), QStringList{"1"});
        db.execute("INSERT INTO Household (Name) VALUES ('Next')");
        // The fixture used the keys 1, 2 and 3 and deleted 3. A counter kept by the rebuild gives
        // 4; one started again from the highest key left would give 3.
        QCOMPARE(db.lastInsertKey(), 4);
        // Ann and Al belong to household 1 and go with it, so Member still refers to the rebuilt
        // table under its proper name.
        db.execute("DELETE FROM Household WHERE HouseholdID = 1");
        QCOMPARE(values(db, "SELECT Name FROM Member"), QStringList{"Bea"});
    }

    void aNewRelationshipCascadesAndIsNamedAfterItsColumn()
    {
        Connection& db = fixture();
        SchemaEditor editor(db);
        // The parent table and its key come first, then the child table and its column.
        editor.addForeignKey("Household", "HouseholdID", "Visit", "HouseholdID");
        // Asked before the commit: the editor already sees its own change.
        QVERIFY(editor.hasForeignKey("Visit", "HouseholdID"));
        editor.commit();

        QVERIFY(values(db, "SELECT sql FROM sqlite_schema WHERE name = 'Visit'")
                    .first()
                    .contains(R"(CONSTRAINT "HouseholdID" REFERENCES "Household" ("HouseholdID") ON DELETE CASCADE)"));
        // Tries both cascades on real rows. The visit of household 2 follows its key to 7, and
        // deleting household 1 then removes the other visit.
        db.execute("UPDATE Household SET HouseholdID = 7 WHERE HouseholdID = 2");
        QCOMPARE(values(db, "SELECT HouseholdID FROM Visit ORDER BY VisitID"), QStringList({"1", "7"}));
        db.execute("DELETE FROM Household WHERE HouseholdID = 1");
        QCOMPARE(values(db, "SELECT HouseholdID FROM Visit"), QStringList{"7"});
    }

    // Rows that would point at no parent are found before the commit, which then refuses.
    void aRelationshipOverOrphanRowsIsNotCommitted()
    {
        Connection& db = fixture();
        // Accepted although foreign keys are on, because Visit.HouseholdID has no relationship
        // yet. It is written before the editor exists, so the rollback does not take it back, and
        // three visits are counted below.
        db.execute("INSERT INTO Visit (HouseholdID, Bags) VALUES (99, 1)");
        {
            SchemaEditor editor(db);
            editor.addForeignKey("Household", "HouseholdID", "Visit", "HouseholdID");
            QVERIFY_THROWS_EXCEPTION(TovaroError, editor.commit());
        }
        QCOMPARE(values(db, "SELECT COUNT(*) FROM pragma_foreign_key_list('Visit')"), QStringList{"0"});
        QCOMPARE(values(db, "SELECT COUNT(*) FROM Visit"), QStringList{"3"});
        QCOMPARE(values(db, "PRAGMA foreign_keys"), QStringList{"1"});
    }

    // Rows that pointed at no parent before the changes are the file's own; a rebuild that gives
    // their table the name in another case leaves them as they were.
    void rowsOfNoParentBeforeStayUnderANameInAnotherCase()
    {
        Connection& db = fixture();
        // Two renames are needed because SQLite takes a new name that differs only in case for one
        // already in use. Foreign keys are off just for the insert, as household 99 does not
        // exist.
        db.executeScript("ALTER TABLE Member RENAME TO Members; ALTER TABLE Members RENAME TO member;"
                         "PRAGMA foreign_keys=OFF; INSERT INTO member (HouseholdID, Name) VALUES (99, 'Lost');"
                         "PRAGMA foreign_keys=ON");
        SchemaEditor editor(db);
        editor.changeColumnType("Member", {"Name", AdoType::VarWChar, 60});
        // The check at the commit must know the row of household 99 as an old one, although it was
        // found under member and the table is now called Member.
        QVERIFY_THROWS_NO_EXCEPTION(editor.commit());
        // LIKE ignores case, so it would find either spelling; the result shows that the table
        // took the name given to changeColumnType().
        QCOMPARE(values(db, "SELECT name FROM sqlite_schema WHERE name LIKE 'member'"), QStringList{"Member"});
        QCOMPARE(values(db, "SELECT Name FROM Member WHERE HouseholdID = 99"), QStringList{"Lost"});
    }

    void redeclaredColumnsKeepTheirOtherConstraints_data()
    {
        QTest::addColumn<QString>("table");    // a table of two columns, the redeclared one first
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("collation");
        QTest::addColumn<bool>("mayBeEmpty");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<bool>("autoNumberKey");
        QTest::addColumn<QString>("declared"); // the column's definition as the file then keeps it
        auto row = [](const char* tag, const char* table, const char* type, const char* collation, bool mayBeEmpty,
                      const char* defaultValue, bool key, const char* declared) {
            QTest::newRow(tag) << table << type << collation << mayBeEmpty << defaultValue << key << declared;
        };
        row("a named NOT NULL goes, a CHECK stays", "Notes TEXT CONSTRAINT Filled NOT NULL CHECK (length(Notes) < 400)",
            "", "", true, "", false, "Notes TEXT CHECK (length(Notes) < 400)");
        // NOT NULL was there already and is not written twice; only the default is added.
        row("a default beside NOT NULL", "Active BOOLEAN NOT NULL", "", "", false, "0", false,
            "Active BOOLEAN NOT NULL DEFAULT 0");
        // NULL also occurs in ON DELETE SET NULL, and NOT in NOT DEFERRABLE. Both belong to the
        // relationship and must stay, while the column's own NOT NULL goes.
        row("a type, NOT NULL and the collation dropped, a relationship setting Null on delete kept",
            "HouseholdID NUMERIC NOT NULL COLLATE BINARY REFERENCES Household (HouseholdID) ON DELETE SET NULL "
            "NOT DEFERRABLE",
            "INTEGER", "", true, "", false,
            "HouseholdID INTEGER REFERENCES Household (HouseholdID) ON DELETE SET NULL NOT DEFERRABLE");
        // The first NULL is the value of the default and stays with it. Only the NOT NULL after it
        // is removed, and the collation is written behind the default.
        row("text with its collation, a default of Null kept whole", "Code STRING DEFAULT NULL NOT NULL",
            "VARCHAR(11)", "NOCASE", true, "", false, "Code VARCHAR(11) DEFAULT NULL COLLATE NOCASE");
        // AUTOINCREMENT is allowed only on a column declared INTEGER PRIMARY KEY, so INT becomes
        // INTEGER and the key moves from the table's constraint into the column.
        row("a key of the table's own constraint", "MemberID INT, Shelf TEXT, PRIMARY KEY (MemberID)", "", "", false, "",
            true, "MemberID INTEGER PRIMARY KEY AUTOINCREMENT");
        // The constraint's name and DESC go with the old key, while NOT NULL stays because
        // mayBeEmpty is false.
        row("a key that is no row id", "MemberID INT CONSTRAINT Own PRIMARY KEY DESC NOT NULL", "", "", false, "", true,
            "MemberID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL");
    }

    // A column declared anew keeps its row and every constraint that the change does not name.
    void redeclaredColumnsKeepTheirOtherConstraints()
    {
        QFETCH(QString, table);
        QFETCH(QString, type);
        QFETCH(QString, collation);
        QFETCH(bool, mayBeEmpty);
        QFETCH(QString, defaultValue);
        QFETCH(bool, autoNumberKey);
        QFETCH(QString, declared);
        Connection& db = fixture();
        // The definition begins with the column's name, so the text up to the first space is the
        // name: "Notes TEXT ..." gives Notes.
        const QString column = table.section(' ', 0, 0);
        // Adds a Shelf column unless the definition brings one. The case with PRIMARY KEY
        // (MemberID) has to, since SQL wants constraints of the table after all its columns. The
        // value 1 suits every case: as a HouseholdID it is the key of Ames, so the relationship
        // holds.
        db.executeScript(TestSql::of(QStringLiteral("CREATE TABLE Pantry (%1%2); INSERT INTO Pantry (%3, Shelf) VALUES (1, 'top')")
                             .arg(table, table.contains("Shelf") ? QString() : QStringLiteral(", Shelf TEXT"), column)));
        ColumnChange change;
        change.column = column;
        change.type = type;
        change.collation = collation;
        change.mayBeEmpty = mayBeEmpty;
        change.defaultValue = defaultValue;
        change.autoNumberKey = autoNumberKey;
        SchemaEditor editor(db);
        QVERIFY_THROWS_NO_EXCEPTION(editor.redeclare("Pantry", {change}));
        QVERIFY_THROWS_NO_EXCEPTION(editor.commit());
        // The whole statement is compared as text, so the quoted table name, the line breaks and
        // the four spaces count as well.
        QCOMPARE(values(db, "SELECT sql FROM sqlite_schema WHERE name = 'Pantry'"),
                 QStringList{"CREATE TABLE \"Pantry\" (\n    " + declared + ",\n    Shelf TEXT\n)"});
        QCOMPARE(values(db, QStringLiteral("SELECT %1 || ' ' || Shelf FROM Pantry").arg(column)), QStringList{"1 top"});
    }

    void redeclaredTablesLoseTheFilesOwnRules_data()
    {
        QTest::addColumn<QString>("table");    // Pantry's definition after its name, the row (1, '007') in it
        QTest::addColumn<QStringList>("changes"); // of Code
        QTest::addColumn<QString>("declared"); // the definition as the file then keeps it
        QTest::addColumn<QString>("stored");   // Code and Shelf, each with its type
        // Unless a case says otherwise, Code must come back as the integer 1 and Shelf as the text
        // 007. A Shelf column that had become numeric would turn '007' into 7.
        auto row = [](const char* tag, const char* table, const QStringList& changes, const char* declared,
                      const char* stored = "integer:1 text:007") {
            QTest::newRow(tag) << table << changes << declared << stored;
        };
        // The table's first CHECK names Code as a column and goes, although it also tests Shelf.
        // In the second, 'Code' is only a text in quotes, so that one stays with its name.
        row("a CHECK of the column and one of the table naming it go; those naming it only in a value stay",
            "(Code INTEGER CHECK (Code > 0), Shelf TEXT, CHECK (Code < 10 AND Shelf <> ''), "
            "CONSTRAINT Shelved CHECK (Shelf <> 'Code'))",
            {"noChecks"}, "(\n    Code INTEGER,\n    Shelf TEXT,\n    CONSTRAINT Shelved CHECK (Shelf <> 'Code')\n)");
        row("a default of the file's own gone, filled always", "(Code BOOLEAN DEFAULT 'No', Shelf TEXT)",
            {"noDefault", "mustBeFilled"}, "(\n    Code BOOLEAN NOT NULL,\n    Shelf TEXT\n)");
        // In a STRICT table ANY keeps a value as it was given, but in an ordinary table SQLite
        // treats a column of that type as numeric, and '007' would become 7. Leaving the type out
        // avoids this.
        row("STRICT no more, a column of any type left without one so that it keeps text as text",
            "(Code INTEGER PRIMARY KEY, Shelf ANY) STRICT, WITHOUT ROWID", {"notStrict"},
            "(\n    Code INTEGER PRIMARY KEY,\n    Shelf\n) WITHOUT ROWID");
        // STRICT stays here, so ANY keeps its meaning and is left as it is.
        row("with row ids", "(Code INTEGER PRIMARY KEY, Shelf ANY) STRICT, WITHOUT ROWID", {"rowIds"},
            "(\n    Code INTEGER PRIMARY KEY,\n    Shelf ANY\n) STRICT");
        // The two options stand in the other order and without a space between them, so they must
        // be found whichever way they are written.
        row("ordinary", "(Code INTEGER PRIMARY KEY, Shelf TEXT) WITHOUT ROWID,STRICT", {"rowIds", "notStrict"},
            "(\n    Code INTEGER PRIMARY KEY,\n    Shelf TEXT\n)");
    }

    // What a change names of the file's own rules goes; everything else stays as it was.
    void redeclaredTablesLoseTheFilesOwnRules()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, changes);
        QFETCH(QString, declared);
        QFETCH(QString, stored);
        Connection& db = fixture();
        db.executeScript(TestSql::of("CREATE TABLE Pantry " + table + "; INSERT INTO Pantry (Code, Shelf) VALUES (1, '007')"));
        ColumnChange change;
        change.column = "Code";
        // Each word in the list switches on the flag of the same name; a flag without its word
        // stays false.
        change.noChecks = changes.contains("noChecks");
        change.mustBeFilled = changes.contains("mustBeFilled");
        change.noDefault = changes.contains("noDefault");
        change.notStrict = changes.contains("notStrict");
        change.rowIds = changes.contains("rowIds");
        SchemaEditor editor(db);
        QVERIFY_THROWS_NO_EXCEPTION(editor.redeclare("Pantry", {change}));
        QVERIFY_THROWS_NO_EXCEPTION(editor.commit());
        QCOMPARE(values(db, "SELECT sql FROM sqlite_schema WHERE name = 'Pantry'"),
                 QStringList{"CREATE TABLE \"Pantry\" " + declared});
        QCOMPARE(values(db, "SELECT typeof(Code) || ':' || Code || ' ' || typeof(Shelf) || ':' || Shelf FROM Pantry"),
                 QStringList{stored});
    }

    // Writes made quietly run none of the file's triggers and are held to none of its CHECKs,
    // which are there again afterwards.
    void quietWritesRunNothingOfTheFiles()
    {
        Connection& db = fixture();
        db.executeScript("CREATE TABLE Shelf (Code INTEGER CHECK (Code > 0)); INSERT INTO Shelf VALUES (1)");
        {
            SchemaEditor editor(db);
            // Household carries the trigger that writes to Changes, so the count of 0 below shows
            // that it did not run for either household.
            editor.quietly("Household", [&] { db.execute("UPDATE Household SET Zip = 0"); });
            // 0 breaks CHECK (Code > 0), so this write gets through only while the CHECK is held
            // off.
            editor.quietly("Shelf", [&] { db.execute("UPDATE Shelf SET Code = 0"); });
            editor.commit();
        }
        QCOMPARE(values(db, "SELECT COUNT(*) FROM Changes"), QStringList{"0"});
        // Two households and one shelf, each now 0. The shelf keeps its 0 after the CHECK is back,
        // because SQLite tests a CHECK only when a row is written.
        QCOMPARE(values(db, "SELECT Zip FROM Household UNION ALL SELECT Code FROM Shelf"), QStringList({"0", "0", "0"}));
        // The ordinary writes from here on show that both rules are back: the trigger adds its one
        // row, and the CHECK refuses -1.
        db.execute("UPDATE Household SET Zip = 1 WHERE HouseholdID = 1");
        QCOMPARE(values(db, "SELECT COUNT(*) FROM Changes"), QStringList{"1"});
        QVERIFY_THROWS_EXCEPTION(TovaroError, db.execute("UPDATE Shelf SET Code = -1"));
    }

    void rowsAlikeOnceRedeclaredAreNamed_data()
    {
        QTest::addColumn<QString>("unique"); // how the table keeps each code once
        QTest::addColumn<QString>("rule");
        QTest::newRow("a rule of the table's") << "CREATE TABLE Pantry (Code STRING UNIQUE, Shelf TEXT)"
                                               << "rule for table Pantry";
        QTest::newRow("an index") << "CREATE TABLE Pantry (Code STRING, Shelf TEXT); "
                                     "CREATE UNIQUE INDEX PantryCode ON Pantry (Code)"
                                  << "index PantryCode";
    }

    // Codes that differ in case only are one once they compare without regard to case: the
    // change is refused with the rows to correct.
    void rowsAlikeOnceRedeclaredAreNamed()
    {
        QFETCH(QString, unique);
        QFETCH(QString, rule);
        Connection& db = fixture();
        // Both rows fit the UNIQUE rule at first, because text compares by case until a column is
        // given NOCASE.
        db.executeScript(TestSql::of(unique + "; INSERT INTO Pantry (Code, Shelf) VALUES ('ab', 'top'), ('AB', 'low')"));
        ColumnChange change;
        change.column = "Code";
        change.type = "VARCHAR(11)";
        change.collation = "NOCASE";
        SchemaEditor editor(db);
        try {
            editor.redeclare("Pantry", {change});
            // Reached only when redeclare() did not throw. The refusal is expected from that call
            // and not from a later commit().
            QFAIL("the change was made");
        } catch (const RowToCorrect& e) {
            // The message must name both values as they are stored, their rows, and the rule that
            // stands in the way, which the case gives as the table's own or as the index by name.
            QCOMPARE(e.description(), "Table Pantry holds the Code \"ab\" in row 1 and \"AB\" in row 2. Tovaro 1.6 reads "
                                      "these as the same, and the file's " + rule + " lets only one row hold each.");
            QCOMPARE(e.remedy(), QStringLiteral("Correct one of these rows of table Pantry, then click OK again."));
        } catch (const std::exception& e) {
            QFAIL(qPrintable(describe(e)));
        }
    }

    // Without commit() nothing of the changes stays.
    void changesNotCommittedAreRolledBack()
    {
        Connection& db = fixture();
        {
            // Makes five different kinds of change, including a rebuild, and lets the block end
            // without a commit.
            SchemaEditor editor(db);
            editor.createTable("Pantry", {{"PantryID", AdoType::Integer}, {"Shelf", AdoType::VarWChar}});
            editor.addColumn("Household", {"Phone", AdoType::VarWChar, 14});
            editor.renameColumn("Member", "Name", "FirstName");
            editor.changeColumnType("Household", {"Zip", AdoType::VarWChar, 20});
            editor.insertRow("Household", {{"Name", "Cole"}});
        }
        QCOMPARE(values(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"),
                 QStringList({"Changes", "Household", "Member", "Visit", "sqlite_sequence"}));
        QCOMPARE(values(db, "SELECT name FROM pragma_table_info('Member')"),
                 QStringList({"MemberID", "HouseholdID", "Name"}));
        // Two integers show two things at once: the new type of Zip is gone, and so is the row for
        // Cole.
        QCOMPARE(values(db, "SELECT typeof(Zip) FROM Household ORDER BY HouseholdID"), QStringList({"integer", "integer"}));
        QCOMPARE(values(db, "PRAGMA foreign_keys"), QStringList{"1"});
    }

    void newTablesAndColumnsFollowTheDatabaseConventions()
    {
        Connection& db = fixture();
        SchemaEditor editor(db);
        // The first column becomes the key, which is why PantryID is expected not to be nullable
        // below although nothing in the list says so.
        editor.createTable("Pantry", {{"PantryID", AdoType::Integer},
                                      {"Shelf", AdoType::VarWChar},
                                      {"Notes", AdoType::LongVarWChar},
                                      {"Stocked", AdoType::Date},
                                      {"Open", AdoType::Boolean},
                                      {"Budget", AdoType::Currency},
                                      {"Photo", AdoType::LongVarBinary}});
        // TABLE is a keyword of SQL, so this works only if the editor quotes the names it is
        // given.
        editor.addColumn("Pantry", {"Table", AdoType::VarWChar, 10});
        editor.commit();
        auto rs = Recordset::open(db, "SELECT * FROM Pantry");
        // The numbers of the AdoTypes in the order of the columns above; the last is the column
        // added afterwards.
        const QList<int> types = {3, 202, 203, 7, 11, 6, 205, 202};
        // 0 stands for the key and the Yes/No column, the two that may not be Null.
        const QList<int> nullable = {0, 1, 1, 1, 0, 1, 1, 1};
        for (int i = 0; i < rs->fieldCount(); ++i) {
            QCOMPARE(rs->field(i).type(), types[i]);
            QCOMPARE(bool(rs->field(i).attributes() & AdoAttribute::IsNullable), bool(nullable[i]));
        }
        // Shelf was given no width and gets 255, while Table keeps the 10 it asked for.
        QCOMPARE(rs->field("Shelf").definedSize(), 255);
        QCOMPARE(rs->field("Table").definedSize(), 10);
        // Names only Shelf, so the key and Open must fill themselves. The row is then found by 'A'
        // although 'a' was stored, which needs a collation that ignores case, and by an Open of 0.
        db.execute("INSERT INTO Pantry (Shelf) VALUES ('a')");
        QCOMPARE(values(db, "SELECT COUNT(*) FROM Pantry WHERE Shelf = 'A' AND [Open] = 0"), QStringList{"1"});
    }

    // Values arrive as text and are stored by the field's type.
    void rowsAreWrittenByFieldType()
    {
        Connection& db = fixture();
        SchemaEditor editor(db);
        editor.addColumn("Household", {"Since", AdoType::Date});
        // The same text "True" stays text in Name and becomes 1 in Active. "60601" is stored as an
        // integer, and 3/5/2011 is read as month/day/year, giving 2011-03-05.
        editor.insertRow("Household", {{"Name", "True"}, {"Zip", "60601"}, {"Active", "True"}, {"Since", "3/5/2011"}});
        // updateRow() tells whether the row was found: household 1 exists and 99 does not, which
        // is no error.
        QVERIFY(editor.updateRow("Household", "HouseholdID", "1", {{"Active", "True"}}));
        QVERIFY(!editor.updateRow("Household", "HouseholdID", "99", {{"Active", "True"}}));
        editor.commit();
        QCOMPARE(values(db, "SELECT Name || '|' || typeof(Zip) || '|' || Active || '|' || Since FROM Household "
                            "WHERE HouseholdID = 4"),
                 QStringList{"True|integer|1|2011-03-05"});
        // Read as a plain column, a Yes/No comes back as true or false, while the joined text
        // above shows the stored 1. Baker was not touched and keeps the default.
        QCOMPARE(values(db, "SELECT Active FROM Household ORDER BY HouseholdID"), QStringList({"true", "false", "true"}));
    }

    void refusals_data()
    {
        // The position of the case in the array changes of the test function, so both lists must
        // keep the same order and length.
        QTest::addColumn<int>("change");
        QTest::newRow("a table that exists") << 0;
        QTest::newRow("a key that is no number") << 1;
        QTest::newRow("a column of a missing table") << 2;
        QTest::newRow("renaming a missing column") << 3;
        QTest::newRow("retyping the key") << 4;
        QTest::newRow("retyping a column that refers to a parent") << 5;
        QTest::newRow("a relationship to a column that is no key") << 6;
        QTest::newRow("a second relationship on one column") << 7;
        QTest::newRow("a commit that would leave a trigger that worked broken") << 8;
    }

    // Each refused change throws and leaves the file as it was.
    void refusals()
    {
        QFETCH(int, change);
        Connection& db = fixture();
        const QStringList before = values(db, "SELECT sql FROM sqlite_schema ORDER BY name");
        const std::function<void(SchemaEditor&)> changes[] = {
            [](SchemaEditor& e) { e.createTable("Member", {{"MemberID", AdoType::Integer}}); },
            [](SchemaEditor& e) { e.createTable("Pantry", {{"Shelf", AdoType::VarWChar}}); },
            [](SchemaEditor& e) { e.addColumn("Pantry", {"Shelf", AdoType::VarWChar}); },
            [](SchemaEditor& e) { e.renameColumn("Member", "Surname", "LastName"); },
            [](SchemaEditor& e) { e.changeColumnType("Household", {"HouseholdID", AdoType::VarWChar}); },
            [](SchemaEditor& e) { e.changeColumnType("Member", {"HouseholdID", AdoType::VarWChar}); },
            [](SchemaEditor& e) { e.addForeignKey("Household", "Name", "Visit", "HouseholdID"); },
            [](SchemaEditor& e) { e.addForeignKey("Household", "HouseholdID", "Member", "HouseholdID"); },
            [&db](SchemaEditor& e) {
                // HouseholdChanged writes to Changes and worked when the editor was made, so the
                // commit must refuse. The drop ran within the editor's transaction and is taken
                // back with it, which the comparison of the schema at the end relies on.
                db.executeScript("DROP TABLE Changes");
                e.commit();
            },
        };
        {
            // The block ends the editor, and with it anything half done, before the schema is read
            // again.
            SchemaEditor editor(db);
            QVERIFY_THROWS_EXCEPTION(TovaroError, changes[change](editor));
        }
        QCOMPARE(values(db, "SELECT sql FROM sqlite_schema ORDER BY name"), before);
    }

    // SQLite refuses every rename while a view or trigger names a missing table. Those that
    // worked are set aside around a rebuild and made again, whatever table they are on; those
    // already broken stay out of the way until the commit, which makes them again unchanged.
    void viewsAndTriggersOutliveTheChanges()
    {
        Connection& db = fixture();
        // SQLite looks up the tables that a view or a trigger's body names only when they are
        // used, so OldList and OldTrigger can be made although Gone does not exist. MemberAdded is
        // on Member but writes to Household, so the rebuild of Household concerns it as well.
        db.executeScript("CREATE TRIGGER MemberAdded AFTER INSERT ON Member BEGIN "
                         "UPDATE Household SET Active = 1 WHERE HouseholdID = new.HouseholdID; END;"
                         "CREATE VIEW MemberNames AS SELECT Name FROM Member;"
                         "CREATE VIEW OldList AS SELECT * FROM Gone;"
                         "CREATE TRIGGER OldTrigger AFTER INSERT ON Visit BEGIN INSERT INTO Gone VALUES (1); END;");
        const QString schema = "SELECT type || ' ' || name || ': ' || sql FROM sqlite_schema "
                               "WHERE name IN ('OldList', 'OldTrigger') ORDER BY name";
        const QStringList broken = values(db, schema);
        SchemaEditor editor(db);
        QStringList found;
        // The list holds what was broken before any change, with SQLite's own reason. The view and
        // trigger that work must not appear in it.
        for (const BrokenObject& object : editor.brokenBefore())
            found << object.object.name + ": " + object.reason;
        QCOMPARE(found, QStringList({"OldList: no such table: main.Gone", "OldTrigger: no such table: main.Gone"}));
        // Does a rebuild and then a rename under one editor, so the objects set aside for the
        // first have to be in order again for the second.
        editor.changeColumnType("Household", {"Zip", AdoType::VarWChar, 20});
        editor.renameColumn("Member", "Name", "FirstName");
        editor.commit();

        QCOMPARE(values(db, schema), broken);
        // The rename reaches into the view, which now selects the new name, in quotes.
        QCOMPARE(values(db, "SELECT sql FROM sqlite_schema WHERE name = 'MemberNames'"),
                 QStringList{"CREATE VIEW MemberNames AS SELECT \"FirstName\" FROM Member"});
        // Clears Active everywhere, so that household 2 can be set again only by MemberAdded when
        // Bo is added. The count of 2 for Baker is then Bea and Bo.
        db.execute("UPDATE Household SET Active = 0");
        db.execute("INSERT INTO Member (HouseholdID, FirstName) VALUES (2, 'Bo')");
        QCOMPARE(values(db, "SELECT HouseholdID FROM Household WHERE Active <> 0"), QStringList{"2"});
        QCOMPARE(values(db, "SELECT Name || ':' || Members FROM Households ORDER BY Name"),
                 QStringList({"Ames:2", "Baker:2"}));
    }

    // Foreign keys cannot be turned off inside a transaction, so none may be open.
    void anEditorInsideATransactionIsRefused()
    {
        Connection& db = fixture();
        // Stays open until the end of the test, so the editor is made while a transaction is
        // running and its constructor has to throw, leaving foreign keys on.
        Connection::Transaction transaction(db);
        QVERIFY_THROWS_EXCEPTION(TovaroError, SchemaEditor{db});
        QCOMPARE(values(db, "PRAGMA foreign_keys"), QStringList{"1"});
    }

    void cleanupTestCase() { m_db.reset(); }
};

QTEST_GUILESS_MAIN(TestSchemaEditor)
#include "tst_schemaeditor.moc"
