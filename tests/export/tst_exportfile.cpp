/*
 * Exports chosen grid columns from a test database to a delimited text file and checks the file's
 * lines, the SELECT behind it and the error log. A test changes rows through f->db, turns a
 * compact text into columns with columns(), calls f->write() and then reads f->lines(). The
 * statement and the log are read after write(), since they tell of the export just made. A
 * restriction from ExportStatement narrows the records, by key or by a window's query; without one
 * all clients are candidates. write() returns false when no row was selected.
 */
#include "ExportFixture.h"

#include "core/TovaroError.h"

#include <QRegularExpression>

#include <memory>

using ExportStatement::Column;

namespace {

// "Table|Field|Sort;Table|Field" as the grid's used columns.
QList<Column> columns(const QString& cellTexts)
{
    QList<Column> used;
    for (const QString& column : cellTexts.split(QLatin1Char(';'))) {
        const QStringList cells = column.split(QLatin1Char('|'));
        // value() gives an empty string for a missing cell, where indexing would go out of range.
        // "Client|City" so becomes {"Client", "City", ""}, a column without a sort.
        used.append({cells.value(0), cells.value(1), cells.value(2)});
    }
    return used;
}

} // namespace

class TestExportFile : public QObject {
    Q_OBJECT

    std::unique_ptr<ExportFixture> f;

private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each data row, so changes to
    // the database don't reach the next row. The _data functions run before init(), when f holds
    // no fixture; their rows therefore carry "%1" in place of a client's key.
    void init() { f = std::make_unique<ExportFixture>(); }
    // Destroys the fixture before the next one is built. Assigning in init() alone would construct
    // the new one while the old one still existed.
    void cleanup() { f.reset(); }

    // The columns in grid order under their display names, a list field through its lookup
    // table, each child joined once, the sorted columns in grid order.
    void statementOfColumnsWithSortAndList()
    {
        // Ethnic Origin has no sort, so it is missing from ORDER BY below. The child table Family
        // comes in by INNER JOIN, which drops clients without a member, and the list table by LEFT
        // JOIN, which keeps clients without an origin.
        QVERIFY(f->write(columns("Client|Last Name|Ascending;Client|Ethnic Origin;Family|First Name|Descending")));
        // The constructor is shared, and the write() above left its statement there; another
        // export in between would replace it.
        QCOMPARE(basTovaro::SQLConstructor().SQL(),
                 "SELECT Client.LastName AS [Last Name], L1.EthnicOriginDescription AS [Ethnic Origin], "
                 "Family.FirstName AS [First Name] FROM ((Client INNER JOIN Family ON Family.ClientID = "
                 "Client.ClientID) LEFT JOIN EthnicOrigin L1 ON L1.EthnicOriginID = Client.EthnicOriginID) "
                 "ORDER BY Client.LastName ASC, Family.FirstName DESC");
        // Brown has no family member, so is not in the file; a client without an ethnic origin
        // has an empty value.
        QCOMPARE(f->lines(), QStringList({"Last Name,Ethnic Origin,First Name", R"("Adams","","")",
                                          R"("Clark","Hispanic","")"}));
    }

