// The curves of the three-point arc: circle centres, straight degenerations, the side the
// sweep takes (across the 0 and pi seams of the angle), chord and sector closure and the
// quarter ellipse.
#include "engine/shapes/arc_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;

namespace {

double MinDistance(const TArrPoint& pts, TArcPoint p)
{
    double best = 1e9;
    for (const TPoint& q : pts)
        best = std::min(best, std::hypot(q.X - p.X, q.Y - p.Y));
    return best;
}

TArcPoint OnCircle(double cx, double cy, double r, double degrees)
{
    const double a = degrees * 3.14159265358979 / 180;
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

} // namespace

TEST(ArcGeometry, CircleCentres)
{
    const struct {
        TArcPoint a, b, c;
        bool exists;
        TArcPoint centre;
    } rows[] = {
        {{0, 0}, {10, -10}, {20, 0}, true, {10, 0}},
        {{20, 0}, {10, -10}, {0, 0}, true, {10, 0}},
        {{100, 200}, {200, 100}, {300, 200}, true, {200, 200}},
        {{0, 0}, {0, 8}, {8, 8}, true, {4, 4}},
        {{0, 0}, {5, 5}, {10, 10}, false, {}},    // collinear
        {{3, 3}, {3, 3}, {9, 1}, false, {}},      // two points coincide
    };
    for (const auto& r : rows) {
        const std::optional<TArcPoint> c = CircleCentre(r.a, r.b, r.c);
        ASSERT_EQ(c.has_value(), r.exists) << r.a.X << "," << r.b.X << "," << r.c.X;
        if (c) {
            EXPECT_NEAR(c->X, r.centre.X, 1e-9);
            EXPECT_NEAR(c->Y, r.centre.Y, 1e-9);
        }
    }
}

TEST(ArcGeometry, PointsOnOrNearOneLineGiveTheSegmentBetweenTheEnds)
{
    const struct {
        std::array<TArcPoint, 3> p;
        bool straight;
    } rows[] = {
        {{{{0, 5}, {40, 5}, {90, 5}}}, true},           // one horizontal line
        {{{{7, 0}, {7, 40}, {7, -30}}}, true},          // one vertical line
        {{{{0, 0}, {40, 10}, {80, 23}}}, true},         // flat: y off the line by 3
        {{{{0, 0}, {40, 10}, {80, 23.5}}}, false},      // by 3.5
        {{{{0, 0}, {10, 40}, {23, 80}}}, true},         // steep: x off by 3
        {{{{0, 0}, {10, 40}, {24, 80}}}, false},        // by 4
        {{{{0, 0}, {0, 0}, {50, 20}}}, true},           // middle on the start: no circle
    };
    for (const auto& r : rows) {
        for (TArcStyle style : {TArcStyle::asArc, TArcStyle::asSector}) {
            const TArcOutline o = CircleArcOutline(r.p, style);
            const TArrPoint seg = {{int(std::lround(r.p[0].X)), int(std::lround(r.p[0].Y))},
                                   {int(std::lround(r.p[2].X)), int(std::lround(r.p[2].Y))}};
            EXPECT_EQ(o.Points == seg, r.straight) << r.p[2].X << "," << r.p[2].Y;
            if (r.straight) {
                EXPECT_FALSE(o.Closed);
            }
        }
    }
}

TEST(ArcGeometry, TheArcRunsThroughTheMiddlePointWhicheverWayItWasClicked)
{
    // Over the top of the circle (Y grows downwards), clicked either way round.
    const TArcOutline fwd = CircleArcOutline({{{0, 0}, {10, -10}, {20, 0}}}, TArcStyle::asArc);
    const TArcOutline back = CircleArcOutline({{{20, 0}, {10, -10}, {0, 0}}}, TArcStyle::asArc);
    for (const TArcOutline* o : {&fwd, &back}) {
        EXPECT_LT(MinDistance(o->Points, {10, -10}), 1.0);
        for (const TPoint& p : o->Points)
            EXPECT_LE(p.Y, 0) << p.X;
    }
    EXPECT_EQ(fwd.Points.front(), TPoint(0, 0));
    EXPECT_EQ(fwd.Points.back(), TPoint(20, 0));
    // The reversed clicks give the same picture: the same pixels.
    auto sorted = [](TArrPoint v) {
        std::sort(v.begin(), v.end(), [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    EXPECT_EQ(sorted(fwd.Points), sorted(back.Points));
}

TEST(ArcGeometry, ShallowPageWideArcIsTheSameCurveClickedEitherWay)
{
    // About a page wide and two pixels deep at zoom 1: a circle of some 30,000 pixels.
    for (const double zoom : {1.0, 4.0, 16.0}) {
        const TArcPoint a{750 * zoom, 500 * zoom}, m{400 * zoom, 498 * zoom}, b{50 * zoom, 500 * zoom};
        const TArcOutline leftward = CircleArcOutline({{a, m, b}}, TArcStyle::asArc);
        const TArcOutline rightward = CircleArcOutline({{b, m, a}}, TArcStyle::asArc);
        EXPECT_EQ(leftward.Points, rightward.Points) << zoom;
        EXPECT_LT(MinDistance(leftward.Points, m), 1.0) << zoom;
        for (const TPoint& p : leftward.Points)
            ASSERT_LE(p.Y, 500 * zoom) << zoom << ": the arc bulges away from its middle point at x " << p.X;
    }
}

TEST(ArcGeometry, ArcsAcrossTheSeamsOfTheAngle)
{
    // Short arcs whose sweep crosses angle 0 (right of the centre) and angle pi (left),
    // clicked both ways round, stay short: every point on the side of the middle point.
    const struct {
        double a0, a1, a2;
        bool right;
    } rows[] = {{-30, 0, 30, true}, {30, 0, -30, true}, {150, 180, 210, false}, {210, 180, 150, false},
                {-80, 0, 80, true}, {100, 180, 260, false}};
    for (const auto& r : rows) {
        const std::array<TArcPoint, 3> p = {OnCircle(0, 0, 50, r.a0), OnCircle(0, 0, 50, r.a1),
                                            OnCircle(0, 0, 50, r.a2)};
        const TArcOutline o = CircleArcOutline(p, TArcStyle::asArc);
        SCOPED_TRACE(::testing::Message() << r.a0 << " " << r.a1 << " " << r.a2);
        EXPECT_LT(MinDistance(o.Points, p[1]), 1.0);
        for (const TPoint& q : o.Points) {
            EXPECT_EQ(q.X > 0, r.right) << q.X;
            EXPECT_NEAR(std::hypot(q.X, q.Y), 50, 1.0);
        }
    }
}

TEST(ArcGeometry, ChordAndSectorClosure)
{
    const std::array<TArcPoint, 3> p = {{{100, 200}, {200, 100}, {300, 200}}};
    const TArcOutline arc = CircleArcOutline(p, TArcStyle::asArc);
    const TArcOutline chord = CircleArcOutline(p, TArcStyle::asChord);
    const TArcOutline sector = CircleArcOutline(p, TArcStyle::asSector);
    EXPECT_FALSE(arc.Closed);
    EXPECT_EQ(arc.Points.back(), TPoint(300, 200));
    ASSERT_EQ(chord.Points.size(), arc.Points.size() + 1);
    EXPECT_TRUE(chord.Closed);
    EXPECT_EQ(chord.Points.back(), arc.Points.front());
    ASSERT_EQ(sector.Points.size(), arc.Points.size() + 2);
    EXPECT_TRUE(sector.Closed);
    EXPECT_EQ(sector.Points[sector.Points.size() - 2], TPoint(200, 200));
    EXPECT_EQ(sector.Points.back(), arc.Points.front());
    // Neighbouring vertices stay within a pixel of each other along the curve.
    for (size_t i = 1; i + 1 < arc.Points.size(); ++i)
        EXPECT_LE(std::hypot(arc.Points[i].X - arc.Points[i - 1].X, arc.Points[i].Y - arc.Points[i - 1].Y), 1.5);
}

TEST(ArcGeometry, QuarterEllipsePassesTheMiddleAtItsFortyFiveDegreePoint)
{
    // The quarter of the ellipse x^2/100^2 + y^2/50^2 = 1 from angle 0 to 90 degrees.
    const double h = std::sqrt(0.5);
    const std::array<TArcPoint, 3> p = {{{100, 0}, {100 * h, 50 * h}, {0, 50}}};
    const TArrPoint q = QuarterEllipseOutline(p);
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(q.front(), TPoint(100, 0));
    EXPECT_EQ(q.back(), TPoint(0, 50));
    EXPECT_LT(MinDistance(q, p[1]), 1.5);
    for (const TPoint& v : q) {
        const double e = std::hypot(v.X / 100.0, v.Y / 50.0);
        EXPECT_NEAR(e, 1.0, 0.03) << v.X << "," << v.Y;
    }
    // The style only closes circular arcs.
    const TArcOutline o = ArcOutline(p, TArcMode::amEllipse, TArcStyle::asSector);
    EXPECT_FALSE(o.Closed);
    EXPECT_EQ(o.Points, q);
}

// The box culling takes without a sweep holds every vertex the sweep gives, for short and
// long arcs on both sides, across the angle's seams, at odd offsets, chords and sectors and
// straight degenerations; a circle large beside its points is left to the sweep.
TEST(ArcGeometry, TheBoxWithoutASweepHoldsTheOutline)
{
    std::vector<std::array<TArcPoint, 3>> arcs = {
        {{{10, 30}, {20, 22}, {30, 30}}},
        {{{30, 30}, {20, 22}, {10, 30}}},
        {{{0, 5}, {40, 5}, {90, 5}}},
        {{{0, 0}, {40, 10}, {80, 23}}},
        {{{0, 0}, {0, 0}, {50, 20}}},
    };
    for (const double r : {0.7, 3.0, 10.25, 57.0})
        for (const double from : {-170.0, -10.0, 80.0, 179.0})
            for (const double span : {20.0, 170.0, 200.0, 350.0})
                arcs.push_back({OnCircle(100.3, -40.6, r, from), OnCircle(100.3, -40.6, r, from + span / 2),
                                OnCircle(100.3, -40.6, r, from + span)});
    int taken = 0;
    for (const auto& p : arcs)
        for (TArcStyle style : {TArcStyle::asArc, TArcStyle::asChord, TArcStyle::asSector}) {
            TRect box;
            if (!CircleArcBox(p, box))
                continue;
            ++taken;
            for (const TPoint& q : CircleArcOutline(p, style).Points)
                EXPECT_TRUE(q.X >= box.Left && q.X <= box.Right && q.Y >= box.Top && q.Y <= box.Bottom)
                    << p[0].X << "," << p[0].Y << " " << p[2].X << "," << p[2].Y << ": " << q.X << "," << q.Y;
        }
    EXPECT_GT(taken, 150);
    // A shallow arc of a wide circle: its circle's box would reach far beyond the arc.
    TRect box;
    EXPECT_FALSE(CircleArcBox({{{0, 0}, {50, 3}, {100, 0}}}, box));
}
