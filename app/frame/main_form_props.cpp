// The properties panel's handlers: a pen, brush, arrow, angle or name change goes to every
// selected shape as one undo step, or, with nothing selected, to the defaults the drawing
// control gives new shapes.
#include "app/frame/main_form.h"

#include "app/frame/app_title.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/color_box.h"
#include "app/panels/name_rules.h"
#include "app/panels/pen_brush_apply.h"
#include "app/panels/prop_mapping.h"
#include "app/panels/prop_panel.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/lines.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>

#include <cmath>
#include <numbers>

namespace tarvok {

// Builds the panel inside the dock, moves the text tool bar into it and connects each control to
// its handler. The dock and the tool bar must exist by then. A second call would build a new panel
// and connect it afresh.
void TMainForm::CreatePropPanel()
{
    // Scrolled, so the dock site can be made narrower than the controls want.
    auto* scroll = new QScrollArea(PropDockPanel);
    scroll->setObjectName(QStringLiteral("PropScrollArea"));
    // Lets the panel fill the scroll area when the dock is wider than the controls need.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    PropPanel = new TPropPanel(scroll);
    scroll->setWidget(PropPanel);
    // Setting a new widget does not delete the one it replaces, so the old one is deleted first.
    // Deleting null is harmless.
    delete PropDockPanel->widget();
    PropDockPanel->setWidget(scroll);
    // Takes the tool bar out of the main window's layout and hides it, without deleting it, so the
    // panel can take it over.
    removeToolBar(TextActionToolBar);
    PropPanel->PlaceTextActionToolBar(TextActionToolBar);

    CommandStateSources.TextEditorEnabled = [this] { return PropPanel && PropPanel->TextMemo->isEnabled(); };
    TPropPanel* p = PropPanel;
    connect(p->ObjPenColorComboBox, &TColorBox::ColorChosen, this, [this] { ObjPenColorComboBoxChange(); });
    connect(p->ObjBrushColorComboBox, &TColorBox::ColorChosen, this, [this] { ObjBrushColorComboBoxChange(); });
    // activated comes only from the user's choice, not from setCurrentIndex, so a refresh of these
    // boxes does not come back as a change.
    connect(p->ObjPenStyleComboBox, &QComboBox::activated, this, [this] { ObjPenStyleComboBoxChange(); });
    connect(p->ObjBrushStyleComboBox, &QComboBox::activated, this, [this] { ObjBrushStyleComboBoxChange(); });
    connect(p->ObjArrowComboBox, &QComboBox::activated, this, [this] { ObjArrowComboBoxClick(); });
    // A typed number counts once it is complete (Enter or leaving the box); the arrows count
    // at each step.
    for (QSpinBox* spin : {p->ObjPenWidthEdit, p->LineArrowAngleSpinEdit, p->LineArrowLengthSpinEdit})
        spin->setKeyboardTracking(false);
    // valueChanged also fires when the program sets a value; the refresh therefore sets these
    // boxes with their signals blocked.
    connect(p->ObjPenWidthEdit, &QSpinBox::valueChanged, this, [this] { ObjPenWidthEditChange(); });
    connect(p->LineArrowAngleSpinEdit, &QSpinBox::valueChanged, this, [this] { LineArrowAngleSpinEditChange(); });
    connect(p->LineArrowLengthSpinEdit, &QSpinBox::valueChanged, this, [this] { LineArrowLengthSpinEditChange(); });
    // A typed angle turns nothing until Enter or the apply button. 13 is the Enter key's code, the
    // one value the handler acts on.
    connect(p->AngleSpinEdit, &TAngleSpinEdit::EnterPressed, this, [this] { AngleSpinEditKeyPress(13); });
    connect(p->AngleApplyButton, &QPushButton::clicked, this, [this] { AnglextSpinEditCustomButtons0Click(); });
    connect(p->ObjNameEdit, &QLineEdit::returnPressed, this, [this] { ObjNameEditKeyDown(Qt::Key_Return); });
}

// The handlers below pass one real value each and fill the other places with -1 for width and
// colours or 255 for styles, which stand for "leave as it is". A null cad is ignored.
void TMainForm::ApplyPenBrushToShape(TMyCAD* cad, TMyShape* shape, int penWidth, int penColor, uint8_t penStyle,
                                     int brushColor, uint8_t brushStyle)
{
    if (!cad)
        return;
    ApplyPenBrush(*cad, shape, {penWidth, penColor, penStyle, brushColor, brushStyle});
}

// The common path of the panel's handlers. An empty takes accepts every shape; change runs once
// for each accepted shape, and defaults runs only when nothing is selected.
void TMainForm::ChangeSelectionOrDefaults(const std::function<bool(const TMyShape&)>& takes,
                                          const std::function<void(TMyCAD&, TMyShape&)>& change,
                                          const std::function<void(TMyCAD&)>& defaults)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    std::vector<TMyShape*> shapes;
    // If shapes are selected but none is accepted, neither the shapes nor the defaults change.
    // With three selected and one that takes arrows, an arrow change and its undo step cover that
    // one alone.
    if (cad.GetSelectedShapesCount() > 0) {
        shapes.reserve(cad.WorkingShapes.size());
        for (TMyShape* s : cad.WorkingShapes)
            if (s && (!takes || takes(*s)))
                shapes.push_back(s);
        if (!shapes.empty()) {
            // The step is opened before the first change, while the shapes still hold their old
            // values, and committed after the last, so one undo takes back the whole selection.
            TUndoStep step(cad, TUndoAction::Change, shapes);
            for (TMyShape* s : shapes)
                change(cad, *s);
            step.Commit();
        }
    } else {
        defaults(cad);
    }
    child->Modified = true;
    // The defaults are for shapes still to come: none of the drawing changed then.
    cad.RepaintShapes(shapes);
    // Comes after the change, so the panel shows what the shapes or defaults now hold, even where
    // that differs from what was entered.
    RefreshPropPanels();
}

