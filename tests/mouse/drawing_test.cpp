// Drawing shapes with the mouse: every tool whose shape is built, at two zoom levels and
// with the grid snap on and off; abandoned shapes; the rubber band leaves nothing behind.
#include "mouse_fixture.h"

#include "engine/shapes/lines.h"

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// Each value names one mouse sequence that perform plays, so a case states how its tool is
// finished separately from which tool it is.
enum class Gesture { TwoClicks, PolyDoubleClick, PolygonClose, FreeDrag };

// Clicks and expected points are both in control pixels, so one table serves both zooms: the
// stored drawing units differ, but converting them back must give the same pixels. Two-click boxes
// list four corners, starting at the first click and going along the top edge first.
struct DrawCase {
    TDrawTool tool;
    Gesture gesture;
    const char* className;
    std::vector<TPoint> expected;   // zoomed pixels, snap off
};

// Points chosen off the 20-pixel grid by more than the snap distance, except where a
// case says otherwise.
const std::vector<DrawCase> kCases = {
    {TDrawTool::SpLine, Gesture::TwoClicks, "TMyLine", {{110, 110}, {250, 170}}},
    {TDrawTool::SpRuleLine, Gesture::TwoClicks, "TMyRuleLine", {{110, 110}, {250, 170}}},
    {TDrawTool::SpRectangle, Gesture::TwoClicks, "TMyRectangle", {{110, 110}, {250, 110}, {250, 170}, {110, 170}}},
    {TDrawTool::SpEllipse, Gesture::TwoClicks, "TMyEllipse", {{110, 110}, {250, 110}, {250, 170}, {110, 170}}},
    {TDrawTool::SpPolyLine, Gesture::PolyDoubleClick, "TMyPolyLine", {{110, 110}, {250, 170}, {310, 90}}},
    {TDrawTool::SpPolygon, Gesture::PolygonClose, "TMyPolygon", {{110, 110}, {250, 170}, {310, 90}, {110, 110}}},
};

// The polygon's last click is one pixel off its start, at (111,111) against (110,110). It has to
// close the figure instead of adding a vertex, which is why the expected points end in exactly
// (110,110). The double click must add (310,90) once, leaving the polyline with three points.
void perform(Pad& pad, Gesture g)
{
    switch (g) {
    case Gesture::TwoClicks:
        pad.Click(110, 110);
        pad.Move(200, 150);
        pad.Click(250, 170);
        break;
    case Gesture::PolyDoubleClick:
        pad.Click(110, 110);
        pad.Click(250, 170);
        pad.DoubleClick(310, 90);
        break;
    case Gesture::PolygonClose:
        pad.Click(110, 110);
        pad.Click(250, 170);
        pad.Click(310, 90);
        pad.Click(111, 111);
        break;
    case Gesture::FreeDrag: pad.Drag(110, 110, 250, 170); break;
    }
}

} // namespace

TEST(MouseDrawing, EveryToolDrawsItsShapeAtTwoZoomsWithAndWithoutSnap)
{
    for (const DrawCase& c : kCases)
        for (double zoom : {1.0, 2.0})
            for (bool snap : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.className << " zoom " << zoom << " snap " << snap);
                // A new drawing for each of the 24 combinations keeps shape ids, undo steps and
                // selection from carrying over, so the exact values checked below hold every time.
                Pad pad;
                pad.cad.SetZoom(zoom);
                pad.cad.SetSnap(snap);
                pad.cad.SetReturnToSelecting(true);
                int added = 0, toSelecting = 0;
                // Both callbacks count instead of setting a flag, so a notification sent twice for
                // one shape fails the test as surely as a missing one.
                pad.cad.OnShapeAdded = [&](TMyShape*&, int) { ++added; };
                pad.cad.OnActionToolToSelecting = [&] { ++toSelecting; };
                pad.cad.SetShapeTool(c.tool);
                perform(pad, c.gesture);
                // This has to stop the test on failure, because the next line dereferences the
                // last shape.
                ASSERT_EQ(pad.cad.GetShapesCount(), 1);
                TMyShape& s = *pad.Last();
                EXPECT_EQ(s.ClassName(), QLatin1String(c.className));
                // Every point lies 9 or more pixels from a grid line: snapping changes nothing.
                const std::vector<TPoint>& want = c.expected;
                EXPECT_EQ(pad.Pixels(s), want);
                EXPECT_EQ(s.ShapeId, 0);
                EXPECT_EQ(s.Name(), QStringLiteral("Shape0"));
                EXPECT_EQ(added, 1);
                EXPECT_EQ(toSelecting, 1);
                EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);
                EXPECT_EQ(pad.cad.ShapeTool(), TDrawTool::SpSelecting);
                ASSERT_EQ(pad.cad.GetSelectedShapesCount(), 1);
                EXPECT_EQ(pad.cad.GetSelectedShape(), &s);
                // The whole gesture is one undo step, however many clicks it took.
                EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
                EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
                EXPECT_EQ(pad.cad.DrawingShape(), nullptr);
                EXPECT_FALSE(pad.host.confined);
                EXPECT_CONSISTENT(pad.cad);
            }
}

