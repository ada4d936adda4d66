/*
 * Each row builds one in-memory database from its own script and another from the three reference
 * constants, then checks that shapeDifferences returns exactly the expected sentences. Most
 * scripts are the reference text with one piece replaced, so a row shows how a single deviation is
 * worded. An empty list means the two shapes count as equal.
 */
#include "db/Connection.h"
#include "schema/TableShape.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The rows edit this text with replace(), which leaves the string unchanged when nothing matches.
// Rewording a column here can therefore leave a row without its deviation. The closing semicolon
// lets the scripts be joined with +.
const QString Household = QStringLiteral("CREATE TABLE Household (HouseholdID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                         "Name VARCHAR(40) COLLATE NOCASE, Active BOOLEAN NOT NULL DEFAULT 0);");
const QString Member = QStringLiteral("CREATE TABLE Member (MemberID INTEGER PRIMARY KEY AUTOINCREMENT, HouseholdID INTEGER "
                                      "REFERENCES Household (HouseholdID) ON DELETE CASCADE ON UPDATE CASCADE, "
                                      "Name VARCHAR(40) COLLATE NOCASE);");
const QString Index = QStringLiteral("CREATE INDEX MemberHousehold ON Member (HouseholdID);");

std::unique_ptr<Connection> database(const QString& script)
{
    // SQLite keeps a database of this name in memory.
    auto db = Connection::create(QStringLiteral(":memory:"));
    db->executeScript(script);
    return db;
}

} // namespace

class TestTableShape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void differencesAreNamed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("differences");
        // The typed parameters let a row pass a bare {} or a braced list, which could not be
        // streamed into the row directly.
        auto row = [](const char* tag, const QString& file, const QStringList& differences) {
            QTest::newRow(tag) << file << differences;
        };
        // Expected messages put ON UPDATE before ON DELETE, although Member declares them the
        // other way round.
        const QString cascade = QStringLiteral("REFERENCES Household (HouseholdID) ON UPDATE CASCADE ON DELETE CASCADE");
        row("the file's own table, view and index beside", Household + Member + Index
                + "CREATE TABLE Notes (Note TEXT); CREATE VIEW Names AS SELECT Name FROM Member;"
                  "CREATE INDEX MemberName ON Member (Name);",
            {});
        // Columns are matched by name, so their position does not count.
        row("columns in another order",
            "CREATE TABLE Household (Active BOOLEAN NOT NULL DEFAULT 0, Name VARCHAR(40) COLLATE NOCASE, "
            "HouseholdID INTEGER PRIMARY KEY AUTOINCREMENT);" + Member + Index,
            {});
        // Member's index is absent as well, but a missing table yields just the one sentence.
        row("a missing table", Household, {"Table Member is missing."});
        row("a missing column",
            "CREATE TABLE Household (HouseholdID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(40) COLLATE NOCASE);"
                + Member + Index,
            {"Household.Active is missing; a new file has BOOLEAN NOT NULL DEFAULT 0."});
        row("an added column", QString(Household).replace("Active", "Pets INTEGER, Active") + Member + Index,
            {"Household.Pets (INTEGER) is not in a new file."});
        row("a narrower text", QString(Household).replace("VARCHAR(40)", "VARCHAR(20)") + Member + Index,
            {"Household.Name is VARCHAR(20) COLLATE NOCASE; a new file has VARCHAR(40) COLLATE NOCASE."});
        row("text that tells case apart", QString(Household).replace(" COLLATE NOCASE", "") + Member + Index,
            {"Household.Name is VARCHAR(40); a new file has VARCHAR(40) COLLATE NOCASE."});
        row("Null allowed where a new file refuses it", QString(Household).replace(" NOT NULL", "") + Member + Index,
            {"Household.Active is BOOLEAN DEFAULT 0; a new file has BOOLEAN NOT NULL DEFAULT 0."});
        row("a key that is no AutoNumber", QString(Household).replace(" AUTOINCREMENT", "") + Member + Index,
            {"Household.HouseholdID is INTEGER PRIMARY KEY; a new file has INTEGER PRIMARY KEY AUTOINCREMENT."});
        // The pattern stops before the next comma, leaving "HouseholdID INTEGER, Name ...". The
        // column still matches, so the relationship alone is reported.
        row("a missing relationship", Household + QString(Member).replace(QRegularExpression(" REFERENCES[^,]+"), "") + Index,
            {"The relationship of Member.HouseholdID is missing; a new file has " + cascade + "."});
        // Without the clauses SQLite applies NO ACTION to both, and the message spells that out.
        row("a relationship that does not cascade",
            Household + QString(Member).replace(" ON DELETE CASCADE ON UPDATE CASCADE", "") + Index,
            {"The relationship of Member.HouseholdID is REFERENCES Household (HouseholdID) ON UPDATE NO ACTION "
             "ON DELETE NO ACTION; a new file has " + cascade + "."});
        row("a missing index", Household + Member,
            {"The index MemberHousehold on Member is missing; a new file has INDEX ON (HouseholdID)."});
        // Indexes are paired by name, so this gives one changed index, not one missing and one
        // added.
        row("an index of the name on other columns", Household + Member + QString(Index).replace("(HouseholdID)", "(Name)"),
            {"The index MemberHousehold on Member is INDEX ON (Name); a new file has INDEX ON (HouseholdID)."});
        // The first row adds the same index without UNIQUE and expects no difference.
        row("an added unique index, which refuses rows",
            Household + Member + Index + "CREATE UNIQUE INDEX MemberName ON Member (Name);",
            {"The index MemberName on Member (UNIQUE INDEX ON (Name)) is not in a new file."});
    }

    // What the program relies on is compared; what the file adds beside it is its own.
    void differencesAreNamed()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, differences);
        auto reference = database(Household + Member + Index);
        // The file goes first and the reference second; swapped, a missing column would read as an
        // added one. The list comparison also fixes the number and order of the sentences.
        QCOMPARE(shapeDifferences(*database(file), *reference), differences);
    }
};

QTEST_GUILESS_MAIN(TestTableShape)
#include "tst_tableshape.moc"
