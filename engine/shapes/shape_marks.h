// A set of shapes of one drawing kept as one flag per place in the drawing's list. Walks
// over a whole drawing (Ctrl+A and an arrange command, numbering, an undo step) mark each
// shape once or more; a hash set of pointers costs a node allocation and a cache miss per
// shape there, which on a drawing of 100,000 shapes is most of the command. A set that
// holds a few shapes (the wires of one shape added or moved) keeps them in a short list
// instead, so that making it costs what it holds, not the drawing; the flags come when it
// grows. A shape the drawing does not hold under its number (a copy, one not added yet)
// goes into a small hash set beside the flags, so the answer is the same for any pointer.
#pragma once

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace tarvok {

class TShapeMarks {
public:
    explicit TShapeMarks(const TShapeHost& AHost) : m_host(AHost) {}

    // Marks the shape; whether it was not marked before. A null shape is never marked.
    bool Insert(const TMyShape* AShape)
    {
        if (!AShape)
            return false;
        if (!held(*AShape))
            return m_others.insert(AShape).second;
        if (m_flags.empty()) {
            if (std::find(m_few.begin(), m_few.end(), AShape) != m_few.end())
                return false;
            if (m_few.size() < kFew) {
                m_few.push_back(AShape);
                return true;
            }
            m_flags.assign(m_size, 0);
            for (const TMyShape* s : m_few)
                m_flags[size_t(s->ShapeNo)] = 1;
            m_few.clear();
        }
        char& flag = m_flags[size_t(AShape->ShapeNo)];
        const bool fresh = flag == 0;
        flag = 1;
        return fresh;
    }

    bool Contains(const TMyShape* AShape) const
    {
        if (!AShape)
            return false;
        if (!held(*AShape))
            return m_others.count(AShape) > 0;
        if (m_flags.empty())
            return std::find(m_few.begin(), m_few.end(), AShape) != m_few.end();
        return m_flags[size_t(AShape->ShapeNo)] != 0;
    }

private:
    // Past this many a lookup in the list costs more than the flags do.
    static constexpr size_t kFew = 32;
    // Numbers past the list as it was when the set was made are asked of the hash set.
    bool held(const TMyShape& AShape) const
    {
        return AShape.ShapeNo >= 0 && size_t(AShape.ShapeNo) < m_size && m_host.GetShapeByNo(AShape.ShapeNo) == &AShape;
    }

    const TShapeHost& m_host;
    const size_t m_size = size_t(std::max(m_host.GetShapesCount(), 0));
    std::vector<const TMyShape*> m_few;
    std::vector<char> m_flags;
    std::unordered_set<const TMyShape*> m_others;
};

} // namespace tarvok
