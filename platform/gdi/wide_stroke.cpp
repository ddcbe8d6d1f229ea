/*
 * Turns a polyline into pixel rectangles by covering it with convex pieces and sweeping those
 * pieces row by row. RasterizeWideLine first drops repeated corners, then hands bands, joins and
 * caps to a TPieceSet, which keeps only what can reach the window. The sweep asks each live piece
 * for its interval on the row, merges the intervals, and either grows a rectangle from the row
 * before or starts a new one. Coordinates stay in the space of the points until the shift is added
 * on output.
 */
#include "platform/gdi/wide_stroke.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tarvok {

namespace {

// A convex polygon of up to four corners, or a disk of the pen's radius. A polygon keeps
// its sloping edges ready for the rows: x = X0 + (y - Y0) * Slope on rows [YLo, YHi).
struct TEdge {
    double YLo, YHi, X0, Y0, Slope;
};

struct TPiece {
    bool Disk = false;
    QPointF Centre;
    TEdge Edges[4];
    // Can be lower than the number of corners, since horizontal sides are left out.
    int EdgeCount = 0;
    int FirstRow = 0, EndRow = 0;   // rows [FirstRow, EndRow) inside the window
};

class TPieceSet {
public:
    TPieceSet(double radius, const QRect& window) : m_r(radius), m_window(window) {}

    void Disk(QPointF c)
    {
        TPiece p;
        p.Disk = true;
        p.Centre = c;
        Add(p, c.x() - m_r, c.x() + m_r, c.y() - m_r, c.y() + m_r);
    }

    void Polygon(std::initializer_list<QPointF> corners)
    {
        TPiece p;
        const QPointF* c = corners.begin();
        const size_t n = corners.size();
        double l = c[0].x(), r = l, t = c[0].y(), b = t;
        for (size_t i = 0; i < n; ++i) {
            const QPointF a = c[i], e = c[(i + 1) % n];
            l = std::min(l, a.x());
            r = std::max(r, a.x());
            t = std::min(t, a.y());
            b = std::max(b, a.y());
            // A horizontal side would divide by zero, and no half-open row range could cross it.
            // Its ends still count in the bounding box.
            if (a.y() != e.y())
                p.Edges[p.EdgeCount++] = {std::min(a.y(), e.y()), std::max(a.y(), e.y()), a.x(), a.y(),
                                          (e.x() - a.x()) / (e.y() - a.y())};
        }
        Add(p, l, r, t, b);
    }

    // The pixels [x0, x1) of row y that the piece covers.
    bool Row(const TPiece& p, int y, int& x0, int& x1) const
    {
        double lo, hi;
        if (p.Disk) {
            const double dy = y - p.Centre.y();
            if (dy < -m_r || dy >= m_r)
                return false;
            // Rounding can push the difference just below zero near the rim, which would give NaN.
            const double h = std::sqrt(std::max(0.0, m_r * m_r - dy * dy));
            lo = p.Centre.x() - h;
            hi = p.Centre.x() + h;
        } else {
            int crossings = 0;
            lo = 0;
            hi = 0;
            for (int i = 0; i < p.EdgeCount; ++i) {
                const TEdge& e = p.Edges[i];
                // Half-open ranges make a corner shared by an upper and a lower side count once,
                // so a row through a convex piece meets two sides.
                if (y < e.YLo || y >= e.YHi)
                    continue;
                const double x = e.X0 + (y - e.Y0) * e.Slope;
                lo = crossings == 0 ? x : std::min(lo, x);
                hi = crossings == 0 ? x : std::max(hi, x);
                ++crossings;
            }
            if (crossings < 2)
                return false;
        }
        // Rounding both ends up keeps a pixel on the left edge and drops one on the right: 2 to 5
        // gives pixels 2, 3, 4, and 2.3 to 5.3 gives 3, 4, 5.
        x0 = int(std::max(std::ceil(lo), double(m_window.left())));
        x1 = int(std::min(std::ceil(hi), double(m_window.left()) + m_window.width()));
        return x0 < x1;
    }

