// The dimension line's own painting: heads, ticks across the line at any slope, and the
// label centred above the line, upright whichever way the line was drawn, in the
// drawing's unit or as the user's text.
#include "engine/shapes/rule_line.h"

#include "common/fake_shape_host.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

// The compiler-made comparison lets whole lists of strokes be compared, which checks their number,
// order and direction at once.
struct Stroke {
    TPoint a, b;
    bool operator==(const Stroke&) const = default;
};

// The MoveTo/LineTo pairs of a paint, in order.
std::vector<Stroke> Strokes(const TRecordingCanvas& c)
{
    std::vector<Stroke> out;
    // Only a MoveTo changes the start point. A second LineTo without its own MoveTo would be
    // listed from the old start, so this suits separate strokes, not chains.
    TPoint at;
    for (const TCanvasCall& call : c.Calls()) {
        if (call.Op == QLatin1String("MoveTo"))
            at = {call.Args[0], call.Args[1]};
        else if (call.Op == QLatin1String("LineTo"))
            out.push_back({at, {call.Args[0], call.Args[1]}});
    }
    return out;
}

// Measures on a canvas of its own, so the calls recorded by the canvas under test are not mixed
// with those of the measuring.
TSize Extent(const QString& text, double zoom, const TFont& font)
{
    TRecordingCanvas m;
    return GetRotatedTextExtent(m, text, font, zoom, 0);
}

} // namespace

TEST(DimensionPaint, NewLineHasDoubleHeadsTicksAndTheLengthAboveItsMiddle)
{
    TFakeShapeHost host;
    TMyRuleLine& r = host.Add<TMyRuleLine>({{20, 50}, {120, 50}});
    EXPECT_EQ(r.ArrowStyle(), TArrowStyle::ADouble);
    EXPECT_EQ(r.ArrowLength(), 20);
    EXPECT_EQ(r.ArrowAngle(), 10);
    EXPECT_EQ(r.Font().Size(), 8);
    EXPECT_EQ(r.TickStyle(), TTickStyle::tsLine);
    EXPECT_FALSE(r.ShowUserInfo());
    EXPECT_TRUE(r.UserInfo().isEmpty());

    TRecordingCanvas c;
    r.Draw(c);
    // The line comes first, then a tick at each end reaching 10 pixels to both sides. The heads
    // are polygons and so do not appear among the strokes.
    const std::vector<Stroke> want = {{{20, 50}, {120, 50}}, {{20, 40}, {20, 60}}, {{120, 40}, {120, 60}}};
    EXPECT_EQ(Strokes(c), want);
    EXPECT_EQ(c.Find(QStringLiteral("Polygon")).size(), 2u);
    const std::vector<TCanvasCall> texts = c.Find(QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1u);
    // At 96 pixels to the inch, 100 pixels are 100 / 96 * 25.4 = 26.458 mm, shown with two
    // decimals.
    EXPECT_EQ(texts[0].Text, QStringLiteral("26.46 mm"));
    const TSize e = Extent(texts[0].Text, 1, r.Font());
    // Half of the space left over by the text goes before it: a label 40 pixels wide would start
    // at 20 + (100 - 40) / 2 = 50. Its top is placed so that 3 pixels stay free between the text
    // and the line.
    EXPECT_EQ(texts[0].Args[0], int(std::lround((100 - e.cx) / 2.0 + 20)));
    EXPECT_EQ(texts[0].Args[1], 50 - e.cy - 3);
    EXPECT_EQ(texts[0].Font.Escapement, 0);
}

TEST(DimensionPaint, LabelStaysUprightAndAboveWhenDrawnRightToLeft)
{
    TFakeShapeHost host;
    TMyRuleLine& ltr = host.Add<TMyRuleLine>({{20, 50}, {120, 50}});
    TMyRuleLine& rtl = host.Add<TMyRuleLine>({{120, 50}, {20, 50}});
    TRecordingCanvas a, b;
    ltr.Draw(a);
    rtl.Draw(b);
    const TCanvasCall ta = a.Find(QStringLiteral("TextOut")).at(0), tb = b.Find(QStringLiteral("TextOut")).at(0);
    EXPECT_EQ(tb.Text, ta.Text);
    EXPECT_EQ(tb.Args, ta.Args);
    // Escapement counts tenths of a degree, so 3600 is a full turn and just as upright as 0.
    EXPECT_EQ(tb.Font.Escapement % 3600, 0);
    // The shape's angle still follows the line: pointing left.
    EXPECT_NEAR(rtl.Angle(), kPi, 1e-6);
}

