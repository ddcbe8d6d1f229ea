// Pixels of a solid wide pen along a polyline, computed row by row as the union of convex
// pieces: a band along each segment, a join at each corner and a cap at each open end.
// Pixel (x, y) is the point (x, y); a piece holds its left and top edges but not its right
// and bottom ones, so that a pen of width w covers w pixels across a straight line and
// pieces that touch leave no gap. Every pixel comes once (an XOR pen draws it once).
//
// The runs depend on the points and the pen alone; the window only leaves runs out. A
// caller that gives the same points relative to a whole-pixel reference gets the same
// pixels however the drawing is cut, which partial repaints rely on.
#pragma once

#include "platform/gdi/canvas_types.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <span>
#include <vector>

namespace tarvok {

struct TWidePen {
    double Width = 2;
    TPenJoin Join = TPenJoin::Round;
    TPenEndCap EndCap = TPenEndCap::Round;
    // How far a miter may reach from its corner, in half widths; beyond it the corner is bevelled.
    double MiterLimit = 5;
};

// Appends the painted pixels that lie inside window (in the coordinates of pts) to runs,
// shifted by shift: rectangles that overlap no other, a run repeated on the rows below
// grown downwards.
void RasterizeWideLine(std::span<const QPointF> pts, bool closed, const TWidePen& pen, const QRect& window,
                       QPoint shift, std::vector<QRect>& runs);

} // namespace tarvok
