// Canvases of many megabytes sit in memory of their own: they must paint, share and outlive
// their canvas exactly as small ones do.
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/large_image.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarvok {
namespace {

TEST(LargeImage, PaintsSharesAndOutlivesItsCanvas)
{
    constexpr int W = 4200, H = 2500; // 42 MB
    QImage before, after;
    {
        TImageCanvas c(W, H, clYellow);
        ASSERT_EQ(c.Image().size(), QSize(W, H));
        EXPECT_EQ(c.Image().format(), QImage::Format_RGB32);
        for (const QPoint p : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1)})
            EXPECT_EQ(c.Image().pixel(p), qRgb(255, 255, 0));
        before = c.Image();
        c.Brush().SetColor(clBlue);
        c.Pen().SetColor(clBlue);
        c.FillRect(TRect(W - 10, H - 10, W, H));
        after = c.Image();
    }
    // The copy taken before the painting kept its pixels; the later one has the square.
    EXPECT_EQ(before.pixel(W - 1, H - 1), qRgb(255, 255, 0));
    EXPECT_EQ(after.pixel(W - 1, H - 1), qRgb(0, 0, 255));
    EXPECT_EQ(after.pixel(W - 11, H - 11), qRgb(255, 255, 0));
    // A copy that is written to takes its own pixels.
    QImage edited = after;
    edited.setPixel(0, 0, qRgb(0, 0, 0));
    EXPECT_EQ(after.pixel(0, 0), qRgb(255, 255, 0));
}

TEST(LargeImage, SizesWithoutPixelsGiveANullImage)
{
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, 100}, std::pair{INT_MAX, INT_MAX}})
        EXPECT_TRUE(NewLargeImage(w, h).isNull()) << w << " x " << h;
    EXPECT_TRUE(TImageCanvas(INT_MAX, INT_MAX).Image().isNull());
}

} // namespace
} // namespace tarvok
