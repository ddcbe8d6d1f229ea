/*
 * Finds which placed combine holds a given point by looking in one grid cell instead of scanning
 * the drawing. Items go first into a compact base built in one go; those that move or join later
 * are listed in a side hash, while very big ones sit in a list that is scanned. A table by shape
 * number leads from a shape to its item, and edits come in through it. Until the first measuring,
 * an object made from numbers holds just those numbers. Callers bring pending measurements up to
 * date before they ask for a point, and hand over a renumbering before the shapes that came in.
 */
#include "engine/control/routing/route_symbols.h"
#include "engine/shapes/shape_shift.h"

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/geometry.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <iterator>
#include <map>

namespace tarvok {

namespace {
// The right and bottom edges are outside, so an empty rectangle holds no point.
bool contains(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }
// AMask must be a power of two less one. Multiplying by a large odd number and taking the upper
// half spreads neighbouring cells over the table, where the low bits of the key alone would bunch
// them by row.
size_t baseHome(int64_t key, size_t mask) { return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask; }
} // namespace

namespace {

// The tables by number and of items are as long as the drawing: sized exactly, the first
// symbol appended after an open would move them whole into pages new to the process.
// Room only reserved costs no memory until it is used.
size_t routeTableRoom(size_t ACount) { return ACount + std::max<size_t>(ACount / 8, 1024); }

} // namespace

bool TRouteSymbols::IsSymbol(const TMyShape& AShape) { return !AShape.ThePoints.empty() && IsCombine(AShape); }

bool TRouteSymbols::IsCombine(const TMyShape& AShape) { return AShape.ClassName() == QLatin1String("TMyCombine"); }

// Walks the whole drawing once. Combines without points get an item too, and since the walk goes
// by number, the items start out in list order.
TRouteSymbols::TRouteSymbols(const TShapeHost& ACad) : m_zoom(ACad.Zoom())
{
    const int n = ACad.GetShapesCount();
    m_itemOfNo.reserve(routeTableRoom(size_t(std::max(n, 0))));
    m_itemOfNo.assign(size_t(n), -1);
    // The shapes lie apart in memory: the walk asks for each a few steps before it reads
    // it, instead of waiting on every one in turn.
    constexpr int kAhead = 16;
    // Numbers past the end are ignored, so the walk below can ask ahead right up to its last
    // steps.
    const auto shapeAhead = [&](int i) {
        if (i < n)
            if (const TMyShape* s = ACad.GetShapeByNo(i))
                __builtin_prefetch(s);
    };
    // The first sixteen have no earlier step to ask for them. After that, shape 20, say, is asked
    // for at step 4.
    for (int i = 0; i < kAhead; ++i)
        shapeAhead(i);
    for (int i = 0; i < n; ++i) {
        shapeAhead(i + kAhead);
        TMyShape* s = ACad.GetShapeByNo(i);
        if (s && IsCombine(*s)) {
            // The index is the item count before the push, so this line has to come first.
            m_itemOfNo[size_t(i)] = int32_t(m_items.size());
            m_items.push_back({TRect(), s});
        }
    }
    measureAll(ACad);
}

// The numbers must come in ascending order: Update, Renumbered and Added search and merge them as
// a sorted list.
TRouteSymbols::TRouteSymbols(const TShapeHost& ACad, std::vector<int32_t> ACombineNos)
    : m_zoom(ACad.Zoom()), m_unmeasured(true), m_seed(std::move(ACombineNos)), m_seeded(true)
{
}

// Turns the numbers into unmeasured items, once; later calls return at the flag. The items have no
// bounds or cells yet, so a measuring of all of them has to follow, as in Remeasure.
void TRouteSymbols::unfold(const TShapeHost& ACad)
{
    if (!m_seeded)
        return;
    m_seeded = false;
    const size_t count = size_t(std::max(ACad.GetShapesCount(), 0));
    if (m_itemOfNo.capacity() < routeTableRoom(count)) {
        // The old block is let go before the larger one is asked for. Its contents need no
        // copying, as the assign below overwrites the whole table.
        TArray<int32_t>().swap(m_itemOfNo);
        m_itemOfNo.reserve(routeTableRoom(count));
    }
    m_itemOfNo.assign(count, -1);
    m_items.reserve(routeTableRoom(m_seed.size()));
    // A number whose shape is gone is skipped. One whose shape is found indexes the table
    // unchecked, so it must lie below the drawing's count.
    for (int32_t no : m_seed)
        if (TMyShape* s = ACad.GetShapeByNo(no)) {
            m_itemOfNo[size_t(no)] = int32_t(m_items.size());
            m_items.push_back({TRect(), s});
            m_items.back().InBase = false;
        }
    m_seed = {};
}

// Fills in the item alone and touches no cells, so the caller must lift the item by its old bounds
// and place it by the new ones. AOne is a list of one that the caller lends, to save an allocation
// per symbol; it must already have its one element. The margin is added after zooming and so stays
// the same width on screen at any zoom.
void TRouteSymbols::measure(const TShapeHost& ACad, Item& AItem, std::vector<TMyShape*>& AOne) const
{
    AItem.Placed = !AItem.Shape->ThePoints.empty();
    AOne[0] = AItem.Shape;
    AItem.Rect = AItem.Placed ? InflateRectBy(MyRectToRect(ACad.GetShapesLTRBInZoom(AOne)), kBlockMargin) : TRect();
}

// Reads the shape of each item, so items of removed shapes must have been dropped before: their
// shapes may be freed.
void TRouteSymbols::measureAll(const TShapeHost& ACad)
{
    // One list for every symbol's bounds: a drawing of a million shapes asks for a hundred
    // thousand of them. Their points lie further apart still, and are asked for ahead too.
    std::vector<TMyShape*> one(1);
    constexpr size_t kAhead = 16;
    double extent = 0;
    size_t placed = 0;
    for (size_t k = 0; k < m_items.size(); ++k) {
        // Two steps, because finding the address of the points means reading the vector itself.
        // That is asked for 32 items ahead, and the points it leads to 16 ahead, when it should
        // have arrived.
        if (k + 2 * kAhead < m_items.size())
            __builtin_prefetch(&m_items[k + 2 * kAhead].Shape->ThePoints);
        if (k + kAhead < m_items.size())
            __builtin_prefetch(m_items[k + kAhead].Shape->ThePoints.data());
        Item& it = m_items[k];
        it.Appended = false;
        measure(ACad, it, one);
        if (it.Placed) {
            // Width and height are added together, so the mean over the placed symbols is already
            // twice a side: symbols of 60 by 50 give cells of 110. The differences are taken in 64
            // bits, as two far apart 32-bit edges would overflow.
            extent += double(int64_t(it.Rect.Right) - it.Rect.Left) + double(int64_t(it.Rect.Bottom) - it.Rect.Top);
            ++placed;
        }
    }
    m_appended = 0;
    // Cells of about twice a symbol's side: most symbols fall in one to four of them and a
    // cell lists few.
    if (placed)
        m_cell = std::clamp(extent / double(placed), 32.0, 4096.0);
    m_unmeasured = false;
    buildBase();
}

// The order matters: unfold makes the items there are to measure, and pack drops the removed ones
// before measureAll reads their shapes.
void TRouteSymbols::Remeasure(const TShapeHost& ACad)
{
    unfold(ACad);
    m_zoom = ACad.Zoom();
    pack();
    measureAll(ACad);
}

// Rounds down, not towards zero: with cells of 64, 63 lies in cell 0 and -1 in cell -1. Truncating
// would make cell 0 twice as wide as the others.
int64_t TRouteSymbols::cellOf(int32_t v) const { return int64_t(std::floor(double(v) / m_cell)); }

bool TRouteSymbols::isLarge(const TRect& r) const
{
    // Both end cells count. A symbol over 8 by 8 cells is still spread over them; one over 9 by 8,
    // which is 72, goes to the large list.
    return (cellOf(r.Right) - cellOf(r.Left) + 1) * (cellOf(r.Bottom) - cellOf(r.Top) + 1) > 64;
}

size_t TRouteSymbols::cellCount(const TRect& r) const
{
    // Each side is held at zero separately, as two negative sides would multiply to a positive
    // count. The result has to match the number of steps the cell loops take, because the base
    // arrays are sized by it.
    return size_t(std::max<int64_t>(0, cellOf(r.Right) - cellOf(r.Left) + 1))
           * size_t(std::max<int64_t>(0, cellOf(r.Bottom) - cellOf(r.Top) + 1));
}

// Takes cell coordinates, not points. The answer indexes m_baseStart, whichever of the two layouts
// the base has.
uint32_t TRouteSymbols::baseCell(int64_t x, int64_t y) const
{
    if (m_dense.W > 0) {
        x -= m_dense.X0;
        y -= m_dense.Y0;
        return x >= 0 && x < m_dense.W && y >= 0 && y < m_dense.H ? uint32_t(y * m_dense.W + x) : kNone;
    }
    if (m_baseTable.empty())
        return kNone;
    const int64_t c = key(x, y);
    // Probing ends because at least half the slots are free. A free slot holds kNone, so one
    // return serves both a hit and a miss.
    for (size_t i = baseHome(c, m_baseMask);; i = (i + 1) & m_baseMask) {
        const BaseSlot& slot = m_baseTable[i];
        if (slot.Cell == kNone || slot.Key == c)
            return slot.Cell;
    }
}

// Counts the entries, picks a layout, then fills it from the bounds already measured; no shape is
// read. It marks all items live, so removed ones must have been packed away first.
void TRouteSymbols::buildBase()
{
    m_grid.clear();
    m_large.clear();
    m_worn = 0;
    m_baseTable.clear();
    m_baseStart.clear();
    m_baseItems.clear();
    size_t entries = 0;
    for (Item& it : m_items) {
        it.Live = true;
        it.Large = it.Placed && isLarge(it.Rect);
        // An item still waiting to be measured after Appended is not Placed, so it stays out here
        // and gets its cells from MeasureAppended.
        it.InBase = it.Placed && !it.Large;
        if (it.InBase)
            entries += cellCount(it.Rect);
    }
    // The cells are counted, then filled: the items go in in list order, so every cell
    // lists its items in list order, with no list of its own to grow. Symbols spread over
    // a drawing cover most cells of their span: then the cells are one array over the span,
    // found by place instead of by a hash.
    m_dense = {};
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const Item& it : m_items)
        if (it.InBase && cellCount(it.Rect) > 0) {
            x0 = std::min(x0, cellOf(it.Rect.Left));
            y0 = std::min(y0, cellOf(it.Rect.Top));
            x1 = std::max(x1, cellOf(it.Rect.Right));
            y1 = std::max(y1, cellOf(it.Rect.Bottom));
        }
    // With 1000 entries a span of up to 8096 cells is taken as one array. The product is formed in
    // doubles so that a huge span cannot overflow, and testing entries first keeps the untouched
    // INT64 limits from being subtracted.
    if (entries > 0 && double(x1 - x0 + 1) * double(y1 - y0 + 1) <= 4.0 * double(entries) + 4096) {
        m_dense = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        const size_t cells = size_t(m_dense.W * m_dense.H);
        m_baseStart.assign(cells + 1, 0);
        const auto forCells = [this](const TRect& r, auto&& f) {
            for (int64_t y = cellOf(r.Top); y <= cellOf(r.Bottom); ++y)
                for (int64_t x = cellOf(r.Left); x <= cellOf(r.Right); ++x)
                    f(size_t((y - m_dense.Y0) * m_dense.W + (x - m_dense.X0)));
        };
        for (const Item& it : m_items)
            if (it.InBase)
                forCells(it.Rect, [&](size_t c) { ++m_baseStart[c + 1]; });
        for (size_t c = 0; c < cells; ++c)
            m_baseStart[c + 1] += m_baseStart[c];
        // Borrowed here as the write position of each cell. The starts themselves must stay as
        // they are, because lookups read them.
        TArray<uint32_t>& next = m_baseCellOfEntry;
        next.assign(m_baseStart.begin(), m_baseStart.end() - 1);
        m_baseItems.resize(entries);
        for (uint32_t k = 0; k < m_items.size(); ++k) {
            if (m_items[k].Large)
                m_large.push_back(k);
            if (m_items[k].InBase)
                forCells(m_items[k].Rect, [&](size_t c) { m_baseItems[next[c]++] = k; });
        }
        return;
    }
    // Room for twice the entries, rounded up to a power of two for the mask: 100 entries get 256
    // slots. There are no more distinct cells than entries, so the table is at most half full.
    const size_t tableSize = std::bit_ceil(std::max<size_t>(16, entries * 2));
    m_baseMask = tableSize - 1;
    m_baseTable.assign(tableSize, BaseSlot{});
    // The arrays keep their room from one making to the next.
    TArray<uint32_t>& cellOfEntry = m_baseCellOfEntry;
    cellOfEntry.clear();
    cellOfEntry.reserve(entries);
    TArray<uint32_t> counts;
    for (uint32_t k = 0; k < m_items.size(); ++k) {
        const Item& it = m_items[k];
        if (it.Large)
            m_large.push_back(k);
        if (!it.InBase)
            continue;
        for (int64_t y = cellOf(it.Rect.Top); y <= cellOf(it.Rect.Bottom); ++y)
            for (int64_t x = cellOf(it.Rect.Left); x <= cellOf(it.Rect.Right); ++x) {
                const int64_t c = key(x, y);
                size_t i = baseHome(c, m_baseMask);
                while (m_baseTable[i].Cell != kNone && m_baseTable[i].Key != c)
                    i = (i + 1) & m_baseMask;
                BaseSlot& slot = m_baseTable[i];
                if (slot.Cell == kNone) {
                    // Cells are numbered in the order they are first met, which also gives their
                    // place in counts.
                    slot = {c, uint32_t(counts.size())};
                    counts.push_back(0);
                }
                ++counts[slot.Cell];
                // Noting the cell of each entry lets the filling pass below go without hashing a
                // second time.
                cellOfEntry.push_back(slot.Cell);
            }
    }
    m_baseStart.resize(counts.size() + 1);
    m_baseStart[0] = 0;
    for (size_t c = 0; c < counts.size(); ++c)
        m_baseStart[c + 1] = m_baseStart[c] + counts[c];
    // From here on counts holds the next write position of each cell.
    std::copy(m_baseStart.begin(), m_baseStart.end() - 1, counts.begin());
    m_baseItems.resize(entries);
    size_t e = 0;
    for (uint32_t k = 0; k < m_items.size(); ++k) {
        const Item& it = m_items[k];
        if (!it.InBase)
            continue;
        // Replays the entries in the order they were noted, with e running on from item to item.
        // Both passes must skip the same items and cover the same number of cells, or the entries
        // would shift onto other items.
        for (size_t j = 0, cells = cellCount(it.Rect); j < cells; ++j)
            m_baseItems[counts[cellOfEntry[e++]]++] = k;
    }
}

