// Selecting and dragging with the mouse: click, Shift-click, rectangles inside versus
// crossing, dragging with Shift held and a drag direction, groups, snapping of the drop,
// the whole drawing, browsing, and the events the host hears.
#include "mouse_fixture.h"

#include "platform/gdi/image_canvas.h"

#include <QImage>
#include <QPainter>

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// A rectangle from (l, t) to (r, b) in pixels at zoom 1.
TMyShape& addRect(Pad& pad, float l, float t, float r, float b)
{
    TMyShape* s = pad.cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    // The corners run clockwise from the top left, so the first pixel point of a shape, which the
    // drag tests compare, is its top left corner.
    s->ThePoints = {{l, t}, {r, t}, {r, b}, {l, b}};
    // The centre is worked out from the four points, so this has to come after they are set.
    s->CenterPoint = s->ComputeCenterPoint(4);
    s->Brush().SetStyle(TBrushStyle::bsSolid);
    return *s;
}

// Paints the drawing and then replays the overlay on top, so comparing two pictures also catches
// an outline that a gesture left behind. A new QImage has undefined pixels, which is why the paint
// rectangle spans the whole image.
QImage shown(TMyCAD& cad)
{
    QImage img(cad.PixelWidth(), cad.PixelHeight(), QImage::Format_RGB32);
    QPainter p(&img);
    cad.Paint(p, TRect(0, 0, img.width(), img.height()));
    cad.Overlay().Replay(p, img.rect());
    return img;
}

} // namespace

