#pragma once

#include <cstddef>
#include <cstdint>

// Memory on the system's large pages: the first touch of fresh memory costs the system a fault
// for each small page of 4 KiB (on some virtual machines tens of microseconds each), and one for
// each large page of 2 MiB once the memory is advised for them.
namespace LargePages {

constexpr std::size_t bytes = 2 << 20;

inline std::uintptr_t alignUp(std::uintptr_t at)
{
    return (at + bytes - 1) & ~(bytes - 1);
}

// Advises the whole large pages between `start` and `end` for large pages; the system may decline.
void advise(std::uintptr_t start, std::uintptr_t end);

// A block of `bytes` at a large page's start, advised for large pages; null when the system has
// none to give. Blocks given back are kept for the next taker, a few of them, which spares the
// system zeroing them again; the others go back to the system. Any thread may take and give.
void* takeBlock();
void giveBlock(void* block);

} // namespace LargePages
