// The properties panel of a real main window: what the refresh shows for no window, a
// window still opening, nothing selected, a shape, a symbol and a group; and what each
// control does to the selection (one undo step) or to the defaults.
#include "panel_fixture.h"

#include "app/panels/color_box.h"
#include "app/panels/prop_mapping.h"
#include "engine/shapes/lines.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QWheelEvent>

#include <functional>
#include <numbers>

using namespace tarvok;
using tarvok::testing::PanelTest;
using tarvok::testing::Snapshot;

namespace {

// Works the properties panel from both sides: some tests prepare a drawing and read what the
// controls show, others use the controls and read what became of the drawing. Most begin with
// Select(), which empties the undo list, clears Modified and refreshes the panels, so that later
// counts and flags come from the step under test. Choose() plays the user's pick in a box. Where
// kept bounds are checked, PaintControl() has to run before the edit. Shapes hold their angles in
// radians and the panel shows degrees, so kDeg converts between the two.
constexpr double kDeg = std::numbers::pi / 180;

// Collects the keys in row order, so a comparison checks their order as well as which ones are
// shown.
QStringList Keys(const QTableWidget& list)
{
    QStringList keys;
    for (int i = 0; i < list.rowCount(); ++i)
        keys << list.item(i, 0)->text();
    return keys;
}

// What a user's choice in a box sends.
void Choose(QComboBox* box, int item)
{
    // Qt sends activated() for a user's choice and not for setCurrentIndex(), so the signal is
    // emitted by hand. The index is set first, so that a handler reading the box finds the new
    // item.
    box->setCurrentIndex(item);
    emit box->activated(item);
}

class PropPanel : public PanelTest {};

} // namespace

TEST_F(PropPanel, NoWindowDisablesEverything)
{
    // The last window closed by the user, by the window's close box or by "Zamknij": no
    // other window becomes active, and the panels still empty themselves.
    Form->Settings->InitialZoom = 2;
    for (bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "Zamknij");
        // The first round closes the only window, so the second has to open a new drawing before
        // it can try the other way of closing.
        if (!Form->ActiveCADChild())
            Form->RunAction(QStringLiteral("FileNewAction"));
        Child = Form->ActiveCADChild();
        ASSERT_NE(Child, nullptr);
        // The panel must hold something first. Without a selected shape that has a text, the
        // checks for empty controls could pass even if the closing cleared nothing.
        TMyShape& r = Add("TMyRectangle");
        r.SetInfo(QStringLiteral("R1"));
        Select({&r});
        ASSERT_TRUE(P->ObjNameEdit->isEnabled());
        ASSERT_FALSE(P->ObjNameEdit->text().isEmpty());
        ASSERT_GT(Form->Panel<TLayersPanel>()->LayerTreeView->topLevelItemCount(), 0);
        Child->Modified = false;
        if (closeBox)
            Child->parentWidget()->close();
        else
            Form->Action(QStringLiteral("FileClose1"))->trigger();
        // The window goes as the event loop lets it go.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // processEvents() does not by itself carry out deletions put off with deleteLater() here,
        // which is why the DeferredDelete events are sent separately just before it.
        QApplication::processEvents();
        ASSERT_EQ(Form->ActiveCADChild(), nullptr);

        EXPECT_TRUE(P->ObjNameEdit->text().isEmpty());
        for (QWidget* w : std::initializer_list<QWidget*>{P->ObjNameEdit, P->ObjPenColorComboBox, P->ObjPenWidthEdit,
                                                          P->ObjPenStyleComboBox, P->ArrowGroupBox,
                                                          P->ObjBrushColorComboBox, P->ObjBrushStyleComboBox,
                                                          P->AngleSpinEdit, P->TextMemo, Form->Panel<TParamPanel>()->ValueListEditor})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(P->AngleSpinEdit->value(), 0);
        EXPECT_TRUE(P->TextMemo->toPlainText().isEmpty());
        EXPECT_EQ(Form->Panel<TParamPanel>()->ValueListEditor->rowCount(), 0);
        // With no drawing to take a zoom from, the box shows the InitialZoom of 2 set at the
        // start, as 200%.
        EXPECT_EQ(Form->ZoomCmbBox->currentText(), QStringLiteral("200%"));
        // Nor does the layers panel list the closed drawing's layers.
        EXPECT_EQ(Form->Panel<TLayersPanel>()->LayerTreeView->topLevelItemCount(), 0);
    }
    // The window is gone, so the fixture's pointer is cleared. TearDown() asks the form for its
    // windows and does not need it.
    Child = nullptr;
}

