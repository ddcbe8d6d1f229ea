/*
 * Feeds the geometry helpers small hand-computed inputs and compares the results, with a tolerance
 * where trigonometry is involved. Coordinates are those of the screen, with y growing downwards,
 * which decides the direction of angles, rotations and the above and below tests. Much of the
 * checking concerns edges: ties, equal points, indexes out of range, parallel lines and values
 * that are not finite. Only the exit point test needs a shape, which a fake host supplies together
 * with its zoom.
 */
#include "engine/shapes/geometry.h"
#include "engine/shapes/point_box.h"

#include "common/fake_shape_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {
// Tolerance for angles in radians and for rotated points, whose exact values are irrational or
// pass through sine and cosine.
constexpr double kEps = 1e-5;
}

// A half goes to the even neighbour, so 2.5 gives 2 and -3.5 gives -4. Rounding halves away from
// zero would give 3 for the first and shift shapes by a pixel.
TEST(Geometry, ConversionsRoundHalvesToEven)
{
    struct Case { TMyPoint in; TPoint out; };
    const Case cases[] = {
        {{2.5f, -3.5f}, {2, -4}},
        {{0.5f, 1.5f}, {0, 2}},
        {{-0.5f, -1.5f}, {0, -2}},
        {{10.49f, 10.51f}, {10, 11}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyPointToPoint(c.in), c.out) << c.in.X << "," << c.in.Y;

    EXPECT_EQ(MyRectToRect({0.5f, 1.5f, 2.5f, 3.5f}), (TRect{0, 2, 2, 4}));
    // The corners may come in any order: the smaller x and y become left and top.
    EXPECT_EQ(PointsToRect({5, 1}, {2, 7}), (TRect{2, 1, 5, 7}));
    EXPECT_EQ(InflateRectBy({2, 1, 5, 7}, 3), (TRect{-1, -2, 8, 10}));
    TMyRect r{1, 2, 3, 4};
    OffsetMyRect(r, 10, -2);
    EXPECT_EQ(r, (TMyRect{11, 0, 13, 2}));
    // The delta is the second point minus the first: 1 - 3 = -2 and 10 - 4 = 6.
    EXPECT_EQ(GetPointDeltaInt({3, 4}, {1, 10}), (TDeltaInt{-2, 6}));
    EXPECT_FLOAT_EQ(PointDistance({0, 0}, {3, 4}), 5.0f);
}

// The angle is that of the first point as seen from the second. It starts at 0 to the right and
// grows downwards, so a point straight below is at a quarter turn.
TEST(Geometry, VectorAngleCoversTheCircleFromRightThroughDown)
{
    struct Case { TMyPoint a; double angle; };
    const Case cases[] = {
        {{10, 0}, 0},
        {{0, 10}, kPi / 2},
        {{-10, 0}, kPi},
        {{0, -10}, 3 * kPi / 2},
        {{0, 0}, kPi / 2},   // equal points
        {{10, 10}, kPi / 4},
        {{-10, 10}, 3 * kPi / 4},
        {{-10, -10}, 5 * kPi / 4},
        {{10, -10}, 7 * kPi / 4},
    };
    for (const auto& c : cases) {
        const double got = VectorAngle(c.a, {0, 0});
        EXPECT_NEAR(got, c.angle, kEps) << c.a.X << "," << c.a.Y;
        EXPECT_GE(got, 0.0);
        // A full turn must come out as 0, so the upper end is excluded.
        EXPECT_LT(got, kTwoPi);
    }
    // Seen from another point than the origin.
    EXPECT_NEAR(VectorAngle({5, 15}, {5, 5}), kPi / 2, kEps);
}

// Angles between minus and plus one turn stay as they are, the ends and negative ones included.
// Others move by whole turns: 20 loses three, about 18.85, and ends near 1.15.
TEST(Geometry, NormalizeAngleKeepsTheClosedRangeAndStepsWholeTurns)
{
    struct Case { float in; double out; };
    const Case cases[] = {
        {float(kTwoPi), kTwoPi},
        {float(-kTwoPi), -kTwoPi},
        {-1.0f, -1.0},
        {7.0f, 7.0 - kTwoPi},
        {-7.0f, -7.0 + kTwoPi},
        {20.0f, 20.0 - 3 * kTwoPi},
    };
    for (const auto& c : cases) {
        float a = c.in;
        NormalizeAngle(a);
        EXPECT_NEAR(a, c.out, 1e-5) << c.in;
    }
}

// Near 3.0e8 neighbouring floats are 32 apart, so taking away 6.28 rounds back to the same number
// and a loop of single steps would never finish.
TEST(Geometry, NormalizeAngleEndsOnValuesAStepCannotChange)
{
    // Far out, subtracting one turn leaves a float unchanged; that must not loop.
    for (float v : {1e30f, -1e30f, 3.0e8f}) {
        float a = v;
        NormalizeAngle(a);
        EXPECT_GT(a, -kTwoPi);
        EXPECT_LT(a, kTwoPi);
    }
    // Infinity and NaN have no direction to keep, so they become 0.
    for (float v : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        float a = v;
        NormalizeAngle(a);
        EXPECT_EQ(a, 0.0f);
    }
}

// The second point is judged relative to A. Points on a dividing line count for both sides, so A
// itself is left above, and (10, 11) would pass as below on either side.
TEST(Geometry, QuadrantTestsIncludeTheEdges)
{
    const TMyPoint A{10, 10};
    EXPECT_TRUE(IsLeftAbove(A, {10, 10}));
    EXPECT_TRUE(IsLeftAbove(A, {5, 5}));
    EXPECT_FALSE(IsLeftAbove(A, {11, 5}));
    EXPECT_TRUE(IsRightAbove(A, {11, 10}));
    EXPECT_TRUE(IsRightBelow(A, {10, 11}));
    EXPECT_FALSE(IsRightBelow(A, {9, 11}));
    EXPECT_TRUE(IsLeftBelow(A, {9, 11}));
    EXPECT_EQ(SignDX({1, 1}, {1, 5}), -1);   // equal values count as not right
    EXPECT_EQ(SignDY({1, 1}, {1, 5}), 1);
}

TEST(Geometry, PointArraysRefuseIndexesTheyDoNotHold)
{
    TArrMyPoint pts{{1, 1}};
    // Inserting works only before an existing point; adding at the end is left to AppendMyPoint.
    EXPECT_FALSE(InsertMyPoint({9, 9}, 1, pts));   // one past the last point
    EXPECT_FALSE(InsertMyPoint({9, 9}, -1, pts));
    EXPECT_EQ(pts, (TArrMyPoint{{1, 1}}));
    EXPECT_TRUE(InsertMyPoint({0, 0}, 0, pts));
    EXPECT_EQ(pts, (TArrMyPoint{{0, 0}, {1, 1}}));
    EXPECT_TRUE(AppendMyPoint({2, 2}, pts));
    // The array holds three points here, so index 3 is just past the end; both calls must change
    // nothing.
    DeleteMyPoint(3, pts);
    DeleteMyPoint(-1, pts);
    EXPECT_EQ(pts.size(), 3u);
    DeleteMyPoint(1, pts);
    EXPECT_EQ(pts, (TArrMyPoint{{0, 0}, {2, 2}}));
    EXPECT_EQ(MyPointsBounds({{3, -1}, {-2, 4}, {0, 0}}), (TMyRect{-2, -1, 3, 4}));
    // No points give a zero rectangle, not the inverted one a search for minimum and maximum could
    // start from.
    EXPECT_EQ(MyPointsBounds({}), TMyRect{});
}

TEST(Geometry, RotationTurnsClockwiseOnTheScreen)
{
    // The offset (10, 0) from the centre becomes (0, 10), which is downwards on the screen.
    const TMyPoint p = RotateMyPoint({20, 10}, {10, 10}, kPi / 2);
    EXPECT_NEAR(p.X, 10, kEps);
    EXPECT_NEAR(p.Y, 20, kEps);   // right of the centre turns to below it
}

TEST(Geometry, LineIntersectionOfAxisParallelLines)
{
    // Vertical line x = 5 through P1, P3; horizontal y = 7 through P2, P4.
    TMyPoint p = LineIntersection({5, 0}, {0, 7}, {5, 10}, {10, 7});
    EXPECT_FLOAT_EQ(p.X, 5);
    EXPECT_FLOAT_EQ(p.Y, 7);
    // The same lines with their roles exchanged, so the vertical one, which has no finite slope,
    // is tried in both places.
    p = LineIntersection({0, 7}, {5, 0}, {10, 7}, {5, 10});
    EXPECT_FLOAT_EQ(p.X, 5);
    EXPECT_FLOAT_EQ(p.Y, 7);
    // Parallel lines have no meeting point; the answer is finite.
    p = LineIntersection({0, 0}, {1, 0}, {0, 5}, {1, 5});
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

TEST(Geometry, ArrowHeadBarbsPointBackFromTheTip)
{
    const TMyPointPair barbs = ArrowHeadPoints({100, 0}, {0, 0}, 10, float(kPi / 6));
    // Each barb is 10 long at 30 degrees to the shaft: it reaches back 8.66 to x = 91.34 and
    // sideways by 5.
    const double back = 100 - 10 * std::cos(kPi / 6);
    EXPECT_NEAR(barbs.A.X, back, 1e-4);
    EXPECT_NEAR(barbs.B.X, back, 1e-4);
    // Which barb lies on which side is left open; they need only mirror each other.
    EXPECT_NEAR(std::fabs(barbs.A.Y), 5, 1e-4);
    EXPECT_NEAR(barbs.A.Y, -barbs.B.Y, 1e-4);

    const TMyPointPair towards = PointTowards({0, 0}, {0, 100}, 30);
    EXPECT_NEAR(towards.A.X, 0, 1e-4);
    EXPECT_NEAR(towards.A.Y, 30, 1e-4);
    // A single point is returned as a pair, with both members equal.
    EXPECT_EQ(towards.A, towards.B);
}

// After a horizontal leg the route starts vertically; after a vertical one, or none, it starts
// horizontally. From (0, 0) to (10, 20) after dLeft it goes down to (0, 20) and then right. Points
// in line need one leg whatever came before, equal points none, and an unknown direction gives no
// route.
TEST(Geometry, OrthoRouteTurnsAcrossTheArrivingLeg)
{
    struct Case { TMyPoint from, to; int previous; TArrDirAndPoints route; };
    const Case cases[] = {
        {{0, 0}, {10, 20}, dNone, {{dRight, {10, 0}}, {dbottom, {10, 20}}}},
        {{0, 0}, {10, 20}, dLeft, {{dbottom, {0, 20}}, {dRight, {10, 20}}}},
        {{0, 0}, {10, 20}, 7, {}},
        {{0, 0}, {-10, -20}, dTop, {{dLeft, {-10, 0}}, {dTop, {-10, -20}}}},
        {{0, 0}, {-10, -20}, dRight, {{dTop, {0, -20}}, {dLeft, {-10, -20}}}},
        {{5, 5}, {5, 5}, dNone, {}},
        {{0, 0}, {30, 0}, dLeft, {{dRight, {30, 0}}}},
        {{0, 0}, {0, 30}, dbottom, {{dbottom, {0, 30}}}},
    };
    for (const auto& c : cases) {
        TArrDirAndPoints route{{dTop, {99, 99}}};   // cleared first
        MakeOrthoRoute(c.from, c.to, route, c.previous);
        EXPECT_EQ(route, c.route) << c.to.X << "," << c.to.Y << " prev " << c.previous;
    }
}

TEST(Geometry, ShapeExitPointLeavesByTheNearestSide)
{
    TFakeShapeHost host;
    host.zoom = 2;
    // The points and exits below are in zoomed coordinates, and an exit lies 50 beyond the side.
    // For (25, 50) the left side is 5 away and top and bottom are 30, so the exit is at x = 20 -
    // 50 = -30.
    TMyShape& s = host.Add({{10, 10}, {60, 40}});   // zoomed: 20,20 .. 120,80
    struct Case { TMyPoint p; TMyPoint exit; };
    const Case cases[] = {
        {{25, 50}, {20 - 50, 50}},   // near the left side
        {{115, 50}, {120 + 50, 50}},
        {{60, 22}, {60, 20 - 50}},
        {{60, 79}, {60, 80 + 50}},
        {{20, 20}, {20, 20 - 50}},   // a corner: top wins over left
        {{120, 80}, {120, 80 + 50}},   // bottom wins over right
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetShapeExitPoint(s, s, c.p), c.exit) << c.p.X << "," << c.p.Y;
}

TEST(Geometry, PointBoxGrowsByPointsOnThePlaneAndByBoxes)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    TPointBox box;
    box.AddFinite({nan, 5});
    box.AddFinite({inf, 5});
    EXPECT_FALSE(box.Any) << "a point off the plane starts no box";
    box.AddFinite({3, -2});
    EXPECT_TRUE(box.Any);
    EXPECT_EQ(box.Box, (TMyRect{3, -2, 3, -2}));
    box.AddFinite({-1, 4});
    // One bad coordinate discards the whole point: the 100 here must not pull the bottom edge down
    // from 4.
    box.AddFinite({-inf, 100});
    box.AddFinite({0, nan});
    EXPECT_EQ(box.Box, (TMyRect{-1, -2, 3, 4}));
    // A box widens each side separately: the top drops to -7 and the right grows to 10, while left
    // and bottom already reach further.
    box.Add(TMyRect{2, -7, 10, 1});
    EXPECT_EQ(box.Box, (TMyRect{-1, -7, 10, 4}));
    TPointBox boxes;
    boxes.Add(TMyRect{5, 5, 6, 6});
    EXPECT_EQ(boxes.Box, (TMyRect{5, 5, 6, 6})) << "the first box is taken whole, not grown from zeros";
}
