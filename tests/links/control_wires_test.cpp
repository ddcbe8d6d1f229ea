// Wires painted by the drawing control: the screen paint normalises their routes first,
// and a partial repaint draws the same hops as a full one, even where the wire that
// decides a hop lies outside the repainted area.
#include "links_fixture.h"

#include "platform/gdi/image_canvas.h"

#include <QImage>
#include <QPainter>

using namespace tarvok;
using tarvok::testing::Wiring;

TEST(ControlWires, TheScreenPaintCleansRoutesAndPrintingLeavesThem)
{
    Wiring w;
    w.cad.SetPixelSize(400, 300);
    TMyLinkLine& line = w.Wire({{20, 100}, {20, 100}, {20, 100}, {380, 100}});
    // Drawing off-screen (what printing and export do) keeps the points as stored.
    w.cad.DrawOffscreen(TRect(0, 0, 400, 300));
    EXPECT_EQ(line.ThePoints.size(), 4u);
    QImage screen(400, 300, QImage::Format_RGB32);
    QPainter painter(&screen);
    ASSERT_TRUE(w.cad.Paint(painter, TRect(0, 0, 400, 300)));
    EXPECT_EQ(line.ThePoints, (TArrMyPoint{{20, 100}, {380, 100}}));
    EXPECT_CONSISTENT(w.cad);
}

TEST(ControlWires, PartialRepaintsHopLikeFullOnes)
{
    Wiring w;
    w.cad.SetPixelSize(400, 300);
    w.cad.Pen().SetWidth(1);
    w.Wire({{20, 100}, {380, 100}});
    // The hop over x 150 swallows the crossing at 160; 300 gets its own.
    w.Wire({{150, 20}, {150, 200}});
    w.Wire({{160, 20}, {160, 200}});
    w.Wire({{300, 20}, {300, 200}});
    w.cad.DrawOffscreen(TRect(0, 0, 400, 300));
    const QImage full = w.cad.MytmpBitmap()->Image().copy();
    for (const TRect& part : {TRect(156, 60, 400, 140), TRect(0, 0, 155, 300), TRect(140, 80, 170, 120)}) {
        w.cad.DrawOffscreen(part);
        const QImage partial = w.cad.MytmpBitmap()->Image();
        EXPECT_EQ(partial, full.copy(part.ToQRect())) << part.Left << "," << part.Top;
    }
    // The hop itself: pixels above the horizontal wire near 150 and 300, none near 160's.
    const QRgb background = full.pixel(390, 290);
    const auto inked = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (full.pixel(x, y) != background && x != 150 && x != 160 && x != 300)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(143, 157, 92, 96));
    EXPECT_TRUE(inked(293, 307, 92, 96));
    EXPECT_FALSE(inked(159, 168, 92, 99));
}
