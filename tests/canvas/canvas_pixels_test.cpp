// Pixel tests of the raster canvas, only where the pixels are the point: line ends, the
// right/bottom-exclusive boxes, XOR erasing, and partial repaints matching full ones.
#include "canvas_test_util.h"

#include "platform/gdi/image_canvas.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace tarvok {
namespace {

using test::Noise;
using test::Picture;

TEST(CanvasPixels, LineToLeavesOutItsLastPixel)
{
    TImageCanvas c(8, 6);
    c.Pen().SetColor(clBlack);
    c.MoveTo(1, 1);
    // Paints x = 1 to 5; the end point (6, 1) stays white.
    c.LineTo(6, 1);
    c.MoveTo(1, 2);
    c.LineTo(4, 5);   // diagonal
    c.MoveTo(7, 5);
    c.LineTo(7, 2);   // upwards
    EXPECT_EQ(Picture(c.Image()), QStringList({
                                      "........",
                                      ".#####..",
                                      ".#......",
                                      "..#....#",
                                      "...#...#",
                                      ".......#",
                                  }));
    // The pen still moves to the end point it left unpainted, so a LineTo that follows starts
    // there and joined lines have no gap.
    EXPECT_EQ(c.PenPos(), TPoint(7, 2));
}

TEST(CanvasPixels, RectangleAndEllipseKeepOffTheRightAndBottomEdges)
{
    TImageCanvas c(8, 6);
    c.Pen().SetColor(clBlack);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(c.Image()), QStringList({
                                      "........",
                                      ".#####..",
                                      ".#...#..",
                                      ".#...#..",
                                      ".#####..",
                                      "........",
                                  }));

    // Without a pen the fill is one pixel smaller still: it stops where the outline would run.
    TImageCanvas f(8, 6);
    f.Pen().SetStyle(TPenStyle::psClear);
    f.Brush().SetColor(clBlack);
    f.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(f.Image()), QStringList({
                                      "........",
                                      ".####...",
                                      ".####...",
                                      ".####...",
                                      "........",
                                      "........",
                                  }));

    TImageCanvas e(40, 30);
    e.Pen().SetColor(clBlack);
    e.Brush().SetColor(clBlack);
    e.Ellipse(3, 4, 33, 24);
    // The bounds start inverted, so the first black pixel found sets all four of them.
    int l = 99, t = 99, r = -1, b = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((e.Image().pixel(x, y) & 0xFFFFFF) == 0) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
    // A QRect made from two points includes both, so a box from (3, 4) to (33, 24) has to end at
    // column 32 and row 23.
    EXPECT_EQ(QRect(QPoint(l, t), QPoint(r, b)), QRect(QPoint(3, 4), QPoint(32, 23)));
}

TEST(CanvasPixels, ClosedOutlineDrawsEachCornerOnceInXor)
{
    TImageCanvas c(7, 5);
    c.Pen().SetColor(clWhite);
    c.Pen().SetMode(TPenMode::pmXor);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    const TPoint square[] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}};
    // Polygon adds the closing side from (1, 3) back to (1, 1). Every corner is shared by two
    // sides, which is where a pixel could be drawn twice.
    c.Polygon(square);
    // White XOR white is black; a pixel drawn twice would come back white.
    EXPECT_EQ(Picture(c.Image()), QStringList({
                                      ".......",
                                      ".#####.",
                                      ".#...#.",
                                      ".#####.",
                                      ".......",
                                  }));
}

// Repeating any of these drawings undoes it: XOR with the same value twice cancels, and so does
// the inverted form, as the two inversions cancel too. The function has to set the state it
// depends on, because a second run begins with the pen and brush the first one left behind.
void DrawOutlines(TCanvas& c)
{
    c.Brush().SetStyle(TBrushStyle::bsClear);
    // On a second run this changes the canvas pen from red back to white, which also drops the
    // geometric pen selected further down.
    c.Pen().SetColor(clWhite);
    c.Pen().SetStyle(TPenStyle::psDot);
    c.Pen().SetWidth(1);
    c.Pen().SetMode(TPenMode::pmXor);
    c.Rectangle(3, 4, 50, 31);
    c.MoveTo(0, 0);
    c.LineTo(59, 37);
    c.Pen().SetMode(TPenMode::pmNotXor);
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetColor(clRed);
    c.Pen().SetWidth(2);
    c.Rectangle(10, 10, 20, 20);
    // The geometric pen has no mode of its own and takes the canvas pen's. The mode is set first,
    // since changing the canvas pen afterwards would end the geometric pen.
    c.Pen().SetMode(TPenMode::pmXor);
    c.SelectGeometricPen({TPenStyle::psDash, 5, clAqua, TPenJoin::Miter, TPenEndCap::Flat});
    const TPoint zigzag[] = {{5, 35}, {20, 5}, {35, 35}, {50, 5}};
    c.Polyline(zigzag);
    c.Ellipse(12, 8, 48, 30);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(clYellow);
    c.Pie(30, 2, 58, 30, 58, 16, 44, 2);
}