// Enters the item by its present bounds, in the side hash or the large list but not in the base.
// It doesn't look for earlier entries, so a moved item must be lifted first.
void TRouteSymbols::place(uint32_t k)
{
    Item& it = m_items[k];
    it.InBase = false;
    it.Large = it.Placed && isLarge(it.Rect);
    // Counted even for an item without points, so one Update that changes something adds one.
    ++m_worn;
    if (!it.Placed)
        return;
    if (it.Large) {
        m_large.push_back(k);
        return;
    }
    for (int64_t y = cellOf(it.Rect.Top); y <= cellOf(it.Rect.Bottom); ++y)
        for (int64_t x = cellOf(it.Rect.Left); x <= cellOf(it.Rect.Right); ++x)
            m_grid[key(x, y)].push_back(k);
}

// Takes the item out of the grid, finding its cells from the bounds it was placed with; it must
// therefore run before these are overwritten. The shape is not read, which lets it work for a
// shape that has been removed.
void TRouteSymbols::lift(uint32_t k)
{
    Item& it = m_items[k];
    if (it.Large) {
        std::erase(m_large, k);
        it.Large = false;
        return;
    }
    // The base keeps its entries; they stop counting.
    if (it.InBase) {
        // Cutting entries out of the packed arrays would mean shifting the rest. Readers check
        // this flag instead and pass over them.
        it.InBase = false;
        return;
    }
    if (!it.Placed)
        return;
    for (int64_t y = cellOf(it.Rect.Top); y <= cellOf(it.Rect.Bottom); ++y)
        for (int64_t x = cellOf(it.Rect.Left); x <= cellOf(it.Rect.Right); ++x) {
            const auto cell = m_grid.find(key(x, y));
            if (cell == m_grid.end())
                continue;
            std::erase(cell->second, k);
            if (cell->second.empty())
                m_grid.erase(cell);
        }
}