    std::vector<TPiece>& Pieces() { return m_pieces; }

private:
    // Keeps a piece only when one of its pixels can lie inside the window.
    void Add(const TPiece& p, double l, double r, double t, double b)
    {
        const double wl = m_window.left(), wt = m_window.top();
        const double wr = wl + m_window.width(), wb = wt + m_window.height();
        const double first = std::max(std::ceil(t), wt), end = std::min(std::ceil(b), wb);
        // Uses the same rounding as Row. The negated tests also turn away NaN bounds, and past
        // them both rows lie within the window, so they fit an int.
        if (!(first < end) || !(std::max(std::ceil(l), wl) < std::min(std::ceil(r), wr)))
            return;
        m_pieces.push_back(p);
        m_pieces.back().FirstRow = int(first);
        m_pieces.back().EndRow = int(end);
    }

    double m_r;
    QRect m_window;
    std::vector<TPiece> m_pieces;
};

// Needs a nonzero vector; the caller has removed repeated corners.
QPointF Unit(QPointF d)
{
    const double len = std::hypot(d.x(), d.y());
    return d / len;
}

QPointF Normal(QPointF unit) { return QPointF(-unit.y(), unit.x()); }

// The corner at v between the segment arriving along d1 and the one leaving along d2.
void Join(TPieceSet& set, const TWidePen& pen, double r, QPointF v, QPointF d1, QPointF d2)
{
    if (pen.Join == TPenJoin::Round) {
        set.Disk(v);
        return;
    }
    // The sign tells which way the line turns, and side picks the outer side of it. For d1 = (1,
    // 0) and d2 = (0, 1) cross is 1, so the outer corners are v + (0, -r) and v + (r, 0). The
    // inner side needs no piece, as the bands overlap there.
    const double cross = d1.x() * d2.y() - d1.y() * d2.x();
    if (cross == 0)
        return;   // straight on (the bands meet edge to edge) or straight back (a flat end)
    const double side = cross > 0 ? -1 : 1;
    const QPointF m1 = Normal(d1) * side, m2 = Normal(d2) * side;
    const QPointF o1 = v + m1 * r, o2 = v + m2 * r;
    // The tip lies r * sqrt(2 / cosine) from v: about 1.41 r at a right angle. A limit of 5
    // therefore allows a miter down to a cosine of 0.08.
    const double cosine = 1 + QPointF::dotProduct(m1, m2);
    if (pen.Join == TPenJoin::Miter && cosine > 1e-9) {
        const QPointF tip = v + (m1 + m2) * (r / cosine);
        const QPointF reach = tip - v;
        if (std::hypot(reach.x(), reach.y()) <= pen.MiterLimit * r) {
            set.Polygon({v, o1, tip, o2});
            return;
        }
    }
    // The bevel, also used when a miter would reach too far.
    set.Polygon({v, o1, o2});
}

void Cap(TPieceSet& set, const TWidePen& pen, double r, QPointF end, QPointF outwards)
{
    if (pen.EndCap == TPenEndCap::Round) {
        set.Disk(end);
    } else if (pen.EndCap == TPenEndCap::Square) {
        const QPointF n = Normal(outwards) * r, far = outwards * r;
        set.Polygon({end + n, end + n + far, end - n + far, end - n});
    }
}

} // namespace

