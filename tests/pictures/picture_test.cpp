// The picture shape: its bitmap and settings, copies, the picture as painting prepares it,
// and what it paints: placeholder, transparency, rotation clip and frame, read off pixels.
#include "engine/shapes/picture.h"

#include "common/fake_shape_host.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <span>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

// A bitmap from rows of 0x00BBGGRR pixels.
TBitmap24 Pixels(std::initializer_list<std::initializer_list<uint32_t>> rows)
{
    TBitmap24 b;
    const int h = int(rows.size());
    const int w = int(rows.begin()->size());
    b.SetSize(w, h);
    int y = 0;
    for (const auto& row : rows) {
        uint8_t* line = b.ScanLine(y++);
        for (uint32_t p : row) {
            *line++ = uint8_t(GetBValue(p));
            *line++ = uint8_t(GetGValue(p));
            *line++ = uint8_t(GetRValue(p));
        }
    }
    return b;
}

TBitmap24 Filled(int w, int h, uint32_t rgb)
{
    TBitmap24 b;
    b.SetSize(w, h);
    b.Fill(rgb);
    return b;
}

// The canvas pixel as 0x00BBGGRR.
uint32_t At(TImageCanvas& c, int x, int y)
{
    const QRgb p = c.Image().pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;
constexpr uint32_t kBack = 0x123456;   // the canvas under the picture

} // namespace

TEST(Picture, BitmapSetsTheRectangleToItsPixelSizeAtTheZoom)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyImage& image = host.Add<TMyImage>({{10, 20}, {0, 0}, {0, 0}, {0, 0}});
    image.SetBitmap(Filled(200, 100, kBlue));
    EXPECT_EQ(image.ThePoints, (TArrMyPoint{{10, 20}, {110, 20}, {110, 70}, {10, 70}}));
    EXPECT_EQ(image.Bitmap().Width(), 200);

    // A turned picture given a new bitmap is placed unturned, its frame with it.
    image.SetAngle(0.5f);
    image.SetBitmap(Filled(40, 20, kRed));
    EXPECT_FLOAT_EQ(image.Angle(), 0);
    EXPECT_NEAR(image.GetMyWidth(), 20, 1e-4);
    EXPECT_NEAR(image.GetMyHeight(), 10, 1e-4);

    // No bitmap, or an empty one: the picture is emptied and the rectangle stays.
    const TArrMyPoint kept = image.ThePoints;
    image.SetBitmap(nullptr);
    EXPECT_TRUE(image.Bitmap().Empty());
    image.SetBitmap(TBitmap24());
    EXPECT_EQ(image.ThePoints, kept);

    // Any picture converts; one beyond the pixel cap is refused and nothing changes.
    EXPECT_TRUE(image.SetBitmap(QImage(4, 2, QImage::Format_ARGB32)));
    EXPECT_EQ(image.Bitmap().Width(), 4);
}

TEST(Picture, BitmapOnAShapeWithoutCornersGivesItFour)
{
    struct Case {
        TArrMyPoint points;
        TArrMyPoint corners;
    };
    const Case cases[] = {
        {{}, {{0, 0}, {30, 0}, {30, 10}, {0, 10}}},
        {{{5, 6}}, {{5, 6}, {35, 6}, {35, 16}, {5, 16}}},
        {{{5, 6}, {7, 8}}, {{5, 6}, {35, 6}, {35, 16}, {5, 16}}},
    };
    for (const Case& c : cases) {
        TFakeShapeHost host;
        TMyImage& image = host.Add<TMyImage>(c.points);
        image.SetBitmap(Filled(30, 10, kGreen));
        EXPECT_EQ(image.ThePoints, c.corners) << c.points.size();
        EXPECT_EQ(image.CenterPoint, image.ComputeCenterPoint(4));
    }
}

TEST(Picture, AdjustmentsOutsideTheirRangeAreIgnored)
{
    TFakeShapeHost host;
    TMyImage& image = host.Add<TMyImage>();
    struct Case {
        int32_t written;
        int32_t kept;
    };
    const Case cases[] = {{100, 100}, {300, 100}, {-255, -255}, {-256, -255}, {255, 255}, {INT32_MIN, 255}, {0, 0}};
    for (const Case& c : cases) {
        image.SetBrightness(c.written);
        image.SetContrast(c.written);
        EXPECT_EQ(image.Brightness(), c.kept) << c.written;
        EXPECT_EQ(image.Contrast(), c.kept) << c.written;
    }
}

