// The drawing-tool, zoom, grid and snap commands in a real main window with two drawing
// windows: the switches reach every window and the settings, the zoom the active one.
#include "engine/control/mycad.h"
#include "two_windows.h"

#include "app/frame/app_cursors.h"
#include "app/frame/draw_tools.h"
#include "engine/control/invariants.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace tarvok;
using WindowCommands = tarvok::testing::TwoWindows;

// Runs each row of the DrawToolCommands table in table order and compares the main window, the
// settings and both drawing windows with that row. The order counts, since a row without a tool of
// its own is checked against the tool the row before it left.
TEST_F(WindowCommands, EveryToolCommandReachesEveryWindow)
{
    // Matters only if the first row has no tool: then the selecting tool is expected to be still
    // in use.
    TDrawTool last = TDrawTool::SpSelecting;
    for (const TDrawToolCommand& c : DrawToolCommands()) {
        SCOPED_TRACE(c.Action);
        Form->RunAction(c.Action);
        QAction* action = Form->Action(c.Action);
        EXPECT_TRUE(action->isChecked());
        EXPECT_EQ(Form->Settings->CurrentToolAction, action);
        // Tool is optional. A row without one may change the cursor and the mouse effect but must
        // leave the shape tool alone.
        const TDrawTool tool = c.Tool.value_or(last);
        EXPECT_EQ(Form->ShapeTool, int(tool));
        for (TMDICADChild* child : {First, Second}) {
            EXPECT_EQ(child->Cad().ShapeTool(), tool);
            EXPECT_EQ(child->Cad().Cursor(), c.Cursor);
            EXPECT_EQ(child->Cad().MouseEffect(), c.MouseEffect);
            // Read from the widget itself, so the cursor number kept by the drawing is also
            // checked against what the user sees.
            const Qt::CursorShape shape = child->TarvokCAD->cursor().shape();
            if (c.Cursor == kPanCursor)
                EXPECT_EQ(shape, Qt::OpenHandCursor);
            else if (c.Cursor > 0)
                EXPECT_EQ(shape, Qt::BitmapCursor); // the editor's own picture
            else
                EXPECT_EQ(shape, Qt::CrossCursor);
        }
        last = tool;
    }
    // Pan keeps the tool in use; a window opened now takes the tool and the cursor.
    EXPECT_TRUE(Form->Action("DrawDragAction")->isChecked());
    // The check above holds only while Pan is the last row of the table. Choosing the rectangle
    // here gives the new window a tool other than the one the loop ended with.
    Form->RunAction("DrawRectangleAction");
    Form->Action("FileNewAction")->trigger();
    TMDICADChild* third = Form->ActiveCADChild();
    EXPECT_EQ(third->Cad().ShapeTool(), TDrawTool::SpRectangle);
    EXPECT_EQ(third->Cad().Cursor(), 1004);
    EXPECT_FALSE(third->Cad().MouseEffect());
}

// Each key press goes to one window and the tool is read from the other, which shows that the
// previous tool is shared and not kept per window. After Line and Rectangle, the first Space gives
// Line and the second gives Rectangle again.
TEST_F(WindowCommands, SpaceGoesBackToThePreviousToolAndForthAgain)
{
    EXPECT_TRUE(Form->Action("DrawSelectAction")->isChecked()); // from the start
    Form->Action("DrawLineAction")->trigger();
    Form->Action("DrawRectangleAction")->trigger();
    QTest::keyClick(Second->TarvokCAD, Qt::Key_Space);
    EXPECT_TRUE(Form->Action("DrawLineAction")->isChecked());
    EXPECT_EQ(First->Cad().ShapeTool(), TDrawTool::SpLine);
    QTest::keyClick(First->TarvokCAD, Qt::Key_Space);
    EXPECT_TRUE(Form->Action("DrawRectangleAction")->isChecked());
    EXPECT_EQ(Second->Cad().ShapeTool(), TDrawTool::SpRectangle);
}