TEST_F(PropPanel, AWindowStillOpeningLeavesThePanelAsItWas)
{
    Form->RefreshPropPanels();
    const QString name = P->ObjNameEdit->text();
    // Ready set to false makes the window count as still opening. The pen colour and the file name
    // change meanwhile, so a refresh that went ahead would show up in either control.
    Child->Ready = false;
    Cad().Pen().SetColor(clRed);
    Child->SetFileName(QStringLiteral("other.tvd"));
    Form->RefreshPropPanels();
    EXPECT_EQ(P->ObjNameEdit->text(), name);
    EXPECT_EQ(P->ObjPenColorComboBox->Color(), clBlack);
    Child->Ready = true;
}

TEST_F(PropPanel, NothingSelectedShowsTheDefaults)
{
    Cad().Pen().SetColor(clRed);
    Cad().Pen().SetWidth(5);
    Cad().Pen().SetStyle(TPenStyle::psDot);
    Cad().Brush().SetColor(clYellow);
    Cad().Brush().SetStyle(TBrushStyle::bsBDiagonal);
    Cad().SetArrowStyle(TArrowStyle::ALeft);
    Cad().SetArrowAngle(20);
    Cad().SetArrowLength(40);
    Child->SetFileName(QStringLiteral("/home/ewa/plany/parter.tvd"));
    Child->DrawingData.AddKeyandValue(QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("G"));
    Child->DrawingData.AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("gniazdo"));
    Select({});

    // The name box shows the bare file name, while the window title carries the whole path.
    EXPECT_EQ(P->ObjNameEdit->text(), QStringLiteral("parter.tvd"));
    EXPECT_EQ(Child->windowTitle(), QStringLiteral("/home/ewa/plany/parter.tvd"));
    EXPECT_EQ(P->ObjPenColorComboBox->currentText(), QStringLiteral("Czerwony"));
    EXPECT_EQ(P->ObjPenWidthEdit->value(), 5);
    // Item 2 is the dotted line in this box, but bsBDiagonal in the brush box checked below; the
    // two boxes number their items independently.
    EXPECT_EQ(P->ObjPenStyleComboBox->currentIndex(), 2);
    EXPECT_EQ(P->ObjBrushColorComboBox->Color(), clYellow);
    EXPECT_EQ(P->ObjBrushStyleComboBox->currentIndex(), 2);
    // The arrow controls keep the default numbers but show "Brak" and stay disabled.
    EXPECT_EQ(P->ObjArrowComboBox->currentIndex(), 0);
    EXPECT_FALSE(P->ArrowGroupBox->isEnabled());
    EXPECT_EQ(P->LineArrowAngleSpinEdit->value(), 20);
    EXPECT_EQ(P->LineArrowLengthSpinEdit->value(), 40);
    EXPECT_EQ(P->AngleSpinEdit->value(), 0);
    EXPECT_FALSE(P->AngleSpinEdit->isEnabled());
    EXPECT_EQ(Keys(*Form->Panel<TParamPanel>()->ValueListEditor), (QStringList{QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("Opis")}));
    EXPECT_EQ(Form->TextVAlign, 1);

    // After the next refresh the title must show the unsaved change as a star before the path.
    Child->Modified = true;
    Form->RefreshPropPanels();
    EXPECT_EQ(Child->windowTitle(), QStringLiteral("*/home/ewa/plany/parter.tvd"));
}

