// The few painting rules that are about pixels: a gradient stays inside its outline, grid
// lines sit on page multiples of the step at any zoom, hidden layers leave no trace, marks
// drawn twice in XOR are gone, and the widget shows the control's picture and previews.
#include "painting_fixture.h"

#include "engine/control/widgets/cad_widget.h"
#include "platform/gdi/region.h"

#include <QPainter>

namespace tarvok::painting {
namespace {

TEST(PaintPixels, GradientShowsInsideTheOutlineOnly)
{
    TPaintDrawing d;
    d.cad.SetColorOfBackGround(clWhite);
    const TArrMyPoint triangle = {{20, 20}, {120, 30}, {50, 90}};
    TTestPolygon& s = d.Add(triangle);
    s.Pen().SetStyle(TPenStyle::psClear);
    s.Brush().SetStyle(TBrushStyle::bsClear);
    s.SetColorBegin(clRed);
    s.SetColorEnd(clBlue);
    s.SetGradientStyle(TGradientStyle::gsLinearV);   // red at the left, blue at the right
    const TRect area(0, 0, 150, 110);
    const QImage image = d.Render(area);
    TArrPoint pts;
    for (const TMyPoint& p : triangle)
        pts.push_back(MyPointToPoint(p));
    const TRegion inside = TRegion::FromPolygon(pts, TFillRule::Winding);
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) {
            const uint32_t c = Rgb(image, x, y);
            if (!inside.Contains(x, y)) {
                ASSERT_EQ(c, 0xFFFFFFu) << x << "," << y;
                continue;
            }
            // A ramp colour: red and blue add up to 255, no green.
            ASSERT_EQ(qGreen(c), 0) << x << "," << y;
            ASSERT_NEAR(qRed(c) + qBlue(c), 255, 1) << x << "," << y;
        }
    EXPECT_GT(qRed(Rgb(image, 22, 21)), 230);
    EXPECT_GT(qBlue(Rgb(image, 115, 30)), 230);

    // A solid brush covers the gradient.
    s.Brush().SetStyle(TBrushStyle::bsSolid);
    s.Brush().SetColor(clYellow);
    const QImage covered = d.Render(area);
    EXPECT_EQ(Rgb(covered, 60, 50), QtRgb(clYellow));
    EXPECT_EQ(Rgb(covered, 10, 10), 0xFFFFFFu);
}

// The columns of row y painted in the colour.
std::vector<int> Columns(const QImage& image, int y, uint32_t colour)
{
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (Rgb(image, x, y) == colour)
            xs.push_back(x);
    return xs;
}

TEST(PaintPixels, GridLinesSitOnPageMultiplesOfTheStep)
{
    TPaintDrawing d;
    TGridObject& g = d.cad.GridOperation();
    g.SetGridType(TGridType::gLine);
    g.SetGridWidth(20);
    g.SetGridHeight(20);
    g.SetGridColor(clBlack);
    const TRect area(30, 30, 100, 100);
    // Lines at page x 40, 60, 80 (and 100, just outside the area).
    EXPECT_EQ(Columns(d.Render(area), 5, 0), std::vector<int>({10, 30, 50}));
    d.cad.SetZoom(2);
    EXPECT_EQ(Columns(d.Render(area), 5, 0), std::vector<int>({10, 30, 50}));   // the grid ignores the zoom
    g.SetGridInZoom(true);
    EXPECT_EQ(Columns(d.Render(area), 5, 0), std::vector<int>({10, 50}));   // page 40, 80: doubled
    // Dots of the same grid on the same nodes: squares of 2 x 2 pixels.
    g.SetGridType(TGridType::gPixel);
    const QImage dots = d.Render(area);
    EXPECT_EQ(Columns(dots, 9, 0), std::vector<int>({9, 10, 49, 50}));
    EXPECT_EQ(Columns(dots, 10, 0), std::vector<int>({9, 10, 49, 50}));
    EXPECT_TRUE(Columns(dots, 11, 0).empty());
    // No grid without a step or when it is switched off.
    g.SetGridType(TGridType::gLine);
    g.SetGridWidth(0);
    EXPECT_TRUE(Columns(d.Render(area), 5, 0).empty());
    g.SetGridWidth(20);
    g.SetGridShow(false);
    EXPECT_TRUE(Columns(d.Render(area), 5, 0).empty());
    // A step below a pixel would fill the area (and a negative one never end): no grid.
    g.SetGridShow(true);
    for (double step : {0.001, -20.0}) {
        g.SetGridWidth(step);
        EXPECT_TRUE(Columns(d.Render(area), 5, 0).empty()) << step;
    }
}

TEST(PaintPixels, HiddenLayersLeaveNoTrace)
{
    TPaintDrawing d;
    const int layer = d.cad.NewLayer("Cables", true);
    TTestPolygon& s = d.Add({{10, 10}, {60, 10}, {60, 60}, {10, 60}}, clRed);
    s.LayerId = layer;
    s.Brush().SetColor(clYellow);
    s.LinkPoints = {{10, 10}};
    s.SetInfo("X");
    s.TextOutPoint = {35, 70};
    const TRect area(0, 0, 100, 100);
    const QImage shown = d.Render(area);
    EXPECT_EQ(Rgb(shown, 30, 30), QtRgb(clYellow));
    d.cad.InVisibleLayerByID(layer);
    TPaintDrawing empty;
    EXPECT_EQ(FirstDifference(d.Render(area), empty.Render(area)), "");
}

TEST(PaintPixels, BackgroundPictureLargerThanTheControlIsCentredOffTheEdges)
{
    TPaintDrawing d;
    d.cad.SetBkBitmapMode(TBkBitmapMode::Center);
    const int W = d.cad.PixelWidth(), H = d.cad.PixelHeight();
    QImage picture(W + 41, H + 20, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 7));
    d.cad.SetBkBitmap(TBitmap24(picture));
    const QImage image = d.Render(TRect(0, 0, 10, 10));
    // (W - bw) div 2 = -20 (truncated), (H - bh) div 2 = -10.
    EXPECT_EQ(Rgb(image, 0, 0), picture.pixel(20, 10) & 0xFFFFFF);
    EXPECT_EQ(Rgb(image, 3, 5), picture.pixel(23, 15) & 0xFFFFFF);
}

