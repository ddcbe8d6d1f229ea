// The placed symbols a route walks round: each symbol's zoomed bounds, rounded and widened
// by the block margin, in a hash grid. The control keeps one from route to route while the
// drawing stands still, and brings the symbols that moved, went or came up to date, so that
// a route costs its probes and not a walk of the drawing.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/sys/huge_pages.h"

#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tarvok {

class TMyShape;
class TShapeHost;
struct TShapeShift;

class TRouteSymbols {
public:
    // The screen pixels round a symbol that count as in a route's way.
    static constexpr int kBlockMargin = 10;

    // The drawing's symbols at its present zoom.
    explicit TRouteSymbols(const TShapeHost& ACad);
    // The drawing's combines at these numbers (every one it holds, in list order), not
    // measured yet: Remeasure comes before the first use. Nothing is made of them until
    // then, or until the drawing changes: an open pays for no table by number.
    TRouteSymbols(const TShapeHost& ACad, std::vector<int32_t> ACombineNos);

    double Zoom() const { return m_zoom; }
    // The bounds may no longer hold (any shape may have changed its points) while the
    // combines are still these: the next use measures them again, without a walk of the
    // drawing.
    void MarkUnmeasured() { m_unmeasured = true; }
    bool Unmeasured() const { return m_unmeasured; }
    // Every combine measured again at the drawing's present zoom.
    void Remeasure(const TShapeHost& ACad);
    // The first symbol in list order whose widened bounds hold the point, as a scan of the
    // drawing would find it; null when none does.
    TMyShape* At(TPoint APoint) const;
    // The shape's bounds may have changed (it moved, or a part of it did, or it gained or
    // lost its points). False when the grid cannot follow (a combine it does not hold):
    // build it again.
    bool Update(const TShapeHost& ACad, const TMyShape& AShape);
    // The list was renumbered (old number -> new, -1 for a shape removed, which may be
    // freed already); the drawing now holds ACad's count of shapes. The shapes that came
    // in are given to Added.
    // With AShift (the same renumbering, by the places it removed or put in), combines not
    // made into items yet follow it without reading the table.
    void Renumbered(const TShapeHost& ACad, const std::vector<int32_t>& AOldToNew, const TShapeShift* AShift = nullptr);
    // Shapes new in the list, at their numbers; the combines among them join.
    void Added(const TShapeHost& ACad, const std::vector<TMyShape*>& AShapes);
    // A shape appended at the end of the list, none renumbered; a combine joins, measured
    // at the next use (MeasureAppended): a shape is often given its points after it is added.
    void Appended(const TShapeHost& ACad, TMyShape& AShape);
    // The combines appended since the last use measured and placed.
    void MeasureAppended(const TShapeHost& ACad);
    // What differs from a grid built now, in words (the invariant checker's findings): the
    // combines held, and unless it is unmeasured or of another zoom, their bounds and cells.
    QStringList Differences(const TRouteSymbols& AFresh) const;

    // A symbol as routing sees it: a combine exactly (not a class derived from it) with points.
    static bool IsSymbol(const TMyShape& AShape);
    // A combine exactly, with points or without: the grid holds every one, so that one that
    // gains points needs no walk of the drawing to be found.
    static bool IsCombine(const TMyShape& AShape);

private:
    struct Item {
        TRect Rect;
        TMyShape* Shape = nullptr;
        bool Live = true;     // a removed shape's item stays, unread, until the grid is packed
        bool InBase = true;   // its entries in the base cells stand; false once it moved
        bool Large = false;   // listed in m_large instead of in cells
        bool Placed = false;  // it has points, and so bounds in the grid
        bool Appended = false;   // joined at the end, measured at the next use
    };
    int64_t cellOf(int32_t v) const;
    static int64_t key(int64_t x, int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
    // A symbol over many cells is scanned rather than spread over them.
    bool isLarge(const TRect& r) const;
    // The cells a rectangle covers (none for one turned inside out).
    size_t cellCount(const TRect& r) const;
    // The base cells of the live items, in list order, made in one go; the other cells and
    // the large list are emptied and filled again.
    void buildBase();
    // The base cell at that place of the grid, or kNone.
    uint32_t baseCell(int64_t x, int64_t y) const;
    void place(uint32_t k);
    void lift(uint32_t k);
    uint32_t addItem(const TShapeHost& ACad, TMyShape& AShape);
    // The item's bounds and whether it takes part, as its shape stands now.
    void measure(const TShapeHost& ACad, Item& AItem, std::vector<TMyShape*>& AOne) const;
    // Every item measured, the cells sized to them and the base made.
    void measureAll(const TShapeHost& ACad);
    // The live items in list order, the dead ones dropped.
    void pack();
    // The items and the table by number made from the numbers a reader gave.
    void unfold(const TShapeHost& ACad);
    // After many changes the grid is made again from the items it holds (not the drawing).
    void packIfWorn();

    static constexpr uint32_t kNone = UINT32_MAX;

    double m_zoom = 1;
    double m_cell = 64;
    // The arrays of a large drawing are filled from end to end at once: on huge pages, a
    // first touch costs a fault per 2 MB and not per 4 KB.
    template <class T>
    using TArray = std::vector<T, THugePageAllocator<T>>;
    TArray<Item> m_items;   // in list order when built; later items appended
    bool m_inOrder = true;  // the items are live and in list order (none appended since)
    TArray<int32_t> m_itemOfNo;   // by ShapeNo: the item, or -1
    std::vector<uint32_t> m_large;
    // Base cells: an open-addressed table of cell keys, each with its run of items.
    struct BaseSlot {
        int64_t Key = 0;
        uint32_t Cell = kNone;   // kNone: the slot is free
    };
    TArray<BaseSlot> m_baseTable;
    TArray<uint32_t> m_baseStart;    // per cell: its run in m_baseItems; one more at the end
    TArray<uint32_t> m_baseItems;
    TArray<uint32_t> m_baseCellOfEntry;   // while the base is made: each entry's cell
    size_t m_baseMask = 0;
    // Or, when W > 0, the base cells are one array over a span of the grid, row by row.
    struct DenseSpan {
        int64_t X0 = 0, Y0 = 0, W = 0, H = 0;
    } m_dense;
    // Cells of the items placed since the base was made.
    std::unordered_map<int64_t, std::vector<uint32_t>> m_grid;
    size_t m_worn = 0;   // items removed or placed since the base was made
    bool m_unmeasured = false;
    size_t m_appended = 0;   // items waiting to be measured (Item::Appended)
    // The numbers of the combines while nothing else is made of them (see unfold).
    std::vector<int32_t> m_seed;
    bool m_seeded = false;
};

} // namespace tarvok
