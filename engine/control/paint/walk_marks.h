// One mark per shape number and walk over the drawing, so that a walk over a damaged tree
// (a shape listed as the child of two parents, a cycle) visits each shape once. Starting
// a walk costs nothing per shape unless the drawing's size changed. Paints and prints draw
// their trees through such a walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvok {

class TCanvas;
class TMyShape;

class TWalkMarks {
public:
    // A new walk over a drawing of ACount shapes: no shape is visited yet.
    void Start(size_t ACount)
    {
        // Marks of earlier walks never equal this walk's: a delete or an insert that changes
        // the size by a few keeps them, and the new places start unvisited.
        // Room beyond the drawing: the first shapes appended after an open do not move
        // the marks of every shape to a larger array.
        if (m_mark.size() != ACount) {
            if (m_mark.capacity() < ACount)
                m_mark.reserve(ACount + std::max<size_t>(ACount / 8, 1024));
            m_mark.resize(ACount, 0);
        }
        if (++m_walk == 0) {
            std::fill(m_mark.begin(), m_mark.end(), 0);
            m_walk = 1;
        }
    }
    // True the first time the walk meets the shape number; false after, and for a number
    // outside the drawing.
    bool FirstVisit(int AShapeNo)
    {
        if (AShapeNo < 0 || size_t(AShapeNo) >= m_mark.size() || m_mark[size_t(AShapeNo)] == m_walk)
            return false;
        m_mark[size_t(AShapeNo)] = m_walk;
        return true;
    }
    // Draws the tree of ARoot, one of AShapes (the drawing's list), unless this walk has
    // visited it: visible children first, each shape once.
    void DrawTree(TCanvas& ACanvas, const std::vector<std::unique_ptr<TMyShape>>& AShapes, TMyShape& ARoot);

private:
    std::vector<uint32_t> m_mark;
    uint32_t m_walk = 0;
};

} // namespace tarvok
