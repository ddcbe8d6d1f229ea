/*
 * Checks gradient drawing in three layers that build on each other: a colour ramp between two
 * ends, a function that maps a pixel of a style's bitmap to a ramp index, and the bitmap whose
 * pixels come from both. The ramp and index tests pin known values, so a failure in the bitmap
 * tests alone points to how the two are joined. The tests share no state.
 */
#include "engine/shapes/gradient.h"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

uint32_t PixelOf(const TBitmap24& bmp, int x, int y)
{
    return bmp.Pixel(x, y);
}

} // namespace

TEST(GradientRamp, WhiteToBlack)
{
    const TGradientRamp ramp = MakeGradientRamp(clWhite, clBlack);
    EXPECT_EQ(ramp[0], 0xFFFFFFu);
    // 255 + (128 * -255) div 255 = 127 in every channel.
    EXPECT_EQ(ramp[128], 0x7F7F7Fu);
    EXPECT_EQ(ramp[255], 0x000000u);
}

TEST(GradientRamp, ChannelsTruncateTowardZero)
{
    const TGradientRamp ramp = MakeGradientRamp(clRed, clBlue);
    // Each channel starts at its begin value and moves by index times difference divided by 255.
    // At index 1 red is 255 + (1 * -255) / 255 = 254 and blue is 0 + (1 * 255) / 255 = 1.
    EXPECT_EQ(ramp[1], RGB(254, 0, 1));
    EXPECT_EQ(ramp[100], RGB(255 - 100, 0, 100));
    // System colours are resolved before the ramp is built.
    EXPECT_EQ(MakeGradientRamp(clBtnFace, clBlack)[0], ColorToRGB(clBtnFace));
}

TEST(GradientStyles, Sizes)
{
    const struct {
        TGradientStyle Style;
        int W, H;
    } cases[] = {
        { TGradientStyle::gsRadialC, 362, 362 },   { TGradientStyle::gsRadialT, 362, 181 },
        { TGradientStyle::gsRadialB, 362, 181 },   { TGradientStyle::gsRadialL, 181, 362 },
        { TGradientStyle::gsRadialR, 181, 362 },   { TGradientStyle::gsRadialTL, 181, 181 },
        { TGradientStyle::gsRadialTR, 181, 181 },  { TGradientStyle::gsRadialBL, 181, 181 },
        { TGradientStyle::gsRadialBR, 181, 181 },  { TGradientStyle::gsLinearH, 1, 256 },
        { TGradientStyle::gsLinearV, 256, 1 },     { TGradientStyle::gsReflectedH, 1, 512 },
        { TGradientStyle::gsReflectedV, 512, 1 },  { TGradientStyle::gsDiagonalLF, 128, 129 },
        { TGradientStyle::gsDiagonalLB, 128, 129 }, { TGradientStyle::gsDiagonalRF, 256, 256 },
        { TGradientStyle::gsDiagonalRB, 256, 256 }, { TGradientStyle::gsArrowL, 129, 256 },
        { TGradientStyle::gsArrowR, 129, 256 },    { TGradientStyle::gsArrowU, 256, 129 },
        { TGradientStyle::gsArrowD, 256, 129 },    { TGradientStyle::gsDiamond, 256, 256 },
        { TGradientStyle::gsButterfly, 256, 256 }, { TGradientStyle::gsNone, 0, 0 },
    };
    // Raising the style count without adding a row here stops the build.
    static_assert(std::size(cases) == kGradientStyleCount);
    for (const auto& c : cases) {
        EXPECT_EQ(GradientBitmapSize(c.Style), QSize(c.W, c.H)) << int(c.Style);
        TBitmap24 bmp;
        MakeGradientBitmap(clWhite, clBlack, c.Style, bmp);
        EXPECT_EQ(QSize(bmp.Width(), bmp.Height()), QSize(c.W, c.H)) << int(c.Style);
    }
    // A number outside the enumeration must give an empty size, as gsNone does, and not fall
    // through to some other style.
    EXPECT_EQ(GradientBitmapSize(static_cast<TGradientStyle>(200)), QSize(0, 0));
}

