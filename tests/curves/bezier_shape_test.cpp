// The Bezier chain as a shape: its creation click by click, the handles that keep the
// joints smooth, hit tests at their boundary pixels, flips, and what it paints.
#include "engine/shapes/curves.h"

#include "common/fake_shape_host.h"
#include "common/xor_outline_check.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

struct HotHost : TFakeShapeHost {
    bool HotShow() const override { return true; }
};

// A chain of two segments, its joint at (100, 0) between (80, 0) and (120, 0).
TArrMyPoint twoSegments() { return {{0, 0}, {40, -40}, {80, 0}, {100, 0}, {120, 0}, {160, 40}, {200, 0}}; }

double cross(TMyPoint o, TMyPoint a, TMyPoint b)
{
    return (double(a.X) - o.X) * (double(b.Y) - o.Y) - (double(a.Y) - o.Y) * (double(b.X) - o.X);
}

} // namespace

TEST(BezierShape, FourthClickStartsTheNextSegmentSmoothly)
{
    TFakeShapeHost host;
    host.zoom = 2;
    auto& b = host.Add<TMyPolyBezier>();
    for (const TPoint p : {TPoint{20, 20}, TPoint{60, 100}, TPoint{140, 100}, TPoint{200, 20}})
        b.AddPointByMouse(p);
    // In drawing units: the joint halfway between clicks 3 and 4, then click 4 again.
    EXPECT_EQ(b.ThePoints, (TArrMyPoint{{10, 10}, {30, 50}, {70, 50}, {85, 30}, {100, 10}}));
    b.AddPointByMouse({260, 60});
    b.AddPointByMouse({300, 60});
    EXPECT_EQ(b.GetPointsCount(), 8);
    EXPECT_EQ(b.ThePoints[6], (TMyPoint{140, 30}));
    EXPECT_EQ(b.ThePoints[7], (TMyPoint{150, 30}));
}

TEST(BezierShape, CreationCompletesOnADoubleClick)
{
    const struct {
        TArrMyPoint pts;
        bool complete;
        size_t count;
    } cases[] = {
        {{{0, 0}, {1, 1}, {1, 1}}, false, 3},                              // at most three points
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, false, 5},              // last two differ
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 3}}, true, 4},               // exactly one segment
        {{{0, 0}, {1, 1}, {2, 2}, {2, 2}}, false, 3},                      // too short once the copy goes
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {4, 4}}, true, 7},       // padded with the mouse
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {6, 6}}, true, 7},
    };
    for (const auto& c : cases) {
        TFakeShapeHost host;
        host.zoom = 2;
        auto& b = host.Add<TMyPolyBezier>(c.pts);
        EXPECT_EQ(b.IsCreateComplete(TMouseButton::mbLeft, {50, 70}), c.complete) << c.pts.size();
        EXPECT_EQ(b.ThePoints.size(), c.count) << c.pts.size();
        if (c.pts.size() == 6) {
            EXPECT_EQ(b.ThePoints[5], (TMyPoint{25, 35}));
            EXPECT_EQ(b.ThePoints[6], (TMyPoint{25, 35}));
        }
    }
}