// A drawing opened from the desktop (dropped, or named on the command line) runs no
// command that refreshes the panel afterwards; the window itself must, once it is ready.
TEST_F(PropPanel, ADrawingOpenedFromTheDesktopShowsItsDefaults)
{
    const QString path = Dir.filePath(QStringLiteral("plan.tvd"));
    Add("TMyRectangle");
    ASSERT_TRUE(Cad().SaveToFile(path));
    // Serves both ways of opening. A failed ASSERT in a lambda leaves just the lambda, so the
    // command line is still tried when the drop has failed.
    const auto shownDefaults = [&](const char* road) {
        TMDICADChild* opened = Form->ActiveCADChild();
        ASSERT_NE(opened, nullptr) << road;
        ASSERT_EQ(opened->FileName, path) << road;
        const TMyCAD& cad = opened->Cad();
        ASSERT_EQ(cad.GetSelectedShapesCount(), 0) << road;
        // The panel's own start values, which a panel never refreshed would show.
        ASSERT_NE(cad.Pen().Width(), 3);
        ASSERT_NE(cad.Brush().Style(), TBrushStyle::bsSolid);
        EXPECT_EQ(P->ObjNameEdit->text(), QStringLiteral("plan.tvd")) << road;
        EXPECT_EQ(P->ObjPenWidthEdit->value(), cad.Pen().Width()) << road;
        EXPECT_EQ(P->ObjPenColorComboBox->Color(), cad.Pen().Color()) << road;
        EXPECT_EQ(P->ObjBrushColorComboBox->Color(), cad.Brush().Color()) << road;
        // value_or(-1) turns a style without an item into Qt's index for nothing chosen.
        EXPECT_EQ(P->ObjBrushStyleComboBox->currentIndex(), BrushStyleToItem(cad.Brush().Style()).value_or(-1)) << road;
        EXPECT_FALSE(P->AngleSpinEdit->isEnabled()) << road;
    };

    // The panel showed a thick red solid shape of the other window before the drop.
    TMyShape& thick = Add("TMyRectangle");
    thick.Pen().SetWidth(5);
    thick.Pen().SetColor(clRed);
    thick.Brush().SetStyle(TBrushStyle::bsSolid);
    // Leaves the panel on a shape of another window. If the drop did not refresh it, the name box
    // would still show this shape's line and not plan.tvd.
    Select({&thick});
    ASSERT_EQ(P->ObjPenWidthEdit->value(), 5);
    Form->WMDropFiles({QUrl::fromLocalFile(path)});
    shownDefaults("dropped");

    for (TMDICADChild* c : Form->CADChildren())
        c->Modified = false;
    Form.reset();
    // The list stands for a command line, with the program name first and then the file to open.
    Form = tarvok::testing::ShownMainForm(Dir, 1400, 900, {QStringLiteral("tarvokdraw"), path});
    // The old panel went with the old form, so P is fetched from the new one. Child is not
    // renewed, so from here on the drawing has to be reached through the form.
    P = Form->Panel<TPropPanel>();
    shownDefaults("command line");
}

TEST_F(PropPanel, ZoomBoxShowsTheWholePercent)
{
    const std::pair<double, QString> zooms[] = {{1.5, "150%"}, {0.6666, "66%"}, {4, "400%"}};
    for (const auto& [zoom, text] : zooms) {
        Cad().SetZoom(zoom);
        Form->RefreshPropPanels();
        // A zoom without an item of its own, such as 66%, leaves the box with nothing chosen and
        // appears as its placeholder, so the text is taken from whichever of the two is in use.
        EXPECT_EQ(Form->ZoomCmbBox->currentText().isEmpty() ? Form->ZoomCmbBox->placeholderText()
                                                             : Form->ZoomCmbBox->currentText(),
                  text);
    }
    Cad().SetZoom(0.6666);
    Form->RefreshPropPanels();
    EXPECT_EQ(Form->ZoomCmbBox->currentIndex(), -1);
}

