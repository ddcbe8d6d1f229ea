// A gesture left while the button is held, by another tool chosen (a key, a tool button)
// or by Esc: the gesture under way ends there. The release then changes no shape, records
// no step and leaves no outline behind, whichever gesture the press had started.
#include "handle_fixture.h"

#include "engine/control/mouse/gesture.h"
#include "engine/control/mouse/mouse_input.h"

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

struct Case {
    const char* name;
    TDrawTool tool;
    TPoint press;
    TActionTools running;   // what the press started
};

const Case kToolCases[] = {
    {"move", TDrawTool::SpSelecting, {150, 150}, TActionTools::dtDragging},
    {"resize", TDrawTool::SpSelecting, {200, 200}, TActionTools::dtResizing},
    {"rotate", TDrawTool::SpRotateSelecting, {200, 200}, TActionTools::dtRotating},
    {"caption", TDrawTool::SpSelecting, {120, 120}, TActionTools::dtDraggingTextoutPoint},
    {"whole drawing", TDrawTool::SpDragWhole, {150, 150}, TActionTools::dtDragWhole},
    {"polyline", TDrawTool::SpPolyLine, {300, 300}, TActionTools::dtDrawing},
    {"selection rectangle", TDrawTool::SpSelecting, {400, 400}, TActionTools::dtSelecting},
};

// A selected rectangle with a caption, nothing to undo.
TMyShape& placeCaptioned(Pad& pad)
{
    TMyShape& s = placeSelected(pad, "TMyRectangle", box(100, 100, 200, 200));
    s.SetInfo(QStringLiteral("K1"));
    s.TextOutPoint = {120, 120};
    pad.cad.Global_Changed = false;
    return s;
}

} // namespace

TEST(MouseToolSwitch, AGestureLeftMidwayByAnotherToolOrEscChangesNothingOnRelease)
{
    for (const bool esc : {false, true})
        for (const Case& c : kToolCases) {
            SCOPED_TRACE(testing::Message() << c.name << (esc ? ", Esc" : ", another tool"));
            Pad pad;
            pad.cad.SetShapeTool(c.tool);
            TMyShape& s = placeCaptioned(pad);
            const std::vector<TMyPoint> before = s.ThePoints;

            pad.Move(c.press.X, c.press.Y);
            pad.Press(c.press.X, c.press.Y);
            ASSERT_EQ(pad.cad.ActionTool(), c.running);
            pad.Move(c.press.X + 20, c.press.Y + 30);
            pad.Move(c.press.X + 40, c.press.Y + 60);
            if (esc) {
                pad.cad.KeyDown(VK_ESCAPE_KEY, 0);
                // At once: no press, no outline, the tool's own gesture again.
                EXPECT_FALSE(pad.cad.IsMouseDown());
                EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
                EXPECT_EQ(pad.cad.ActionTool(), ActionOfTool(c.tool));
            } else {
                pad.cad.SetShapeTool(TDrawTool::SpSelecting);
                EXPECT_EQ(pad.cad.ActionTool(), TActionTools::dtSelecting);
            }
            EXPECT_EQ(pad.cad.DrawingShape(), nullptr);
            // The moves and the release that follow while the button is still held do nothing.
            pad.Move(c.press.X + 50, c.press.Y + 70);
            pad.Release(c.press.X + 50, c.press.Y + 70);

            EXPECT_EQ(pad.cad.GetShapesCount(), 1);
            EXPECT_EQ(s.ThePoints, before);
            EXPECT_EQ(s.TextOutPoint, (TMyPoint{120, 120}));
            // A press beside the shape let it go already; one on it keeps it selected.
            if (esc && c.running != TActionTools::dtSelecting && c.running != TActionTools::dtDrawing) {
                EXPECT_EQ(pad.cad.GetSelectedShape(), &s);
            }
            EXPECT_EQ(pad.cad.GetUndoStepsCount(), 0);
            EXPECT_FALSE(pad.cad.Global_Changed);
            EXPECT_TRUE(pad.cad.Overlay().IsEmpty());
            EXPECT_FALSE(pad.cad.IsMouseDown());
            EXPECT_FALSE(pad.host.confined);
            EXPECT_CONSISTENT(pad.cad);
            if (!esc) {
                // The next press belongs to the new tool: a press on the edge moves the shape.
                pad.Drag(100, 130, 120, 130);
                EXPECT_EQ(units(s)[0], TPoint(120, 100));
            }
        }
    // Without a held button Esc leaves the selection alone.
    Pad pad;
    TMyShape& s = placeCaptioned(pad);
    pad.cad.KeyDown(VK_ESCAPE_KEY, 0);
    EXPECT_EQ(pad.cad.GetSelectedShape(), &s);
}