// How many points lie between the ends depends on the moves the drag makes, so only the two ends
// are compared. The size check comes first because front and back need a non-empty list.
TEST(MouseDrawing, FreeLineFollowsTheDrag)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpFreeLine);
    pad.Drag(110, 110, 250, 170);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    const std::vector<TPoint> pts = pad.Pixels(*pad.Last());
    ASSERT_GE(pts.size(), 2u);
    EXPECT_EQ(pts.front(), TPoint(110, 110));
    EXPECT_EQ(pts.back(), TPoint(250, 170));
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_CONSISTENT(pad.cad);
}

// Each axis snaps on its own. With a distance of 4, (43,58) is 3 and 2 pixels from grid lines and
// becomes (40,60). In (45,158) the 45 is 5 pixels from 40 and stays, while 158 still moves to 160.
TEST(MouseDrawing, GridSnapMovesOnlyCoordinatesWithinTheSnapDistance)
{
    Pad pad;
    pad.cad.SetSnap(true);
    ASSERT_EQ(pad.cad.SnapPixels(), 4);
    pad.cad.SetReturnToSelecting(false);
    pad.cad.SetShapeTool(TDrawTool::SpLine);
    pad.Click(43, 58);
    pad.Click(45, 158);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    EXPECT_EQ(pad.Pixels(*pad.Last()), (std::vector<TPoint>{{40, 60}, {45, 160}}));
    // The tool stays: two more clicks draw a second line.
    EXPECT_EQ(pad.cad.ShapeTool(), TDrawTool::SpLine);
    pad.Click(200, 200);
    pad.Click(300, 300);
    EXPECT_EQ(pad.cad.GetShapesCount(), 2);
    EXPECT_CONSISTENT(pad.cad);
}

// SnapPoint changes x and y in place, so both its false result and the untouched coordinates are
// checked. The steps cover zero, a fraction that rounds to zero and a negative value.
TEST(MouseDrawing, GridStepThatRoundsToNothingTurnsSnappingOff)
{
    for (double step : {0.0, 0.2, -5.0}) {
        Pad pad;
        pad.cad.SetSnap(true);
        pad.cad.GridOperation().SetGridWidth(step);
        pad.cad.GridOperation().SetGridHeight(step);
        int x = 43, y = 58;
        EXPECT_FALSE(pad.cad.SnapPoint(x, y)) << step;
        EXPECT_EQ(TPoint(x, y), TPoint(43, 58));
    }
}

