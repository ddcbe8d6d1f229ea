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

} // namespace tarvok
