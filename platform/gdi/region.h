// Pixel regions: rectangles, polygons under either fill rule, and their combinations. A
// region answers point tests and yields its pixels for filling and clipping; both come from
// one scan conversion, so a point is in a region exactly when filling the region paints it.
// Right and bottom edges are outside, as with rectangles. Regions are immutable values;
// copies share their data, and combinations are evaluated lazily, so a region far larger
// than the screen costs only what is asked of it.
#pragma once

#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_types.h"

#include <QRect>
#include <QRegion>
#include <memory>
#include <span>
#include <vector>

namespace tarvok {

// Combination modes with the platform's numbers.
enum class TCombineMode : uint8_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

class TRegion {
public:
    TRegion() = default;   // empty

    static TRegion FromRect(const TRect& r);
    static TRegion FromPolygon(std::span<const TPoint> pts, TFillRule rule);
    static TRegion FromPolyPolygon(const std::vector<std::vector<TPoint>>& polys, TFillRule rule);
    static TRegion Combine(const TRegion& a, const TRegion& b, TCombineMode mode);

    bool Contains(int32_t x, int32_t y) const;
    bool Contains(TPoint p) const { return Contains(p.X, p.Y); }
    // A rectangle holding every inside pixel (right and bottom outside).
    TRect Bounds() const;
    bool IsEmpty() const;
    TRegion Translated(int32_t dx, int32_t dy) const;
    // The inside pixels that lie within the window.
    QRegion Pixels(const QRect& window) const;

    // Same shared data and offset: a cheap identity test, not a pixel comparison.
    bool SameAs(const TRegion& o) const { return m_node == o.m_node && m_dx == o.m_dx && m_dy == o.m_dy; }

private:
    struct Node;
    explicit TRegion(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}

    std::shared_ptr<const Node> m_node;
    int32_t m_dx = 0;
    int32_t m_dy = 0;
};

} // namespace tarvok
