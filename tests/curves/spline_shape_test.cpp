// The spline as a shape: its creation, where a clicked point goes in, hit tests at their
// boundary pixels, its preview in XOR, and painted bounds that hold its swing.
#include "engine/shapes/curves.h"

#include "common/fake_shape_host.h"
#include "common/xor_outline_check.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {
const TArrMyPoint kWave = {{20, 100}, {120, 40}, {220, 100}, {320, 40}};
}

TEST(SplineShape, CreationNeedsThreePointsAndADoubleClick)
{
    const struct {
        TArrMyPoint pts;
        bool complete;
        size_t count;
    } cases[] = {
        {{{0, 0}, {5, 5}, {5, 5}}, false, 3},
        {{{0, 0}, {5, 5}, {9, 0}, {12, 3}}, false, 4},
        {{{0, 0}, {5, 5}, {9, 0}, {9, 0}}, true, 3},
    };
    for (const auto& c : cases) {
        TFakeShapeHost host;
        auto& s = host.Add<TMyBLine>(c.pts);
        EXPECT_EQ(s.IsCreateComplete(TMouseButton::mbLeft, {0, 0}), c.complete);
        EXPECT_EQ(s.ThePoints.size(), c.count);
    }
    TFakeShapeHost host;
    auto& s = host.Add<TMyBLine>();
    EXPECT_EQ(s.NoPoints, 0);
    EXPECT_FALSE(s.IsPath);
}

TEST(SplineShape, PaintsThroughItsPointsAndKeepsWithinItsBounds)
{
    TFakeShapeHost host;
    host.zoom = 2;
    auto& s = host.Add<TMyBLine>(kWave);
    TRecordingCanvas rec;
    s.NormalizeBeforePaint();   // as the control does before every paint
    s.Draw(rec);
    const auto lines = rec.Find(QStringLiteral("Polyline"));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].Points.size(), size_t(kSplinePieces + 1));
    EXPECT_TRUE(lines[0].InPath);
    EXPECT_EQ(lines[0].Points.front(), TPoint(40, 200));
    EXPECT_EQ(lines[0].Points[200], TPoint(240, 80));   // t = 1/3: the second point
    EXPECT_EQ(lines[0].Points.back(), TPoint(640, 80));
    EXPECT_TRUE(rec.Ops().contains(QStringLiteral("StrokePath")));
    EXPECT_EQ(s.NoPoints, 4);

    // The curve swings above and below its points; the painted bounds hold every pixel.
    host.zoom = 1;
    s.ThePoints = {{50, 150}, {150, 150}, {150, 50}, {250, 50}};
    s.Pen().SetWidth(3);
    TImageCanvas canvas(400, 200, clWhite);
    s.Draw(canvas);
    const TRect r = s.GetPaintedBounds(canvas);
    const QImage& img = canvas.Image();
    int outside = 0, painted = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++painted;
                outside += !r.Contains({x, y});
            }
    EXPECT_GT(painted, 300);
    EXPECT_EQ(outside, 0);
    int lowest = 0;
    for (const TPoint& p : s.SplineZoomedPixels())
        lowest = std::max(lowest, p.Y);
    EXPECT_GT(lowest, 150 + 5);   // beyond the points' box and the pen around it
}

// The vertex table is built by the step before painting and kept while the points and the
// zoom stay: paints and hit tests read it; a change they meet first is traced from the
// points (the kept table left alone) until the next step builds it again.
TEST(SplineShape, VerticesAreKeptUntilThePointsOrTheZoomChange)
{
    TFakeShapeHost host;
    auto& s = host.Add<TMyBLine>(kWave);
    const auto drawn = [&s] {
        TRecordingCanvas rec;
        s.Draw(rec);
        const auto lines = rec.Find(QStringLiteral("Polyline"));
        return lines.size() == 1 ? lines[0].Points : std::vector<TPoint>();
    };
    s.NormalizeBeforePaint();
    ASSERT_EQ(s.NoPoints, 4);
    EXPECT_EQ(drawn(), s.SplineZoomedPixels());
    EXPECT_EQ(drawn().front(), TPoint(20, 100));
    // Marked, the kept table shows in the paints that follow: they do not build it again.
    for (int i = 0; i <= s.NoPoints + 1; ++i)
        s.VertexList[size_t(i)].Y += 1000;
    s.NormalizeBeforePaint();
    EXPECT_EQ(drawn().front(), TPoint(20, 1100));
    EXPECT_EQ(drawn().front(), TPoint(20, 1100));
    TRecordingCanvas canvas;
    EXPECT_TRUE(s.IsClickedMe(canvas, {20, 1100}));

    const struct {
        const char* change;
        std::function<void()> apply;
        TPoint first;
    } cases[] = {
        {"a point moved", [&] { s.ThePoints[0].Y = 90; }, {20, 90}},
        {"a point added", [&] { s.ThePoints.push_back({400, 100}); }, {20, 90}},
        {"the zoom", [&] { host.zoom = 2; }, {40, 180}},
    };
    for (const auto& c : cases) {
        c.apply();
        const std::vector<TSplineRow> before = s.VertexList;
        EXPECT_EQ(drawn().front(), c.first) << c.change;
        EXPECT_EQ(drawn(), s.SplineZoomedPixels()) << c.change;
        EXPECT_EQ(s.VertexList.size(), before.size()) << c.change;   // painting left it alone
        EXPECT_EQ(s.VertexList[1].Y, before[1].Y) << c.change;
        s.NormalizeBeforePaint();
        EXPECT_EQ(s.NoPoints, s.GetPointsCount()) << c.change;
        EXPECT_EQ(drawn().front(), c.first) << c.change;
    }
}

