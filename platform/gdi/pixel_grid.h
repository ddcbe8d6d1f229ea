// Device points to pixels for the raster backend. A partial repaint moves the device
// origin by whole pixels, and adding that offset rounds the last bits of a coordinate
// differently; so points are taken about the device point of the logical origin and
// snapped to a 1/64-pixel grid first, which makes the pixels depend on the drawing alone.
#pragma once

#include "platform/gdi/polygon_scan.h"

#include <QPoint>
#include <QPointF>
#include <algorithm>
#include <cmath>

namespace tarvok::pixel_grid {

// The nearest point of the 1/64-pixel grid; far-off coordinates clamped, as pixels are.
inline double Snap(double v)
{
    const double r = std::round(v * 64.0) / 64.0;
    return std::isnan(r) ? 0.0 : std::clamp(r, double(-kMaxCoordinate), double(kMaxCoordinate));
}

inline QPointF OnGrid(QPointF p) { return QPointF(Snap(p.x()), Snap(p.y())); }

// Pixel of a device coordinate: the nearest pixel, halves going right and down, the same at
// every position. Far-off coordinates are clamped, which keeps integer arithmetic in range.
inline int PixelCoordinate(double v)
{
    const double r = std::floor(v + 0.5);
    return std::isnan(r) ? 0 : int(std::clamp(r, double(-kMaxCoordinate), double(kMaxCoordinate)));
}

// Pixel of device point p, taken about ref (a whole device pixel).
inline QPoint PixelAbout(QPointF p, QPoint ref)
{
    const QPointF q = OnGrid(p - QPointF(ref));
    return QPoint(PixelCoordinate(q.x()) + ref.x(), PixelCoordinate(q.y()) + ref.y());
}

} // namespace tarvok::pixel_grid