TEST(PaintPixels, AMarkDrawnTwiceInXorIsGone)
{
    QImage noise(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            noise.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
    TPaintHost host;
    TTestPolygon& s = host.Add<TTestPolygon>({{0, 0}, {20, 20}});
    TImageCanvas canvas(noise);
    s.DrawHotLinkMark(canvas, {20, 15});
    const QImage once = canvas.Image().copy();
    EXPECT_NE(FirstDifference(once, noise), "");
    s.DrawHotLinkMark(canvas, {20, 15});
    EXPECT_EQ(FirstDifference(canvas.Image(), noise), "");

    // The control's canvas keeps the mark as an overlay item; replayed over the picture it
    // gives what drawing it directly gives, and taking the highlight away empties it.
    s.LinkPoints = {{20, 15}};
    ASSERT_EQ(s.FindHotLinkPoint({20, 15}), 0);
    QImage replayed = noise.copy();
    {
        QPainter p(&replayed);
        host.overlay.Replay(p, replayed.rect());
    }
    EXPECT_EQ(FirstDifference(replayed, once), "");
    s.FindHotLinkPoint({0, 29});
    EXPECT_TRUE(host.overlay.IsEmpty());
}

TEST(PaintPixels, TheWidgetShowsThePictureTheHandlesAndThePreviews)
{
    TCadWidget widget;
    TMyCAD& cad = widget.Cad();
    cad.SetPageStyle(TPageStyle::A5);
    cad.GridOperation().SetGridType(TGridType::gNone);
    auto owned = std::make_unique<TTestPolygon>(&cad);
    TTestPolygon& s = *owned;
    s.ThePoints = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    s.CenterPoint = s.ComputeCenterPoint(4);
    s.Brush().SetColor(clYellow);
    s.LinkPoints = {{80, 50}};
    s.ShapeId = cad.NextShapeId;
    ASSERT_TRUE(cad.AddShape(std::move(owned), false, false));
    cad.AddWorkingShape(&s);
    int painted = 0;
    cad.OnPaint = [&](TMyCAD*) { ++painted; };

    QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GE(painted, 1);
    EXPECT_EQ(Rgb(shot, 50, 50), QtRgb(clYellow));
    EXPECT_EQ(Rgb(shot, 19, 21), QtRgb(HotColor));       // a handle at the corner
    EXPECT_EQ(Rgb(shot, 79, 49), QtRgb(clBlue));         // the link cross, (78,48) to (82,52)
    // The link highlight goes onto the control's canvas and shows in the next paint.
    ASSERT_EQ(s.FindHotLinkPoint({80, 50}), 0);
    shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(Rgb(shot, 75, 45), QtRgb(clYellow));
    s.FindHotLinkPoint({200, 200});
    shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Rgb(shot, 75, 45), QtRgb(clYellow));
}

} // namespace
} // namespace tarvok::painting
