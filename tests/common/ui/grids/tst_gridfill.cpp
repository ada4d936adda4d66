/*
 * Fills a real FlexGrid widget through PopulateDataGrid and checks what the user would see and be
 * told. A test makes a small database, installs a FakePrompter, formats the grid where its
 * headings matter, runs a query, then compares cell texts, row data and the messages caught. The
 * first column of a query becomes the row data and the others fill the grid from column 1, column
 * 0 being the marker's. Long results are read in part at first and finished from the event loop,
 * so the order of filling, showing and counting decides what a test proves.
 */
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "GridTexts.h"
#include "TestEnvironment.h"
#include "core/ShownText.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "TestSql.h"

#include <QTest>

using namespace basTovaro;

// The test functions share m_env, so the databases made in it carry different file names, in
// data-driven tests taken from the data tag.
class TestGridFill : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

    // Sets the column layout in the grid's "tag" property before FormatDataGrid is called. The
    // three entries become columns 1 to 3, with headings shown without the leading "<" or "^";
    // with column 0 that makes four columns.
    static void format(FlexGrid& grid)
    {
        grid.setProperty("tag", QStringLiteral("<Name,1400|City,1200|^Born,1000"));
        FormatDataGrid(&grid);
    }

    static const QString clientsQuery;
    // Its columns do not match the headings of format(): the Social Security number falls under
    // "City" and City, which addClients leaves Null, under "Born".
    static const QString numberedQuery;

    // Clients 1 to `count`: "Last<i>", Social Security number "<i>" in nine digits; client
    // `nullAt` has no EthnicOriginID, the others have their key.
    static void addClients(TestDatabase& db, int count, int nullAt)
    {
        // The recursive query counts from 1 to `count` inside the database, so thousands of rows
        // need one statement. With `nullAt` 0 no client matches the CASE, because the keys start
        // at 1.
        db.connection().executeScript(TestSql::of(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Client (ClientID, LastName, SocialSecurityNumber, EthnicOriginID) "
                           "SELECT i, 'Last' || i, printf('%09d', i), CASE WHEN i = %2 THEN NULL ELSE i END FROM n;")
                .arg(count)
                .arg(nullAt)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        basErrorHandler::SetLogFolder(m_env.folder());
    }

    void threeRecordsThenNone()
    {
        TestDatabase db(m_env, QStringLiteral("three.mdb"));
        FakePrompter prompts;
        // Brown goes in before Adams, so key order and name order differ. The row data compared
        // below can then match only if each key stays with its own row of the sorted result.
        const qint64 brown = db.insert(QStringLiteral("INSERT INTO Client (LastName, City, BirthDate) VALUES (?, ?, ?)"),
                                       {QStringLiteral("Brown"), QStringLiteral("Akron"), QDate(2004, 3, 3)});
        const qint64 adams = db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Adams')"));
        const qint64 clark = db.insert(QStringLiteral("INSERT INTO Client (LastName, City) VALUES ('Clark', 'Kent')"));
        FlexGrid grid;
        format(grid);

        PopulateDataGrid(&grid, clientsQuery);
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(grid.cols(), 4);
        QCOMPARE(rowTexts(grid, 0), (QStringList{"", "Name", "City", "Born"}));
        QCOMPARE(rowTexts(grid, 1), (QStringList{"", "Adams", "", ""}));
        QCOMPARE(rowTexts(grid, 2), (QStringList{"", "Brown", "Akron", "3/3/2004"}));
        QCOMPARE(rowTexts(grid, 3), (QStringList{"", "Clark", "Kent", ""}));
        QCOMPARE((QList<qint64>{grid.rowData(1), grid.rowData(2), grid.rowData(3)}),
                 (QList<qint64>{adams, brown, clark}));

        // Row 1 is marked before the refill: with no records left the grid keeps the heading and
        // one blank row, which has the marker but row data 0.
        MarkGridRow(&grid, 1, true);
        db.connection().execute("DELETE * FROM Client");
        PopulateDataGrid(&grid, clientsQuery);
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(rowTexts(grid, 1), (QStringList{RowMarker, "", "", ""}));
        QCOMPARE(grid.rowData(1), 0);
        QVERIFY(prompts.messages.isEmpty());
    }

    void emptySqlOnlyBlanksTheGrid()
    {
        FakePrompter prompts; // no database is open: nothing may be opened
        FlexGrid grid;
        format(grid);
        // Starts with two rows below the heading and leaves old content in both, a key in row 1
        // and a text in row 2, so the blanking has something to remove.
        grid.setRows(3);
        grid.setRowData(1, 5);
        grid.setTextMatrix(2, 1, QStringLiteral("old"));
        PopulateDataGrid(&grid, QString());
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(rowTexts(grid, 1), (QStringList{"", "", "", ""}));
        QCOMPARE(grid.rowData(1), 0);
        QVERIFY(prompts.messages.isEmpty());
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::newRow("no such column") << "SELECT Nope FROM Client" << "";
        // City is the first column here and so supplies the key. The client inserted by the test
        // has no City, which makes that key Null.
        QTest::newRow("key that is Null") << "SELECT City, LastName FROM Client" << "Error Number: \t94\r\n";
        QTest::newRow("not a SELECT") << "DELETE * FROM Client" << "";
    }
    void failuresAreReported()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        TestDatabase db(m_env, QStringLiteral("%1.mdb").arg(QLatin1String(QTest::currentDataTag())));
        db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Adams')"));
        FakePrompter prompts;
        FlexGrid grid;
        format(grid);
        PopulateDataGrid(&grid, sql);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.PopulateDataGrid")));
        QVERIFY(prompts.messages[0].text.contains(error));
        // The client must still be there, which shows that the DELETE was refused and not run.
        QCOMPARE(db.count(QStringLiteral("Client")), 1);
        // A failed fill must leave drawing switched on, or the grid would stop updating after the
        // error.
        QVERIFY(grid.redraw());
    }

    // The first screen shows before the last row is read: the rest arrives from the event
    // loop once the grid has painted (not before, nor while it is off screen), and asking for the
    // row count reads it at once.
    void rowsFollowFromTheEventLoop_data()
    {
        QTest::addColumn<bool>("askForTheCount");
        QTest::newRow("left to the event loop") << false;
        QTest::newRow("row count asked for") << true;
    }
    void rowsFollowFromTheEventLoop()
    {
        QFETCH(bool, askForTheCount);
        TestDatabase db(m_env, QStringLiteral("%1.mdb").arg(QLatin1String(QTest::currentDataTag())));
        addClients(db, 5000, 0);
        FakePrompter prompts;
        FlexGrid grid;
        format(grid);
        PopulateDataGrid(&grid, numberedQuery);
        // The model counts the rows held so far, without the heading. Calling grid.rows() here
        // would read the remaining records and spoil the test.
        const int held = grid.model()->rowCount();
        QVERIFY(held < 5000);
        QCOMPARE(rowTexts(grid, 1), (QStringList{"", "Last1", "000000001", ""}));
        // Lets the event loop run while the grid is still hidden; the row count must not grow.
        QTest::qWait(20);
        QCOMPARE(grid.model()->rowCount(), held);
        if (askForTheCount)
            QCOMPARE(grid.rows(), 5001);
        grid.show();
        // Keeps running the event loop until the rest has arrived or the time limit passes. The
        // 5000 model rows are 5001 grid rows with the heading.
        QTRY_COMPARE(grid.model()->rowCount(), 5000);
        QCOMPARE(grid.rows(), 5001);
        QCOMPARE(rowTexts(grid, 5000), (QStringList{"", "Last5000", "000005000", ""}));
        QCOMPARE(grid.rowData(5000), 5000);
        QVERIFY(prompts.messages.isEmpty());
    }

    // A key that is no whole number far down the list is reported when the reading reaches
    // it, under the routine's name; the rows before it stay.
    void aFailureWhileReadingOnIsReported()
    {
        TestDatabase db(m_env, QStringLiteral("nullkey.mdb"));
        // Only client 3000 lacks the key. Ordered by ClientID, the reading gets through 2999
        // records, so the grid ends with 3000 rows including the heading.
        addClients(db, 5000, 3000);
        FakePrompter prompts;
        FlexGrid grid;
        format(grid);
        PopulateDataGrid(&grid, QStringLiteral("SELECT EthnicOriginID, LastName, SocialSecurityNumber, City "
                                               "FROM Client ORDER BY ClientID"));
        grid.show();
        // Nothing may be reported yet: the bad key lies beyond the first rows, and the event loop
        // has not run since the fill.
        QVERIFY(prompts.messages.isEmpty());
        QTRY_COMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.PopulateDataGrid")));
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("Error Number: \t94\r\n")));
        QCOMPARE(grid.rows(), 3000);
        QCOMPARE(grid.textMatrix(2999, 1), QStringLiteral("Last2999"));
        // Asking for the count and a text after the failure must not start the reading again and
        // report it twice.
        QCOMPARE(prompts.messages.size(), 1);
    }

    // Showing a money cell of the first screen reads no further than the first screen: a row
    // far down that cannot be read fails only when the reading reaches it.
    void aMoneyColumnReadsNoFurtherThanTheFirstScreen()
    {
        TestDatabase db(m_env, QStringLiteral("money.mdb"));
        db.connection().executeScript(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO Payments (PaymentID, AmountPaid) SELECT i, i + 0.5 FROM n;");
        FakePrompter prompts;
        FlexGrid grid;
        format(grid);
        // SQLite's abs() fails with an integer overflow on the smallest 64-bit integer, and the
        // CASE evaluates it for payment 4000 alone. The rows before it read normally, so the error
        // shows how far the reading has gone.
        PopulateDataGrid(&grid, QStringLiteral("SELECT PaymentID, AmountPaid, "
                                               "CASE WHEN PaymentID = 4000 THEN abs(-9223372036854775807 - 1) END "
                                               "FROM Payments ORDER BY PaymentID"));
        // Payment 1 is 1 + 0.5, shown as "$1.50". Had this read on to row 4000, a message would
        // already be waiting at the check below.
        QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("$1.50"));
        grid.show();
        QVERIFY(prompts.messages.isEmpty());
        QTRY_COMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.PopulateDataGrid")));
    }

    // Cells are made as they are shown: texts, dates and numbers as the fields show them, a date
    // an older file stored with a "T" and a fraction of a second as the program's own.
    void cellsShowTheFieldsAsText()
    {
        TestDatabase db(m_env, QStringLiteral("kinds.mdb"));
        db.insert(QStringLiteral("INSERT INTO Client (ClientID, LastName, BirthDate, FEMAEligible, EmployerDurationYears) "
                                 "VALUES (7, 'Lee', #12/31/1960#, True, 3), (8, 'Ode', '1961-03-07T00:00:00.000', False, 0)"));
        db.insert(QStringLiteral("INSERT INTO Payments (PaymentID, ClientID, PaymentDate, AmountPaid) "
                                 "VALUES (1, 7, '2011-03-05 14:07:09', 12.5), (2, 8, '2011-03-06T09:30:00.000', 5)"));
        FakePrompter prompts;
        FlexGrid grid;
        // Each client has one payment, so grouping loses no rows and Max(PaymentDate) equals
        // PaymentDate. The last column is computed and not a table field, yet it must show as a
        // date in the same form.
        PopulateDataGrid(&grid, QStringLiteral(
            "SELECT Client.ClientID, LastName, BirthDate, FEMAEligible, EmployerDurationYears, PaymentDate, "
            "AmountPaid, Max(PaymentDate) FROM Client INNER JOIN Payments ON Payments.ClientID = Client.ClientID "
            "GROUP BY Client.ClientID"));
        QCOMPARE(rowTexts(grid, 1), (QStringList{"", "Lee", "12/31/1960", "True", "3", "3/5/2011 2:07:09 PM", "$12.50",
                                                 "3/5/2011 2:07:09 PM"}));
        QCOMPARE(rowTexts(grid, 2), (QStringList{"", "Ode", "3/7/1961", "False", "0", "3/6/2011 9:30:00 AM", "$5.00",
                                                 "3/6/2011 9:30:00 AM"}));
        QVERIFY(prompts.messages.isEmpty());
    }

    // A value of any length is shown by its start and a mark that it goes on, so the grid draws
    // at once; a character outside the basic plane is not cut in two.
    void aLongValueIsShownByItsStart_data()
    {
        // "value" is an SQL expression that is pasted into the query, so the long text is built by
        // the database; "shown" is the expected cell text.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        const QString more(QChar(0x2026));
        const int most = int(ShownText::MaxLength);
        // The mark counts towards the limit: MaxLength - 1 characters and the mark make MaxLength
        // in all.
        QTest::newRow("200 million characters") << "printf('%.*c', 200000000, 'x')" << QString(most - 1, 'x') + more;
        QTest::newRow("two bytes each") << "replace(printf('%.*c', 100000, 'x'), 'x', 'é')"
                                        << QString(most - 1, QChar(0xE9)) + more;
        // This character takes two QChars, so only whole pairs fit before the mark. Were the limit
        // 100, 99 places would hold 49 of them and one place would stay empty.
        QTest::newRow("two characters each") << "replace(printf('%.*c', 100000, 'x'), 'x', '😀')"
                                             << QStringLiteral("😀").repeated((most - 1) / 2) + more;
        // A text of exactly MaxLength characters is shown whole, without the mark.
        QTest::newRow("as long as is shown") << QString("printf('%.*c', %1, 'x')").arg(most) << QString(most, 'x');
    }
    void aLongValueIsShownByItsStart()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        TestEnvironment env;
        TestDatabase db(env);
        FakePrompter prompts;
        FlexGrid grid;
        format(grid);
        grid.resize(600, 200);
        PopulateDataGrid(&grid, "SELECT 1, " + value + ", 'Lee'");
        QVERIFY(prompts.messages.isEmpty());
        // Model row 0, column 0 is the grid's cell (1, 1), since the model leaves out the heading
        // row and the marker column.
        QVERIFY(grid.model()->index(0, 0).data().toString() == shown);
        QVERIFY(grid.textMatrix(1, 1) == shown);
        QCOMPARE(grid.textMatrix(1, 2), "Lee");
        grid.show();
        // Grabbing the widget makes it paint, so the long cell is really drawn and not only asked
        // for its text.
        QVERIFY(!grid.grab().isNull());
    }
};

const QString TestGridFill::clientsQuery =
    QStringLiteral("SELECT ClientID, LastName, City, BirthDate FROM Client ORDER BY LastName");
const QString TestGridFill::numberedQuery =
    QStringLiteral("SELECT ClientID, LastName, SocialSecurityNumber, City FROM Client ORDER BY ClientID");

// The grid is a widget and needs the application object that QTEST_MAIN creates.
QTEST_MAIN(TestGridFill)
#include "tst_gridfill.moc"
