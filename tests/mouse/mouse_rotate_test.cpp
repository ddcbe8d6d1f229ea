// Turning selected shapes by a handle with the rotating tool, in steps of the drawing's
// angle constraint, groups with a locked member, and moving the caption point.
#include "handle_fixture.h"

#include "engine/shapes/shape_paint.h"
#include "platform/gdi/xor_overlay.h"

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// A point at the screen angle (degrees, y downwards) and radius about the centre.
TPoint around(TMyPoint c, double degrees, double r, double zoom)
{
    // With y pointing down, a growing angle turns clockwise on the screen: 0 is to the right of
    // the centre and 90 is below it.
    const double a = degrees * M_PI / 180;
    return px(c.X + r * std::cos(a), c.Y + r * std::sin(a), zoom);
}

} // namespace

TEST(MouseRotate, ACornerDraggedAroundTurnsTheShapeInTheDrawingsAngleSteps)
{
    struct RotateCase {
        int step;
        TPoint corner2;   // where corner 2, at 45 degrees, ends when the mouse goes to 85
    };
    // The mouse turns by 85 - 45 = 40 degrees. Step 15 rounds that to 45, which puts corner 2
    // straight below the centre at 150 + 70.7; step 0 keeps the 40 degrees and gives (156, 220).
    for (const RotateCase c : {RotateCase{15, {150, 221}}, RotateCase{0, {156, 220}}, RotateCase{90, {150, 221}}})
        for (double zoom : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "step " << c.step << " zoom " << zoom);
            Pad pad;
            pad.cad.SetZoom(zoom);
            pad.cad.SetRotateConstraintDegree(c.step);
            pad.cad.SetShapeTool(TDrawTool::SpRotateSelecting);
            TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
            int rotating = 0, rotated = 0;
            pad.cad.OnShapeMouseRotating = [&](TMyShape* a, TPoint, TPoint& to) {
                rotating += a == &s;
                // A changed point would pull a resize along, but the turn goes on following the
                // mouse.
                to = TPoint(0, 0);   // not taken
            };
            pad.cad.OnShapeMouseRotated = [&](TMyShape* a, TPoint, TPoint&) { rotated += a == &s; };
            const TPoint from = px(200, 200, zoom);
            pad.Move(from.X, from.Y);
            pad.Press(from.X, from.Y);
            ASSERT_EQ(pad.cad.ActionTool(), TActionTools::dtRotating);
            for (double deg : {55.0, 70.0, 85.0}) {
                // The radius 70 is a little less than the corner's 70.7; the direction from the
                // centre sets the turn, and the shape keeps its size.
                const TPoint p = around({150, 150}, deg, 70, zoom);
                pad.Move(p.X, p.Y);
            }
            const TPoint to = around({150, 150}, 85, 70, zoom);
            pad.Release(to.X, to.Y);
            if (c.step == 90) {
                // 40 degrees is nearer no turn than a quarter turn.
                EXPECT_EQ(units(s), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
                // A gesture that rounds to no turn leaves neither an undo step nor a final event,
                // although the moving event came for all three moves.
                EXPECT_EQ(pad.cad.GetUndoStepsCount(), 0);
                EXPECT_EQ(rotated, 0);
            } else {
                EXPECT_EQ(units(s)[2], c.corner2);
                EXPECT_NEAR(s.GetMyWidth(), 100, 0.01);
                EXPECT_EQ(rotated, 1);
                ASSERT_EQ(pad.cad.GetUndoStepsCount(), 1);
            }
            EXPECT_EQ(rotating, 3);
            // The rotating tool stays chosen, so the pad goes back to its waiting state and not to
            // plain selecting.
            EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtRotateSelecting);
            EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
            EXPECT_CONSISTENT(pad.cad);
            if (c.step != 90) {
                pad.cad.PopFromUndoRedoShapeList();
                EXPECT_EQ(units(*pad.Last()), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
                // The angle is checked as well as the corners, because undo has to restore both.
                EXPECT_NEAR(pad.Last()->Angle(), 0, 1e-6);
                EXPECT_CONSISTENT(pad.cad);
            }
        }
}

