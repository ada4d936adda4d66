#include "core/LargePages.h"

#include <mutex>
#include <sys/mman.h>
#include <vector>

namespace LargePages {

namespace {

// Blocks kept once given back, and blocks mapped at once when none is left.
constexpr std::size_t kept = 8;
constexpr std::size_t mappedAtOnce = 16;

struct Blocks {
    Blocks() { given.reserve(kept); }
    std::mutex mutex;
    std::vector<char*> given;
    // Mapped and never touched, which the system does not count until it is.
    char* fresh = nullptr;
    char* freshEnd = nullptr;
};

// Never destroyed: a block may be given back after the statics are gone.
Blocks& blocks()
{
    static Blocks* const shared = new Blocks;
    return *shared;
}

// Fresh memory of `size` bytes (a multiple of `bytes`) at a large page's start, advised for
// large pages; null when the system has none to give.
char* map(std::size_t size)
{
    // A large page more than asked, so that the memory can start on one; the ends are given back.
    void* mapped = mmap(nullptr, size + bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = alignUp(first);
    if (start > first)
        munmap(mapped, start - first);
    munmap(reinterpret_cast<void*>(start + size), bytes - (start - first));
    advise(start, start + size);
    return reinterpret_cast<char*>(start);
}

} // namespace

void advise(std::uintptr_t start, std::uintptr_t end)
{
    start = alignUp(start);
    end &= ~(bytes - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

void* takeBlock()
{
    Blocks& shared = blocks();
    const std::lock_guard lock(shared.mutex);
    if (!shared.given.empty()) {
        char* block = shared.given.back();
        shared.given.pop_back();
        return block;
    }
    if (shared.fresh == shared.freshEnd) {
        shared.fresh = map(mappedAtOnce * bytes);
        if (!shared.fresh) {
            shared.freshEnd = nullptr;
            return nullptr;
        }
        shared.freshEnd = shared.fresh + mappedAtOnce * bytes;
    }
    char* block = shared.fresh;
    shared.fresh += bytes;
    return block;
}

void giveBlock(void* block)
{
    Blocks& shared = blocks();
    {
        const std::lock_guard lock(shared.mutex);
        if (shared.given.size() < kept) {
            shared.given.push_back(static_cast<char*>(block));
            return;
        }
    }
    munmap(block, bytes);
}

} // namespace LargePages