TEST_F(PropPanel, OneShapeSelected)
{
    TMyShape& r = Add("TMyRectangle");
    r.Pen().SetColor(TColor(0x123456));
    r.Pen().SetWidth(4);
    r.Brush().SetStyle(TBrushStyle::bsVertical);
    r.SetInfo(QStringLiteral("Tablica"));
    r.SetAngle(float(30 * kDeg));
    Select({&r});

    EXPECT_EQ(P->ObjNameEdit->text(), QStringLiteral("Tablica (%1/Prostokąt)").arg(r.Name()));
    // A colour outside the standard ones is labelled "Własny", while the box still holds its exact
    // value.
    EXPECT_EQ(P->ObjPenColorComboBox->currentText(), QStringLiteral("Własny"));
    EXPECT_EQ(P->ObjPenColorComboBox->Color(), TColor(0x123456));
    EXPECT_EQ(P->ObjPenWidthEdit->value(), 4);
    EXPECT_EQ(P->ObjBrushStyleComboBox->currentIndex(), 7);
    // The angle goes through a float in radians, about 0.5236 for 30 degrees, and back, so it is
    // compared with a tolerance.
    EXPECT_NEAR(P->AngleSpinEdit->value(), 30, 0.01);
    EXPECT_TRUE(P->AngleSpinEdit->isEnabled());
    EXPECT_FALSE(P->ArrowGroupBox->isEnabled());
    EXPECT_EQ(P->TextMemo->toPlainText(), QStringLiteral("Tablica"));
    EXPECT_FALSE(P->TextMemo->isReadOnly()); // the memo edits the shape's text
    EXPECT_EQ(Form->Panel<TParamPanel>()->ValueListEditor->rowCount(), 0);

    // A shape deleted between refreshes leaves nothing behind in the panel.
    Cad().DeleteShapeById(r.ShapeId, false);
    Form->RefreshPropPanels();
    // With its shape gone, the panel falls back to what it shows for an empty selection, the
    // drawing's file name.
    EXPECT_EQ(P->ObjNameEdit->text(), Child->FileName);
}

TEST_F(PropPanel, SymbolShowsItsFirstChildsPenAndItsOwnBrushStyle)
{
    TMyShape& child = Add("TMyRectangle");
    TMyShape& other = Add("TMyLine", {{0, 0}, {10, 0}});
    TMyShape& symbol = Add("TMyCombine");
    tarvok::testing::Drawing::Group(symbol, {&child, &other});
    // The symbol and its first child get different pens and brush styles, so the checks can tell
    // whose value is shown: red comes from the child, item 5 (bsDiagCross) from the symbol.
    symbol.Pen().SetColor(clBlack);
    symbol.Brush().SetStyle(TBrushStyle::bsDiagCross);
    child.Pen().SetColor(clRed);
    child.Brush().SetStyle(TBrushStyle::bsSolid);
    for (const char* key : {"Symbol", "ProtID", "Opis", "MeasID", "DbID"})
        symbol.UserData().AddKeyandValue(QString::fromLatin1(key), QStringLiteral("v"));
    EXPECT_CONSISTENT(Cad());
    Select({&symbol});

    EXPECT_EQ(P->ObjPenColorComboBox->currentText(), QStringLiteral("Czerwony"));
    EXPECT_EQ(P->ObjBrushStyleComboBox->currentIndex(), 5);
    // Three of the five keys are hidden ones; the other two keep their order.
    EXPECT_EQ(Keys(*Form->Panel<TParamPanel>()->ValueListEditor), (QStringList{QStringLiteral("Symbol"), QStringLiteral("Opis")}));
    EXPECT_TRUE(P->ObjNameEdit->text().endsWith(QStringLiteral("/Grupa)")));
}

TEST_F(PropPanel, GroupShowsItsFirstChildAndArrowsFollowTheFirstShape)
{
    TMyShape& child = Add("TMyEllipse");
    TMyShape& group = Add("TMyGroup");
    tarvok::testing::Drawing::Group(group, {&child});
    child.Pen().SetWidth(9);
    auto& line = static_cast<TMyLine&>(Add("TMyLine", {{0, 0}, {50, 0}}));
    line.SetArrowStyle(TArrowStyle::ARight);
    line.SetArrowAngle(25);
    // With the group first, the pen width of 9 comes from its child and the arrow controls stay
    // off, although a line is selected as well.
    Select({&group, &line});
    EXPECT_EQ(P->ObjPenWidthEdit->value(), 9);
    EXPECT_FALSE(P->ArrowGroupBox->isEnabled());
    EXPECT_TRUE(P->ObjNameEdit->text().endsWith(QStringLiteral("/TMyGroup)")));

    // The same two shapes in the other order: the line now comes first, so the arrow controls are
    // on and show its values.
    Select({&line, &group});
    EXPECT_TRUE(P->ArrowGroupBox->isEnabled());
    EXPECT_EQ(P->ObjArrowComboBox->currentIndex(), 2);
    EXPECT_EQ(P->LineArrowAngleSpinEdit->value(), 25);
}

