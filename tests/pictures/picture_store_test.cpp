// Pictures placed through the drawing: added by code at a pixel point, and given a new bitmap.
#include "engine/shapes/picture.h"

#include "control/drawing_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {
TBitmap24 Filled(int w, int h)
{
    TBitmap24 b;
    b.SetSize(w, h);
    b.Fill(0x00FF00);
    return b;
}
} // namespace

TEST(PictureStore, AddedByCodeAtItsPixelSizeSelectedAndAnnounced)
{
    Drawing d;
    d.cad.SetZoom(2);
    int announced = -1;
    d.cad.OnShapeAdded = [&](TMyShape*& s, int count) { announced = count + (s ? 0 : 1000); };
    const int id = d.cad.AddImageShapeByCode(QStringLiteral("Logo"), TPoint(20, 40), Filled(200, 100));
    ASSERT_GE(id, 0);
    TMyShape* s = d.cad.GetShapeByID(id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ClassName(), QStringLiteral("TMyImage"));
    EXPECT_EQ(s->Name(), QStringLiteral("Logo"));
    // Corner 0 at the pixel point over the zoom, no axis mode; the size of the picture at zoom 2.
    EXPECT_EQ(s->ThePoints, (TArrMyPoint{{10, 20}, {110, 20}, {110, 70}, {10, 70}}));
    EXPECT_EQ(s->TextOutPoint, (TMyPoint{60, 80}));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(d.cad.GetSelectedShapes(), std::vector<TMyShape*>{s});
    EXPECT_EQ(d.cad.NextShapeId, id + 1);
    EXPECT_CONSISTENT(d.cad);
}

TEST(PictureStore, RefusedAddsReportNoId)
{
    Drawing d;
    EXPECT_EQ(d.cad.AddImageShapeByCode(QStringLiteral("Empty"), TPoint(0, 0), TBitmap24()), -1);
    EXPECT_EQ(d.cad.GetShapesCount(), 0);
    // A drawing without layers takes no shape: the id must not be reported as if it had.
    ASSERT_TRUE(d.cad.DeleteAllLayers());
    EXPECT_EQ(d.cad.AddImageShapeByCode(QStringLiteral("Lost"), TPoint(0, 0), Filled(4, 4)), -1);
    EXPECT_EQ(d.cad.GetShapesCount(), 0);
    EXPECT_CONSISTENT(d.cad);
}

TEST(PictureStore, SetMyImageOnlyForAPictureShape)
{
    Drawing d;
    TMyShape& rect = d.Add("TMyRectangle", {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TMyShape& pic = d.Add("TMyImage", {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    const TBitmap24 b = Filled(30, 20);
    EXPECT_FALSE(d.cad.SetMyImage(rect.ShapeId, &b));
    EXPECT_FALSE(d.cad.SetMyImage(999, &b));
    const int repaints = d.host.repaints;
    EXPECT_TRUE(d.cad.SetMyImage(pic.ShapeId, &b));
    EXPECT_GT(d.host.repaints, repaints);
    const auto& image = static_cast<const TMyImage&>(pic);
    EXPECT_EQ(image.Bitmap().Width(), 30);
    EXPECT_EQ(pic.ThePoints, (TArrMyPoint{{5, 5}, {35, 5}, {35, 25}, {5, 25}}));
    // No bitmap: the picture goes, the rectangle stays.
    EXPECT_TRUE(d.cad.SetMyImage(pic.ShapeId, nullptr));
    EXPECT_TRUE(image.Bitmap().Empty());
    EXPECT_EQ(pic.ThePoints, (TArrMyPoint{{5, 5}, {35, 5}, {35, 25}, {5, 25}}));
    EXPECT_CONSISTENT(d.cad);
}