TEST(GradientStyles, SampledRampIndexes)
{
    using S = TGradientStyle;
    // For the radial styles the index is the truncated distance from the centre. gsRadialC is 362
    // pixels wide, so its centre lies at 180.5: pixel (0, 180) is about 180.5 away and gives 180,
    // a corner about 255.3 away and gives 255. gsRadialTL measures from (0, 0), so (3, 4) gives 5.
    // Coordinates outside the bitmap give -1; gsLinearH is one pixel wide, so x = 1 is already
    // outside.
    const struct {
        S Style;
        int X, Y, Index;
    } cases[] = {
        // The two middle pixels of the middle row are the begin colour; corners reach the end.
        { S::gsRadialC, 180, 180, 0 }, { S::gsRadialC, 181, 180, 0 }, { S::gsRadialC, 0, 361, 255 },
        { S::gsRadialC, 361, 0, 255 }, { S::gsRadialC, 0, 180, 180 }, { S::gsRadialT, 181, 0, 0 }, { S::gsRadialB, 180, 180, 0 },
        { S::gsRadialL, 0, 181, 0 }, { S::gsRadialR, 180, 180, 0 }, { S::gsRadialTL, 3, 4, 5 },
        { S::gsRadialBR, 180, 180, 0 }, { S::gsRadialBR, 0, 0, 255 },
        { S::gsLinearH, 0, 200, 200 }, { S::gsLinearV, 37, 0, 37 },
        { S::gsReflectedH, 0, 0, 255 }, { S::gsReflectedH, 0, 255, 0 }, { S::gsReflectedH, 0, 256, 0 },
        { S::gsReflectedH, 0, 511, 255 }, { S::gsReflectedV, 300, 0, 44 },
        { S::gsDiagonalLF, 0, 0, 127 }, { S::gsDiagonalLF, 127, 0, 0 }, { S::gsDiagonalLF, 0, 128, 255 },
        { S::gsDiagonalLB, 127, 128, 255 }, { S::gsDiagonalRF, 10, 250, 240 }, { S::gsDiagonalRB, 0, 0, 255 },
        { S::gsArrowL, 128, 0, 127 }, { S::gsArrowL, 0, 255, 255 }, { S::gsArrowR, 0, 127, 0 },
        { S::gsArrowU, 0, 0, 255 }, { S::gsArrowU, 255, 128, 127 }, { S::gsArrowD, 127, 0, 0 },
        { S::gsDiamond, 0, 0, 255 }, { S::gsDiamond, 127, 127, 1 }, { S::gsDiamond, 128, 128, 1 },
        { S::gsDiamond, 255, 0, 255 }, { S::gsButterfly, 0, 0, 128 }, { S::gsButterfly, 255, 0, 128 },
        { S::gsButterfly, 0, 255, 127 }, { S::gsButterfly, 255, 255, 128 },
        { S::gsNone, 0, 0, -1 }, { S::gsLinearH, 1, 0, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradientRampIndex(c.Style, c.X, c.Y), c.Index) << int(c.Style) << " at " << c.X << "," << c.Y;
}

TEST(GradientStyles, EveryEntryIsARampIndex)
{
    // Relies on the styles being numbered from 0 without gaps up to the count. gsNone has a size
    // of 0 x 0, so its pixel loops do not run.
    for (int s = 0; s < kGradientStyleCount; ++s) {
        const auto style = static_cast<TGradientStyle>(s);
        const QSize size = GradientBitmapSize(style);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const int i = GradientRampIndex(style, x, y);
                // ASSERT ends the test at the first bad pixel; the largest bitmap has 362 * 362 =
                // 131044 of them, and EXPECT could print a failure for each.
                ASSERT_GE(i, 0) << s << " at " << x << "," << y;
                ASSERT_LE(i, 255) << s << " at " << x << "," << y;
            }
    }
}

TEST(GradientBitmap, PixelsAreRampEntries)
{
    TBitmap24 bmp;
    MakeGradientBitmap(clWhite, clBlack, TGradientStyle::gsReflectedH, bmp);
    // End colour at the top and bottom edges, begin colour across the middle.
    EXPECT_EQ(PixelOf(bmp, 0, 0), 0x000000u);
    EXPECT_EQ(PixelOf(bmp, 0, 511), 0x000000u);
    EXPECT_EQ(PixelOf(bmp, 0, 255), 0xFFFFFFu);
    EXPECT_EQ(PixelOf(bmp, 0, 256), 0xFFFFFFu);

    const TGradientRamp ramp = MakeGradientRamp(clRed, clLime);
    MakeGradientBitmap(clRed, clLime, TGradientStyle::gsDiamond, bmp);
    // Towards the middle the index falls as x and y grow, here 255 - 100 - 30 = 125. Beyond the
    // middle it rises again, here 200 + 200 - 255 = 145.
    EXPECT_EQ(PixelOf(bmp, 100, 30), ramp[255 - 100 - 30]);
    EXPECT_EQ(PixelOf(bmp, 200, 200), ramp[200 + 200 - 255]);
}

TEST(GradientBitmap, NoneEmptiesTheBitmap)
{
    TBitmap24 bmp;
    MakeGradientBitmap(clWhite, clBlack, TGradientStyle::gsRadialC, bmp);
    // Without this check the test would also pass if the first call had drawn nothing.
    ASSERT_FALSE(bmp.Empty());
    MakeGradientBitmap(clWhite, clBlack, TGradientStyle::gsNone, bmp);
    EXPECT_TRUE(bmp.Empty());
}
