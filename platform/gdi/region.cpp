/*
 * Regions are kept as trees of shapes and worked out only when asked. A region is a node plus an
 * offset; a combining node holds two whole regions, each with an offset of its own. Contains,
 * Bounds and Pixels walk the tree, taking the question into the node's coordinates or moving the
 * answer back out by the offset. The factory functions fill a node before handing it over, and the
 * other methods here leave it unchanged, so copies can share it.
 */
#include "platform/gdi/region.h"

#include "platform/gdi/polygon_scan.h"

#include <algorithm>

namespace tarvok {

// The kind decides which fields count: rect for Rect, scanner for Polygon, and mode with a and b
// for Combine.
struct TRegion::Node {
    enum class Kind { Empty, Rect, Polygon, Combine } kind = Kind::Empty;
    TRect rect;
    TPolygonScanner scanner;
    TCombineMode mode = TCombineMode::Copy;
    TRegion a, b;
};

namespace {

QRect Intersect(const TRect& r, const QRect& window)
{
    return r.ToQRect().intersected(window);
}

// Runs of consecutive rows with the same runs become one band of rectangles, the layout
// QRegion::setRects expects.
QRegion PolygonPixels(const TPolygonScanner& s, const QRect& window)
{
    std::vector<QRect> rects;
    std::vector<std::pair<int32_t, int32_t>> row, band;
    int32_t rowY = 0, bandTop = 0, bandRows = 0;
    bool haveRow = false;
    auto flushBand = [&] {
        for (const auto& [x0, x1] : band)
            rects.emplace_back(x0, bandTop, x1 - x0, bandRows);
        band.clear();
        bandRows = 0;
    };
    auto endRow = [&] {
        if (!haveRow)
            return;
        // A band grows only by the row directly beneath it with equal runs: rows 3, 4 and 5 with
        // the run [2, 7) become one rectangle at (2, 3), 5 wide and 3 high. Rows without runs are
        // never reported by Scan, so a gap shows up here as a jump in rowY and starts a new band.
        if (bandRows > 0 && rowY == bandTop + bandRows && row == band) {
            ++bandRows;
        } else {
            flushBand();
            band = row;
            bandTop = rowY;
            bandRows = 1;
        }
        row.clear();
        haveRow = false;
    };
    s.Scan(window, [&](int32_t y, int32_t x0, int32_t x1) {
        // Scan gives no sign that a row has ended; the first run with another y is what closes the
        // row before it.
        if (haveRow && y != rowY)
            endRow();
        rowY = y;
        haveRow = true;
        row.emplace_back(x0, x1);
    });
    // The last row has no successor to close it. It must join its band before the band is flushed,
    // or its pixels would be lost.
    endRow();
    flushBand();
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

} // namespace

TRegion TRegion::FromRect(const TRect& r)
{
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Rect;
    n->rect = r.Normalized();
    return TRegion(std::move(n));
}

TRegion TRegion::FromPolygon(std::span<const TPoint> pts, TFillRule rule)
{
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Polygon;
    // The rule is set by replacing the scanner, which also discards its edges, so this must come
    // before AddPolygon.
    n->scanner = TPolygonScanner(rule);
    n->scanner.AddPolygon(pts);
    return TRegion(std::move(n));
}

TRegion TRegion::FromPolyPolygon(const std::vector<std::vector<TPoint>>& polys, TFillRule rule)
{
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Polygon;
    n->scanner = TPolygonScanner(rule);
    // All polygons go into one scanner, so the fill rule judges them together: under Alternate, a
    // square inside a larger one cuts a hole.
    for (const auto& p : polys)
        n->scanner.AddPolygon(p);
    return TRegion(std::move(n));
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, TCombineMode mode)
{
    // Copy needs no node of its own: the result is a itself, and b is ignored.
    if (mode == TCombineMode::Copy)
        return a;
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Combine;
    n->mode = mode;
    n->a = a;
    n->b = b;
    return TRegion(std::move(n));
}

bool TRegion::Contains(int32_t x, int32_t y) const
{
    if (!m_node)
        return false;
    // The point is moved into the node's coordinates: in a region shifted by 10, column 12 asks
    // the node about column 2. Operands of a Combine node then take off their own offsets in the
    // same way.
    x -= m_dx;
    y -= m_dy;
    const Node& n = *m_node;
    switch (n.kind) {
    case Node::Kind::Empty:
        return false;
    case Node::Kind::Rect:
        return n.rect.Contains(TPoint(x, y));
    case Node::Kind::Polygon:
        return n.scanner.Contains(x, y);
    case Node::Kind::Combine:
        switch (n.mode) {
        case TCombineMode::And: return n.a.Contains(x, y) && n.b.Contains(x, y);
        case TCombineMode::Or: return n.a.Contains(x, y) || n.b.Contains(x, y);
        case TCombineMode::Xor: return n.a.Contains(x, y) != n.b.Contains(x, y);
        case TCombineMode::Diff: return n.a.Contains(x, y) && !n.b.Contains(x, y);
        case TCombineMode::Copy: return n.a.Contains(x, y);
        }
    }
    return false;
}

// For a combined region the box is worked out from the operands' boxes without looking at pixels,
// so it encloses the shape but need not fit it tightly. Taking b away can only shrink a, so Diff
// keeps the box of a.
TRect TRegion::Bounds() const
{
    if (!m_node)
        return TRect();
    const Node& n = *m_node;
    TRect r;
    switch (n.kind) {
    case Node::Kind::Empty:
        return TRect();
    case Node::Kind::Rect:
        r = n.rect;
        break;
    case Node::Kind::Polygon:
        if (n.scanner.IsEmpty())
            return TRect();
        r = n.scanner.Bounds();
        break;
    case Node::Kind::Combine:
        switch (n.mode) {
        case TCombineMode::And: r = n.a.Bounds().Intersected(n.b.Bounds()); break;
        case TCombineMode::Or:
        case TCombineMode::Xor: r = n.a.Bounds().United(n.b.Bounds()); break;
        case TCombineMode::Diff:
        case TCombineMode::Copy: r = n.a.Bounds(); break;
        }
        break;
    }
    // Every empty result becomes the default rectangle, with no offset applied to it.
    if (r.IsEmpty())
        return TRect();
    return TRect(r.Left + m_dx, r.Top + m_dy, r.Right + m_dx, r.Bottom + m_dy);
}

bool TRegion::IsEmpty() const { return Bounds().IsEmpty(); }

// Only the offset of the copy changes, so the cost does not depend on the shape, and repeated
// moves add up.
TRegion TRegion::Translated(int32_t dx, int32_t dy) const
{
    TRegion r = *this;
    r.m_dx += dx;
    r.m_dy += dy;
    return r;
}

QRegion TRegion::Pixels(const QRect& window) const
{
    if (!m_node)
        return QRegion();
    // The window moves against the offset, and the final translation brings the pixels back.
    // Shifted by 10, a window starting at column 30 asks the node from column 20.
    const QRect w = window.translated(-m_dx, -m_dy);
    const Node& n = *m_node;
    QRegion out;
    switch (n.kind) {
    case Node::Kind::Empty:
        break;
    case Node::Kind::Rect:
        out = QRegion(Intersect(n.rect, w));
        break;
    case Node::Kind::Polygon:
        out = PolygonPixels(n.scanner, w);
        break;
    case Node::Kind::Combine: {
        // Clipping both operands to the same window first does not alter the result inside it,
        // since each mode decides pixel by pixel.
        const QRegion a = n.a.Pixels(w);
        const QRegion b = n.b.Pixels(w);
        switch (n.mode) {
        case TCombineMode::And: out = a.intersected(b); break;
        case TCombineMode::Or: out = a.united(b); break;
        case TCombineMode::Xor: out = a.xored(b); break;
        case TCombineMode::Diff: out = a.subtracted(b); break;
        case TCombineMode::Copy: out = a; break;
        }
        break;
    }
    }
    return out.translated(m_dx, m_dy);
}

} // namespace tarvok
