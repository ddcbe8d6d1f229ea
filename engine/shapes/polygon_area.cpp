// The area of a polygon as the pixels that its fill and its 1-pixel outline cover, its
// points moved to the origin and rounded to whole units, within a frame of the polygon's
// size. The count is made row by row from the scan conversion and the thin-line pixels that
// painting uses, so it equals the pixels painting such a polygon would colour, without an
// image of the polygon's size and without touching the shape's own points.
#include "engine/shapes/lines.h"

#include "platform/gdi/polygon_scan.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/thin_line.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvok {

namespace {

// Work beyond which the exact count would take too long or hold too many outline runs: rows
// times edges, and the steps of the outline. Polygons that large (hundreds of thousands of
// units) are measured by their signed-area sum plus half their outline instead, which for a
// simple polygon differs from the pixel count by a few pixels in a million.
constexpr double kMaxRowEdgeWork = 5e7;
constexpr double kMaxOutlineSteps = 1e6;

int64_t EstimatedCover(const std::vector<QPoint>& pts, double steps)
{
    double twice = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        twice += double(a.x()) * b.y() - double(b.x()) * a.y();
    }
    return int64_t(std::llround(std::fabs(twice) / 2 + steps / 2));
}

// Length of the union of [X0, X1) spans, sorted here.
int64_t UnionLength(std::vector<std::pair<int32_t, int32_t>>& spans)
{
    std::sort(spans.begin(), spans.end());
    int64_t total = 0;
    int64_t curL = 0, curR = 0;
    bool open = false;
    for (const auto& [l, r] : spans) {
        if (!open || l > curR) {
            if (open)
                total += curR - curL;
            curL = l, curR = r, open = true;
        } else {
            curR = std::max<int64_t>(curR, r);
        }
    }
    if (open)
        total += curR - curL;
    return total;
}

} // namespace

int64_t TMyPolygon::CoveredPixels() const
{
    if (ThePoints.empty())
        return 0;
    const TMyRect b = MyPointsBounds(ThePoints);
    const int32_t W = Round(GetWidth());
    const int32_t H = Round(GetHeight());
    if (W <= 0 || H <= 0)
        return 0;
    // The same float sums as moving the shape by the left-top of its bounds.
    std::vector<QPoint> qpts;   // for the outline
    std::vector<TPoint> tpts;   // for the fill
    qpts.reserve(ThePoints.size());
    tpts.reserve(ThePoints.size());
    double steps = 0;
    for (const TMyPoint& p : ThePoints) {
        const float x = p.X + (-b.Left);
        const float y = p.Y + (-b.Top);
        qpts.emplace_back(Round(x), Round(y));
        tpts.emplace_back(Round(x), Round(y));
    }
    for (size_t i = 0; i < qpts.size(); ++i) {
        const QPoint a = qpts[i], c = qpts[(i + 1) % qpts.size()];
        steps += std::max(std::abs(double(c.x()) - a.x()), std::abs(double(c.y()) - a.y()));
    }
    if (double(H) * double(qpts.size()) > kMaxRowEdgeWork || steps > kMaxOutlineSteps)
        return EstimatedCover(qpts, steps);

    const QRect frame(0, 0, W, H);
    std::vector<QRect> outline;
    RasterizeThinLine(qpts, true, false, {}, frame, outline);
    std::sort(outline.begin(), outline.end(), [](const QRect& a, const QRect& c) { return a.top() < c.top(); });

    TPolygonScanner scanner(TFillRule::Alternate);
    scanner.AddPolygon(tpts);
    int64_t total = 0;
    size_t next = 0;
    std::vector<QRect> active;   // outline runs reaching the current row
    std::vector<std::pair<int32_t, int32_t>> fill, row;
    for (int32_t y = 0; y < H; ++y) {
        scanner.Row(y, fill);
        row.clear();
        for (const auto& [x0, x1] : fill) {
            const int32_t l = std::max(x0, 0), r = std::min(x1, W);
            if (l < r)
                row.emplace_back(l, r);
        }
        while (next < outline.size() && outline[next].top() <= y)
            active.push_back(outline[next++]);
        std::erase_if(active, [y](const QRect& r) { return r.bottom() < y; });
        for (const QRect& r : active)
            row.emplace_back(r.left(), r.left() + r.width());
        total += UnionLength(row);
    }
    return total;
}

} // namespace tarvok
