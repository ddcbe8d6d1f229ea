// The text box as a shape: what it writes where (read from a recording canvas with fixed
// metrics: characters 10 wide, lines 16 high), its corners under turns and flips, copies,
// the fits of the box to its text, and the pixels its painting reaches.
#include "engine/shapes/text_box.h"

#include "common/fake_shape_host.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"
#include "platform/gdi/text_measurer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

// A box 100 x 60 at the origin, drawn with the mouse from its top-left corner.
struct TextFixture {
    // The host comes before the text because members are initialised in declaration order and text
    // refers to a shape made through the host.
    TFakeShapeHost host;
    TMyText& text = host.Add<TMyText>({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    TRecordingCanvas canvas;

    // Each text written: "x,y text", in order.
    QStringList Written()
    {
        text.Draw(canvas);
        QStringList out;
        for (const TCanvasCall& c : canvas.Find(QStringLiteral("TextOut")))
            out << QStringLiteral("%1,%2 %3").arg(c.Args[0]).arg(c.Args[1]).arg(c.Text);
        // The recorded calls are dropped here, so each reading holds one painting. A test that
        // looks at the canvas after Written() has to call Draw again first.
        canvas.Clear();
        return out;
    }
};

// Joins the entries into one std::string, so a failed comparison prints all written lines in
// order, such as "40,14 AB | 30,30 ABCD".
std::string S(const QStringList& l) { return l.join(QLatin1String(" | ")).toStdString(); }

// The corners turned back into the box's own frame.
TArrMyPoint OwnFrame(const TMyShape& s)
{
    TArrMyPoint out;
    // Turning by the negated angle about the shape's centre undoes its rotation. The sides of a
    // rectangle are then parallel to the axes again, and its corners can be compared by plain X
    // and Y.
    for (const TMyPoint& p : s.ThePoints)
        out.push_back(RotateMyPoint(p, s.GetCenterPoint(), -double(s.Angle())));
    return out;
}

} // namespace

TEST(TextBox, NewBoxWritesItsLinesCentredAndFilledWithoutFrame)
{
    TextFixture f;
    EXPECT_EQ(f.text.HAlignment(), TAlignment::taCenter);
    EXPECT_EQ(f.text.VAlignment(), TVAlignment::vaMiddle);
    EXPECT_TRUE(f.text.IsSolid());
    f.text.SetLines({QStringLiteral("AB"), QStringLiteral("ABCD")});
    // Two lines of 16 make a block 32 high, so it starts at (60 - 32) / 2 = 14 and the second line
    // lies at 30. Each line is centred by its own width: (100 - 20) / 2 = 40 and (100 - 40) / 2 =
    // 30.
    EXPECT_EQ(S(f.Written()), "40,14 AB | 30,30 ABCD");
    f.text.Draw(f.canvas);
    const QStringList ops = f.canvas.Ops();
    // Without a frame no background is filled, and solid glyphs are written directly instead of
    // through a path.
    EXPECT_FALSE(ops.contains(QStringLiteral("FillRegion")));
    EXPECT_FALSE(ops.contains(QStringLiteral("BeginPath")));
    for (const TCanvasCall& c : f.canvas.Find(QStringLiteral("TextOut"))) {
        EXPECT_EQ(c.BkMode, TBkMode::Transparent);
        EXPECT_EQ(c.CharExtra, 0);
    }
}

TEST(TextBox, WordWrapCutsAtTheBoxWidthAtTheZoom)
{
    TextFixture f;
    f.text.ThePoints = {{0, 0}, {40, 0}, {40, 60}, {0, 60}};
    f.text.SetLines({QStringLiteral("ABCDEFGH")});
    // The line is 80 wide in a box of 40, so centring puts its start at (40 - 80) / 2 = -20, left
    // of the box.
    EXPECT_EQ(S(f.Written()), "-20,22 ABCDEFGH");   // without wrapping the line runs out
    f.text.SetWordWrap(true);
    EXPECT_EQ(S(f.Written()), "0,14 ABCD | 0,30 EFGH");
    // At zoom 2 the box is 80 pixels wide (characters stay 10): the line fits whole.
    f.host.zoom = 2;
    // The box is now 120 pixels high as well, so the single line of 16 starts at (120 - 16) / 2 =
    // 52.
    EXPECT_EQ(S(f.Written()), "0,52 ABCDEFGH");
    // Narrower than one character: an empty line before each character.
    f.host.zoom = 1;
    // The height of 64 is exactly the four lines that the wrapping yields: empty, A, empty, B.
    f.text.ThePoints = {{0, 0}, {5, 0}, {5, 64}, {0, 64}};
    f.text.SetLines({QStringLiteral("AB")});
    f.text.SetVAlignment(TVAlignment::vaTop);
    // Halves are cut towards zero: an empty line starts at 5 / 2 = 2 and a character at (5 - 10) /
    // 2 = -2. The doubled blank after "2,0" is the separator of Written() followed by an empty
    // text.
    EXPECT_EQ(S(f.Written()), "2,0  | -2,16 A | 2,32  | -2,48 B");
}

TEST(TextBox, TurnedBoxWritesTurnedText)
{
    TextFixture f;
    f.text.SetLines({QStringLiteral("AB")});
    f.text.SetAngle(float(kPi / 2));   // about the centre (50, 30)
    // The unturned line starts at (40, 22), which is (-10, -8) from the centre. A quarter turn
    // takes (x, y) to (-y, x), giving (8, -10) and so (58, 20).
    EXPECT_EQ(S(f.Written()), "58,20 AB");
    f.text.Draw(f.canvas);
    // Escapement counts tenths of a degree anticlockwise, while a positive shape angle turns
    // clockwise on a canvas whose Y grows downwards. A turn of +90 degrees therefore becomes -900.
    EXPECT_EQ(f.canvas.Find(QStringLiteral("TextOut"))[0].Font.Escapement, -900);
}

TEST(TextBox, ChildTurnsAboutItsGroupsCentre)
{
    TextFixture f;
    TMyShape& group = f.host.Add<TMyGroup>({{0, 0}, {200, 0}, {200, 200}, {0, 200}});
    // The adoption has to come before the group is turned, since the turn must reach the text as a
    // child.
    TFakeShapeHost::Adopt(group, f.text);
    f.text.SetLines({QStringLiteral("AB")});
    group.SetAngle(float(kPi / 2));   // the text turns about (100, 100) with the group
    // The cell at (40, 22) of the unturned box goes to (178, 40).
    EXPECT_EQ(S(f.Written()), "178,40 AB");
}

TEST(TextBox, InformationLineAloneTakesTheCharacterSpacing)
{
    TextFixture f;
    f.text.SetInfo(QStringLiteral("ABC"));
    f.text.SetCharacterSpace(2);
    // Three characters of 10 + 2: 36 wide, centred.
    EXPECT_EQ(S(f.Written()), "32,22 ABC");
    f.text.Draw(f.canvas);
    EXPECT_EQ(f.canvas.Find(QStringLiteral("TextOut"))[0].CharExtra, 2);
    // The spacing is a state of the canvas, so a value left behind would widen whatever is written
    // next.
    EXPECT_EQ(f.canvas.TextCharacterExtra(), 0);   // restored
    f.canvas.Clear();
    // With lines the information string is not shown and the lines keep normal spacing.
    f.text.SetLines({QStringLiteral("ABC")});
    // The line is 30 wide without the extra spacing, so it starts at (100 - 30) / 2 = 35 instead
    // of 32.
    EXPECT_EQ(S(f.Written()), "35,22 ABC");
    f.text.Draw(f.canvas);
    EXPECT_EQ(f.canvas.Find(QStringLiteral("TextOut"))[0].CharExtra, 0);
    // Lines only hide the information string; it stays stored.
    EXPECT_EQ(f.text.GetInfo(), QStringLiteral("ABC"));
}

TEST(TextBox, EmptyBoxWithFrameDrawsOnlyTheFrame)
{
    TextFixture f;
    f.text.SetIsBorder(true);
    f.text.Draw(f.canvas);
    const QStringList ops = f.canvas.Ops();
    EXPECT_TRUE(ops.contains(QStringLiteral("FillRegion")));
    EXPECT_TRUE(ops.contains(QStringLiteral("StrokePath")));
    EXPECT_FALSE(ops.contains(QStringLiteral("TextOut")));
}

TEST(TextBox, OutlinedGlyphsGoIntoAPathStrokedWithThePen)
{
    TextFixture f;
    f.text.Pen().SetColor(clRed);
    f.text.SetIsSolid(false);
    f.text.SetLines({QStringLiteral("AB")});
    f.text.Draw(f.canvas);
    // The calls are joined in recorded order into one string, so the position of a call in it
    // tells what came first.
    const QStringList lines = f.canvas.Lines();
    const QString all = lines.join(QLatin1Char('\n'));
    const qsizetype begin = all.indexOf(QLatin1String("BeginPath"));
    const qsizetype text = all.indexOf(QLatin1String("TextOut(40,22)"));
    // The colour is written with blue first and red last, so clRed reads $0000FF.
    const qsizetype stroke = all.indexOf(QLatin1String("StrokePath() pen[$0000FF"));
    // Only the start of the path needs this check. A missing call gives -1, and for the other two
    // that already breaks one of the comparisons below.
    ASSERT_GE(begin, 0) << all.toStdString();
    EXPECT_LT(begin, text);
    EXPECT_LT(text, stroke);
    EXPECT_TRUE(f.canvas.Find(QStringLiteral("TextOut"))[0].InPath);
}

// Flips every box at several angles and checks two things: in its own frame the corners are
// numbered as before, and on the drawing they occupy the mirrored places.
TEST(TextBox, CornersKeepTheirOrderUnderTurnsAndFlips)
{
    const double angles[] = {0, 0.3, kPi / 2, 2.5, kPi, 4.0, 5.9};
    enum Op { None, Horz, Vert, Both };
    for (double a : angles) {
        for (Op op : {None, Horz, Vert, Both}) {
            TextFixture f;
            f.text.ThePoints = {{10, 20}, {90, 20}, {90, 50}, {10, 50}};
            // The corners were set directly, so the centre still belongs to the fixture's box. It
            // has to move from (50, 30) to (50, 35) before the turn, which goes about it.
            f.text.CenterPoint = f.text.ComputeCenterPoint(4);
            f.text.SetAngle(float(a));
            // Taken after the turn and before the flip, because the mirrored places are worked out
            // from the turned corners.
            const TArrMyPoint before = f.text.ThePoints;
            if (op == Horz || op == Both)
                f.text.FlipHoriz();
            if (op == Vert || op == Both)
                f.text.FlipVert();
            // Uses the angle the box reports after the flip, so corners and angle must still agree
            // with each other.
            const TArrMyPoint own = OwnFrame(f.text);
            const std::string what = "angle " + std::to_string(a) + " op " + std::to_string(int(op));
            // Corner 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, the box unchanged in size.
            EXPECT_NEAR(own[0].X, own[3].X, 1e-3) << what;
            EXPECT_NEAR(own[1].X, own[2].X, 1e-3) << what;
            EXPECT_NEAR(own[0].Y, own[1].Y, 1e-3) << what;
            EXPECT_NEAR(own[2].Y, own[3].Y, 1e-3) << what;
            // The differences are signed: a box whose corners were mirrored without being
            // renumbered would give -80 here, or -30 below.
            EXPECT_NEAR(own[1].X - own[0].X, 80, 1e-3) << what;
            EXPECT_NEAR(own[3].Y - own[0].Y, 30, 1e-3) << what;
            // The same four places as before, mirrored through the centre.
            const TMyPoint c = f.text.GetCenterPoint();
            for (const TMyPoint& p : before) {
                // Mirroring through the centre: at angle 0 the centre X is 50, so a corner at X 10
                // goes to 2 * 50 - 10 = 90.
                const double mx = (op == Horz || op == Both) ? 2 * c.X - p.X : p.X;
                const double my = (op == Vert || op == Both) ? 2 * c.Y - p.Y : p.Y;
                // Corners are matched by place and not by index, since a flip gives the same place
                // another number.
                bool found = false;
                for (const TMyPoint& q : f.text.ThePoints)
                    found = found || (std::fabs(q.X - mx) < 1e-3 && std::fabs(q.Y - my) < 1e-3);
                EXPECT_TRUE(found) << what;
            }
        }
    }
}

TEST(TextBox, FlippedBoxWritesItsLinesTheRightWayRound)
{
    TextFixture f;
    f.text.SetLines({QStringLiteral("AB")});
    f.text.SetHAlignment(TAlignment::taLeftJustify);
    f.text.FlipHoriz();
    // Corner 0 is the top-left again, so the line still starts at the left.
    EXPECT_EQ(S(f.Written()), "0,22 AB");
    // The flip is still remembered as a flag, although the corners and the lines look unflipped.
    EXPECT_TRUE(f.text.IsFlipHorz());
}

TEST(TextBox, CopiesTakeTheTextButNotTheSpacing)
{
    TFakeShapeHost host;
    TMyText& a = host.Add<TMyText>({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    a.SetLines({QStringLiteral("x"), QStringLiteral("y")});
    a.SetIsBorder(true);
    a.SetIsSolid(false);
    a.SetHAlignment(TAlignment::taRightJustify);
    a.SetVAlignment(TVAlignment::vaBottom);
    a.SetWordWrap(true);
    a.SetCharacterSpace(5);
    for (bool relations : {true, false}) {
        TMyText& b = host.Add<TMyText>();
        // The target gets a spacing of its own, different from the source's 5, so the 3 expected
        // below shows that neither kind of copy touches it.
        b.SetCharacterSpace(3);
        relations ? b.Assign(a) : b.AssignWithoutRelation(a);
        EXPECT_EQ(b.Lines(), a.Lines());
        EXPECT_TRUE(b.IsBorder());
        EXPECT_FALSE(b.IsSolid());
        EXPECT_EQ(b.HAlignment(), TAlignment::taRightJustify);
        EXPECT_EQ(b.VAlignment(), TVAlignment::vaBottom);
        EXPECT_TRUE(b.WordWrap());
        EXPECT_EQ(b.CharacterSpace(), 3) << relations;
    }
    // From another class only what every shape has.
    TMyShape& r = host.Add<TMyRectangle>({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    // The rectangle has no text to give, so the two lines stay while the corners are replaced.
    a.Assign(r);
    EXPECT_EQ(a.Lines().size(), 2);
    EXPECT_EQ(a.ThePoints, r.ThePoints);
}

TEST(TextBox, TypedTextBecomesTheLines)
{
    TextFixture f;
    // The closing line break ends the second line and does not open an empty third one.
    f.text.TakeTypedText(QStringLiteral("Pierwsza\r\nDruga\r\n"));
    EXPECT_EQ(f.text.Lines(), QStringList({QStringLiteral("Pierwsza"), QStringLiteral("Druga")}));
    // Empty input gives no lines at all, not a single empty line.
    f.text.TakeTypedText(QString());
    EXPECT_TRUE(f.text.Lines().isEmpty());
}

TEST(TextBox, BoxFitsItsInformationTextAndKeepsItsAngle)
{
    TextFixture f;
    f.text.SetInfo(QStringLiteral("ABCD"));
    f.text.ThePoints = {{10, 20}, {0, 0}, {0, 0}, {0, 0}};   // as the DXF reader leaves it
    f.text.reCaclpoints(f.canvas);
    // Corner 0 stays and the rest follow from the text: four characters of 10 by one line of 16,
    // so the opposite corner is (50, 36).
    EXPECT_EQ(f.text.ThePoints, (TArrMyPoint{{10, 20}, {50, 20}, {50, 36}, {10, 36}}));
    EXPECT_FLOAT_EQ(f.text.CenterPoint.X, 30);
    EXPECT_FLOAT_EQ(f.text.CenterPoint.Y, 28);

    f.text.SetAngle(0.5f);
    f.text.SetInfo(QStringLiteral("ABCDEF"));
    // Fitting a turned box again must change its size along its own sides only: six characters
    // make 60 by 16 at the same angle. The tolerance allows for rounding in the turned corners.
    f.text.reCaclpoints(f.canvas);
    EXPECT_FLOAT_EQ(f.text.Angle(), 0.5f);
    EXPECT_NEAR(f.text.GetMyWidth(), 60, 1e-3);
    EXPECT_NEAR(f.text.GetMyHeight(), 16, 1e-3);

    // Anchored at corner 3: the bottom-left corner stays.
    TextFixture g;
    g.text.SetInfo(QStringLiteral("AB"));
    // Corner 3 is at (0, 60) and the line is 16 high, so the top edge goes to 60 - 16 = 44 and the
    // right edge to 20.
    g.text.reCaclpoints3(g.canvas, 0);
    EXPECT_EQ(g.text.ThePoints, (TArrMyPoint{{0, 44}, {20, 44}, {20, 60}, {0, 60}}));

    // Fewer than four corners: nothing to fit.
    TextFixture h;
    h.text.ThePoints = {{1, 2}};
    h.text.reCaclpoints(h.canvas);
    EXPECT_EQ(h.text.ThePoints, (TArrMyPoint{{1, 2}}));
}

TEST(TextBox, PathPointsAreTheGlyphOutlinesWhereDrawWritesThem)
{
    TextFixture f;
    // A box without text yields an empty path.
    EXPECT_TRUE(f.text.GetPathPoints(f.canvas).Points.empty());
    f.text.SetLines({QStringLiteral("AB")});
    f.text.SetCharacterSpace(7);   // only the information line would take it
    const TPathData path = f.text.GetPathPoints(f.canvas);
    ASSERT_FALSE(path.Points.empty());
    EXPECT_EQ(path.Points.size(), path.Types.size());
    // The fixed glyphs are boxes inside the cells from (40, 22) to (60, 38).
    for (const TPoint& p : path.Points) {
        EXPECT_GE(p.X, 40);
        EXPECT_LE(p.X, 60);
        EXPECT_GE(p.Y, 22);
        EXPECT_LE(p.Y, 38);
    }
    // Collecting the outlines must leave no path on the canvas and must not touch its spacing,
    // even with a character spacing set on the box.
    EXPECT_FALSE(f.canvas.HasPath());
    EXPECT_FALSE(f.canvas.Ops().contains(QStringLiteral("SetTextCharacterExtra")));
}

namespace {

// Where the dark pixels of an image lie on average, relative to its centre.
QPointF DarkCentroid(const QImage& image)
{
    // Averages the positions of all dark pixels. Measured from the centre, a negative X means the
    // ink lies left and a negative Y means it lies above; in an image 120 wide a mean X of 50
    // gives -10.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                sx += x;
                sy += y;
                n += 1;
            }
    // Without a dark pixel the average would divide by zero.
    if (n == 0)
        return QPointF(1e9, 1e9);
    return QPointF(sx / n - image.width() / 2.0, sy / n - image.height() / 2.0);
}

} // namespace

TEST(TextBox, FlippedBoxMirrorsItsInformationLine)
{
    // A left half block and an upper half block: the ink lies left and up; mirrored, right or down.
    struct Case {
        bool horizontal, vertical;
        int signX, signY;
    };
    // Each flip reverses the sign of its own axis only: the horizontal one changes X from -1 to 1
    // and leaves Y alone.
    const Case cases[] = {{false, false, -1, -1}, {true, false, 1, -1}, {false, true, -1, 1}, {true, true, 1, 1}};
    for (const Case& c : cases) {
        TFakeShapeHost host;
        host.font.SetName(QStringLiteral("Arial"));
        host.font.SetColor(clBlack);
        host.font.SetSize(48);
        TMyText& text = host.Add<TMyText>({{0, 0}, {120, 0}, {120, 80}, {0, 80}});
        text.SetInfo(QStringLiteral("\u258C\u2580"));
        if (c.horizontal)
            text.FlipHoriz();
        if (c.vertical)
            text.FlipVert();
        // The canvas is as large as the box, so the image centre used by the centroid is also the
        // centre the box is mirrored about.
        TImageCanvas canvas(120, 80);
        text.Draw(canvas);
        const QPointF m = DarkCentroid(canvas.Image());
        // Multiplying by the expected sign lets one comparison serve both directions; the ink has
        // to lie more than 2 pixels off the centre.
        EXPECT_GT(m.x() * c.signX, 2) << c.horizontal << c.vertical;
        EXPECT_GT(m.y() * c.signY, 2) << c.horizontal << c.vertical;
        // A transform left on the canvas would also mirror whatever is painted next.
        EXPECT_TRUE(canvas.WorldTransform().isIdentity());
    }
}

TEST(TextBox, MirroredInformationLineKeepsItsCell)
{
    // Fixed glyphs are boxes one pixel inside their cells: "A " inks only the first cell,
    // columns 41 to 48 of the line's cell from 40 to 60; mirrored, columns 51 to 58.
    for (bool flipped : {false, true}) {
        TFakeShapeHost host;
        host.font.SetColor(clBlack);
        TMyText& text = host.Add<TMyText>({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
        // The trailing blank makes the line lopsided; without it the mirrored picture could not be
        // told from the plain one.
        text.SetInfo(QStringLiteral("A "));
        if (flipped)
            text.FlipHoriz();
        TImageCanvas canvas(100, 60);
        canvas.SetTextMeasurer(std::make_shared<TFixedTextMeasurer>());
        text.Draw(canvas);
        QString row;
        // Row 30 runs through the middle of the line, which spans 22 to 38. The string starts at
        // column 38, so ink from column 41 begins at index 3, and mirrored ink from column 51 at
        // index 13.
        for (int x = 38; x < 62; ++x)
            row += (canvas.Image().pixel(x, 30) & 0xFFFFFF) == 0 ? QLatin1Char('#') : QLatin1Char('.');
        EXPECT_EQ(row.toStdString(), flipped ? ".............########..." : "...########.............");
    }
}

// The long line is much wider than the 40 x 30 box, and italic glyphs lean beyond their cells, so
// bounds taken from the corners alone would not be enough. The cases mix turning, wrapping, the
// information line and outlined glyphs.
TEST(TextBox, PaintedBoundsHoldEveryPixelThePaintingTouches)
{
    struct Case {
        double angle;
        bool wrap;
        bool info;
        bool solid;
    };
    const Case cases[] = {{0, false, false, true}, {0.7, false, false, true}, {2.2, true, false, false},
                          {4.0, false, true, true}, {1.0, false, true, false}};
    for (const Case& c : cases) {
        TFakeShapeHost host;
        host.font.SetName(QStringLiteral("Times New Roman"));
        host.font.SetColor(clBlack);
        host.font.SetSize(20);
        host.font.SetStyle(fsItalic);
        TMyText& text = host.Add<TMyText>({{60, 60}, {100, 60}, {100, 90}, {60, 90}});
        if (c.info)
            text.SetInfo(QStringLiteral("Wyjście ĄŚ"));
        else
            text.SetLines({QStringLiteral("Szeroka linia tekstu"), QStringLiteral("Żółw")});
        text.SetWordWrap(c.wrap);
        text.SetIsSolid(c.solid);
        text.SetAngle(float(c.angle));
        TImageCanvas canvas(220, 220);
        // The bounds come from the canvas that is then painted on, so both use the same text
        // metrics.
        const TRect bounds = text.GetPaintedBounds(canvas);
        text.Draw(canvas);
        const QImage image = canvas.Image();
        int painted = 0;
        // Every pixel that is not pure white counts, including the pale edge pixels of smoothed
        // glyphs.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    ++painted;
                    EXPECT_TRUE(bounds.Contains(TPoint(x, y))) << c.angle << " at " << x << "," << y;
                }
        // Guards against an empty picture, for which the loop above would check nothing.
        EXPECT_GT(painted, 20) << c.angle;
    }
}

namespace {

// Counts what it measures; characters grow with the font (10 x 16 at height 16).
class TCountingMeasurer : public TFixedTextMeasurer {
public:
    explicit TCountingMeasurer(int32_t charWidth = 10) : TFixedTextMeasurer(Config{charWidth, 16, 13, 16}) {}
    TSize Extent(const TLogFont& font, const QString& text, int32_t charExtra) const override
    {
        ++calls;
        return TFixedTextMeasurer::Extent(font, text, charExtra);
    }
    // Mutable because Extent is const in the base class and still has to count.
    mutable int calls = 0;
};

} // namespace

// Each edit is applied to a box that has already been painted, and the result is compared with a
// new box that got the same edit before its first painting. A layout kept too long shows up as a
// difference between the two.
TEST(TextBox, LinesAreLaidOutOnceUntilWhatTheyAreLaidOutFromChanges)
{
    using Edit = std::function<void(TextFixture&)>;
    // The font size of 16 gives characters of 10 x 16, so the starting text is "20,14 ABCDEF" and
    // "40,30 AB".
    const auto setUp = [](TextFixture& f, const std::shared_ptr<TCountingMeasurer>& m) {
        f.canvas.SetTextMeasurer(m);
        f.text.Font().SetSize(16);
        f.text.SetLines({QStringLiteral("ABCDEF"), QStringLiteral("AB")});
    };
    // Each entry changes something the layout depends on, in the box, its host or the canvas. The
    // wrap entry also moves the right-hand corners in to 40, because the longest line of 60 fits a
    // width of 100 and would not be cut.
    const std::pair<const char*, Edit> edits[] = {
        {"lines", [](TextFixture& f) { f.text.SetLines({QStringLiteral("ABC"), QStringLiteral("ABCDEFG")}); }},
        {"font size", [](TextFixture& f) { f.text.Font().SetSize(8); }},
        {"zoom", [](TextFixture& f) { f.host.zoom = 0.5; }},
        {"corners", [](TextFixture& f) { f.text.ThePoints = {{10, 0}, {50, 0}, {50, 90}, {10, 90}}; }},
        {"wrap", [](TextFixture& f) { f.text.SetWordWrap(true), f.text.ThePoints[1].X = f.text.ThePoints[2].X = 40; }},
        {"alignment", [](TextFixture& f) { f.text.SetHAlignment(TAlignment::taRightJustify); }},
        {"vertical alignment", [](TextFixture& f) { f.text.SetVAlignment(TVAlignment::vaBottom); }},
        {"angle", [](TextFixture& f) { f.text.SetAngle(0.5f); }},
        {"canvas spacing", [](TextFixture& f) { f.canvas.SetTextCharacterExtra(3); }},
        {"measurer", [](TextFixture& f) { f.canvas.SetTextMeasurer(std::make_shared<TCountingMeasurer>(7)); }},
    };
    TextFixture plain;
    const auto plainMeasurer = std::make_shared<TCountingMeasurer>();
    setUp(plain, plainMeasurer);
    const QStringList before = plain.Written();
    for (const auto& [what, edit] : edits) {
        // What a box never painted before writes after the edit.
        TextFixture fresh;
        setUp(fresh, std::make_shared<TCountingMeasurer>());
        edit(fresh);
        const QStringList expected = fresh.Written();
        // The edit has to change the written text, otherwise an outdated layout would pass the
        // last comparison unnoticed.
        ASSERT_NE(S(expected), S(before)) << what;

        TextFixture f;
        const auto m = std::make_shared<TCountingMeasurer>();
        setUp(f, m);
        EXPECT_EQ(S(f.Written()), S(before)) << what;
        (void)f.text.GetPaintedBounds(f.canvas);
        EXPECT_EQ(S(f.Written()), S(before)) << what;
        // One measurement for each of the two lines, all made by the first painting. The count is
        // read before the edit, which may call for measuring again.
        EXPECT_EQ(m->calls, 2) << what << ": the bounds and the second paint measure again";
        edit(f);
        EXPECT_EQ(S(f.Written()), S(expected)) << what;
    }
}
