// Wide pens on the raster canvas: the pixels of straight strokes, ends and corners; round
// pens cover what lies within half the width of the line and nothing further; every pixel
// comes once under XOR; and any part of the picture repainted alone, at any zoom, width,
// join and end, equals that part of the whole picture.
#include "platform/gdi/image_canvas.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>
#include <cmath>
#include <string>

namespace tarvok {
namespace {

// One line per row: '.' white, '#' anything else.
std::string Picture(const QImage& image)
{
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        // The mask drops the alpha byte, so a pixel counts as white by its colour alone. Every row
        // ends with a line feed, the last one included.
        for (int x = 0; x < image.width(); ++x)
            rows += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
        rows += '\n';
    }
    return rows;
}

// The same test as in Picture for a single pixel, so black, navy or any other colour but pure
// white counts as painted.
bool Painted(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

// The picture also sets the canvas size: its first row gives the width and the number of rows the
// height. All rows of a case must therefore be equally long.
struct TPictureCase {
    const char* name;
    TGeometricPen pen;
    std::vector<TPoint> points;
    QStringList picture;
};

TEST(WideStroke, StraightLinesEndsAndCorners)
{
    // The pictures follow half-open spans: a pixel on the left or upper edge of the stroke is
    // painted, one on the right or lower edge is not. Width 2 at y = 2 spans 1 to 3 and paints
    // rows 1 and 2; flat ends from x = 2 to 8 paint columns 2 to 7. Square ends at width 3 span
    // 0.5 to 9.5 and paint columns 1 to 9.
    const TPictureCase cases[] = {
        {"flat ends keep to the points; width 3 covers 3 rows",
         {TPenStyle::psSolid, 3, clBlack, TPenJoin::Round, TPenEndCap::Flat},
         {{2, 2}, {8, 2}},
         {"..........", "..######..", "..######..", "..######..", ".........."}},
        {"width 2 covers 2 rows, the upper on the line",
         {TPenStyle::psSolid, 2, clBlack, TPenJoin::Round, TPenEndCap::Flat},
         {{2, 2}, {8, 2}},
         {"..........", "..######..", "..######..", "..........", ".........."}},
        {"square ends reach half the width beyond the points",
         {TPenStyle::psSolid, 3, clBlack, TPenJoin::Round, TPenEndCap::Square},
         {{2, 2}, {8, 2}},
         {"...........", ".#########.", ".#########.", ".#########.", "..........."}},
        {"round ends",
         {TPenStyle::psSolid, 5, clBlack, TPenJoin::Round, TPenEndCap::Round},
         {{3, 3}, {7, 3}},
         {"...........", "..#######..", ".#########.", ".#########.", ".#########.", "..#######..", "..........."}},
        {"a vertical line, square ends",
         {TPenStyle::psSolid, 2, clBlack, TPenJoin::Round, TPenEndCap::Square},
         {{2, 1}, {2, 4}},
         {".##..", ".##..", ".##..", ".##..", ".##..", "....."}},
        {"a miter fills the outer corner",
         {TPenStyle::psSolid, 3, clBlack, TPenJoin::Miter, TPenEndCap::Flat},
         {{1, 2}, {5, 2}, {5, 6}},
         {".......", ".######", ".######", ".######", "....###", "....###", "......."}},
        {"a bevel cuts it",
         {TPenStyle::psSolid, 3, clBlack, TPenJoin::Bevel, TPenEndCap::Flat},
         {{1, 2}, {5, 2}, {5, 6}},
         {".......", ".#####.", ".######", ".######", "....###", "....###", "......."}},
    };
    for (const TPictureCase& c : cases) {
        const int w = c.picture[0].size(), h = int(c.picture.size());
        TImageCanvas canvas(w, h);
        canvas.SelectGeometricPen(c.pen);
        canvas.Polyline(c.points);
        EXPECT_EQ(Picture(canvas.Image()), (c.picture.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString()) << c.name;
    }
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    // Projects p on the line and clamps to the segment, so beyond an end the distance is taken to
    // that end point. Two equal points would divide by zero; t = 0 then measures the distance to
    // a.
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
    const QPointF q = a + d * t - p;
    return std::hypot(q.x(), q.y());
}

TEST(WideStroke, RoundPensCoverWhatLiesWithinHalfTheWidth)
{
    // The fixed seed lets a failing polyline be drawn again.
    QRandomGenerator rng(5);
    for (int width : {2, 3, 4, 6, 9}) {
        std::vector<TPoint> pts;
        // The upper bound is exclusive, so coordinates run from 10 to 69. The widest pen, 9,
        // reaches 4.5 further, and the whole stroke stays inside the 80 x 80 canvas.
        for (int i = 0; i < 7; ++i)
            pts.push_back(TPoint(rng.bounded(10, 70), rng.bounded(10, 70)));
        TImageCanvas c(80, 80);
        c.SelectGeometricPen({TPenStyle::psSolid, width, clBlack, TPenJoin::Round, TPenEndCap::Round});
        c.Polyline(pts);
        const double r = width / 2.0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                double d = 1e9;
                for (size_t i = 0; i + 1 < pts.size(); ++i)
                    d = std::min(d, DistanceToSegment(QPointF(x, y), QPointF(pts[i].X, pts[i].Y),
                                                      QPointF(pts[i + 1].X, pts[i + 1].Y)));
                // Pixels whose distance equals half the width are left undecided, since the two
                // sides of a stroke treat their edge differently. The 1e-9 keeps rounding in the
                // distance from deciding them.
                if (d < r - 1e-9) {
                    ASSERT_TRUE(Painted(c.Image(), x, y)) << "width " << width << " at " << x << "," << y;
                } else if (d > r + 1e-9) {
                    ASSERT_FALSE(Painted(c.Image(), x, y)) << "width " << width << " at " << x << "," << y;
                }
            }
    }
}

// Every join and end over a line that crosses itself and turns back on itself.
void DrawCrossing(TCanvas& c, TPenJoin join, TPenEndCap cap, int width)
{
    c.SelectGeometricPen({TPenStyle::psSolid, width, clWhite, join, cap});
    // The repeated point (12, 44) gives a segment of zero length, which has no direction to build
    // a join or end from.
    const TPoint pts[] = {{5, 5}, {50, 40}, {50, 8}, {8, 42}, {30, 45}, {12, 44}, {12, 44}, {40, 20}};
    c.Polyline(pts);
    // Kept to the right of the polyline, because the two figures are separate calls: where they
    // overlapped, XOR would rightly paint twice and the comparison would fail.
    const TPoint closed[] = {{75, 10}, {105, 30}, {75, 30}, {105, 10}};
    c.Polygon(closed);
}

TEST(WideStroke, XorPaintsEachPixelOnce)
{
    for (TPenJoin join : {TPenJoin::Round, TPenJoin::Bevel, TPenJoin::Miter})
        for (TPenEndCap cap : {TPenEndCap::Round, TPenEndCap::Square, TPenEndCap::Flat})
            for (int width : {2, 5}) {
                // White XORed on black gives white, and a second time black again. A pixel painted
                // twice within one call thus shows as '#' where the plain copy has '.'.
                TImageCanvas copied(120, 50, clBlack), xored(120, 50, clBlack);
                copied.Brush().SetStyle(TBrushStyle::bsClear);
                xored.Brush().SetStyle(TBrushStyle::bsClear);
                DrawCrossing(copied, join, cap, width);
                // Set before DrawCrossing selects its pen, so the check relies on that selection
                // leaving the mode alone.
                xored.Pen().SetMode(TPenMode::pmXor);
                DrawCrossing(xored, join, cap, width);
                EXPECT_EQ(Picture(xored.Image()), Picture(copied.Image())) << int(join) << " " << int(cap) << " " << width;
            }
}

struct TRepaintCase {
    int width;
    TPenJoin join;
    TPenEndCap cap;
    double zoom;
};

void DrawScene(TCanvas& c, const TRepaintCase& k)
{
    // The whole picture and its parts go through the same calls with the same zoom; the origin and
    // the canvas size are all that differ. At zoom 2.5 the scene runs past the 200 x 170 canvas,
    // so clipping is covered too.
    QTransform t;
    t.scale(k.zoom, k.zoom);
    c.SetWorldTransform(t);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.SelectGeometricPen({TPenStyle::psSolid, k.width, clNavy, k.join, k.cap});
    const TPoint zigzag[] = {{-9, 20}, {30, 3}, {33, 60}, {37, 5}, {70, 66}, {72, 64}, {140, 66}, {150, -20}};
    c.Polyline(zigzag);
    c.Ellipse(8, 70, 63, 111);
    c.Rectangle(80, 20, 131, 93);
    const TPoint star[] = {{100, 60}, {118, 118}, {70, 82}, {130, 82}, {82, 118}};
    c.Polygon(star);
    c.MoveTo(5, 125);
    c.LineTo(6, 126);   // shorter than the pen is wide
}

TEST(WideStroke, APartRepaintedAloneEqualsThatPartOfTheWholePicture)
{
    const TRepaintCase cases[] = {
        {2, TPenJoin::Round, TPenEndCap::Round, 1},    {3, TPenJoin::Miter, TPenEndCap::Flat, 1},
        {4, TPenJoin::Bevel, TPenEndCap::Square, 1},   {7, TPenJoin::Miter, TPenEndCap::Square, 1.37},
        {12, TPenJoin::Round, TPenEndCap::Flat, 0.8},  {5, TPenJoin::Bevel, TPenEndCap::Round, 2.5},
        {3, TPenJoin::Round, TPenEndCap::Square, 0.3},
    };
    for (const TRepaintCase& k : cases) {
        TImageCanvas full(200, 170);
        DrawScene(full, k);
        const QImage reference = full.Image();
        QRandomGenerator rng(11);
        for (int i = 0; i < 30; ++i) {
            const int l = rng.bounded(0, 190), t = rng.bounded(0, 160);
            // The window is at least one pixel and stays inside the picture: l is at most 189, and
            // l + w at most 199.
            const int w = rng.bounded(1, 200 - l), h = rng.bounded(1, 170 - t);
            TImageCanvas part(w, h);
            // Moves picture pixel (l, t) to (0, 0) of the part. With l = 30 and t = 12, pixel (35,
            // 20) is drawn at (5, 8).
            part.SetOrigin(TPoint(-l, -t));
            DrawScene(part, k);
            // The images must match exactly, so rounding that depends on the origin or on the
            // clipped area fails here.
            ASSERT_EQ(part.Image(), reference.copy(l, t, w, h))
                << "width " << k.width << " zoom " << k.zoom << " window " << l << "," << t << " " << w << "x" << h;
        }
    }
}

} // namespace
} // namespace tarvok
