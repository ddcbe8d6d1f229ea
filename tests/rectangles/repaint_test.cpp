// Every class of the line and rectangle families in one drawing: a repaint of any part of
// the view equals that part of a full repaint, so the painted bounds hold arrow heads,
// wide pens, gradients and texts; and painting leaves every point as it was.
#include "engine/control/mycad.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/rectangles.h"
#include "platform/gdi/image_canvas.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace tarvok;

namespace {

struct Drawing {
    TMyCAD cad;
    Drawing()
    {
        cad.NewLayer(QStringLiteral("Warstwa 1"), true);
        cad.SetPixelSize(400, 300);
        cad.SetArrowStyle(TArrowStyle::ADouble);
        cad.SetArrowLength(40);
        cad.SetArrowAngle(35);
        cad.SetArrowOffset(4);
    }
    TMyShape& add(const char* cls, TArrMyPoint pts, int penWidth)
    {
        TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(cls), nullptr);
        s->ThePoints = std::move(pts);
        s->FinishCreate({}, {});
        s->Pen().SetWidth(penWidth);
        return *s;
    }
    QImage paint(const TRect& r)
    {
        cad.NormalizeShapesBeforePaint();
        cad.DrawOffscreen(r);
        return cad.MytmpBitmap()->Image().copy();
    }
};

TEST(Repaint, PartOfTheViewEqualsTheFullRepaint)
{
    Drawing d;
    d.add("TMyLine", {{20, 30}, {150, 70}}, 3);                 // heads reach outside the points
    d.add("TMyLine", {{200, 20}, {200, 120}}, 1).SetInfo(QStringLiteral("L1"));
    TMyShape& poly = d.add("TMyPolyLine", {{30, 200}, {90, 150}, {130, 260}}, 5);
    static_cast<TMyLine&>(poly).SetArrowStyle(TArrowStyle::ALeft);
    d.add("TMyFreeLine", {{300, 30}, {310, 36}, {330, 33}, {350, 50}}, 2);
    TMyShape& polygon = d.add("TMyPolygon", {{240, 150}, {380, 170}, {260, 280}, {360, 260}, {240, 150}}, 4);
    polygon.Brush().SetColor(clYellow);
    TMyShape& rect = d.add("TMyRectangle", {{60, 90}, {180, 90}, {180, 140}, {60, 140}}, 2);
    rect.SetColorBegin(clRed);
    rect.SetGradientStyle(TGradientStyle::gsRadialC);
    rect.SetAngle(0.4f);
    TMyShape& ellipse = d.add("TMyEllipse", {{150, 180}, {230, 180}, {230, 290}, {150, 290}}, 3);
    ellipse.Brush().SetStyle(TBrushStyle::bsClear);
    ellipse.SetGradientStyle(TGradientStyle::gsLinearV);
    ellipse.SetAngle(-0.7f);
    ellipse.SetInfo(ellipse.GetInfo());
    std::vector<TArrMyPoint> before;
    for (const auto& s : d.cad.MyShapes())
        before.push_back(s->ThePoints);

    const QImage full = d.paint(TRect(0, 0, 400, 300));
    QRandomGenerator rng(99);
    for (int i = 0; i < 40; ++i) {
        const int l = int(rng.bounded(380)), t = int(rng.bounded(280));
        const TRect r(l, t, l + 1 + int(rng.bounded(400 - l)), t + 1 + int(rng.bounded(300 - t)));
        const QImage part = d.paint(r);
        ASSERT_EQ(part, full.copy(r.ToQRect())) << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom;
    }
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(d.cad.MyShapes()[i]->ThePoints, before[i]);
}

// A gradient is clipped to its own shape however many clipped gradients came before it.
TEST(Repaint, EachGradientStaysInsideItsShape)
{
    Drawing d;
    TMyShape& first = d.add("TMyRectangle", {{60, 90}, {180, 90}, {180, 140}, {60, 140}}, 1);
    first.SetGradientStyle(TGradientStyle::gsRadialC);
    TMyShape& ellipse = d.add("TMyEllipse", {{150, 180}, {230, 180}, {230, 290}, {150, 290}}, 1);
    ellipse.Brush().SetStyle(TBrushStyle::bsClear);
    ellipse.SetGradientStyle(TGradientStyle::gsLinearV);
    ellipse.SetAngle(-0.7f);
    const QImage both = d.paint(TRect(0, 0, 400, 300));
    first.SetVisible(false);
    const QImage alone = d.paint(TRect(0, 0, 400, 300));
    EXPECT_EQ(both.copy(140, 170, 100, 125), alone.copy(140, 170, 100, 125));
    // Just outside the turned ellipse, inside its gradient image's box.
    EXPECT_EQ(both.pixel(143, 205) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
