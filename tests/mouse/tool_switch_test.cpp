// Another tool chosen while the button is held (a key, a tool button): the gesture under
// way ends there. The release then changes no shape, records no step and leaves no
// outline behind, whichever gesture the press had started.
#include "handle_fixture.h"

using namespace tarvok;
using namespace tarvok::mousetest;

TEST(MouseToolSwitch, AGestureLeftMidwayChangesNothingOnRelease)
{
    struct Case {
        const char* name;
        TDrawTool tool;
        TPoint press;
        TActionTools running;   // what the press started
    };
    const Case cases[] = {
        {"move", TDrawTool::SpSelecting, {150, 150}, TActionTools::dtDragging},
        {"resize", TDrawTool::SpSelecting, {200, 200}, TActionTools::dtResizing},
        {"rotate", TDrawTool::SpRotateSelecting, {200, 200}, TActionTools::dtRotating},
        {"caption", TDrawTool::SpSelecting, {120, 120}, TActionTools::dtDraggingTextoutPoint},
        {"whole drawing", TDrawTool::SpDragWhole, {150, 150}, TActionTools::dtDragWhole},
        {"polyline", TDrawTool::SpPolyLine, {300, 300}, TActionTools::dtDrawing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pad pad;
        pad.cad.SetShapeTool(c.tool);
        TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
        s.SetInfo(QStringLiteral("K1"));
        s.TextOutPoint = {120, 120};
        pad.cad.Global_Changed = false;
        const std::vector<TMyPoint> before = s.ThePoints;

        pad.Move(c.press.X, c.press.Y);
        pad.Press(c.press.X, c.press.Y);
        ASSERT_EQ(pad.cad.ActionTool(), c.running);
        pad.Move(c.press.X + 20, c.press.Y + 30);
        pad.Move(c.press.X + 40, c.press.Y + 60);
        pad.cad.SetShapeTool(TDrawTool::SpSelecting);
        EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);
        pad.Move(c.press.X + 50, c.press.Y + 70);
        pad.Release(c.press.X + 50, c.press.Y + 70);

        EXPECT_EQ(pad.cad.GetShapesCount(), 1);
        EXPECT_EQ(s.ThePoints, before);
        EXPECT_EQ(s.TextOutPoint, (TMyPoint{120, 120}));
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 0);
        EXPECT_FALSE(pad.cad.Global_Changed);
        EXPECT_EQ(pad.cad.DrawingShape(), nullptr);
        EXPECT_FALSE(pad.cad.IsMouseDown());
        EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
        EXPECT_CONSISTENT(pad.cad);
        // The next press belongs to the new tool: a press on the edge moves the shape.
        pad.Drag(100, 130, 120, 130);
        EXPECT_EQ(units(s)[0], TPoint(120, 100));
    }
}
