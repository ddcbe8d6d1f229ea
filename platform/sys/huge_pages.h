// Memory that is filled from start to end in one go (a drawing's bytes, the blocks the
// shapes live in) costs one page fault per 4 KB page when it is first touched, and on some
// machines (virtual ones above all) a fault costs tens of microseconds. Where the system
// offers transparent huge pages, asking for them turns 512 of those faults into one.
#pragma once

#include <cstddef>

namespace tarvok {

constexpr size_t kHugePageBytes = size_t(2) << 20;

// Asks for huge pages over the whole huge pages that [p, p + n) holds; only a hint, and
// nothing at all where the system has none.
void AdviseHugePages(void* p, size_t n);

// n bytes (a multiple of kHugePageBytes) aligned to kHugePageBytes, straight from the
// system and advised for huge pages; null where the system gives none (the caller then
// takes memory from the heap). Freed with UnmapHugePageBlock.
void* MapHugePageBlock(size_t n);
void UnmapHugePageBlock(void* p, size_t n);

// Gives the whole huge pages that [p, p + n) holds back to the system while the memory
// stays allocated: a later read finds zeros. Only for memory nobody reads again; nothing
// at all where the system cannot do it.
void ReleaseHugePages(void* p, size_t n);

} // namespace tarvok
