// The mathematics of the two curves, apart from any shape: the interpolating uniform cubic
// B-spline (its vertex table, the solve that makes it pass through the points, its
// evaluation and its 600-piece polyline), the padding of a Bezier chain being drawn, and
// the nearness of a click to a flattened curve.
#pragma once

#include "engine/shapes/geometry.h"
#include "platform/gdi/gdi_types.h"

#include <QPointF>
#include <span>
#include <vector>

namespace tarvok {

struct TSplineRow {
    float X = 0;
    float Y = 0;
};

// Pieces of the polyline that stands for a spline on the screen.
constexpr int kSplinePieces = 600;
// A click nearer than this to a curve (pixels, any zoom) hits it.
constexpr double kCurveHitTolerance = 10;

// Enters the points (screen units) as entries 1 ... N of the table and solves for the
// control vertices that make the curve pass through them; entries 0 and N + 1 are the
// phantom ends. The table grows to N + 2 entries. Answers N.
int BuildSplineVertices(std::span<const TMyPoint> pts, std::vector<TSplineRow>& V);
// The curve at t in [0, 1] over a table of N points built as above.
QPointF EvalSpline(const std::vector<TSplineRow>& V, int N, double t);
// The 601 rounded points of the curve over a table of N points built as above; empty for none.
TArrPoint TraceSpline(const std::vector<TSplineRow>& V, int N);
// The 601 rounded points of the spline through the points (screen units); empty for none.
TArrPoint SplinePixels(std::span<const TMyPoint> pts);

// The longest prefix of 1 + 3k points (none when fewer than four).
inline size_t BezierPrefix(size_t n) { return n < 4 ? 0 : n - (n - 1) % 3; }
// The chain of a Bezier curve being drawn: the points padded with Current to
// 1 + 3 (q + 2) entries, q = (count - 4) / 3 truncated; trailing segments that collapse
// onto one point are left out, as they paint nothing, so that the preview of one state
// and the next erase each other exactly.
TArrPoint BezierCreatingChain(const TArrPoint& pts, TPoint Current);
// The Bezier chain (1 + 3k points; extras ignored) flattened into one polyline.
std::vector<QPointF> FlattenBezierChain(std::span<const TPoint> pts);

// The first index j whose point, or whose segment to the next point, lies nearer than
// Tolerance to P; -1 when none.
int FirstNearIndex(const std::vector<QPointF>& poly, QPointF P, double Tolerance = kCurveHitTolerance);

} // namespace tarvok
