#include "db/SqliteMemory.h"

#include "ProcessMemory.h"
#include "SpeedWorkForm.h"

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

using ProcessMemory::residentMegabytes;

namespace {

// A database in memory whose cache holds `megabytes` of pages of `pageSize` bytes, read in the
// cache as a file's are; closed when it goes.
class CachedPages {
public:
    CachedPages(int megabytes, int pageSize)
    {
        sqlite3_open(":memory:", &m_db);
        const QByteArray sql = QStringLiteral("PRAGMA page_size=%1; PRAGMA cache_size=-1000000; "
                                              "CREATE TABLE Pages (Bytes BLOB); "
                                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                              "INSERT INTO Pages SELECT randomblob(3000) FROM n;")
                                   .arg(pageSize)
                                   .arg(megabytes * 1000 / 3)
                                   .toUtf8();
        m_ok = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~CachedPages() { sqlite3_close(m_db); }
    bool ok() const { return m_ok; }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};

} // namespace

// SQLite's memory: the pages of its caches come from the pool, every other block from the C
// library; a block reports the size asked for, rounded to 8, and keeps its contents when it grows
// or shrinks from one to the other.
class TestSqliteMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &m_pageHeader), SQLITE_OK);
        const SpeedWorkForm speedWork(false);
        SqliteMemory::install();
        QCOMPARE(sqlite3_initialize(), SQLITE_OK);
    }

    void blocksKeepTheirContentsAcrossSizes_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const int page = 4096 + m_pageHeader;
        QTest::newRow("small to a page") << 100 << page;
        QTest::newRow("a page to small") << page << 100;
        QTest::newRow("a page to a larger page") << page << 2 * 4096 + m_pageHeader;
        QTest::newRow("a page to beyond the pool") << page << 200000;
        QTest::newRow("beyond the pool to a page") << 200000 << page;
        QTest::newRow("near a page to a page") << page - 8 << page;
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

    // A cache page lies on memory advised for large pages, and a page freed is the next one given
    // of its size, so that a cache read again touches no new memory.
    void aFreedPageIsGivenAgain()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The sanitizer's build keeps the C library's allocator.");
#endif
        const int page = 4096 + m_pageHeader;
        void* first = sqlite3_malloc(page);
        void* second = sqlite3_malloc(page);
        if (ProcessMemory::systemHasLargePages())
            QVERIFY(ProcessMemory::mappingOf(first).largePages);
        sqlite3_free(first);
        QCOMPARE(sqlite3_malloc(page), first);
        QVERIFY(sqlite3_malloc(page) != second);
    }

    // The pages of a cache go back to the system once the connection that held them is closed,
    // whatever the file's page size: a report's connection closed does not leave its cache with
    // the program, nor do blocks of other sizes take a large page each.
    void aClosedConnectionsCacheGoesBack_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("4 KiB") << 4096;
        QTest::newRow("64 KiB") << 65536;
    }
    void aClosedConnectionsCacheGoesBack()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The sanitizer's build keeps the C library's allocator.");
#endif
        QFETCH(int, pageSize);
        const double before = residentMegabytes();
        double full = 0;
        {
            CachedPages pages(80, pageSize);
            QVERIFY(pages.ok());
            full = residentMegabytes() - before;
        }
        QVERIFY2(full > 60, qPrintable(QString::number(full)));
        const double left = residentMegabytes() - before;
        QVERIFY2(left < full / 4, qPrintable(QStringLiteral("%1 MB of %2 MB").arg(left).arg(full)));
    }

    // Blocks of sizes that the program holds a few of (statements kept prepared) take only the
    // memory they need, not a large page each.
    void blocksOfOtherSizesTakeNoLargePageEach()
    {
        const double before = residentMegabytes();
        std::vector<void*> blocks;
        for (int i = 0; i < 16; ++i) {
            blocks.push_back(sqlite3_malloc(5000 + 1000 * i));
            QVERIFY(blocks.back());
            std::memset(blocks.back(), 1, size_t(5000 + 1000 * i));
        }
        const double taken = residentMegabytes() - before;
        for (void* block : blocks)
            sqlite3_free(block);
        QVERIFY2(taken < 8, qPrintable(QString::number(taken)));
    }

private:
    int m_pageHeader = 0;
};

QTEST_GUILESS_MAIN(TestSqliteMemory)
#include "tst_sqlitememory.moc"
