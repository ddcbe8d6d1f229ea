/*
 * Drives one drawing window by calling its key, wheel, mouse and close handlers directly, and in
 * one test by sending real mouse events to its drawing control, then checks the drawing, the
 * scroll bars, the tool and the flags they leave. The fixture shows a main form, opens a new
 * drawing in it and puts a scripted prompter in the place of dialogs, so questions get queued
 * answers and are recorded. Handlers and form share state: the zoom box follows the wheel, and
 * picks are passed through flags on the form. The ruler test at the end needs no window and checks
 * just the labels a ruler computes.
 */
#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/ruler.h"
#include "app/frame/view_steps.h"
#include "common/shown_main_form.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace tarvok;

namespace {

// A main window over a private settings file with one new drawing window in it.
class DrawWindow : public ::testing::Test {
protected:
    // The window must exist before a test body uses Child. A failed ASSERT in SetUp makes gtest
    // skip the body but still run TearDown, so the null pointer is not followed.
    void SetUp() override
    {
        Form = tarvok::testing::ShownMainForm(Dir);
        Form->OpenDrawingChild(QString(), false);
        Child = Form->ActiveCADChild();
        ASSERT_NE(Child, nullptr);
        SetCurrentPrompter(&Prompter);
    }
    // Runs before the members are destroyed. Prompter is declared last and so dies first, while
    // Form is still alive; taking it out of the global slot here keeps the form's destruction from
    // reaching a dead prompter.
    void TearDown() override { SetCurrentPrompter(nullptr); }

    // Adds a 40 x 30 rectangle and makes it the whole selection. The working shapes are cleared
    // first, so the key handlers act on this shape and on nothing that adding it may have left
    // selected.
    TMyShape* SelectedRectangle()
    {
        TMyCAD& cad = Child->Cad();
        const int id = cad.AddShapeByCode(TDrawTool::SpRectangle, "r", {{100, 100}, {140, 100}, {140, 130}, {100, 130}},
                                          0, QString());
        TMyShape* s = cad.GetShapeByID(id);
        cad.ClearWorkingShapes();
        cad.AddWorkingShape(s);
        return s;
    }

    // Declared before Form, hence destroyed after it: the folder with the settings file is still
    // there while the form goes away.
    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Form;
    // Not owned. It points into Form and holds just as long as that drawing window stays open.
    TMDICADChild* Child = nullptr;
    TScriptedPrompter Prompter;
};

} // namespace

TEST_F(DrawWindow, NewDrawingHasItsLayersTitleBlockAndIsUnchanged)
{
    TMyCAD& cad = Child->Cad();
    // An id of 0 or more means the layer was found and a negative one that it was not, so the next
    // line demands that no Layer0 exists.
    EXPECT_GE(cad.GetLayerIdByName("Warstwa 1"), 0);
    EXPECT_LT(cad.GetLayerIdByName("Layer0"), 0);
    EXPECT_GE(cad.GetLayerIdByName("Tabelka"), 0);
    EXPECT_NE(cad.GetShapeByName("Tab_obwoluta"), nullptr);
    EXPECT_FALSE(Child->Modified);
    EXPECT_TRUE(Child->Ready);
    // No tool is parked, which is the state outside a middle-button pan.
    EXPECT_EQ(Child->SavedTool, TMDICADChild::kNoTool);
    EXPECT_EQ(cad.Zoom(), double(Form->Settings->InitialZoom));
}

