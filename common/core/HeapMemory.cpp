#include "core/HeapMemory.h"

#include "core/LargePages.h"
#include "core/SpeedWork.h"

#include <cstdlib>
#include <mutex>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace HeapMemory {

namespace {

constexpr int largestFromHeap = 32 << 20;
// What the heap grows by at least, beyond the block it grows for, and keeps once it shrinks.
constexpr int pad = 64 << 20;
constexpr int firstBlock = 16 << 20;

} // namespace

void install()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    static std::once_flag once;
    std::call_once(once, [] {
        if (SpeedWork::plain())
            return;
        // One heap for every thread: a report's long read (LongRead) fills its rows on a thread of
        // its own, whose own heap would take fresh small pages, a fault each, for every row.
        mallopt(M_ARENA_MAX, 1);
        mallopt(M_MMAP_THRESHOLD, largestFromHeap);
        mallopt(M_TOP_PAD, pad);
        mallopt(M_TRIM_THRESHOLD, 2 * pad);
        // Larger than any free block of the heap so far: the heap grows by it and the pad, and
        // the block given back stays as the heap's free top.
        void* block = std::malloc(firstBlock);
        if (!block)
            return;
        const auto start = reinterpret_cast<std::uintptr_t>(block);
        std::free(block);
        LargePages::advise(start, reinterpret_cast<std::uintptr_t>(sbrk(0)));
    });
#endif
}

} // namespace HeapMemory
