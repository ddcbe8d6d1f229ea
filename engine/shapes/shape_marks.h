// A set of shapes of one drawing kept as one flag per place in the drawing's list. Walks
// over a whole drawing (Ctrl+A and an arrange command, numbering, an undo step) mark each
// shape once or more; a hash set of pointers costs a node allocation and a cache miss per
// shape there, which on a drawing of 100,000 shapes is most of the command. A shape the
// drawing does not hold under its number (a copy, one not added yet) goes into a small
// hash set beside the flags, so the answer is the same for any pointer.
#pragma once

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace tarvok {

class TShapeMarks {
public:
    explicit TShapeMarks(const TShapeHost& AHost)
        : m_host(AHost), m_flags(size_t(std::max(AHost.GetShapesCount(), 0)), 0)
    {
    }

    // Marks the shape; whether it was not marked before. A null shape is never marked.
    bool Insert(const TMyShape* AShape)
    {
        if (!AShape)
            return false;
        if (held(*AShape)) {
            char& flag = m_flags[size_t(AShape->ShapeNo)];
            const bool fresh = flag == 0;
            flag = 1;
            return fresh;
        }
        return m_others.insert(AShape).second;
    }

    bool Contains(const TMyShape* AShape) const
    {
        if (!AShape)
            return false;
        if (held(*AShape))
            return m_flags[size_t(AShape->ShapeNo)] != 0;
        return m_others.count(AShape) > 0;
    }

private:
    // Numbers past the list as it was when the set was made are asked of the hash set.
    bool held(const TMyShape& AShape) const
    {
        return AShape.ShapeNo >= 0 && size_t(AShape.ShapeNo) < m_flags.size()
            && m_host.GetShapeByNo(AShape.ShapeNo) == &AShape;
    }

    const TShapeHost& m_host;
    std::vector<char> m_flags;
    std::unordered_set<const TMyShape*> m_others;
};

} // namespace tarvok