TEST(BezierShape, HandlesKeepTheJointSmooth)
{
    TFakeShapeHost host;
    auto& b = host.Add<TMyPolyBezier>(twoSegments());
    // The control before the joint swings up: the one after swings down about the joint.
    b.SelectedHotId = 2;
    b.ResizeByHot({80, 0}, {80, 20});
    EXPECT_EQ(b.ThePoints[2], (TMyPoint{80, 20}));
    EXPECT_NEAR(cross(b.ThePoints[3], b.ThePoints[2], b.ThePoints[4]), 0, 1e-2);
    EXPECT_GT(b.ThePoints[4].X, 100);
    EXPECT_LT(b.ThePoints[4].Y, 0);
    EXPECT_NEAR(std::hypot(b.ThePoints[4].X - 100.0, b.ThePoints[4].Y), 20, 1e-3);   // length kept
    // The same from the other side.
    b.ThePoints = twoSegments();
    b.SelectedHotId = 4;
    b.ResizeByHot({120, 0}, {120, -30});
    EXPECT_NEAR(cross(b.ThePoints[3], b.ThePoints[2], b.ThePoints[4]), 0, 1e-2);
    EXPECT_GT(b.ThePoints[2].Y, 0);
    // A joint carries both its controls.
    b.ThePoints = twoSegments();
    b.SelectedHotId = 3;
    b.ResizeByHot({100, 0}, {105, 7});
    EXPECT_EQ(b.ThePoints[2], (TMyPoint{85, 7}));
    EXPECT_EQ(b.ThePoints[3], (TMyPoint{105, 7}));
    EXPECT_EQ(b.ThePoints[4], (TMyPoint{125, 7}));
    EXPECT_EQ(b.ThePoints[1], (TMyPoint{40, -40}));
    // The first two and the last two points move alone.
    for (int h : {0, 1, 5, 6}) {
        b.ThePoints = twoSegments();
        b.SelectedHotId = h;
        b.ResizeByHot({0, 0}, {3, 4});
        for (int i = 0; i < 7; ++i) {
            const TMyPoint o = twoSegments()[size_t(i)];
            const TMyPoint want = i == h ? TMyPoint{o.X + 3, o.Y + 4} : o;
            EXPECT_EQ(b.ThePoints[size_t(i)], want) << h << " " << i;
        }
        EXPECT_EQ(b.CenterPoint, b.ComputeCenterPoint(4));
    }
}

