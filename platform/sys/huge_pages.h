// Memory that is filled from start to end in one go (a drawing's bytes, the blocks the
// shapes live in) costs one page fault per 4 KB page when it is first touched, and on some
// machines (virtual ones above all) a fault costs tens of microseconds. Where the system
// offers transparent huge pages, asking for them turns 512 of those faults into one.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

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

// Whether MapHugePageBlock maps blocks here at all (a block it does not give is then a
// failure, not a platform without huge pages).
bool MapsHugePageBlocks();

// An allocator for the arrays a drawing keeps one entry per shape in, which a large
// drawing fills from end to end at once: an array of a megabyte or more is mapped on huge
// pages of its own (rounded up to whole ones), a smaller one comes from the heap.
template <class T>
struct THugePageAllocator {
    using value_type = T;
    static constexpr size_t kMappedFrom = size_t(1) << 20;

    THugePageAllocator() noexcept = default;
    template <class U>
    THugePageAllocator(const THugePageAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (const size_t bytes = mapped(n)) {
            if (void* p = MapHugePageBlock(bytes))
                return static_cast<T*>(p);
            if (MapsHugePageBlocks())
                throw std::bad_alloc();
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (const size_t bytes = mapped(n); bytes && MapsHugePageBlocks())
            UnmapHugePageBlock(p, bytes);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const THugePageAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    // The bytes mapped for n elements; none for an array kept on the heap.
    static size_t mapped(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        return bytes < kMappedFrom ? 0 : (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    }
};

// Gives the whole huge pages that [p, p + n) holds back to the system while the memory
// stays allocated: a later read finds zeros. Only for memory nobody reads again; nothing
// at all where the system cannot do it.
void ReleaseHugePages(void* p, size_t n);

} // namespace tarvok
