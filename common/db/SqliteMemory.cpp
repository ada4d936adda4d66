#include "db/SqliteMemory.h"

#include "core/LargePages.h"
#include "core/SpeedWork.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <sqlite3.h>

namespace SqliteMemory {

namespace {

// Each block starts with the size asked for, which SQLite reads back.
constexpr std::size_t header = 8;
// The pooled blocks are the pages of SQLite's caches: a file's page, of 4 KiB to 64 KiB, and the
// bytes SQLite keeps beside it. Each page size is a class; every other block comes from the C
// library, so that a block of a kind the program holds few of takes no large page of its own.
constexpr int smallestPage = 12;
constexpr int largestPage = 16;
constexpr std::size_t classes = largestPage - smallestPage + 1;
// The bytes beside each page, as SQLite tells them before it starts; none when it would not.
std::size_t pageHeader = 0;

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
    return (std::size_t(1) << (smallestPage + int(cls))) + pageHeader + header;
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

// The class of a block of `bytes`, as asked and rounded to 8, that holds a cache page; none for
// any other block.
std::optional<std::size_t> classOf(std::size_t bytes)
{
    if (pageHeader == 0 || bytes <= pageHeader || !std::has_single_bit(bytes - pageHeader))
        return std::nullopt;
    const int page = std::countr_zero(bytes - pageHeader);
    if (page < smallestPage || page > largestPage)
        return std::nullopt;
    return std::size_t(page - smallestPage);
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
    const std::optional<std::size_t> cls = classOf(bytes);
    char* block = cls ? takeBlock(*cls) : static_cast<char*>(std::malloc(bytes + header));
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
    if (classOf(bytes))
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
    if (!classOf(old) && !classOf(bytes)) {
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
        if (SpeedWork::plain())
            return;
        static const sqlite3_mem_methods methods{allocate, release, reallocate, sizeOf, roundUp, init, shutdown, nullptr};
        // Both refused once SQLite has started; it then keeps the C library's allocator.
        int bytesBesidePage = 0;
        if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &bytesBesidePage) == SQLITE_OK
            && sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK)
            pageHeader = std::size_t(bytesBesidePage);
    });
#endif
}

} // namespace SqliteMemory