// The shape's number must lie within the table and have no item yet; Added checks both.
uint32_t TRouteSymbols::addItem(const TShapeHost& ACad, TMyShape& AShape)
{
    const uint32_t k = uint32_t(m_items.size());
    m_items.push_back({TRect(), &AShape});
    m_items.back().InBase = false;
    m_inOrder = false;
    m_itemOfNo[size_t(AShape.ShapeNo)] = int32_t(k);
    // Unmeasured, it is measured and placed with all the others before the next use.
    if (!m_unmeasured) {
        std::vector<TMyShape*> one(1);
        measure(ACad, m_items.back(), one);
        place(k);
    }
    return k;
}

// Walking the table by number brings the items into list order and leaves out those no number
// refers to. If numbers 2, 5 and 7 hold items 4, 0 and 1, they end up as 0, 1 and 2. Item indexes
// change, so the cells are stale until buildBase runs.
void TRouteSymbols::pack()
{
    if (m_inOrder)
        return;
    TArray<Item> kept;
    kept.reserve(m_items.size());
    for (int32_t& k : m_itemOfNo)
        if (k >= 0) {
            kept.push_back(m_items[size_t(k)]);
            k = int32_t(kept.size() - 1);
        }
    m_items.swap(kept);
    m_inOrder = true;
}

