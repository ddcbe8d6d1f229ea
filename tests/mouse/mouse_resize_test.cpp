// Resizing selected shapes by dragging their handles: each kind of handle at two zooms with
// and without the grid, Shift, the caption point following the box, groups, locked shapes,
// the host's events, undo and the connection lines attached to a resized symbol.
#include "handle_fixture.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/rectangles.h"

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// The corners of a box run from top left over top right and bottom right to bottom left, so
// expected[2] is the bottom right one. Expected points are in drawing units and hold for both
// zooms and both snap settings.
struct ResizeCase {
    const char* className;
    std::vector<TMyPoint> points;
    TMyPoint handle;   // where the press lands, drawing units
    TMyPoint target;   // on the grid, drawing units
    std::vector<TPoint> expected;
};

// In the first row corner 2 goes to (260, 240): the right side takes x 260, the bottom side takes
// y 240 and corner 0 stays. Targets are multiples of 20, so the snapped runs can end on the same
// points as the free ones.
const std::vector<ResizeCase> kResizeCases = {
    {"TMyRectangle", box(100, 100, 200, 200), {200, 200}, {260, 240}, {{100, 100}, {260, 100}, {260, 240}, {100, 240}}},
    {"TMyRectangle", box(100, 100, 200, 200), {100, 100}, {60, 40}, {{60, 40}, {200, 40}, {200, 200}, {60, 200}}},
    // The right side's middle: only the right side moves, whatever the mouse does vertically.
    {"TMyRectangle", box(100, 100, 200, 200), {200, 150}, {280, 160}, {{100, 100}, {280, 100}, {280, 200}, {100, 200}}},
    {"TMyEllipse", box(100, 100, 200, 200), {200, 100}, {240, 60}, {{100, 60}, {240, 60}, {240, 200}, {100, 200}}},
    {"TMyLine", {{100, 100}, {200, 160}}, {200, 160}, {240, 200}, {{100, 100}, {240, 200}}},
    {"TMyPolyLine", {{100, 100}, {160, 200}, {220, 100}}, {160, 200}, {160, 240}, {{100, 100}, {160, 240}, {220, 100}}},
    // A press on the first corner of a polygon takes its closing point; both move.
    {"TMyPolygon", {{100, 100}, {200, 100}, {160, 200}, {100, 100}}, {100, 100}, {80, 80},
     {{80, 80}, {200, 100}, {160, 200}, {80, 80}}},
};

} // namespace

// Seven cases at two zooms, with and without snap, make 28 gestures, each on a fresh pad so that
// the undo and event counts start from nothing.
TEST(MouseResize, EachHandleMovesWhereItIsDraggedAtTwoZoomsWithAndWithoutSnap)
{
    for (const ResizeCase& c : kResizeCases)
        for (double zoom : {1.0, 2.0})
            for (bool snap : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.className << " handle " << c.handle.X << "," << c.handle.Y
                                                << " zoom " << zoom << " snap " << snap);
                Pad pad;
                pad.cad.SetZoom(zoom);
                pad.cad.SetSnap(snap);
                TMyShape& s = placeSelected(pad, c.className, c.points);
                const std::vector<TPoint> before = units(s);
                int resizing = 0, resized = 0, finished = 0;
                // The handlers count calls for this very shape and leave the point they get by
                // reference alone; changing it would move the handle.
                pad.cad.OnShapeMouseResizing = [&](TMyShape* a, TPoint, TPoint&) { resizing += a == &s; };
                pad.cad.OnShapeMouseResized = [&](TMyShape* a, TPoint, TPoint&) { resized += a == &s; };
                pad.cad.OnShapeMouseResizeFinished = [&](TMyShape* a, TPoint, TPoint&) { finished += a == &s; };
                // A press a pixel off the handle's centre still grabs it; with the grid on, a
                // release a few pixels off a grid crossing lands on it.
                const TPoint h = px(c.handle.X, c.handle.Y, zoom);
                TPoint t = px(c.target.X, c.target.Y, zoom);
                // The shift is in pixels, so at zoom 2 it is just 1 and 1.5 drawing units. The
                // expected points stay the same, which shows that the grid made up the difference.
                if (snap)
                    t = TPoint(t.X + 2, t.Y - 3);
                pad.Move(h.X + 1, h.Y + 1);
                // The pixel between press and centre must not carry over into the result: pressed
                // at 201 and released at 260, the side ends at 260 and not at 259.
                pad.Press(h.X + 1, h.Y + 1);
                EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtResizing);
                // Multiplying before dividing keeps the integer steps even, and the third step
                // lands exactly on the release point.
                for (int i = 1; i <= 3; ++i)
                    pad.Move(h.X + (t.X - h.X) * i / 3, h.Y + (t.Y - h.Y) * i / 3);
                pad.Release(t.X, t.Y);
                EXPECT_EQ(units(s), c.expected);
                EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);
                // One call for each of the three moves with the button down; the move before the
                // press does not count.
                EXPECT_EQ(resizing, 3);
                EXPECT_EQ(resized, 1);
                EXPECT_EQ(finished, 1);
                EXPECT_TRUE(pad.cad.Global_Changed);
                EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
                // The mouse must not stay confined once the button is up.
                EXPECT_FALSE(pad.host.confined);
                EXPECT_EQ(pad.cad.GetSelectedShape(), &s);
                EXPECT_CONSISTENT(pad.cad);
                // Three moves and a release make a single step, so one undo takes the whole
                // gesture back.
                ASSERT_EQ(pad.cad.GetUndoStepsCount(), 1);
                pad.cad.PopFromUndoRedoShapeList();
                // Undo has to put the old state in place of the resized shape, not add a second
                // one beside it.
                ASSERT_EQ(pad.cad.GetShapesCount(), 1);
                EXPECT_EQ(units(*pad.Last()), before);
                EXPECT_CONSISTENT(pad.cad);
            }
}

