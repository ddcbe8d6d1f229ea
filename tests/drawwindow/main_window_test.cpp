// The main window with its drawing windows as a user meets them: exiting with changed
// drawings, the values a new window gives its drawing, the title, the "Okno" menu, the
// handles after a repair and the language of the standard dialogs.
#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/ui_translation.h"
#include "common/shown_main_form.h"
#include "engine/control/mycad.h"
#include "platform/gdi/xor_overlay.h"
#include "platform/gdi/colors.h"
#include "platform/ui/prompter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using namespace tarvok;

namespace {

// Shows the form with a scripted prompter but opens no drawing itself. The form may bring a
// start-up drawing of its own, so tests that depend on the number of windows close all of them or
// count first.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = tarvok::testing::ShownMainForm(Dir);
        SetCurrentPrompter(&Prompter);
    }
    // The global prompter is reset while Prompter still lives, since the members are destroyed in
    // reverse order and Form goes after it.
    void TearDown() override { SetCurrentPrompter(nullptr); }

    // Relies on the newly opened window becoming the active one.
    TMDICADChild* NewChild()
    {
        Form->OpenDrawingChild(QString(), false);
        return Form->ActiveCADChild();
    }
    // Closes the MDI subwindow around each drawing, not the drawing widget alone. Deletion through
    // deleteLater() is a posted event that processEvents() does not deliver when called outside an
    // event loop, so those events are sent explicitly before the rest is processed.
    void CloseAllDrawings()
    {
        for (TMDICADChild* c : Form->CADChildren())
            c->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The title must match with its mnemonic sign, as in "O&kno". The result is null both when
    // there is no such title and when the entry has no menu.
    QMenu* Menu(const QString& title) const
    {
        for (QAction* a : Form->menuBar()->actions())
            if (a->text() == title)
                return a->menu();
        return nullptr;
    }

    QTemporaryDir Dir;
    std::unique_ptr<TMainForm> Form;
    TScriptedPrompter Prompter;
};

} // namespace

TEST_F(MainWindow, ExitCancelledAtTheSecondDrawingClosesNone)
{
    // The form's own start-up drawing and two more, both changed.
    CloseAllDrawings();
    ASSERT_TRUE(Form->CADChildren().isEmpty());
    TMDICADChild* first = NewChild();
    TMDICADChild* second = NewChild();
    first->Modified = second->Modified = true;

    // The No for the first drawing must not close it yet: every drawing is asked before one is
    // closed, so the Cancel at the second keeps both, still marked as changed.
    Prompter.Answers = {TPromptAnswer::No, TPromptAnswer::Cancel};
    EXPECT_FALSE(Form->close());
    QApplication::processEvents();
    EXPECT_EQ(Prompter.Asked.size(), 2);
    EXPECT_EQ(Form->CADChildren().size(), 2);
    EXPECT_TRUE(first->Modified);
    EXPECT_TRUE(second->Modified);
    EXPECT_TRUE(Form->isVisible());

    // Both let go: each is asked once, and all close.
    Prompter.Asked.clear();
    Prompter.Answers = {TPromptAnswer::No, TPromptAnswer::No};
    EXPECT_TRUE(Form->close());
    // The closed windows leave the list once their deferred deletion has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(Prompter.Asked.size(), 2);
    EXPECT_TRUE(Form->CADChildren().isEmpty());
}

TEST_F(MainWindow, NewWindowGivesItsDrawingTheWindowValues)
{
    TMDICADChild* child = NewChild();
    ASSERT_NE(child, nullptr);
    const TMyCAD& cad = child->Cad();
    // One expected property: its name for the failure message and a test of it on the drawing.
    struct Row {
        const char* what;
        std::function<bool(const TMyCAD&)> holds;
    };
    // Each lambda becomes a function over a const TMyCAD, so a row can read the drawing but not
    // change it, and the order of the rows does not matter.
    const Row rows[] = {
        {"font Arial -11 black", [](auto& c) { return c.Font().Name() == "Arial" && c.Font().Height() == -11 && c.Font().Color() == clBlack; }},
        {"clear brush", [](auto& c) { return c.Brush().Style() == TBrushStyle::bsClear; }},
        {"undo depth 50", [](auto& c) { return c.UndoRedoSize() == 50; }},
        {"arrows 3 / 12", [](auto& c) { return c.ArrowAngle() == 3 && c.ArrowLength() == 12 && c.ArrowOffset() == 0; }},
        {"mitre joins, round ends", [](auto& c) { return c.PenStyleJoinType() == TPenStyleJoinType::psjtMITER && c.PenStyleEndCapType() == TPenStyleEndCapType::psectROUND; }},
        {"stays on the tool", [](auto& c) { return !c.ReturnToSelecting(); }},
        {"wires not around shapes", [](auto& c) { return !c.LinklineAroundShape(); }},
        {"print background, no border", [](auto& c) { return c.PrintBackground() && !c.PrintABorder(); }},
        {"page head charset 238", [](auto& c) { return c.PageHeadFont().Charset() == 238 && c.PageHeadFont().Height() == -11; }},
        {"page foot right", [](auto& c) { return c.PageFootAlignment() == TAlignment::taRightJustify; }},
        {"lime handles on the window colour", [](auto& c) { return c.ColorOfHot() == clLime && c.ColorOfBackGround() == clWindow; }},
        {"silver line grid 20 x 20", [](auto& c) {
             const TGridObject& g = c.GridOperation();
             return g.GridColor() == clSilver && g.GridWidth() == 20 && g.GridHeight() == 20 && g.GridPenSize() == 1;
         }},
        {"snap to grid and objects", [](auto& c) { return c.Snap() && c.SnapShape(); }},
        {"A4 portrait", [](auto& c) { return c.PageStyle() == TPageStyle::A4 && c.PageOrientation() == TPageOrientation::poPortrait; }},
        {"operates on all layers", [](auto& c) { return c.OperateAllLayer() && !c.LockBound() && !c.MergeLineShape(); }},
        {"nothing to undo in a new drawing", [](auto& c) { return c.GetUndoStepsCount() == 0; }},
    };
    // EXPECT rather than ASSERT, so one run reports every row that fails, each by its name.
    for (const Row& r : rows)
        EXPECT_TRUE(r.holds(cad)) << r.what;
}