void TRouteSymbols::packIfWorn()
{
    // With 4000 items the grid is rebuilt after more than 2024 changes, which spreads the cost
    // over many edits. Unmeasured, it can wait, since Remeasure packs and rebuilds anyway.
    if (m_unmeasured || m_worn <= m_items.size() / 4 + 1024)
        return;
    pack();
    buildBase();
}

// Looks in one base cell, the matching side cell and the large list. Items not measured yet are
// not found, and while there are only numbers the answer is null.
TMyShape* TRouteSymbols::At(TPoint APoint) const
{
    // Items appended since the grid was made are not in list order: the lowest number
    // among the symbols that hold the point wins. Symbols seldom overlap, so few are read.
    TMyShape* best = nullptr;
    int bestNo = INT_MAX;
    const auto consider = [&](uint32_t k) {
        const Item& it = m_items[k];
        if (!contains(it.Rect, APoint))
            return;
        if (const int no = it.Shape->ShapeNo; no < bestNo) {
            bestNo = no;
            best = it.Shape;
        }
    };
    if (m_items.empty())
        return nullptr;
    const int64_t cx = cellOf(APoint.X), cy = cellOf(APoint.Y);
    const int64_t c = key(cx, cy);
    if (const uint32_t cell = baseCell(cx, cy); cell != kNone)
        for (uint32_t i = m_baseStart[cell]; i < m_baseStart[cell + 1]; ++i) {
            const uint32_t k = m_baseItems[i];
            // Base entries of items that moved or went are still listed; a moved item is met
            // through its new cells or the large list instead.
            if (m_items[k].Live && m_items[k].InBase)
                consider(k);
        }
    if (!m_grid.empty())
        if (const auto it = m_grid.find(c); it != m_grid.end())
            for (uint32_t k : it->second)
                consider(k);
    for (uint32_t k : m_large)
        consider(k);
    return best;
}

