#include "db/RowStore.h"

#include <QTest>

// The packed rows of a recordset.
class TestRowStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A long text followed by many columns (a filter's computed value first in a client row)
    // moved the whole row to a new block at each later column and kept every copy: 40 times
    // the text's size, so that 200 million characters ran out of memory.
    void aLongValueBeforeManyColumnsIsHeldOnce()
    {
        constexpr int Columns = 41;
        const QByteArray text(3 << 20, 'x');
        std::vector<RowStore::Cell> cells(Columns);
        cells[0].tag = RowStore::Cell::Text;
        cells[0].bytes = text;
        for (int i = 1; i < Columns; ++i) {
            cells[size_t(i)].tag = RowStore::Cell::Integer;
            cells[size_t(i)].integer = i;
        }
        RowStore store(Columns);
        for (int row = 0; row < 3; ++row)
            store.append(cells);

        QVERIFY2(store.heldBytes() <= 2 * store.byteCount(),
                 qPrintable(QStringLiteral("%1 bytes held for %2").arg(store.heldBytes()).arg(store.byteCount())));
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(store.value(row, 0).toByteArray().size(), text.size());
            QCOMPARE(store.value(row, Columns - 1).toLongLong(), qint64(Columns - 1));
        }
    }
};

QTEST_GUILESS_MAIN(TestRowStore)
#include "tst_rowstore.moc"