TEST(DimensionPaint, TicksStandAcrossTheLineAtAnySlope)
{
    TFakeShapeHost host;
    for (const TArrMyPoint& pts : std::vector<TArrMyPoint>{{{50, 20}, {50, 120}}, {{10, 10}, {110, 110}},
                                                          {{110, 10}, {10, 110}}, {{200, 40}, {20, 90}}}) {
        TMyRuleLine& r = host.Add<TMyRuleLine>(pts);
        // Points 0 and 1 are the tick at the first end of the line, points 2 and 3 the one at the
        // second; hence the step of two and pts[i / 2] below.
        const std::array<TPoint, 4> t = r.TickPixels();
        const double lx = pts[1].X - pts[0].X, ly = pts[1].Y - pts[0].Y;
        for (size_t i = 0; i < 4; i += 2) {
            const double tx = t[i + 1].X - t[i].X, ty = t[i + 1].Y - t[i].Y;
            // The tolerances allow for rounding to whole pixels: on a diagonal each half of the
            // tick is 7.07 pixels each way, drawn as 7, which makes the tick about 19.8 long
            // instead of 20.
            EXPECT_NEAR(std::hypot(tx, ty), 20, 1.5) << pts[0].X;
            // The dot product divided by the length of the line is how far the tick runs along it,
            // which is 0 when the two are perpendicular.
            EXPECT_NEAR((tx * lx + ty * ly) / std::hypot(lx, ly), 0, 1.0) << pts[0].X;
            // Centred on its end of the line.
            const TMyPoint end = pts[i / 2];
            EXPECT_NEAR((t[i].X + t[i + 1].X) / 2.0, end.X, 1.0);
            EXPECT_NEAR((t[i].Y + t[i + 1].Y) / 2.0, end.Y, 1.0);
        }
    }
}

TEST(DimensionPaint, NoTicksKeepsTheHeads)
{
    TFakeShapeHost host;
    TMyRuleLine& r = host.Add<TMyRuleLine>({{20, 50}, {120, 50}});
    r.SetTickStyle(TTickStyle::tsNone);
    TRecordingCanvas c;
    r.Draw(c);
    // Just the line itself is left among the strokes, while both head polygons are still painted.
    EXPECT_EQ(Strokes(c), (std::vector<Stroke>{{{20, 50}, {120, 50}}}));
    EXPECT_EQ(c.Find(QStringLiteral("Polygon")).size(), 2u);
}

TEST(DimensionPaint, UsersLabelInPlaceOfTheLength)
{
    TFakeShapeHost host;
    TMyRuleLine& r = host.Add<TMyRuleLine>({{20, 50}, {120, 50}});
    // Measures the length while the user's label is still off, so that Info has a text to keep.
    r.NormalizeBeforePaint();
    EXPECT_EQ(r.Info(), QStringLiteral("26.46 mm"));
    r.SetShowUserInfo(true);
    // An empty label shows nothing, and the last measured text stays.
    r.ThePoints[1] = {220, 50};
    // The line is now 200 pixels long, which would read 52.92 mm; the old text below proves that
    // nothing is measured while the user's label is on.
    r.NormalizeBeforePaint();
    TRecordingCanvas c;
    r.Draw(c);
    EXPECT_TRUE(c.Find(QStringLiteral("TextOut")).empty());
    EXPECT_EQ(r.Info(), QStringLiteral("26.46 mm"));
    r.SetUserInfo(QStringLiteral("R 5"));
    c.Clear();
    r.Draw(c);
    ASSERT_EQ(c.Find(QStringLiteral("TextOut")).size(), 1u);
    EXPECT_EQ(c.Find(QStringLiteral("TextOut"))[0].Text, QStringLiteral("R 5"));
}

