#include "db/SqliteMemory.h"

#include "core/LargePages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sqlite3.h>

namespace SqliteMemory {

namespace {

// Each block starts with the size asked for, which SQLite reads back.
constexpr std::size_t header = 8;
// The pooled blocks: a cache page of 4 KiB with SQLite's own header, up to one of 64 KiB, in
// classes of 256 bytes.
constexpr std::size_t smallestPooled = 4096;
constexpr std::size_t largestPooled = (64 << 10) + 1024;
constexpr std::size_t classStep = 256;
constexpr std::size_t classes = (largestPooled - smallestPooled) / classStep + 1;
constexpr std::size_t chunkBytes = 16 * LargePages::bytes;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    FreeBlock* free[classes] = {};
    char* next = nullptr;
    char* end = nullptr;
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

// A block of the class, from the free ones, the chunk being used or a new chunk; null when the
// system has no memory to give.
char* takeBlock(std::size_t cls)
{
    Pool& shared = pool();
    const std::lock_guard lock(shared.mutex);
    if (FreeBlock* block = shared.free[cls]) {
        shared.free[cls] = block->next;
        return reinterpret_cast<char*>(block);
    }
    const std::size_t bytes = smallestPooled + cls * classStep;
    if (std::size_t(shared.end - shared.next) < bytes) {
        char* start = static_cast<char*>(LargePages::map(chunkBytes));
        if (!start)
            return static_cast<char*>(std::malloc(bytes));
        shared.next = start;
        shared.end = start + chunkBytes;
    }
    char* block = shared.next;
    shared.next += bytes;
    return block;
}

void giveBlock(char* block, std::size_t cls)
{
    Pool& shared = pool();
    const std::lock_guard lock(shared.mutex);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = shared.free[cls];
    shared.free[cls] = freed;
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
        giveBlock(block, classOf(bytes + header));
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