TEST_F(DrawWindow, ArrowsMoveTheSelectionByGridOrPixelAndAltScrollsInstead)
{
    TMyCAD& cad = Child->Cad();
    // The grid is read as a copy, changed and set back. Width 20 and height 7 differ on purpose: a
    // horizontal step of 7 shows which of the two the arrows use.
    TGridObject grid = cad.GridOperation();
    grid.SetGridWidth(20);
    grid.SetGridHeight(7);
    cad.SetGridOperation(grid);
    TMyShape* s = SelectedRectangle();
    // Steps are screen pixels while shape points are drawing units, hence the divisions by the
    // zoom: at zoom 2 a step of 7 pixels moves a point by 3.5.
    const double zoom = cad.Zoom();
    const float x0 = s->ThePoints[0].X, y0 = s->ThePoints[0].Y;

    Child->FormKeyDown(Qt::Key_Right, Qt::NoModifier); // the grid height, whatever the width
    EXPECT_FLOAT_EQ(s->ThePoints[0].X, x0 + float(7 / zoom));
    // Control makes the step one pixel. The expected value counts from x0, so it is 7 + 1 = 8
    // pixels.
    Child->FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(s->ThePoints[0].X, x0 + float(8 / zoom));
    // Y grows downwards, so Up subtracts.
    Child->FormKeyDown(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(s->ThePoints[0].Y, y0 - float(1 / zoom));
    EXPECT_TRUE(Child->Modified);

    // With Alt the same key scrolls by 10 and must leave the shape where it is, which is why its Y
    // is remembered here.
    const int v = Child->VertScrollBar->value();
    const float y1 = s->ThePoints[0].Y;
    Child->FormKeyDown(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Child->VertScrollBar->value(), v + 10);
    EXPECT_FLOAT_EQ(s->ThePoints[0].Y, y1);
    // The drawing control is placed at half the panel's height minus the scroll value: with a
    // panel 600 high and a scroll value of 310 its top is at -10.
    EXPECT_EQ(Child->TarvokCAD->y(), Child->ViewPanel->height() / 2 - (v + 10));
}

TEST_F(DrawWindow, ArrowsOverALockedSelectionChangeNothingAndLeaveNoUndoStep)
{
    TMyCAD& cad = Child->Cad();
    TMyShape* s = SelectedRectangle();
    s->SetLocked(true);
    // Adding and selecting the rectangle may itself leave undo steps and changed flags. They are
    // reset here, after the setup, so whatever the checks find comes from the key alone.
    cad.ClearAllUndoStuff();
    cad.Global_Changed = false;
    Child->Modified = false;
    const float x0 = s->ThePoints[0].X;
    Child->FormKeyDown(Qt::Key_Right, Qt::NoModifier);
    EXPECT_FLOAT_EQ(s->ThePoints[0].X, x0);
    EXPECT_EQ(cad.GetUndoStepsCount(), 0);
    EXPECT_FALSE(cad.Global_Changed);
    EXPECT_FALSE(Child->Modified);
}

TEST_F(DrawWindow, WheelZoomStopsAtItsLimitsAndIgnoresTheRulers)
{
    QComboBox* box = Form->ZoomCmbBox;
    // The wheel handler takes a global position and uses it to tell the drawing area from the
    // rulers.
    const QPoint inside = Child->MainPanel->mapToGlobal(QPoint(10, 10));
    // Entry 6 is one step below the last, so the first notch reaches entry 7, zoom 16. The second
    // has nowhere to go but still returns true: at the limit the wheel is handled, not passed on.
    box->setCurrentIndex(6);
    ASSERT_TRUE(Child->FormMouseWheel(120, inside));
    EXPECT_EQ(box->currentIndex(), 7);
    EXPECT_EQ(Child->Cad().Zoom(), 16.0);
    EXPECT_TRUE(Child->FormMouseWheel(120, inside));
    EXPECT_EQ(box->currentIndex(), 7);
    EXPECT_EQ(Child->Cad().Zoom(), 16.0);

    // The same at the lower end: entry 1 steps to entry 0, zoom 0.25, and stays there.
    box->setCurrentIndex(1);
    Child->FormMouseWheel(-120, inside);
    EXPECT_EQ(Child->Cad().Zoom(), 0.25);
    Child->FormMouseWheel(-120, inside);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(Child->Cad().Zoom(), 0.25);

    // Over a ruler the handler returns false and the box keeps its entry, so the event is left to
    // others.
    const QPoint overRuler = Child->frxRulerX->mapToGlobal(QPoint(50, 5));
    EXPECT_FALSE(Child->FormMouseWheel(120, overRuler));
    EXPECT_EQ(box->currentIndex(), 0);

    // A typed zoom shows no entry: the wheel steps from the window's zoom, never to the end.
    for (const auto& [delta, zoom] : {std::pair{120, 4.0}, std::pair{-120, 2.0}}) {
        // Index -1 is the box without an entry. Zoom 3 lies between the entries 2 and 4, so a
        // notch up must give 4 and a notch down 2; stepping from index -1 would land at the start
        // of the list instead.
        box->setCurrentIndex(-1);
        Child->Cad().SetZoom(3);
        ASSERT_TRUE(Child->FormMouseWheel(delta, inside));
        EXPECT_EQ(Child->Cad().Zoom(), zoom) << delta;
    }

    // Zooms beyond either end are pinned to the first or last entry, 0 or 7. NaN compares with
    // nothing and gives -1.
    EXPECT_EQ(TMDICADChild::ZoomIndexOf(0.1), 0);
    EXPECT_EQ(TMDICADChild::ZoomIndexOf(1.2), 3);
    EXPECT_EQ(TMDICADChild::ZoomIndexOf(100), 7);
    EXPECT_EQ(TMDICADChild::ZoomIndexOf(std::nan("")), -1);
}

TEST_F(DrawWindow, MiddleButtonPanRestoresTheToolOnceAndAStrayReleaseChangesNothing)
{
    TMyCAD& cad = Child->Cad();
    // The tool differs from SpClose, which the pan sets, so both the switch and the return to it
    // can be seen.
    cad.SetShapeTool(TDrawTool::SpLinkLine);
    Child->TarvokCADMouseDown(Qt::MiddleButton, 300, 300);
    EXPECT_TRUE(Child->Panning);
    EXPECT_EQ(cad.ShapeTool(), TDrawTool::SpClose);

    const int h = Child->HorizScrollBar->value();
    Child->TarvokCADMouseMove(305, 300); // less than a grid step: no scroll
    EXPECT_EQ(Child->HorizScrollBar->value(), h);
    // The scroll is measured from the press at 300, not from the ignored move to 305: 300 - 250 =
    // 50, where 305 would give 55.
    Child->TarvokCADMouseMove(250, 300);
    EXPECT_EQ(Child->HorizScrollBar->value(), h + 50);

    Child->TarvokCADMouseUp(Qt::MiddleButton);
    EXPECT_EQ(cad.ShapeTool(), TDrawTool::SpLinkLine);
    EXPECT_FALSE(Child->MiddlePanning);
    EXPECT_EQ(Child->SavedTool, TMDICADChild::kNoTool);

    // The tool is changed after the pan has ended. If the release had left SpLinkLine in
    // SavedTool, a second release would bring it back over SpLine.
    cad.SetShapeTool(TDrawTool::SpLine);
    Child->TarvokCADMouseUp(Qt::MiddleButton);
    EXPECT_EQ(cad.ShapeTool(), TDrawTool::SpLine);
}

TEST_F(DrawWindow, PicksOfTheNumberingCommand)
{
    // A pick takes two events: the press records the point, and the click that follows ends the
    // picking. PickedCentre stays null until there is a point.
    Form->PickingCentre = true;
    Child->TarvokCADMouseDown(Qt::LeftButton, 12, 34);
    ASSERT_NE(Form->PickedCentre, nullptr);
    EXPECT_EQ(*Form->PickedCentre, (TMyPoint{12, 34}));
    Child->TarvokCADClick();
    EXPECT_FALSE(Form->PickingCentre);

    Form->PickingFirstSymbol = true;
    TMyShape* s = SelectedRectangle();
    Child->TarvokCADShapeSelected(nullptr, s);
    EXPECT_EQ(Form->PickedSymbol, s->ShapeId);
    Child->TarvokCADClick();
    EXPECT_FALSE(Form->PickingFirstSymbol);

    // Escape gives up the pick and must leave no centre, so the point picked at the start of the
    // test cannot be taken for a new one.
    Form->PickingCentre = true;
    Child->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(Form->PickingCentre);
    EXPECT_EQ(Form->PickedCentre, nullptr);
}

TEST_F(DrawWindow, CloseQueryAsksForAChangedDrawingOnly)
{
    EXPECT_TRUE(Child->FormCloseQuery());
    EXPECT_TRUE(Prompter.Asked.isEmpty());

    Child->Modified = true;
    Child->SetFileName("plan.tvd");
    // Yes, but the save does not finish: the window stays.
    Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Cancel, TPromptAnswer::No};
    // Each call takes one answer from the queue. Yes with the drawing still marked as changed
    // refuses the close, Cancel refuses it, and No lets the window go with its changes.
    EXPECT_FALSE(Child->FormCloseQuery());
    ASSERT_EQ(Prompter.Asked.size(), 1);
    EXPECT_EQ(Prompter.Asked[0], QString("Rysunek: \"plan.tvd\" nie został zapisany.\nCzy chcesz zapisać rysunek?"));
    EXPECT_FALSE(Child->FormCloseQuery());
    EXPECT_TRUE(Child->FormCloseQuery());

    // Stands in for a save that succeeds: clearing Modified is how the close query learns that the
    // save finished.
    Form->BindAction("FileSave", [this] { Child->Modified = false; });
    Prompter.Answers = {TPromptAnswer::Yes};
    EXPECT_TRUE(Child->FormCloseQuery());

    Child->Modified = true;
    Child->SymbolMode = true;
    Prompter.Answers = {TPromptAnswer::Cancel};
    EXPECT_FALSE(Child->FormCloseQuery());
    EXPECT_EQ(Prompter.Asked.last(),
              QString("Symbol: \"plan.tvd\" nie został zapisany.\nCzy chcesz zapisać symbol w bibliotece?"));
}

