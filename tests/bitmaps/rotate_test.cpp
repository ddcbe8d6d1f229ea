/*
 * Checks rotation, stretching and mirroring of 24-bit bitmaps against sizes and pixel positions
 * worked out by hand, or against a second way to compute the same picture. Numbered makes sources
 * whose pixels carry their own coordinates, so a misplaced pixel reads as a wrong value.
 * RotateBitmap yields the whole turned picture; RotateBitmapPart yields a window of it and reports
 * where that window lies, and SamePart uses that position to compare the two.
 */
#include "common/fresh_memory.h"
#include "fixtures.h"
#include "platform/gdi/bitmap_rotate.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;
using fixtures::PixelAt;
using tarvok::testing::FreshMegabytes;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A bitmap whose every pixel is distinct: blue = x, green = y, red = 7.
TBitmap24 Numbered(int w, int h)
{
    // Coordinates are kept as bytes, so they would repeat past 256 columns or rows; the largest
    // source below is 50 x 30.
    TBitmap24 bmp;
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = bmp.ScanLine(y) + 3 * x;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 7;
        }
    return bmp;
}

// Only the size of part bounds the loops, so an empty part passes; a caller that needs a certain
// size must check it itself.
bool SamePart(const TBitmap24& whole, const TBitmap24& part, QPoint origin)
{
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            if (whole.Pixel(origin.x() + x, origin.y() + y) != part.Pixel(x, y))
                return false;
    return true;
}

} // namespace

TEST(BitmapRotate, ResultSizes)
{
    // Expected sizes are the turned rectangle's bounds, rounded: 100 x 1 by 30 degrees is 86.6 +
    // 0.5, so 87 wide, and 50 + 0.87, so 51 high.
    struct {
        int W, H;
        double Angle;
        QSize Expected;
    } const cases[] = {
        { 40, 20, kPi / 2, QSize(20, 40) }, { 40, 20, 0, QSize(40, 20) }, { 40, 20, kPi, QSize(40, 20) },
        { 10, 10, kPi / 4, QSize(14, 14) }, { 100, 1, kPi / 6, QSize(87, 51) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RotatedBitmapSize(c.W, c.H, c.Angle), c.Expected) << c.W << "x" << c.H << " by " << c.Angle;
        TBitmap24 src = Numbered(5, 5);
        const TBitmap24 out = RotateBitmap(src, c.W, c.H, c.Angle);
        EXPECT_EQ(QSize(out.Width(), out.Height()), c.Expected);
    }
    EXPECT_TRUE(RotatedBitmapSize(0, 5, 1).isEmpty());
    EXPECT_TRUE(RotatedBitmapSize(5, 5, std::nan("")).isEmpty());
}

TEST(BitmapRotate, QuarterTurnMapsPixelsCounterClockwise)
{
    // A 4 x 2 picture turned by a positive quarter: its right column becomes the top row.
    TBitmap24 src = Numbered(4, 2);
    const TBitmap24 out = RotateBitmap(src, 4, 2, kPi / 2);
    ASSERT_EQ(out.Width(), 2);
    ASSERT_EQ(out.Height(), 4);
    // out(0, 0) comes from src(3, 0), the top of the right column, and out(1, 3) from src(0, 1).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(out.Pixel(x, y), src.Pixel(3 - y, x)) << x << "," << y;
}

TEST(BitmapRotate, ZeroAngleIsTheStretch)
{
    TBitmap24 src = Numbered(2, 1);
    const TBitmap24 out = RotateBitmap(src, 4, 2, 0);
    ASSERT_EQ(out.Width(), 4);
    ASSERT_EQ(out.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.Pixel(x, y), src.Pixel(x / 2, 0));
    EXPECT_TRUE(StretchBitmap(src, 4, 2) == out);
}

