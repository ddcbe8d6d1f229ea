// The curves' mathematics: the spline passes through its points and turns sharply where
// three of them coincide, the padded chain of a Bezier being drawn, the flattening of a
// chain (bounded whatever its size) and the nearness of a click.
#include "engine/shapes/curve_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;

namespace {

QPointF at(std::span<const TMyPoint> pts, double t)
{
    std::vector<TSplineRow> V;
    const int N = BuildSplineVertices(pts, V);
    return EvalSpline(V, N, t);
}

double dist(QPointF a, TMyPoint b) { return std::hypot(a.x() - b.X, a.y() - b.Y); }

} // namespace

TEST(SplineGeometry, PassesThroughEveryPoint)
{
    const std::vector<std::vector<TMyPoint>> cases = {
        {{0, 0}, {100, 50}, {200, 0}},
        {{10, 10}, {60, 90}, {120, 20}, {180, 140}, {260, 30}},
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}},   // closed loop
        {{5, 5}, {5, 5}, {80, 40}},                          // two coincident points
    };
    for (const auto& pts : cases) {
        const int N = int(pts.size());
        for (int i = 0; i < N; ++i)
            EXPECT_LT(dist(at(pts, double(i) / (N - 1)), pts[size_t(i)]), 1e-3) << N << " point " << i;
    }
}

TEST(SplineGeometry, ThreeEqualPointsMakeACorner)
{
    const std::vector<TMyPoint> pts = {{0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 100}};
    std::vector<TSplineRow> V;
    ASSERT_EQ(BuildSplineVertices(pts, V), 5);
    // The vertices of the three rows are held on the corner itself ...
    for (int i = 2; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(V[size_t(i)].X, 100);
        EXPECT_FLOAT_EQ(V[size_t(i)].Y, 0);
    }
    // ... so the curve arrives along the x axis and leaves along the y axis.
    const QPointF before = EvalSpline(V, 5, 0.45), after = EvalSpline(V, 5, 0.80);
    EXPECT_NEAR(before.y(), 0, 1e-3);
    EXPECT_NEAR(after.x(), 100, 1e-3);
    EXPECT_LT(dist(EvalSpline(V, 5, 0.5), {100, 0}), 1e-3);
}

TEST(SplineGeometry, FewPointsAndAllEqualPoints)
{
    // One point: the curve is that point. Two: the straight piece between them.
    const std::vector<TMyPoint> one = {{7, 9}};
    for (double t : {0.0, 0.5, 1.0})
        EXPECT_LT(dist(at(one, t), one[0]), 1e-4);
    const std::vector<TMyPoint> two = {{0, 0}, {100, 50}};
    EXPECT_LT(dist(at(two, 0.25), {25, 12.5}), 1e-3);
    const std::vector<TMyPoint> same(5, TMyPoint{3, 4});
    for (double t : {0.0, 0.3, 1.0})
        EXPECT_LT(dist(at(same, t), {3, 4}), 1e-4);
    EXPECT_TRUE(SplinePixels({}).empty());
    EXPECT_EQ(SplinePixels(one).size(), size_t(kSplinePieces + 1));
}

TEST(SplineGeometry, MoreThanAHundredPointsStillInterpolate)
{
    std::vector<TMyPoint> pts;
    for (int i = 0; i < 500; ++i)
        pts.push_back({float(i * 10), float((i % 7) * 13)});
    std::vector<TSplineRow> V;
    ASSERT_EQ(BuildSplineVertices(pts, V), 500);
    EXPECT_EQ(V.size(), 502u);
    for (int i : {0, 1, 250, 498, 499})
        EXPECT_LT(dist(EvalSpline(V, 500, double(i) / 499), pts[size_t(i)]), 1e-2) << i;
}

TEST(BezierGeometry, CreatingChainIsPaddedWithTheMouse)
{
    const TPoint m{50, 60};
    const struct {
        TArrPoint pts;
        TArrPoint chain;
    } cases[] = {
        {{}, {}},                                                    // nothing to draw
        {{{0, 0}}, {{0, 0}, m, m, m}},
        {{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, m, m}},                  // a collapsed segment left out
        {{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}, m}},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, m, m}},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, m, m, m}},
        // The mouse on the last point: the chain shows only the points.
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, m}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, m}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BezierCreatingChain(c.pts, m), c.chain) << c.pts.size();
}

TEST(BezierGeometry, FlatteningIsBoundedAndEndsOnTheChain)
{
    EXPECT_TRUE(FlattenBezierChain(TArrPoint{{0, 0}, {1, 1}, {2, 2}}).empty());
    // A straight segment flattens to its two ends; extra points past 1 + 3k are ignored.
    const std::vector<QPointF> straight = FlattenBezierChain(TArrPoint{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {99, 99}});
    ASSERT_GE(straight.size(), 2u);
    EXPECT_EQ(straight.front(), QPointF(0, 0));
    EXPECT_EQ(straight.back(), QPointF(30, 0));
    // Coordinates at the edge of the integer range: the count stays bounded per segment.
    const int big = 2'000'000'000;
    const TArrPoint huge = {{-big, -big}, {big, -big}, {-big, big}, {big, big}, {-big, -big}, {big, 0}, {0, big}};
    const std::vector<QPointF> f = FlattenBezierChain(huge);
    EXPECT_LE(f.size(), 2u * 1024 + 1);
    EXPECT_EQ(f.back(), QPointF(0, big));
}

TEST(BezierGeometry, NearnessCountsSegmentsAndIsStrict)
{
    const std::vector<QPointF> poly = {{0, 100}, {200, 100}, {200, 300}};
    const struct {
        QPointF p;
        int index;
    } cases[] = {
        {{100, 100}, 0},    // the middle of a segment, far from both its ends
        {{100, 109}, 0},    // 9 pixels beside it
        {{100, 110}, -1},   // 10 pixels: not nearer than the tolerance
        {{-9, 100}, 0},     // beyond the first end, along the segment
        {{-10, 100}, -1},
        {{209, 200}, 1},
        {{300, 300}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstNearIndex(poly, c.p), c.index) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(FirstNearIndex({}, {0, 0}), -1);
    EXPECT_EQ(FirstNearIndex({{5, 5}}, {5, 14}), 0);
}
