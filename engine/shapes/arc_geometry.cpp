// Circular arcs are swept as short chords whose length stays under a pixel, so the
// outline is the same polyline on every device; the sweep direction is chosen by where
// the middle point lies, which is what keeps the arc on the side the user clicked.
#include "engine/shapes/arc_geometry.h"

#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvok {

namespace {

constexpr double kFullTurn = 6.28319;
constexpr double kQuarterTurn = 1.570795;
// An end point this close (pixels) to the line through the first two is taken as on it.
constexpr double kStraightSlack = 3;

TPoint Rounded(TArcPoint p) { return {Round(p.X), Round(p.Y)}; }

double AngleFrom(TArcPoint c, TArcPoint p)
{
    if (p.X == c.X)
        return p.Y > c.Y ? kQuarterTurn : -kQuarterTurn;
    return std::atan2(p.Y - c.Y, p.X - c.X);
}

// Alternate (even-odd) rule, as the fill of a chord uses.
bool InsidePolygon(const TArrPoint& poly, TPoint p)
{
    bool inside = false;
    const size_t n = poly.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint a = poly[i], b = poly[j];
        if ((a.Y > p.Y) != (b.Y > p.Y)) {
            const double x = a.X + (double(p.Y) - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
            if (p.X < x)
                inside = !inside;
        }
    }
    return inside;
}

bool NearlyStraight(const std::array<TArcPoint, 3>& P)
{
    const TArcPoint a = P[0], b = P[1], c = P[2];
    if ((a.X == b.X && b.X == c.X) || (a.Y == b.Y && b.Y == c.Y))
        return true;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    if (std::fabs(dy) >= std::fabs(dx)) {
        if (dy != 0)
            return std::fabs(c.X - (a.X + dx / dy * (c.Y - a.Y))) <= kStraightSlack;
    } else if (dx != 0) {
        return std::fabs(c.Y - (a.Y + dy / dx * (c.X - a.X))) <= kStraightSlack;
    }
    return false;
}

double AngularStep(double R)
{
    const double k = R < 5.08 ? 0.015 : R < 7.62 ? 0.06 : R < 25.4 ? 0.075 : 0.15;
    return k * 5.08 / R;
}

struct TSweep {
    TArrPoint Points;
    bool FoundMiddle = false;
};

// One sweep from s to e (clockwise on screen). `slack` is the nearness to the middle
// point that counts as passing it; it widens point by point when `widen` is set.
TSweep Sweep(double s, double e, TArcPoint c, double R, double step, TArcPoint middle, int& slack, bool widen)
{
    TSweep out;
    if (e < s)
        e += kFullTurn;
    double span = e - s;
    int n = Round(span / step + 0.5);
    if (n == 0) {
        span = kFullTurn;
        n = Round(kFullTurn / step + 0.5);
    }
    // An arc no page holds (a radius of millions of pixels, as damage gives) takes at most
    // this many points: the step the radius asks for would give billions.
    constexpr int kMaxSweepPoints = 1 << 20;
    if (n > kMaxSweepPoints) {
        step = span / kMaxSweepPoints;
        n = kMaxSweepPoints;
    }
    out.Points.reserve(size_t(n) + 3);
    for (int j = 0; j < n; ++j) {
        const double t = s + j * step;
        const TPoint p(Round(R * std::cos(t) + c.X), Round(R * std::sin(t) + c.Y));
        out.Points.push_back(p);
        if (j > 0 && std::fabs(p.X - middle.X) < slack && std::fabs(p.Y - middle.Y) < slack)
            out.FoundMiddle = true;
        if (widen)
            ++slack;
    }
    if (!out.FoundMiddle && out.Points.size() > 2)
        out.FoundMiddle = InsidePolygon(out.Points, Rounded(middle));
    return out;
}

// True when the middle point lies on the backward side (from the end to the start) and so
// far from the ends and from the chord between them that the forward sweep can neither
// come within a pixel of it nor enclose it: then that sweep is known to fail and is
// skipped. Anything closer is left to the sweeps, so the outline is the same either way.
bool MiddleClearlyBackwards(const std::array<TArcPoint, 3>& P, TArcPoint c, double a0, double a2)
{
    // Pixels. Rounding moves each swept point, and so the chord that closes the forward
    // sweep, and the middle point tested against it, by under 0.71 each.
    constexpr double kEndClear = 3;
    constexpr double kChordClear = 1.5;
    const auto turn = [](double a) { return a < 0 ? a + 2 * M_PI : a; };
    const double a1 = std::atan2(P[1].Y - c.Y, P[1].X - c.X);
    const double toEnd = turn(std::remainder(a2 - a0, 2 * M_PI));
    if (toEnd == 0 || turn(std::remainder(a1 - a0, 2 * M_PI)) < toEnd)
        return false;
    return std::hypot(P[1].X - P[0].X, P[1].Y - P[0].Y) > kEndClear
        && std::hypot(P[1].X - P[2].X, P[1].Y - P[2].Y) > kEndClear && DistanceToSegment(P[1], P[0], P[2]) > kChordClear;
}

} // namespace

std::optional<TArcPoint> CircleCentre(TArcPoint A, TArcPoint B, TArcPoint C)
{
    const double x0 = A.X, y0 = A.Y, x1 = B.X, y1 = B.Y, x2 = C.X, y2 = C.Y;
    const double g = (x0 + x1) * (x0 - x1) + (y0 + y1) * (y0 - y1);
    const double m = (x1 + x2) * (x2 - x1) + (y1 + y2) * (y2 - y1);
    const double o = (x0 - x1) * (y2 - y1) - (x1 - x2) * (y1 - y0);
    if (o == 0)
        return std::nullopt;
    return TArcPoint{((y2 - y1) * g + (y1 - y0) * m) / (2 * o), ((x1 - x2) * g + (x0 - x1) * m) / (2 * o)};
}

