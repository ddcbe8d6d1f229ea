// The edit commands through the keys a user presses, in a real main window with two drawing
// windows: copy in one and paste in the other after the first closed, cut, duplicate,
// select all, delete and undo, with the model checked after each step.
#include "engine/control/mycad.h"
#include "two_windows.h"

#include "engine/control/invariants.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using namespace tarvok;

namespace {

// Installs a scripted prompter for each test, so that the messages the commands give can be
// counted and read in Prompter.Informed. The form and its two windows come from TwoWindows.
class EditCommands : public tarvok::testing::TwoWindows {
protected:
    void SetUp() override
    {
        TwoWindows::SetUp();
        SetCurrentPrompter(&Prompter);
    }
    // The prompter is a member of the fixture, so the global pointer must be cleared before it is
    // destroyed.
    void TearDown() override { SetCurrentPrompter(nullptr); }

    // A rectangle on the window's current layer, alone in the selection.
    static TMyShape* SelectedRectangle(TMDICADChild* child, float x)
    {
        TMyCAD& cad = child->Cad();
        // For x = 100 the corners are (100,100), (140,100), (140,130) and (100,130).
        const int id = cad.AddShapeByCode(TDrawTool::SpRectangle, "r", {{x, 100}, {x + 40, 100}, {x + 40, 130}, {x, 130}},
                                          0, QString());
        // Drops whatever was selected before, so that a command that follows acts on this
        // rectangle alone.
        cad.ClearWorkingShapes();
        cad.SelectShapeByCode(id, true);
        return cad.GetShapeByID(id);
    }

    static void Keys(TMDICADChild* child, int key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        // Keys go to the drawing control of the given window, with Ctrl unless the caller says
        // otherwise; a plain key needs Qt::NoModifier.
        QTest::keyClick(child->TarvokCAD, Qt::Key(key), mods);
    }

    static void ExpectSound(const TMyCAD& cad)
    {
        // The list names each broken rule of the model, so a failure prints them one per line.
        const QStringList broken = CheckInvariants(cad);
        EXPECT_TRUE(broken.isEmpty()) << broken.join('\n').toStdString();
    }

    static int Count(TMDICADChild* child, const QString& cls)
    {
        int n = 0;
        // Compares the exact class name; a match adds 1.
        for (const auto& s : child->Cad().MyShapes())
            n += s->ClassName() == cls;
        return n;
    }

    TScriptedPrompter Prompter;
};

} // namespace

TEST_F(EditCommands, ShapesCopiedInOneWindowPasteIntoAnotherAfterTheFirstClosed)
{
    Activate(First);
    SelectedRectangle(First, 100);
    // Adding the rectangle may have set the flag, so it is cleared to let the check below speak
    // for the copy alone.
    First->Modified = false;
    EXPECT_EQ(Form->ClipboardCAD, nullptr);
    Keys(First, Qt::Key_C);
    ASSERT_NE(Form->ClipboardCAD, nullptr);
    EXPECT_FALSE(First->Modified); // a copy changes no drawing
    // The desktop gets the picture, also as a metafile.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->formats().contains("image/x-emf"));

    First->parentWidget()->close();
    // Lets the close finish before the windows are counted. First must not be used from here on.
    QApplication::processEvents();
    ASSERT_EQ(Form->CADChildren().size(), 1);
    Activate(Second);

    // Another program's data on the system clipboard is never read: the copied shapes come.
    QGuiApplication::clipboard()->setText(QStringLiteral("\x01not shapes"));
    const int rectangles = Count(Second, "TMyRectangle");
    Form->UpdateActions();
    EXPECT_TRUE(Form->Action("EditPaste1")->isEnabled());
    Keys(Second, Qt::Key_V);
    EXPECT_EQ(Count(Second, "TMyRectangle"), rectangles + 1);
    EXPECT_TRUE(Second->Modified);
    // The pasted shape becomes the whole selection.
    EXPECT_EQ(Second->Cad().GetSelectedShapesCount(), 1);
    ExpectSound(Second->Cad());
    // A paste does not use up the copied shapes, so the same key works again.
    Keys(Second, Qt::Key_V);
    EXPECT_EQ(Count(Second, "TMyRectangle"), rectangles + 2);
    ExpectSound(Second->Cad());
}