    // Two child tables give a line per combination of their rows; a child table is joined once
    // however many of its columns are used.
    void childTablesGiveALinePerChildRow()
    {
        // Adams now has two family members and two payments, which makes 2 x 2 = 4 lines; Clark
        // has one of each and gets one line. Brown has neither and drops out.
        f->db.insert(QStringLiteral("INSERT INTO Family (ClientID, LastName) VALUES (?, 'Smythe')"), {f->adams});
        f->db.insert(QStringLiteral("INSERT INTO Payments (ClientID, AmountPaid) VALUES (?, 10)"), {f->adams});
        f->db.insert(QStringLiteral("INSERT INTO Payments (ClientID, AmountPaid) VALUES (?, 20)"), {f->adams});
        f->db.insert(QStringLiteral("INSERT INTO Payments (ClientID, AmountPaid) VALUES (?, 5)"), {f->clark});
        // Family is used again after the Payment History column. A second join for Relationship
        // would pair the members with each other and double Adams's lines to eight.
        QVERIFY(f->write(columns("Client|Last Name|Ascending;Family|Last Name|Ascending;Payment History|Amount Paid|"
                                 "Ascending;Family|Relationship")));
        // Two columns are called Last Name, so the later one gets its table's name in front:
        // "Family Last Name".
        QCOMPARE(f->lines(), QStringList({"Last Name,Family Last Name,Amount Paid,Relationship",
                                          R"("Adams","Smith","10","Son")", R"("Adams","Smith","20","Son")",
                                          R"("Adams","Smythe","10","")", R"("Adams","Smythe","20","")",
                                          R"("Clark","Jones","5","Daughter")"}));
    }

    // Every field of a table taken whole, in dictionary order, key fields included, its sort
    // ignored; a field chosen again is reported and held once.
    void allFieldsOfATable()
    {
        // The new row's key is kept because the whole table is exported, key fields included, and
        // the expected line has to show it.
        const qint64 income = f->db.insert(
            QStringLiteral("INSERT INTO Income (ClientID, Amount, DocumentName) VALUES (?, 250.75, 'pay.pdf')"),
            {f->adams});
        // Income Amount is already among the fields that [All fields] brought in, so choosing it
        // again must add no sixth Income column.
        QVERIFY(f->write(columns("Client|Last Name;Income|[All fields]|Descending;Income|Income Amount")));
        QCOMPARE(f->lines(),
                 QStringList({"Last Name,Income Item ID,Client ID,Income Source,Income Amount,Document Name",
                              QStringLiteral(R"("Adams","%1","%2","","250.75","pay.pdf")").arg(income).arg(f->adams)}));
        // The only sort asked for was Descending on [All fields], so a statement without ORDER BY
        // shows that it was ignored.
        QVERIFY(!basTovaro::SQLConstructor().SQL().contains("ORDER BY"));
        QVERIFY(f->env.errorLog().contains("clsSQLConstructor.AddField"));
    }

