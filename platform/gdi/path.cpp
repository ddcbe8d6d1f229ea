/*
 * Builds a path as two parallel vectors, one of points and one of types, and turns it into
 * polylines, a Qt path or a mapped copy. The vectors keep the same length, and an open figure
 * implies that they are not empty, which the unchecked back() calls rely on. Points enter through
 * MoveTo, LineTo and BezierTo, which the Add methods call. Flattened() goes through Figures(),
 * which hands each curve to FlattenBezier. The move type 0x06 has the bits of both line and curve,
 * so code strips the close flag and compares whole values instead of testing bits.
 */
#include "platform/gdi/path.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

void TPath::Clear()
{
    m_points.clear();
    m_types.clear();
    m_figureOpen = false;
}

void TPath::MoveTo(QPointF p)
{
    // A move right after a move replaces it: a figure never starts with two moves.
    if (m_figureOpen && !m_types.empty() && m_types.back() == PT_MOVETO) {
        m_points.back() = p;
        return;
    }
    m_points.push_back(p);
    m_types.push_back(PT_MOVETO);
    m_figureOpen = true;
}

void TPath::LineTo(QPointF p)
{
    // LastPoint() is the origin on an empty path, so a line with nothing before it starts at (0,
    // 0). After a closed figure it is that figure's last stored point, not its start.
    if (!m_figureOpen)
        MoveTo(LastPoint());
    m_points.push_back(p);
    m_types.push_back(PT_LINETO);
}

void TPath::BezierTo(QPointF c1, QPointF c2, QPointF p)
{
    if (!m_figureOpen)
        MoveTo(LastPoint());
    m_points.insert(m_points.end(), {c1, c2, p});
    m_types.insert(m_types.end(), {PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO});
}

void TPath::CloseFigure()
{
    if (!m_figureOpen)
        return;
    if (m_types.back() == PT_MOVETO) {
        // A figure of one point: nothing to close, drop it.
        m_points.pop_back();
        m_types.pop_back();
    } else {
        m_types.back() |= PT_CLOSEFIGURE;
    }
    m_figureOpen = false;
}

void TPath::CloseAllFigures()
{
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        // A figure ends at the path's last point or just before a move. For move, line, line,
        // move, line the flag goes on points 2 and 4, counted from 0.
        const bool last = i + 1 == n || (m_types[i + 1] & ~PT_CLOSEFIGURE) == PT_MOVETO;
        if (last && (m_types[i] & ~PT_CLOSEFIGURE) != PT_MOVETO)
            m_types[i] |= PT_CLOSEFIGURE;
    }
    m_figureOpen = false;
}

void TPath::AddPolyline(std::span<const QPointF> pts)
{
    if (pts.empty())
        return;
    MoveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        LineTo(pts[i]);
}

void TPath::AddPolygon(std::span<const QPointF> pts)
{
    if (pts.size() < 2)
        return;
    AddPolyline(pts);
    CloseFigure();
}

void TPath::AddPolyBezier(std::span<const QPointF> pts)
{
    if (pts.empty())
        return;
    MoveTo(pts[0]);
    // Needs a whole triple: 6 points give one curve from points 1 to 3, and points 4 and 5 are
    // left out.
    for (size_t i = 1; i + 2 < pts.size(); i += 3)
        BezierTo(pts[i], pts[i + 1], pts[i + 2]);
}