// Measures the shape again and moves its item if the bounds changed. A shape that is no combine
// and has no item needs nothing, and gives true.
bool TRouteSymbols::Update(const TShapeHost& ACad, const TMyShape& AShape)
{
    // Unmeasured, the combines are all the grid needs to be right about.
    if (m_seeded)
        return !IsCombine(AShape) || std::binary_search(m_seed.begin(), m_seed.end(), AShape.ShapeNo);
    // A negative number turns into a huge one here and so counts as not held.
    const size_t no = size_t(AShape.ShapeNo);
    const int32_t k = no < m_itemOfNo.size() ? m_itemOfNo[no] : -1;
    if (k < 0)
        return !IsCombine(AShape);
    if (m_items[size_t(k)].Shape != &AShape)
        return false;
    if (m_unmeasured || m_items[size_t(k)].Appended)
        return true;
    // Measured into a copy, because lift still needs the old bounds. Unchanged bounds leave the
    // grid alone and add no wear.
    Item now = m_items[size_t(k)];
    std::vector<TMyShape*> one(1);
    measure(ACad, now, one);
    if (now.Placed == m_items[size_t(k)].Placed && now.Rect == m_items[size_t(k)].Rect)
        return true;
    lift(uint32_t(k));
    m_items[size_t(k)].Rect = now.Rect;
    m_items[size_t(k)].Placed = now.Placed;
    place(uint32_t(k));
    // May give the items new indexes, so k must not be used after it.
    packIfWorn();
    return true;
}

