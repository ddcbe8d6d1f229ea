// The transform command through the main window: the dialog opened by the command, filled
// in and accepted or closed, and the drawing afterwards, with its one undo step.
#include "../frame/frame_fixture.h"
#include "undo/drawing_compare.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/transform_dlg.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"
#include "platform/ui/prompter.h"
#include "common/modal_watchdog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace tarvok;
using tarvok::testing::FrameFixture;

namespace {

// Gives each test a main window with one drawing and two selected shapes. A scripted prompter
// stands in for message boxes, so a refusal is read from Prompter.Errors.
class TransformCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the form exists and removed only after the form is gone, as the
        // prompter is a member of this fixture and must not stay current beyond it.
        SetCurrentPrompter(&Prompter);
        Form = Fx.MakeForm();
        Child = Form->NewDrawingChild(false);
        TMyCAD& cad = Child->Cad();
        cad.SetRatio(100);
        // Together 200 x 100 from (100, 100): a rectangle and a line.
        Rect = cad.AddShapeByCode(TDrawTool::SpRectangle, QStringLiteral("r"),
                                  {{100, 100}, {200, 100}, {200, 150}, {100, 150}}, 0, QString());
        Line = cad.AddShapeByCode(TDrawTool::SpLine, QStringLiteral("l"), {{250, 100}, {300, 200}}, 0, QString());
        // In drawing units, whatever the window's zoom.
        for (auto [id, pts] : {std::pair{Rect, TArrMyPoint{{100, 100}, {200, 100}, {200, 150}, {100, 150}}},
                               std::pair{Line, TArrMyPoint{{250, 100}, {300, 200}}}}) {
            TMyShape* s = cad.GetShapeByID(id);
            s->ThePoints = pts;
            // Assigning the points directly does not touch the centre, so it is computed again
            // from them.
            s->CenterPoint = s->ComputeCenterPoint(4);
        }
        // Starts from a selection of exactly these two shapes, whatever adding them left selected.
        cad.ClearWorkingShapes();
        cad.AddWorkingShape(cad.GetShapeByID(Rect));
        cad.AddWorkingShape(cad.GetShapeByID(Line));
        // Cleared after the setup, so a set flag later on comes from the command.
        Child->Modified = false;
        Form->UpdateActions();
    }
    void TearDown() override
    {
        Child->Modified = false;
        Form.reset();
        SetCurrentPrompter(nullptr);
    }

    // Runs the command; the step fills in the dialog once it shows and closes it.
    void RunWithDialog(const std::function<void(TTransformDlg&)>& step)
    {
        // Captured by reference along with the timer; this is sound because trigger() returns only
        // after the dialog has closed.
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Until the dialog is the active modal widget the cast gives null and the next tick
            // tries again.
            auto* dlg = qobject_cast<TTransformDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // Stopped before the step, since the step may open a nested event loop in which
            // another tick would run it twice.
            poll.stop();
            seen = true;
            step(*dlg);
        });
        poll.start();
        const tarvok::testing::TModalWatchdog watchdog;
        Form->Action(QStringLiteral("TransformAction"))->trigger();
        // Fails when the command never opened the dialog; otherwise the checks inside the step
        // would be skipped unnoticed.
        EXPECT_TRUE(seen);
    }

    TMyCAD& Cad() { return Child->Cad(); }
    // Returns a copy, so points taken before a command can be compared with those after it.
    TArrMyPoint Points(int id) { return Cad().GetShapeByID(id)->ThePoints; }
    // Counts the groups in the drawing, to show that no temporary one was left behind.
    int Groups()
    {
        int n = 0;
        for (const auto& s : Cad().MyShapes())
            n += s->ClassName() == QLatin1String("TMyGroup");
        return n;
    }

    FrameFixture Fx;
    TScriptedPrompter Prompter;
    // Declared after the prompter and the frame fixture, so it is destroyed before them even if
    // TearDown did not reset it.
    std::unique_ptr<tarvok::testing::TRecordingMainForm> Form;
    TMDICADChild* Child = nullptr;
    // Shapes are kept as ids and looked up on each use, so no pointer has to outlive a command or
    // an undo.
    int Rect = -1;
    int Line = -1;
};

} // namespace