TEST_F(MainWindow, TitleNamesTheProgramOnceAndTheMaximisedDrawing)
{
    NewChild();
    // The title is combined once the window's events have been handled, so they are run before it
    // is read.
    QApplication::processEvents();
    // Qt joins the titles of a main window and its maximised MDI child in this form. If the
    // drawing's own title held the program's name too, the count below would be 2.
    EXPECT_EQ(Form->windowTitle(), QString("TarvokDraw - [%1]").arg(Form->ActiveCADChild()->FileName));
    EXPECT_EQ(Form->windowTitle().count("TarvokDraw"), 1);
}

TEST_F(MainWindow, WindowMenuArrangesTheDrawingWindows)
{
    QMenu* menu = Menu("O&kno");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->menuAction()->isVisible());
    // Tops up to two windows, whatever number the form started with; the tiling checks below count
    // on exactly two.
    while (Form->CADChildren().size() < 2)
        NewChild();
    // Brings the enabled state of the actions up to date with the windows just opened.
    Form->UpdateActions();
    for (const char* name : {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1", "WindowMinimizeAll1", "WindowArrangeAll1"}) {
        QAction* a = Form->Action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
        EXPECT_TRUE(menu->actions().contains(a)) << name;
    }

    const QRect area = Form->MdiArea->viewport()->rect();
    Form->Action("WindowTileVertical1")->trigger();
    // Creation order stays the same when another window becomes active, so subs[0] and subs[1]
    // keep their meaning through all the arrangements below.
    QList<QMdiSubWindow*> subs = Form->MdiArea->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 2);
    // Tiling vertically puts the windows side by side. The division is an integer one: an area
    // 1001 wide gives the first window 500, and the second starts at 500.
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    // Just the edge is compared, so an odd pixel left over may go to the last window.
    EXPECT_EQ(subs[1]->geometry().left(), area.width() / 2);
    Form->Action("WindowTileHorizontal1")->trigger();
    // Tiling horizontally stacks them, each as wide as the area and half as high.
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(subs[1]->geometry().top(), area.height() / 2);

    Form->Action("WindowMinimizeAll1")->trigger();
    for (QMdiSubWindow* sub : subs)
        EXPECT_TRUE(sub->isMinimized());
    for (QMdiSubWindow* sub : subs)
        EXPECT_TRUE(area.contains(sub->geometry())) << "a minimised window stays in sight";

    // A window restored from maximised takes a usable size, with its whole title.
    TMDICADChild* child = NewChild();
    // The drawing's parent is the QMdiSubWindow, and that is what is maximised or restored.
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    // A new drawing opens maximised even with the other windows minimised, and restoring it is the
    // case tested here.
    ASSERT_TRUE(sub->isMaximized());
    sub->showNormal();
    EXPECT_GE(sub->width(), 640);
    EXPECT_GE(sub->height(), 480);

    CloseAllDrawings();
    // Without this call the action would keep the enabled state it had while windows were open.
    Form->UpdateActions();
    EXPECT_FALSE(Form->Action("WindowCascade1")->isEnabled());
}

TEST_F(MainWindow, RepairLeavesNoHandlesOnScreen)
{
    TMDICADChild* child = NewChild();
    Form->RunAction("ToolsRepairAction");
    // Selection and handles on screen are separate state: an empty selection does not prove that
    // the overlay was wiped, so both are checked.
    EXPECT_EQ(child->Cad().GetSelectedShapesCount(), 0);
    EXPECT_TRUE(child->Cad().Overlay().IsEmpty());
}

TEST(StandardDialogs, SpeakPolish)
{
    // The translator has to be in place before the box is made, because the buttons get their
    // texts when they are created.
    ASSERT_TRUE(InstallPolishTranslation());
    QMessageBox box(QMessageBox::Question, "TarvokDraw", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Removes the mnemonic sign, so a text such as "&Tak" compares equal to "Tak".
    const auto text = [&box](QMessageBox::StandardButton b) { return box.button(b)->text().remove('&'); };
    EXPECT_EQ(text(QMessageBox::Yes), "Tak");
    EXPECT_EQ(text(QMessageBox::No), "Nie");
    EXPECT_EQ(text(QMessageBox::Cancel), "Anuluj");
}
