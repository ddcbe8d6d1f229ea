// The curves of the three-point arc, in screen pixels: the circle through three points with
// its open, chord or sector outline, and the quarter ellipse whose 45-degree point is the
// middle point. Pure functions, so the shape, its outlines and its hit test share them.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"

#include <array>
#include <optional>

namespace tarvok {

enum class TArcStyle : uint8_t { asArc, asChord, asSector };

struct TArcPoint {
    double X = 0;
    double Y = 0;
};

// The centre of the circle through A, B and C; none when the three are collinear (or two
// of them coincide).
std::optional<TArcPoint> CircleCentre(TArcPoint A, TArcPoint B, TArcPoint C);

// The outline of a circular arc from P[0] through P[1] to P[2], as the vertices of its
// strokes (joined first to last). Filled is set when the outline is a closed chord or
// sector, to be filled with the shape's brush. Nearly collinear points give the straight
// segment P[0] to P[2].
struct TArcOutline {
    TArrPoint Points;
    bool Closed = false;
};
TArcOutline CircleArcOutline(const std::array<TArcPoint, 3>& P, TArcStyle AStyle);

// A box holding every vertex CircleArcOutline gives, found without sweeping the arc: the
// whole circle's box, taken only when the circle is small beside the three points (so the
// box stays near the arc), or the ends of a straight segment. False when it is not taken.
bool CircleArcBox(const std::array<TArcPoint, 3>& P, TRect& ABox);

// The quarter ellipse from P[0] to P[2] that passes P[1] at its 45-degree point.
TArrPoint QuarterEllipseOutline(const std::array<TArcPoint, 3>& P);

// Either curve by mode; the style only shapes circular arcs.
TArcOutline ArcOutline(const std::array<TArcPoint, 3>& P, TArcMode AMode, TArcStyle AStyle);

// Distance from P to the segment A-B.
double DistanceToSegment(TArcPoint P, TArcPoint A, TArcPoint B);

} // namespace tarvok