TEST(MouseResize, ShiftKeepsARectangleSquareAndALineUpright)
{
    struct ShiftCase {
        const char* className;
        std::vector<TMyPoint> points;
        TPoint handle, target;
        std::vector<TPoint> expected;
    };
    // The shorter of the two distances to the opposite corner decides. For the target (60, 80)
    // they are 140 and 120, so the corner goes to 200 - 120 = 80 both ways; for (230, 90) they are
    // 130 and 110, which gives (210, 90). A line keeps the direction of its longer distance: (260,
    // 130) is 160 across and 30 down from (100, 100), so it turns level at y 100.
    const std::vector<ShiftCase> cases = {
        // The corner stays on the diagonal through the opposite corner (200, 200).
        {"TMyRectangle", box(100, 100, 200, 200), {100, 100}, {60, 80}, {{80, 80}, {200, 80}, {200, 200}, {80, 200}}},
        {"TMyRectangle", box(100, 100, 200, 200), {200, 100}, {230, 90}, {{100, 90}, {210, 90}, {210, 200}, {100, 200}}},
        // Side handles are not constrained.
        {"TMyRectangle", box(100, 100, 200, 200), {200, 150}, {250, 170}, {{100, 100}, {250, 100}, {250, 200}, {100, 200}}},
        {"TMyLine", {{100, 100}, {200, 160}}, {200, 160}, {260, 130}, {{100, 100}, {260, 100}}},
        {"TMyLine", {{100, 100}, {200, 160}}, {200, 160}, {120, 250}, {{100, 100}, {100, 250}}},
        {"TMyLine", {{100, 100}, {200, 160}}, {100, 100}, {40, 150}, {{40, 160}, {200, 160}}},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << " to " << c.target.X << "," << c.target.Y);
        Pad pad;
        TMyShape& s = placeSelected(pad, c.className, c.points);
        pad.Drag(c.handle.X, c.handle.Y, c.target.X, c.target.Y, ssShift);
        EXPECT_EQ(units(s), c.expected);
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(MouseResize, TheCaptionKeepsItsPlaceInTheBoxAlsoWhenTurned)
{
    for (double turn : {0.0, 0.5}) {
        SCOPED_TRACE(turn);
        Pad pad;
        TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
        s.SetInfo(QStringLiteral("K1"));
        // A quarter along the first side and three quarters along the second, so a mix-up of the
        // two sides would show.
        s.TextOutPoint = {125, 175};
        s.RotateBy({150, 150}, turn);
        // The caption's place as fractions of the box's two sides from corner 0.
        auto place = [&] {
            const TMyPoint o = s.GetPoint(0), u = s.GetPoint(1), v = s.GetPoint(3);
            const double ux = u.X - o.X, uy = u.Y - o.Y, vx = v.X - o.X, vy = v.Y - o.Y;
            const double qx = s.TextOutPoint.X - o.X, qy = s.TextOutPoint.Y - o.Y;
            // Each fraction is the projection on a side divided by that side's squared length,
            // which works at any turn because the sides are perpendicular. Unturned, the first is
            // 25 * 100 / 10000 = 0.25.
            return std::pair((qx * ux + qy * uy) / (ux * ux + uy * uy), (qx * vx + qy * vy) / (vx * vx + vy * vy));
        };
        // Measured after the turn, so the comparison does not depend on what RotateBy does with
        // the caption point.
        const auto was = place();
        // Corner 2 dragged 100 units further along the box's own x axis and 50 along its y.
        const TMyPoint h = s.GetPoint(2);
        // Turning the offset (100, 50) about the handle expresses it in the box's own axes, so the
        // box should grow from 100 by 100 to 200 by 150 at both turns.
        const TMyPoint t = RotateMyPoint({h.X + 100, h.Y + 50}, h, turn);
        // The mouse has whole pixels, so both ends of the drag are rounded; the tolerances below
        // leave room for that.
        pad.Drag(int(std::lround(h.X)), int(std::lround(h.Y)), int(std::lround(t.X)), int(std::lround(t.Y)));
        EXPECT_NEAR(s.GetMyWidth(), 200, 1.5);
        EXPECT_NEAR(s.GetMyHeight(), 150, 1.5);
        const auto now = place();
        EXPECT_NEAR(now.first, was.first, 0.01);
        EXPECT_NEAR(now.second, was.second, 0.01);
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(MouseResize, LockedOrFixedShapesAndClicksOnAHandleChangeNothing)
{
    // The first three forbid the resize on the shape or on the whole drawing. Click forbids
    // nothing and checks that a press and release without a drag is not taken for a resize.
    enum Kind { Locked, ShapeFixed, DrawingFixed, Click };
    for (Kind k : {Locked, ShapeFixed, DrawingFixed, Click}) {
        SCOPED_TRACE(int(k));
        Pad pad;
        TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
        if (k == Locked)
            s.SetLocked(true);
        if (k == ShapeFixed)
            s.SetResizeEnable(false);
        if (k == DrawingFixed)
            pad.cad.SetResizeEnable(false);
        int resized = 0;
        pad.cad.OnShapeMouseResized = [&](TMyShape*, TPoint, TPoint&) { ++resized; };
        // A pixel off the corner: were the click treated as a resize, the corner would jump to
        // (201, 201).
        if (k == Click)
            pad.Click(201, 201);
        else
            pad.Drag(200, 200, 260, 240);
        EXPECT_EQ(units(s), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 0);
        EXPECT_EQ(resized, 0);
        EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(MouseResize, TheHostMayMoveTheHandleExceptOnASideThatDoesNotListen)
{
    for (bool whileMoving : {false, true})
        for (bool associate : {false, true})
            for (bool side : {false, true}) {
                SCOPED_TRACE(testing::Message() << "moving " << whileMoving << " associate " << associate << " side "
                                                << side);
                Pad pad;
                auto& r = static_cast<TMyRectangle&>(placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200)));
                // Decides whether a side handle listens to the host; a corner handle listens
                // either way.
                r.SetAssociateSideResizing(associate);
                // The host pulls the handle 20 pixels further right, while moving or at the end.
                auto pull = [](TMyShape*, TPoint, TPoint& to) { to.X += 20; };
                if (whileMoving)
                    pad.cad.OnShapeMouseResizing = pull;
                else
                    pad.cad.OnShapeMouseResized = pull;
                if (side)
                    pad.Drag(200, 150, 240, 150);
                else
                    pad.Drag(200, 200, 240, 240);
                const bool follows = !side || associate;
                // Corner 2 belongs both to the dragged corner and to the right side, so one check
                // serves both; with the side handle its y stays 200.
                EXPECT_EQ(units(r)[2], TPoint(follows ? 260 : 240, side ? 200 : 240));
                EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
                EXPECT_CONSISTENT(pad.cad);
            }
}

TEST(MouseResize, AGroupScalesItsMembersAboutTheOppositeCornerButNotALockedOne)
{
    Pad pad;
    TMyShape* a = pad.cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    a->ThePoints = box(100, 100, 150, 150);
    // The points are assigned directly, so the centre has to be brought up to date by hand.
    a->CenterPoint = a->ComputeCenterPoint(4);
    TMyShape* b = pad.cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    b->ThePoints = box(160, 160, 200, 200);
    b->CenterPoint = b->ComputeCenterPoint(4);
    // The locked member still counts for the group's box, which reaches to its corner (200, 200).
    b->SetLocked(true);
    const int id = pad.cad.GroupShapes({a, b}, false);
    ASSERT_GE(id, 0);
    TMyShape* g = pad.cad.GetShapeByID(id);
    ASSERT_NE(g, nullptr);
    // Clears what building the scene may have recorded, so that the single step counted below is
    // the drag.
    pad.cad.ClearAllUndoStuff();
    pad.cad.ClearWorkingShapes();
    pad.cad.AddWorkingShape(g);
    ASSERT_EQ(units(*g), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
    // The box grows by 2 across and 1.5 down about (100, 100), so the corner (150, 150) of a goes
    // to (200, 175). Without the lock, b would start at (220, 190).
    pad.Drag(200, 200, 300, 250);
    EXPECT_EQ(units(*g), (std::vector<TPoint>{{100, 100}, {300, 100}, {300, 250}, {100, 250}}));
    EXPECT_EQ(units(*a), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 175}, {100, 175}}));
    EXPECT_EQ(units(*b), (std::vector<TPoint>{{160, 160}, {200, 160}, {200, 200}, {160, 200}}));
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_CONSISTENT(pad.cad);
    ASSERT_EQ(pad.cad.GetUndoStepsCount(), 1);
    pad.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(units(*pad.cad.GetShapeByID(id)), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseResize, AConnectionLineFollowsTheResizedSymbolAndUndoTakesBothBack)
{
    Pad pad;
    auto symbol = [&](float x, float y) {
        TMyShape* s = pad.cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        s->ThePoints = box(x, y, x + 40, y + 40);
        // Link point 0 is the middle of the left side and 1 the middle of the right side, so the
        // line runs from a's right to b's left.
        s->LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        return s;
    };
    TMyShape* a = symbol(100, 100);
    TMyShape* b = symbol(300, 200);
    const int wireId = pad.cad.CreateLink(QStringLiteral("W"), a, 1, b, 0);
    ASSERT_GE(wireId, 0);
    auto* wire = dynamic_cast<TMyLinkLine*>(pad.cad.GetShapeByID(wireId));
    ASSERT_NE(wire, nullptr);
    // A copy, because the drag changes the line's own points and the undo is checked against the
    // old route.
    const TArrMyPoint route = wire->ThePoints;
    pad.cad.ClearAllUndoStuff();
    pad.cad.ClearWorkingShapes();
    pad.cad.AddWorkingShape(a);
    // Kept now because the symbol is looked up by its id after the undo, not through the old
    // pointer.
    const int aId = a->ShapeId;
    auto rounded = [](TMyPoint p) { return TPoint(int(std::lround(p.X)), int(std::lround(p.Y))); };
    // Twice as wide: the right link point goes from (140, 120) to (180, 140).
    pad.Drag(140, 140, 180, 180);
    ASSERT_EQ(units(*a)[2], TPoint(180, 180));
    EXPECT_EQ(rounded(a->GetLinkPoint(1)), TPoint(180, 140));
    EXPECT_EQ(rounded(wire->GetStartPoint()), rounded(a->GetLinkPoint(1)));
    EXPECT_EQ(rounded(wire->GetEndPoint()), rounded(b->GetLinkPoint(0)));
    EXPECT_NE(wire->ThePoints, route);
    EXPECT_CONSISTENT(pad.cad);
    // The symbol and its line share one step, so a single undo brings back both.
    ASSERT_EQ(pad.cad.GetUndoStepsCount(), 1);
    pad.cad.PopFromUndoRedoShapeList();
    auto* back = dynamic_cast<TMyLinkLine*>(pad.cad.GetShapeByID(wireId));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ThePoints, route);
    ASSERT_NE(pad.cad.GetShapeByID(aId), nullptr);
    EXPECT_EQ(units(*pad.cad.GetShapeByID(aId))[2], TPoint(140, 140));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseResize, SizeShapeFromCodeMovesTheHandleWithoutAnUndoStep)
{
    Pad pad;
    pad.cad.SetZoom(2);
    TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
    // The target is in pixels: at zoom 2, (300, 500) is (150, 250) in drawing units, and the side
    // handle takes just the y.
    pad.cad.SizeShape(&s, 6, TPoint(300, 500));   // the bottom side to y 250
    EXPECT_EQ(units(s), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 250}, {100, 250}}));
    // A negative handle index and a null shape are both ignored.
    pad.cad.SizeShape(&s, -1, TPoint(0, 0));
    pad.cad.SizeShape(nullptr, 2, TPoint(0, 0));
    EXPECT_EQ(units(s), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 250}, {100, 250}}));
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), 0);
    EXPECT_CONSISTENT(pad.cad);
}
