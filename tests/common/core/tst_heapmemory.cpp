#include "core/HeapMemory.h"

#include "ProcessMemory.h"
#include "SpeedWorkForm.h"

#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

using ProcessMemory::mappingOf;
using ProcessMemory::systemHasLargePages;

// The heap after the program's start: blocks of up to 32 MiB come from it, on memory advised for
// large pages, and the memory a large block leaves stays with the heap for the next.
class TestHeapMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The sanitizer's build keeps the C library's settings.");
#endif
        const SpeedWorkForm speedWork(false);
        HeapMemory::install();
    }

    // Once the memory freed before is used, the heap's new memory is on large pages, for the
    // blocks of every thread (a report's rows read on a thread of its own).
    void newBlocksLieOnLargePages_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("onAThread");
        QTest::newRow("widgets") << 200 << 50000 << false;
        QTest::newRow("windows' images") << (3 << 20) << 6 << false;
        QTest::newRow("a large row set") << (24 << 20) << 1 << false;
        QTest::newRow("rows read on a thread") << 16 << 200000 << true;
    }
    void newBlocksLieOnLargePages()
    {
        QFETCH(int, bytes);
        QFETCH(int, count);
        QFETCH(bool, onAThread);
        if (!systemHasLargePages())
            QSKIP("The system has no large pages.");
        std::vector<void*> blocks;
        const auto allocate = [&] {
            for (int i = 0; i < count; ++i) {
                blocks.push_back(std::malloc(std::size_t(bytes)));
                std::memset(blocks.back(), 1, std::size_t(bytes));
            }
        };
        if (onAThread)
            std::thread(allocate).join();
        else
            allocate();
        const ProcessMemory::Mapping mapping = mappingOf(blocks.back());
        for (void* block : blocks)
            std::free(block);
        QCOMPARE(mapping.name, QByteArray("[heap]"));
        QVERIFY(mapping.largePages);
    }

    // Larger than any block freed before, which the C library's own threshold would follow.
    void aFreedLargeBlockStaysWithTheHeap()
    {
        constexpr std::size_t bytes = 30 << 20;
        void* block = std::malloc(bytes);
        std::memset(block, 1, bytes);
        const auto end = reinterpret_cast<std::uintptr_t>(block) + bytes;
        std::free(block);
        QVERIFY(reinterpret_cast<std::uintptr_t>(sbrk(0)) >= end);
    }
};

QTEST_GUILESS_MAIN(TestHeapMemory)
#include "tst_heapmemory.moc"
