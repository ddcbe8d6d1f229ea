#include "engine/shapes/shape_pool.h"

#include "platform/sys/huge_pages.h"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARVOK_SHAPES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOK_SHAPES_FROM_HEAP 1
#endif
#endif

namespace tarvok {

namespace {
constexpr size_t kGrain = 16;
// Larger objects (no shape class is near it) come from the general heap.
constexpr size_t kLargestCell = 4096;
constexpr size_t kBlockBytes = kHugePageBytes;

struct TFreeCell {
    TFreeCell* Next;
};

struct TShapePool {
    std::mutex Lock;
    TFreeCell* Free[kLargestCell / kGrain + 1] = {};
    char* Next = nullptr;
    char* End = nullptr;
    size_t Bytes = 0;
};

// Never destroyed: shapes freed while the program ends still find it.
TShapePool& pool()
{
    static TShapePool* p = new TShapePool;
    return *p;
}

size_t cellSize(size_t n) { return (n == 0 ? kGrain : (n + kGrain - 1) / kGrain * kGrain); }
} // namespace

void* AllocateShapeBytes(size_t n)
{
#if defined(TARVOK_SHAPES_FROM_HEAP)
    // The sanitizer's own heap checks every shape's use.
    return ::operator new(n);
#else
    const size_t size = cellSize(n);
    if (size > kLargestCell)
        return ::operator new(n);
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    TFreeCell*& head = p.Free[size / kGrain];
    if (head) {
        TFreeCell* cell = head;
        head = cell->Next;
        return cell;
    }
    if (size_t(p.End - p.Next) < size) {
        // The rest of the old block (less than one cell) stays unused.
        char* block = static_cast<char*>(MapHugePageBlock(kBlockBytes));
        if (!block)
            block = static_cast<char*>(::operator new(kBlockBytes));
        p.Next = block;
        p.End = block + kBlockBytes;
        p.Bytes += kBlockBytes;
    }
    void* cell = p.Next;
    p.Next += size;
    return cell;
#endif
}

void FreeShapeBytes(void* ptr, size_t n) noexcept
{
    if (!ptr)
        return;
#if defined(TARVOK_SHAPES_FROM_HEAP)
    (void)n;
    ::operator delete(ptr);
#else
    const size_t size = cellSize(n);
    if (size > kLargestCell) {
        ::operator delete(ptr);
        return;
    }
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    TFreeCell* cell = static_cast<TFreeCell*>(ptr);
    TFreeCell*& head = p.Free[size / kGrain];
    cell->Next = head;
    head = cell;
#endif
}

size_t ShapePoolBytes()
{
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    return p.Bytes;
}

} // namespace tarvok
