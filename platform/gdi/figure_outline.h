// Outlines of the box figures as point lists: the rectangle, the ellipse inscribed in a box,
// and elliptic arcs between two radials, counter-clockwise on the screen. Boxes are given
// with their right and bottom edges outside, as the drawing calls take them; the outline
// runs on the last pixel inside (right - 1, bottom - 1).
#pragma once

#include "platform/gdi/gdi_types.h"

#include <QPointF>
#include <QRectF>
#include <vector>

namespace tarvok {

enum class TArcClosure { Open, Chord, Pie };

// The outline box (inclusive corners) of a right/bottom-exclusive box, shrunk on every side
// by inset (for pens drawn inside the frame).
QRectF OutlineBox(const TRect& box, double inset = 0);

std::vector<QPointF> RectangleOutline(const QRectF& outline);

// Closed ellipse outline (first point not repeated), flattened to within tolerance.
std::vector<QPointF> EllipseOutline(const QRectF& outline, double tolerance);

// The arc of the ellipse from the radial through start to the radial through end, counter-
// clockwise on the screen; equal radials give the whole ellipse. Chord adds nothing (the
// figure is closed by the caller); Pie appends the centre.
std::vector<QPointF> ArcOutline(const QRectF& outline, QPointF start, QPointF end, TArcClosure closure, double tolerance);

} // namespace tarvok