TEST(MouseRotate, AGroupTurnsWithoutItsLockedMemberAndAFixedShapeDoesNotTurn)
{
    Pad pad;
    // The drag below covers 125 - 45 = 80 degrees, which the step rounds to a full quarter turn.
    pad.cad.SetRotateConstraintDegree(90);
    pad.cad.SetShapeTool(TDrawTool::SpRotateSelecting);
    TMyShape* a = pad.cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    a->ThePoints = box(100, 100, 150, 150);
    a->CenterPoint = a->ComputeCenterPoint(4);
    TMyShape* b = pad.cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    b->ThePoints = box(160, 160, 200, 200);
    b->CenterPoint = b->ComputeCenterPoint(4);
    b->SetLocked(true);
    TMyShape* g = pad.cad.GetShapeByID(pad.cad.GroupShapes({a, b}, false));
    ASSERT_NE(g, nullptr);
    pad.cad.ClearAllUndoStuff();
    pad.cad.ClearWorkingShapes();
    pad.cad.AddWorkingShape(g);
    // From 45 to 125 degrees: a quarter turn about the group's centre (150, 150).
    const TPoint to = around({150, 150}, 125, 70, 1);
    pad.Drag(200, 200, to.X, to.Y);
    // Bounds are compared because the corners change places: corner 0 goes from (100, 100) to
    // (200, 100), while (150, 150) is the turning centre and stays.
    const TMyRect ra = MyPointsBounds(a->ThePoints);
    EXPECT_EQ(TPoint(int(std::lround(ra.Left)), int(std::lround(ra.Top))), TPoint(150, 100));
    EXPECT_EQ(TPoint(int(std::lround(ra.Right)), int(std::lround(ra.Bottom))), TPoint(200, 150));
    EXPECT_EQ(units(*b), (std::vector<TPoint>{{160, 160}, {200, 160}, {200, 200}, {160, 200}}));
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_CONSISTENT(pad.cad);

    // A shape that may not turn keeps still; the press only starts a selection rectangle.
    Pad fixed;
    fixed.cad.SetShapeTool(TDrawTool::SpRotateSelecting);
    TMyShape& s = placeSelected(fixed, "TMyRectangle", box(100, 100, 200, 200));
    s.SetRotateEnable(false);
    // The same drag that turned the group, so the shape's own setting is what keeps it still.
    fixed.Drag(200, 200, to.X, to.Y);
    EXPECT_EQ(units(s), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
    EXPECT_EQ(fixed.cad.GetUndoStepsCount(), 0);
    EXPECT_TRUE(fixed.cad.Overlay().IsEmpty());
    EXPECT_CONSISTENT(fixed.cad);
}

TEST(MouseCaption, TheCaptionPointFollowsTheDragAtAnyZoomAndAClickLeavesIt)
{
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        Pad pad;
        pad.cad.SetZoom(zoom);
        TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
        s.SetInfo(QStringLiteral("K1"));
        // Off the whole units on purpose: a click that wrote the mouse position back would turn it
        // into (150, 150).
        s.TextOutPoint = {150.25f, 150.5f};
        const TPoint at = px(150, 150, zoom);
        pad.Click(at.X, at.Y);
        EXPECT_EQ(s.TextOutPoint, (TMyPoint{150.25f, 150.5f}));
        pad.Move(at.X, at.Y);
        pad.Press(at.X, at.Y);
        EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtDraggingTextoutPoint);
        pad.Move(at.X + 10, at.Y + 5);
        pad.Move(at.X + 40, at.Y + 20);
        pad.Release(at.X + 40, at.Y + 20);
        // Counted from the pressed point 150 and not from the old 150.25, so the caption ends
        // right under the mouse. 40 pixels give x 190 at zoom 1 and 170 at zoom 2; the tolerance
        // is far too small to hide the quarter unit.
        EXPECT_NEAR(s.TextOutPoint.X, 150 + 40 / zoom, 1e-4);
        EXPECT_NEAR(s.TextOutPoint.Y, 150 + 20 / zoom, 1e-4);
        EXPECT_EQ(units(s), (std::vector<TPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
        EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);
    }
    // Without a caption, or locked, the press on that point drags the shape instead.
    for (bool locked : {false, true}) {
        Pad pad;
        TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
        // The first run has no caption and no lock, the second has both, so each run tests one of
        // the two reasons.
        if (locked)
            s.SetInfo(QStringLiteral("K1"));
        s.SetLocked(locked);
        s.TextOutPoint = {150, 150};
        pad.Move(150, 150);
        pad.Press(150, 150);
        // The locked shape enters the dragging state too; the release at the same place then
        // leaves the caption point alone.
        EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtDragging) << locked;
        pad.Release(150, 150);
        EXPECT_EQ(s.TextOutPoint, (TMyPoint{150, 150}));
    }
}

TEST(MouseHandles, EachMoveErasesThePreviousOutlineSoOnlyOneIsShown)
{
    enum Gesture { Resize, Rotate, Caption };
    for (Gesture g : {Resize, Rotate, Caption}) {
        SCOPED_TRACE(int(g));
        Pad pad;
        // The corner (200, 200) starts a resize with the default tool, so turning needs its own
        // tool. The caption drag starts at the shape's centre, where its caption point was put.
        if (g == Rotate)
            pad.cad.SetShapeTool(TDrawTool::SpRotateSelecting);
        TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
        s.SetInfo(QStringLiteral("K1"));
        s.TextOutPoint = {150, 150};
        const TPoint from = g == Caption ? TPoint(150, 150) : TPoint(200, 200);
        pad.Move(from.X, from.Y);
        pad.Press(from.X, from.Y);
        // The press alone draws nothing; the first outline comes with the first move.
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        pad.Move(from.X + 30, from.Y + 10);
        const size_t one = pad.cad.Overlay().Count();
        // As many items as one outline drawn alone: nothing is left from the press.
        TXorOverlay alone;
        // A separate overlay takes a single outline of the same kind, which gives the number of
        // items to compare with.
        TOverlayCanvas canvas(alone, QRect(0, 0, 1000, 1000));
        SetRubberBandPen(canvas);
        // Just the number of items is compared, so the angle 0.3 need not match the turn the mouse
        // made.
        if (g == Resize)
            s.DrawResizeOutline(canvas, from, TPoint(from.X + 30, from.Y + 10));
        else if (g == Rotate)
            s.DrawRotateOutline(canvas, {150, 150}, 0.3);
        else
            s.DrawInfoMark(canvas, {180, 160});
        // Without this, two empty overlays would pass as equal.
        EXPECT_GT(one, 0u);
        EXPECT_EQ(one, alone.Count());
        for (int i = 2; i <= 4; ++i) {
            pad.Move(from.X + 30 * i, from.Y + 10 * i);
            // An outline that was not erased would add its items to the count, so a steady count
            // means the old one went before the new one came.
            EXPECT_EQ(pad.cad.Overlay().Count(), one) << i;
        }
        pad.Release(from.X + 120, from.Y + 40);
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);
    }
}
