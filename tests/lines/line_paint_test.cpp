// Painting of the line family: arrow heads of every style, handles, the figures each class
// hands to the canvas, outlines that erase themselves in XOR, and painted bounds that hold
// every pixel painted.
#include "engine/shapes/lines.h"

#include "common/fake_shape_host.h"
#include "common/xor_outline_check.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"
#include "platform/gdi/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

// Gathers the points of each recorded Polygon call, in call order. It suits open lines, where a
// Polygon is a head; a TMyPolygon records its own body under the same name.
std::vector<TArrPoint> Heads(const TRecordingCanvas& c)
{
    std::vector<TArrPoint> out;
    for (const TCanvasCall& call : c.Find(QStringLiteral("Polygon")))
        out.push_back(call.Points);
    return out;
}

TEST(LinePaint, HeadsByArrowStyle)
{
    // ALeft: at the last point pointing away from the point before; ARight: at point 0.
    const struct {
        TArrowStyle style;
        std::vector<TArrPoint> heads;
    } cases[] = {{TArrowStyle::ANone, {}},
                 {TArrowStyle::ALeft, {{{100, 0}, {70, 5}, {70, -5}}}},
                 {TArrowStyle::ARight, {{{0, 0}, {30, 5}, {30, -5}}}},
                 {TArrowStyle::ADouble, {{{100, 0}, {70, 5}, {70, -5}}, {{0, 0}, {30, 5}, {30, -5}}}}};
    for (const auto& c : cases) {
        TFakeShapeHost host;
        TMyLine& l = host.Add<TMyLine>({{0, 0}, {100, 0}});
        l.SetArrowStyle(c.style);
        TRecordingCanvas canvas;
        l.Draw(canvas);
        // Comparing whole lists pins the order too: for ADouble the head at (100, 0) comes before
        // the one at (0, 0), and ANone must record no Polygon.
        EXPECT_EQ(Heads(canvas), c.heads) << int(c.style);
        // Heads are filled in the pen colour with a solid pen.
        for (const TCanvasCall& call : canvas.Find(QStringLiteral("Polygon"))) {
            EXPECT_EQ(call.Brush.Style, TBrushStyle::bsSolid);
            EXPECT_EQ(call.Brush.Rgb, call.Pen.Rgb);
            EXPECT_EQ(call.Pen.Style, TPenStyle::psSolid);
        }
    }
}

TEST(LinePaint, BarbsGrowWithTheZoomTheOffsetDoesNot)
{
    TFakeShapeHost host;
    TMyLine& l = host.Add<TMyLine>({{0, 0}, {100, 0}});
    l.SetArrowStyle(TArrowStyle::ALeft);
    l.SetArrowLength(100);
    l.SetArrowAngle(10);
    l.SetArrowOffset(5);
    for (const double zoom : {1.0, 4.0}) {
        host.zoom = zoom;
        TRecordingCanvas canvas;
        l.Draw(canvas);
        const std::vector<TArrPoint> heads = Heads(canvas);
        ASSERT_EQ(heads.size(), 1u);
        // The offset is taken off after scaling, so it stays 5 pixels: the tip lands at 95 for
        // zoom 1 and at 395 for zoom 4.
        const int tip = int(100 * zoom) - 5;
        EXPECT_EQ(heads[0][0], TPoint(tip, 0));
        // Barbs of ArrowLength x Zoom pixels at 10 degrees on either side of the line.
        const double L = 100 * zoom;
        // At zoom 1 this gives x = Round(95 - 98.48) = -3 and y = Round(17.36) = 17; at zoom 4, x
        // = Round(395 - 393.92) = 1 and y = Round(69.46) = 69.
        const int x = Round(tip - L * std::cos(kPi / 18)), y = Round(L * std::sin(kPi / 18));
        EXPECT_EQ(heads[0][1].X, x);
        EXPECT_EQ(heads[0][2].X, x);
        // Either barb may come first, so this one is checked by distance alone; the next check
        // makes the other its mirror image.
        EXPECT_EQ(std::abs(heads[0][1].Y), y);
        EXPECT_EQ(heads[0][1].Y, -heads[0][2].Y);
    }
}