void RasterizeWideLine(std::span<const QPointF> pts, bool closed, const TWidePen& pen, const QRect& window,
                       QPoint shift, std::vector<QRect>& runs)
{
    // Written as a negation so that a NaN width is refused too.
    if (pts.empty() || window.isEmpty() || !(pen.Width > 0))
        return;
    const double r = pen.Width / 2;
    // Corners without repeats: a segment of no length has no direction.
    std::vector<QPointF> v;
    v.reserve(pts.size());
    for (const QPointF& p : pts)
        if (v.empty() || p != v.back())
            v.push_back(p);
    if (closed && v.size() > 1 && v.back() == v.front())
        v.pop_back();

    TPieceSet set(r, window);
    const size_t n = v.size();
    if (n == 1) {
        // A dot: what the end caps of a line of no length make.
        if (pen.EndCap == TPenEndCap::Round)
            set.Disk(v[0]);
        else if (pen.EndCap == TPenEndCap::Square)
            set.Polygon({v[0] + QPointF(-r, -r), v[0] + QPointF(r, -r), v[0] + QPointF(r, r), v[0] + QPointF(-r, r)});
    } else {
        // A closed line has one more segment, from the last corner back to the first. With two
        // corners it runs out and back.
        const size_t segments = closed ? n : n - 1;
        std::vector<QPointF> dirs(segments);
        for (size_t i = 0; i < segments; ++i) {
            const QPointF a = v[i], b = v[(i + 1) % n];
            dirs[i] = Unit(b - a);
            const QPointF off = Normal(dirs[i]) * r;
            set.Polygon({a + off, b + off, b - off, a - off});
        }
        // An open line has joins at its inner corners only. For corner 0 of a closed line, the
        // arriving segment is the last one.
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
            Join(set, pen, r, v[i], dirs[(i + segments - 1) % segments], dirs[i % segments]);
        if (!closed) {
            Cap(set, pen, r, v[0], -dirs[0]);
            Cap(set, pen, r, v[n - 1], dirs[segments - 1]);
        }
    }

    // No piece is added from here on, so pointers into the vector stay valid.
    const std::vector<TPiece>& all = set.Pieces();
    if (all.empty())
        return;
    std::vector<const TPiece*> pieces;
    pieces.reserve(all.size());
    int last = all[0].EndRow;
    for (const TPiece& p : all) {
        pieces.push_back(&p);
        last = std::max(last, p.EndRow);
    }
    // Sorted by first row, pieces can enter the sweep through one index that only moves forward.
    std::stable_sort(pieces.begin(), pieces.end(), [](const TPiece* a, const TPiece* b) { return a->FirstRow < b->FirstRow; });

    std::vector<const TPiece*> active;
    std::vector<std::pair<int, int>> row;
    // Runs of the previous row, as indices into runs: a run repeated below grows downwards.
    std::vector<size_t> above, current;
    size_t next = 0;
    for (int y = pieces[0]->FirstRow; y < last; ++y) {
        while (next < pieces.size() && pieces[next]->FirstRow <= y)
            active.push_back(pieces[next++]);
        std::erase_if(active, [y](const TPiece* p) { return p->EndRow <= y; });
        row.clear();
        for (const TPiece* p : active) {
            int x0, x1;
            if (set.Row(*p, y, x0, x1))
                row.emplace_back(x0, x1);
        }
        std::sort(row.begin(), row.end());
        current.clear();
        size_t k = 0;
        for (size_t i = 0; i < row.size();) {
            int x0 = row[i].first, x1 = row[i].second;
            // Touching intervals merge as well as overlapping ones: [2, 5) and [5, 8) become [2,
            // 8).
            for (++i; i < row.size() && row[i].first <= x1; ++i)
                x1 = std::max(x1, row[i].second);
            const int left = x0 + shift.x(), width = x1 - x0;
            // Both rows are ordered from left to right, so k never has to go back.
            while (k < above.size() && runs[above[k]].left() < left)
                ++k;
            if (k < above.size() && runs[above[k]].left() == left && runs[above[k]].width() == width) {
                QRect& grown = runs[above[k]];
                grown.setHeight(grown.height() + 1);
                current.push_back(above[k++]);
            } else {
                runs.emplace_back(left, y + shift.y(), width, 1);
                current.push_back(runs.size() - 1);
            }
        }
        // A row without runs leaves above empty, so a rectangle never grows across a gap.
        std::swap(above, current);
    }
}

} // namespace tarvok