// The line runs 100 across and 30 down, so the larger movement wins and Y is held at 100. The
// rectangle is dragged 60 by 40 and shrinks to the shorter side, giving a 40 by 40 square from the
// first corner.
TEST(MouseDrawing, ShiftKeepsLinesUprightAndRectanglesSquare)
{
    Pad pad;
    pad.cad.SetReturnToSelecting(false);
    pad.cad.SetShapeTool(TDrawTool::SpLine);
    pad.Click(100, 100);
    pad.Move(200, 130, ssShift);
    pad.Click(200, 130, ssShift);
    EXPECT_EQ(pad.Pixels(*pad.Last()), (std::vector<TPoint>{{100, 100}, {200, 100}}));

    pad.cad.SetShapeTool(TDrawTool::SpRectangle);
    pad.Click(100, 300);
    pad.Move(160, 340, ssShift);
    pad.Click(160, 340, ssShift);
    EXPECT_EQ(pad.Pixels(*pad.Last()), (std::vector<TPoint>{{100, 300}, {140, 300}, {140, 340}, {100, 340}}));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDrawing, AbandonedShapeNeverJoinsTheDrawing)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpPolyLine);
    pad.Click(100, 100);
    pad.Click(200, 100);
    pad.Move(250, 150);
    ASSERT_NE(pad.cad.DrawingShape(), nullptr);
    // The shape in progress and its rubber band must exist at this point, otherwise the checks
    // after Escape would pass without proving anything.
    EXPECT_FALSE(pad.cad.Overlay().IsEmpty());
    pad.cad.KeyDown(VK_ESCAPE_KEY, 0);
    EXPECT_EQ(pad.cad.DrawingShape(), nullptr);
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_EQ(pad.cad.GetShapesCount(), 0);

    pad.cad.SetShapeTool(TDrawTool::SpLine);
    pad.Click(100, 100);
    // Changing the tool halfway through a shape drops it just as Escape does.
    pad.cad.SetShapeTool(TDrawTool::SpRectangle);
    EXPECT_EQ(pad.cad.DrawingShape(), nullptr);
    // The next press starts a rectangle, not the abandoned line's second point.
    pad.Click(100, 100);
    pad.Click(150, 150);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    EXPECT_EQ(pad.Last()->ClassName(), QStringLiteral("TMyRectangle"));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDrawing, ClosePolygonFinishesAtTheFirstPoint)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpPolygon);
    pad.Click(100, 100);
    pad.Click(200, 100);
    pad.cad.ClosePolygon();   // two points: nothing
    // The refused call must also leave the polygon in progress, since the next click supplies its
    // third point and the second call then completes it.
    EXPECT_EQ(pad.cad.GetShapesCount(), 0);
    pad.Click(200, 200);
    pad.cad.ClosePolygon();
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    const std::vector<TPoint> pts = pad.Pixels(*pad.Last());
    EXPECT_EQ(pts.front(), TPoint(100, 100));
    // Closing repeats the first point at the end of the list, as a click near the start does.
    EXPECT_EQ(pts.back(), TPoint(100, 100));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDrawing, CoordinatesAndSizeTextGoToTheHost)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpLine);
    pad.Move(30, 40);
    EXPECT_EQ(pad.host.xy, QStringLiteral("(30,40)"));
    // The same position is reported again in the other mode, so a different text can only come
    // from the mode change.
    pad.cad.SetXYMode(TXYMode::Mode1);
    pad.Move(30, 40);
    EXPECT_NE(pad.host.xy, QStringLiteral("(30,40)"));
    pad.Click(100, 100);
    // Clearing the text first ensures that what is compared below was sent by the next move, not
    // by the click.
    pad.host.value.clear();
    pad.Move(200, 100);
    EXPECT_EQ(pad.host.value, pad.cad.DrawingShape()->GetSizeText({100, 100}, {200, 100}));
}

TEST(MouseDrawing, CodeShapesNeedTheirPoints)
{
    Pad pad;
    // An empty point list is refused with -1 for each of these tools, and the count below confirms
    // that no partly built shape stays behind.
    for (TDrawTool t : {TDrawTool::SpLine, TDrawTool::SpRectangle, TDrawTool::SpPolygon, TDrawTool::SpLineLinkLine})
        EXPECT_EQ(pad.cad.AddShapeByCode(t, "x", {}, 0, QString()), -1) << int(t);
    EXPECT_EQ(pad.cad.GetShapesCount(), 0);
}

TEST(MouseDrawing, ObjectSnapPullsPointsOntoNearbyEdges)
{
    Pad pad;
    pad.cad.SetSnapShape(true);
    TMyShape* r = pad.cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    r->ThePoints = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    struct Case {
        TPoint in, out;
        bool moved;
    };
    // At (203,150) only X moves, 3 pixels to the right edge. Near the corner, (197,203) is pulled
    // on both axes to (200,200). The centre is 50 from every edge and stays. (203,400) is in line
    // with the right edge but 200 below its end, so an edge attracts only along its own length.
    for (const Case& c : {Case{{203, 150}, {200, 150}, true}, Case{{150, 98}, {150, 100}, true},
                          Case{{197, 203}, {200, 200}, true}, Case{{150, 150}, {150, 150}, false},
                          Case{{203, 400}, {203, 400}, false}}) {
        int x = c.in.X, y = c.in.Y;
        EXPECT_EQ(pad.cad.SnapPoint(x, y), c.moved) << c.in.X << "," << c.in.Y;
        EXPECT_EQ(TPoint(x, y), c.out) << c.in.X << "," << c.in.Y;
    }
    // A line drawn next to the rectangle starts on its edge.
    pad.cad.SetShapeTool(TDrawTool::SpLine);
    // The press goes through the same snap as the direct calls above, so the line is stored from X
    // 200 instead of 203.
    pad.Click(203, 150);
    pad.Click(300, 150);
    EXPECT_EQ(pad.Pixels(*pad.Last()).front(), TPoint(200, 150));
    EXPECT_CONSISTENT(pad.cad);
}
