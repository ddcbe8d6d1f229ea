/*
 * Maps, advises, releases and unmaps memory in units of huge pages on Linux; elsewhere the calls
 * do nothing and mapping returns null. A block from MapHugePageBlock goes back through
 * UnmapHugePageBlock with the same size, while ReleaseHugePages gives up contents but keeps the
 * addresses mapped.
 */
#include "platform/sys/huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tarvok {

#if defined(__linux__)
namespace {
// The mask works only for a power of two. With pages of 0x200000 bytes, 0x200001 becomes 0x400000
// and an aligned address stays put.
uintptr_t RoundUpToHugePage(uintptr_t a)
{
    return (a + kHugePageBytes - 1) & ~uintptr_t(kHugePageBytes - 1);
}

// Advice is given only for the whole huge pages inside [p, p + n): a partial page at either
// end may hold someone else's data.
void AdviseWholeHugePages(void* p, size_t n, int advice)
{
    const uintptr_t begin = RoundUpToHugePage(uintptr_t(p));
    const uintptr_t end = (uintptr_t(p) + n) & ~uintptr_t(kHugePageBytes - 1);
    // A range without one whole huge page gives end <= begin; the unsigned difference could
    // otherwise wrap to a huge length.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}
} // namespace
#endif

void AdviseHugePages(void* p, size_t n)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    AdviseWholeHugePages(p, n, MADV_HUGEPAGE);
#else
    (void)p;
    (void)n;
#endif
}

bool MapsHugePageBlocks()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return true;
#else
    return false;
#endif
}

void* MapHugePageBlock(size_t n)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (n == 0 || n % kHugePageBytes != 0)
        return nullptr;
    // Mapped one huge page longer, then trimmed to an aligned start.
    void* raw = mmap(nullptr, n + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = uintptr_t(raw);
    const uintptr_t aligned = RoundUpToHugePage(start);
    if (aligned > start)
        munmap(raw, aligned - start);
    // The two trimmed pieces add up to one huge page, so an already aligned start leaves all of it
    // here.
    const uintptr_t tail = aligned + n;
    const uintptr_t mapEnd = start + n + kHugePageBytes;
    if (mapEnd > tail)
        munmap(reinterpret_cast<void*>(tail), mapEnd - tail);
    void* block = reinterpret_cast<void*>(aligned);
    // The result is ignored because the block works with ordinary pages too.
    madvise(block, n, MADV_HUGEPAGE);
    return block;
#else
    (void)n;
    return nullptr;
#endif
}

void ReleaseHugePages(void* p, size_t n)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    AdviseWholeHugePages(p, n, MADV_DONTNEED);
#else
    (void)p;
    (void)n;
#endif
}

void UnmapHugePageBlock(void* p, size_t n)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (p)
        munmap(p, n);
#else
    (void)p;
    (void)n;
#endif
}

} // namespace tarvok
