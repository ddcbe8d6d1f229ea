#include "engine/shapes/shape_pool.h"

#include "platform/sys/huge_pages.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TARVOK_SHAPES_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOK_SHAPES_CHECKED 1
#endif
#endif

#if defined(TARVOK_SHAPES_CHECKED)
#include <sanitizer/asan_interface.h>
#define TARVOK_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define TARVOK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define TARVOK_POISON(p, n) ((void)(p), (void)(n))
#define TARVOK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace tarvok {

namespace {
constexpr size_t kGrain = 16;
// Larger objects (no shape class is near it) come from the general heap, aligned as the
// pool's own cells of their size are (cellAlign).
constexpr size_t kLargestCell = 4096;
constexpr size_t kClasses = kLargestCell / kGrain + 1;
constexpr size_t kBlockBytes = kHugePageBytes;
#if defined(TARVOK_SHAPES_CHECKED)
// Under the address sanitizer a freed cell is never handed out again (it stays poisoned
// until its block goes back, and a use after that faults), and every cell ends in a
// poisoned gap, so a stale shape or an overrun is reported as it would be on the heap.
constexpr bool kReuseCells = false;
constexpr size_t kRedZone = kGrain;
#else
constexpr bool kReuseCells = true;
constexpr size_t kRedZone = 0;
#endif

struct TFreeCell {
    TFreeCell* Next;
};

struct TBlock;

struct TClassLink {
    TBlock* Prev = nullptr;
    TBlock* Next = nullptr;
};

// At the start of every block (blocks are aligned to their size, so a cell finds its block
// by its address). Each block keeps its own free cells, so that a block whose last shape
// is freed can be given back without leaving its cells in lists elsewhere.
struct TBlock {
    size_t Live = 0;
    bool FromHeap = false;
    TFreeCell* Free[kClasses] = {};
    // Place in the pool's list of the blocks with free cells of each size.
    TClassLink Links[kClasses];
};
constexpr size_t kHeaderBytes = (sizeof(TBlock) + 63) / 64 * 64;
static_assert(kHeaderBytes + kLargestCell + kRedZone <= kBlockBytes);

// Blocks the helpers have mapped and touched ahead of the shapes (TShapeBlocksAhead), at
// most this many at a time. The reader takes one every few milliseconds; a helper clears one
// in about one, but where the system must first gather a huge page it may take longer, so
// two helpers work side by side.
constexpr size_t kBlocksAhead = 8;
constexpr size_t kAheadHelpers = 2;

struct TShapePool {
    std::mutex Lock;
    // The helpers': blocks ready for mapBlock, how many more they may prepare, and whether
    // they run at all.
    std::vector<void*> Ready;
    size_t ToPrepare = 0;
    bool AheadActive = false;
    bool AheadStop = false;
    std::condition_variable AheadWake;
    std::vector<std::thread> Helpers;
    TBlock* WithFree[kClasses] = {};
    // The block new cells are cut from, between Next and End.
    TBlock* Current = nullptr;
    char* Next = nullptr;
    char* End = nullptr;
    size_t Blocks = 0;
    size_t Live = 0;
};

// Never destroyed: shapes freed while the program ends still find it.
TShapePool& pool()
{
    static TShapePool* p = new TShapePool;
    return *p;
}

// A shape's first cache line holds its class, its number and its relations: what a
// renumbering of the whole drawing reads and writes. Cells of a line or more start on a
// line and take whole lines, so that this is one line to fetch, not two.
constexpr size_t kLine = 64;
size_t cellAlign(size_t n) { return n >= kLine ? kLine : kGrain; }
size_t cellSize(size_t n)
{
    const size_t grain = cellAlign(n);
    return n == 0 ? kGrain : (n + grain - 1) / grain * grain;
}

TBlock* blockOf(void* cell) { return reinterpret_cast<TBlock*>(uintptr_t(cell) & ~uintptr_t(kBlockBytes - 1)); }

void linkFree(TShapePool& p, TBlock* b, size_t c)
{
    b->Links[c] = {nullptr, p.WithFree[c]};
    if (p.WithFree[c])
        p.WithFree[c]->Links[c].Prev = b;
    p.WithFree[c] = b;
}

void unlinkFree(TShapePool& p, TBlock* b, size_t c)
{
    TClassLink& l = b->Links[c];
    if (l.Prev)
        l.Prev->Links[c].Next = l.Next;
    else
        p.WithFree[c] = l.Next;
    if (l.Next)
        l.Next->Links[c].Prev = l.Prev;
    l = {};
}

void forgetFreeCells(TShapePool& p, TBlock* b)
{
    for (size_t c = 0; c < kClasses; ++c)
        if (b->Free[c]) {
            unlinkFree(p, b, c);
            b->Free[c] = nullptr;
        }
}

TBlock* mapBlock(TShapePool& p)
{
    void* mem = nullptr;
    if (!p.Ready.empty()) {
        mem = p.Ready.back();
        p.Ready.pop_back();
        p.AheadWake.notify_one();
    } else {
        mem = MapHugePageBlock(kBlockBytes);
    }
    bool fromHeap = false;
    if (!mem) {
        mem = ::operator new(kBlockBytes, std::align_val_t(kBlockBytes), std::nothrow);
        if (!mem)
            throw std::bad_alloc();
        fromHeap = true;
    }
    TBlock* b = new (mem) TBlock;
    b->FromHeap = fromHeap;
    ++p.Blocks;
    return b;
}

void releaseBlock(TShapePool& p, TBlock* b)
{
    forgetFreeCells(p, b);
    if (b == p.Current) {
        p.Current = nullptr;
        p.Next = p.End = nullptr;
    }
    --p.Blocks;
    // Memory mapped at this address later must not find the poisoned cells of this block.
    TARVOK_UNPOISON(b, kBlockBytes);
    if (b->FromHeap)
        ::operator delete(b, std::align_val_t(kBlockBytes));
    else
        UnmapHugePageBlock(b, kBlockBytes);
}

// The block being filled, emptied while other shapes live: it is kept, with all its room.
void restart(TShapePool& p, TBlock* b)
{
    forgetFreeCells(p, b);
    p.Next = reinterpret_cast<char*>(b) + kHeaderBytes;
}
} // namespace