TEST_F(DrawWindow, RefusedCloseKeepsTheWindowInTheMdiArea)
{
    Child->Modified = true;
    Prompter.Answers = {TPromptAnswer::Cancel};
    Form->MdiArea->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(Form->CADChildren().size(), 1);
    // After No the window leaves the list, so Child must not be used from here on.
    Prompter.Answers = {TPromptAnswer::No};
    Form->MdiArea->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_TRUE(Form->CADChildren().isEmpty());
}

TEST_F(DrawWindow, MiddleButtonThroughTheControlPansAndRestoresTheTool)
{
    TMyCAD& cad = Child->Cad();
    cad.SetShapeTool(TDrawTool::SpLine);
    const QPointF at(200, 200);
    const QPointF global = Child->TarvokCAD->mapToGlobal(at);
    // A press lists its button among those held down, while the release below names the same
    // button but holds none, as Qt reports real ones.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(Child->TarvokCAD, &press);
    EXPECT_TRUE(Child->Panning);
    EXPECT_EQ(cad.ShapeTool(), TDrawTool::SpClose);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Child->TarvokCAD, &release);
    EXPECT_EQ(cad.ShapeTool(), TDrawTool::SpLine);
    EXPECT_FALSE(Child->Panning);
    // The count is taken after the release: a line begun by the press or ended by the release
    // would make it 13.
    EXPECT_EQ(cad.GetShapesCount(), 12); // the title block only: the pan drew nothing
}

