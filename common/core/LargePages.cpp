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

} // namespace LargePages
