#include "ui/grids/GridCells.h"

#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "TestSql.h"

#include <QTest>

namespace {

// Cells of one shown column whose texts are `texts` and whose row data count 1, 2, ...
void writeColumn(GridCells& cells, const QStringList& texts)
{
    cells.setRows(int(texts.size()) + 1);
    for (int r = 1; r <= texts.size(); ++r) {
        cells.setText(r, 1, texts[r - 1]);
        cells.setRowData(r, r);
    }
}

QStringList column(const GridCells& cells, int col)
{
    QStringList texts;
    for (int r = 1; r < cells.rows(); ++r)
        texts << cells.text(r, col);
    return texts;
}

QList<int> rowData(const GridCells& cells)
{
    QList<int> data;
    for (int r = 1; r < cells.rows(); ++r)
        data << cells.rowData(r);
    return data;
}

// Texts of a recordset's row: "<row>:<col>", so a test sees which row a grid row shows.
QString recordText(const Recordset& records, int row, int col)
{
    return QStringLiteral("%1:%2").arg(records.valueOfRow(row, 1).toString()).arg(col);
}

} // namespace

class TestGridCells : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

    // A database of `count` clients with keys 1 to count and last names "n1", "n2", ...;
    // client `nullAt` has no EthnicOriginID, the others have their key.
    std::unique_ptr<TestDatabase> clients(const QString& name, int count, int nullAt = 0)
    {
        auto db = std::make_unique<TestDatabase>(m_env, name);
        db->connection().executeScript(TestSql::of(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Client (ClientID, LastName, EthnicOriginID) "
                           "SELECT i, 'n' || i, CASE WHEN i = %2 THEN NULL ELSE i END FROM n;")
                .arg(count)
                .arg(nullAt)));
        return db;
    }

