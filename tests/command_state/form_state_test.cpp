// The main window applies the rules at once: after a command, on a drawing window's
// activation and before a key is matched, without waiting for the update timer.
#include "engine/control/mycad.h"
#include "form_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTest>

using namespace tarvok;
using tarvok::testing::CommandStateForm;

namespace {

bool Enabled(const TMainForm& form, const char* name) { return form.Action(QString::fromLatin1(name))->isEnabled(); }

// A drawing window as the file commands leave it: new and untitled, or saved.
TMDICADChild* Open(TMainForm& form, bool saved)
{
    form.Action(QStringLiteral("FileNewAction"))->trigger();
    TMDICADChild* child = form.ActiveCADChild();
    if (child && saved) {
        child->HasFileName = true;
        child->Modified = false;
    }
    return child;
}

} // namespace

TEST_F(CommandStateForm, CommandsLeaveTheStateTheyCauseAtOnce)
{
    int copies = 0;
    Form->BindAction("FileNewAction", [this] { Form->OpenDrawingChild(QString(), false); });
    Form->BindAction("FileSave", [this] {
        Form->ActiveCADChild()->HasFileName = true;
        Form->ActiveCADChild()->Modified = false;
    });
    Form->BindAction("EditSelectAll", [this] { Form->ActiveCADChild()->Cad().SelectAllShapes(); });
    Form->BindAction("EditCopy1", [&copies] { ++copies; });
    Form->BindAction("EditDelete", [] {});
    Form->BindAction("GridOnOff", [] {});
    Form->UpdateActions();
    EXPECT_FALSE(Enabled(*Form, "FileSave"));
    EXPECT_FALSE(Enabled(*Form, "EditSelectAll"));
    EXPECT_FALSE(Form->ZoomCmbBox->isEnabled());

    // A new drawing: savable (it has no file name yet) and selectable, nothing to copy.
    TMDICADChild* child = Open(*Form, false);
    ASSERT_NE(child, nullptr);
    TMyCAD& cad = child->Cad();
    cad.AddShapeByCode(TDrawTool::SpRectangle, "r", {{100, 100}, {140, 100}, {140, 130}, {100, 130}}, 0, QString());
    cad.ClearWorkingShapes();
    EXPECT_TRUE(Enabled(*Form, "FileSave"));
    EXPECT_TRUE(Enabled(*Form, "EditSelectAll"));
    EXPECT_TRUE(Form->ZoomCmbBox->isEnabled());
    EXPECT_EQ(Form->Action("GridOnOff")->isChecked(), cad.GridOperation().GridShow());

    Form->Action("EditSelectAll")->trigger();
    ASSERT_GT(cad.GetSelectedShapesCount(), 0);
    EXPECT_TRUE(Enabled(*Form, "EditCopy1"));
    EXPECT_TRUE(Enabled(*Form, "EditDelete"));

    Form->RunAction("FileSave");
    EXPECT_FALSE(Enabled(*Form, "FileSave"));
}

TEST_F(CommandStateForm, ActivatingADrawingWindowAppliesItsState)
{
    Form->BindAction("FileNewAction", [this] { Form->OpenDrawingChild(QString(), false); });
    Form->BindAction("FileSave", [] {});
    Form->BindAction("EditSelectAll", [] {});
    TMDICADChild* saved = Open(*Form, true);
    TMDICADChild* untitled = Open(*Form, false);
    ASSERT_TRUE(saved && untitled && saved != untitled);
    EXPECT_TRUE(Enabled(*Form, "FileSave"));
    Form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(saved->parentWidget()));
    ASSERT_EQ(Form->ActiveCADChild(), saved);
    EXPECT_FALSE(Enabled(*Form, "FileSave"));
    Form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(untitled->parentWidget()));
    EXPECT_TRUE(Enabled(*Form, "FileSave"));
    EXPECT_TRUE(Enabled(*Form, "EditSelectAll"));

    // Once the last window is gone nothing is left to save.
    Form->MdiArea->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_TRUE(Form->CADChildren().isEmpty());
    EXPECT_FALSE(Enabled(*Form, "FileSave"));
    EXPECT_FALSE(Enabled(*Form, "EditSelectAll"));
}

// A selection made by the mouse changes the state between two timer runs; the shortcut
// pressed right after it must still reach its command.
TEST_F(CommandStateForm, AShortcutNeverMeetsAStaleState)
{
    int copies = 0;
    Form->BindAction("FileNewAction", [this] { Form->OpenDrawingChild(QString(), false); });
    Form->BindAction("EditCopy1", [&copies] { ++copies; });
    TMDICADChild* child = Open(*Form, true);
    ASSERT_NE(child, nullptr);
    TMyCAD& cad = child->Cad();
    cad.AddShapeByCode(TDrawTool::SpRectangle, "r", {{100, 100}, {140, 100}, {140, 130}, {100, 130}}, 0, QString());
    cad.ClearWorkingShapes();
    Form->UpdateActions();
    ASSERT_FALSE(Enabled(*Form, "EditCopy1"));

    Form->activateWindow();
    QApplication::setActiveWindow(Form.get());
    child->TarvokCAD->setFocus();
    QApplication::processEvents();
    // Selected behind the commands' back, as the control does on a click.
    cad.SelectAllShapes();
    ASSERT_FALSE(Enabled(*Form, "EditCopy1"));
    QTest::keyClick(child->TarvokCAD, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(Enabled(*Form, "EditCopy1"));

    // And the other way: with nothing selected the key does nothing.
    cad.ClearWorkingShapes();
    QTest::keyClick(child->TarvokCAD, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
}