// Each control, used on two selected shapes: both change, the drawing is marked changed,
// and one undo step gives the drawing back.
TEST_F(PropPanel, EachControlChangesEverySelectedShapeInOneUndoStep)
{
    // Ids are kept instead of references because each round ends with an undo, and the shapes are
    // then looked up afresh for the next.
    const int ida = Add("TMyRectangle").ShapeId;
    const int idb = Add("TMyEllipse", {{100, 10}, {150, 10}, {150, 40}, {100, 40}}).ShapeId;
    // use works one control, and changed tells whether a given shape took the value, so the same
    // test can be put to both shapes.
    struct Case {
        const char* name;
        std::function<void()> use;
        std::function<bool(const TMyShape&)> changed;
    };
    // The item numbers follow the box order: colour 9 is clRed and 12 is clBlue, pen style 3 is
    // psDashDot and brush style 3 is bsFDiagonal. The angle takes two actions, typing the number
    // and pressing the button, and must still make a single undo step.
    const Case cases[] = {
        {"pen colour", [&] { Choose(P->ObjPenColorComboBox, 9); },
         [](const TMyShape& s) { return s.Pen().Color() == clRed; }},
        {"pen width", [&] { P->ObjPenWidthEdit->setValue(6); },
         [](const TMyShape& s) { return s.Pen().Width() == 6; }},
        {"pen style", [&] { Choose(P->ObjPenStyleComboBox, 3); },
         [](const TMyShape& s) { return s.Pen().Style() == TPenStyle::psDashDot; }},
        {"brush colour", [&] { Choose(P->ObjBrushColorComboBox, 12); },
         [](const TMyShape& s) { return s.Brush().Color() == clBlue; }},
        {"brush style", [&] { Choose(P->ObjBrushStyleComboBox, 3); },
         [](const TMyShape& s) { return s.Brush().Style() == TBrushStyle::bsFDiagonal; }},
        {"angle", [&] { P->AngleSpinEdit->setValue(45); P->AngleApplyButton->click(); },
         [](const TMyShape& s) { return std::abs(s.Angle() - 45 * kDeg) < 1e-4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMyShape* a = Cad().GetShapeByID(ida);
        TMyShape* b = Cad().GetShapeByID(idb);
        Select({a, b});
        // The paint fills the kept bounds; without it ExpectBoundsKept() would have nothing from
        // before the edit to judge. The snapshot follows, so it holds the state right before the
        // control is used.
        PaintControl();
        const auto before = Snapshot(Cad());
        c.use();
        EXPECT_TRUE(c.changed(*a));
        EXPECT_TRUE(c.changed(*b));
        EXPECT_TRUE(Child->Modified);
        EXPECT_EQ(Cad().GetUndoStepsCount(), 1);
        ExpectBoundsKept(c.name);
        Undo();
        EXPECT_SAME_DRAWING(before, Cad());
        ExpectBoundsKept("undo");
    }
}

TEST_F(PropPanel, WithNothingSelectedTheControlsChangeTheDefaults)
{
    Select({});
    Choose(P->ObjPenColorComboBox, 10);
    P->ObjPenWidthEdit->setValue(7);
    Choose(P->ObjBrushStyleComboBox, 4);
    Choose(P->ObjArrowComboBox, 3);
    EXPECT_EQ(Cad().Pen().Color(), clLime);
    EXPECT_EQ(Cad().Pen().Width(), 7);
    EXPECT_EQ(Cad().Brush().Style(), TBrushStyle::bsCross);
    EXPECT_EQ(Cad().ArrowStyle(), TArrowStyle::ADouble);
    // A changed default marks the drawing as modified, yet leaves nothing to undo.
    EXPECT_TRUE(Child->Modified);
    EXPECT_EQ(Cad().GetUndoStepsCount(), 0);
}

TEST_F(PropPanel, ArrowsReachSelectedLinesOnly)
{
    // The line is put first in the selection because the arrow controls follow the first shape.
    // The cast holds because Add() is asked for a TMyLine.
    auto& line = static_cast<TMyLine&>(Add("TMyLine", {{0, 0}, {50, 0}}));
    TMyShape& rect = Add("TMyRectangle");
    Select({&line, &rect});
    // The whole description of the rectangle is kept, so a change to any property it covers would
    // be noticed, not just one to do with arrows.
    const QStringList rectBefore = tarvok::testing::DescribeShape(rect);
    Choose(P->ObjArrowComboBox, 1);
    EXPECT_EQ(line.ArrowStyle(), TArrowStyle::ALeft);
    P->LineArrowAngleSpinEdit->setValue(33);
    P->LineArrowLengthSpinEdit->setValue(44);
    EXPECT_EQ(line.ArrowAngle(), 33);
    EXPECT_EQ(line.ArrowLength(), 44);
    EXPECT_EQ(tarvok::testing::DescribeShape(rect), rectBefore);
    // Three controls were used, and each leaves a step of its own.
    EXPECT_EQ(Cad().GetUndoStepsCount(), 3);
}

TEST_F(PropPanel, AngleTurnsToTheTypedValue)
{
    TMyShape& r = Add("TMyRectangle");
    r.SetAngle(float(30 * kDeg));
    Select({&r});
    P->AngleSpinEdit->setValue(90);
    // 13 is the code of the Enter key, which applies the typed angle. The shape ends at 90 and not
    // at 30 + 90 = 120, so the number is the angle to reach and not a turn to add.
    P->AngleSpinEditKeyPress(13);
    EXPECT_NEAR(r.Angle(), 90 * kDeg, 1e-4);
    EXPECT_NEAR(P->AngleSpinEdit->value(), 90, 0.01);
    EXPECT_CONSISTENT(Cad());
}

TEST_F(PropPanel, WheelChangesASpinEditOnlyWithTheFocus)
{
    TMyShape& r = Add("TMyRectangle");
    r.Pen().SetWidth(3);
    Select({&r});
    const auto turn = [&] {
        // 120 is one notch of an ordinary wheel in Qt. The event goes straight to the spin box, so
        // the real position of the pointer plays no part.
        QWheelEvent wheel(QPointF(5, 5), P->ObjPenWidthEdit->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(P->ObjPenWidthEdit, &wheel);
    };
    // Takes the focus away from the spin box, the condition under which a turn of the wheel must
    // not alter the width.
    Form->setFocus();
    turn();
    EXPECT_EQ(r.Pen().Width(), 3);
    EXPECT_FALSE(Child->Modified);
    EXPECT_TRUE(P->ExtSpinEditMouseWheel(P->AngleSpinEdit));
}

TEST_F(PropPanel, ColourDialogCancelledChangesNothing)
{
    TMyShape& r = Add("TMyRectangle");
    Select({&r});
    // The entry that opens the colour dialog is the last in the box, so its index is worked out
    // from the count.
    const int dialogItem = P->ObjPenColorComboBox->count() - 1;
    // Replaces the dialog, which would otherwise wait for a user. An empty result stands for
    // Cancel.
    TColorBox::PickColor = [](QWidget*, TColor) { return std::optional<TColor>(); };
    Choose(P->ObjPenColorComboBox, dialogItem);
    EXPECT_EQ(r.Pen().Color(), clBlack);
    // After Cancel the box must return to the shape's colour and not stay on the dialog entry.
    EXPECT_EQ(P->ObjPenColorComboBox->currentText(), QStringLiteral("Czarny"));
    EXPECT_FALSE(Child->Modified);

    // Now a colour is picked, one outside the standard ones, so the box ends on "Własny".
    TColorBox::PickColor = [](QWidget*, TColor) { return std::optional<TColor>(TColor(0x405060)); };
    Choose(P->ObjPenColorComboBox, dialogItem);
    EXPECT_EQ(r.Pen().Color(), TColor(0x405060));
    EXPECT_EQ(P->ObjPenColorComboBox->currentText(), QStringLiteral("Własny"));
    EXPECT_TRUE(Child->Modified);
}

TEST_F(PropPanel, NameBoxSetsTagOrNameAndRefusesBadNames)
{
    TMyShape& a = Add("TMyRectangle");
    TMyShape& b = Add("TMyRectangle");
    // Gives the second shape a known name, to be used below as one that is already taken.
    b.SetName(QStringLiteral("Rozdzielnica"));
    Select({&a, &b});
    PaintControl();
    const QString oldName = a.Name();
    // setText() does not send returnPressed(), so the signal is emitted by hand after the text is
    // in place.
    const auto enter = [&](const QString& text) {
        P->ObjNameEdit->setText(text);
        emit P->ObjNameEdit->returnPressed();
    };

    // The line as shown holds a bracket and a slash and would fail as a name. It has to be
    // recognised and passed over, without an error message.
    enter(P->ObjNameEdit->text());
    EXPECT_EQ(a.Name(), oldName) << "Enter on the line as shown changes nothing";
    EXPECT_FALSE(Child->Modified);
    EXPECT_TRUE(Prompter.Errors.isEmpty());

    enter(QStringLiteral("42"));
    // A plain number is taken as the shape's tag and not refused as a name that starts with a
    // digit.
    EXPECT_EQ(a.Tag(), 42);
    EXPECT_TRUE(Child->Modified);
    ExpectBoundsKept("tag");

    // In turn: a name starting with a digit, one taken by the other shape, an empty one, and one
    // with a space and a Polish letter. Errors is emptied each time, so each entry must bring
    // exactly one message.
    for (const char* bad : {"2x", "Rozdzielnica", "", "gniazdo łazienka"}) {
        Prompter.Errors.clear();
        enter(QString::fromUtf8(bad));
        EXPECT_EQ(a.Name(), oldName) << bad;
        EXPECT_EQ(Prompter.Errors.size(), 1) << bad;
    }

    // Drops whatever the tag edit left in the undo list, so that the Undo() below takes back the
    // rename.
    Cad().ClearAllUndoStuff();
    enter(QStringLiteral("Gniazdo_1"));
    EXPECT_EQ(a.Name(), QStringLiteral("Gniazdo_1"));
    // The drawing's lookup by name must follow the rename, or the shape could not be found under
    // its new name.
    EXPECT_EQ(Cad().GetShapeByName(QStringLiteral("Gniazdo_1")), &a);
    EXPECT_TRUE(P->ObjNameEdit->text().contains(QStringLiteral("(Gniazdo_1/")));
    ExpectBoundsKept("name");
    Undo();
    // After the undo the old name and the id must lead to the same shape again.
    EXPECT_EQ(Cad().GetShapeByName(oldName), Cad().GetShapeByID(a.ShapeId));
    EXPECT_CONSISTENT(Cad());
}

TEST_F(PropPanel, ANameEntryThatChangesNothingLeavesNoUndoStep)
{
    TMyShape& a = Add("TMyRectangle");
    Add("TMyRectangle").SetName(QStringLiteral("Rozdzielnica"));
    Select({&a});
    PaintControl();
    const QString name = a.Name();
    Cad().ClearAllUndoStuff();
    // With the undo list empty and this flag cleared, either one would give away an entry that was
    // recorded as an edit.
    Cad().Global_Changed = false;
    // The line as shown, the shape's own name, a name taken by another shape, a bad name.
    for (const QString& text : {P->ObjNameEdit->text(), name, QStringLiteral("Rozdzielnica"), QStringLiteral("2x")}) {
        P->ObjNameEdit->setText(text);
        emit P->ObjNameEdit->returnPressed();
        EXPECT_EQ(a.Name(), name) << text.toStdString();
        // An entry without effect must be sorted out before a step is recorded; otherwise the
        // user's next undo would seem to do nothing.
        EXPECT_EQ(Cad().GetUndoStepsCount(), 0) << text.toStdString();
        EXPECT_FALSE(Cad().Global_Changed) << text.toStdString();
    }
}

TEST_F(PropPanel, ModifyObjectBringsThePanelForward)
{
    // Starts from the hardest case: another dock is in front and the panel's own dock is hidden.
    Form->DockOf<TParamPanel>()->raise();
    Form->DockOf<TPropPanel>()->hide();
    Form->ModifyObjectExecute();
    // isHidden() reports whether the dock itself was hidden, whichever tab is in front.
    EXPECT_FALSE(Form->DockOf<TPropPanel>()->isHidden());
    ASSERT_NE(Form->Action(QStringLiteral("ModifyObject")), nullptr);
    EXPECT_EQ(Form->Action(QStringLiteral("ModifyObject"))->text(), QStringLiteral("Właściwości obiektu"));
}