// Moves what is held to the new numbers. Bounds don't depend on a number, so surviving items keep
// their cells and only the table changes.
void TRouteSymbols::Renumbered(const TShapeHost& ACad, const std::vector<int32_t>& AOldToNew, const TShapeShift* AShift)
{
    // Not made into items yet, the combines' numbers follow by themselves: a delete and
    // its undo cost the combines, not the drawing.
    if (m_seeded && AShift && AShift->Holds()) {
        if (AShift->Removed.empty() && AShift->Inserted.empty())
            return;
        // Those below the first place keep their numbers; the order stays.
        const uint32_t first = AShift->Removed.empty() ? AShift->Inserted.front() : AShift->Removed.front();
        // Relies on both the seed and the shift's lists being ascending. With 2, 5, 9 held and
        // shape 5 removed, 2 is passed over, 5 drops out and 9 becomes 8, leaving 2, 8. Writing
        // never overtakes reading, so one list is enough.
        size_t kept = size_t(std::lower_bound(m_seed.begin(), m_seed.end(), int32_t(first)) - m_seed.begin());
        for (size_t k = kept; k < m_seed.size(); ++k) {
            const uint32_t no = uint32_t(m_seed[k]);
            if (no >= AShift->OldCount)
                break;
            if (const int64_t to = AShift->NewOf(no); to >= 0)
                m_seed[kept++] = int32_t(to);
        }
        m_seed.resize(kept);
        return;
    }
    if (m_seeded) {
        size_t kept = 0;
        for (int32_t no : m_seed)
            if (const int32_t to = size_t(no) < AOldToNew.size() ? AOldToNew[size_t(no)] : -1; to >= 0)
                m_seed[kept++] = to;
        m_seed.resize(kept);
        // The table may put shapes in another order, while later searches need the numbers
        // ascending.
        if (!std::is_sorted(m_seed.begin(), m_seed.end()))
            std::sort(m_seed.begin(), m_seed.end());
        return;
    }
    const size_t count = size_t(std::max(ACad.GetShapesCount(), 0));
    const size_t known = std::min(m_itemOfNo.size(), AOldToNew.size());
    // Removing shapes moves the others down, inserting moves them up: the table follows in
    // place, upwards or downwards, instead of being made anew for one shape.
    bool down = true, up = true;
    // Only slots that hold an item matter. If no item goes up, an ascending walk writes into slots
    // it has already emptied; if none goes down, a descending walk does the same. A mixture could
    // overwrite an item not yet moved, and so gets a new table.
    for (size_t old = 0; old < known && (down || up); ++old)
        if (const int32_t to = AOldToNew[old]; to >= 0 && m_itemOfNo[old] >= 0) {
            down = down && size_t(to) <= old;
            up = up && size_t(to) >= old;
        }
    const auto gone = [&](int32_t k) {
        // Its shape may be freed already, and is not read again.
        lift(uint32_t(k));
        m_items[size_t(k)].Live = false;
        m_inOrder = false;
        ++m_worn;
    };
    const auto move = [&](TArray<int32_t>& into, size_t old) {
        const int32_t k = m_itemOfNo[old];
        // Emptied before the write below, so that an item keeping its number is put back and not
        // wiped out.
        m_itemOfNo[old] = -1;
        if (k < 0)
            return;
        const int32_t to = old < AOldToNew.size() ? AOldToNew[old] : -1;
        if (to >= 0 && size_t(to) < count)
            into[size_t(to)] = k;
        else
            gone(k);
    };
    if (down) {
        for (size_t old = 0; old < m_itemOfNo.size(); ++old)
            move(m_itemOfNo, old);
        m_itemOfNo.resize(count, -1);
    } else if (up) {
        const size_t had = m_itemOfNo.size();
        // Lengthened first, so that the new numbers have slots to go to; the added ones are empty
        // and the walk starts below them.
        m_itemOfNo.resize(std::max(count, had), -1);
        for (size_t old = had; old-- > 0;)
            move(m_itemOfNo, old);
        m_itemOfNo.resize(count);
    } else {
        TArray<int32_t> next(count, -1);
        for (size_t old = 0; old < m_itemOfNo.size(); ++old)
            move(next, old);
        m_itemOfNo.swap(next);
    }
    packIfWorn();
}