TEST(LinePaint, PaintingChangesNothingTheAngleComesBefore)
{
    TFakeShapeHost host;
    // A fractional zoom on fractional points gives positions between pixels, such as 0.3 x 1.7 =
    // 0.51, so scaling or rounding the stored points in place would show in the comparison with
    // the copy.
    host.zoom = 1.7;
    TMyPolyLine& p = host.Add<TMyPolyLine>({{0.3f, 0.1f}, {0.3f, 10.7f}, {20, 3}});
    const TArrMyPoint before = p.ThePoints;
    TRecordingCanvas canvas;
    p.Draw(canvas);
    EXPECT_EQ(p.ThePoints, before);
    // The angle is the first segment's, before the paint and after it.
    EXPECT_NEAR(p.Angle(), kPi / 2, 1e-6);
    // The segments go to the canvas with the geometric pen, one MoveTo/LineTo each.
    EXPECT_EQ(canvas.Ops().mid(0, 5), (QStringList{"SelectGeometricPen", "MoveTo", "LineTo", "MoveTo", "LineTo"}));
    EXPECT_EQ(canvas.Ops().last(), QStringLiteral("ReleaseGeometricPen"));
}

TEST(LinePaint, PolygonIsFilledThenStroked)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyPolygon& p = host.Add<TMyPolygon>({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    p.SetArrowStyle(TArrowStyle::ADouble);   // polygons draw no heads
    TRecordingCanvas canvas;
    p.Draw(canvas);
    // The list is compared in full, so a head would fail it as an extra Polygon beside the body's
    // own.
    EXPECT_EQ(canvas.Ops(), (QStringList{"FillRegion", "SelectGeometricPen", "BeginPath", "Polygon", "EndPath",
                                         "StrokePath", "ReleaseGeometricPen"}));
    EXPECT_EQ(canvas.Find(QStringLiteral("Polygon"))[0].Points, (TArrPoint{{0, 0}, {20, 0}, {20, 20}, {0, 0}}));
}

TEST(LinePaint, HandlesPerClass)
{
    TFakeShapeHost host;   // the fake drawing hides handles; the shapes' own flag is on
    TRecordingCanvas canvas;
    TMyLine& l = host.Add<TMyLine>({{0, 0}, {10, 0}});
    l.SetHotShow(true);
    l.DrawHots(canvas);
    EXPECT_TRUE(canvas.Calls().empty());

    // Handles need the drawing's HotShow as well as the shape's own flag, so the rest of the test
    // uses a host that answers true.
    struct ShowingHost : TFakeShapeHost {
        bool HotShow() const override { return true; }
    } show;
    auto rects = [&] { return canvas.Find(QStringLiteral("Rectangle")); };
    TMyPolygon& p = show.Add<TMyPolygon>({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    p.SetHotShow(true);
    canvas.Clear();
    p.DrawHots(canvas);
    ASSERT_EQ(rects().size(), 3u);   // no handle for the closing point
    // The handle of point 1 at (10, 0) reaches four pixels to each side: 6 to 14 across, -4 to 4
    // down.
    EXPECT_EQ(rects()[1].Args, (std::vector<int32_t>{6, -4, 14, 4}));
    EXPECT_EQ(rects()[1].Brush.Rgb, ColorToRGB(HotColor));

    TMyFreeLine& f = show.Add<TMyFreeLine>({{1, 2}, {9, 4}, {5, 12}});
    f.SetInfo(QStringLiteral("no mark"));
    canvas.Clear();
    f.DrawHots(canvas);
    ASSERT_EQ(canvas.Ops(), QStringList{"Rectangle"});
    // One box goes round all the points instead of a handle at each: left 1 and top 2 come from
    // the first point, right 9 from the second, bottom 12 from the third.
    EXPECT_EQ(rects()[0].Args, (std::vector<int32_t>{1, 2, 9, 12}));
    EXPECT_EQ(rects()[0].Pen.Rgb, ColorToRGB(clRed));
    EXPECT_EQ(rects()[0].Brush.Style, TBrushStyle::bsClear);

    // A line with an information text shows its mark too.
    TMyLine& m = show.Add<TMyLine>({{0, 0}, {10, 0}});
    m.SetInfo(QStringLiteral("len"));
    m.TextOutPoint = {5, 10};
    canvas.Clear();
    m.DrawHots(canvas);
    EXPECT_EQ(canvas.Ops(), (QStringList{"Rectangle", "Rectangle", "Polygon"}));
}

// The callback must paint the same pixels each time it runs, since XOR restores a pixel only when
// the same value is applied again.
void ExpectErasedTwice(const std::function<void(TCanvas&)>& outline, const char* what)
{
    tarvok::testing::ExpectErasedTwice(outline, what, 200, 160, TRect(20, 20, 120, 90));
}

TEST(LinePaint, OutlinesEraseThemselves)
{
    TFakeShapeHost host;
    host.zoom = 1.5;
    TMyPolyLine& p = host.Add<TMyPolyLine>({{10, 10}, {60, 20}, {30, 70}, {90, 90}});
    TMyFreeLine& f = host.Add<TMyFreeLine>({{10, 10}, {60, 20}, {30, 70}});
    TMyPolygon& g = host.Add<TMyPolygon>({{10, 10}, {60, 20}, {30, 70}, {10, 10}});
    ExpectErasedTwice([&](TCanvas& c) { p.DrawDragOutline(c, {5, 5}, {12, 9}); }, "polyline drag");
    ExpectErasedTwice([&](TCanvas& c) { f.DrawDragOutline(c, {5, 5}, {12, 9}); }, "free line drag");
    ExpectErasedTwice([&](TCanvas& c) { p.DrawRotateOutline(c, {50, 50}, 0.7); }, "polyline turn");
    ExpectErasedTwice([&](TCanvas& c) { p.DrawCreating(c, {3, 4}, {150, 120}); }, "line creation");
    // The resize outline moves the point this index names, so it is set before the call.
    p.SelectedHotId = 1;
    ExpectErasedTwice([&](TCanvas& c) { p.DrawResizeOutline(c, {90, 30}, {100, 60}); }, "polyline resize");
    // Index 3 is the closing point, which lies on point 0, so the shared corner is dragged here by
    // its last index.
    g.SelectedHotId = 3;
    ExpectErasedTwice([&](TCanvas& c) { g.DrawResizeOutline(c, {15, 15}, {40, 20}); }, "polygon resize");
}

TEST(LinePaint, ResizeOutlineFollowsBothSidesOfTheClosingCorner)
{
    TFakeShapeHost host;
    TMyPolygon& g = host.Add<TMyPolygon>({{0, 0}, {50, 0}, {50, 50}, {0, 0}});
    TRecordingCanvas canvas;
    g.SelectedHotId = 0;
    g.DrawResizeOutline(canvas, {0, 0}, {-5, -5});
    std::vector<std::vector<int32_t>> args;
    for (const TCanvasCall& c : canvas.Calls())
        args.push_back(c.Args);
    // The corner dragged to (-5, -5) is joined first to point 1 at (50, 0), then to point 2 at
    // (50, 50), the neighbour before the closing point. The side between those two does not move
    // and is not drawn.
    EXPECT_EQ(args, (std::vector<std::vector<int32_t>>{{-5, -5}, {50, 0}, {-5, -5}, {50, 50}}));
}

TEST(LinePaint, PaintedBoundsHoldTheHeads)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyLine& l = host.Add<TMyLine>({{40, 60}, {80, 62}});
    l.SetArrowStyle(TArrowStyle::ADouble);
    // At zoom 2 the points lie at (80, 120) and (160, 124), and the barbs are 120 pixels long. At
    // 40 degrees they rise roughly 77 pixels from the line, well above y = 100, and still fit on
    // the 400 x 300 canvas.
    l.SetArrowLength(60);
    l.SetArrowAngle(40);
    l.Pen().SetWidth(5);
    TImageCanvas canvas(400, 300, clWhite);
    l.Draw(canvas);
    const TRect bounds = l.GetPaintedBounds(canvas);
    const QImage& img = canvas.Image();
    int painted = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++painted;
                EXPECT_TRUE(bounds.Contains({x, y})) << x << "," << y;
            }
    // Without this, a paint that left the image white would pass the loop with nothing checked.
    EXPECT_GT(painted, 100);
    // The heads reach far beyond the points' own box.
    EXPECT_LT(bounds.Top, 100);
}

} // namespace