TEST(CanvasPixels, DrawingTheSameOutlinesTwiceInXorGivesBackTheImage)
{
    const QImage background = Noise(60, 40);
    TImageCanvas c(background);
    DrawOutlines(c);
    // Guards the last check, which would also pass if nothing had been drawn.
    EXPECT_NE(c.Image(), background);
    DrawOutlines(c);
    EXPECT_EQ(c.Image(), background);
}

// Everything a repaint may draw: thin styled and wide lines, fills under both rules,
// hatches, a stretched bitmap, a clip region and text.
void DrawScene(TCanvas& c)
{
    c.Pen().SetStyle(TPenStyle::psDot);
    // The line starts 40 columns left of the picture, so its dots are already under way at the
    // edge. A window that began the pattern at its own border would not match the full picture.
    c.MoveTo(-40, 7);
    c.LineTo(230, 151);
    c.Pen().SetStyle(TPenStyle::psDashDot);
    const TPoint poly[] = {{-20, 190}, {90, -30}, {170, 210}, {210, 40}};
    c.Polyline(poly);
    c.Pen().SetStyle(TPenStyle::psSolid);
    // Hatch lines have to stay aligned to the scene and not to the window's corner, or windows at
    // different offsets would show them shifted.
    c.Brush().SetStyle(TBrushStyle::bsFDiagonal);
    c.Brush().SetColor(clBlue);
    // The star crosses itself: its middle is wound twice, so it is filled under this rule and
    // would be left open under Alternate.
    c.SetPolyFillMode(TFillRule::Winding);
    const TPoint star[] = {{100, 10}, {130, 190}, {10, 70}, {190, 70}, {70, 190}};
    c.Polygon(star);
    c.SelectGeometricPen({TPenStyle::psDash, 7, clGreen, TPenJoin::Round, TPenEndCap::Square});
    c.Ellipse(20, 30, 170, 160);
    // Changing the canvas pen ends the geometric pen, so the chord gets a plain maroon outline.
    c.Pen().SetColor(clMaroon);
    c.Pen().SetWidth(3);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(clSilver);
    c.Chord(40, 100, 190, 195, 190, 150, 40, 100);
    TBitmap24 bmp;
    bmp.SetSize(5, 3);
    // Here x counts bytes, three for each of the five pixels. Values wrap at 256: the last is 14 *
    // 17 + 2 * 60 = 358, stored as 102.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 15; ++x)
            bmp.ScanLine(y)[x] = uint8_t(x * 17 + y * 60);
    c.StretchDraw(TRect(120, 5, 199, 61), bmp);
    const TPoint tri[] = {{0, 200}, {100, 120}, {200, 200}};
    c.SelectClipRegion(TRegion::FromPolygon(tri, TFillRule::Alternate));
    c.Brush().SetStyle(TBrushStyle::bsDiagCross);
    c.FillRect(TRect(0, 100, 200, 200));
    // Without this the text at (30, 80) would vanish, as it lies above the clip triangle, whose
    // top is at y = 120.
    c.RemoveClip();
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-15);
    c.Font().SetColor(clBlack);
    c.SetBkMode(TBkMode::Transparent);
    c.TextOut(30, 80, QStringLiteral("Wąż 12,5 mm"));
    TLogFont turned = c.LogFont();
    // Escapement is in tenths of a degree, so this text climbs at 30 degrees. It is set after the
    // font changes above, since any of those would drop it.
    turned.Escapement = 300;
    c.SetLogFont(turned);
    c.TextOut(60, 150, QStringLiteral("Obwód"));
}

TEST(CanvasPixels, PartialRepaintMatchesTheFullPictureThere)
{
    TImageCanvas full(200, 200);
    DrawScene(full);
    const QImage reference = full.Image();
    // The fixed seed gives the same 40 windows on every run, so a failure can be repeated.
    auto rng = QRandomGenerator(7);
    for (int i = 0; i < 40; ++i) {
        const int l = rng.bounded(0, 180), t = rng.bounded(0, 180);
        // The upper bound is exclusive and l is at most 179, so the range is never empty and the
        // window stays inside the 200 x 200 picture.
        const int w = rng.bounded(1, 200 - l), h = rng.bounded(1, 200 - t);
        TImageCanvas part(w, h);
        // Moves scene point (l, t) to the window's (0, 0), so the same drawing calls land shifted
        // by the window's position.
        part.SetOrigin(TPoint(-l, -t));
        DrawScene(part);
        ASSERT_EQ(part.Image(), reference.copy(l, t, w, h)) << "window " << l << "," << t << " " << w << "x" << h;
    }
}

TEST(CanvasPixels, RegionFillPaintsExactlyThePointsTheRegionContains)
{
    const TPoint pts[] = {{3, 2}, {37, 9}, {8, 28}, {30, 30}, {21, -4}};
    for (TFillRule rule : {TFillRule::Alternate, TFillRule::Winding}) {
        const TRegion region = TRegion::FromPolygon(pts, rule);
        TImageCanvas c(40, 32);
        c.Brush().SetColor(clBlack);
        c.FillRegion(region);
        const QImage& img = c.Image();
        // Comparing the two truth values catches both a painted pixel outside the region and a
        // bare one inside it. The vertex at y = -4 also makes the fill run off the top edge.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ((img.pixel(x, y) & 0xFFFFFF) == 0, region.Contains(x, y)) << x << "," << y;
    }
}

