// One flat table of (key, shape) entries with open addressing: the store's id and name
// indexes. A drawing read from a file puts every shape into both, so a table that keeps
// its entries in one array costs two allocations for the whole drawing where a table of
// nodes costs one per shape, and a lookup stays within a cache line or two. Keys may repeat
// (names do); each (key, shape) pair is held at most once by its callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace tarvok {

class TMyShape;

class TShapeIndex {
public:
    TShapeIndex() = default;
    TShapeIndex(const TShapeIndex&) = delete;
    TShapeIndex& operator=(const TShapeIndex&) = delete;

    size_t Size() const { return m_size; }
    // Room for n entries without growing.
    void Reserve(size_t n);
    void Clear();
    // Removes every entry and keeps the room: filling the table again costs no new memory.
    void Empty();
    void Swap(TShapeIndex& o) noexcept
    {
        std::swap(m_slots, o.m_slots);
        std::swap(m_mask, o.m_mask);
        std::swap(m_size, o.m_size);
    }

    // Adds the entry, whatever else the key holds.
    void Insert(uint64_t key, TMyShape* s);
    // The key's first entry gets the shape, or the entry is added (a map's insert).
    void Set(uint64_t key, TMyShape* s);
    // Removes that entry; false when the table does not hold it.
    bool Remove(uint64_t key, const TMyShape* s);
    // Removes the shape's entry under whatever key it lies; false when there is none.
    bool RemoveShape(const TMyShape* s);
    // The shape of the key's first entry, none when the key is not held.
    TMyShape* First(uint64_t key) const;
    // Starts fetching the slot a look-up of the key begins at, for a caller that will look
    // it up or add it shortly: in a large table every such slot is a cache miss.
    void Prefetch(uint64_t key) const
    {
        if (!m_slots)
            return;
        const TSlot* slot = &m_slots[home(key)];
        __builtin_prefetch(slot, 1);
        // GCC counts a prefetch as no effect at all: a function that only computes keys and
        // prefetches is taken for a pure one, and its calls (their result unused) are
        // dropped. The empty statement is an effect the compiler must keep.
        asm volatile("" : : "r"(slot));
    }

    // f(shape) for each entry of the key.
    template <class F>
    void ForKey(uint64_t key, F&& f) const
    {
        if (!m_slots)
            return;
        for (size_t i = home(key);; i = (i + 1) & m_mask) {
            const TSlot& slot = m_slots[i];
            if (!slot.Shape)
                return;
            if (slot.Key == key)
                f(slot.Shape);
        }
    }
    // f(key, shape) for every entry, in no particular order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (size_t i = 0; m_slots && i <= m_mask; ++i)
            if (m_slots[i].Shape)
                f(m_slots[i].Key, m_slots[i].Shape);
    }

private:
    struct TSlot {
        uint64_t Key = 0;
        TMyShape* Shape = nullptr;   // none: the slot is free
    };
    size_t home(uint64_t key) const
    {
        // Ids are small consecutive numbers and name keys are hashes already: a multiply
        // spreads both over the table.
        return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }
    void rehash(size_t slotCount);
    void eraseAt(size_t i);

    // The table comes zeroed from the system or from calloc (see rehash); the deleter
    // knows which by the bytes it was mapped with (none: calloc's).
    struct TFreeSlots {
        size_t MappedBytes;
        void operator()(TSlot* p) const noexcept;
    };
    std::unique_ptr<TSlot[], TFreeSlots> m_slots{nullptr, TFreeSlots{0}};
    size_t m_mask = 0;   // slots - 1; the slots are a power of two
    size_t m_size = 0;
};

} // namespace tarvok