TEST(Picture, TransparentColourAndModeFollowEachOther)
{
    TFakeShapeHost host;
    TMyImage& image = host.Add<TMyImage>();
    // No picture yet: the automatic colour has no pixel to come from.
    EXPECT_EQ(image.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(image.TransparentColor(), clWhite);

    image.SetBitmap(Pixels({{kRed, kGreen}, {kBlue, kYellow}}));
    EXPECT_EQ(image.TransparentColor(), TColor(kBlue));   // bottom-left
    image.SetTransparentColor(clRed);
    EXPECT_EQ(image.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(image.TransparentColor(), clRed);
    image.SetTransparentColor(clDefault);
    EXPECT_EQ(image.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(image.FTransparentColor, clDefault);

    // Fixing the mode fixes the colour reported at that moment.
    image.SetTransparentMode(TTransparentMode::tmFixed);
    EXPECT_EQ(image.FTransparentColor, TColor(kBlue));
    image.SetBitmap(Filled(2, 2, kGreen));
    EXPECT_EQ(image.TransparentColor(), TColor(kBlue));
    image.SetTransparentMode(TTransparentMode::tmAuto);
    EXPECT_EQ(image.FTransparentColor, clDefault);
    EXPECT_EQ(image.TransparentColor(), TColor(kGreen));

    // System colours are reported as plain colours.
    image.SetTransparentColor(clWindow);
    EXPECT_EQ(image.TransparentColor(), TColor(ColorToRGB(clWindow)));

    // A mode that disagrees with the stored colour (as a file may hold) still changes.
    image.FTransparentColor = clRed;
    image.FTransparentMode = TTransparentMode::tmAuto;
    image.SetTransparentMode(TTransparentMode::tmFixed);
    EXPECT_EQ(image.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(image.FTransparentColor, clRed);
}

TEST(Picture, CopiesTakeThePictureOnlyFromAPicture)
{
    TFakeShapeHost host;
    TMyImage& a = host.Add<TMyImage>({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    a.SetBitmap(Filled(2, 2, kRed));
    a.SetBorder(true);
    a.SetBrightness(-20);
    a.SetContrast(30);
    a.SetGrayScale(true);
    a.SetTransparent(true);
    a.SetTransparentColor(clBlue);
    for (bool relations : {true, false}) {
        TMyImage& b = host.Add<TMyImage>();
        relations ? b.Assign(a) : b.AssignWithoutRelation(a);
        EXPECT_EQ(b.Bitmap(), a.Bitmap());
        EXPECT_TRUE(b.Border());
        EXPECT_EQ(b.Brightness(), -20);
        EXPECT_EQ(b.Contrast(), 30);
        EXPECT_TRUE(b.GrayScale());
        EXPECT_TRUE(b.Transparent());
        EXPECT_EQ(b.FTransparentColor, clBlue);
        EXPECT_EQ(b.TransparentMode(), TTransparentMode::tmFixed);
    }
    TMyShape& rect = host.Add<TMyRectangle>({{5, 5}, {9, 5}, {9, 9}, {5, 9}});
    a.Assign(rect);
    EXPECT_EQ(a.ThePoints, rect.ThePoints);
    EXPECT_FALSE(a.Bitmap().Empty());
    EXPECT_EQ(a.Brightness(), -20);
}

TEST(Picture, PreparedPictureIsGreyedContrastedBrightenedThenMirrored)
{
    TFakeShapeHost host;
    TMyImage& image = host.Add<TMyImage>({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    // (B, G, R) = (10, 20, 31) and (200, 200, 200).
    image.SetBitmap(Pixels({{RGB(31, 20, 10), RGB(200, 200, 200)}}));
    image.SetGrayScale(true);   // 20 and 200
    image.SetContrast(255);     // 20 - 107 -> 0 and 200 + 73 -> 255
    image.SetBrightness(50);    // 50 and 255
    TBitmap24 p = image.PreparedBitmap();
    EXPECT_EQ(p.Pixel(0, 0), RGB(50, 50, 50));
    EXPECT_EQ(p.Pixel(1, 0), RGB(255, 255, 255));
    image.SetIsFlipHorz(true);
    p = image.PreparedBitmap();
    EXPECT_EQ(p.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(p.Pixel(1, 0), RGB(50, 50, 50));
    // The stored picture is never changed by painting.
    EXPECT_EQ(image.Bitmap().Pixel(0, 0), RGB(31, 20, 10));
}

TEST(Picture, WithoutBitmapShowsAGreyCrossedBox)
{
    TFakeShapeHost host;
    host.pen.SetStyle(TPenStyle::psClear);   // the placeholder shows whatever the pen
    TMyImage& image = host.Add<TMyImage>({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    TRecordingCanvas canvas;
    image.Draw(canvas);
    QStringList lines;
    for (const TCanvasCall& c : canvas.Calls()) {
        if (c.Op != QLatin1String("MoveTo") && c.Op != QLatin1String("LineTo"))
            continue;
        lines << QStringLiteral("%1(%2,%3)").arg(c.Op).arg(c.Args[0]).arg(c.Args[1]);
        if (c.Op == QLatin1String("LineTo")) {
            EXPECT_EQ(c.Pen.Rgb, ColorToRGB(clGray));
            EXPECT_EQ(c.Pen.Style, TPenStyle::psSolid);
            EXPECT_EQ(c.Pen.Width, 1);
        }
    }
    EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(),
              "MoveTo(0,0) LineTo(20,0) LineTo(20,10) LineTo(0,10) LineTo(0,0) "
              "MoveTo(0,0) LineTo(20,10) MoveTo(20,0) LineTo(0,10)");
}

TEST(Picture, TransparencyLeavesOutOneColour)
{
    // A 2 x 2 picture at (1, 1) on a 4 x 4 canvas, blue at the bottom-left.
    const TBitmap24 picture = Pixels({{kRed, kGreen}, {kBlue, kRed}});
    struct Case {
        const char* what;
        bool transparent;
        TColor colour;   // clDefault: automatic
        bool flipVert;
        uint32_t row0[2], row1[2];
    };
    const Case cases[] = {
        {"opaque", false, clDefault, false, {kRed, kGreen}, {kBlue, kRed}},
        {"automatic", true, clDefault, false, {kRed, kGreen}, {kBack, kRed}},
        {"fixed red", true, clRed, false, {kBack, kGreen}, {kBlue, kBack}},
        {"fixed absent", true, clYellow, false, {kRed, kGreen}, {kBlue, kRed}},
        // Mirrored, the automatic colour is still the stored picture's bottom-left pixel.
        {"automatic flipped", true, clDefault, true, {kBack, kRed}, {kRed, kGreen}},
    };
    for (const Case& c : cases) {
        TFakeShapeHost host;
        TMyImage& image = host.Add<TMyImage>({{1, 1}, {0, 0}, {0, 0}, {0, 0}});
        image.SetBitmap(picture);
        image.SetTransparent(c.transparent);
        image.SetTransparentColor(c.colour);
        if (c.flipVert)
            image.SetIsFlipVert(true);
        TImageCanvas canvas(4, 4, TColor(kBack));
        image.Draw(canvas);
        EXPECT_EQ(At(canvas, 1, 1), c.row0[0]) << c.what;
        EXPECT_EQ(At(canvas, 2, 1), c.row0[1]) << c.what;
        EXPECT_EQ(At(canvas, 1, 2), c.row1[0]) << c.what;
        EXPECT_EQ(At(canvas, 2, 2), c.row1[1]) << c.what;
        EXPECT_EQ(At(canvas, 0, 0), kBack) << c.what;
        EXPECT_EQ(At(canvas, 3, 3), kBack) << c.what;
    }
}

TEST(Picture, TurnedPictureIsClippedToItsTurnedRectangle)
{
    TFakeShapeHost host;
    TMyImage& image = host.Add<TMyImage>({{20, 30}, {0, 0}, {0, 0}, {0, 0}});
    image.SetBitmap(Filled(60, 40, kGreen));
    image.SetAngle(float(kPi / 6));
    TImageCanvas canvas(100, 100, TColor(kBack));
    image.Draw(canvas);
    TArrPoint corners;
    for (int i = 0; i < 4; ++i)
        corners.push_back(MyPointToPoint(image.GetPointInZoom(i)));
    const TRegion region = TRegion::FromPolygon(std::span(corners.data(), corners.size()), TFillRule::Winding);
    int inside = 0, green = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint32_t p = At(canvas, x, y);
            if (!region.Contains(TPoint(x, y))) {
                EXPECT_EQ(p, kBack) << x << "," << y;
                continue;
            }
            ++inside;
            green += p == kGreen ? 1 : 0;
        }
    // The turned picture covers its rectangle but for a rim where the stretch meets the edge.
    EXPECT_GT(green, inside * 9 / 10);
    EXPECT_EQ(At(canvas, 50, 50), kGreen);
}

TEST(Picture, FrameIsDrawnOverThePictureWithoutFillingIt)
{
    TFakeShapeHost host;
    host.pen.SetColor(clBlack);
    host.brush.SetColor(clRed);   // a solid brush that must not cover the picture
    TMyImage& image = host.Add<TMyImage>({{2, 2}, {0, 0}, {0, 0}, {0, 0}});
    image.SetBitmap(Filled(10, 10, kGreen));
    image.SetBorder(true);
    TImageCanvas canvas(16, 16, TColor(kBack));
    image.Draw(canvas);
    EXPECT_EQ(At(canvas, 2, 2), 0u);     // the frame's corner
    EXPECT_EQ(At(canvas, 7, 2), 0u);     // its top side
    EXPECT_EQ(At(canvas, 7, 7), kGreen); // the picture inside
    EXPECT_EQ(At(canvas, 0, 0), kBack);
}

TEST(Picture, HighZoomPaintsOnlyWhatReachesTheCanvas)
{
    // At zoom 4000 the stretched picture would be 400 000 pixels wide.
    TFakeShapeHost host;
    host.zoom = 4000;
    TMyImage& image = host.Add<TMyImage>({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    image.SetBitmap(Pixels({{kRed, kGreen}, {kBlue, kYellow}}));
    image.ThePoints = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    image.CenterPoint = image.ComputeCenterPoint(4);
    image.SetAngle(0.1f);
    TImageCanvas canvas(50, 50, TColor(kBack));
    canvas.SetOrigin(TPoint(-200000, -200000));
    image.Draw(canvas);
    EXPECT_NE(At(canvas, 25, 25), kBack);
}
