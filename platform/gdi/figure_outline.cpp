#include "platform/gdi/figure_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvok {

namespace {

// Steps for a full turn so that the chord error stays below tolerance on radius r.
int TurnSteps(double r, double tolerance)
{
    if (r <= tolerance)
        return 8;
    const double step = 2 * std::acos(std::max(0.0, 1 - tolerance / r));
    const int n = int(std::ceil(2 * std::numbers::pi / std::max(step, 1e-6)));
    return std::clamp((n + 3) / 4 * 4, 8, 4096);
}

} // namespace

QRectF OutlineBox(const TRect& box, double inset)
{
    const TRect b = box.Normalized();
    QRectF r(QPointF(b.Left, b.Top), QPointF(b.Right - 1, b.Bottom - 1));
    if (inset > 0) {
        const double ix = std::min(inset, r.width() / 2), iy = std::min(inset, r.height() / 2);
        r.adjust(ix, iy, -ix, -iy);
    }
    return r;
}

std::vector<QPointF> RectangleOutline(const QRectF& o)
{
    return {o.topLeft(), o.topRight(), o.bottomRight(), o.bottomLeft()};
}

std::vector<QPointF> EllipseOutline(const QRectF& o, double tolerance)
{
    const QPointF c = o.center();
    const double rx = o.width() / 2, ry = o.height() / 2;
    const int n = TurnSteps(std::max(rx, ry), tolerance);
    std::vector<QPointF> pts;
    pts.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Start at the right and turn counter-clockwise on the screen (y grows downwards).
        const double a = 2 * std::numbers::pi * i / n;
        pts.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
    }
    return pts;
}

std::vector<QPointF> ArcOutline(const QRectF& o, QPointF start, QPointF end, TArcClosure closure, double tolerance)
{
    const QPointF c = o.center();
    const double rx = o.width() / 2, ry = o.height() / 2;
    // Parameter angle of the point where a radial meets the ellipse (y up for the angles).
    auto param = [&](QPointF p) { return std::atan2((c.y() - p.y()) * rx, (p.x() - c.x()) * ry); };
    const double a0 = param(start);
    double sweep = param(end) - a0;
    while (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    if (sweep > 2 * std::numbers::pi)
        sweep = 2 * std::numbers::pi;
    const int full = TurnSteps(std::max(rx, ry), tolerance);
    const int n = std::max(1, int(std::ceil(full * sweep / (2 * std::numbers::pi))));
    std::vector<QPointF> pts;
    pts.reserve(size_t(n) + 2);
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        pts.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
    }
    if (closure == TArcClosure::Pie)
        pts.push_back(c);
    return pts;
}

} // namespace tarvok
