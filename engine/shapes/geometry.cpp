/*
 * Does the plane arithmetic for shapes: conversions, distances, angles, point arrays, arrow heads
 * and right-angled routes. Calculations that could lose digits widen the floats to double and
 * narrow only the result. The routines keep no state between calls; GetShapeExitPoint alone asks
 * the drawing control, for a shape's bounds and the zoom. Angles grow clockwise on the screen,
 * because Y grows downwards.
 */
#include "engine/shapes/geometry.h"

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tarvok {

TMyPoint MyPoint(float X, float Y) { return {X, Y}; }

TPoint MyPointToPoint(TMyPoint p) { return {Round(p.X), Round(p.Y)}; }

TMyPoint PointToMyPoint(TPoint p) { return {float(p.X), float(p.Y)}; }

TRect MyRectToRect(const TMyRect& r) { return {Round(r.Left), Round(r.Top), Round(r.Right), Round(r.Bottom)}; }

TRect PointsToRect(TPoint A, TPoint B)
{
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

TRect InflateRectBy(const TRect& R, int32_t d)
{
    // Saturated: a rectangle at the ends of the range grows no further.
    const auto at = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    // The sums are made in 64 bits, since R.Left - d could already overflow in 32 before the clamp
    // saw it.
    return {at(int64_t(R.Left) - d), at(int64_t(R.Top) - d), at(int64_t(R.Right) + d), at(int64_t(R.Bottom) + d)};
}

void OffsetMyRect(TMyRect& r, float dx, float dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

TDelta GetMyPointDelta(TMyPoint A, TMyPoint B) { return {B.X - A.X, B.Y - A.Y}; }

TDelta GetPointDelta(TPoint A, TPoint B)
{
    // Subtracting as doubles cannot overflow, as int32_t could for far-apart points, and rounds
    // only once, on the way to float.
    return {float(double(B.X) - double(A.X)), float(double(B.Y) - double(A.Y))};
}

TDeltaInt GetPointDeltaInt(TPoint A, TPoint B) { return {B.X - A.X, B.Y - A.Y}; }

float PointDistance(TMyPoint A, TMyPoint B)
{
    const double dx = double(A.X) - double(B.X);
    const double dy = double(A.Y) - double(B.Y);
    return float(std::sqrt(dx * dx + dy * dy));
}

// Equal coordinates give -1, never 0; VectorAngle relies on this to put level and vertical lines
// in a definite quadrant.
int SignDX(TMyPoint A, TMyPoint B) { return B.X > A.X ? 1 : -1; }
int SignDY(TMyPoint A, TMyPoint B) { return B.Y > A.Y ? 1 : -1; }

// The direction from B to A, from 0 up to a full turn. The arctangent knows only the slope, so the
// signs pick the quadrant: A (0,0) and B (10,10) give a base of pi/4 and the result 5 pi/4.
// Coinciding points give pi/2.
double VectorAngle(TMyPoint A, TMyPoint B)
{
    const double dx = double(A.X) - double(B.X);
    const double dy = double(A.Y) - double(B.Y);
    const double base = dx == 0 ? kPi / 2 : std::atan(dy / dx);
    const int sx = SignDX(A, B);
    const int sy = SignDY(A, B);
    if (sx == 1 && sy == -1)
        return base + kPi;
    if (sx == 1 && sy == 1)
        return std::fabs(base) + kPi;
    if (sx == -1 && sy == 1)
        return kTwoPi - std::fabs(base);
    return base;
}

// Brings the angle within one turn of zero and keeps its sign: 7 becomes about 0.717 and -7 about
// -0.717. Exactly one stored turn stays, but two come down to almost 0.
void NormalizeAngle(float& angle)
{
    double a = angle;
    if (!std::isfinite(a)) {
        // No turn can be recovered from an infinite or undefined angle.
        angle = 0;
        return;
    }
    // Step by whole turns as long as that stays exact enough; far out, the remainder
    // gives the same answer without looping for ever on values where a step is lost.
    if (std::fabs(a) > 64 * kTwoPi)
        a = std::fmod(a, kTwoPi);
    // The angle is a 32-bit value: the bounds are whole turns as a 32-bit float holds
    // them, so that a stored 2 pi stays 2 pi.
    const double bound = float(kTwoPi);
    if (a > bound) {
        while (a >= bound)
            a -= kTwoPi;
    } else if (a < -bound) {
        while (a <= -bound)
            a += kTwoPi;
    }
    angle = float(a);
}

// A point equal to A passes all four tests, so where several are tried, their order decides.
bool IsLeftAbove(TMyPoint A, TMyPoint B) { return B.X <= A.X && B.Y <= A.Y; }
bool IsRightAbove(TMyPoint A, TMyPoint B) { return B.X >= A.X && B.Y <= A.Y; }
bool IsRightBelow(TMyPoint A, TMyPoint B) { return B.X >= A.X && B.Y >= A.Y; }
bool IsLeftBelow(TMyPoint A, TMyPoint B) { return B.X <= A.X && B.Y >= A.Y; }

// Running out of memory is answered with false, and the array is then as it was before the call.
bool AppendMyPoint(TMyPoint P, TArrMyPoint& arr)
{
    try {
        arr.push_back(P);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Puts P before the point at i. An index equal to the size is refused, so a point for the end, or
// for an empty array, has to go through AppendMyPoint.
bool InsertMyPoint(TMyPoint P, int i, TArrMyPoint& arr)
{
    if (!IsValidPointIndex(i, arr))
        return false;
    try {
        arr.insert(arr.begin() + i, P);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void DeleteMyPoint(int i, TArrMyPoint& arr)
{
    if (IsValidPointIndex(i, arr))
        arr.erase(arr.begin() + i);
}

// The sign is tested first, because a negative i cast to size_t would become a huge number.
bool IsValidPointIndex(int i, const TArrMyPoint& arr) { return i >= 0 && size_t(i) < arr.size(); }

TMyRect MyPointsBounds(const TArrMyPoint& arr)
{
    if (arr.empty())
        return {};
    // Starting from the first point, not from zeros, keeps the origin out of the box when no point
    // lies there.
    TMyRect r{arr[0].X, arr[0].Y, arr[0].X, arr[0].Y};
    for (const TMyPoint& p : arr) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

// Turns P about M; a quarter turn takes (10,0) about the origin to (0,10), which is from right to
// below on the screen.
TMyPoint RotateMyPoint(TMyPoint P, TMyPoint M, double a)
{
    const double dx = double(P.X) - double(M.X);
    const double dy = double(P.Y) - double(M.Y);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {float(M.X + c * dx - s * dy), float(M.Y + s * dx + c * dy)};
}

// The lines run through P1 and P3, and through P2 and P4, not through neighbouring arguments. They
// are endless, so the meeting point may lie outside both pairs. P1 (0,0), P3 (10,10), P2 (0,10),
// P4 (10,0) give (5,5).
TMyPoint LineIntersection(TMyPoint P1, TMyPoint P2, TMyPoint P3, TMyPoint P4)
{
    const bool firstVertical = P1.X == P3.X;
    const bool secondVertical = P2.X == P4.X;
    if (firstVertical && secondVertical)
        return P1;   // parallel: no single meeting point; callers never pass this
    // A vertical line has no slope to divide out, so the other line is evaluated at its X.
    if (firstVertical) {
        const double m2 = (double(P4.Y) - P2.Y) / (double(P4.X) - P2.X);
        return {P1.X, float(P2.Y + m2 * (double(P1.X) - P2.X))};
    }
    if (secondVertical) {
        const double m1 = (double(P3.Y) - P1.Y) / (double(P3.X) - P1.X);
        return {P2.X, float(P1.Y + m1 * (double(P2.X) - P1.X))};
    }
    const double m1 = (double(P3.Y) - P1.Y) / (double(P3.X) - P1.X);
    const double m2 = (double(P4.Y) - P2.Y) / (double(P4.X) - P2.X);
    if (m1 == m2)
        return P1;
    const double x = (m2 * P2.X - P2.Y - m1 * P1.X + P1.Y) / (m2 - m1);
    return {float(x), float(P1.Y + m1 * (x - P1.X))};
}

// Two points at distance L from the tip P, on the side of Q, turned by h either way from the line
// PQ. P (100,0), Q (0,0), L 10 and h 0.5 give about (91.2, 4.8) and (91.2, -4.8).
TMyPointPair ArrowHeadPoints(TMyPoint P, TMyPoint Q, int32_t L, float h)
{
    double t = kPi / 2;
    if (P.Y != Q.Y) {
        // t is measured from the vertical and folded into 0 to pi/2; the comparisons of P with Q
        // below restore the direction.
        t = std::fabs(std::atan((double(P.X) - Q.X) / (double(P.Y) - Q.Y)));
        if (!std::isfinite(t))
            t = kPi / 2;
    }
    const double u = t - h;
    const double len = L;
    TMyPointPair r;
    if (P.X > Q.X) {
        r.A.X = float(P.X - std::sin(u) * len);
        r.B.X = float(P.X - std::sin(u + 2.0 * h) * len);
    } else {
        r.A.X = float(P.X + std::sin(u) * len);
        r.B.X = float(P.X + std::sin(u + 2.0 * h) * len);
    }
    if (P.Y > Q.Y) {
        r.A.Y = float(P.Y - std::cos(u) * len);
        r.B.Y = float(P.Y - std::cos(u + 2.0 * h) * len);
    } else {
        r.A.Y = float(P.Y + std::cos(u) * len);
        r.B.Y = float(P.Y + std::cos(u + 2.0 * h) * len);
    }
    return r;
}

// With no spread both points coincide, d away from P towards Q, and beyond Q when d exceeds their
// distance.
TMyPointPair PointTowards(TMyPoint P, TMyPoint Q, int32_t d) { return ArrowHeadPoints(P, Q, d, 0.0f); }

namespace {
// A leg of no length is left out, so a route has two legs, one, or none when its ends coincide.
void appendHorizontal(TMyPoint From, TMyPoint To, TMyPoint end, TArrDirAndPoints& route)
{
    if (To.X != From.X)
        route.push_back({To.X > From.X ? dRight : dLeft, end});
}
void appendVertical(TMyPoint From, TMyPoint To, TMyPoint end, TArrDirAndPoints& route)
{
    if (To.Y != From.Y)
        route.push_back({To.Y > From.Y ? dbottom : dTop, end});
}
} // namespace

// From (0,0) to (30,20) with dNone the legs end at (30,0) and (30,20); after dLeft or dRight they
// end at (0,20) and (30,20). Other numbers leave the route empty.
void MakeOrthoRoute(TMyPoint From, TMyPoint To, TArrDirAndPoints& Route, int previous)
{
    Route.clear();
    switch (previous) {
    case dbottom:
    case dTop:
    case dNone:
        // Arriving vertically (or from nowhere): turn across it, horizontal leg first.
        appendHorizontal(From, To, {To.X, From.Y}, Route);
        appendVertical(From, To, To, Route);
        break;
    case dLeft:
    case dRight:
        appendVertical(From, To, {From.X, To.Y}, Route);
        appendHorizontal(From, To, To, Route);
        break;
    default:
        break;
    }
}

TMyPoint GetShapeExitPoint(const TMyShape& any, const TMyShape& S, TMyPoint P)
{
    const TShapeHost& host = any.Host();
    const TRect R = MyRectToRect(host.GetShapesLTRBInZoom({const_cast<TMyShape*>(&S)}));
    const double zoom = host.Zoom();
    const double dl = double(P.X) - R.Left;
    const double dr = double(R.Right) - P.X;
    const double dt = double(P.Y) - R.Top;
    const double db = double(R.Bottom) - P.Y;
    // The distances are positive inside the rectangle and negative beyond a side. In a box 100
    // wide and 60 high at zoom 1, (90,30) is 10 from the right side and leaves at (125,30).
    const double d = std::min(std::min(dl, dr), std::min(dt, db));
    const double gap = 25.0 * zoom;
    // Each side at the least distance overwrites the last: bottom over top over right over left.
    TMyPoint result = P;
    if (dl == d)
        result = {float(R.Left - gap), P.Y};
    if (dr == d)
        result = {float(R.Right + gap), P.Y};
    if (dt == d)
        result = {P.X, float(R.Top - gap)};
    if (db == d)
        result = {P.X, float(R.Bottom + gap)};
    return result;
}

} // namespace tarvok
