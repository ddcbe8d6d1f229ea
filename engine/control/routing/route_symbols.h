// The placed symbols a route walks round: each symbol's zoomed bounds, rounded and widened
// by the block margin, in a hash grid. The control keeps one from route to route while the
// drawing stands still, and brings the symbols that moved, went or came up to date, so that
// a route costs its probes and not a walk of the drawing.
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
    // The list was renumbered (old number -> new, -1 for a shape removed, which may be
    // freed already); the drawing now holds ACad's count of shapes. The shapes that came
    // in are given to Added.
    void Renumbered(const TShapeHost& ACad, const std::vector<int32_t>& AOldToNew);
    // Shapes new in the list, at their numbers; those that are symbols join the grid.
    void Added(const TShapeHost& ACad, const std::vector<TMyShape*>& AShapes);
    // What differs from a grid built now at the same zoom, in words (the invariant
    // checker's findings).
    QStringList Differences(const TRouteSymbols& AFresh) const;

    // A symbol as routing sees it: a combine exactly (not a class derived from it) with points.
    static bool IsSymbol(const TMyShape& AShape);

private:
    struct Item {
        TRect Rect;
        TMyShape* Shape = nullptr;
        bool Live = true;     // a removed shape's item stays, unread, until the grid is packed
        bool InBase = true;   // its entries in the base cells stand; false once it moved
        bool Large = false;   // listed in m_large instead of in cells
    };
    TRect boundsOf(const TShapeHost& ACad, const TMyShape& AShape) const;
    int64_t cellOf(int32_t v) const;
    static int64_t key(int64_t x, int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
    // A symbol over many cells is scanned rather than spread over them.
    bool isLarge(const TRect& r) const;
    // The cells a rectangle covers (none for one turned inside out).
    size_t cellCount(const TRect& r) const;
    // The base cells of the live items, in list order, made in one go; the other cells and
    // the large list are emptied and filled again.
    void buildBase();
    // The base cell of the key, or kNone.
    uint32_t baseCell(int64_t AKey) const;
    void place(uint32_t k);
    void lift(uint32_t k);
    uint32_t addItem(const TShapeHost& ACad, TMyShape& AShape);
    // After many changes the grid is made again from the items it holds (not the drawing).
    void packIfWorn();

    static constexpr uint32_t kNone = UINT32_MAX;

    double m_zoom = 1;
    double m_cell = 64;
    std::vector<Item> m_items;   // in list order when built; later items appended
    std::vector<int32_t> m_itemOfNo;   // by ShapeNo: the item, or -1
    std::vector<uint32_t> m_large;
    // Base cells: an open-addressed table of cell keys, each with its run of items.
    std::vector<int64_t> m_baseKeys;
    std::vector<uint32_t> m_baseCellOf;   // per table slot: the cell, or kNone
    std::vector<uint32_t> m_baseStart;    // per cell: its run in m_baseItems; one more at the end
    std::vector<uint32_t> m_baseItems;
    size_t m_baseMask = 0;
    // Cells of the items placed since the base was made.
    std::unordered_map<int64_t, std::vector<uint32_t>> m_grid;
    size_t m_worn = 0;   // items removed or placed since the base was made
};

} // namespace tarvok
