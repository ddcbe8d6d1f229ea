// Painting of arcs: what Draw hands the canvas in each mode and style, a filled sector on
// real pixels, previews while drawing, and painted bounds that hold the whole curve.
#include "engine/shapes/arc.h"

#include "common/fake_shape_host.h"
#include "common/xor_outline_check.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

const TArrMyPoint kTop = {{100, 200}, {200, 100}, {300, 200}};

struct Painted {
    std::vector<TCanvasCall> fills, lines;
};

Painted Paint(TMyElliArc& a)
{
    TRecordingCanvas c;
    a.Draw(c);
    return {c.Find(QStringLiteral("FillRegion")), c.Find(QStringLiteral("Polyline"))};
}

} // namespace

TEST(ArcPaint, StrokesTheOutlineAndFillsOnlyClosedCircularArcs)
{
    TFakeShapeHost host;
    host.brush.SetStyle(TBrushStyle::bsSolid);
    TMyElliArc& a = host.Add<TMyElliArc>(kTop);
    const struct {
        TArcMode mode;
        TArcStyle style;
        bool filled;
    } rows[] = {{TArcMode::amCircle, TArcStyle::asArc, false},
                {TArcMode::amCircle, TArcStyle::asChord, true},
                {TArcMode::amCircle, TArcStyle::asSector, true},
                {TArcMode::amEllipse, TArcStyle::asSector, false}};
    for (const auto& r : rows) {
        a.SetArcMode(r.mode);
        a.SetArcStyle(r.style);
        const Painted p = Paint(a);
        SCOPED_TRACE(::testing::Message() << int(r.mode) << " " << int(r.style));
        EXPECT_EQ(p.fills.size(), r.filled ? 1u : 0u);
        ASSERT_EQ(p.lines.size(), 1u);
        EXPECT_TRUE(p.lines[0].InPath);
        EXPECT_EQ(p.lines[0].Points, a.Outline().Points);
    }
    // A clear brush fills nothing.
    a.SetArcMode(TArcMode::amCircle);
    a.Brush().SetStyle(TBrushStyle::bsClear);
    EXPECT_TRUE(Paint(a).fills.empty());
}

TEST(ArcPaint, HalfCircleSectorIsFilledWithTheBrushOnPixels)
{
    TFakeShapeHost host;
    host.brush.SetStyle(TBrushStyle::bsSolid);
    host.brush.SetColor(clRed);
    host.pen.SetColor(clBlack);
    TMyElliArc& a = host.Add<TMyElliArc>({{20, 60}, {60, 20}, {100, 60}});
    a.SetArcStyle(TArcStyle::asSector);
    TImageCanvas canvas(120, 80, clWhite);
    a.Draw(canvas);
    const QImage& img = canvas.Image();
    EXPECT_EQ(img.pixelColor(60, 40), QColor(Qt::red));     // inside the half disc
    EXPECT_EQ(img.pixelColor(60, 70), QColor(Qt::white));   // below its diameter
    EXPECT_EQ(img.pixelColor(60, 20), QColor(Qt::black));   // on the curve's top
    EXPECT_EQ(img.pixelColor(60, 60), QColor(Qt::black));   // on the closing radius
    // In ellipse mode the same points make an open quarter ellipse: nothing filled.
    a.SetArcMode(TArcMode::amEllipse);
    TImageCanvas open(120, 80, clWhite);
    a.Draw(open);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_NE(open.Image().pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
}

TEST(ArcPaint, PaintedBoundsHoldTheCurve)
{
    TFakeShapeHost host;
    TMyElliArc& a = host.Add<TMyElliArc>({{100, 200}, {120, 130}, {140, 200}});
    TRecordingCanvas c;
    const TRect r = a.GetPaintedBounds(c);
    for (const TPoint& p : a.Outline().Points)
        EXPECT_TRUE(r.Contains(p)) << p.X << "," << p.Y;
}

TEST(ArcPaint, PreviewsEraseThemselves)
{
    TFakeShapeHost host;
    TMyElliArc& a = host.Add<TMyElliArc>({{20, 60}, {60, 20}, {100, 60}});
    a.SelectedHotId = 1;
    using tarvok::testing::ExpectErasedTwice;
    const TRect block(40, 30, 80, 50);
    ExpectErasedTwice([&](TCanvas& c) { a.DrawDragOutline(c, {0, 0}, {5, 7}); }, "drag", 140, 100, block);
    ExpectErasedTwice([&](TCanvas& c) { a.DrawResizeOutline(c, {120, 40}, {60, 5}); }, "resize", 140, 100, block);
    ExpectErasedTwice([&](TCanvas& c) { a.DrawRotateOutline(c, {60, 60}, 0.4); }, "rotate", 140, 100, block);
    // While the second point waits for the third, the preview ends at the mouse.
    a.ThePoints.pop_back();
    a.SetHotShow(false);
    TRecordingCanvas c;
    a.DrawCreating(c, {60, 20}, {100, 60});
    const std::vector<TCanvasCall> lines = c.Find(QStringLiteral("Polyline"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points.front(), TPoint(20, 60));
    EXPECT_EQ(lines[0].Points.back(), TPoint(100, 60));
    EXPECT_EQ(lines[0].Mode, TPenMode::pmXor);
}