TEST(MouseSelecting, ClickSelectsShiftClickTogglesEmptyClickClears)
{
    Pad pad;
    TMyShape& a = addRect(pad, 100, 100, 200, 200);
    TMyShape& b = addRect(pad, 300, 100, 400, 200);
    std::vector<std::pair<TMyShape*, TMyShape*>> events;
    pad.cad.OnShapeSelected = [&](TMyShape* last, TMyShape* now) { events.emplace_back(last, now); };
    int clicks = 0;
    // Only b counts its clicks, and up to the first check of the counter it is hit just once, with
    // Shift held.
    b.OnClick = [&](TMyShape*) { ++clicks; };

    pad.Click(150, 150);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&a});
    pad.Click(350, 150, ssShift);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), (std::vector<TMyShape*>{&a, &b}));
    pad.Click(150, 150, ssShift);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&b});
    pad.Click(600, 600);
    EXPECT_TRUE(pad.cad.GetSelectedShapes().empty());
    using P = std::pair<TMyShape*, TMyShape*>;
    TMyShape* none = nullptr;
    // A press that misses the selection first tells that the selection is left.
    EXPECT_EQ(events, (std::vector<P>{{none, &a}, {&a, none}, {none, &b}, {&b, none}}));
    // Shift-clicks only add and remove; a plain click also clicks the shape.
    EXPECT_EQ(clicks, 0);
    // Nothing is selected at this point, so one plain click both selects b and counts as a click
    // on it.
    pad.Click(350, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&b});
    EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseSelecting, RectangleSelectsOnlyWhatLiesInside)
{
    Pad pad;
    TMyShape& a = addRect(pad, 100, 100, 200, 200);
    addRect(pad, 300, 100, 400, 200);
    pad.Drag(90, 90, 320, 210);   // a inside, b crossed
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&a});
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    pad.Drag(410, 210, 90, 90);   // both, drawn the other way
    EXPECT_EQ(pad.cad.GetSelectedShapesCount(), 2);
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    // The flag alone would also be false if the cursor had never been confined. The count shows
    // that it was, so together they prove it was let go again.
    EXPECT_FALSE(pad.host.confined);
    EXPECT_GT(pad.host.confines, 0);
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDragging, DragMovesTheSelectionOnceWithOneUndoStep)
{
    Pad pad;
    TMyShape& a = addRect(pad, 100, 100, 200, 200);
    std::vector<TPoint> dragging;
    TPoint dropped;
    // Both events hand over the target point by reference. These handlers only read it, so the
    // drop stays where the mouse put it.
    pad.cad.OnShapeMouseDragging = [&](TMyShape*, TPoint, TPoint& to) { dragging.push_back(to); };
    pad.cad.OnShapeMouseDragged = [&](TMyShape*, TPoint, TPoint& to) { dropped = to; };
    const QImage before = shown(pad.cad);
    pad.Drag(150, 150, 183, 127);
    // The mouse goes 183 - 150 = 33 right and 150 - 127 = 23 up, which takes the corner from (100,
    // 100) to (133, 77). The shape was not selected beforehand: one gesture selects and moves it.
    EXPECT_EQ(pad.Pixels(a).front(), TPoint(133, 77));
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
    EXPECT_EQ(dragging.back(), TPoint(183, 127));
    EXPECT_EQ(dropped, TPoint(183, 127));
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_FALSE(pad.host.confined);
    EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);

    // A drag that comes back to its start moves nothing, records nothing and leaves the
    // picture as it was.
    pad.cad.PopFromUndoRedoShapeList();
    pad.Click(150, 150);
    // The reference picture is taken with the shape selected, because the gesture below ends in
    // that state too.
    const QImage selected = shown(pad.cad);
    const int steps = pad.cad.GetUndoStepsCount();
    // The gesture is spelled out step by step because the overlay has to be looked at between two
    // moves, before the release.
    pad.Move(150, 150);
    pad.Press(150, 150);
    pad.Move(190, 190);
    // There must be an outline here, otherwise finding the overlay empty after the release would
    // prove nothing.
    EXPECT_FALSE(pad.cad.Overlay().IsEmpty());
    pad.Move(150, 150);
    pad.Release(150, 150);
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), steps);
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_EQ(shown(pad.cad), selected);
    (void)before;
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDragging, DragModeAndGridSnapShapeTheDrop)
{
    Pad pad;
    TMyShape& a = addRect(pad, 100, 100, 200, 200);
    pad.cad.SetDragMode(TDragMode::dgHorz);
    pad.Drag(150, 150, 187, 190);
    // Of the movement (37, 40) only the horizontal part counts: 100 + 37 = 137, while y stays 100.
    EXPECT_EQ(pad.Pixels(a).front(), TPoint(137, 100));

    // The rectangle now spans (137, 100) to (237, 200), so a press at (150, 150) still lands in
    // it.
    pad.cad.SetDragMode(TDragMode::dgBoth);
    pad.cad.SetSnap(true);
    // 137 + 22 = 159 and 100 + 41 = 141: both corners within 4 pixels of the grid.
    pad.Drag(150, 150, 172, 191);
    EXPECT_EQ(pad.Pixels(a).front(), TPoint(160, 140));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDragging, GroupMovesWithItsChildrenAndAChildClickShowsTheChild)
{
    Pad pad;
    TMyShape& c1 = addRect(pad, 100, 100, 140, 140);
    TMyShape& c2 = addRect(pad, 160, 100, 200, 140);
    TMyShape* g = pad.cad.CreateAddShapeByName(QStringLiteral("TMyGroup"), nullptr);
    // The box around both children: x from 100 to 200, y from 100 to 140.
    g->ThePoints = {{100, 100}, {200, 100}, {200, 140}, {100, 140}};
    // The link is held on both sides by shape number: the group lists its children and each child
    // names its parent. As it is built by hand, the invariants are asserted before any mouse
    // input, so that a later failure points at the gestures.
    for (TMyShape* c : {&c1, &c2}) {
        g->ChildShapesNo.push_back(uint32_t(c->ShapeNo));
        c->ParentShapeNo = g->ShapeNo;
    }
    ASSERT_TRUE(CheckInvariants(pad.cad).isEmpty());
    pad.Click(120, 120);
    ASSERT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{g});

    TMyShape* child = nullptr;
    // The handler answers through the reference ok. Here it agrees, and the child becomes the
    // working shape while the selection remains the group.
    pad.cad.OnChildShapeSelected = [&](TMyShape* c, bool& ok) {
        child = c;
        ok = true;
    };
    pad.Click(180, 120);
    EXPECT_EQ(child, &c2);
    EXPECT_EQ(pad.cad.ChildWorkingShape, &c2);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{g});

    // The press is on c2, yet the whole group follows: both children and the group's own points
    // move by (20, 30).
    pad.Drag(180, 120, 200, 150);
    EXPECT_EQ(pad.Pixels(c1).front(), TPoint(120, 130));
    EXPECT_EQ(pad.Pixels(c2).front(), TPoint(180, 130));
    EXPECT_EQ(pad.Pixels(*g).front(), TPoint(120, 130));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDragging, ClickOnASmallShapeInsideASelectedOneSelectsIt)
{
    Pad pad;
    TMyShape& big = addRect(pad, 100, 100, 400, 400);
    TMyShape& small = addRect(pad, 200, 200, 240, 240);
    // (120, 120) lies in the large shape only, whereas (220, 220) lies in both. With the large one
    // selected, a press there is settled by what follows: a release in place picks the small
    // shape, a move drags the large one.
    pad.Click(120, 120);
    ASSERT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&big});
    pad.Click(220, 220);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&small});
    // With a move the large selection would have been dragged instead.
    pad.Click(120, 120);
    pad.Drag(220, 220, 230, 220);
    EXPECT_EQ(pad.Pixels(big).front(), TPoint(110, 100));
    EXPECT_EQ(pad.Pixels(small).front(), TPoint(200, 200));
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseDragging, WholeDrawingMovesWithoutUndo)
{
    Pad pad;
    TMyShape& a = addRect(pad, 100, 100, 200, 200);
    TMyShape& b = addRect(pad, 300, 100, 400, 200);
    int whole = 0;
    pad.cad.OnWholeDragged = [&] { ++whole; };
    pad.cad.SetShapeTool(TDrawTool::SpDragWhole);
    // The press at (10, 10) hits no shape and needs none. Each shape moves by (20, 40), and the
    // event comes once for the whole gesture, not once per move.
    pad.Drag(10, 10, 30, 50);
    EXPECT_EQ(pad.Pixels(a).front(), TPoint(120, 140));
    EXPECT_EQ(pad.Pixels(b).front(), TPoint(320, 140));
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(pad.cad.GetUndoStepsCount(), 0);
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
    EXPECT_CONSISTENT(pad.cad);
}

