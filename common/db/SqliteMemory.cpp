#include "db/SqliteMemory.h"

#include "core/LargePages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sqlite3.h>

namespace SqliteMemory {

namespace {

// Each block starts with the size asked for, which SQLite reads back.
constexpr std::size_t header = 8;
// The pooled blocks: a cache page of 4 KiB with SQLite's own header, up to one of 64 KiB, in
// classes of 64 bytes, so that a page of 4 KiB and its header (about 4,370 bytes) leaves little
// of its block unused.
constexpr std::size_t smallestPooled = 4096;
constexpr std::size_t largestPooled = (64 << 10) + 1024;
constexpr std::size_t classStep = 64;
constexpr std::size_t classes = (largestPooled - smallestPooled) / classStep + 1;

struct FreeBlock {
    FreeBlock* next;
};

// A large page of the pool, holding blocks of one class after this header, so that once all its
// blocks are free again (a report's connection closed and its cache with it) the page goes back.
struct Slab {
    Slab* previous = nullptr; // among the slabs of its class with a block to give
    Slab* next = nullptr;
    bool listed = false;
    std::size_t cls = 0;
    std::size_t given = 0; // blocks given and not freed
    FreeBlock* free = nullptr;
    char* unused = nullptr; // blocks never given start here
};
constexpr std::size_t slabHeader = (sizeof(Slab) + 15) & ~std::size_t(15);

std::size_t bytesOfClass(std::size_t cls)
{
    return smallestPooled + cls * classStep;
}

struct Pool {
    std::mutex mutex;
    Slab* open[classes] = {}; // the slabs with a block to give, per class
};

// Never destroyed: SQLite may free a block while the program ends.
Pool& pool()
{
    static Pool* const shared = new Pool;
    return *shared;
}

bool pooled(std::size_t bytes)
{
    return bytes >= smallestPooled && bytes <= largestPooled;
}

std::size_t classOf(std::size_t bytes)
{
    return (bytes - smallestPooled + classStep - 1) / classStep;
}

bool hasRoom(const Slab& slab)
{
    return slab.free || slab.unused + bytesOfClass(slab.cls) <= reinterpret_cast<const char*>(&slab) + LargePages::bytes;
}

void list(Pool& shared, Slab* slab)
{
    slab->previous = nullptr;
    slab->next = shared.open[slab->cls];
    if (slab->next)
        slab->next->previous = slab;
    shared.open[slab->cls] = slab;
    slab->listed = true;
}

void unlist(Pool& shared, Slab* slab)
{
    (slab->previous ? slab->previous->next : shared.open[slab->cls]) = slab->next;
    if (slab->next)
        slab->next->previous = slab->previous;
    slab->listed = false;
}

// A block of the class, from a slab of the class that has one or a new slab; null when the
// system has no memory to give.
char* takeBlock(std::size_t cls)
{
    Pool& shared = pool();
    const std::lock_guard lock(shared.mutex);
    Slab* slab = shared.open[cls];
    if (!slab) {
        void* page = LargePages::takeBlock();
        if (!page)
            return nullptr;
        slab = new (page) Slab;
        slab->cls = cls;
        slab->unused = static_cast<char*>(page) + slabHeader;
        list(shared, slab);
    }
    char* block;
    if (slab->free) {
        block = reinterpret_cast<char*>(slab->free);
        slab->free = slab->free->next;
    } else {
        block = slab->unused;
        slab->unused += bytesOfClass(cls);
    }
    ++slab->given;
    if (!hasRoom(*slab))
        unlist(shared, slab);
    return block;
}

void giveBlock(char* block)
{
    Pool& shared = pool();
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(LargePages::bytes - 1));
    const std::lock_guard lock(shared.mutex);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = slab->free;
    slab->free = freed;
    if (--slab->given == 0) {
        if (slab->listed)
            unlist(shared, slab);
        LargePages::giveBlock(slab);
    } else if (!slab->listed) {
        list(shared, slab);
    }
}

int roundUp(int bytes)
{
    return (bytes + 7) & ~7;
}

void* allocate(int asked)
{
    const std::size_t bytes = std::size_t(roundUp(asked));
    char* block = pooled(bytes + header) ? takeBlock(classOf(bytes + header))
                                         : static_cast<char*>(std::malloc(bytes + header));
    if (!block)
        return nullptr;
    std::memcpy(block, &bytes, header);
    return block + header;
}

std::size_t sizeOfBlock(const void* memory)
{
    std::size_t bytes = 0;
    std::memcpy(&bytes, static_cast<const char*>(memory) - header, header);
    return bytes;
}

void release(void* memory)
{
    if (!memory)
        return;
    char* block = static_cast<char*>(memory) - header;
    const std::size_t bytes = sizeOfBlock(memory);
    if (pooled(bytes + header))
        giveBlock(block);
    else
        std::free(block);
}

int sizeOf(void* memory)
{
    return memory ? int(sizeOfBlock(memory)) : 0;
}

void* reallocate(void* memory, int asked)
{
    const std::size_t bytes = std::size_t(roundUp(asked));
    const std::size_t old = sizeOfBlock(memory);
    if (!pooled(old + header) && !pooled(bytes + header)) {
        char* block = static_cast<char*>(std::realloc(static_cast<char*>(memory) - header, bytes + header));
        if (!block)
            return nullptr;
        std::memcpy(block, &bytes, header);
        return block + header;
    }
    void* moved = allocate(asked);
    if (!moved)
        return nullptr;
    std::memcpy(moved, memory, std::min(old, bytes));
    release(memory);
    return moved;
}

int init(void*)
{
    return SQLITE_OK;
}

void shutdown(void*) {}

} // namespace

void install()
{
#ifndef __SANITIZE_ADDRESS__
    static std::once_flag once;
    std::call_once(once, [] {
        static const sqlite3_mem_methods methods{allocate, release, reallocate, sizeOf, roundUp, init, shutdown, nullptr};
        // Refused once SQLite has started; it then keeps the C library's allocator.
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    });
#endif
}

} // namespace SqliteMemory
