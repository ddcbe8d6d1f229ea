// The point tools: a click on a segment of a selected polyline or polygon inserts a point
// there, a click on a point of the one selected shape takes it away unless too few remain.
#include "handle_fixture.h"

using namespace tarvok;
using namespace tarvok::mousetest;

// The click at (350, 103) lies 3 units off the segment, and the new point takes the click's own
// place, not the nearest point (350, 100) on the line.
TEST(MousePoints, AClickOnASegmentInsertsAPointThereAtAnyZoom)
{
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        Pad pad;
        pad.cad.SetZoom(zoom);
        pad.cad.SetShapeTool(TDrawTool::SpPolylinePolygonPointAdding);
        TMyShape& line = placeSelected(pad, "TMyPolyLine", {{100, 100}, {200, 100}, {300, 100}, {400, 100}});
        std::vector<int> added;
        // The index is the one the new point ends up with: the click falls between points 2 and 3,
        // so it becomes 3 and the old last point moves on to 4.
        pad.cad.OnNodeAdded = [&](TMyShape*& s, int i) {
            EXPECT_EQ(s, &line);
            added.push_back(i);
        };
        const TPoint p = px(350, 103, zoom);
        pad.Click(p.X, p.Y);
        EXPECT_EQ(units(line), (std::vector<TPoint>{{100, 100}, {200, 100}, {300, 100}, {350, 103}, {400, 100}}));
        EXPECT_EQ(added, std::vector<int>{3});
        EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtPolylinePolygonPointAdding);
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);
        // Away from every segment nothing is inserted.
        const TPoint far = px(350, 160, zoom);
        pad.Click(far.X, far.Y);
        EXPECT_EQ(line.GetPointsCount(), 5);
        EXPECT_EQ(added.size(), 1u);
        // Still one step after two clicks, so the miss recorded nothing. The test stops here on
        // failure because the undo below needs a step to take back.
        ASSERT_EQ(pad.cad.GetUndoStepsCount(), 1);
        pad.cad.PopFromUndoRedoShapeList();
        // The shape is fetched again instead of being read through line, so the check does not
        // depend on undo keeping the same object.
        EXPECT_EQ(units(*pad.Last()), (std::vector<TPoint>{{100, 100}, {200, 100}, {300, 100}, {400, 100}}));
        EXPECT_CONSISTENT(pad.cad);
    }
    // On the closing side of a polygon the new point comes before the closing point.
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpPolylinePolygonPointAdding);
    // The closing point repeats the first, so this triangle holds four points. The click at (125,
    // 150) is the middle of the side from (150, 200) back to (100, 100); a point added after the
    // closing one would leave the outline open.
    TMyShape& tri = placeSelected(pad, "TMyPolygon", {{100, 100}, {200, 100}, {150, 200}, {100, 100}});
    pad.Click(125, 150);
    EXPECT_EQ(units(tri), (std::vector<TPoint>{{100, 100}, {200, 100}, {150, 200}, {125, 150}, {100, 100}}));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MousePoints, AClickOnASplineInsertsAPointWhereTheCurvePasses)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpPolylinePolygonPointAdding);
    TMyShape& spline = placeSelected(pad, "TMyBLine", {{100, 100}, {200, 100}, {300, 100}});
    std::vector<int> added;
    pad.cad.OnNodeAdded = [&](TMyShape*&, int i) { added.push_back(i); };
    // x 250 lies between points 1 and 2, so the new point gets index 2, again at the click's own
    // place 2 units off the row of points.
    pad.Click(250, 102);
    EXPECT_EQ(units(spline), (std::vector<TPoint>{{100, 100}, {200, 100}, {250, 102}, {300, 100}}));
    EXPECT_EQ(added, std::vector<int>{2});
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
    // Off the curve nothing is inserted.
    pad.Click(250, 160);
    EXPECT_EQ(spline.GetPointsCount(), 4);
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MousePoints, AClickOnAPointRemovesItUnlessTooFewWouldRemain)
{
    const std::vector<TMyPoint> pentagon = {{100, 100}, {200, 100}, {220, 180}, {150, 230}, {80, 180}, {100, 100}};
    // result is the number OnNodeDeleted receives: the index of the removed point, or a negative
    // value for a refusal. In the table -8 goes with a two-point polyline and a triangle, -7 with
    // the stray closing point.
    struct RemoveCase {
        const char* className;
        std::vector<TMyPoint> points;
        TPoint press;
        int result;
        std::vector<TPoint> expected;
    };
    const std::vector<RemoveCase> cases = {
        {"TMyPolyLine", {{100, 100}, {200, 100}, {300, 100}, {400, 100}}, {200, 100}, 1,
         {{100, 100}, {300, 100}, {400, 100}}},
        {"TMyPolyLine", {{100, 100}, {200, 100}}, {200, 100}, -8, {{100, 100}, {200, 100}}},
        {"TMyPolygon", {{100, 100}, {200, 100}, {150, 200}, {100, 100}}, {200, 100}, -8,
         {{100, 100}, {200, 100}, {150, 200}, {100, 100}}},
        {"TMyPolygon", pentagon, {220, 180}, 2, {{100, 100}, {200, 100}, {150, 230}, {80, 180}, {100, 100}}},
        // The first corner: the outline stays closed on the new first point.
        {"TMyPolygon", pentagon, {100, 100}, 0, {{200, 100}, {220, 180}, {150, 230}, {80, 180}, {200, 100}}},
        // A closing point away from the first (a damaged outline) is not taken away.
        {"TMyPolygon", {{100, 100}, {200, 100}, {220, 180}, {150, 230}, {80, 180}, {90, 120}}, {90, 120}, -7,
         {{100, 100}, {200, 100}, {220, 180}, {150, 230}, {80, 180}, {90, 120}}},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << " " << c.points.size() << " at " << c.press.X << ","
                                        << c.press.Y);
        Pad pad;
        pad.cad.SetShapeTool(TDrawTool::SpPolylinePolygonPointRemoving);
        TMyShape& s = placeSelected(pad, c.className, c.points);
        std::vector<int> deleted;
        pad.cad.OnNodeDeleted = [&](TMyShape*&, int i) { deleted.push_back(i); };
        // A pixel off in both directions still has to hit the point.
        pad.Click(c.press.X + 1, c.press.Y - 1);
        EXPECT_EQ(units(s), c.expected);
        // A refusal is reported too, once and with its negative value, but leaves no undo step.
        EXPECT_EQ(deleted, std::vector<int>{c.result});
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), c.result >= 0 ? 1 : 0);
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);
        if (c.result >= 0) {
            pad.cad.PopFromUndoRedoShapeList();
            // Compares the stored coordinates themselves, without the conversion units() makes.
            EXPECT_EQ(pad.Last()->ThePoints, c.points);
        }
    }
}

TEST(MousePoints, NothingIsRemovedWithTwoShapesSelectedOrOffEveryPoint)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpPolylinePolygonPointRemoving);
    TMyShape& a = placeSelected(pad, "TMyPolyLine", {{100, 100}, {200, 100}, {300, 100}});
    int deleted = 0;
    pad.cad.OnNodeDeleted = [&](TMyShape*&, int) { ++deleted; };
    pad.Click(150, 100);   // on the line, off its points
    TMyShape& b = placeSelected(pad, "TMyPolyLine", {{100, 300}, {200, 300}, {300, 300}});
    pad.cad.AddWorkingShape(&a);
    // Both clicks land exactly on a middle point, so it is the double selection that prevents the
    // removal. Unlike the refusals in the test above, nothing is reported to the handler here.
    pad.Click(200, 300);
    pad.Click(200, 100);
    EXPECT_EQ(a.GetPointsCount(), 3);
    EXPECT_EQ(b.GetPointsCount(), 3);
    EXPECT_EQ(deleted, 0);
    EXPECT_CONSISTENT(pad.cad);
}
