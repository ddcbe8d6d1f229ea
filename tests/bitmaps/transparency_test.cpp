/*
 * Checks how a bitmap settles its transparent colour and how PaintImage turns that colour into
 * alpha. In automatic mode the colour is read from the bottom-left pixel; setting a colour or
 * fixing the mode stores one instead, and going back to automatic resets the stored value to
 * clDefault.
 */
#include "platform/gdi/bitmap_transparency.h"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

TBitmap24 Filled(int w, int h, uint32_t rgb)
{
    TBitmap24 bmp;
    bmp.SetSize(w, h);
    bmp.Fill(rgb);
    return bmp;
}

} // namespace

TEST(BitmapTransparency, ModeFollowsTheColour)
{
    TBitmap24 bmp = Filled(4, 4, clBlue);
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmAuto);
    // Automatic: the bottom-left pixel.
    uint8_t* corner = bmp.ScanLine(3);
    corner[0] = 0;
    corner[1] = 0xFF;
    corner[2] = 0;
    EXPECT_EQ(bmp.TransparentColor(), clLime);

    bmp.SetTransparentColor(clRed);
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(bmp.TransparentColor(), clRed);
    bmp.SetTransparentColor(clDefault);
    EXPECT_EQ(bmp.TransparentMode(), TTransparentMode::tmAuto);

    // Fixing the mode keeps the colour that was reported.
    bmp.SetTransparentMode(TTransparentMode::tmFixed);
    EXPECT_EQ(bmp.StoredTransparentColor(), clLime);
    bmp.SetTransparentMode(TTransparentMode::tmAuto);
    EXPECT_EQ(bmp.StoredTransparentColor(), clDefault);
    // An empty bitmap has no corner pixel to read, so its automatic colour is white.
    EXPECT_EQ(TBitmap24().TransparentColor(), clWhite);
}

TEST(BitmapTransparency, PaintImageClearsOnlyTheTransparentColour)
{
    TBitmap24 bmp = Filled(3, 1, clWhite);
    bmp.ScanLine(0)[3 * 1 + 2] = 0;   // middle pixel cyan
    // Transparent is still off here, so the image gets no alpha channel at all.
    EXPECT_FALSE(PaintImage(bmp).hasAlphaChannel());

    bmp.SetTransparent(true);
    bmp.SetTransparentColor(clWhite);
    const QImage img = PaintImage(bmp);
    ASSERT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(2, 0)), 0);
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 255, 255));
}