TEST(MouseBrowsing, SelectsWithoutDraggingOrHoverEvents)
{
    Pad pad;
    TMyShape& a = addRect(pad, 100, 100, 200, 200);
    int enters = 0;
    pad.cad.OnMouseEnterShape = [&](TMyShape*) { ++enters; };
    pad.cad.SetShapeTool(TDrawTool::SpBrowse);
    // The same gesture with the selecting tool would move the shape by (50, 50).
    pad.Drag(150, 150, 200, 200);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&a});
    EXPECT_EQ(pad.Pixels(a).front(), TPoint(100, 100));
    EXPECT_EQ(enters, 0);

    pad.cad.SetShapeTool(TDrawTool::SpSelecting);
    TMyShape* left = nullptr;
    pad.cad.OnMouseLeaveShape = [&](TMyShape* s) { left = s; };
    pad.Move(150, 150);
    pad.Move(600, 600);
    // The counter was still 0 after browsing, so this one entry comes from the move made with the
    // selecting tool.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(left, &a);
}

TEST(MouseSelecting, DoubleClickWhileSelectingOnlyReachesTheHost)
{
    Pad pad;
    addRect(pad, 100, 100, 200, 200);
    int downs = 0;
    pad.cad.OnMouseDown = [&](TMyCAD*, TMouseButton, TShiftState, int, int) { ++downs; };
    pad.Press(150, 150, ssDouble);
    EXPECT_EQ(downs, 1);
    // The press is inside the rectangle, but no gesture starts from it: the button does not count
    // as held and nothing gets selected.
    EXPECT_FALSE(pad.cad.IsMouseDown());
    EXPECT_TRUE(pad.cad.GetSelectedShapes().empty());
}

TEST(MouseSelecting, LockedShapeIsSelectedButNotDragged)
{
    Pad pad;
    TMyShape& a = addRect(pad, 100, 100, 200, 200);
    a.SetLocked(true);
    // The press selects as usual; only the move by (40, 40) has no effect on the points.
    pad.Drag(150, 150, 190, 190);
    EXPECT_EQ(pad.cad.GetSelectedShapes(), std::vector<TMyShape*>{&a});
    EXPECT_EQ(pad.Pixels(a).front(), TPoint(100, 100));
    EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
}

TEST(MouseSelecting, DeleteKeyRemovesTheSelection)
{
    Pad pad;
    addRect(pad, 100, 100, 200, 200);
    addRect(pad, 300, 100, 400, 200);
    pad.Click(150, 150);
    pad.cad.KeyDown(VK_DELETE_KEY, 0);
    EXPECT_EQ(pad.cad.GetShapesCount(), 1);
    // The selection has to be emptied along with the removal, or it would name a shape that is no
    // longer in the drawing.
    EXPECT_TRUE(pad.cad.GetSelectedShapes().empty());
    EXPECT_CONSISTENT(pad.cad);
}
