// Painting of rectangles, ellipses and groups: the figure each hands to the canvas, its
// pixels with brushes and gradients, its handles, and outlines that erase themselves.
#include "engine/shapes/rectangles.h"

#include "common/fake_shape_host.h"
#include "common/xor_outline_check.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

struct ShowingHost : TFakeShapeHost {
    bool HotShow() const override { return true; }
};

TEST(RectanglePaint, FiguresPerClass)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TRecordingCanvas canvas;
    TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    r.Draw(canvas);
    const auto polys = canvas.Find(QStringLiteral("Polygon"));
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].Points, (TArrPoint{{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}));

    // 73 points in 5-degree steps from the bottom of the ellipse, the last equal to the first.
    TMyEllipse& e = host.Add<TMyEllipse>({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    canvas.Clear();
    e.Draw(canvas);
    const auto outline = canvas.Find(QStringLiteral("Polygon"));
    ASSERT_EQ(outline.size(), 1u);
    const TArrPoint& pts = outline[0].Points;
    ASSERT_EQ(pts.size(), 73u);
    EXPECT_EQ(pts[0], TPoint(40, 40));
    EXPECT_EQ(pts[18], TPoint(80, 20));
    EXPECT_EQ(pts[36], TPoint(40, 0));
    EXPECT_EQ(pts[72], pts[0]);
    EXPECT_EQ(canvas.Find(QStringLiteral("FillRegion")).size(), 1u);

    // A group paints nothing but its information text.
    TMyGroup& g = host.Add<TMyCombine>({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    canvas.Clear();
    g.Draw(canvas);
    EXPECT_TRUE(canvas.Calls().empty());
    g.SetInfo(QStringLiteral("K1"));
    g.Draw(canvas);
    EXPECT_EQ(canvas.Find(QStringLiteral("TextOut")).size(), 1u);
    EXPECT_TRUE(canvas.Find(QStringLiteral("Polygon")).empty());
}

TEST(RectanglePaint, EllipseFillStaysInsideTheTurnedEllipse)
{
    TFakeShapeHost host;
    host.brush.SetColor(clRed);
    TMyEllipse& e = host.Add<TMyEllipse>({{20, 20}, {120, 20}, {120, 60}, {20, 60}});
    e.SetAngle(float(kPi / 2));   // now 40 wide and 100 high about (70, 40)
    TImageCanvas canvas(160, 120, clWhite);
    e.Draw(canvas);
    const QImage& img = canvas.Image();
    EXPECT_EQ(img.pixel(70, 40) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(70, 75) & 0xFFFFFF, 0xFF0000u);   // 35 below the centre: inside
    EXPECT_EQ(img.pixel(100, 40) & 0xFFFFFF, 0xFFFFFFu);            // 30 to the side: outside
    EXPECT_EQ(img.pixel(52, 2) & 0xFFFFFF, 0xFFFFFFu);              // the corner of its box
}

TEST(RectanglePaint, GradientShowsInsideAClearBrushOnly)
{
    TFakeShapeHost host;
    host.brush.SetStyle(TBrushStyle::bsClear);
    TMyRectangle& r = host.Add<TMyRectangle>({{20, 20}, {100, 20}, {100, 60}, {20, 60}});
    r.SetColorBegin(clRed);
    r.SetColorEnd(clBlue);
    r.SetGradientStyle(TGradientStyle::gsLinearH);
    r.SetAngle(0.3f);
    TImageCanvas canvas(140, 100, clWhite);
    r.Draw(canvas);
    const QImage& img = canvas.Image();
    EXPECT_NE(img.pixel(60, 40) & 0xFFFFFF, 0xFFFFFFu);   // the middle carries the gradient
    EXPECT_EQ(img.pixel(22, 62) & 0xFFFFFF, 0xFFFFFFu);   // a corner the turn left empty
    EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    // With a solid brush the brush covers the gradient.
    r.Brush().SetStyle(TBrushStyle::bsSolid);
    r.Brush().SetColor(clLime);
    TImageCanvas solid(140, 100, clWhite);
    r.Draw(solid);
    EXPECT_EQ(solid.Image().pixel(60, 40) & 0xFFFFFF, 0x00FF00u);
}

TEST(RectanglePaint, HandlesCornersThenSidesCornersOnlyWhileTurning)
{
    ShowingHost host;
    TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    r.SetHotShow(true);
    r.SetRotateEnable(true);
    TRecordingCanvas canvas;
    r.DrawHots(canvas);
    std::vector<TPoint> centres;
    for (const TCanvasCall& c : canvas.Calls())
        centres.push_back({(c.Args[0] + c.Args[2]) / 2, (c.Args[1] + c.Args[3]) / 2});
    EXPECT_EQ(centres, (std::vector<TPoint>{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {50, 0}, {50, 50}, {100, 25}, {0, 25}}));
    r.SetShowHorizontalSideHot(false);
    canvas.Clear();
    r.DrawHots(canvas);
    EXPECT_EQ(canvas.Calls().size(), 6u);
    host.action = TActionTools::dtRotating;
    canvas.Clear();
    r.DrawHots(canvas);
    EXPECT_EQ(canvas.Ops(), (QStringList{"Ellipse", "Ellipse", "Ellipse", "Ellipse"}));
    // The mark of an information text is drawn even when the drawing hides handles.
    TFakeShapeHost hidden;
    TMyRectangle& q = hidden.Add<TMyRectangle>({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    q.SetInfo(QStringLiteral("x"));
    canvas.Clear();
    q.DrawHots(canvas);
    EXPECT_EQ(canvas.Ops(), QStringList{"Polygon"});
}

void ExpectErasedTwice(const std::function<void(TCanvas&)>& outline, const char* what)
{
    tarvok::testing::ExpectErasedTwice(outline, what, 220, 160, TRect(30, 30, 150, 100));
}

TEST(RectanglePaint, OutlinesEraseThemselves)
{
    TFakeShapeHost host;
    host.zoom = 1.25;
    TMyRectangle& r = host.Add<TMyRectangle>({{10, 10}, {90, 10}, {90, 60}, {10, 60}});
    TMyEllipse& e = host.Add<TMyEllipse>({{10, 10}, {90, 10}, {90, 60}, {10, 60}});
    r.SetAngle(0.4f);
    e.SetAngle(0.4f);
    ExpectErasedTwice([&](TCanvas& c) { r.DrawDragOutline(c, {0, 0}, {17, 5}); }, "rectangle drag");
    ExpectErasedTwice([&](TCanvas& c) { e.DrawDragOutline(c, {0, 0}, {17, 5}); }, "ellipse drag");
    ExpectErasedTwice([&](TCanvas& c) { r.DrawRotateOutline(c, {60, 45}, -0.9); }, "rectangle turn");
    ExpectErasedTwice([&](TCanvas& c) { r.DrawCreating(c, {20, 20}, {140, 90}); }, "rectangle creation");
    ExpectErasedTwice([&](TCanvas& c) { e.DrawCreating(c, {140, 90}, {20, 20}); }, "ellipse creation");
    r.SelectedHotId = 5;
    ExpectErasedTwice([&](TCanvas& c) { r.DrawResizeOutline(c, {100, 40}, {130, 50}); }, "rectangle resize");
}

} // namespace

// A font from a damaged file, zoomed in: the text font saturates at the largest height
// instead of wrapping round to the smallest.
TEST(RectanglePaint, AnImpossiblyLargeFontSaturatesWhenZoomed)
{
    for (const int32_t height : {INT32_MAX, INT32_MIN}) {
        TFont font;
        font.SetHeight(height);
        const TLogFont lf = RotatedTextFont(TLogFont(), font, 4.0, 0);
        EXPECT_EQ(lf.Height, height > 0 ? INT32_MAX : INT32_MIN) << height;
    }
}
