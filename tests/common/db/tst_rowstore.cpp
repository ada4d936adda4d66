#include "db/RowStore.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Every block a store takes is an array of bytes: counting the arrays made counts the bytes
// that its rows were copied into.
std::atomic<qint64> arrayBytesMade = 0;

// A row of `texts` and then `numbers` whole numbers; the cells refer to the texts.
std::vector<RowStore::Cell> row(const std::vector<QByteArray>& texts, int numbers)
{
    std::vector<RowStore::Cell> cells(texts.size() + size_t(numbers));
    for (size_t i = 0; i < texts.size(); ++i) {
        cells[i].tag = RowStore::Cell::Text;
        cells[i].bytes = texts[i];
    }
    for (size_t i = texts.size(); i < cells.size(); ++i) {
        cells[i].tag = RowStore::Cell::Integer;
        cells[i].integer = qint64(i);
    }
    return cells;
}

QByteArray held(const RowStore& store)
{
    return QStringLiteral("%1 bytes held for %2").arg(store.heldBytes()).arg(store.byteCount()).toUtf8();
}

} // namespace

void* operator new[](std::size_t size)
{
    arrayBytesMade += qint64(size);
    if (void* bytes = std::malloc(size ? size : 1))
        return bytes;
    throw std::bad_alloc();
}

void operator delete[](void* bytes) noexcept
{
    std::free(bytes);
}

void operator delete[](void* bytes, std::size_t) noexcept
{
    std::free(bytes);
}

// The packed rows of a recordset.
class TestRowStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A long text followed by many columns (a filter's computed value first in a client row)
    // moved the whole row to a new block at each later column and kept every copy: 40 times
    // the text's size, so that 200 million characters ran out of memory.
    void aLongValueBeforeManyColumnsIsHeldOnce()
    {
        const std::vector<QByteArray> texts = {QByteArray(3 << 20, 'x')};
        const std::vector<RowStore::Cell> cells = row(texts, 40);
        RowStore store(int(cells.size()));
        const qint64 madeBefore = arrayBytesMade;
        for (int i = 0; i < 3; ++i)
            store.append(cells);
        const qint64 made = arrayBytesMade - madeBefore;

        QVERIFY2(store.heldBytes() <= 2 * store.byteCount(), held(store).constData());
        // The row moves once for its long text, not once more at each column after it.
        QVERIFY2(made <= 2 * store.byteCount(),
                 qPrintable(QStringLiteral("%1 bytes copied for %2").arg(made).arg(store.byteCount())));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(store.value(i, 0).toByteArray().size(), texts[0].size());
            QCOMPARE(store.value(i, int(cells.size()) - 1).toLongLong(), qint64(cells.size() - 1));
        }
    }

    // A row that outgrows its block again at each of several long values gives up each block
    // it leaves.
    void aRowMovedAgainKeepsOnlyItsLastBlock()
    {
        const std::vector<QByteArray> texts(3, QByteArray(2 << 20, 'x'));
        const std::vector<RowStore::Cell> cells = row(texts, 1);
        RowStore store(int(cells.size()));
        store.append(cells);

        QVERIFY2(store.heldBytes() <= 2 * store.byteCount(), held(store).constData());
        QCOMPARE(store.value(0, 2).toByteArray(), texts[2]);
    }
};

QTEST_GUILESS_MAIN(TestRowStore)
#include "tst_rowstore.moc"