TEST_F(WindowCommands, TheToolBarsRectangleButtonDrawsARectangleThatUndoTakesBack)
{
    TMyCAD& cad = Second->Cad();
    cad.SetSnap(false);
    const int before = cad.GetShapesCount();
    // widgetForAction gives null when the action is not on this tool bar, and the click below
    // needs a real widget, hence the ASSERT.
    QWidget* button = Form->LeftToolBar->widgetForAction(Form->Action("DrawRectangleAction"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(cad.ShapeTool(), TDrawTool::SpRectangle);

    // The first click sets one corner and the second ends the shape, so exactly one shape is
    // added. The move between them passes through the stage where the shape is still being drawn.
    QTest::mouseClick(Second->TarvokCAD, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseMove(Second->TarvokCAD, QPoint(300, 260));
    QTest::mouseClick(Second->TarvokCAD, Qt::LeftButton, Qt::NoModifier, QPoint(320, 280));
    ASSERT_EQ(cad.GetShapesCount(), before + 1);
    // Inspected before the undo below, which takes this shape out of the list again.
    const TMyShape& drawn = *cad.MyShapes().back();
    EXPECT_EQ(drawn.ClassName(), QString("TMyRectangle"));
    EXPECT_TRUE(Second->Modified);
    EXPECT_TRUE(CheckInvariants(cad).isEmpty()) << CheckInvariants(cad).join('\n').toStdString();

    QTest::keyClick(Second->TarvokCAD, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cad.GetShapesCount(), before);
    EXPECT_TRUE(CheckInvariants(cad).isEmpty());
}

// First holds the unfinished shape while Second is the active window, so the tool change has to
// clean up a window that is not in front. The count is taken before the first click and must be
// the same at the end: the half-drawn polyline is dropped, not completed.
TEST_F(WindowCommands, AToolChosenDropsAShapeHalfDrawnInAnotherWindow)
{
    Form->Action("DrawPolilineAction")->trigger();
    TMyCAD& cad = First->Cad();
    cad.SetSnap(false);
    const int before = cad.GetShapesCount();
    QTest::mouseClick(First->TarvokCAD, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseClick(First->TarvokCAD, Qt::LeftButton, Qt::NoModifier, QPoint(260, 240));
    ASSERT_NE(cad.DrawingShape(), nullptr);

    Activate(Second);
    Form->Action("DrawEllipseAction")->trigger();
    EXPECT_EQ(cad.DrawingShape(), nullptr);
    EXPECT_EQ(cad.GetShapesCount(), before);
    EXPECT_EQ(cad.ShapeTool(), TDrawTool::SpEllipse);
    EXPECT_TRUE(CheckInvariants(cad).isEmpty());
}

TEST_F(WindowCommands, GridAndSnapSwitchesShowTheirStateAndReachEveryWindowAndTheSettings)
{
    Form->UpdateActions();
    TSettings& s = *Form->Settings;
    QAction* grid = Form->Action("GridOnOff");
    QAction* snap = Form->Action("Snap");
    QAction* snapShape = Form->Action("SnapShape");
    // From the start, each shows what the active window does.
    EXPECT_EQ(grid->isChecked(), Second->Cad().GridOperation().GridShow());
    EXPECT_EQ(snap->isChecked(), Second->Cad().Snap());
    EXPECT_EQ(snapShape->isChecked(), Second->Cad().SnapShape());
    EXPECT_EQ(Form->GridStatusButton->isChecked(), grid->isChecked());
    EXPECT_EQ(Form->GridStatusButton->text(), QString("Siatka"));

    // The expectations are relative to the state found here, so the test does not depend on
    // whether the grid starts on or off.
    const bool shown = Second->Cad().GridOperation().GridShow();
    Form->GridStatusButton->click();
    for (TMDICADChild* child : {First, Second})
        EXPECT_EQ(child->Cad().GridOperation().GridShow(), !shown);
    EXPECT_EQ(s.GridOnOff, !shown);
    EXPECT_EQ(grid->isChecked(), !shown);
    EXPECT_EQ(Form->GridStatusButton->isChecked(), !shown);

    Form->Action("GridTypePoints")->trigger();
    for (TMDICADChild* child : {First, Second})
        EXPECT_EQ(child->Cad().GridOperation().GridType(), TGridType::gPixel);
    EXPECT_EQ(s.GridType, 0);
    EXPECT_TRUE(Form->Action("GridTypePoints")->isChecked());
    EXPECT_FALSE(Form->Action("GridTypeLine")->isChecked());
    // Switching the grid on again keeps the active window's type everywhere.
    First->Cad().GridOperation().SetGridType(TGridType::gLine);
    // First was given lines behind the commands' back while Second still has points. The button
    // turned the grid to !shown, so this trigger brings it back to shown and must also overwrite
    // the type in First.
    grid->trigger();
    EXPECT_EQ(First->Cad().GridOperation().GridType(), TGridType::gPixel);
    EXPECT_EQ(s.GridOnOff, shown);

    for (QAction* a : {snap, snapShape}) {
        const bool toShapes = a == snapShape;
        // Read before the trigger, and from Second, the active window, whose state is the one that
        // gets inverted for both.
        const bool was = toShapes ? Second->Cad().SnapShape() : Second->Cad().Snap();
        a->trigger();
        for (TMDICADChild* child : {First, Second})
            EXPECT_EQ(toShapes ? child->Cad().SnapShape() : child->Cad().Snap(), !was) << a->objectName().toStdString();
        EXPECT_EQ(toShapes ? s.SnapShape : s.Snap, !was);
        EXPECT_EQ(a->isChecked(), !was);
    }
}

TEST_F(WindowCommands, ZoomSetsTheActiveWindowsGridAndSnapAndTheScalesReachEveryWindow)
{
    // The numbers are positions in the zoom list. Grid sizes here follow 10 * zoom * scale, so 4.0
    // gives 40, and with the starting factor the snap step is one less than the grid, 39.
    Zoom(First, 5); // 400%
    EXPECT_EQ(First->Cad().Zoom(), 4.0);
    EXPECT_EQ(Grid(First), 40);
    EXPECT_EQ(SnapStep(First), 39);
    Zoom(Second, 2); // 100%
    EXPECT_EQ(Grid(Second), 10);
    EXPECT_EQ(First->Cad().Zoom(), 4.0);

    // Each window takes the new scale at its own zoom.
    Form->Action("GridScale2Action")->trigger();
    EXPECT_EQ(Form->Settings->GridScale, 2.0f);
    EXPECT_EQ(Grid(Second), 20);
    EXPECT_EQ(SnapStep(Second), 19);
    EXPECT_EQ(Grid(First), 80);
    EXPECT_EQ(SnapStep(First), 79);
    EXPECT_FALSE(Form->Action("GridScale2Action")->isChecked());

    Form->Action("SnapFactor5Action")->trigger();
    EXPECT_EQ(Form->Settings->SnapFactor, 5);
    EXPECT_TRUE(Form->Action("SnapFactor5Action")->isChecked());
    EXPECT_FALSE(Form->Action("SnapFactor1Action")->isChecked());
    // With factor 5 the step is a fifth of the grid: 20 / 5 = 4 in Second and 80 / 5 = 16 in
    // First.
    EXPECT_EQ(SnapStep(Second), 4);
    EXPECT_EQ(SnapStep(First), 16);

    // F4 and F3 step the active window only, the grid following.
    QTest::keyClick(Second->TarvokCAD, Qt::Key_F4);
    EXPECT_EQ(Second->Cad().Zoom(), 1.5);
    EXPECT_EQ(Form->ZoomCmbBox->currentIndex(), 3);
    // 10 * 1.5 * 2 = 30, and the snap step is 30 / 5 = 6.
    EXPECT_EQ(Grid(Second), 30);
    EXPECT_EQ(SnapStep(Second), 6);
    EXPECT_EQ(First->Cad().Zoom(), 4.0);
    QTest::keyClick(Second->TarvokCAD, Qt::Key_F3);
    QTest::keyClick(Second->TarvokCAD, Qt::Key_F3);
    EXPECT_EQ(Second->Cad().Zoom(), 0.5);
    // The plain product would be 10 * 0.5 * 2 = 10, but 20 is expected, so the grid does not
    // simply shrink with the zoom at this end.
    EXPECT_EQ(Grid(Second), 20);

    // The ends of the list, and a zoom between two entries.
    Zoom(Second, 7);
    Form->Action("ZoomIn")->trigger();
    EXPECT_EQ(Second->Cad().Zoom(), 16.0);
    Zoom(Second, 0);
    Form->Action("ZoomOut")->trigger();
    EXPECT_EQ(Second->Cad().Zoom(), 0.25);
    // 3 is not in the list; zooming in must go to the next larger entry, 4.
    Second->Cad().SetZoom(3);
    Form->Action("ZoomIn")->trigger();
    EXPECT_EQ(Second->Cad().Zoom(), 4.0);
    // Set again because the zoom is now 4, from which ZoomOut would also give 2 and the case
    // between two entries would go untested.
    Second->Cad().SetZoom(3);
    Form->Action("ZoomOut")->trigger();
    EXPECT_EQ(Second->Cad().Zoom(), 2.0);
    EXPECT_EQ(Form->ZoomCmbBox->currentIndex(), 4);
}
