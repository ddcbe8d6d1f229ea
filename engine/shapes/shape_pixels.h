// Small pixel rules the shape classes share: where a drawing point lands on the screen, and
// the square around a handle that a click must fall in (right and bottom edges outside,
// as with every platform rectangle).
#pragma once

#include "engine/shapes/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/rounding.h"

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

} // namespace tarvok