TEST(CanvasPixels, AnImageReadOutDoesNotChangeWithLaterDrawing)
{
    TImageCanvas c(10, 10);
    // QImage copies share their pixels, so drawing straight into the shared memory would turn this
    // one black as well.
    const QImage before = c.Image();
    c.Brush().SetColor(clBlack);
    c.FillRect(TRect(0, 0, 10, 10));
    EXPECT_EQ(before.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(c.Image().pixel(5, 5), 0xFF000000u);
}

TEST(CanvasPixels, PolyPolygonLeavesHolesByTheFillRule)
{
    // Both squares run in the same direction, so the middle is wound twice: even, hence a hole
    // under Alternate, but not zero, hence filled under Winding. With the inner square reversed,
    // both rules would leave a hole.
    const std::vector<std::vector<TPoint>> nested = {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}};
    for (TFillRule rule : {TFillRule::Alternate, TFillRule::Winding}) {
        TImageCanvas c(21, 21);
        c.Pen().SetStyle(TPenStyle::psClear);
        c.Brush().SetColor(clBlack);
        c.SetPolyFillMode(rule);
        c.PolyPolygon(nested);
        EXPECT_EQ(c.Image().pixel(10, 10) & 0xFFFFFF, rule == TFillRule::Alternate ? 0xFFFFFFu : 0u);
        EXPECT_EQ(c.Image().pixel(2, 2) & 0xFFFFFF, 0u);
    }
}

TEST(CanvasPixels, ClipRegionFollowsTheOriginWhenSelected)
{
    TImageCanvas c(10, 4);
    c.SetOrigin(TPoint(-5, 0));
    c.SelectClipRegion(TRegion::FromRect(TRect(5, 0, 8, 4)));   // device columns 0..2
    // The clip was fixed in device pixels when selected. Had it been kept in logical coordinates,
    // this change would move it to columns 5 to 7.
    c.SetOrigin(TPoint(0, 0));
    c.Brush().SetColor(clBlack);
    c.FillRect(TRect(0, 1, 10, 2));
    EXPECT_EQ(Picture(c.Image())[1], QStringLiteral("###......."));
}

} // namespace
} // namespace tarvok

namespace {
// Keeps the drawing state of every call the canvas sends.
class TStateDevice : public tarvok::TCanvasDevice {
public:
    // Reaches 2^27 to either side of zero, the same distance at which the test below expects the
    // brush origin to be held.
    QRect Bounds() const override { return QRect(-(1 << 27), -(1 << 27), 1 << 28, 1 << 28); }
    void Execute(const tarvok::TDeviceCall& call) override
    {
        // The generic lambda is compiled for each kind of call in the variant, so each of them
        // must have a State member.
        std::visit([this](const auto& c) { States.push_back(c.State); }, call);
    }
    std::vector<tarvok::TDrawState> States;
};
} // namespace

TEST(CanvasPixels, APatternOriginBeyondTheIntegerRangeIsHeldInRange)
{
    // A shape placed far out (as a damaged library can place one) moves the brush origin
    // past what a pixel coordinate holds; it is held far out instead of wrapping, near
    // enough that a device window moved by it stays in range.
    TStateDevice device;
    tarvok::TCanvas canvas(device);
    // The shift nearly cancels the rectangle's own position, which lands near (52517000,
    // -52517000), within the device's bounds, and so is still drawn. The shift alone, 2.2e9, is
    // past the int limit of 2147483647.
    canvas.SetWorldTransform(QTransform::fromTranslate(2.2e9, -2.2e9));
    canvas.Rectangle(-2147483000, 2147483000, -2147482990, 2147483010);
    ASSERT_FALSE(device.States.empty());
    const QPoint origin = device.States.back().BrushOrigin;
    EXPECT_EQ(origin.x(), 1 << 27);
    EXPECT_EQ(origin.y(), -(1 << 27));
}

TEST(CanvasPixels, TextTurnedByAnyEscapementDrawsWithoutOverflow)
{
    // A damaged file can turn a text by any angle; its escapement saturates at the ends of
    // the integer range, and the turn taken from it must not overflow on the way.
    for (const int32_t escapement : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 900}) {
        tarvok::TImageCanvas canvas(64, 64);
        tarvok::TLogFont font = canvas.LogFont();
        font.Height = -12;
        font.Escapement = escapement;
        font.Orientation = escapement;
        canvas.SetLogFont(font);
        canvas.TextOut(20, 30, QStringLiteral("Łącznik"));
        // No pixels are compared: a case passes once the text has been drawn. Signed overflow is
        // undefined in C++, so it may show only in a build that checks for it.
        SUCCEED() << escapement;
    }
}
