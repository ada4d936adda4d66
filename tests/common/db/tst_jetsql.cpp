/*
 * Checks the translation of Jet's SQL into SQLite's from two sides. Some tests compare the
 * translated text character by character; others run Jet statements on a small database and
 * compare the rows or values, which shows whether the translation also means the same. The last
 * tests cover queries wrapped in parentheses by DerivedTable, both those that must work and those
 * that must be refused. Each test that needs a database builds its own, so the order of the tests
 * does not matter.
 */
#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/DerivedTable.h"
#include "db/JetSql.h"
#include "db/Recordset.h"

#include <QTest>

namespace {

// Four clients that tell the conditions apart; "today" is 3/5/2011.
const QString conditionRows = QStringLiteral(
    "INSERT INTO Client (ClientID, LastName, NumberOfBags, BirthDate, Active, ZipCode) VALUES"
    " (1, 'Smith', 3, '1955-06-01', 1, '02134'),"
    " (2, 'O''Brien', 7, '1970-01-01', 0, '12345'),"
    " (3, NULL, NULL, NULL, 0, NULL),"
    " (4, 'smithers', 5, '2011-02-20 09:30:00', 1, '12000');");

} // namespace

// Qt Test runs the private slots and calls a slot once for each row that the slot of the same name
// ending in _data supplies. Columns are fetched by name, so a renamed column has to be changed in
// both.
class TestJetSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected text is exact down to its blanks, so a change in the spacing of the output
    // fails here even where SQLite would not care.
    void translatesJetText_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        auto row = [](const char* name, const char* jet, const char* sqlite) {
            QTest::newRow(name) << QString::fromUtf8(jet) << QString::fromUtf8(sqlite);
        };
        // Text in double quotes is rewritten with single quotes, since SQLite takes a
        // double-quoted word for a name first. The # marks inside either kind of text start no
        // date.
        row("hash inside a string", "SELECT * FROM T WHERE A = 'No. #5#' AND B = \"#1/2/2003#\"",
            "SELECT * FROM T WHERE A = 'No. #5#' AND B = '#1/2/2003#'");
        // Changing the quotes changes what must be doubled: the apostrophe in O'Brien now needs a
        // second one, and the doubled double quotes shrink to single ones.
        row("double quotes", "SELECT \"O'Brien\", \"say \"\"hi\"\"\" FROM T",
            "SELECT 'O''Brien', 'say \"hi\"' FROM T");
        row("bracketed names untouched", "SELECT [True], [Left(x)] FROM [Date & Now]",
            "SELECT [True], [Left(x)] FROM [Date & Now]");
        // One bracketed name with a bang is split there into a table and a column, each in its own
        // brackets.
        row("bang name", "SELECT [FoodService!FoodServiceDate] FROM FoodService",
            "SELECT [FoodService].[FoodServiceDate] FROM FoodService");
        // Only the star goes; the blanks on both sides of it stay, hence the two spaces in the
        // result.
        row("delete star", "DELETE * FROM Client WHERE ((ClientID)=5)", "DELETE  FROM Client WHERE ((ClientID)=5)");
        // Dates are read month first and written year first, so they order correctly as text. A
        // time is added only when it is given, 2:07:09 PM becoming 14:07:09, and the two-digit
        // year 03 is read as 2003.
        row("date literals", "WHERE d BETWEEN #01/01/1950# And #12/31/1960# OR d = #3/5/2011 2:07:09 PM# OR d = #1/2/03#",
            "WHERE d BETWEEN '1950-01-01' And '1960-12-31' OR d = '2011-03-05 14:07:09' OR d = '2003-01-02'");
        // A time of midnight is dropped, so the literal equals a date stored without a time.
        row("midnight is a date", "WHERE d = #3/5/2011 0:00:00#", "WHERE d = '2011-03-05'");
        row("invalid date left for the database", "WHERE d = #13/45/2011#", "WHERE d = #13/45/2011#");
        // After a dot, False is a column's name and stays; only the free-standing words become 1
        // and 0.
        row("true and false", "WHERE Active = True OR T.False = False", "WHERE Active = 1 OR T.False = 0");
        row("CBool", "WHERE CBool(Client.Active) = True", "WHERE jet_yesno(Client.Active) = 1");
        // The test is put in parentheses of its own, so a NOT before it or an operator after it
        // applies to the whole.
        row("IsNull", "WHERE IsNull(Client.LastName) AND NOT (IsNull(x))",
            "WHERE (Client.LastName IS NULL) AND NOT ((x IS NULL))");
        // In SQLite a function's result carries no column's collation, so without the added one a
        // comparison with the left part would heed case.
        row("Left", "WHERE LEFT(FoodService.NumberOfBags, 2) = 12",
            "WHERE (jet_left(FoodService.NumberOfBags, 2) COLLATE JET_NOCASE) = 12");
        // LEFT is a call only when a parenthesis follows it.
        row("left join is no call", "FROM (A LEFT JOIN B ON A.ID = B.ID)", "FROM (A LEFT JOIN B ON A.ID = B.ID)");
        row("InStr", "WHERE InStr(1, Client.LastName, 'O''B') > 0", "WHERE jet_instr(1, Client.LastName, 'O''B') > 0");
        // A chain of & becomes one call with all its operands. The operator binds more loosely
        // than + and more tightly than =, so "x + 1 & y" joins the sum with y, and the comparison
        // takes the whole joined text.
        row("concatenation", "SELECT a & \", \" & b AS N, x + 1 & y FROM T WHERE a & b = 'z'",
            "SELECT (jet_concat(a, ', ', b) COLLATE JET_NOCASE) AS N, (jet_concat(x + 1, y) COLLATE JET_NOCASE) FROM T "
            "WHERE (jet_concat(a, b) COLLATE JET_NOCASE) = 'z'");
        // Calls inside arguments are translated too, at each depth, and the joined text inside
        // Left keeps its own collation.
        row("nested calls", "SELECT IIf(IsNull(a), Left(b & c, 1), Len(d)) FROM T",
            "SELECT (CASE WHEN (a IS NULL) THEN (jet_left((jet_concat(b, c) COLLATE JET_NOCASE), 1) COLLATE JET_NOCASE) "
            "ELSE length(d) END) FROM T");
        // The arguments are taken in pairs of condition and value. There is no ELSE, so the result
        // is Null when no condition holds, and a final True, written as 1, serves as the default.
        row("switch", "SELECT Switch(g = \"M\", \"Male\", IsNull(g), Null, True, Switch(a > 1, 'x', b, 'y')) FROM T",
            "SELECT (CASE WHEN g = 'M' THEN 'Male' WHEN (g IS NULL) THEN Null WHEN 1 THEN (CASE WHEN a > 1 THEN 'x' "
            "WHEN b THEN 'y' END) END) FROM T");
        row("switch with an odd number of arguments left for the database", "SELECT Switch(a, 1, b) FROM T",
            "SELECT Switch(a, 1, b) FROM T");
        // Now is accepted with and without parentheses, and both forms give the same call.
        row("now and date", "SELECT DateDiff(\"yyyy\", BirthDate, Now), Now(), Date() FROM T",
            "SELECT jet_datediff('yyyy', BirthDate, jet_now()), jet_now(), jet_date() FROM T");
        // Both joined tables supply columns, so no two result rows stand for the same pair of
        // records and the word can simply be dropped.
        row("distinctrow without effect",
            "SELECT DISTINCTROW Client.LastName AS [Last Name], Family.LastName AS [Family Last Name] FROM "
            "(Client INNER JOIN Family ON Family.ClientID = Client.ClientID) ORDER BY Family.LastName ASC",
            "SELECT Client.LastName AS [Last Name], Family.LastName AS [Family Last Name] FROM "
            "(Client INNER JOIN Family ON Family.ClientID = Client.ClientID) ORDER BY Family.LastName ASC");
        // Family is joined but supplies no column, so a client with several members would repeat.
        // Grouping by the rowid of the tables that do supply columns, Client and L1, leaves one
        // row for each pair of records; the clause must stand before ORDER BY.
        row("distinctrow over the supplying table",
            "SELECT DISTINCTROW Client.ClientID, L1.Description FROM ((Client INNER JOIN Family ON "
            "Family.ClientID = Client.ClientID) LEFT JOIN Origin L1 ON L1.ID = Client.OriginID) WHERE "
            "(Family.LastName = 'Smith') ORDER BY Client.ClientID",
            "SELECT Client.ClientID, L1.Description FROM ((Client INNER JOIN Family ON "
            "Family.ClientID = Client.ClientID) LEFT JOIN Origin L1 ON L1.ID = Client.OriginID) WHERE "
            "(Family.LastName = 'Smith') GROUP BY Client.rowid, L1.rowid ORDER BY Client.ClientID");
        // "Client.*" counts as columns supplied by Client, and the grouping has to go before the
        // semicolon that ends the statement.
        row("distinctrow before a closing semicolon",
            "SELECT DISTINCTROW Client.* FROM Client INNER JOIN Family ON Family.ClientID = Client.ClientID;",
            "SELECT Client.* FROM Client INNER JOIN Family ON Family.ClientID = Client.ClientID GROUP BY Client.rowid ;");
        // The inner query has no alias, yet "Volunteer.TypeID" refers to it by its table's name.
        // The table's name is therefore added as the alias; without it the reference would find
        // nothing.
        row("derived table named after its table",
            "SELECT VolunteerID, (SELECT D FROM VT WHERE VT.ID=Volunteer.TypeID) AS T FROM (SELECT * FROM Volunteer) "
            "ORDER BY LastName",
            "SELECT VolunteerID, (SELECT D FROM VT WHERE VT.ID=Volunteer.TypeID) AS T FROM (SELECT * FROM Volunteer) "
            "AS Volunteer ORDER BY LastName");
        row("derived table with its alias", "SELECT * FROM (SELECT * FROM Client) AS C", "SELECT * FROM (SELECT * FROM Client) AS C");
        // The arguments themselves contain $1, $2 and $3, and must come through unchanged while
        // the calls around them are rewritten.
        row("argument markers inside strings", "SELECT IIf(a, '$1', \"$3\"), InStr(1, x, '$2'), Format$(n, \"$1,##0\") FROM T",
            "SELECT (CASE WHEN a THEN '$1' ELSE '$3' END), jet_instr(1, x, '$2'), (jet_format(n, '$1,##0') COLLATE JET_NOCASE) "
            "FROM T");
        row("keywords inside strings", "SELECT 'True & IsNull(x) DELETE * DISTINCTROW' FROM T",
            "SELECT 'True & IsNull(x) DELETE * DISTINCTROW' FROM T");
        // The rewritten call is put on one line, where a kept line comment would swallow the
        // closing parenthesis and all that follows, so comments inside arguments are dropped.
        row("line comment closing call arguments", "SELECT Len('abc' -- note\n) AS n, IIf(a, -- yes\n 1, 0) FROM T",
            "SELECT length('abc') AS n, (CASE WHEN a THEN 1 ELSE 0 END) FROM T");
        // The comment between the operands is dropped for the same reason, but the one after the
        // expression stays, as its line break still ends it.
        row("line comment inside concatenation", "SELECT a & -- first\n b -- last\nFROM T",
            "SELECT (jet_concat(a, b) COLLATE JET_NOCASE) -- last\nFROM T");
        // Only compared texts with letters beyond ASCII get the collation, on whichever side of
        // the operator they stand. 'Pena' and 'x' go without, and so do the operands of IN and
        // LIKE. An explicit COLLATE takes precedence over the column's own in SQLite.
        row("compared text beyond A-Z", "SELECT * FROM T WHERE a = 'Peña' OR b BETWEEN 'x' And 'é' OR 'Ñ' <> c "
            "OR d IN ('é') OR e LIKE 'é%' OR f = 'Pena'",
            "SELECT * FROM T WHERE a = 'Peña' COLLATE JET_NOCASE OR b BETWEEN 'x' And 'é' COLLATE JET_NOCASE "
            "OR 'Ñ' COLLATE JET_NOCASE <> c OR d IN ('é') OR e LIKE 'é%' OR f = 'Pena'");
        // In an UPDATE both the assignment and the condition keep their text.
        row("text beyond A-Z outside a query", "UPDATE T SET a = 'é' WHERE b = 'é'", "UPDATE T SET a = 'é' WHERE b = 'é'");
        // The grouping starts on a new line, because on the same line it would become part of the
        // comment.
        row("distinctrow before a closing line comment",
            "SELECT DISTINCTROW Client.* FROM Client INNER JOIN Family ON Family.ClientID = Client.ClientID -- all",
            "SELECT Client.* FROM Client INNER JOIN Family ON Family.ClientID = Client.ClientID -- all\n"
            "GROUP BY Client.rowid");
    }
    void translatesJetText()
    {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        // Only text is handled here and no database is opened, so a row may be a mere fragment
        // such as a lone WHERE.
        QCOMPARE(JetSql::translate(jet), sqlite);
    }

    // The passes visit each token a bounded number of times, so a statement at the depth
    // SQLite accepts translates at once; a deeper one is refused before any pass runs.
    void nestingIsTranslatedToTheLimitAndRefusedBeyond()
    {
        // The refusal message compared below names the same limit, so the two have to change
        // together.
        const int limit = 1000;
        // A depth of 2 gives "SELECT Left(Left('abc', 1), 1)".
        auto nestedLeft = [](int depth) {
            return QStringLiteral("SELECT ") + QStringLiteral("Left(").repeated(depth) + QStringLiteral("'abc'")
                + QStringLiteral(", 1)").repeated(depth);
        };
        // Exactly at the limit the statement still passes, and each level has gained its own call
        // and its own collation.
        QCOMPARE(JetSql::translate(nestedLeft(limit)),
                 QStringLiteral("SELECT ") + QStringLiteral("(jet_left(").repeated(limit) + QStringLiteral("'abc'")
                     + QStringLiteral(", 1) COLLATE JET_NOCASE)").repeated(limit));
        // The exact message is compared, so an error from some other cause does not pass for the
        // refusal.
        try {
            JetSql::translate(QStringLiteral("SELECT ") + QStringLiteral("Len(").repeated(4000) + QStringLiteral("'a'")
                              + QStringLiteral(")").repeated(4000));
            QFAIL("translated");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), QStringLiteral("The statement nests parentheses more than 1000 levels deep."));
        }
    }

    // Each condition as the SQL builder writes it for its phrases.
    void builderConditionsSelectTheRightRows_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("keys");
        // The condition is also the row's name, so a failure shows the SQL that caused it.
        auto row = [](const char* condition, QStringList keys) {
            QTest::newRow(condition) << QString::fromUtf8(condition) << keys;
        };
        row("Client.LastName = 'O''Brien'", {"2"});
        row("Client.LastName = 'SMITH'", {"1"});
        // Client 3 has no name and is missing here, since a comparison with Null is never true.
        // NOT does not bring such rows back either: of the four clients, "NumberOfBags < 5" takes
        // 1, its negation takes 2 and 4, and neither takes 3.
        row("Client.LastName <> 'Smith'", {"2", "4"});
        row("Client.NumberOfBags < 5", {"1"});
        row("NOT (Client.NumberOfBags < 5)", {"2", "4"});
        row("Client.NumberOfBags <= 5", {"1", "4"});
        row("NOT (Client.NumberOfBags <= 5)", {"2"});
        row("Client.NumberOfBags > 5", {"2"});
        row("NOT (Client.NumberOfBags > 5)", {"1", "4"});
        row("Client.NumberOfBags >= 5", {"2", "4"});
        row("NOT (Client.NumberOfBags >= 5)", {"1"});
        // The search ignores case, so 'MIT' is found in both Smith and smithers.
        row("InStr(1, Client.LastName, 'MIT') > 0", {"1", "4"});
        row("NOT (InStr(1, Client.LastName, 'MIT') > 0)", {"2"});
        row("LEFT(Client.LastName, 2) = 'sm'", {"1", "4"});
        row("NOT (LEFT(Client.LastName, 2) = 'sm')", {"2"});
        // The left part of a number has to come back as a number: SQLite holds no text equal to a
        // number when no column type converts it, so the text '3' would match nothing.
        row("LEFT(Client.NumberOfBags, 1) = 3", {"1"});
        // The left part of a text stays text and keeps its leading zero.
        row("LEFT(Client.ZipCode, 2) = '02'", {"1"});
        row("LEFT(Client.ZipCode, 2) = '12'", {"2", "4"});
        row("Client.BirthDate BETWEEN #01/01/1950# And #12/31/1960#", {"1"});
        row("NOT (Client.BirthDate BETWEEN #01/01/1950# And #12/31/1960#)", {"2", "4"});
        // Read month first, the range runs from February 3 to March 5 and takes client 4, born on
        // February 20. Read day first, it would start on March 2 and miss that client.
        row("Client.BirthDate BETWEEN #2/3/2011# And #3/5/2011#", {"4"});
        row("NOT (Client.BirthDate BETWEEN #2/3/2011# And #3/5/2011#)", {"1", "2"});
        row("Client.LastName LIKE '%MIT%'", {"1", "4"});
        row("NOT (Client.LastName LIKE '%MIT%')", {"2"});
        row("IsNull(Client.LastName)", {"3"});
        row("NOT (IsNull(Client.LastName))", {"1", "2", "4"});
        row("CBool(Client.Active) = True", {"1", "4"});
        row("CBool(Client.Active) = False", {"2", "3"});
        row("Client.BirthDate = #06/01/1955#", {"1"});
        row("Client.BirthDate < Date()", {"1", "2", "4"});
    }
    void builderConditionsSelectTheRightRows()
    {
        QFETCH(QString, condition);
        QFETCH(QStringList, keys);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, conditionRows);
        // The order is fixed by the key, as the rows are compared with the expected list one by
        // one.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Client.ClientID FROM Client WHERE (%1) ORDER BY ClientID")
                                      .arg(condition)),
                 keys);
    }

    // The filter's text conditions and the search's LIKE ignore case for every letter, as
    // Jet does; the file's NOCASE columns and their index stay as every reader expects.
    void textComparesIgnoreCaseForEveryLetter_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("keys");
        auto row = [](const char* condition, QStringList keys) {
            QTest::newRow(condition) << QString::fromUtf8(condition) << keys;
        };
        row("LEFT(Client.LastName, 2) = 'él'", {"1", "4"});
        // Client 7 has no name and so fails the negated condition too.
        row("NOT (LEFT(Client.LastName, 2) = 'él')", {"2", "3", "5", "6"});
        row("Client.LastName = 'peña'", {"2"});
        row("Client.LastName <> 'ÉLAN'", {"2", "3", "5", "6"});
        row("Client.LastName BETWEEN 'élan' And 'ÉLAN'", {"1", "4"});
        row("InStr(1, Client.LastName, 'ñA') > 0", {"2"});
        row("Client.LastName LIKE '%peña%'", {"2"});
        // The underscore stands for one letter, here the E of PEÑA.
        row("Client.LastName LIKE 'p_ña'", {"2"});
        row("Client.LastName LIKE 'É%'", {"1", "4"});
        row("Client.LastName LIKE 'smith'", {"3"});
        // The long s folds to an ordinary s, so this pattern finds Smith as well.
        row("Client.LastName LIKE 'ſmith'", {"3"});
        // É takes two bytes in UTF-8 but must count as one character.
        row("Client.LastName LIKE '_LAN'", {"1", "4"});
        // The doubled backslash is a single one in the SQL. It makes the underscore an ordinary
        // character, so 'a_b' matches and 'axb' does not.
        row("Client.LastName LIKE 'a\\_b' ESCAPE '\\'", {"5"});
        row("Client.LastName LIKE '%Ø%'", {});
        // The second pattern comes from a column and is Null for each client but 6, which adds no
        // rows.
        row("Client.LastName LIKE '%x%' OR Client.LastName LIKE Client.FirstName", {"6"});
    }
    void textComparesIgnoreCaseForEveryLetter()
    {
        QFETCH(QString, condition);
        QFETCH(QStringList, keys);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "CREATE INDEX ClientLastName ON Client (LastName);"
            "INSERT INTO Client (ClientID, LastName, FirstName) VALUES (1, 'Élan', NULL), (2, 'PEÑA', NULL),"
            " (3, 'Smith', NULL), (4, 'élan', NULL), (5, 'a_b', NULL), (6, 'axb', 'AXB'), (7, NULL, NULL);"));
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Client.ClientID FROM Client WHERE (%1) ORDER BY ClientID")
                                      .arg(condition)),
                 keys);
        // Writes the names found back with the same text, which renews their entries in the index.
        // The check afterwards reports an error if the index no longer agrees with the order of
        // its column's collation.
        db->execute("UPDATE Client SET LastName = LastName || '' WHERE LastName LIKE 'é%'");
        QCOMPARE(firstColumn(*db, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }

    // The searches read a range of a NOCASE index for the ASCII start of their text, which
    // holds only while no other letters fold into ASCII ones than these two.
    void onlyTheLongSAndTheKelvinSignFoldIntoAscii()
    {
        QList<char32_t> intoAscii;
        // Starts at the first code point after ASCII and runs to the last one in Unicode.
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
            if (QChar::toCaseFolded(c) < 0x80)
                intoAscii << c;
        // The long s folds to s and the Kelvin sign to k. Should a newer Unicode table in Qt add
        // another, this fails, and the index ranges of the searches have to be reconsidered.
        QCOMPARE(intoAscii, (QList<char32_t>{0x017F, 0x212A}));
    }

    void nullsInFunctionsAndConcatenation()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (ClientID, LastName, FirstName) VALUES (1, 'Smith', NULL), (2, NULL, NULL),"
            " (3, 'Lee', 'Ann');"));
        // A Null operand joins as empty text, so the client without names still gives the bare ",
        // ".
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName & \", \" & FirstName FROM Client ORDER BY ClientID")),
                 (QStringList{"Smith, ", ", ", "Lee, Ann"}));
        // With both operands Null the result is Null and not an empty text, and InStr and Len pass
        // a Null on as well.
        auto rs = Recordset::open(*db, "SELECT LastName & FirstName, InStr(1, FirstName, 'a'), "
                                       "Len(FirstName) FROM Client WHERE ClientID = 2");
        QVERIFY(rs->field(0).isNull());
        QVERIFY(rs->field(1).isNull());
        QVERIFY(rs->field(2).isNull());
        // The first n of 'Ann' is at position 2, counted from 1 and found without regard to case.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT InStr(1, FirstName, 'N'), InStr(LastName, 'e') FROM Client "
                                                 "WHERE ClientID = 3")),
                 QStringList{"2"});
    }

    void textSortsAndGroupsWithoutRegardToCase()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (LastName, FirstName) VALUES ('smith', 'b'), ('Adams', 'a'), ('SMITH', 'a'), ('baker', 'c');"));
        // The two Smiths are ordered by the first name that follows, as their surnames count as
        // equal. By character codes "SMITH a" would come before "baker c".
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName & ' ' & FirstName AS N FROM Client ORDER BY N")),
                 (QStringList{"Adams a", "baker c", "SMITH a", "smith b"}));
        // Adams and baker form groups of one, while both spellings of Smith fall into one group of
        // two.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Count(*) FROM Client GROUP BY LastName ORDER BY LastName")),
                 (QStringList{"1", "1", "2"}));
    }

    // A plain DISTINCT would compare the values shown and merge two clients who share a name.
    void distinctRowKeepsRowsOfDifferentRecords()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (ClientID, LastName) VALUES (1, 'Smith'), (2, 'Lee'), (3, 'Lee'), (4, 'Ng');"
            "INSERT INTO Family (ClientID, LastName) VALUES (1, 'Smith'), (1, 'Smith'), (2, 'Lee'), (3, 'Lee');"));
        // Client 1 has two family rows but is one record; the two Lee clients are two records.
        QCOMPARE(firstColumn(*db, QStringLiteral(
                     "SELECT DISTINCTROW Client.LastName FROM (Client INNER JOIN Family ON Family.ClientID = "
                     "Client.ClientID) WHERE (Family.LastName <> 'x') ORDER BY Client.LastName")),
                 (QStringList{"Lee", "Lee", "Smith"}));
        // Now Family supplies a column too, so both family rows of client 1 appear. Client 4 has
        // no family row, and the inner join leaves it out.
        QCOMPARE(firstColumn(*db, QStringLiteral(
                     "SELECT DISTINCTROW Client.LastName, Family.FamilyMemberID FROM (Client INNER JOIN Family ON "
                     "Family.ClientID = Client.ClientID) ORDER BY Client.LastName")),
                 (QStringList{"Lee", "Lee", "Smith", "Smith"}));
    }

    // The grid queries format stored digits by position, so leading zeros stay. Stored dates
    // are read by position too, whatever the time zone, and only where a date is wanted.
    void functionsReadStoredValues_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("text");
        QTest::newRow("Social Security number") << "Format$('012345678', \"###-##-####\")" << "012-34-5678";
        QTest::newRow("telephone") << "Format$('2125550123', \"(###) ###-####\")" << "(212) 555-0123";
        // Digits fill the pattern from the right. Seven digits leave nothing for the area code,
        // but its parentheses are still written.
        QTest::newRow("seven-digit telephone") << "Format$('5550123', \"(###) ###-####\")" << "() 555-0123";
        QTest::newRow("whole number") << "Format$(123456789, \"###-##-####\")" << "123-45-6789";
        // Text that is not all digits does not fit the pattern and comes back as it is.
        QTest::newRow("not digits") << "Format$('12-ab', \"###-##-####\")" << "12-ab";
        QTest::newRow("grouped number") << "Format$(1234.5, \"#,##0.00\")" << "1,234.50";
        QTest::newRow("money with a dollar sign") << "Format$(-1234.5, \"$#,##0.00\")" << "-$1,234.50";
        // A negative amount shows alike in every window and report.
        QTest::newRow("negative currency") << "Format$(-1234.5, \"Currency\")" << "-$1,234.50";
        // A fraction of a cent is shown in full and not rounded to zero.
        QTest::newRow("currency of a fraction of a cent") << "Format$(-0.001, \"Currency\")" << "-$0.001";
        QTest::newRow("date") << "Format$('2004-03-03', \"mm/dd/yyyy\")" << "03/03/2004";
        QTest::newRow("short date of a date and time") << "Format$('2004-03-03 14:05:09', \"Short Date\")" << "3/3/2004";
        QTest::newRow("minutes are n") << "Format$('2004-03-03 14:05:09', \"m/d hh:nn:ss\")" << "3/3 14:05:09";
        // February 30 is returned unchanged, not carried over into March.
        QTest::newRow("no such day") << "Format$('2004-02-30', \"mm/dd/yyyy\")" << "2004-02-30";
        QTest::newRow("no such hour") << "Format$('2004-03-03 25:00:00', \"mm/dd/yyyy\")" << "2004-03-03 25:00:00";
        // Midnights are counted, not spans of 24 hours: 2004 is a leap year, so two midnights are
        // passed although only 25 hours go by.
        QTest::newRow("days between") << "DateDiff(\"d\", '2004-02-28 23:00:00', '2004-03-01')" << "2";
        // Full hours passed on the clock are counted: 0, 1, 2 and 3 o'clock make 4. Counting in
        // local time would lose one where daylight saving began that night.
        QTest::newRow("hours between") << "DateDiff(\"h\", '2004-03-27 23:59:59', '2004-03-28 03:00:00')" << "4";
    }
    void functionsReadStoredValues()
    {
        QFETCH(QString, expression);
        QFETCH(QString, text);
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT %1").arg(expression)), QStringList{text});
    }

    void dateFunctionsUseTheProgramsClock()
    {
        TestEnvironment env; // today is 3/5/2011, 14:07:09
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (ClientID, BirthDate) VALUES (1, '1960-12-31');"));
        auto rs = Recordset::open(*db,
            "SELECT Date(), Now, DateDiff(\"yyyy\", BirthDate, Now), DateDiff(\"d\", #3/1/2011#, Date()), "
            "Format$(BirthDate, \"mm/dd/yyyy\"), Format$(1234.5, \"Currency\"), Format$('012345678', \"&&&-&&-&&&&\") "
            "FROM Client");
        // A date without a time is read back as a date and time at midnight.
        QCOMPARE(rs->field(0).value(), QVariant(QDateTime(QDate(2011, 3, 5), QTime(0, 0))));
        QCOMPARE(rs->field(1).value(), QVariant(QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9))));
        // Only the years are subtracted, 2011 - 1960 = 51, although the 51st birthday is still
        // months away.
        QCOMPARE(rs->field(2).value().toInt(), 51);
        QCOMPARE(rs->field(3).value().toInt(), 4);
        QCOMPARE(rs->field(4).value().toString(), QStringLiteral("12/31/1960"));
        QCOMPARE(rs->field(5).value().toString(), QStringLiteral("$1,234.50"));
        // The & marks take digits by position just as # does, and the leading zero stays.
        QCOMPARE(rs->field(6).value().toString(), QStringLiteral("012-34-5678"));
    }

    // A window's query inside another keeps to its parentheses, whatever it ends with; a "--"
    // or "/*" that stands in a text or a name is no comment and stays.
    void aWindowsQueryStaysInsideItsParentheses_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("keys");
        // Left in place, the comment would hide the parenthesis that the wrapper puts after the
        // query.
        QTest::newRow("line comment at the end") << "SELECT * FROM Client WHERE NumberOfBags > 4 -- big" << QStringList{"2", "4"};
        // This comment ends at its line break. If the rest of the query were lost with it, all
        // four clients would be selected.
        QTest::newRow("line comment inside, condition after")
            << "SELECT * FROM Client -- all\nWHERE NumberOfBags > 4" << QStringList{"2", "4"};
        // SQLite lets an open block comment run to the end of the statement, which would take the
        // wrapper's closing parenthesis with it.
        QTest::newRow("block comment never closed") << "SELECT * FROM Client WHERE Active /* the active" << QStringList{"1", "4"};
        // Inside parentheses a semicolon would end the outer statement too early.
        QTest::newRow("semicolon and comment after it") << "SELECT * FROM Client WHERE Active; -- done" << QStringList{"1", "4"};
        QTest::newRow("dashes in a text") << "SELECT * FROM Client WHERE LastName <> '--' AND Active" << QStringList{"1", "4"};
        QTest::newRow("comment marks in a name")
            << "SELECT ClientID, LastName AS [a -- b /* c] FROM Client WHERE [a -- b /* c] LIKE 'smith%'" << QStringList{"1", "4"};
        // The parenthesis belongs to the name and must not be counted as closing anything.
        QTest::newRow("parenthesis in a backquoted name")
            << "SELECT ClientID, LastName AS `a) b` FROM Client WHERE `a) b` LIKE 'smith%'" << QStringList{"1", "4"};
    }
    void aWindowsQueryStaysInsideItsParentheses()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, keys);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, conditionRows);
        QStringList selected, counted;
        // A refusal is caught so that the failure shows its description.
        try {
            // The query is used in both places it can stand: as a list of keys in a condition, and
            // as a table to select from. Both have to take the same rows.
            selected = firstColumn(*db, QStringLiteral("SELECT ClientID FROM Client WHERE ")
                                            + DerivedTable::keyIn(QStringLiteral("Client.ClientID"), QStringLiteral("ClientID"), query)
                                            + QStringLiteral(" ORDER BY ClientID"));
            counted = firstColumn(*db, QStringLiteral("SELECT Count(*) FROM ") + DerivedTable::of(query) + QStringLiteral(" AS Q"));
        } catch (const TovaroError& e) {
            QFAIL(qPrintable(e.description()));
        }
        QCOMPARE(selected, keys);
        QCOMPARE(counted, QStringList{QString::number(keys.size())});
    }

    // Text whose parentheses do not pair would reach past the one that closes it (the outer
    // query's conditions then restrict only a part of it): it is refused, whatever it hides in.
    void aQueryWhoseParenthesesDoNotPairIsRefused_data()
    {
        QTest::addColumn<QString>("query");
        // The numbers of opening and closing parentheses are equal, so comparing totals would not
        // be enough: the first one closes before any has been opened.
        QTest::newRow("closes early") << "SELECT * FROM Client WHERE 1=1) OR (1=0";
        QTest::newRow("compound past the parenthesis")
            << "SELECT * FROM Client) UNION SELECT * FROM (SELECT * FROM Client";
        QTest::newRow("never closes") << "SELECT * FROM Client WHERE (Active";
        // If the two parentheses in backquotes were counted, all four would pair in order and the
        // text would pass. Only by skipping quoted names does the early closing one show.
        QTest::newRow("one backquoted in a name")
            << "SELECT * FROM Client `(` ) UNION SELECT * FROM (SELECT * FROM Client `)`";
    }
    void aQueryWhoseParenthesesDoNotPairIsRefused()
    {
        QFETCH(QString, query);
        // The error comes while the text is being put together, so no database is needed, and both
        // ways of wrapping must refuse.
        QVERIFY_THROWS_EXCEPTION(TovaroError, DerivedTable::of(query));
        QVERIFY_THROWS_EXCEPTION(TovaroError, DerivedTable::keyIn("Client.ClientID", "ClientID", query));
    }
};

QTEST_GUILESS_MAIN(TestJetSql)
#include "tst_jetsql.moc"
