/*
 * Runs PopulateDataGrid against temporary databases and compares the grid's cells, row data and
 * reported messages with what the query should give. The grid is first formatted from its tag,
 * then filled; the first column of a query becomes the row data and the remaining ones fill the
 * visible columns from 1 on. A FakePrompter is not passed to the code under test but collects its
 * messages, so it has to exist before the fill. Column 0 is left for the row marker, and a grid
 * without records still keeps one blank row under the header.
 */
#include "ui/FlexGrid.h"
#include "ui/basTovaroGrid.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "GridTexts.h"
#include "TestEnvironment.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"

#include <QElapsedTimer>
#include <QTest>

using namespace basTovaro;

class TestGridFill : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

    // FormatDataGrid takes its columns from the tag property, so the tag must be set first. Three
    // entries give four columns, because column 0 is added in front, and the leading < and ^ do
    // not show up in the header texts.
    static void format(FlexGrid& grid)
    {
        grid.setProperty("tag", QStringLiteral("<Name,1400|City,1200|^Born,1000"));
        FormatDataGrid(&grid);
    }

    static const QString clientsQuery;

private Q_SLOTS:
    // Qt Test calls this once before the first test, so errors provoked later are logged under the
    // test folder.
    void initTestCase()
    {
        basErrorHandler::SetLogFolder(m_env.folder());
    }

    void threeRecordsThenNone()
    {
        TestDatabase db(m_env, QStringLiteral("three.mdb"));
        FakePrompter prompts;
        // Brown is inserted before Adams, so a grid that ignored the ORDER BY would show the rows
        // and their keys in the wrong order.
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
        // Adams has neither city nor birth date; Null columns must come out as empty cells, not as
        // an error.
        QCOMPARE(rowTexts(grid, 1), (QStringList{"", "Adams", "", ""}));
        QCOMPARE(rowTexts(grid, 2), (QStringList{"", "Brown", "Akron", "3/3/2004"}));
        QCOMPARE(rowTexts(grid, 3), (QStringList{"", "Clark", "Kent", ""}));
        QCOMPARE((QList<qint64>{grid.rowData(1), grid.rowData(2), grid.rowData(3)}),
                 (QList<qint64>{adams, brown, clark}));

        // The marker is set before the refill to show that it survives in column 0, while the
        // texts and the key of row 1 are cleared.
        MarkGridRow(&grid, 1, true);
        db.connection().execute(QStringLiteral("DELETE * FROM Client"));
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
        // Leaves stale content in both data rows: a key in row 1 and a text in row 2. Afterwards
        // the grid must be back to the header and one blank row with key 0.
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
        // City comes first here and so serves as the key, but the inserted client has no city. A
        // Null is accepted in a visible column, yet not as the key.
        QTest::newRow("key that is Null") << "SELECT City, LastName FROM Client" << "Error Number: \t94\r\n";
        QTest::newRow("not a SELECT") << "DELETE * FROM Client" << "";
    }
    void failuresAreReported()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        // The row's tag names the file, so each data row works on a database of its own, such as
        // "no such column.mdb".
        TestDatabase db(m_env, QStringLiteral("%1.mdb").arg(QLatin1String(QTest::currentDataTag())));
        db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Adams')"));
        FakePrompter prompts;
        FlexGrid grid;
        format(grid);
        PopulateDataGrid(&grid, sql);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.PopulateDataGrid")));
        QVERIFY(prompts.messages[0].text.contains(error));
        // The count is still 1 after the DELETE row too, so the statement must be refused without
        // having been run.
        QCOMPARE(db.count(QStringLiteral("Client")), 1);
        // A failed fill must not leave painting switched off, or the grid would stay frozen on
        // screen.
        QVERIFY(grid.redraw());
    }

    // A table view of 100,000 clients must appear at once.
    void hundredThousandClients()
    {
        TestDatabase db(m_env, QStringLiteral("large.mdb"));
        db.connection().executeScript(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO Client (LastName, FirstName, MiddleInitial, SocialSecurityNumber, City) "
            "SELECT 'Last' || i, 'First' || i, 'M', printf('%09d', i), 'Akron' FROM n;"));
        FakePrompter prompts;
        FlexGrid grid;
        grid.resize(600, 400);
        grid.show();
        grid.setProperty("tag", QStringLiteral("Last,1400|First,1200|MI,400|SSN,1000|City,2000"));
        FormatDataGrid(&grid);

        QElapsedTimer clock;
        clock.start();
        PopulateDataGrid(&grid, QStringLiteral("SELECT ClientID, LastName, FirstName, MiddleInitial, "
                                               "SocialSecurityNumber, City FROM Client"));
        // Pending events, painting of the shown grid among them, are handled inside the timed
        // span, so the limit covers display as well as loading.
        QCoreApplication::processEvents();
        const qint64 elapsed = clock.elapsed();
        qInfo("100000 clients shown in %lld ms", elapsed);
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(grid.rows(), 100001);
        // Row 0 is the header, so client i stands in row i; column 4 is the SSN, which printf pads
        // to nine digits, turning 100000 into 000100000.
        QCOMPARE(grid.textMatrix(100000, 4), QStringLiteral("000100000"));
        QVERIFY(elapsed < 3000);
    }
};

// ClientID has to stay first, since the fill takes the row data from the first column.
const QString TestGridFill::clientsQuery =
    QStringLiteral("SELECT ClientID, LastName, City, BirthDate FROM Client ORDER BY LastName");

QTEST_MAIN(TestGridFill)
#include "tst_gridfill.moc"
