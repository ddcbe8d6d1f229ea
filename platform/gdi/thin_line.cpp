/*
 * Turns a polyline into pixel runs clipped to a window. Each segment works out which of its steps
 * can fall inside the window, asks the dash pattern about each step, and passes the pixels to a
 * builder that joins neighbours into runs. A running phase, the number of steps since the first
 * point, carries the dash position across segments. The builder holds back its latest run until it
 * is flushed, at the latest by its destructor.
 */
#include "platform/gdi/thin_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tarvok {

namespace {

// Dash lengths are expanded to one flag per pixel, so a lookup is one modulo: {3, 1} becomes on,
// on, on, off.
class Pattern {
public:
    explicit Pattern(std::span<const int> dashes)
    {
        bool on = true;
        for (int d : dashes) {
            for (int i = 0; i < std::max(d, 0); ++i)
                m_on.push_back(on);
            // Switches even after a length of zero or less, which keeps on and off entries in
            // their places: {2, 0, 3, 1} gives five on and one off.
            on = !on;
        }
        // A pattern without a single on pixel ends up empty and so counts as solid, like an empty
        // dash list.
        if (std::find(m_on.begin(), m_on.end(), true) == m_on.end())
            m_on.clear();
    }
    bool IsSolid() const { return m_on.empty(); }
    bool On(int64_t step) const { return m_on.empty() || m_on[size_t(step % int64_t(m_on.size()))]; }

private:
    std::vector<bool> m_on;
};

// Keeps at most one pending run; m_len of 0 means there is none.
class RunBuilder {
public:
    RunBuilder(std::vector<QRect>& out) : m_out(out) {}
    ~RunBuilder() { Flush(); }
    void Pixel(int64_t x, int64_t y, bool horizontal)
    {
        // A run can grow at either end, so lines going left or up are joined too. A repeated pixel
        // or a change of axis starts a new run.
        if (m_len > 0 && m_horizontal == horizontal) {
            if (horizontal && y == m_y && (x == m_x0 - 1 || x == m_x1 + 1)) {
                m_x0 = std::min(m_x0, x);
                m_x1 = std::max(m_x1, x);
                ++m_len;
                return;
            }
            if (!horizontal && x == m_x0 && (y == m_y0 - 1 || y == m_y1 + 1)) {
                m_y0 = std::min(m_y0, y);
                m_y1 = std::max(m_y1, y);
                ++m_len;
                return;
            }
        }
        Flush();
        m_horizontal = horizontal;
        m_x0 = m_x1 = x;
        m_y = m_y0 = m_y1 = y;
        m_len = 1;
    }
    // The pixels from..to (inclusive) along the axis, at fixed across it, as one run.
    void Span(int64_t from, int64_t to, int64_t fixed, bool horizontal)
    {
        Flush();
        m_horizontal = horizontal;
        if (horizontal) {
            m_x0 = from, m_x1 = to, m_y = fixed;
        } else {
            m_x0 = m_x1 = fixed, m_y0 = from, m_y1 = to;
        }
        // The span stays pending, so a following pixel on the same axis can still extend it.
        m_len = to - from + 1;
    }
    void Flush()
    {
        if (m_len == 0)
            return;
        if (m_horizontal)
            m_out.emplace_back(int(m_x0), int(m_y), int(m_x1 - m_x0 + 1), 1);
        else
            m_out.emplace_back(int(m_x0), int(m_y0), 1, int(m_y1 - m_y0 + 1));
        m_len = 0;
    }

private:
    std::vector<QRect>& m_out;
    bool m_horizontal = true;
    int64_t m_x0 = 0, m_x1 = 0, m_y = 0, m_y0 = 0, m_y1 = 0;
    int64_t m_len = 0;
};

// Pixels 0 .. n-1 of the segment a -> b, n = the longer axis span. Step i is at
// a + i along the major axis and a + round(i * minor / major) across it (halves away
// from a), computed directly so that any range of steps gives the same pixels.
void Segment(QPoint a, QPoint b, int64_t phase, const Pattern& pattern, const QRect& w, RunBuilder& runs)
{
    // Widened first, because the difference of two int coordinates can overflow int.
    const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    const int64_t n = std::max(adx, ady);
    if (n == 0)
        return;
    const bool xMajor = adx >= ady;
    const int64_t sMaj = xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
    const int64_t sMin = xMajor ? (dy < 0 ? -1 : 1) : (dx < 0 ? -1 : 1);
    const int64_t maj0 = xMajor ? a.x() : a.y(), min0 = xMajor ? a.y() : a.x();
    const int64_t dMaj = xMajor ? adx : ady, dMin = xMajor ? ady : adx;
    const int64_t loMaj = xMajor ? w.left() : w.top();
    const int64_t hiMaj = loMaj + (xMajor ? w.width() : w.height());
    const int64_t loMin = xMajor ? w.top() : w.left();
    const int64_t hiMin = loMin + (xMajor ? w.height() : w.width());
    // Steps whose major coordinate lies inside the window.
    int64_t i0, i1;
    if (sMaj > 0) {
        i0 = loMaj - maj0;
        i1 = hiMaj - maj0;
    } else {
        // Running backwards, step i is at maj0 - i. With a window of 0 to 9 and a start at 12,
        // steps 3 to 12 are inside, so i0 is 3 and i1 is 13.
        i0 = maj0 - (hiMaj - 1);
        i1 = maj0 - loMaj + 1;
    }
    i0 = std::max<int64_t>(i0, 0);
    // Capping at n is what leaves out the end point.
    i1 = std::min<int64_t>(i1, n);
    if (i0 >= i1)
        return;
    if (dMin == 0 && pattern.IsSolid()) {
        // A straight horizontal or vertical run.
        if (min0 < loMin || min0 >= hiMin)
            return;
        const int64_t a0 = maj0 + sMaj * i0, a1 = maj0 + sMaj * (i1 - 1);
        // Span needs its ends in ascending order, whichever way the segment runs.
        runs.Span(std::min(a0, a1), std::max(a0, a1), min0, xMajor);
        return;
    }
    // num / den is the minor offset at step i; stepping keeps it exact without dividing.
    const int64_t den = 2 * dMaj;
    // Adding dMaj, half of den, makes the floor division round to nearest. For a major span of 4
    // and a minor of 2, steps 0 to 3 get offsets 0, 1, 1, 2.
    int64_t num = 2 * i0 * dMin + dMaj;
    int64_t q = num / den, r = num % den;
    for (int64_t i = i0; i < i1; ++i) {
        // The step counts from the segment's start, not the window's edge, so clipping does not
        // shift the dashes.
        if (pattern.On(phase + i)) {
            const int64_t mn = min0 + sMin * q;
            if (mn >= loMin && mn < hiMin) {
                const int64_t mj = maj0 + sMaj * i;
                if (xMajor)
                    runs.Pixel(mj, mn, true);
                else
                    runs.Pixel(mn, mj, false);
            }
        }
        r += 2 * dMin;
        // One subtraction is enough, since dMin never exceeds dMaj and r grows by at most den.
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

int64_t Steps(QPoint a, QPoint b)
{
    return std::max(std::llabs(int64_t(b.x()) - a.x()), std::llabs(int64_t(b.y()) - a.y()));
}

} // namespace

void RasterizeThinLine(std::span<const QPoint> pts, bool closed, bool includeLast, std::span<const int> dashes,
                       const QRect& window, std::vector<QRect>& runs)
{
    if (pts.empty() || window.isEmpty())
        return;
    const Pattern pattern(dashes);
    RunBuilder builder(runs);
    int64_t phase = 0;
    const size_t n = pts.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % n];
        Segment(a, b, phase, pattern, window, builder);
        // Advances even when the segment lies wholly outside the window, or later dashes would
        // depend on the clipping.
        phase += Steps(a, b);
    }
    // The end point, or the single pixel of a figure that has no length.
    const bool lone = phase == 0 && (closed || includeLast);
    // A closed figure with length needs no end pixel, as its first segment already starts there.
    // If all points coincide, no segment drew anything, so one pixel stands for the figure.
    if ((includeLast && !closed) || lone) {
        const QPoint p = closed ? pts[0] : pts[n - 1];
        if (window.contains(p) && pattern.On(phase))
            builder.Pixel(p.x(), p.y(), true);
    }
}

} // namespace tarvok
