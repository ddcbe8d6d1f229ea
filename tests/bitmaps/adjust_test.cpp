/*
 * Checks the byte arithmetic of the bitmap adjustments on one-pixel bitmaps, where the result can
 * be read straight from the first scan line. Tables pair a start value and an amount with the
 * expected byte, including amounts at the ends of the int range, which must saturate and not wrap.
 */
#include "platform/gdi/bitmap_adjust.h"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

// Bytes are stored blue, green, red, so p[2] is the red one.
TBitmap24 OnePixel(uint8_t b, uint8_t g, uint8_t r)
{
    TBitmap24 bmp;
    bmp.SetSize(1, 1);
    uint8_t* p = bmp.ScanLine(0);
    p[0] = b;
    p[1] = g;
    p[2] = r;
    return bmp;
}

struct TByteCase {
    int Value;
    int Amount;
    int Expected;
};

} // namespace

TEST(BitmapAdjust, ClampByte)
{
    EXPECT_EQ(ClampByte(-1), 0);
    EXPECT_EQ(ClampByte(0), 0);
    EXPECT_EQ(ClampByte(200), 200);
    EXPECT_EQ(ClampByte(256), 255);
    EXPECT_EQ(ClampByte(INT32_MIN), 0);
    EXPECT_EQ(ClampByte(INT32_MAX), 255);
}

TEST(BitmapAdjust, BrightnessTable)
{
    // The sum is clamped to 0..255: 250 + 10 gives 255 and 5 - 10 gives 0.
    const TByteCase cases[] = {
        { 10, 300, 255 }, { 200, -300, 0 }, { 100, 50, 150 }, { 250, 10, 255 }, { 5, -10, 0 }, { 77, 0, 77 },
        { 0, INT32_MAX, 255 }, { 255, INT32_MIN, 0 },
    };
    for (const auto& c : cases) {
        TBitmap24 bmp = OnePixel(uint8_t(c.Value), uint8_t(c.Value), uint8_t(c.Value));
        BrightnessBitmap(bmp, c.Amount);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(bmp.ScanLine(0)[k], c.Expected) << c.Value << " + " << c.Amount;
    }
}

TEST(BitmapAdjust, ContrastTable)
{
    // g = |127 - c| * a div 255 (truncating), pushed away from 127 or pulled towards it.
    const TByteCase cases[] = {
        { 200, 255, 255 }, { 20, 255, 0 }, { 200, -255, 127 }, { 20, -255, 127 }, { 127, 255, 127 },
        { 128, 255, 129 }, { 100, 100, 90 }, { 200, -100, 172 }, { 50, 0, 50 }, { 0, INT32_MAX, 0 },
        { 255, INT32_MIN, 0 },
    };
    // For 100 with amount 100, 27 * 100 / 255 truncates to 10, giving 90. For 255 with INT32_MIN
    // the product needs more than 32 bits, and the pull runs far past 127 down to 0.
    for (const auto& c : cases) {
        TBitmap24 bmp = OnePixel(uint8_t(c.Value), 0, 255);
        ContrastBitmap(bmp, c.Amount);
        EXPECT_EQ(bmp.ScanLine(0)[0], c.Expected) << c.Value << " contrast " << c.Amount;
        EXPECT_EQ(ContrastByte(uint8_t(c.Value), c.Amount), c.Expected);
    }
}

TEST(BitmapAdjust, GreyScaleTable)
{
    // Grey is the plain mean, rounded down: (10 + 20 + 31) / 3 = 20, and 2 / 3 = 0.
    struct {
        uint8_t B, G, R, Grey;
    } const cases[] = { { 10, 20, 31, 20 }, { 255, 255, 255, 255 }, { 0, 0, 2, 0 }, { 255, 0, 0, 85 } };
    for (const auto& c : cases) {
        TBitmap24 bmp = OnePixel(c.B, c.G, c.R);
        GrayScaleBitmap(bmp, true);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(bmp.ScanLine(0)[k], c.Grey);
    }
    // With false the pixel must stay as it was.
    TBitmap24 off = OnePixel(10, 20, 31);
    GrayScaleBitmap(off, false);
    EXPECT_EQ(off.ScanLine(0)[2], 31);
}