    // Each value as the file holds it: in double quotes, inner quotes doubled, line breaks as
    // blanks, dates mm/dd/yyyy, numbers plain; Social Security and telephone numbers and the
    // Yes/No flags as the main table's field of the column's heading shows them.
    void values_data()
    {
        QTest::addColumn<QString>("mainTable");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("setUp"); // %1: the key of the client, Adams
        QTest::addColumn<QString>("bound"); // the value of a "?" in setUp
        QTest::addColumn<QString>("expected");
        // bound comes last here so that it can have a default, but it is streamed before expected,
        // in the order of the addColumn() calls. Qt Test reads a streamed const char* as UTF-8,
        // which the letters beyond ASCII rely on.
        auto row = [](const char* name, const char* mainTable, const char* used, const char* setUp,
                      const char* expected, const char* bound = "") {
            QTest::newRow(name) << mainTable << used << setUp << bound << expected;
        };
        // Null and empty text can't be told apart in the file: both are a pair of quotes.
        row("Null", "Client", "Client|City", "UPDATE Client SET City = Null WHERE ClientID = %1", R"("")");
        row("empty text", "Client", "Client|City", "UPDATE Client SET City = '' WHERE ClientID = %1", R"("")");
        row("letters beyond ASCII", "Client", "Client|City", "UPDATE Client SET City = 'Peñasco' WHERE ClientID = %1",
            R"("Peñasco")");
        // The comma inside the quotes belongs to the value; the one between the closing and the
        // next opening quote separates the columns.
        row("inner quotes doubled", "Client", "Client|City;Client|Last Name",
            R"(UPDATE Client SET City = 'The "Oaks", Lot 5' WHERE ClientID = %1)", R"("The ""Oaks"", Lot 5","Adams")");
        // The text goes in as the value of "?", so its quotes and line break need no quoting in
        // the SQL. CR LF leaves two blanks, one for each character.
        row("letters beyond ASCII, quotes and a line break", "Client", "Client|City",
            "UPDATE Client SET City = ? WHERE ClientID = %1", R"("Peña ""Vieja""  Norte")", "Peña \"Vieja\"\r\nNorte");
        // The value ends in three quotes: two for the doubled inner quote and one that closes the
        // value.
        row("a long text with a quote at its end", "Client", "Client|Address",
            "UPDATE Client SET Address = ? WHERE ClientID = %1", R"("1234 North Meridian Street, Suite ""B""")",
            "1234 North Meridian Street, Suite \"B\"");
        // The blanks are counted by character: two for CR LF, one for LF and one for CR.
        row("CR LF, LF and CR each a blank", "Client", "Client|Address",
            "UPDATE Client SET Address = ? WHERE ClientID = %1", R"("1 Elm St  Apt 2 Rear Door")",
            "1 Elm St\r\nApt 2\nRear\rDoor");
        // With no setUp the date is the one the fixture gave Adams.
        row("date", "Client", "Client|Birth Date", "", R"("04/01/1955")");
        row("date with a time", "Client", "Client|Birth Date",
            "UPDATE Client SET BirthDate = #12/31/2010 18:30:00# WHERE ClientID = %1", R"("12/31/2010")");
        // The payment has to be inserted, as a client without one gives no line. The amounts keep
        // just the digits they need: 1234567.5 has no grouping or second decimal, and 20 has no
        // decimal point.
        row("money without sign or grouping", "Client", "Payment History|Amount Paid;Payment History|Amount Requested",
            "INSERT INTO Payments (ClientID, AmountPaid, AmountRequested) VALUES (%1, 1234567.5, 20)",
            R"("1234567.5","20")");
        // The heading and the database field differ, Employment against Employer: the grid uses
        // display names and the SQL in setUp uses field names.
        row("whole number", "Client", "Client|Employment Duration Years",
            "UPDATE Client SET EmployerDurationYears = 12 WHERE ClientID = %1", R"("12")");
        // The key is looked up by its description, so the row doesn't depend on how the list table
        // is numbered.
        row("list description", "Client", "Client|Ethnic Origin",
            "UPDATE Client SET EthnicOriginID = (SELECT EthnicOriginID FROM EthnicOrigin WHERE "
            "EthnicOriginDescription = 'White') WHERE ClientID = %1",
            R"("White")");
        row("Yes/No flags of the client", "Client", "Client|Eligible for FEMA?;Client|FEMA Contacted?",
            "UPDATE Client SET FEMAEligible = True, FEMAContacted = False WHERE ClientID = %1", R"("Yes","No")");
        row("Social Security number keeps its leading zero", "Client", "Client|Social Security Number",
            "UPDATE Client SET SocialSecurityNumber = '012345678' WHERE ClientID = %1", R"("012-34-5678")");
        // Digits are taken from the right: four, then three, then whatever is left goes in the
        // parentheses. 5550100 has seven, so the parentheses stay empty: "() 555-0100".
        row("telephone and fax numbers", "Client", "Client|Home Phone;Client|Fax;Client|Landlord Phone",
            "UPDATE Client SET HomePhone = '5551234567', Fax = '0123456789', LandlordPhone = '5550100' "
            "WHERE ClientID = %1",
            R"("(555) 123-4567","(012) 345-6789","() 555-0100")");
        // The text gets no telephone pattern, but the rules for quotes and line breaks still hold
        // for it.
        row("a telephone number's text that is not digits, as it is", "Client", "Client|Home Phone",
            "UPDATE Client SET HomePhone = ? WHERE ClientID = %1", R"("ask ""Bo"" at 555 0100")",
            "ask \"Bo\"\nat 555 0100");
        // Of the fifteen digits the last seven make 123-4567 and the other eight all go in the
        // parentheses, so none is lost.
        row("a telephone number of digits beyond its pattern", "Client", "Client|Home Phone",
            "UPDATE Client SET HomePhone = '123455551234567' WHERE ClientID = %1", R"("(12345555) 123-4567")");
        // The year is padded to four digits, giving 0999 and not 999.
        row("date before the year 1000", "Client", "Client|Birth Date",
            "UPDATE Client SET BirthDate = '0999-05-01' WHERE ClientID = %1", R"("05/01/0999")");
        row("Social Security number of zeros: none, blank", "Client", "Client|Social Security Number",
            "UPDATE Client SET SocialSecurityNumber = '000000000' WHERE ClientID = %1", R"("")");
        row("a family member's number alone reads as the client's", "Client", "Family|Social Security Number",
            "UPDATE Family SET SocialSecurityNumber = '012345678' WHERE ClientID = %1", R"("012-34-5678")");
        // The format follows the heading. With both columns chosen, the second can't share the
        // client's heading, so it matches no field of the main table and 012345678 stays without
        // hyphens. The first value is empty because Adams has no number.
        row("beside the client's, a family member's number keeps its digits", "Client",
            "Client|Social Security Number;Family|Social Security Number",
            "UPDATE Family SET SocialSecurityNumber = '012345678' WHERE ClientID = %1", R"("","012345678")");
        // The volunteer is a new record, so values() has to export by the key of this insert
        // instead of Adams's.
        row("Yes/No flag of a volunteer", "Volunteer", "Volunteer|Last Name;Volunteer|Active",
            "INSERT INTO Volunteer (LastName, Active) VALUES ('Young', True)", R"("Young","Yes")");
    }

    void values()
    {
        QFETCH(QString, mainTable);
        QFETCH(QString, used);
        QFETCH(QString, setUp);
        QFETCH(QString, bound);
        QFETCH(QString, expected);
        qint64 key = f->adams;
        if (!setUp.isEmpty()) {
            // An empty bound means that setUp has no "?", so a test of empty text must write '' in
            // the SQL itself, as "empty text" does. The result is used as a key just for
            // Volunteer, since most other rows are updates or add a child of Adams.
            const qint64 inserted = f->db.insert(setUp.arg(f->adams), bound.isEmpty() ? QVariantList() : QVariantList{bound});
            if (mainTable == QLatin1String("Volunteer"))
                key = inserted;
        }
        const QString keyField = basTovaro::TableMaster().GetPrimaryKeyFieldName(mainTable);
        // The restriction names the key field, and the key is passed separately. It limits the
        // file to one record, so the result is a single line whatever else the database holds.
        QVERIFY(f->write(columns(used), ExportStatement::recordRestriction(mainTable, keyField), {key},
                         QLatin1Char(','), mainTable));
        QCOMPARE(f->lines().value(1), expected);
        QCOMPARE(f->lines().size(), 2);
        QCOMPARE(f->env.errorLog(), "");
    }

    // The records of a window's view are those its query selects, whatever its text holds:
    // its own sort, nested selects of a filter, " ORDER BY" or " FROM" inside a quoted value.
    void recordsOfAWindowsView_data()
    {
        QTest::addColumn<QString>("windowSQL");
        QTest::addColumn<QStringList>("names");
        auto row = [](const char* name, const char* sql, const QStringList& names) {
            QTest::newRow(name) << QString::fromLatin1(sql) << names;
        };
        // The order of the names comes from the Ascending on the test's own column, so this row
        // and the next, which has no ORDER BY, expect the same list.
        row("details window's default query", "SELECT * FROM Client ORDER BY LastName", {"Adams", "Brown", "Clark"});
        row("table view's default query", "SELECT * FROM Client", {"Adams", "Brown", "Clark"});
        // Adams is found through the family member Smith and Clark through the city, so both
        // nested selects must survive.
        row("filter with nested selects",
            "SELECT * FROM Client WHERE ClientID IN(SELECT Family.ClientID FROM Family WHERE (Family.LastName = "
            "'Smith')) OR ClientID IN(SELECT Client.ClientID FROM Client WHERE (Client.City = 'Capital City'))",
            {"Adams", "Clark"});
        // Adams matches by Shelbyville; the first city matches nobody. Cutting the text at the
        // quoted ORDER BY would leave an open quote and brackets, while the real ORDER BY stands
        // at the end.
        row("ORDER BY and FROM inside a quoted value",
            "SELECT * FROM Client WHERE ClientID IN(SELECT Client.ClientID FROM Client WHERE (Client.City = "
            "'Springfield ORDER BY x FROM y' OR Client.City = 'Shelbyville')) ORDER BY LastName",
            {"Adams"});
        row("filter selecting nobody", "SELECT * FROM Client WHERE ClientID IN(SELECT Client.ClientID FROM Client "
                                       "WHERE (Client.City = 'Nowhere'))",
            {});
    }

    void recordsOfAWindowsView()
    {
        QFETCH(QString, windowSQL);
        QFETCH(QStringList, names);
        const bool written = f->write(columns("Client|Last Name|Ascending"),
                                      ExportStatement::viewRestriction("Client", "ClientID", windowSQL));
        // An empty selection must be reported as false, not as a file with just a heading.
        QCOMPARE(written, !names.isEmpty());
        // Wraps each expected name in quotes as the file does. The anchors matter: a bare (.*)
        // would also match the empty end of the name and add a second pair of quotes.
        QCOMPARE(f->lines().mid(1), names.replaceInStrings(QRegularExpression("^(.*)$"), R"("\1")"));
        QCOMPARE(f->env.errorLog(), "");
    }

    // A window's query runs only as part of one read-only SELECT: anything else is refused and
    // changes nothing.
    void aWindowsQueryThatWritesIsRefused()
    {
        // Placed between brackets, this text would close them early, add a DELETE and open them
        // again, so that the whole would still read as well-formed statements.
        const QString windowSQL = QStringLiteral("SELECT * FROM Client); DELETE FROM Client; SELECT * FROM (Client");
        QVERIFY_THROWS_EXCEPTION(TovaroError, f->write(columns("Client|Last Name"),
                                                       ExportStatement::viewRestriction("Client", "ClientID", windowSQL)));
        // The exception alone wouldn't show that the DELETE had not run; the three clients must
        // still be there, and no file may have been started.
        QCOMPARE(f->db.count("Client"), 3);
        QVERIFY(!QFile::exists(f->file));
    }

    // A statement without rows writes nothing: a file at the path keeps its content.
    void noRowsLeavesAnOldFile()
    {
        {
            // The inner block closes the file before the export, so "old" is on disk and the
            // handle is released.
            QFile old(f->file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // No client has this key, so the query is valid but selects nothing.
        QVERIFY(!f->write(columns("Client|Last Name"), ExportStatement::recordRestriction("Client", "ClientID"),
                          {f->adams + 1000}));
        QFile old(f->file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), "old");
    }

    void tabDelimited()
    {
        // The empty restriction and key list select all three clients. The delimiter replaces the
        // comma in the heading too, and values keep their quotes.
        QVERIFY(f->write(columns("Client|Last Name|Ascending;Client|City"), {}, {}, QLatin1Char('\t')));
        QCOMPARE(f->lines(), QStringList({"Last Name\tCity", "\"Adams\"\t\"Shelbyville\"",
                                          "\"Brown\"\t\"Springfield\"", "\"Clark\"\t\"Capital City\""}));
    }
};

// The test class is declared in this .cpp, so its moc output is included after it; Qt Test finds
// the slots by name through that meta-object.
QTEST_MAIN(TestExportFile)
#include "tst_exportfile.moc"
