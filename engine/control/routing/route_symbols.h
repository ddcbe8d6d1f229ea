// The placed symbols a route walks round: each symbol's zoomed bounds, rounded and widened
// by the block margin, in a hash grid. The control keeps one from route to route while the
// drawing stands still, and brings the symbols that moved up to date, so that a route costs
// its probes and not a walk of the drawing.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tarvok {

class TMyShape;
class TShapeHost;

class TRouteSymbols {
public:
    // The screen pixels round a symbol that count as in a route's way.
    static constexpr int kBlockMargin = 10;

    // The drawing's symbols at its present zoom.
    explicit TRouteSymbols(const TShapeHost& ACad);

    double Zoom() const { return m_zoom; }
    // The first symbol in list order whose widened bounds hold the point, as a scan of the
    // drawing would find it; null when none does.
    TMyShape* At(TPoint APoint) const;
    // The shape's bounds may have changed (it moved, or a part of it did). False when the
    // grid cannot follow: a shape became a symbol or stopped being one; build it again.
    bool Update(const TShapeHost& ACad, const TMyShape& AShape);
    // What differs from a grid built now at the same zoom, in words (the invariant
    // checker's findings).
    QStringList Differences(const TRouteSymbols& AFresh) const;

    // A symbol as routing sees it: a combine exactly (not a class derived from it) with points.
    static bool IsSymbol(const TMyShape& AShape);

private:
    struct Item {
        TRect Rect;
        TMyShape* Shape = nullptr;
    };
    TRect boundsOf(const TShapeHost& ACad, const TMyShape& AShape) const;
    int64_t cellOf(int32_t v) const;
    static int64_t key(int64_t x, int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
    // A symbol over many cells is scanned rather than spread over them.
    bool isLarge(const TRect& r) const;
    void place(size_t k);
    void lift(size_t k);

    double m_zoom = 1;
    double m_cell = 64;
    std::vector<Item> m_items;   // in list order
    std::vector<int32_t> m_itemOfNo;   // by ShapeNo: the item, or -1
    std::vector<size_t> m_large;
    // Each cell lists its symbols in list order.
    std::unordered_map<int64_t, std::vector<size_t>> m_grid;
};

} // namespace tarvok
