// Measurement texts of the line family: a line's length, nothing for polylines, and a
// polygon's area as the pixels its fill and outline cover.
#include "engine/shapes/lines.h"

#include "common/fake_shape_host.h"
#include "common/fresh_memory.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace tarvok;
using tarvok::testing::FreshMegabytes;
using tarvok::testing::TFakeShapeHost;

namespace {

TEST(LineMeasure, LineLengthBecomesItsInfo)
{
    TFakeShapeHost host;
    TMyLine& l = host.Add<TMyLine>({{0, 0}, {96, 0}});
    EXPECT_EQ(l.GetInfo().toStdString(), "    25.40 mm");
    EXPECT_EQ(l.Info(), l.GetInfo());
    host.zoom = 2;   // the length is the drawing's, not the screen's
    EXPECT_EQ(l.GetInfo().toStdString(), "    25.40 mm");
    host.unit = TUnits::pixel;
    EXPECT_EQ(l.GetInfo().toStdString(), "       96 pixel(s)");

    TMyPolyLine& p = host.Add<TMyPolyLine>({{0, 0}, {96, 0}});
    p.SetInfo(QStringLiteral("kept"));
    EXPECT_EQ(p.GetInfo(), QString());
    EXPECT_EQ(p.Info(), QStringLiteral("kept"));
}

struct AreaCase {
    TUnits unit;
    double ratio;
    const char* text;
};

// A 96 x 96 unit square covers 96 x 96 pixels: its right and bottom outline lie just
// outside the frame of its size.
TEST(LineMeasure, PolygonAreaPerUnit)
{
    const AreaCase cases[] = {{TUnits::pixel, 1, "Area=  9216.00pixel(s)2"}, {TUnits::mm, 1, "Area=   645.16mm2"},
                              {TUnits::cm, 1, "Area=     6.45cm2"},          {TUnits::dm, 1, "Area=     0.06dm2"},
                              {TUnits::m, 1, "Area=     0.00m2"},            {TUnits::inch, 1, "Area=     1.00inch2"},
                              {TUnits::cm, 10, "Area=   645.16cm2"},         {TUnits::pixel, 2, "Area= 36864.00pixel(s)2"}};
    for (const AreaCase& c : cases) {
        TFakeShapeHost host;
        host.unit = c.unit;
        host.ratio = c.ratio;
        TMyPolygon& p = host.Add<TMyPolygon>({{10, 20}, {106, 20}, {106, 116}, {10, 116}, {10, 20}});
        EXPECT_EQ(p.GetInfo().toStdString(), c.text);
        EXPECT_EQ(p.Info().toStdString(), c.text);
    }
}

// What painting the polygon, moved to the origin and rounded, colours in a frame of its size.
int64_t PaintedPixels(const TMyPolygon& p)
{
    const TMyRect b = MyPointsBounds(p.ThePoints);
    const int W = Round(p.GetWidth()), H = Round(p.GetHeight());
    if (W <= 0 || H <= 0)
        return 0;
    TImageCanvas canvas(W, H, clWhite);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(clBlack);
    TArrPoint pts;
    for (const TMyPoint& q : p.ThePoints)
        pts.push_back({Round(q.X + (-b.Left)), Round(q.Y + (-b.Top))});
    canvas.Polygon(pts);
    const QImage& img = canvas.Image();
    int64_t n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST(LineMeasure, AreaCountEqualsThePaintedPixels)
{
    TFakeShapeHost host;
    std::vector<TArrMyPoint> shapes = {
        {{0.4f, 0.6f}, {40.5f, 3.5f}, {33.2f, 27.9f}, {0.4f, 0.6f}},
        {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}, {50, 0}},   // self-intersecting star
        {{0, 0}, {60, 0}, {60, 1}, {0, 1}, {0, 0}},                   // one unit high
        {{3, 3}, {40, 9}, {12, 12}, {44, 30}, {1, 25}, {3, 3}},
    };
    QRandomGenerator rng(20240601);
    for (int i = 0; i < 20; ++i) {
        TArrMyPoint pts;
        const int n = 3 + int(rng.bounded(8));
        for (int k = 0; k < n; ++k)
            pts.push_back({float(rng.bounded(120.0) - 10), float(rng.bounded(90.0) + 5)});
        pts.push_back(pts.front());
        shapes.push_back(pts);
    }
    for (const TArrMyPoint& pts : shapes) {
        TMyPolygon& p = host.Add<TMyPolygon>(pts);
        const TArrMyPoint before = p.ThePoints;
        const TMyPoint textAt = p.TextOutPoint;
        EXPECT_EQ(p.CoveredPixels(), PaintedPixels(p)) << "polygon " << p.ShapeNo;
        // Measured on a copy: the points stay bit-identical.
        EXPECT_EQ(p.ThePoints, before);
        EXPECT_EQ(p.TextOutPoint, textAt);
    }
}

TEST(LineMeasure, AreaOfAHugePolygonNeedsNoImageOfItsSize)
{
    TFakeShapeHost host;
    host.unit = TUnits::pixel;
    // 200 000 units square: an image of its size would take 40 GB.
    TMyPolygon& p = host.Add<TMyPolygon>({{0, 0}, {2e5f, 0}, {2e5f, 2e5f}, {0, 2e5f}, {0, 0}});
    // Measured row by row in a few megabytes. (Its time is BM_Meas_HugePolygonArea's.)
    EXPECT_LT(FreshMegabytes([&] { EXPECT_EQ(p.CoveredPixels(), int64_t(200000) * 200000); }), 50);
    EXPECT_EQ(p.GetInfo().toStdString(), "Area=40000000000.00pixel(s)2");
    // Beyond any drawing's size the count is estimated from the exact area and the outline.
    TMyPolygon& q = host.Add<TMyPolygon>({{0, 0}, {1e8f, 0}, {0, 1e8f}, {0, 0}});
    const double exact = 0.5e16;
    EXPECT_NEAR(double(q.CoveredPixels()), exact, exact * 1e-6);
    // A polygon without area covers nothing.
    EXPECT_EQ(host.Add<TMyPolygon>({{5, 5}, {50, 5}, {5, 5}}).CoveredPixels(), 0);
    EXPECT_EQ(host.Add<TMyPolygon>().CoveredPixels(), 0);
}

} // namespace
