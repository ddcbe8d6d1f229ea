// What the shape painting members ask of a canvas, read from a recording canvas: styles on
// screen and paper, the fill-clip-stroke sequence of a polygon, handles, marks, the link
// point highlight, the information text and text too small to draw.
#include "painting_fixture.h"

#include "engine/shapes/lines.h"
#include "engine/shapes/text_box.h"

#include <QRegularExpression>

namespace tarvok::painting {
namespace {

struct ShapePaint : ::testing::Test {
    TPaintHost host;
    TRecordingCanvas canvas;
    TTestPolygon& Square(float x = 10, float y = 10, float side = 20)
    {
        TTestPolygon& s = host.Add<TTestPolygon>({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
        s.SetHotShow(true);
        return s;
    }
    QStringList Ops() const { return canvas.Ops(); }
};

TEST_F(ShapePaint, CanvasStyleOnScreenPaperAndMonochromePaper)
{
    struct Case {
        bool printer;
        bool mono;
        TColor pen;
        TColor brush;
    } cases[] = {
        {false, true, clRed, clYellow},       // the screen never greys
        {true, false, clRed, clYellow},
        {true, true, 0x555555, 0xAAAAAA},     // (255 + 0 + 0) div 3, (255 + 255 + 0) div 3
    };
    for (const Case& c : cases) {
        TRecordingCanvas rc;
        rc.SetIsPrinter(c.printer);
        host.monochrome = c.mono;
        TTestPolygon& s = Square();
        s.Pen().SetColor(clRed);
        s.Pen().SetWidth(3);
        s.Pen().SetStyle(TPenStyle::psDash);
        s.Brush().SetColor(clYellow);
        rc.Pen().SetMode(TPenMode::pmXor);
        s.SetCanvasStyle(rc);
        EXPECT_EQ(rc.Pen().Color(), c.pen) << c.printer << c.mono;
        EXPECT_EQ(rc.Pen().Width(), 3);
        EXPECT_EQ(rc.Pen().Style(), TPenStyle::psDash);
        EXPECT_EQ(rc.Pen().Mode(), TPenMode::pmCopy);
        EXPECT_EQ(rc.Brush().Color(), c.brush);
        // Setting the colour on paper leaves a clear brush clear.
        s.Brush().SetStyle(TBrushStyle::bsClear);
        s.SetCanvasStyle(rc);
        EXPECT_EQ(rc.Brush().Style(), TBrushStyle::bsClear);
    }
}

TEST_F(ShapePaint, GeometricPenWidthJoinAndCap)
{
    host.zoom = 2.5;
    TTestPolygon& s = Square();
    struct Case {
        bool printer;
        int width;
        TPenStyleJoinType join;
        TPenStyleEndCapType cap;
        TGeometricPen expected;
    } cases[] = {
        {false, 3, TPenStyleJoinType::psjtMITER, TPenStyleEndCapType::psectFLAT,
         {TPenStyle::psSolid, 3, clBlue, TPenJoin::Miter, TPenEndCap::Flat}},
        {true, 3, TPenStyleJoinType::psjtBEVEL, TPenStyleEndCapType::psectSQUARE,
         {TPenStyle::psSolid, 8, clBlue, TPenJoin::Bevel, TPenEndCap::Square}},   // Round(7.5) = 8
        {true, 0, TPenStyleJoinType::psjtMASK, TPenStyleEndCapType::psectMASK,
         {TPenStyle::psSolid, 1, clBlue, TPenJoin::Round, TPenEndCap::Round}},
    };
    for (const Case& c : cases) {
        canvas.SetIsPrinter(c.printer);
        s.SetPenStyleJoinType(c.join);
        s.SetPenStyleEndCapType(c.cap);
        EXPECT_EQ(s.SelectGeometricPen(canvas, TPenStyle::psSolid, c.width, clBlue), c.expected);
        EXPECT_EQ(*canvas.GeometricPen(), c.expected);
    }
    // A monochrome printer prints the outline in grey too.
    host.monochrome = true;
    EXPECT_EQ(s.SelectGeometricPen(canvas, TPenStyle::psDot, 1, clRed).Color, 0x555555);
}

TEST_F(ShapePaint, PolygonFillsClipsTheGradientAndStrokesWithTheGeometricPen)
{
    TTestPolygon& s = Square();
    s.Pen().SetWidth(2);
    s.Draw(canvas);
    EXPECT_EQ(Ops(), QStringList({"FillRegion", "SelectGeometricPen", "BeginPath", "Polygon", "EndPath", "StrokePath",
                                  "ReleaseGeometricPen"}));
    EXPECT_EQ(canvas.Find("Polygon")[0].ToString(), "Polygon() [(10,10),(30,10),(30,30),(10,30)] in path");
    EXPECT_EQ(canvas.Find("StrokePath")[0].ToString(), "StrokePath() pen[$000000 psSolid 2 pmCopy geometric miter/flat]");

    canvas.Clear();
    s.SetGradientStyle(TGradientStyle::gsLinearV);
    ASSERT_EQ(s.GradBmp.Width(), 256);
    s.Draw(canvas);
    EXPECT_EQ(Ops().mid(0, 5), QStringList({"Save", "SelectClipRegion", "Draw", "Restore", "FillRegion"}));
    // The whole 20 x 20 stretch, its top-left at the shape's.
    EXPECT_EQ(canvas.Find("Draw")[0].Args, std::vector<int32_t>({10, 10, 30, 30}));
    EXPECT_FALSE(canvas.ClipRegion());

    // Without filling: the outline only.
    canvas.Clear();
    s.Fill = false;
    s.Draw(canvas);
    EXPECT_EQ(Ops().first(), "SelectGeometricPen");
}

TEST_F(ShapePaint, GradientOfAPolygonIsAnchoredInItsOwnFrame)
{
    // A right triangle without its own frame's top-left corner, turned by 45 degrees: its
    // points reach up to y = 2.93 only, its turned frame up to y = -11.21.
    const TArrMyPoint own = {{40, 0}, {40, 20}, {0, 20}};
    TMyPolygon& polygon = host.Add<TMyPolygon>(own);
    TTestPolygon& other = host.Add<TTestPolygon>(own);
    // A world transform makes the whole image be drawn at the anchor.
    canvas.SetWorldTransform(QTransform::fromScale(2, 2));
    struct Case {
        TMyShape* shape;
        TPoint anchor;
    } cases[] = {{&polygon, {-1, -11}}, {&other, {-1, 3}}};
    for (const Case& c : cases) {
        c.shape->CenterPoint = {20, 10};
        c.shape->RotateBy({20, 10}, kPi / 4);
        c.shape->SetGradientStyle(TGradientStyle::gsLinearH);
        TArrPoint pts;
        for (const TMyPoint& p : c.shape->ThePoints)
            pts.push_back(MyPointToPoint(p));
        canvas.Clear();
        c.shape->PowerDrawShape(canvas, pts, int(pts.size()), true);
        const auto draws = canvas.Find("Draw");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(TPoint(draws[0].Args[0], draws[0].Args[1]), c.anchor) << c.shape->ClassName().toStdString();
        // The 40 x 20 own frame turned by 45 degrees: 42 x 42 pixels.
        EXPECT_EQ(draws[0].Args[2] - draws[0].Args[0], 42);
    }
}

TEST_F(ShapePaint, HotHandlesByLockParentAndAction)
{
    host.hotSize = 4;
    TTestPolygon& top = Square();
    TTestPolygon& child = Square();
    testing::TFakeShapeHost::Adopt(top, child);
    struct Case {
        TTestPolygon* shape;
        bool locked;
        TActionTools action;
        bool rotate;
        QString expected;   // empty: nothing drawn
    } cases[] = {
        {&top, false, TActionTools::dtSelecting, true, "Rectangle(6,6,14,14) pen[$000000 psSolid 1 pmCopy] brush[$00FF00 bsSolid]"},
        {&top, true, TActionTools::dtRotating, true, "Rectangle(6,6,14,14) pen[$000000 psSolid 1 pmCopy] brush[$808080 bsSolid]"},
        {&child, false, TActionTools::dtSelecting, true, "Rectangle(8,8,12,12) pen[$000000 psSolid 1 pmCopy] brush[$00FF00 bsSolid]"},
        {&top, false, TActionTools::dtRotating, true, "Ellipse(6,6,14,14) pen[$000000 psSolid 1 pmCopy] brush[$00FF00 bsSolid]"},
        {&child, false, TActionTools::dtRotateSelecting, true, "Rectangle(8,8,12,12) pen[$000000 psSolid 1 pmCopy] brush[$00FF00 bsSolid]"},
        {&top, false, TActionTools::dtRotating, false, ""},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        c.shape->SetLocked(c.locked);
        c.shape->SetRotateEnable(c.rotate);
        host.action = c.action;
        c.shape->DrawHot(canvas, {10, 10});
        EXPECT_EQ(canvas.Lines().join('\n'), c.expected);
        c.shape->SetLocked(false);
    }
    canvas.Clear();
    top.SetHotShow(false);
    top.DrawHot(canvas, {10, 10});
    EXPECT_TRUE(canvas.Calls().empty());
}

// Link points by the thousand on a few pixels (a damaged file gives millions): each cross is
// drawn once whatever the order of its points, and none that cannot reach the clip.
TEST_F(ShapePaint, LinkCrossesOnOnePixelAreDrawnOnce)
{
    TTestPolygon& s = Square();
    const struct {
        TMyPoint at;
        int repeats;
    } runs[] = {
        {{0, 0}, 5000},      // cross (-2,-2)-(2,2)
        {{0.1f, 0}, 300},    // rounds to (-2,-2)-(3,2): a cross of its own
        {{0.4f, 0}, 300},    // the same cross as 0.1
        {{0, 0}, 200},       // again the first, after the others
        {{40, 30}, 100},
        {{900, 30}, 100},    // beyond the clip below
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& r : runs)
            for (int i = 0; i < r.repeats; ++i)
                s.LinkPoints.push_back(r.at);
    const auto crosses = [this] {
        int moves = 0, lines = 0;
        for (const QString& op : canvas.Lines()) {
            moves += op.startsWith(QLatin1String("MoveTo"));
            lines += op.startsWith(QLatin1String("LineTo"));
        }
        EXPECT_EQ(moves, lines);
        return lines / 2;
    };
    s.DrawLinkPoints(canvas);
    EXPECT_EQ(crosses(), 4);
    canvas.Clear();
    canvas.IntersectClipRect(TRect(0, 0, 200, 100));
    s.DrawLinkPoints(canvas);
    EXPECT_EQ(crosses(), 3);
    // A cross whose corner alone reaches the clip is drawn.
    canvas.Clear();
    canvas.RemoveClip();
    canvas.IntersectClipRect(TRect(902, 28, 910, 40));
    s.DrawLinkPoints(canvas);
    EXPECT_EQ(crosses(), 1);
    canvas.Clear();
    canvas.IntersectClipRect(TRect(904, 34, 910, 40));
    s.DrawLinkPoints(canvas);
    EXPECT_EQ(crosses(), 0);
}

TEST_F(ShapePaint, LinkCrossesInfoMarksAndTheLinkHighlight)
{
    TTestPolygon& s = Square();
    s.LinkPoints = {{10.5f, 20}};
    s.DrawLinkPoints(canvas);
    EXPECT_EQ(canvas.Lines(), QStringList({"MoveTo(8,18)", "LineTo(13,22) pen[$FF0000 psSolid 1 pmCopy]", "MoveTo(13,18)",
                                           "LineTo(8,22) pen[$FF0000 psSolid 1 pmCopy]"}));
    canvas.Clear();
    host.showHotLink = false;
    s.DrawLinkPoints(canvas);
    EXPECT_TRUE(canvas.Calls().empty());

    s.DrawInfoMark(canvas, {10, 10});
    EXPECT_TRUE(canvas.Calls().empty());   // no information text
    s.SetMultiInfo({"a"});
    s.DrawInfoMark(canvas, {10, 10});
    EXPECT_EQ(canvas.Calls().back().Points, std::vector<TPoint>({{6, 10}, {10, 6}, {14, 10}, {10, 14}}));
    canvas.Clear();
    TMyText& text = host.Add<TMyText>({{0, 0}, {10, 10}});
    text.SetInfo("t");
    text.DrawInfoMark(canvas, {10, 10});
    EXPECT_TRUE(canvas.Calls().empty());

    s.DrawHotLinkMark(canvas, {10, 10});
    EXPECT_EQ(canvas.Lines().join('\n'), "Rectangle(5,5,15,15) pen[$0000FF psSolid 2 pmNotXor] brush[bsClear]");
    canvas.Clear();
    s.SetLocked(true);
    s.DrawHotLinkMark(canvas, {10, 10});
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(ShapePaint, TheLinkHighlightFollowsTheMouseFromShapeToShape)
{
    TTestPolygon& a = Square();
    TTestPolygon& b = Square(100, 10);
    a.LinkPoints = {{10, 10}, {30, 10}};
    b.LinkPoints = {{100, 10}, {120, 10}};
    EXPECT_EQ(a.FindHotLinkPoint({12, 13}), 0);
    EXPECT_EQ(host.overlay.Count(), 1u);
    EXPECT_EQ(a.FindHotLinkPoint({8, 8}), 0);   // the same point: nothing changes
    EXPECT_EQ(host.overlay.Count(), 1u);
    // Link point 1 of b: a's mark goes, b's comes.
    EXPECT_EQ(b.FindHotLinkPoint({121, 9}), 1);
    EXPECT_EQ(host.hotLinkShape, &b);
    EXPECT_EQ(host.hotLinkId, 1);
    EXPECT_EQ(host.overlay.Count(), 1u);
    // Link point 1 of a has the same index as the highlighted one, but is another point.
    EXPECT_EQ(a.FindHotLinkPoint({30, 10}), 1);
    EXPECT_EQ(host.hotLinkShape, &a);
    // Away from every link point: the mark is gone.
    EXPECT_EQ(a.FindHotLinkPoint({60, 60}), -1);
    EXPECT_EQ(host.hotLinkShape, nullptr);
    EXPECT_EQ(host.hotLinkId, -1);
    EXPECT_TRUE(host.overlay.IsEmpty());
    // The box around a link point leaves out its right and bottom edges.
    EXPECT_EQ(a.FindHotLinkPoint({15, 10}), -1);
    EXPECT_EQ(a.FindHotLinkPoint({5, 5}), 0);
}

TEST_F(ShapePaint, TurnedTextFont)
{
    TFont f;
    f.SetName("Arial");
    f.SetSize(10);
    f.SetStyle(fsBold | fsItalic);
    f.SetColor(clRed);
    f.SetCharset(EASTEUROPE_CHARSET);
    TTestPolygon& s = Square();
    s.DrawRotatedText(canvas, 5, 6, 1.5, kPi / 2, f, "Ab");
    EXPECT_EQ(canvas.Find("TextOut")[0].ToString(),
              "TextOut(5,6) \"Ab\" font[\"Arial\" h=-15 w=700 esc=-900 italic q=4] $0000FF transparent");
    EXPECT_EQ(canvas.LogFont().CharSet, EASTEUROPE_CHARSET);
    EXPECT_EQ(s.MeasureRotatedText(canvas, "Abc", 1.5, 0, f), TSize({30, 16}));   // the fixed metrics
    EXPECT_EQ(canvas.LogFont().Height, -15);
}

TEST_F(ShapePaint, TextBelowOnePixelIsNotDrawn)
{
    // An 8-point text at zoom 0.05 would be 0.4 pixels high; a height of 0 would draw it
    // at the platform's default height instead.
    host.zoom = 0.05;
    TTestPolygon& s = Square();
    s.Font().SetSize(8);
    s.SetInfo("Q1");
    s.TextOutPoint = {100, 100};
    s.DrawInfoText(canvas);
    EXPECT_TRUE(canvas.Find("TextOut").empty());
    EXPECT_EQ(s.MeasureRotatedText(canvas, "Q1", 0.05, 0, s.Font()), TSize());
    host.zoom = 0.07;   // 0.56 rounds to 1
    s.DrawInfoText(canvas);
    EXPECT_EQ(canvas.Find("TextOut").size(), 1u);
}

TEST_F(ShapePaint, InformationTextLayout)
{
    host.zoom = 2;
    TTestPolygon& s = Square();
    s.Font().SetSize(8);
    s.TextOutPoint = {50, 40};   // (100, 80) on the screen
    s.SetCaptionShow(false);
    s.SetInfo("abc");
    s.Draw(canvas);
    EXPECT_TRUE(canvas.Find("TextOut").empty());

    s.SetCaptionShow(true);
    s.SetMultiInfo({"ignored"});
    canvas.Clear();
    s.Draw(canvas);
    const auto one = canvas.Find("TextOut");
    ASSERT_EQ(one.size(), 1u);
    // 30 x 16 centred on (100, 80); never turned, 16 pixels high at zoom 2.
    EXPECT_EQ(one[0].ToString(), "TextOut(85,72) \"abc\" font[\"MS Sans Serif\" h=-16 w=400 q=4] $000000 transparent");

    // Widths 40, 60 and 20, right-justified: left + 20, left + 0, left + 40; the block is
    // 60 x 48, so left = 70 and top = 56; lines 16 apart.
    s.SetInfo(QString());
    s.SetMultiInfo({"four", "sixsix", "tw"});
    s.SetMultiInfoAlignment(TAlignment::taRightJustify);
    struct Case {
        TAlignment align;
        std::vector<int32_t> xs;
    } cases[] = {{TAlignment::taRightJustify, {90, 70, 110}},
                 {TAlignment::taLeftJustify, {70, 70, 70}},
                 {TAlignment::taCenter, {80, 70, 90}}};
    for (const Case& c : cases) {
        s.SetMultiInfoAlignment(c.align);
        canvas.Clear();
        s.Draw(canvas);
        const auto lines = canvas.Find("TextOut");
        ASSERT_EQ(lines.size(), 3u);
        for (size_t j = 0; j < 3; ++j) {
            EXPECT_EQ(lines[j].Args[0], c.xs[j]) << int(c.align) << " line " << j;
            EXPECT_EQ(lines[j].Args[1], 56 + 16 * int(j));
        }
    }
}

TEST_F(ShapePaint, RubberBandPen)
{
    SetRubberBandPen(canvas);
    canvas.Rectangle(0, 0, 5, 5);
    EXPECT_EQ(canvas.Lines().join('\n'), "Rectangle(0,0,5,5) pen[$FFFFFF psDot 1 pmXor] brush[bsClear]");
}

TEST_F(ShapePaint, GradientImageFollowsTheFlipsOnlyWhereItShould)
{
    TTestPolygon& s = Square();
    s.SetColorBegin(clRed);
    s.SetColorEnd(clBlue);
    s.SetGradientStyle(TGradientStyle::gsLinearV);   // 256 x 1, red at the left
    ASSERT_EQ(s.GradBmp.Width(), 256);
    EXPECT_EQ(s.GradBmp.Pixel(0, 0), ColorToRGB(clRed));
    s.SetIsFlipHorz(true);   // mirrors the shape and the image
    EXPECT_TRUE(s.IsFlipHorz());
    EXPECT_EQ(s.GradBmp.Pixel(0, 0), ColorToRGB(clBlue));
    s.SetColorEnd(clLime);   // a colour change rebuilds without mirroring
    EXPECT_EQ(s.GradBmp.Pixel(0, 0), ColorToRGB(clRed));
    s.SetGradientStyle(TGradientStyle::gsLinearH);
    s.SetGradientStyle(TGradientStyle::gsLinearV);   // a style change rebuilds mirrored
    EXPECT_EQ(s.GradBmp.Pixel(0, 0), ColorToRGB(clLime));
    s.SetGradientStyle(TGradientStyle::gsNone);
    EXPECT_TRUE(s.GradBmp.Empty());
}

TEST_F(ShapePaint, ShapesWithTheSameGradientShareOneImageAndWritesStayTheirOwn)
{
    TTestPolygon& a = Square();
    TTestPolygon& b = Square(50, 50, 20);
    for (TTestPolygon* s : {&a, &b}) {
        s->SetColorBegin(clYellow);
        s->SetColorEnd(clNavy);
        s->SetGradientStyle(TGradientStyle::gsRadialC);
    }
    ASSERT_FALSE(a.GradBmp.Empty());
    EXPECT_EQ(a.GradBmp.Image().cacheKey(), b.GradBmp.Image().cacheKey());
    // Another colour, or a mirror, is another image; the first shape's stays as it was.
    const uint32_t corner = a.GradBmp.Pixel(0, 0);
    b.SetColorEnd(clRed);
    EXPECT_NE(a.GradBmp.Image().cacheKey(), b.GradBmp.Image().cacheKey());
    EXPECT_EQ(a.GradBmp.Pixel(0, 0), corner);
    // Writing into one shape's image leaves the shared one alone.
    TTestPolygon& c = Square(80, 80, 20);
    c.SetColorBegin(clYellow);
    c.SetColorEnd(clNavy);
    c.SetGradientStyle(TGradientStyle::gsRadialC);
    c.GradBmp.Fill(0x00FF00);
    EXPECT_EQ(a.GradBmp.Pixel(0, 0), corner);
    TTestPolygon& d = Square(110, 110, 20);
    d.SetColorBegin(clYellow);
    d.SetColorEnd(clNavy);
    d.SetGradientStyle(TGradientStyle::gsRadialC);
    EXPECT_EQ(d.GradBmp.Pixel(0, 0), corner);
}

TEST_F(ShapePaint, PaintedBoundsCoverPenLinkPointsAndText)
{
    host.zoom = 2;
    TTestPolygon& s = Square(10, 10, 20);   // (20,20)-(60,60) on the screen
    s.Pen().SetWidth(1);
    s.SetPenStyleJoinType(TPenStyleJoinType::psjtROUND);
    EXPECT_EQ(s.GetPaintedBounds(canvas), TRect(17, 17, 64, 64));
    s.SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
    s.Pen().SetWidth(4);
    EXPECT_EQ(s.GetPaintedBounds(canvas), TRect(-6, -6, 87, 87));
    s.SetPenStyleJoinType(TPenStyleJoinType::psjtROUND);
    s.LinkPoints = {{100, 10}};
    EXPECT_EQ(s.GetPaintedBounds(canvas), TRect(14, 14, 205, 67));
    s.LinkPoints.clear();
    s.SetInfo("abcd");   // 40 x 16 centred on (100, 200)
    s.TextOutPoint = {50, 100};
    const TRect r = s.GetPaintedBounds(canvas);
    EXPECT_LE(r.Left, 80);
    EXPECT_GE(r.Right, 120);
    EXPECT_GE(r.Bottom, 208);
    // Measured again whenever the text, the font or the metrics change.
    s.SetInfo("abcdefgh");
    EXPECT_LE(s.GetPaintedBounds(canvas).Left, 60);
    s.Font().SetSize(20);
    EXPECT_GE(s.GetPaintedBounds(canvas).Bottom, 208 + 40 / 2);   // the margin grows with the font
    canvas.SetTextMeasurer(std::make_shared<TFixedTextMeasurer>(TFixedTextMeasurer::Config{30, 16, 13, 0}));
    EXPECT_LE(s.GetPaintedBounds(canvas).Left, 100 - 120);
    // A point-less shape with no text paints nothing.
    TTestPolygon& empty = host.Add<TTestPolygon>();
    EXPECT_TRUE(empty.GetPaintedBounds(canvas).IsEmpty());
}

} // namespace
} // namespace tarvok::painting
