// The canvas state rules and the recording canvas: calls in order with the state they use,
// geometric pens, logical fonts with escapement, the background that follows the brush,
// saved states, and text measured by the fixed measurer.
#include "platform/gdi/recording_canvas.h"

#include <QRegularExpression>
#include <QTransform>
#include <gtest/gtest.h>

namespace tarvok {
namespace {

TEST(RecordingCanvas, KeepsCallsInOrderWithTheStateTheyUse)
{
    TRecordingCanvas c;
    c.Pen().SetColor(clRed);
    c.Pen().SetWidth(2);
    c.Pen().SetMode(TPenMode::pmNotXor);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Rectangle(5, 5, 15, 15);
    c.MoveTo(1, 2);
    c.LineTo(3, 4);
    const TPoint tri[] = {{0, 0}, {4, 0}, {2, 3}};
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(clLime);
    c.Polygon(tri);
    c.FillRect(TRect(0, 0, 2, 2));
    // Colours print as blue, green, red, so clRed is $0000FF. Each call lists only the state it
    // uses: MoveTo has none, FillRect has no pen, and a clear brush has no colour.
    EXPECT_EQ(c.Lines(), QStringList({
                             "Rectangle(5,5,15,15) pen[$0000FF psSolid 2 pmNotXor] brush[bsClear]",
                             "MoveTo(1,2)",
                             "LineTo(3,4) pen[$0000FF psSolid 2 pmNotXor]",
                             "Polygon() [(0,0),(4,0),(2,3)] pen[$0000FF psSolid 2 pmNotXor] brush[$00FF00 bsSolid]",
                             "FillRect(0,0,2,2) brush[$00FF00 bsSolid]",
                         }));
}

TEST(RecordingCanvas, GeometricPenLastsUntilTheCanvasPenChanges)
{
    TRecordingCanvas c;
    c.SelectGeometricPen({TPenStyle::psDash, 4, clBlue, TPenJoin::Bevel, TPenEndCap::Flat});
    c.LineTo(10, 0);
    // The canvas pen kept its own style and width meanwhile, so the next line is solid and 1 wide,
    // not dashed and 4 wide.
    c.Pen().SetColor(clBlue);   // the canvas pen's value changes: back to the canvas pen
    c.LineTo(20, 0);
    const auto lines = c.Find(QStringLiteral("LineTo"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].ToString(), QStringLiteral("LineTo(10,0) pen[$FF0000 psDash 4 pmCopy geometric bevel/flat]"));
    EXPECT_EQ(lines[1].ToString(), QStringLiteral("LineTo(20,0) pen[$FF0000 psSolid 1 pmCopy]"));
    EXPECT_FALSE(c.GeometricPen());
}

TEST(RecordingCanvas, WideCosmeticPensDrawDashesSolid)
{
    TRecordingCanvas c;
    c.Pen().SetStyle(TPenStyle::psDot);
    c.Pen().SetWidth(3);
    c.LineTo(1, 1);
    EXPECT_EQ(c.Calls().back().Pen.Style, TPenStyle::psSolid);
    // The pen still holds psDot; only the call made at width 3 was recorded as solid. Narrowing
    // the pen is therefore enough to bring the dots back.
    c.Pen().SetWidth(1);
    c.LineTo(2, 2);
    EXPECT_EQ(c.Calls().back().Pen.Style, TPenStyle::psDot);
}

TEST(RecordingCanvas, RotatedTextThroughEscapement)
{
    TRecordingCanvas c;
    // A logical font carries no colour, so the navy set here has to survive SetLogFont.
    c.Font().SetColor(clNavy);
    TLogFont f = c.LogFont();
    f.FaceName = QStringLiteral("Arial");
    f.Height = -20;
    f.Weight = FW_BOLD;
    f.Escapement = f.Orientation = 900;
    c.SetLogFont(f);
    c.SetBkMode(TBkMode::Transparent);
    c.TextOut(100, 100, QStringLiteral("AB"));
    EXPECT_EQ(c.Calls().back().ToString(),
              QStringLiteral("TextOut(100,100) \"AB\" font[\"Arial\" h=-20 w=700 esc=900] $800000 transparent"));
    EXPECT_TRUE(c.Font().Style() & fsBold);
    EXPECT_EQ(c.Font().Color(), clNavy);

    // The glyph outlines turn counter-clockwise about the text's top-left: the line runs upwards.
    c.BeginPath();
    // Between BeginPath and EndPath the text goes into the path as outlines. Unturned, the two
    // boxes span 1 to 19 across and 1 to 15 down from the point. A quarter turn makes the downward
    // offset the new x, 101 to 115, and subtracts the offset across from y, 81 to 99.
    c.TextOut(100, 100, QStringLiteral("AB"));
    c.EndPath();
    const TPathData path = c.GetPath();
    ASSERT_FALSE(path.Points.empty());
    int l = 1000, t = 1000, r = -1000, b = -1000;
    for (const TPoint& p : path.Points) {
        l = std::min(l, p.X), t = std::min(t, p.Y), r = std::max(r, p.X), b = std::max(b, p.Y);
    }
    // Fixed metrics: each character a box (x + 1, 1)-(x + 9, 15) in a 10 x 16 cell.
    EXPECT_EQ(TRect(l, t, r, b), TRect(101, 81, 115, 99));

    // Any change of the canvas font drops the escapement, as a newly made font has none.
    c.Font().SetHeight(-12);
    EXPECT_EQ(c.LogFont().Escapement, 0);
}

TEST(RecordingCanvas, TextAlignmentMovesTheCellAlongTheTurnedLine)
{
    TRecordingCanvas c;   // fixed metrics: 10 x 16 cells, ascent 13
    // The point now marks the right end of the baseline: two cells of 10 start at x = 80, and an
    // ascent of 13 puts their top at y = 87.
    c.SetTextAlign(TA_RIGHT | TA_BASELINE);
    auto boundsOf = [&c] {
        // BeginPath starts a new path each time, so the second call measures only the turned text.
        const TPathData p = c.GetPath();
        int l = 1000, t = 1000, r = -1000, b = -1000;
        for (const TPoint& q : p.Points) {
            l = std::min(l, q.X), t = std::min(t, q.Y), r = std::max(r, q.X), b = std::max(b, q.Y);
        }
        return TRect(l, t, r, b);
    };
    c.BeginPath();
    c.TextOut(100, 100, QStringLiteral("AB"));
    c.EndPath();
    EXPECT_EQ(boundsOf(), TRect(81, 88, 99, 102));   // boxes (x + 1, 1)-(x + 9, 15) of cells ending at x = 100
    TLogFont f = c.LogFont();
    f.Escapement = 1800;   // upside down: the cell now lies right of and below the point
    c.SetLogFont(f);
    c.BeginPath();
    c.TextOut(100, 100, QStringLiteral("AB"));
    c.EndPath();
    // A half turn negates the offsets from the point: -19 to -1 across becomes 1 to 19, and -12 to
    // 2 down becomes -2 to 12.
    EXPECT_EQ(boundsOf(), TRect(101, 98, 119, 112));
}

TEST(RecordingCanvas, TextExtentComesFromTheMeasurer)
{
    TRecordingCanvas c;
    EXPECT_EQ(c.TextExtent(QStringLiteral("ABCD")), (TSize{40, 16}));
    c.SetTextCharacterExtra(2);
    // The extra is added to every character, the last one included: 4 * (10 + 2) = 48.
    EXPECT_EQ(c.TextExtent(QStringLiteral("ABCD")), (TSize{48, 16}));
    c.SetTextCharacterExtra(-20);
    // Here 4 * (10 - 20) would be -40; the width is held at zero.
    EXPECT_EQ(c.TextExtent(QStringLiteral("ABCD")), (TSize{0, 16}));
    c.SetTextCharacterExtra(0);

    c.SetTextMeasurer(std::make_shared<TFixedTextMeasurer>(TFixedTextMeasurer::Config{10, 16, 13, 16}));
    // Twice the height of 16 doubles all the metrics: cells of 20 x 32 with an ascent of 26.
    c.Font().SetHeight(-32);
    EXPECT_EQ(c.TextExtent(QStringLiteral("AB")), (TSize{40, 32}));
    EXPECT_EQ(c.TextMetrics().Ascent, 26);
    // Measuring is recorded too: four TextExtent calls and one TextMetrics.
    EXPECT_EQ(c.Ops().filter(QRegularExpression(QStringLiteral("^Text"))).size(), 5);
}

TEST(RecordingCanvas, BackgroundFollowsTheBrushUntilSetAfterIt)
{
    TRecordingCanvas c;
    EXPECT_EQ(c.BkMode(), TBkMode::Opaque);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    EXPECT_EQ(c.BkMode(), TBkMode::Transparent);
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(clYellow);
    EXPECT_EQ(c.BkMode(), TBkMode::Opaque);
    EXPECT_EQ(c.BkColor(), clYellow);
    // Whichever was set last wins, so this stands although the brush is still solid yellow.
    c.SetBkMode(TBkMode::Transparent);
    EXPECT_EQ(c.BkMode(), TBkMode::Transparent);
}

TEST(RecordingCanvas, RestoreBringsBackEveryPartOfTheState)
{
    TRecordingCanvas c;
    c.Pen().SetColor(clRed);
    c.SelectGeometricPen({TPenStyle::psSolid, 3, clRed, TPenJoin::Miter, TPenEndCap::Square});
    TLogFont f = c.LogFont();
    f.Escapement = 450;
    c.SetLogFont(f);
    c.SetOrigin(TPoint(-10, -20));
    c.MoveTo(4, 4);
    {
        // Saves the state here and restores it when the block ends, so the checks have to come
        // after the closing brace.
        TCanvasStateSaver saved(c);
        // This also drops the geometric pen, and the font change below drops the escapement, so
        // restoring the plain pen and font values alone would not be enough.
        c.Pen().SetColor(clGreen);
        c.Font().SetHeight(-30);
        c.SetOrigin(TPoint(0, 0));
        c.SetWorldTransform(QTransform::fromScale(2, 2));
        c.IntersectClipRect(TRect(0, 0, 5, 5));
        c.MoveTo(9, 9);
        c.SetBkMode(TBkMode::Transparent);
    }
    EXPECT_EQ(c.Pen().Color(), clRed);
    ASSERT_TRUE(c.GeometricPen());
    EXPECT_EQ(c.GeometricPen()->Width, 3);
    EXPECT_EQ(c.LogFont().Escapement, 450);
    EXPECT_EQ(c.Origin(), TPoint(-10, -20));
    EXPECT_TRUE(c.WorldTransform().isIdentity());
    // No clip was set before the save, so restoring has to remove the one made inside the block.
    EXPECT_FALSE(c.ClipRegion());
    EXPECT_EQ(c.PenPos(), TPoint(4, 4));
    EXPECT_EQ(c.BkMode(), TBkMode::Opaque);
    EXPECT_EQ(c.SaveDepth(), 0u);
}

} // namespace
} // namespace tarvok