TEST(DimensionPaint, LengthLabelPerUnitAndZoom)
{
    // All rows describe the same 96 pixels, one inch. Rounding to two decimals turns 0.254 dm into
    // 0.25 and 0.0254 m into 0.03, while pixels are shown without decimals.
    const struct {
        TUnits unit;
        const char* text;
    } rows[] = {{TUnits::pixel, "96 pixel(s)"}, {TUnits::mm, "25.40 mm"}, {TUnits::cm, "2.54 cm"},
                {TUnits::dm, "0.25 dm"},       {TUnits::m, "0.03 m"},     {TUnits::inch, "1.00 in"}};
    for (const auto& row : rows)
        for (double zoom : {1.0, 2.0}) {
            TFakeShapeHost host;
            host.unit = row.unit;
            host.zoom = zoom;
            TMyRuleLine& r = host.Add<TMyRuleLine>({{10, 30}, {106, 30}});
            EXPECT_EQ(r.LabelText(), QString::fromLatin1(row.text)) << row.text << " zoom " << zoom;
            TRecordingCanvas c;
            r.Draw(c);
            // Drawn at the zoom: the font grows with it.
            ASSERT_EQ(c.Find(QStringLiteral("TextOut")).size(), 1u);
            // A negative height asks for the size of the characters without the extra leading: -8
            // at zoom 1 and -16 at zoom 2. The text itself stays the same at both.
            EXPECT_EQ(c.Find(QStringLiteral("TextOut"))[0].Font.Height, -int(std::lround(8 * zoom)));
        }
}

TEST(DimensionPaint, LengthIsTheDrawingsNotThePixelsAtEveryZoom)
{
    // 50.2 pixels long; its ends fall between pixels, so rounded ends would measure 51 at
    // zoom 1 and 50 at zoom 2 and 4.
    for (double zoom : {1.0, 2.0, 4.0}) {
        TFakeShapeHost host;
        host.unit = TUnits::mm;
        host.zoom = zoom;
        // 50.2 / 96 * 25.4 = 13.28 mm. Rounded ends would give 13.49 for 51 pixels and 13.23 for
        // 50, so the label would change with the zoom.
        TMyRuleLine& r = host.Add<TMyRuleLine>({{10.4f, 30}, {60.6f, 30}});
        EXPECT_EQ(r.LabelText(), QStringLiteral("13.28 mm")) << "zoom " << zoom;
        // Info is filled on another path than LabelText, just before painting, and has to use the
        // unrounded ends too.
        r.NormalizeBeforePaint();
        EXPECT_EQ(r.Info(), QStringLiteral("13.28 mm")) << "zoom " << zoom;
    }
}

TEST(DimensionPaint, VerticalLineKeepsItsLabelOnItsSide)
{
    // Straight down is exactly a quarter turn: not past it, so the label is not turned
    // over. Straight up is three quarters: not before them either.
    const struct {
        // Y grows downwards, so a line from 20 to 120 points down and has the angle pi / 2; the
        // reverse direction gives 3 * pi / 2.
        TMyPoint from, to;
        double angle;
    } rows[] = {{{50, 20}, {50, 120}, kPi / 2}, {{50, 120}, {50, 20}, 3 * kPi / 2}};
    for (const auto& row : rows) {
        TFakeShapeHost host;
        TMyRuleLine& r = host.Add<TMyRuleLine>({row.from, row.to});
        EXPECT_DOUBLE_EQ(r.LabelAngle(), row.angle) << row.from.Y;
    }
}

TEST(DimensionPaint, PaintedBoundsHoldTicksAndLabel)
{
    TFakeShapeHost host;
    for (const TArrMyPoint& pts : std::vector<TArrMyPoint>{{{40, 80}, {200, 80}}, {{60, 20}, {60, 160}},
                                                          {{200, 30}, {50, 150}}}) {
        TMyRuleLine& r = host.Add<TMyRuleLine>(pts);
        // The white ground is what tells painted pixels apart: whatever is no longer white counts
        // as painted, the soft edges of the text included.
        TImageCanvas img(300, 240, clWhite);
        // Taken before the drawing and on the same canvas, so the label is measured with the fonts
        // it is then painted with.
        const TRect bounds = r.GetPaintedBounds(img);
        for (const TPoint& p : r.TickPixels())
            EXPECT_TRUE(bounds.Contains(p)) << p.X << "," << p.Y;
        // Every painted pixel lies inside the bounds.
        r.Draw(img);
        // The loops cover the whole canvas and have to follow its size of 300 by 240.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 300; ++x)
                if (img.Image().pixelColor(x, y) != QColor(Qt::white)) {
                    // An assertion that ends the test at the first stray pixel, since one
                    // misplaced label could otherwise report hundreds of them.
                    ASSERT_TRUE(bounds.Contains({x, y})) << x << "," << y << " line from " << pts[0].X;
                }
    }
}