TEST_F(TransformCommand, TheCommandWaitsForASelectionAndSitsInTheModifyMenu)
{
    QAction* action = Form->Action(QStringLiteral("TransformAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Dokonaj transformacji");
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(action->property("Category").toString(), "Modyfikuj");
    EXPECT_TRUE(action->isEnabled());
    Cad().ClearWorkingShapes();
    // The enabled state is worked out in UpdateActions, so it is called by hand after the
    // selection changes.
    Form->UpdateActions();
    EXPECT_FALSE(action->isEnabled());
}

TEST_F(TransformCommand, HalvingAboutTheBottomRightAndOneUndoGivesTheShapesBack)
{
    // Taken before the dialog opens, as the state that a single undo has to restore.
    const tarvok::testing::TDrawingSnapshot before = tarvok::testing::Snapshot(Cad());
    const int shapes = Cad().GetShapesCount();
    const int steps = Cad().GetUndoStepsCount();

    RunWithDialog([](TTransformDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Transformacja");
        EXPECT_EQ(dlg.UseRatioCheckBox->text(), "Uwzględnij podziałke rysunku 1:100");
        EXPECT_TRUE(dlg.CurrentSizeLabel->text().startsWith("Obecny rozmiar: "));
        EXPECT_TRUE(dlg.PercentRadioBtn->isChecked());
        EXPECT_TRUE(dlg.PercentWSpinEdit->isEnabled());
        EXPECT_FALSE(dlg.NewSizeWSpinEdit->isEnabled());
        EXPECT_DOUBLE_EQ(dlg.PercentWSpinEdit->value(), 100);
        // Proportional: the height follows the width.
        dlg.PercentWSpinEdit->setValue(50);
        EXPECT_DOUBLE_EQ(dlg.PercentHSpinEdit->value(), 50);
        // The button's id is the reference item, and 8 is the bottom right corner.
        dlg.RelPointButtons->button(8)->setChecked(true);
        dlg.OKBtn->click();
    });

    // The bottom-right corner (300, 200) of the whole selection stayed.
    EXPECT_EQ(Points(Rect), (TArrMyPoint{{200, 150}, {250, 150}, {250, 175}, {200, 175}}));
    // Every point moves halfway to (300, 200): the start (250, 100) becomes 300 - 25 = 275 and 200
    // - 50 = 150. The end is the fixed corner itself and stays.
    EXPECT_EQ(Points(Line), (TArrMyPoint{{275, 150}, {300, 200}}));
    // The temporary group is gone, the shapes are free and still selected.
    EXPECT_EQ(Cad().GetShapesCount(), shapes);
    EXPECT_EQ(Groups(), 0);
    EXPECT_FALSE(Cad().GetShapeByID(Line)->HasParentShape());
    EXPECT_EQ(Cad().GetSelectedShapesCount(), 2);
    EXPECT_TRUE(Child->Modified);
    // Grouping, scaling and freeing the shapes together add one step, so the single pop below
    // takes all of it back.
    EXPECT_EQ(Cad().GetUndoStepsCount(), steps + 1);
    EXPECT_EQ(CheckInvariants(Cad()).join('\n').toStdString(), "");

    Cad().PopFromUndoRedoShapeList();
    EXPECT_EQ(Cad().GetUndoStepsCount(), steps);
    // The differences come as text, empty when the snapshots agree, so a failure prints what
    // changed.
    EXPECT_EQ(tarvok::testing::Differences(before, tarvok::testing::Snapshot(Cad())).toStdString(), "");
    EXPECT_EQ(CheckInvariants(Cad()).join('\n').toStdString(), "");
}

TEST_F(TransformCommand, AZeroSizeIsRefusedAndClosingChangesNothing)
{
    const TArrMyPoint rect = Points(Rect);
    const int shapes = Cad().GetShapesCount();
    const int steps = Cad().GetUndoStepsCount();

    RunWithDialog([this](TTransformDlg& dlg) {
        // By size, in millimetres: a width of 0 cannot be applied.
        dlg.SizeRadioBtn->setChecked(true);
        // The choice of method decides which fields can be edited: size on, percent off.
        EXPECT_TRUE(dlg.NewSizeWSpinEdit->isEnabled());
        EXPECT_FALSE(dlg.PercentWSpinEdit->isEnabled());
        dlg.NewSizeWSpinEdit->setValue(0);
        // The percentage follows the size even while its field is disabled. Zero lies below the
        // 0.1% named in the message.
        EXPECT_DOUBLE_EQ(dlg.PercentWSpinEdit->value(), 0);
        dlg.OKBtn->click();
        EXPECT_EQ(Prompter.Errors, QStringList{"Nowy rozmiar musi wynosić od 0.1% do 1000% rozmiaru obecnego."});
        // A refusal leaves the dialog open for another try, so the step has to cancel it or
        // trigger() would not return.
        EXPECT_TRUE(dlg.isVisible());
        dlg.CancelBtn->click();
    });

    EXPECT_EQ(Points(Rect), rect);
    EXPECT_EQ(Cad().GetShapesCount(), shapes);
    EXPECT_EQ(Groups(), 0);
    // A cancelled run adds no undo step and leaves the drawing unmodified.
    EXPECT_EQ(Cad().GetUndoStepsCount(), steps);
    EXPECT_FALSE(Child->Modified);
    EXPECT_EQ(Cad().GetSelectedShapesCount(), 2);
}

TEST_F(TransformCommand, TheDialogKeepsItsChoicesButStartsFromTheFullSizeAgain)
{
    RunWithDialog([](TTransformDlg& dlg) {
        dlg.UnitMRadio->setChecked(true);
        dlg.AspectRatioCheckBox->setChecked(false);
        dlg.RelPointButtons->button(4)->setChecked(true);
        // With proportions off the height stays at 100%. Each x becomes 200 + 2 * (x - 200), so
        // 100 goes to 0 and 200 stays.
        dlg.PercentWSpinEdit->setValue(200);
        dlg.OKBtn->click();
    });
    // Twice as wide about the centre (200, 150), the height as it was.
    EXPECT_EQ(Points(Rect), (TArrMyPoint{{0, 100}, {200, 100}, {200, 150}, {0, 150}}));

    RunWithDialog([](TTransformDlg& dlg) {
        EXPECT_TRUE(dlg.UnitMRadio->isChecked());
        // Three decimals of a metre still resolve one millimetre.
        EXPECT_EQ(dlg.NewSizeWSpinEdit->decimals(), 3);
        EXPECT_TRUE(dlg.CurrentSizeLabel->text().endsWith(" m"));
        EXPECT_FALSE(dlg.AspectRatioCheckBox->isChecked());
        EXPECT_EQ(dlg.ReferenceItem(), 4);
        // The percentage starts at 100 again, because it is relative to the size the shapes have
        // now; the 200 of the last run is already in them.
        EXPECT_DOUBLE_EQ(dlg.PercentWSpinEdit->value(), 100);
        dlg.CancelBtn->click();
    });
}

TEST_F(TransformCommand, ASymbolResizesAsItIsWithoutATemporaryGroup)
{
    TMyShape* symbol = Cad().CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    ASSERT_NE(symbol, nullptr);
    symbol->ThePoints = {{400, 400}, {440, 400}, {440, 420}, {400, 420}};
    symbol->CenterPoint = symbol->ComputeCenterPoint(4);
    const int id = symbol->ShapeId;
    Cad().ClearWorkingShapes();
    Cad().AddWorkingShape(symbol);
    // A new shape would take a number from this counter, so an unchanged value shows that no group
    // was made, even briefly.
    const int32_t nextId = Cad().NextShapeId;

    RunWithDialog([](TTransformDlg& dlg) {
        // The dialog keeps its choices from run to run, so the ones this test relies on are set
        // explicitly.
        dlg.PercentRadioBtn->setChecked(true);
        dlg.AspectRatioCheckBox->setChecked(true);
        dlg.RelPointButtons->button(0)->setChecked(true);
        dlg.PercentHSpinEdit->setValue(300);
        dlg.OKBtn->click();
    });

    // Only the height was set, and the width followed: 40 x 20 at 300% is 120 x 60, measured from
    // the fixed corner (400, 400).
    EXPECT_EQ(Points(id), (TArrMyPoint{{400, 400}, {520, 400}, {520, 460}, {400, 460}}));
    // No group was made, so no shape number was taken.
    EXPECT_EQ(Cad().NextShapeId, nextId);
    EXPECT_EQ(Cad().GetSelectedShapesCount(), 1);
}

TEST_F(TransformCommand, ShapesOnTwoLayersAreRefusedBeforeTheDialog)
{
    const int layer = Cad().NewLayer(QStringLiteral("Druga"), true);
    // The rectangle stays on its own layer, so the selection now spans two.
    Cad().GetShapeByID(Line)->LayerId = layer;
    const TArrMyPoint rect = Points(Rect);
    // Triggered without RunWithDialog, which would report a failure when no dialog appears.
    Form->Action(QStringLiteral("TransformAction"))->trigger();
    // Must stop the test on an empty list, as front() below needs an entry.
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors.front().startsWith("Zaznaczonych obiektów nie można przekształcić razem"));
    EXPECT_EQ(Points(Rect), rect);
    EXPECT_EQ(Groups(), 0);
}