TEST(SplineShape, HitTestsAtTheirBoundaryPixels)
{
    TFakeShapeHost host;
    auto& s = host.Add<TMyBLine>({{0, 50}, {100, 50}, {300, 50}});
    TRecordingCanvas canvas;
    const struct {
        TPoint p;
        bool hit;
    } cases[] = {{{200, 50}, true}, {{200, 59}, true}, {{200, 60}, false}, {{200, 41}, true},
                 {{200, 40}, false}, {{-9, 50}, true}, {{-10, 50}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(s.IsClickedMe(canvas, c.p), c.hit) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(s.InWhichHot({103, 47}), 1);
    s.ThePoints.clear();
    EXPECT_FALSE(s.IsClickedMe(canvas, {0, 0}));
}

TEST(SplineShape, InsertIndexFollowsTheCurve)
{
    TFakeShapeHost host;
    auto& s = host.Add<TMyBLine>({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    const struct {
        TPoint p;
        bool ok;
        int index;
    } cases[] = {
        {{50, 3}, true, 1},      // on the first segment
        {{250, -4}, true, 3},    // on the last
        {{150, 0}, true, 2},
        {{150, 30}, true, -1},   // off the curve: nothing inserted
    };
    for (const auto& c : cases) {
        int index = 99;
        EXPECT_EQ(s.GetInsertIndex(c.p, index), c.ok) << c.p.X;
        EXPECT_EQ(index, c.index) << c.p.X;
    }
    s.ThePoints.clear();
    int index = 99;
    EXPECT_FALSE(s.GetInsertIndex({0, 0}, index));
    EXPECT_EQ(index, -1);
}

TEST(SplineShape, CreatingPreview)
{
    TFakeShapeHost host;
    auto& s = host.Add<TMyBLine>({{40, 40}});
    TRecordingCanvas rec;
    s.DrawCreating(rec, {0, 0}, {90, 70});
    EXPECT_EQ(rec.Ops(), QStringList{QStringLiteral("Rectangle")});   // one point: its handle

    // A second point on the first is nudged one pixel, so the curve has a direction.
    s.ThePoints = {{40, 40}, {40, 40}};
    rec.Clear();
    s.DrawCreating(rec, {0, 0}, {90, 70});
    EXPECT_EQ(s.ThePoints[1], (TMyPoint{41, 41}));
    EXPECT_EQ(rec.Find(QStringLiteral("Rectangle")).size(), 2u);
    ASSERT_EQ(rec.Find(QStringLiteral("Polyline")).size(), 1u);
    EXPECT_EQ(rec.Find(QStringLiteral("Polyline"))[0].Points.back(), TPoint(90, 70));

    // The mouse level with the last point draws nothing; with IsPath it replaces that point.
    rec.Clear();
    s.DrawCreating(rec, {0, 0}, {90, 41});
    EXPECT_TRUE(rec.Ops().isEmpty());
    s.IsPath = true;
    s.DrawCreating(rec, {0, 0}, {90, 70});
    ASSERT_EQ(rec.Find(QStringLiteral("Polyline")).size(), 1u);
    EXPECT_EQ(rec.Find(QStringLiteral("Rectangle")).size(), 1u);
    s.IsPath = false;

    s.ThePoints = kWave;
    s.SelectedHotId = 1;
    using tarvok::testing::ExpectErasedTwice;
    const TRect block(100, 50, 200, 90);
    ExpectErasedTwice([&](TCanvas& c) { s.DrawCreating(c, {0, 0}, {380, 150}); }, "creating", 400, 200, block);
    ExpectErasedTwice([&](TCanvas& c) { s.DrawDragOutline(c, {0, 0}, {9, 4}); }, "drag", 400, 200, block);
    ExpectErasedTwice([&](TCanvas& c) { s.DrawRotateOutline(c, {170, 70}, -0.2); }, "rotate", 400, 200, block);
    ExpectErasedTwice([&](TCanvas& c) { s.DrawResizeOutline(c, {120, 40}, {130, 20}); }, "resize", 400, 200, block);
}

TEST(SplineShape, ResizeAndFlipsTwice)
{
    TFakeShapeHost host;
    host.zoom = 2;
    auto& s = host.Add<TMyBLine>(kWave);
    s.SelectedHotId = 2;
    s.ResizeByHot({440, 200}, {460, 180});
    EXPECT_EQ(s.ThePoints[2], (TMyPoint{230, 90}));
    EXPECT_EQ(s.CenterPoint, s.ComputeCenterPoint(4));
    const TArrMyPoint before = s.ThePoints;
    s.FlipHoriz();
    EXPECT_NE(s.ThePoints, before);
    s.FlipHoriz();
    s.FlipVert();
    s.FlipVert();
    EXPECT_EQ(s.ThePoints, before);
}