// Comes after Renumbered, which has made the table long enough; shapes numbered beyond it are
// passed over.
void TRouteSymbols::Added(const TShapeHost& ACad, const std::vector<TMyShape*>& AShapes)
{
    if (AShapes.empty())
        return;
    if (m_seeded) {
        std::vector<int32_t> added;
        for (const TMyShape* s : AShapes)
            if (s && s->ShapeNo >= 0 && IsCombine(*s))
                added.push_back(s->ShapeNo);
        std::sort(added.begin(), added.end());
        std::vector<int32_t> merged;
        merged.reserve(m_seed.size() + added.size());
        // The union stays sorted and takes a number found in both lists once: 2, 8 joined with 5,
        // 8 gives 2, 5, 8.
        std::set_union(m_seed.begin(), m_seed.end(), added.begin(), added.end(), std::back_inserter(merged));
        m_seed.swap(merged);
        return;
    }
    for (TMyShape* s : AShapes)
        if (s && size_t(s->ShapeNo) < m_itemOfNo.size() && IsCombine(*s)) {
            if (m_itemOfNo[size_t(s->ShapeNo)] < 0)
                addItem(ACad, *s);
            else
                Update(ACad, *s);
        }
    packIfWorn();
}

// A second call for a shape whose number already has an item changes nothing.
void TRouteSymbols::Appended(const TShapeHost& ACad, TMyShape& AShape)
{
    if (!IsCombine(AShape))
        return;
    if (m_seeded) {
        Added(ACad, {&AShape});
        return;
    }
    // The table by number may end short of the list (shapes appended that are no symbols).
    const size_t no = size_t(AShape.ShapeNo);
    if (m_itemOfNo.size() <= no)
        m_itemOfNo.resize(std::max(no + 1, size_t(std::max(ACad.GetShapesCount(), 0))), -1);
    if (m_itemOfNo[no] >= 0)
        return;
    m_itemOfNo[no] = int32_t(m_items.size());
    m_items.push_back({TRect(), &AShape});
    Item& it = m_items.back();
    it.InBase = false;
    it.Placed = false;
    m_inOrder = false;
    // Unmeasured, it is measured with all the others before the next use.
    if (!m_unmeasured) {
        it.Appended = true;
        ++m_appended;
    }
}

// Looks for the flag on the items instead of keeping their indexes, as a pack in between may have
// changed those; the flag moves with the item.
void TRouteSymbols::MeasureAppended(const TShapeHost& ACad)
{
    if (m_appended == 0)
        return;
    m_appended = 0;
    std::vector<TMyShape*> one(1);
    for (uint32_t k = 0; k < m_items.size(); ++k)
        if (Item& it = m_items[k]; it.Appended) {
            it.Appended = false;
            // Removed again before it was measured, so its shape may be freed and must not be
            // read.
            if (!it.Live)
                continue;
            measure(ACad, it, one);
            place(k);
        }
    // Left until after the loop, because packing would reorder the items being walked.
    packIfWorn();
}

