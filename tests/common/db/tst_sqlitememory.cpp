#include "db/SqliteMemory.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

} // namespace

// SQLite's memory: the blocks the size of a cache page come from the pool, the others from the C
// library; a block reports the size asked for, rounded to 8, and keeps its contents when it grows
// or shrinks from one to the other.
class TestSqliteMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        SqliteMemory::install();
        QCOMPARE(sqlite3_initialize(), SQLITE_OK);
    }

    void blocksKeepTheirContentsAcrossSizes_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("small to a page") << 100 << 4200;
        QTest::newRow("a page to small") << 4200 << 100;
        QTest::newRow("a page to a larger page") << 4200 << 9000;
        QTest::newRow("a page to beyond the pool") << 4200 << 200000;
        QTest::newRow("beyond the pool to a page") << 200000 << 5000;
        QTest::newRow("small to small") << 10 << 3000;
    }
    void blocksKeepTheirContentsAcrossSizes()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        auto* block = static_cast<unsigned char*>(sqlite3_malloc(from));
        QVERIFY(block);
        QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
        QCOMPARE(sqlite3_msize(block), sqlite3_uint64((from + 7) & ~7));
        for (int i = 0; i < from; ++i)
            block[i] = static_cast<unsigned char>(i * 7);
        block = static_cast<unsigned char*>(sqlite3_realloc(block, to));
        QVERIFY(block);
        QCOMPARE(sqlite3_msize(block), sqlite3_uint64((to + 7) & ~7));
        for (int i = 0; i < std::min(from, to); ++i)
            QCOMPARE(block[i], static_cast<unsigned char>(i * 7));
        std::memset(block, 0xAB, size_t(to));
        sqlite3_free(block);
    }

    // A page freed is the next one given of its size, so a cache read again touches no new memory.
    void aFreedPageIsGivenAgain()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The sanitizer's build keeps the C library's allocator.");
#endif
        void* first = sqlite3_malloc(4300);
        void* second = sqlite3_malloc(4300);
        sqlite3_free(first);
        QCOMPARE(sqlite3_malloc(4310), first);
        QVERIFY(sqlite3_malloc(4300) != second);
    }

    // The pages of a cache go back to the system once all of them are free, in whatever order
    // they were freed: a report's connection closed does not leave its cache with the program.
    void freedPagesGoBackToTheSystem()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The sanitizer's build keeps the C library's allocator.");
#endif
        constexpr int pages = 20000;
        const double before = residentMegabytes();
        std::vector<void*> cache;
        for (int i = 0; i < pages; ++i) {
            cache.push_back(sqlite3_malloc(4300));
            QVERIFY(cache.back());
            std::memset(cache.back(), 1, 4300);
        }
        const double full = residentMegabytes() - before;
        QVERIFY2(full > 60, qPrintable(QString::number(full)));
        std::shuffle(cache.begin(), cache.end(), std::mt19937(7));
        for (void* page : cache)
            sqlite3_free(page);
        const double left = residentMegabytes() - before;
        QVERIFY2(left < full / 4, qPrintable(QStringLiteral("%1 MB of %2 MB").arg(left).arg(full)));
    }
};

QTEST_GUILESS_MAIN(TestSqliteMemory)
#include "tst_sqlitememory.moc"
