// The XOR preview list: drawing an item again takes it away, and replaying the list over a
// picture gives what drawing the items there in XOR gives.
#include "canvas_test_util.h"

#include "platform/gdi/xor_overlay.h"

#include <gtest/gtest.h>

namespace tarvok {
namespace {

void RubberBandPen(TCanvas& c)
{
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Pen().SetColor(clWhite);
    c.Pen().SetStyle(TPenStyle::psDot);
    c.Pen().SetWidth(1);
    c.Pen().SetMode(TPenMode::pmXor);
}

TEST(XorOverlay, DrawingAnItemAgainRemovesIt)
{
    TXorOverlay overlay;
    TOverlayCanvas c(overlay, QRect(0, 0, 100, 100));
    RubberBandPen(c);
    c.Rectangle(10, 10, 50, 40);
    c.MoveTo(0, 0);
    c.LineTo(30, 30);
    EXPECT_EQ(overlay.Count(), 2u);
    c.Rectangle(10, 10, 50, 40);   // erases the first one
    EXPECT_EQ(overlay.Count(), 1u);
    c.Rectangle(10, 10, 50, 41);   // a different one stays
    EXPECT_EQ(overlay.Count(), 2u);
    const QRect dirty = overlay.TakeDirtyRect();
    EXPECT_TRUE(dirty.contains(QRect(10, 10, 41, 31)));
    EXPECT_TRUE(overlay.TakeDirtyRect().isNull());

    // Marks drawn in copy mode are not erased by drawing them again.
    c.Pen().SetMode(TPenMode::pmCopy);
    c.Rectangle(1, 1, 5, 5);
    c.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(overlay.Count(), 4u);
    overlay.Clear();
    EXPECT_TRUE(overlay.IsEmpty());
}

TEST(XorOverlay, ReplayPaintsWhatXorDrawingPaints)
{
    const QImage background = test::Noise(80, 60);
    auto draw = [](TCanvas& c) {
        RubberBandPen(c);
        c.Rectangle(5, 5, 70, 50);
        c.Ellipse(20, 10, 60, 45);
        c.Pen().SetMode(TPenMode::pmNotXor);
        c.Pen().SetColor(clRed);
        c.Pen().SetWidth(2);
        c.Rectangle(30, 30, 40, 40);
    };
    TImageCanvas direct(background);
    draw(direct);

    TXorOverlay overlay;
    TOverlayCanvas oc(overlay, QRect(0, 0, 80, 60));
    draw(oc);
    QImage replayed = background;
    {
        QPainter p(&replayed);
        overlay.Replay(p, replayed.rect());
    }
    EXPECT_EQ(replayed, direct.Image());

    // The same outlines drawn again leave nothing to replay.
    draw(oc);
    EXPECT_TRUE(overlay.IsEmpty());
}

} // namespace
} // namespace tarvok