TEST(BezierShape, HitTestsAtTheirBoundaryPixels)
{
    TFakeShapeHost host;
    host.zoom = 2;
    // A straight chain from (0, 50) to (300, 50) on the screen, and a bent one.
    auto& b = host.Add<TMyPolyBezier>({{0, 25}, {50, 25}, {100, 25}, {150, 25}});
    TRecordingCanvas canvas;
    const struct {
        TPoint p;
        bool hit;
    } cases[] = {{{150, 50}, true}, {{150, 59}, true}, {{150, 60}, false}, {{150, 41}, true},
                 {{150, 40}, false}, {{-9, 50}, true}, {{-10, 50}, false}, {{309, 50}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(b.IsClickedMe(canvas, c.p), c.hit) << c.p.X << "," << c.p.Y;
    // Handles: the last point whose square holds the click.
    b.ThePoints = {{0, 0}, {10, 0}, {10, 0}, {20, 0}};
    EXPECT_EQ(b.InWhichHot({21, 0}), 2);
    EXPECT_EQ(b.SelectedHotId, 2);
    EXPECT_EQ(b.InWhichHot({15, 0}), -1);
    EXPECT_EQ(b.InWhichHot({43, 3}), 3);
    // Fewer points than a segment: nothing to hit, nothing painted.
    b.ThePoints = {{0, 0}, {10, 0}, {20, 0}};
    EXPECT_FALSE(b.IsClickedMe(canvas, {20, 0}));
    b.Draw(canvas);
    EXPECT_TRUE(canvas.Find(QStringLiteral("PolyBezier")).empty());
}

TEST(BezierShape, FlippedTwiceIsBackWhereItWas)
{
    TFakeShapeHost host;
    auto& b = host.Add<TMyPolyBezier>(twoSegments());
    b.FlipHoriz();
    EXPECT_EQ(b.ThePoints[1], (TMyPoint{160, -40}));
    b.FlipHoriz();
    b.FlipVert();
    EXPECT_EQ(b.ThePoints[1], (TMyPoint{40, 40}));
    b.FlipVert();
    EXPECT_EQ(b.ThePoints, twoSegments());
    EXPECT_FALSE(b.IsFlipHorz());
    EXPECT_FALSE(b.IsFlipVert());
}

TEST(BezierShape, PaintsAPathFilledOnlyWithABrush)
{
    for (const TBrushStyle style : {TBrushStyle::bsClear, TBrushStyle::bsSolid}) {
        TFakeShapeHost host;
        host.zoom = 2;
        auto& b = host.Add<TMyPolyBezier>(twoSegments());
        b.Brush().SetStyle(style);
        TRecordingCanvas canvas;
        b.Draw(canvas);
        const QStringList ops = canvas.Ops();
        const auto chains = canvas.Find(QStringLiteral("PolyBezier"));
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(chains[0].Points.size(), 7u);
        EXPECT_EQ(chains[0].Points[6], TPoint(400, 0));
        const bool filled = ops.contains(QStringLiteral("StrokeAndFillPath"));
        EXPECT_EQ(filled, style == TBrushStyle::bsSolid);
        EXPECT_EQ(ops.contains(QStringLiteral("StrokePath")), style == TBrushStyle::bsClear);
        EXPECT_LT(ops.indexOf(QStringLiteral("BeginPath")), ops.indexOf(QStringLiteral("PolyBezier")));
    }
}

TEST(BezierShape, PixelsLieOnTheCurve)
{
    TFakeShapeHost host;
    // A symmetric arch: its top, at t = 1/2, is at (50, 25).
    auto& b = host.Add<TMyPolyBezier>({{10, 55}, {10, 15}, {90, 15}, {90, 55}});
    b.Pen().SetColor(clBlack);
    b.Brush().SetStyle(TBrushStyle::bsClear);
    TImageCanvas canvas(100, 70, clWhite);
    b.Draw(canvas);
    const QImage& img = canvas.Image();
    // The one-pixel stroke lands on one of the rows about y = 25.
    EXPECT_TRUE((img.pixel(50, 24) & 0xFFFFFF) == 0 || (img.pixel(50, 25) & 0xFFFFFF) == 0);
    EXPECT_EQ(img.pixel(50, 40) & 0xFFFFFF, 0xFFFFFFu);   // inside, not filled
    EXPECT_EQ(img.pixel(50, 10) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(BezierShape, HotsShowTheTangentBars)
{
    HotHost host;
    auto& b = host.Add<TMyPolyBezier>(twoSegments());
    TRecordingCanvas canvas;
    b.DrawHots(canvas);
    EXPECT_EQ(canvas.Find(QStringLiteral("Rectangle")).size(), 7u);
    const auto bars = canvas.Find(QStringLiteral("LineTo"));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(canvas.Find(QStringLiteral("MoveTo")).front().Args, (std::vector<int32_t>{80, 0}));
    EXPECT_EQ(bars[0].Args, (std::vector<int32_t>{120, 0}));
    EXPECT_EQ(bars[0].Pen.Rgb, ColorToRGB(clGray));
}

TEST(BezierShape, OutlinesEraseThemselves)
{
    TFakeShapeHost host;
    auto& b = host.Add<TMyPolyBezier>(twoSegments());
    b.OffsetBy(20, 60);
    b.SelectedHotId = 2;
    using tarvok::testing::ExpectErasedTwice;
    const TRect block(50, 40, 150, 90);
    ExpectErasedTwice([&](TCanvas& c) { b.DrawDragOutline(c, {0, 0}, {7, 3}); }, "drag", 260, 140, block);
    ExpectErasedTwice([&](TCanvas& c) { b.DrawRotateOutline(c, {120, 60}, 0.3); }, "rotate", 260, 140, block);
    ExpectErasedTwice([&](TCanvas& c) { b.DrawResizeOutline(c, {100, 60}, {100, 80}); }, "resize", 260, 140, block);
    ExpectErasedTwice([&](TCanvas& c) { b.DrawCreating(c, {0, 0}, {240, 120}); }, "creating", 260, 140, block);
}
