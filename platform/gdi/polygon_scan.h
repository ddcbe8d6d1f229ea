// Scan conversion of integer polygons, shared by regions, hit tests and polygon fills so
// that all three decide every pixel alike. Pixel (x, y) is the point (x, y): it is inside
// when the polygon covers the point, edges on the left and top counting as inside and
// edges on the right and bottom as outside. The arithmetic is exact integer arithmetic.
#pragma once

#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_types.h"

#include <QRect>
#include <functional>
#include <span>
#include <vector>

namespace tarvok {

// Coordinates are clamped to this magnitude, which keeps the exact products in 64 bits.
constexpr int32_t kMaxCoordinate = 1 << 27;

class TPolygonScanner {
public:
    explicit TPolygonScanner(TFillRule rule = TFillRule::Alternate) : m_rule(rule) {}

    // Adds a closed polygon (the last point joins the first); several polygons fill as one.
    void AddPolygon(std::span<const TPoint> pts);

    TFillRule Rule() const { return m_rule; }
    bool IsEmpty() const { return m_edges.empty(); }
    // Pixel bounds; right and bottom outside.
    TRect Bounds() const { return m_bounds; }

    bool Contains(int32_t x, int32_t y) const;
    // The inside runs [x0, x1) of row y, in order, none touching another.
    void Row(int32_t y, std::vector<std::pair<int32_t, int32_t>>& out) const;
    // Every run within the window, row by row from the top.
    void Scan(const QRect& window, const std::function<void(int32_t y, int32_t x0, int32_t x1)>& run) const;

private:
    struct Edge {
        int64_t X1, Y1, X2, Y2;   // Y1 < Y2
        int Dir;                  // +1 going down, -1 going up
    };
    struct Crossing {
        int64_t X;
        int Dir;
    };
    static int64_t CrossingX(const Edge& e, int64_t y);
    void Runs(std::vector<Crossing>& xs, std::vector<std::pair<int32_t, int32_t>>& out) const;

    TFillRule m_rule;
    mutable std::vector<Edge> m_edges;   // sorted by Y1 when first scanned
    TRect m_bounds;
    bool m_anyPoint = false;
    mutable bool m_sorted = true;
};

} // namespace tarvok