void TPath::AddQtPath(const QPainterPath& path, const QTransform& t)
{
    const int n = path.elementCount();
    // Qt elements carry no close flag, so a subpath counts as closed when its last mapped point
    // equals its mapped start.
    QPointF start;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = t.map(QPointF(e.x, e.y));
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // Until the first move sets start, any blocks the comparison, since this path may
            // already hold an open figure. A lone move is left for MoveTo to replace.
            if (any && m_figureOpen && LastPoint() == start && m_types.back() != PT_MOVETO)
                CloseFigure();
            MoveTo(p);
            start = p;
            any = true;
            break;
        case QPainterPath::LineToElement:
            LineTo(p);
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a cubic as three elements: the first control point here, then two data
            // elements for the second control point and the end.
            if (i + 2 < n) {
                const QPainterPath::Element e2 = path.elementAt(i + 1);
                const QPainterPath::Element e3 = path.elementAt(i + 2);
                BezierTo(p, t.map(QPointF(e2.x, e2.y)), t.map(QPointF(e3.x, e3.y)));
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // Glyph outlines come as subpaths that end on their start point: closed figures.
    if (any && m_figureOpen && LastPoint() == start && m_types.back() != PT_MOVETO)
        CloseFigure();
}

void FlattenBezier(QPointF p0, QPointF c1, QPointF c2, QPointF p3, double tolerance, std::vector<QPointF>& out)
{
    // The chord error of n equal parameter steps is at most 3/4 * dd / n^2, dd being the
    // largest second difference of the control polygon.
    const QPointF d1 = p0 - 2 * c1 + c2;
    const QPointF d2 = c1 - 2 * c2 + p3;
    const double dd = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
    const double tol = tolerance > 0 ? tolerance : kFlatness;
    // With dd = 100 and a tolerance of 0.25 this is sqrt(300) = 17.3, so 18 steps. Evenly spaced
    // points on a line give 0, which the clamp raises to 1 so that the end point is still added.
    int n = int(std::ceil(std::sqrt(0.75 * dd / tol)));
    n = std::clamp(n, 1, 1024);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        // The last point is p3 itself, not a rounded sum, so the next segment starts exactly where
        // the curve ends.
        out.push_back(i == n ? p3 : QPointF(a * p0.x() + b * c1.x() + c * c2.x() + d * p3.x(),
                                            a * p0.y() + b * c1.y() + c * c2.y() + d * p3.y()));
    }
}

TPath TPath::Flattened(double tolerance) const
{
    TPath out;
    for (const TPolyline& f : Figures(tolerance)) {
        if (f.Closed)
            out.AddPolygon(f.Points);
        else
            out.AddPolyline(f.Points);
    }
    return out;
}

std::vector<TPolyline> TPath::Figures(double tolerance) const
{
    std::vector<TPolyline> figures;
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t type = m_types[i] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO || figures.empty()) {
            figures.push_back({{m_points[i]}, false});
        } else if (type == PT_LINETO) {
            figures.back().Points.push_back(m_points[i]);
        } else if (type == PT_BEZIERTO && i + 2 < n) {
            // Copied, because FlattenBezier appends to the same vector and may move its storage.
            const QPointF p0 = figures.back().Points.back();
            FlattenBezier(p0, m_points[i], m_points[i + 1], m_points[i + 2], tolerance, figures.back().Points);
            i += 2;
        }
        // After a curve i stands on its end point, the one of the three that carries the close
        // flag.
        if (m_types[i] & PT_CLOSEFIGURE)
            figures.back().Closed = true;
    }
    return figures;
}

QPainterPath TPath::ToQPainterPath() const
{
    QPainterPath qp;
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t type = m_types[i] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) {
            qp.moveTo(m_points[i]);
        } else if (type == PT_LINETO) {
            qp.lineTo(m_points[i]);
        } else if (type == PT_BEZIERTO && i + 2 < n) {
            qp.cubicTo(m_points[i], m_points[i + 1], m_points[i + 2]);
            i += 2;
        }
        if (m_types[i] & PT_CLOSEFIGURE)
            qp.closeSubpath();
    }
    return qp;
}

QRectF TPath::BoundingRect() const
{
    if (m_points.empty())
        return QRectF();
    // Control points count too, so the box holds the curves but can be larger: (0,0), (0,4),
    // (4,4), (4,0) peaks at y = 3, yet the box reaches 4.
    double l = m_points[0].x(), r = l, t = m_points[0].y(), b = t;
    for (const QPointF& p : m_points) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

TPath TPath::Mapped(const QTransform& t) const
{
    TPath out = *this;
    for (QPointF& p : out.m_points)
        p = t.map(p);
    return out;
}

} // namespace tarvok