TEST_F(EditCommands, CutDuplicateDeleteAndUndo)
{
    TMyCAD& cad = Second->Cad();
    // Taken before the rectangle is added: the cut, and later the delete, must bring the count
    // back to this number.
    const int start = cad.GetShapesCount();
    SelectedRectangle(Second, 100);
    Keys(Second, Qt::Key_X);
    EXPECT_EQ(cad.GetShapesCount(), start);
    EXPECT_TRUE(Second->Modified);
    ExpectSound(cad);
    // Cut shapes paste into the other window.
    Activate(First);
    Keys(First, Qt::Key_V);
    EXPECT_EQ(Count(First, "TMyRectangle"), 1);
    ExpectSound(First->Cad());

    Activate(Second);
    SelectedRectangle(Second, 300);
    Keys(Second, Qt::Key_D);
    // The rectangle just drawn and its duplicate; the first one was cut. Only the duplicate is
    // then selected.
    EXPECT_EQ(Count(Second, "TMyRectangle"), 2);
    EXPECT_EQ(cad.GetSelectedShapesCount(), 1);
    ExpectSound(cad);

    // Select all takes the current layer's shapes only, never the title block's.
    Keys(Second, Qt::Key_A);
    EXPECT_EQ(cad.GetSelectedShapesCount(), cad.GetShapesCountInALayer(cad.CurrentLayerId()));
    for (const TMyShape* s : cad.WorkingShapes)
        EXPECT_EQ(s->LayerId, cad.CurrentLayerId());
    Keys(Second, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Count(Second, "TMyRectangle"), 0);
    EXPECT_EQ(cad.GetShapesCount(), start);
    ExpectSound(cad);

    Second->Modified = false;
    Form->UpdateActions();
    EXPECT_FALSE(Form->Action("EditUndo")->isEnabled()); // as after a save
    // Undo is offered only for a changed drawing, so the flag is set again before the key is
    // pressed.
    Second->Modified = true;
    Keys(Second, Qt::Key_Z);
    // The delete of both rectangles was one step, so a single undo brings both back.
    EXPECT_EQ(Count(Second, "TMyRectangle"), 2);
    ExpectSound(cad);
    Form->UpdateActions();
    EXPECT_TRUE(Form->Action("EditUndo")->isEnabled()); // an undo leaves the drawing changed
    EXPECT_TRUE(Prompter.Informed.isEmpty());
}

TEST_F(EditCommands, ADeleteOrCutTheDrawingRefusesIsShownAndChangesNothing)
{
    TMyCAD& cad = Second->Cad();
    SelectedRectangle(Second, 100);
    TMyShape* frame = cad.GetShapeByName("Tab_obwoluta");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->Locked());
    // The locked frame joins the free rectangle in the selection. One locked shape is enough to
    // refuse the whole command, so the rectangle has to stay as well.
    cad.AddWorkingShape(frame);
    const int count = cad.GetShapesCount();
    Second->Modified = false;
    // F8 deletes and Ctrl+X cuts; both must refuse.
    for (int key : {int(Qt::Key_F8), int(Qt::Key_X)}) {
        Keys(Second, key, key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(cad.GetShapesCount(), count);
        EXPECT_TRUE(frame->Visible());
        EXPECT_FALSE(Second->Modified);
    }
    // One message for each key; the first belongs to the delete.
    ASSERT_EQ(Prompter.Informed.size(), 2);
    EXPECT_TRUE(Prompter.Informed[0].startsWith("Nie można usunąć")) << Prompter.Informed[0].toStdString();
    ExpectSound(cad);
}

TEST_F(EditCommands, APasteIntoADrawingWithoutLayersIsRefusedInPolish)
{
    SelectedRectangle(Second, 100);
    // The copy is made while the other window still has its layers, so the paste has shapes to
    // offer and only the missing layer can stop it.
    Keys(Second, Qt::Key_C);
    TMyCAD& cad = First->Cad();
    Activate(First);
    ASSERT_TRUE(cad.DeleteAllLayers());
    ASSERT_EQ(cad.GetLayersCount(), 0);
    const int count = cad.GetShapesCount();
    Form->RunAction("EditPaste1");
    EXPECT_EQ(cad.GetShapesCount(), count);
    ASSERT_EQ(Prompter.Informed.size(), 1);
    EXPECT_TRUE(Prompter.Informed[0].contains("warstw")) << Prompter.Informed[0].toStdString();
    ExpectSound(cad);
}

TEST_F(EditCommands, WithThePropertiesTextBoxFocusedTheCommandsEditItsText)
{
    // Gives a cut in the drawing something to take, so the unchanged count below proves that the
    // command went to the text box.
    SelectedRectangle(Second, 100);
    const int count = Second->Cad().GetShapesCount();
    // The form is the parent and deletes the box.
    auto* memo = new QPlainTextEdit(Form.get());
    memo->setObjectName("TextMemo");
    memo->setPlainText("Rozdzielnica");
    memo->show();
    memo->setFocus();
    QApplication::processEvents();
    // Must stop the test: without the focus the commands below would not be aimed at the text box.
    ASSERT_EQ(QApplication::focusWidget(), memo);
    memo->selectAll();

    Form->RunAction("EditCut1");
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Rozdzielnica"));
    EXPECT_EQ(Second->Cad().GetShapesCount(), count);
    // The text went to the system clipboard only; the store for copied shapes stays untouched.
    EXPECT_EQ(Form->ClipboardCAD, nullptr);
    Form->RunAction("EditPaste1");
    EXPECT_EQ(memo->toPlainText(), QString("Rozdzielnica"));
    EXPECT_EQ(Second->Cad().GetShapesCount(), count);
}