void TMainForm::ObjPenColorComboBoxChange()
{
    // Read once before the change, since the refresh at the end may set this control to another
    // value.
    const TColor color = PropPanel->ObjPenColorComboBox->Color();
    ChangeSelectionOrDefaults(
        nullptr, [this, color](TMyCAD& cad, TMyShape& s) { ApplyPenBrushToShape(&cad, &s, -1, color, 255, -1, 255); },
        [color](TMyCAD& cad) { cad.Pen().SetColor(color); });
}

void TMainForm::ObjPenWidthEditChange()
{
    const int width = PropPanel->ObjPenWidthEdit->value();
    // The refresh shows the new width; it must not come back here as another change.
    const QSignalBlocker quiet(PropPanel->ObjPenWidthEdit);
    ChangeSelectionOrDefaults(
        nullptr, [this, width](TMyCAD& cad, TMyShape& s) { ApplyPenBrushToShape(&cad, &s, width, -1, 255, -1, 255); },
        [width](TMyCAD& cad) { cad.Pen().SetWidth(width); });
}

void TMainForm::ObjPenStyleComboBoxChange()
{
    const TPenStyle style = ItemToPenStyle(PropPanel->ObjPenStyleComboBox->currentIndex());
    ChangeSelectionOrDefaults(
        nullptr,
        [this, style](TMyCAD& cad, TMyShape& s) { ApplyPenBrushToShape(&cad, &s, -1, -1, uint8_t(style), -1, 255); },
        [style](TMyCAD& cad) { cad.Pen().SetStyle(style); });
}

void TMainForm::ObjBrushColorComboBoxChange()
{
    const TColor color = PropPanel->ObjBrushColorComboBox->Color();
    ChangeSelectionOrDefaults(
        nullptr, [this, color](TMyCAD& cad, TMyShape& s) { ApplyPenBrushToShape(&cad, &s, -1, -1, 255, color, 255); },
        [color](TMyCAD& cad) { cad.Brush().SetColor(color); });
}

void TMainForm::ObjBrushStyleComboBoxChange()
{
    // A list item that stands for no brush style changes nothing.
    const std::optional<TBrushStyle> style = ItemToBrushStyle(PropPanel->ObjBrushStyleComboBox->currentIndex());
    if (!style)
        return;
    ChangeSelectionOrDefaults(
        nullptr,
        [this, style](TMyCAD& cad, TMyShape& s) { ApplyPenBrushToShape(&cad, &s, -1, -1, 255, -1, uint8_t(*style)); },
        [style](TMyCAD& cad) { cad.Brush().SetStyle(*style); });
}

namespace {

// Guards the casts to TMyLine in the three arrow handlers below, so each class TakesArrows accepts
// has to derive from TMyLine.
bool LineTakesArrows(const TMyShape& s) { return TakesArrows(s.ClassName()); }

} // namespace

void TMainForm::ObjArrowComboBoxClick()
{
    const TArrowStyle style = ItemToArrowStyle(PropPanel->ObjArrowComboBox->currentIndex());
    ChangeSelectionOrDefaults(
        LineTakesArrows, [style](TMyCAD&, TMyShape& s) { static_cast<TMyLine&>(s).SetArrowStyle(style); },
        [style](TMyCAD& cad) { cad.SetArrowStyle(style); });
}

