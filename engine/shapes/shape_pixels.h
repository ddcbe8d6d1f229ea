// Small pixel rules the shape classes share: where a drawing point lands on the screen, and
// the square around a handle that a click must fall in (right and bottom edges outside,
// as with every platform rectangle).
#pragma once

#include "engine/shapes/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/rounding.h"

#include <algorithm>

namespace tarvok {

// A point in drawing units times the zoom, rounded to the pixel. The zoomed value is a
// 32-bit float first, as every zoomed point of a shape is, so that painting and hit tests
// round the same value.
inline TPoint ZoomedPixel(TMyPoint p, double zoom)
{
    return {Round(float(p.X * zoom)), Round(float(p.Y * zoom))};
}

// Whether P lies in the square of half-side hs around the handle at c.
inline bool InHotSquare(TPoint P, TPoint c, int hs)
{
    return P.X >= c.X - hs && P.X < c.X + hs && P.Y >= c.Y - hs && P.Y < c.Y + hs;
}

// The rounded pixel bounds of points in drawing units at the zoom; empty for no points.
inline TRect ZoomedBounds(const TArrMyPoint& pts, double zoom)
{
    if (pts.empty())
        return {};
    const TMyRect b = MyPointsBounds(pts);
    return {Round(float(b.Left * zoom)), Round(float(b.Top * zoom)), Round(float(b.Right * zoom)),
            Round(float(b.Bottom * zoom))};
}

// A quick test before a shape's exact hit test: whether P may lie within `margin` pixels of
// the box of the zoomed points. It divides P instead of rounding every point, so with a
// margin of at least one pixel it never refuses a point the exact test would take.
inline bool NearZoomedBox(const TArrMyPoint& pts, double zoom, TPoint P, double margin)
{
    if (pts.empty() || !(zoom > 0))
        return false;
    float l = pts[0].X, r = l, t = pts[0].Y, b = t;
    for (const TMyPoint& p : pts) {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        t = std::min(t, p.Y);
        b = std::max(b, p.Y);
    }
    const double x = P.X / zoom, y = P.Y / zoom, m = margin / zoom;
    return x >= l - m && x <= r + m && y >= t - m && y <= b + m;
}

} // namespace tarvok
