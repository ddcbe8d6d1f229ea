// Linear probing at most half full, and deletion by shifting the entries that follow back
// into the gap, so that no tombstones pile up as shapes come and go.
#include "engine/control/store/shape_index.h"
#include "engine/control/store/shape_index_probes.h"

#include "platform/sys/huge_pages.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tarvok {

namespace {
constexpr size_t kMinSlots = 16;

// Added once an operation, from a count kept in a register meanwhile.
thread_local uint64_t tProbes = 0;

size_t slotsFor(size_t entries)
{
    size_t slotCount = kMinSlots;
    while (slotCount < entries * 2)
        slotCount *= 2;
    return slotCount;
}
} // namespace

uint64_t ShapeIndexProbes() { return tProbes; }

void TShapeIndex::Reserve(size_t n)
{
    if (slotsFor(n) > (m_slots ? m_mask + 1 : 0))
        rehash(slotsFor(n));
}

void TShapeIndex::Clear()
{
    m_slots.reset();
    m_mask = 0;
    m_size = 0;
}

void TShapeIndex::Empty()
{
    if (m_slots)
        std::memset(static_cast<void*>(m_slots.get()), 0, (m_mask + 1) * sizeof(TSlot));
    m_size = 0;
}

void TShapeIndex::rehash(size_t slotCount)
{
    // Zeroed memory is a table of free slots. A large one is mapped from the system on huge
    // pages, since the entries of a drawing's shapes fall on all of it: calloc would hand
    // out heap memory that an earlier drawing freed and clear it byte by byte.
    const size_t bytes = slotCount * sizeof(TSlot);
    TFreeSlots release{0};
    auto* raw = bytes >= kHugePageBytes ? static_cast<TSlot*>(MapHugePageBlock(bytes)) : nullptr;
    if (raw) {
        release.MappedBytes = bytes;
    } else {
        raw = static_cast<TSlot*>(std::calloc(slotCount, sizeof(TSlot)));
        if (!raw)
            throw std::bad_alloc();
        AdviseHugePages(raw, bytes);
    }
    std::unique_ptr<TSlot[], TFreeSlots> old(std::exchange(m_slots, std::unique_ptr<TSlot[], TFreeSlots>(raw, release)));
    const size_t oldSlots = old ? m_mask + 1 : 0;
    m_mask = slotCount - 1;
    for (size_t i = 0; i < oldSlots; ++i) {
        if (!old[i].Shape)
            continue;
        size_t j = home(old[i].Key);
        while (m_slots[j].Shape)
            j = (j + 1) & m_mask;
        m_slots[j] = old[i];
    }
}

void TShapeIndex::TFreeSlots::operator()(TSlot* p) const noexcept
{
    if (MappedBytes)
        UnmapHugePageBlock(p, MappedBytes);
    else
        std::free(p);
}

void TShapeIndex::Insert(uint64_t key, TMyShape* s)
{
    if (!m_slots || (m_size + 1) * 2 > m_mask + 1)
        rehash(slotsFor(m_size + 1));
    size_t i = home(key);
    uint64_t probes = 1;
    for (; m_slots[i].Shape; ++probes)
        i = (i + 1) & m_mask;
    tProbes += probes;
    m_slots[i] = {key, s};
    ++m_size;
}

void TShapeIndex::Set(uint64_t key, TMyShape* s)
{
    if (m_slots) {
        uint64_t probes = 0;
        for (size_t i = home(key); m_slots[i].Shape; i = (i + 1) & m_mask, ++probes)
            if (m_slots[i].Key == key) {
                tProbes += probes + 1;
                m_slots[i].Shape = s;
                return;
            }
        tProbes += probes;
    }
    Insert(key, s);
}

bool TShapeIndex::Remove(uint64_t key, const TMyShape* s)
{
    if (!m_slots)
        return false;
    uint64_t probes = 1;
    for (size_t i = home(key); m_slots[i].Shape; i = (i + 1) & m_mask, ++probes)
        if (m_slots[i].Key == key && m_slots[i].Shape == s) {
            tProbes += probes;
            eraseAt(i);
            return true;
        }
    tProbes += probes;
    return false;
}

bool TShapeIndex::RemoveShape(const TMyShape* s)
{
    for (size_t i = 0; m_slots && i <= m_mask; ++i)
        if (m_slots[i].Shape == s) {
            eraseAt(i);
            return true;
        }
    return false;
}

TMyShape* TShapeIndex::First(uint64_t key) const
{
    if (!m_slots)
        return nullptr;
    uint64_t probes = 1;
    for (size_t i = home(key); m_slots[i].Shape; i = (i + 1) & m_mask, ++probes)
        if (m_slots[i].Key == key) {
            tProbes += probes;
            return m_slots[i].Shape;
        }
    tProbes += probes;
    return nullptr;
}

void TShapeIndex::eraseAt(size_t i)
{
    // An entry further on may move into the gap when its home does not lie between the
    // gap and itself: then the gap would cut it off from its home.
    for (size_t j = (i + 1) & m_mask; m_slots[j].Shape; j = (j + 1) & m_mask) {
        const size_t h = home(m_slots[j].Key);
        const bool reachable = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (reachable)
            continue;
        m_slots[i] = m_slots[j];
        i = j;
    }
    m_slots[i] = {};
    --m_size;
}

} // namespace tarvok