TArcOutline CircleArcOutline(const std::array<TArcPoint, 3>& P, TArcStyle AStyle)
{
    TArcOutline out;
    const std::optional<TArcPoint> centre = NearlyStraight(P) ? std::nullopt : CircleCentre(P[0], P[1], P[2]);
    // Points on one line, or a middle point on an end, make no circle: the segment between
    // the ends is what the user sees, and keeps the shape visible and selectable.
    if (!centre) {
        out.Points = {Rounded(P[0]), Rounded(P[2])};
        return out;
    }
    const TArcPoint c = *centre;
    const double R = std::hypot(P[0].X - c.X, P[0].Y - c.Y);
    const double step = AngularStep(R);
    const double a0 = AngleFrom(c, P[0]), a2 = AngleFrom(c, P[2]);
    int slack = 1;
    TSweep sweep;
    bool fromStart = true;
    if (MiddleClearlyBackwards(P, c, a0, a2)) {
        // The forward sweep, the rest of the circle, could not pass the middle point: of a
        // wide, shallow arc it would be thousands of times longer than the arc itself.
        sweep = Sweep(a2, a0, c, R, step, P[1], slack, true);
        fromStart = false;
    } else {
        sweep = Sweep(a0, a2, c, R, step, P[1], slack, false);
        if (!sweep.FoundMiddle) {
            // The middle point lies on the other side: sweep from the end back to the
            // start. The widening nearness settles it within this sweep.
            sweep = Sweep(a2, a0, c, R, step, P[1], slack, true);
            fromStart = false;
        }
    }
    out.Points = std::move(sweep.Points);
    out.Points.push_back(Rounded(fromStart ? P[2] : P[0]));
    const TPoint first = out.Points.front();
    if (AStyle == TArcStyle::asChord) {
        out.Points.push_back(first);
        out.Closed = true;
    } else if (AStyle == TArcStyle::asSector) {
        out.Points.push_back(Rounded(c));
        out.Points.push_back(first);
        out.Closed = true;
    }
    return out;
}

bool CircleArcBox(const std::array<TArcPoint, 3>& P, TRect& ABox)
{
    // Far out the pixels no longer fit the box's integers.
    constexpr double kFar = 1e8;
    double l = P[0].X, t = P[0].Y, r = l, b = t;
    for (const TArcPoint& p : P) {
        if (!(std::fabs(p.X) < kFar && std::fabs(p.Y) < kFar))
            return false;
        l = std::min(l, p.X);
        t = std::min(t, p.Y);
        r = std::max(r, p.X);
        b = std::max(b, p.Y);
    }
    if (NearlyStraight(P)) {
        const TPoint a = Rounded(P[0]), e = Rounded(P[2]);
        ABox = TRect(std::min(a.X, e.X), std::min(a.Y, e.Y), std::max(a.X, e.X), std::max(a.Y, e.Y));
        return true;
    }
    const std::optional<TArcPoint> centre = CircleCentre(P[0], P[1], P[2]);
    if (!centre)
        return false;
    const double R = std::hypot(P[0].X - centre->X, P[0].Y - centre->Y);
    if (!(R <= 2 * std::max(r - l, b - t) + 8))
        return false;
    // Every vertex is a rounded point of the circle, or its rounded centre.
    ABox = TRect(int(std::floor(centre->X - R)) - 1, int(std::floor(centre->Y - R)) - 1, int(std::ceil(centre->X + R)) + 1,
                 int(std::ceil(centre->Y + R)) + 1);
    return true;
}

TArrPoint QuarterEllipseOutline(const std::array<TArcPoint, 3>& P)
{
    const TPoint p0 = Rounded(P[0]), p1 = Rounded(P[1]), p2 = Rounded(P[2]);
    const double Ax = 3.414 * p2.X - 4.828 * p1.X + 2.414 * p0.X;
    const double Ay = 3.414 * p2.Y - 4.828 * p1.Y + 2.414 * p0.Y;
    const double Bx = 4.828 * p1.X - 1.414 * p2.X - 3.414 * p0.X;
    const double By = 4.828 * p1.Y - 1.414 * p2.Y - 3.414 * p0.Y;
    const int n = std::max(1, Round(std::sqrt(100 * std::hypot(Ax, Ay))));
    TArrPoint out;
    out.reserve(size_t(n) + 2);
    out.push_back(p0);
    for (int j = 1; j <= n; ++j) {
        const double t = double(j) / n;
        const double d = 1 + t * t;
        out.emplace_back(Round((p0.X + Bx * t + Ax * t * t) / d), Round((p0.Y + By * t + Ay * t * t) / d));
    }
    out.push_back(p2);
    return out;
}

TArcOutline ArcOutline(const std::array<TArcPoint, 3>& P, TArcMode AMode, TArcStyle AStyle)
{
    if (AMode == TArcMode::amEllipse)
        return {QuarterEllipseOutline(P), false};
    return CircleArcOutline(P, AStyle);
}

double DistanceToSegment(TArcPoint P, TArcPoint A, TArcPoint B)
{
    const double dx = B.X - A.X, dy = B.Y - A.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(P.X - (A.X + t * dx), P.Y - (A.Y + t * dy));
}

} // namespace tarvok
