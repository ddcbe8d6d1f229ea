/*
 * Turns polygons into runs of inside pixels by finding where their edges cross each pixel row.
 * AddPolygon stores the edges pointing downwards with their original direction in Dir; Contains,
 * Row and Scan then put the same CrossingX to use, which is what makes them agree. Row and Scan
 * hand their crossings to Runs, which applies the fill rule. Scan sorts the edges on first use and
 * keeps a list of those that reach the current row.
 */
#include "platform/gdi/polygon_scan.h"

#include <algorithm>

namespace tarvok {

namespace {

int64_t Clamp(int32_t v) { return std::clamp<int64_t>(v, -kMaxCoordinate, kMaxCoordinate); }

// Ceiling of num / den for den > 0.
int64_t CeilDiv(int64_t num, int64_t den)
{
    int64_t q = num / den;
    // Integer division drops the fraction towards zero, which is already the ceiling for negative
    // values: -7 / 2 gives -3, but 7 / 2 gives 3 and needs one more.
    if (num % den != 0 && num > 0)
        ++q;
    return q;
}

} // namespace

void TPolygonScanner::AddPolygon(std::span<const TPoint> pts)
{
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const int64_t x = Clamp(pts[i].X), y = Clamp(pts[i].Y);
        if (!m_anyPoint) {
            m_bounds = TRect(int32_t(x), int32_t(y), int32_t(x), int32_t(y));
            m_anyPoint = true;
        } else {
            m_bounds.Left = std::min(m_bounds.Left, int32_t(x));
            m_bounds.Top = std::min(m_bounds.Top, int32_t(y));
            m_bounds.Right = std::max(m_bounds.Right, int32_t(x));
            m_bounds.Bottom = std::max(m_bounds.Bottom, int32_t(y));
        }
    }
    // Fewer than three points enclose nothing and add no edges, though they have already widened
    // the bounds.
    if (n < 3)
        return;
    for (size_t i = 0; i < n; ++i) {
        const TPoint a = pts[i], b = pts[(i + 1) % n];
        const int64_t ax = Clamp(a.X), ay = Clamp(a.Y), bx = Clamp(b.X), by = Clamp(b.Y);
        // A horizontal edge crosses no row under the half-open rule Y1 <= y < Y2, and it would
        // make CrossingX divide by zero.
        if (ay == by)
            continue;
        if (ay < by)
            m_edges.push_back({ax, ay, bx, by, +1});
        else
            m_edges.push_back({bx, by, ax, ay, -1});
    }
    m_sorted = false;
}

int64_t TPolygonScanner::CrossingX(const Edge& e, int64_t y)
{
    // First pixel column at or right of where the edge crosses row y.
    const int64_t dy = e.Y2 - e.Y1;
    // For the edge from (0, 0) to (5, 3), row 1 gives 5 / 3 rounded up to 2, and row 2 gives 10 /
    // 3 rounded up to 4.
    return CeilDiv(e.X1 * dy + (y - e.Y1) * (e.X2 - e.X1), dy);
}

bool TPolygonScanner::Contains(int32_t x, int32_t y) const
{
    if (m_edges.empty() || x < m_bounds.Left || x >= m_bounds.Right || y < m_bounds.Top || y >= m_bounds.Bottom)
        return false;
    int count = 0;
    for (const Edge& e : m_edges) {
        if (y < e.Y1 || y >= e.Y2)
            continue;
        if (CrossingX(e, y) <= x)
            count += (m_rule == TFillRule::Winding) ? e.Dir : 1;
    }
    return m_rule == TFillRule::Winding ? count != 0 : (count & 1) != 0;
}

void TPolygonScanner::Runs(std::vector<Crossing>& xs, std::vector<std::pair<int32_t, int32_t>>& out) const
{
    // Crossings with equal X may come in any order: empty runs are dropped and touching ones
    // joined by addRun.
    std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.X < b.X; });
    auto addRun = [&](int64_t x0, int64_t x1) {
        if (x1 <= x0)
            return;
        // Runs [2, 5) and [5, 9) become [2, 9), which keeps the promise that no two runs touch.
        if (!out.empty() && out.back().second >= x0)
            out.back().second = int32_t(std::max<int64_t>(out.back().second, x1));
        else
            out.emplace_back(int32_t(x0), int32_t(x1));
    };
    if (m_rule == TFillRule::Alternate) {
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            addRun(xs[i].X, xs[i + 1].X);
        return;
    }
    // Crossings at 0, 2, 6 and 9 with directions +1, +1, -1, -1 count 1, 2, 1, 0 and give one run
    // [0, 9); the alternate rule would give [0, 2) and [6, 9).
    int wind = 0;
    int64_t start = 0;
    for (const Crossing& c : xs) {
        const int before = wind;
        wind += c.Dir;
        if (before == 0 && wind != 0)
            start = c.X;
        else if (before != 0 && wind == 0)
            addRun(start, c.X);
    }
}

void TPolygonScanner::Row(int32_t y, std::vector<std::pair<int32_t, int32_t>>& out) const
{
    out.clear();
    std::vector<Crossing> xs;
    for (const Edge& e : m_edges)
        if (y >= e.Y1 && y < e.Y2)
            xs.push_back({CrossingX(e, y), e.Dir});
    Runs(xs, out);
}

void TPolygonScanner::Scan(const QRect& window, const std::function<void(int32_t, int32_t, int32_t)>& run) const
{
    if (m_edges.empty() || window.isEmpty())
        return;
    auto& edges = m_edges;
    // The order by Y1 lets the loops below stop at the first edge not yet reached. AddPolygon
    // resets the flag, so new edges bring a new sort.
    if (!m_sorted) {
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.Y1 < b.Y1; });
        m_sorted = true;
    }
    // QRect::right() is the last column inside, so the outside end is left plus width, summed in
    // 64 bits to avoid overflow.
    const int64_t wl = window.left(), wr = int64_t(window.left()) + window.width();
    const int64_t y0 = std::max<int64_t>(window.top(), m_bounds.Top);
    const int64_t y1 = std::min<int64_t>(int64_t(window.top()) + window.height(), m_bounds.Bottom);
    std::vector<const Edge*> active;
    std::vector<Crossing> xs;
    std::vector<std::pair<int32_t, int32_t>> runs;
    // Edges that start above the window but reach into it.
    for (size_t i = 0; i < edges.size() && edges[i].Y1 <= y0; ++i)
        if (edges[i].Y2 > y0)
            active.push_back(&edges[i]);
    size_t next = 0;
    while (next < edges.size() && edges[next].Y1 <= y0)
        ++next;
    for (int64_t y = y0; y < y1; ++y) {
        while (next < edges.size() && edges[next].Y1 <= y)
            active.push_back(&edges[next++]);
        // An edge leaves at its own Y2, so where two edges meet end to end going down, the shared
        // row counts only the lower one.
        std::erase_if(active, [y](const Edge* e) { return e->Y2 <= y; });
        xs.clear();
        for (const Edge* e : active)
            xs.push_back({CrossingX(*e, y), e->Dir});
        runs.clear();
        Runs(xs, runs);
        for (const auto& [a, b] : runs) {
            const int64_t l = std::max<int64_t>(a, wl), r = std::min<int64_t>(b, wr);
            if (l < r)
                run(int32_t(y), int32_t(l), int32_t(r));
        }
    }
}

} // namespace tarvok
