#include "core/LargePages.h"

#include <sys/mman.h>

namespace LargePages {

void advise(std::uintptr_t start, std::uintptr_t end)
{
    start = alignUp(start);
    end &= ~(bytes - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

void* map(std::size_t size)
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
    return reinterpret_cast<void*>(start);
}

void unmap(void* memory, std::size_t size)
{
    munmap(memory, size);
}

} // namespace LargePages