void* AllocateShapeBytes(size_t n)
{
    const size_t size = cellSize(n) + kRedZone;
    if (size > kLargestCell + kRedZone)
        return ::operator new(n, std::align_val_t(cellAlign(n)));
    const size_t c = size / kGrain;
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    if (kReuseCells) {
        if (TBlock* b = p.WithFree[c]) {
            TFreeCell* cell = b->Free[c];
            b->Free[c] = cell->Next;
            if (!b->Free[c])
                unlinkFree(p, b, c);
            ++b->Live;
            ++p.Live;
            return cell;
        }
    }
    // Where the cell would start: a small cell cut before may have left the next line's
    // start ahead.
    const uintptr_t align = cellAlign(n);
    const auto aligned = [&p, align] {
        return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p.Next) + align - 1) & ~(align - 1));
    };
    if (!p.Next || p.End - aligned() < ptrdiff_t(size)) {
        // The rest of the old block (less than one cell) stays unused.
        TBlock* old = p.Current;
        TBlock* b = mapBlock(p);
        if (old && old->Live == 0)
            releaseBlock(p, old);
        p.Current = b;
        p.Next = reinterpret_cast<char*>(b) + kHeaderBytes;
        p.End = reinterpret_cast<char*>(b) + kBlockBytes;
    }
    p.Next = aligned();
    char* cell = p.Next;
    p.Next += size;
    ++p.Current->Live;
    ++p.Live;
    TARVOK_UNPOISON(cell, size);
    TARVOK_POISON(cell + n, size - n);
    return cell;
}

void FreeShapeBytes(void* ptr, size_t n) noexcept
{
    if (!ptr)
        return;
    const size_t size = cellSize(n) + kRedZone;
    if (size > kLargestCell + kRedZone) {
        ::operator delete(ptr, std::align_val_t(cellAlign(n)));
        return;
    }
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    TBlock* b = blockOf(ptr);
    --b->Live;
    --p.Live;
    if (b->Live == 0) {
        if (p.Live == 0) {
            // The last shape anywhere: nothing is kept.
            if (p.Current && p.Current != b)
                releaseBlock(p, p.Current);
            releaseBlock(p, b);
            return;
        }
        if (b != p.Current) {
            releaseBlock(p, b);
            return;
        }
        if (kReuseCells) {
            restart(p, b);
            return;
        }
    }
    TARVOK_POISON(ptr, size);
    if (kReuseCells) {
        TFreeCell* cell = static_cast<TFreeCell*>(ptr);
        const size_t c = size / kGrain;
        cell->Next = b->Free[c];
        if (!b->Free[c])
            linkFree(p, b, c);
        b->Free[c] = cell;
    }
}

namespace {
// A helper's loop: keeps up to kBlocksAhead blocks mapped and faulted in until told to stop.
// A block is written only while no one else can reach it.
void prepareAhead(TShapePool& p)
{
    std::unique_lock<std::mutex> lock(p.Lock);
    while (!p.AheadStop && p.ToPrepare > 0) {
        if (p.Ready.size() >= kBlocksAhead) {
            p.AheadWake.wait(lock);
            continue;
        }
        --p.ToPrepare;
        lock.unlock();
        void* mem = MapHugePageBlock(kBlockBytes);
        if (mem) {
            // One write a page: a huge page takes one fault, a small one each.
            for (size_t at = 0; at < kBlockBytes; at += 4096)
                static_cast<volatile char*>(mem)[at] = 0;
        }
        lock.lock();
        if (!mem)
            break;
        p.Ready.push_back(mem);
    }
}
} // namespace

TShapeBlocksAhead::TShapeBlocksAhead(size_t AShapeBytes)
{
    const size_t blocks = AShapeBytes / (kBlockBytes - kHeaderBytes);
    // A drawing that fills a block or two is read before a thread would start.
    if (blocks < 4 || !MapsHugePageBlocks())
        return;
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    if (p.AheadActive)
        return;
    p.AheadActive = true;
    p.AheadStop = false;
    p.ToPrepare = blocks + 1;
    m_active = true;
    try {
        for (size_t i = 0; i < kAheadHelpers; ++i)
            p.Helpers.emplace_back([&p] { prepareAhead(p); });
    } catch (const std::system_error&) {
        // Fewer threads or none: the blocks they would have prepared are mapped as needed.
    }
}

TShapeBlocksAhead::~TShapeBlocksAhead()
{
    if (!m_active)
        return;
    TShapePool& p = pool();
    {
        std::lock_guard<std::mutex> lock(p.Lock);
        p.AheadStop = true;
    }
    p.AheadWake.notify_all();
    for (std::thread& t : p.Helpers)
        t.join();
    p.Helpers.clear();
    std::vector<void*> unused;
    {
        std::lock_guard<std::mutex> lock(p.Lock);
        unused.swap(p.Ready);
        p.ToPrepare = 0;
        p.AheadActive = false;
    }
    for (void* mem : unused)
        UnmapHugePageBlock(mem, kBlockBytes);
}

size_t ShapePoolBytes()
{
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    return p.Blocks * kBlockBytes;
}

size_t ShapePoolLiveCells()
{
    TShapePool& p = pool();
    std::lock_guard<std::mutex> lock(p.Lock);
    return p.Live;
}

} // namespace tarvok
