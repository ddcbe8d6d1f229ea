// The vector backend drawn onto a picture, where its output can be read back: pen modes as
// they would act on white paper, clipping, mirrored and transparent bitmaps, and figures and
// region fills landing on the raster rules' pixels.
#include "platform/gdi/vector_painter_device.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace tarvok {
namespace {

struct TVectorPage {
    QImage Image{40, 40, QImage::Format_RGB32};
    QPainter Painter;
    std::optional<TVectorPainterCanvas> Canvas;
    TVectorPage()
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
        Canvas.emplace(Painter, Image.rect());
    }
    const QImage& Done()
    {
        Canvas.reset();
        Painter.end();
        return Image;
    }
    uint32_t At(int x, int y) const { return Image.pixel(x, y) & 0xFFFFFF; }
};

TEST(VectorDevice, PenModesLeaveWhatTheyWouldOnWhitePaper)
{
    const struct {
        TPenMode Mode;
        uint32_t Expected;   // 0xRRGGBB, for a red fill
    } cases[] = {
        {TPenMode::pmCopy, 0xFF0000},  {TPenMode::pmNotXor, 0xFF0000}, {TPenMode::pmMask, 0xFF0000},
        {TPenMode::pmXor, 0x00FFFF},   {TPenMode::pmNotCopy, 0x00FFFF}, {TPenMode::pmNotMask, 0x00FFFF},
        {TPenMode::pmBlack, 0x000000}, {TPenMode::pmNot, 0x000000},     {TPenMode::pmWhite, 0xFFFFFF},
        {TPenMode::pmNop, 0x00FF00},   {TPenMode::pmMerge, 0x00FF00},   {TPenMode::pmMergeNotPen, 0x00FF00},
    };
    for (const auto& c : cases) {
        TVectorPage page;
        TCanvas& canvas = *page.Canvas;
        canvas.Brush().SetColor(clLime);
        canvas.FillRect(TRect(0, 0, 40, 40));
        canvas.Pen().SetStyle(TPenStyle::psClear);
        canvas.Pen().SetMode(c.Mode);
        canvas.Brush().SetColor(clRed);
        canvas.Rectangle(5, 5, 30, 30);
        page.Done();
        EXPECT_EQ(page.At(15, 15), c.Expected) << PenModeName(c.Mode);
    }
}

TEST(VectorDevice, FiguresAndRegionFillsLandOnTheirPixels)
{
    TVectorPage page;
    TCanvas& canvas = *page.Canvas;
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(clRed);
    // The box keeps inside its right and bottom edges; its outline is one pixel.
    canvas.Rectangle(2, 2, 12, 10);
    canvas.Brush().SetColor(clBlue);
    canvas.FillRect(TRect(20, 20, 25, 23));
    const QImage& image = page.Done();
    QRect black, red, blue, other;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t p = page.At(x, y);
            if (p != 0xFFFFFF)
                (p == 0 ? black : p == 0xFF0000 ? red : p == 0x0000FF ? blue : other) |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(black, QRect(2, 2, 10, 8));
    EXPECT_EQ(red, QRect(3, 3, 8, 6));
    EXPECT_EQ(blue, QRect(20, 20, 5, 3));
    EXPECT_TRUE(other.isEmpty());
}

TEST(VectorDevice, ClipMirrorAndTransparentColourOfBitmaps)
{
    TBitmap24 bmp;
    ASSERT_TRUE(bmp.SetSize(2, 1));
    bmp.Fill(0x0000FF);   // red, as 0x00BBGGRR
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(255, 0, 0));
    two.setPixel(1, 0, qRgb(0, 0, 255));
    const TBitmap24 pair(two);

    TVectorPage page;
    TCanvas& canvas = *page.Canvas;
    // Mirrored: the blue pixel comes first.
    canvas.StretchDraw(TRect(20, 0, 0, 10), pair);
    // Blue left out: only the red half lands.
    canvas.StretchDrawTransparent(TRect(0, 20, 20, 30), pair, TColor(0xFF0000));
    canvas.IntersectClipRect(TRect(30, 30, 35, 35));
    canvas.StretchDraw(TRect(25, 25, 40, 40), bmp);
    page.Done();
    EXPECT_EQ(page.At(5, 5), 0x0000FFu);
    EXPECT_EQ(page.At(15, 5), 0xFF0000u);
    EXPECT_EQ(page.At(5, 25), 0xFF0000u);
    EXPECT_EQ(page.At(15, 25), 0xFFFFFFu);
    EXPECT_EQ(page.At(32, 32), 0xFF0000u);
    EXPECT_EQ(page.At(27, 27), 0xFFFFFFu);
    EXPECT_EQ(page.At(37, 37), 0xFFFFFFu);
}

} // namespace
} // namespace tarvok