TEST(BitmapRotate, UncoveredCornersAreWhite)
{
    TBitmap24 src = Numbered(20, 20);
    // The bounds grow to 28 x 28 and the picture stands in them as a diamond, which leaves the
    // four corners bare.
    const TBitmap24 out = RotateBitmap(src, 20, 20, kPi / 4);
    EXPECT_EQ(out.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(out.Pixel(out.Width() - 1, out.Height() - 1), 0xFFFFFFu);
    EXPECT_NE(out.Pixel(out.Width() / 2, out.Height() / 2), 0xFFFFFFu);
}

TEST(BitmapRotate, TransparencyLeavesTheSourceAndGoesToTheResult)
{
    TBitmap24 src = Numbered(4, 4);
    src.SetTransparent(true);
    src.SetTransparentColor(clRed);
    const TBitmap24 turned = RotateBitmap(src, 8, 8, 0.5);
    EXPECT_FALSE(src.Transparent());
    EXPECT_TRUE(turned.Transparent());
    // After a turn the bottom-left pixel is a bare corner, so an automatic colour would be read
    // from the white fill; the fixed mode carries the colour itself.
    EXPECT_EQ(turned.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(turned.TransparentColor(), clRed);

    // Angle 0 keeps the automatic mode.
    TBitmap24 autoSrc = Numbered(4, 4);
    autoSrc.SetTransparent(true);
    const TBitmap24 straight = RotateBitmap(autoSrc, 4, 4, 0);
    EXPECT_TRUE(straight.Transparent());
    EXPECT_EQ(straight.TransparentMode(), TTransparentMode::tmAuto);
    EXPECT_EQ(straight.TransparentColor(), static_cast<TColor>(autoSrc.Pixel(0, 3)));
}

TEST(BitmapRotate, PartEqualsTheSameAreaOfTheWhole)
{
    TBitmap24 src = Numbered(37, 23);
    const struct {
        double Angle;
        QRect Area;
    } cases[] = {
        { 0.0, QRect(5, 3, 20, 10) },       { 0.3, QRect(0, 0, 30, 30) },      { -1.1, QRect(17, 9, 13, 31) },
        { kPi / 2, QRect(-10, -10, 25, 25) }, { 2.5, QRect(40, 40, 500, 500) }, { 0.7, QRect(1000, 0, 5, 5) },
    };
    for (const auto& c : cases) {
        const TBitmap24 whole = RotateBitmap(src, 61, 45, c.Angle);
        QPoint origin;
        const TBitmap24 part = RotateBitmapPart(src, 61, 45, c.Angle, 0, 0, c.Area, &origin);
        // The part is the requested area cut to the whole picture. At the quarter turn the whole
        // is 45 x 61, so the 25 x 25 area from (-10, -10) comes back as 15 x 15 at (0, 0).
        const QRect expected = c.Area.intersected(QRect(0, 0, whole.Width(), whole.Height()));
        if (expected.isEmpty())
            EXPECT_TRUE(part.Empty()) << c.Angle;
        else
            EXPECT_EQ(QRect(origin, QSize(part.Width(), part.Height())), expected) << c.Angle;
        EXPECT_TRUE(SamePart(whole, part, origin)) << c.Angle;
    }
}

TEST(BitmapRotate, HighZoomComputesOnlyTheDeviceArea)
{
    // Stretched to 800000 x 480000 the whole result would hold some 5e11 pixels.
    TBitmap24 src = Numbered(50, 30);
    const int W = 800000, H = 480000;
    const double angle = 0.3;
    EXPECT_TRUE(RotateBitmap(src, W, H, angle).Empty());
    const QSize size = RotatedBitmapSize(W, H, angle);
    const QRect device(size.width() / 2 - 400, size.height() / 2 - 300, 800, 600);
    // In the memory of the device area (2 MB), not of the turned picture's bounds.
    QPoint origin;
    TBitmap24 part;
    // The limit is loose: 800 x 600 pixels of three bytes take about 1.4 MB.
    EXPECT_LT(FreshMegabytes([&] { part = RotateBitmapPart(src, W, H, angle, 0, 0, device, &origin); }), 24);
    ASSERT_EQ(part.Width(), 800);
    ASSERT_EQ(part.Height(), 600);
    EXPECT_EQ(origin, device.topLeft());
    // The middle of the turned picture shows the middle of the source.
    EXPECT_EQ(part.Pixel(400, 300) & 0xFFu, 7u);
    // Any sub-area computed on its own agrees with the larger part.
    QPoint subOrigin;
    const TBitmap24 sub = RotateBitmapPart(src, W, H, angle, 0, 0, QRect(device.topLeft() + QPoint(123, 77), QSize(64, 48)),
                                           &subOrigin);
    // Both origins are positions in the whole turned picture, so their difference, (123, 77), is
    // the place of sub within part.
    EXPECT_TRUE(SamePart(part, sub, subOrigin - origin));
}

TEST(BitmapMirror, Flags)
{
    const TBitmap24 src = Numbered(3, 2);
    TBitmap24 none = src;
    MirrorBitmap(none, false, false);
    EXPECT_TRUE(none == src);

    TBitmap24 h = src;
    MirrorBitmap(h, true, false);
    TBitmap24 v = src;
    MirrorBitmap(v, false, true);
    TBitmap24 both = src;
    MirrorBitmap(both, true, true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(h.Pixel(x, y), src.Pixel(2 - x, y));
            EXPECT_EQ(v.Pixel(x, y), src.Pixel(x, 1 - y));
            EXPECT_EQ(both.Pixel(x, y), src.Pixel(2 - x, 1 - y));
        }
    // Both flags are a half turn.
    TBitmap24 copy = src;
    // Three columns do not spread evenly over four, so this also checks that the half turn picks
    // its source columns as the stretch does, only in reverse.
    TBitmap24 halfTurn = StretchBitmap(copy, 4, 2);
    MirrorBitmap(halfTurn, true, true);
    EXPECT_TRUE(RotateBitmap(copy, 4, 2, kPi) == halfTurn);
}
