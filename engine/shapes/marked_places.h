// The places of a drawing's list that a delete marked, one flag per shape. A delete of one
// symbol in a million shapes marks a handful, so the flags are read eight at a time and
// only a word with a mark in it is looked at closely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tarvok {

// AOn(i) for each i below ACount whose flag is set, in order.
template <class F>
void ForEachMarked(const std::vector<char>& AFlags, size_t ACount, F&& AOn)
{
    size_t i = 0;
    for (; i + 8 <= ACount; i += 8) {
        uint64_t word;
        std::memcpy(&word, AFlags.data() + i, sizeof word);
        if (word)
            for (size_t b = i; b < i + 8; ++b)
                if (AFlags[b])
                    AOn(b);
    }
    for (; i < ACount; ++i)
        if (AFlags[i])
            AOn(i);
}

// How many flags are set.
inline size_t MarkedCount(const std::vector<char>& AFlags)
{
    size_t count = 0, i = 0;
    for (; i + 8 <= AFlags.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, AFlags.data() + i, sizeof word);
        // Bit 0 of each byte set when any bit of the byte is.
        word |= word >> 4;
        word |= word >> 2;
        word |= word >> 1;
        // Their sum (at most 8) in the top byte.
        count += size_t(((word & 0x0101010101010101ull) * 0x0101010101010101ull) >> 56);
    }
    for (; i < AFlags.size(); ++i)
        count += AFlags[i] != 0;
    return count;
}

} // namespace tarvok