// Every zoom of the zoom box, both rulers, with the page's origin before, at and far behind
// the ruler's start: the numbers never touch and grow in the page's direction, and where a
// centimetre leaves room each one is numbered.
TEST(Ruler, NumbersKeepApartAndGrowAlongThePageAtEveryZoomOfTheBox)
{
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        TRuler ruler(o);
        // The long side runs along the ruler's direction, so the horizontal ruler has 1500 pixels
        // for its numbers and the vertical one 900.
        if (o == Qt::Horizontal)
            ruler.resize(1500, 37);
        else
            ruler.resize(37, 900);
        for (int entry = 0; entry < kZoomEntries; ++entry) {
            const double zoom = ZoomOfIndex(entry);
            for (const int start : {-700, 0, 35000}) {
                ruler.SetScale(zoom);
                ruler.SetStart(start);
                const std::vector<TRulerLabel> labels = ruler.Labels();
                const auto where = ::testing::Message() << (o == Qt::Horizontal ? "horizontal" : "vertical")
                                                        << " zoom " << zoom << " start " << start;
                // With fewer than two labels the loop below would compare nothing and pass.
                ASSERT_GE(labels.size(), 2u) << where;
                for (size_t i = 1; i < labels.size(); ++i) {
                    const TRulerLabel& a = labels[i - 1];
                    const TRulerLabel& b = labels[i];
                    EXPECT_LT(a.Cm, b.Cm) << where;
                    EXPECT_EQ(b.Text, QString::number(b.Cm)) << where;
                    // Two free pixels at least between one number and the next.
                    const int gap = o == Qt::Horizontal ? b.Box.left() - a.Box.right() - 1
                                                        : b.Box.top() - a.Box.bottom() - 1;
                    EXPECT_GE(gap, 2) << where << " at " << b.Text.toStdString();
                    // From zoom 1 up neighbours must differ by exactly 1 cm. Below that numbers
                    // may be left out, and just the order and the gap count.
                    EXPECT_TRUE(zoom < 1 || b.Cm - a.Cm == 1) << where;
                }
            }
        }
    }
}