// AFresh must come from a walk of the drawing, so that its items stand in list order and can be
// matched one by one.
QStringList TRouteSymbols::Differences(const TRouteSymbols& AFresh) const
{
    QStringList out;
    if (m_seeded) {
        bool same = m_seed.size() == AFresh.m_items.size();
        for (size_t j = 0; same && j < m_seed.size(); ++j)
            same = AFresh.m_items[j].Shape->ShapeNo == m_seed[j];
        if (!same)
            out << QStringLiteral("route symbols: %1 combines named by the reader, the drawing has %2")
                       .arg(m_seed.size()).arg(AFresh.m_items.size());
        return out;
    }
    // The live items by number, as the drawing lists its combines.
    std::vector<uint32_t> order;
    for (size_t no = 0; no < m_itemOfNo.size(); ++no)
        if (const int32_t k = m_itemOfNo[no]; k >= 0) {
            if (size_t(k) >= m_items.size() || !m_items[size_t(k)].Live) {
                out << QStringLiteral("route symbols: shape %1 has an item that is gone").arg(no);
                return out;
            }
            order.push_back(uint32_t(k));
        }
    size_t live = 0;
    // Counting live items as well shows up any that no number refers to.
    for (const Item& it : m_items)
        live += it.Live;
    // Shapes appended since that are no symbols leave the table by number short.
    if (AFresh.m_items.size() != order.size() || live != order.size()) {
        out << QStringLiteral("route symbols: %1 kept (%2 live), the drawing has %3")
                   .arg(order.size()).arg(live).arg(AFresh.m_items.size());
        return out;
    }
    // Bounds taken at different zooms differ without anything being wrong, so then just the
    // combines are compared.
    const bool measured = !m_unmeasured && m_zoom == AFresh.m_zoom;
    for (size_t j = 0; j < order.size(); ++j) {
        const Item& have = m_items[order[j]];
        const Item& want = AFresh.m_items[j];
        if (have.Shape != want.Shape)
            out << QStringLiteral("route symbols: combine %1 is not the one kept at its place").arg(j);
        else if (measured && !have.Appended && (have.Placed != want.Placed || !(have.Rect == want.Rect)))
            out << QStringLiteral("route symbols: symbol %1 kept at (%2,%3,%4,%5), lies at (%6,%7,%8,%9)")
                       .arg(want.Shape ? want.Shape->ShapeNo : -1)
                       .arg(have.Rect.Left).arg(have.Rect.Top).arg(have.Rect.Right).arg(have.Rect.Bottom)
                       .arg(want.Rect.Left).arg(want.Rect.Top).arg(want.Rect.Right).arg(want.Rect.Bottom);
    }
    if (!measured)
        return out;
    // The cells must list exactly what the kept bounds cover: the base's entries that still
    // count and the cells placed since.
    std::map<int64_t, std::vector<uint32_t>> cells, kept;
    std::vector<uint32_t> large;
    for (uint32_t k : order) {
        const TRect& r = m_items[k].Rect;
        if (!m_items[k].Placed)
            continue;
        if (isLarge(r)) {
            large.push_back(k);
            continue;
        }
        for (int64_t y = cellOf(r.Top); y <= cellOf(r.Bottom); ++y)
            for (int64_t x = cellOf(r.Left); x <= cellOf(r.Right); ++x)
                cells[key(x, y)].push_back(k);
    }
    const auto keptIn = [&](int64_t c, uint32_t cell) {
        for (uint32_t e = m_baseStart[cell]; e < m_baseStart[cell + 1]; ++e)
            if (const Item& it = m_items[m_baseItems[e]]; it.Live && it.InBase)
                kept[c].push_back(m_baseItems[e]);
    };
    if (m_dense.W > 0) {
        for (int64_t y = 0; y < m_dense.H; ++y)
            for (int64_t x = 0; x < m_dense.W; ++x)
                keptIn(key(m_dense.X0 + x, m_dense.Y0 + y), uint32_t(y * m_dense.W + x));
    } else {
        for (const BaseSlot& slot : m_baseTable)
            if (slot.Cell != kNone)
                keptIn(slot.Key, slot.Cell);
    }
    // A cell of the span that lists nothing is no cell.
    std::erase_if(kept, [](const auto& cell) { return cell.second.empty(); });
    for (const auto& [c, ks] : m_grid)
        kept[c].insert(kept[c].end(), ks.begin(), ks.end());
    for (auto* m : {&cells, &kept})
        for (auto& [c, ks] : *m)
            std::sort(ks.begin(), ks.end());
    std::vector<uint32_t> keptLarge = m_large;
    std::sort(keptLarge.begin(), keptLarge.end());
    std::sort(large.begin(), large.end());
    if (cells != kept || large != keptLarge)
        out << QStringLiteral("route symbols: the grid's cells differ from the kept bounds");
    return out;
}

} // namespace tarvok