private Q_SLOTS:
    // Rows of a recordset hold no texts of their own: a written text wins, and rows move with
    // their written texts and data.
    void writtenTextsWinOverTheRecordsets()
    {
        auto db = clients(QStringLiteral("written.mdb"), 3);
        GridCells cells;
        cells.setCols(3);
        cells.setText(0, 1, QStringLiteral("Name"));
        cells.setText(1, 0, QStringLiteral("marker"));
        cells.showRecords(Recordset::open(db->connection(), "SELECT ClientID, LastName FROM Client"), 1,
                          recordText);
        QCOMPARE(cells.rows(), 4);
        QCOMPARE(cells.text(0, 1), QStringLiteral("Name"));
        QCOMPARE(cells.text(1, 0), QStringLiteral("n1:0")); // row 1 was replaced, marker and all
        QCOMPARE(rowData(cells), (QList<int>{1, 2, 3}));

        cells.setText(2, 1, QStringLiteral("edited"));
        cells.setText(2, 2, QString());
        QCOMPARE(column(cells, 1), (QStringList{"n1:1", "edited", "n3:1"}));
        QCOMPARE(cells.text(2, 2), QString());

        cells.removeRow(1);
        cells.setCols(4);
        QCOMPARE(column(cells, 1), (QStringList{"edited", "n3:1"}));
        QCOMPARE(column(cells, 3), (QStringList{"n2:3", "n3:3"}));
        QCOMPARE(rowData(cells), (QList<int>{2, 3}));
        cells.setRows(4);
        QCOMPARE(column(cells, 1), (QStringList{"edited", "n3:1", ""}));
        QCOMPARE(rowData(cells), (QList<int>{2, 3, 0}));
    }

    // A recordset still being read adds its rows slice by slice; asking for a change of the
    // rows reads the rest first.
    void rowsArriveAsTheyAreRead()
    {
        auto db = clients(QStringLiteral("slices.mdb"), 1000);
        const QString sql = QStringLiteral("SELECT ClientID, LastName FROM Client ORDER BY ClientID");
        GridCells cells;
        cells.showRecords(Recordset::openOutside(db->connection(), OutsideSql(sql), Recordset::Fetch::FirstRows), 1, recordText);
        QVERIFY(cells.isReading());
        QVERIFY(cells.rows() > 2 && cells.rows() < 1001);
        while (cells.readMore(0)) {
        }
        QVERIFY(!cells.isReading());
        QCOMPARE(cells.rows(), 1001);
        QCOMPARE(cells.text(1000, 1), QStringLiteral("n1000:1"));
        QCOMPARE(cells.rowData(1000), 1000);

        cells.showRecords(Recordset::openOutside(db->connection(), OutsideSql(sql), Recordset::Fetch::FirstRows), 1, recordText);
        QVERIFY(cells.isReading());
        cells.removeRow(1);
        QVERIFY(!cells.isReading());
        QCOMPARE(cells.rows(), 1000);
        QCOMPARE(cells.rowData(999), 1000);
    }

    // Cutting the rows of a recordset still being read ends the reading: the rows it had not
    // read never follow, and its query lets go of the file, which another program may then write.
    void cuttingTheRowsEndsTheReading()
    {
        auto db = clients(QStringLiteral("cut.mdb"), 1000);
        GridCells cells;
        cells.showRecords(Recordset::openOutside(db->connection(),
                                                 OutsideSql("SELECT ClientID, LastName FROM Client ORDER BY ClientID"),
                                                 Recordset::Fetch::FirstRows),
                          1, recordText);
        QVERIFY(cells.isReading());

        cells.setRows(3);

        QVERIFY(!cells.isReading());
        cells.readAll();
        QCOMPARE(cells.rows(), 3);
        QCOMPARE(cells.text(2, 1), QStringLiteral("n2:1"));
        const std::unique_ptr<Connection> other = Connection::open(db->path());
        other->executeScript("UPDATE Client SET LastName = 'x' WHERE ClientID = 1000");
    }

    // A key that is no whole number ends the reading there: the rows before it stay.
    void aKeyThatIsNoneEndsTheReading()
    {
        auto db = clients(QStringLiteral("nullkey.mdb"), 1000, 700);
        GridCells cells;
        cells.showRecords(Recordset::openOutside(
                              db->connection(),
                              OutsideSql("SELECT EthnicOriginID, LastName FROM Client ORDER BY ClientID"),
                              Recordset::Fetch::FirstRows),
                          1, recordText);
        QVERIFY_THROWS_EXCEPTION(TovaroError, cells.readAll());
        QVERIFY(!cells.isReading());
        QCOMPARE(cells.rows(), 700);
        QCOMPARE(cells.rowData(699), 699);
        cells.readAll(); // nothing more to read
        QCOMPARE(cells.rows(), 700);
    }

    void sortsByKindThenValue_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("ascending");
        auto row = [](const char* name, const QStringList& texts, const QStringList& ascending) {
            QTest::newRow(name) << texts << ascending;
        };
        row("numbers as numbers", {"10", "9", "-2.5", "100"}, {"-2.5", "9", "10", "100"});
        row("dates as dates", {"12/1/2003", "1/2/2004", "03/15/2003"}, {"03/15/2003", "12/1/2003", "1/2/2004"});
        row("texts without regard to case", {"baker", "Adams", "clark", "ADAMS"}, {"Adams", "ADAMS", "baker", "clark"});
        row("numbers, then dates, then texts", {"Smith", "1/2/2004", "", "7"}, {"7", "1/2/2004", "", "Smith"});
        row("names that a number parser knows", {"Nan", "5", "Inf"}, {"5", "Inf", "Nan"});
    }
    // Rows take their row data with them; equal texts keep their order either way.
    void sortsByKindThenValue()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ascending);
        GridCells cells;
        writeColumn(cells, texts);
        cells.sortRows(1, 1, false);
        QCOMPARE(column(cells, 1), ascending);
        for (int r = 1; r < cells.rows(); ++r)
            QCOMPARE(cells.text(r, 1), texts[cells.rowData(r) - 1]);

        // Descending, as texts without regard to case (equal ones keep their order).
        QStringList descending;
        for (const QString& text : ascending)
            descending.prepend(text.toLower());
        cells.sortRows(1, 1, true);
        QCOMPARE(column(cells, 1).join(QLatin1Char('|')).toLower(), descending.join(QLatin1Char('|')));
    }

    void sortKeepsTheOrderOfEqualTexts()
    {
        GridCells cells;
        writeColumn(cells, {"b", "a", "B", "a"});
        cells.sortRows(1, 1, false);
        QCOMPARE(rowData(cells), (QList<int>{2, 4, 1, 3}));
        cells.sortRows(1, 1, true);
        QCOMPARE(rowData(cells), (QList<int>{1, 3, 2, 4}));
    }
};

QTEST_GUILESS_MAIN(TestGridCells)
#include "tst_gridcells.moc"
