// A renumbering of the shape list that keeps the order of the shapes that stay: some shapes
// removed, or some put in. A delete of a few shapes in a large drawing, or its undo, moves a
// million numbers by one; told the few places instead of the million numbers, a record that
// follows the numbers moves its arrays by whole stretches and works each number out by
// counting places, without reading the old-to-new table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvok {

struct TShapeShift {
    // The old numbers of the removed shapes, ascending; or the new numbers of the shapes put
    // in, ascending. Never both.
    std::vector<uint32_t> Removed;
    std::vector<uint32_t> Inserted;
    size_t OldCount = 0;
    size_t NewCount = 0;

    bool Holds() const
    {
        return Inserted.empty() ? OldCount == NewCount + Removed.size() && Removed.size() <= OldCount
                                : Removed.empty() && NewCount == OldCount + Inserted.size();
    }
    // The new number of old shape ANo (below OldCount); -1 for a removed one.
    int64_t NewOf(uint32_t ANo) const
    {
        // One shape, as most edits: a comparison.
        if (Removed.size() == 1)
            return ANo == Removed[0] ? -1 : int64_t(ANo) - int64_t(ANo > Removed[0]);
        if (Inserted.size() == 1)
            return int64_t(ANo) + int64_t(ANo >= Inserted[0]);
        if (!Removed.empty()) {
            // How many removed shapes lie below it.
            const size_t below = size_t(std::lower_bound(Removed.begin(), Removed.end(), ANo) - Removed.begin());
            if (below < Removed.size() && Removed[below] == ANo)
                return -1;
            return int64_t(ANo) - int64_t(below);
        }
        // It moves up past each shape put in whose place has no more old shapes below it than
        // its number (shape j put in has Inserted[j] - j old ones below it).
        size_t lo = 0, hi = Inserted.size();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (Inserted[mid] - mid <= ANo)
                lo = mid + 1;
            else
                hi = mid;
        }
        return int64_t(ANo) + int64_t(lo);
    }
    // Whether this puts back, at the places they had, the shapes APrevious removed: the
    // shapes that stayed through both keep their numbers.
    bool Undoes(const TShapeShift& APrevious) const
    {
        return !Inserted.empty() && APrevious.Inserted.empty() && APrevious.Removed == Inserted
               && APrevious.NewCount == OldCount;
    }
    void Clear()
    {
        Removed.clear();
        Inserted.clear();
        OldCount = NewCount = 0;
    }
};

} // namespace tarvok