void TMainForm::LineArrowAngleSpinEditChange()
{
    QSpinBox* spin = PropPanel->LineArrowAngleSpinEdit;
    const int angle = spin->value();
    ChangeSelectionOrDefaults(
        LineTakesArrows, [angle](TMyCAD&, TMyShape& s) { static_cast<TMyLine&>(s).SetArrowAngle(angle); },
        [angle](TMyCAD& cad) { cad.SetArrowAngle(angle); });
    // The refresh may have switched the box off, as it does when the first selected shape takes no
    // arrows. Otherwise the focus goes back to the box for the next entry.
    if (spin->isEnabled())
        spin->setFocus();
}

void TMainForm::LineArrowLengthSpinEditChange()
{
    QSpinBox* spin = PropPanel->LineArrowLengthSpinEdit;
    const int length = spin->value();
    // A shape keeps the length in 8 bits, so the box must stay within 0 to 255: 300 would be
    // stored as 44.
    ChangeSelectionOrDefaults(
        LineTakesArrows, [length](TMyCAD&, TMyShape& s) { static_cast<TMyLine&>(s).SetArrowLength(uint8_t(length)); },
        [length](TMyCAD& cad) { cad.SetArrowLength(length); });
    if (spin->isEnabled())
        spin->setFocus();
}

void TMainForm::AngleSpinEditKeyPress(int key)
{
    if (key == 13)
        AnglextSpinEditCustomButtons0Click();
}

// Brings every selected shape to the same angle, whatever angle each had before, as one undo step.
void TMainForm::AnglextSpinEditCustomButtons0Click()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    std::vector<TMyShape*> shapes;
    if (cad.GetSelectedShapesCount() > 0) {
        // The box shows degrees and the shapes keep radians: 90 becomes about 1.571.
        const double target = PropPanel->AngleSpinEdit->value() * std::numbers::pi / 180;
        for (TMyShape* s : cad.WorkingShapes)
            if (s)
                shapes.push_back(s);
        TUndoStep step(cad, TUndoAction::Change, shapes);
        // SetAngle is given the turn still needed, not the final angle: a shape at 30 degrees with
        // 90 entered gets 60 degrees, about 1.047 radians.
        for (TMyShape* s : shapes)
            s->SetAngle(float(target - s->Angle()));
        // Has to follow the turns, because the wires are laid to the shapes as they now stand; it
        // is done while the undo step is still open.
        cad.RerouteLinkLines(shapes);
        step.Commit();
    }
    child->Modified = true;
    // The turned shapes and the wires on them.
    cad.RepaintShapes(shapes);
    RefreshPropPanels();
    if (PropPanel->AngleSpinEdit->isEnabled())
        PropPanel->AngleSpinEdit->setFocus();
}

// Enter in the name box changes the first selected shape only. A whole number sets its tag, and
// any other text becomes its name after a check.
void TMainForm::ObjNameEditKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    std::vector<TMyShape*> changed;
    if (cad.GetSelectedShapesCount() > 0 && cad.WorkingShapes.front()) {
        TMyShape* first = cad.WorkingShapes.front();
        changed.push_back(first);
        const QString text = PropPanel->ObjNameEdit->text();
        // Enter on the line as the panel shows it changes nothing.
        if (text == ShapeNameLine(*first))
            return;
        bool isNumber = false;
        // The whole text must be a number: " 12 " sets tag 12, while "12a" is treated as a name.
        // So is a number too large for an int.
        const int tag = text.trimmed().toInt(&isNumber);
        TUndoStep step(cad, TUndoAction::Change, {first});
        if (isNumber) {
            first->SetTag(tag);
            step.Commit();
        } else if (text != first->Name()) {
            // An empty answer means the name is allowed. The check comes before SetName, so a
            // refused name leaves the shape as it was.
            const QString problem = ShapeNameProblem(cad, *first, text);
            if (!problem.isEmpty()) {
                CurrentPrompter().ShowError(this, ApplicationTitle(), problem);
                // Leaves without a refresh, so the refused text stays in the box and can be
                // corrected.
                return;
            }
            first->SetName(text);
            step.Commit();
        }
    }
    cad.RepaintShapes(changed);
    child->Modified = true;
    RefreshPropPanels();
}

// True for a widget without the keyboard focus. Null, or an object that is no widget, gives false.
bool TMainForm::ExtSpinEditMouseWheel(QObject* spinEdit)
{
    const auto* widget = qobject_cast<const QWidget*>(spinEdit);
    return widget && !widget->hasFocus();
}

} // namespace tarvok
