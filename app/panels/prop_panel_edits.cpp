// The properties panel's edits: a pen, brush, arrow, angle or name change goes to every
// selected shape as one undo step, or, with nothing selected, to the defaults the drawing
// control gives new shapes.
#include "app/panels/prop_panel.h"

#include "app/frame/app_title.h"
#include "app/frame/command_state.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/color_box.h"
#include "app/panels/name_rules.h"
#include "app/panels/panel_host.h"
#include "app/panels/pen_brush_apply.h"
#include "app/panels/prop_mapping.h"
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
#include <QToolBar>

#include <cmath>
#include <numbers>

namespace tarvok {

// Creates the panel, hangs it in the dock and only then connects its signals, so nothing set
// during construction runs a handler. The dock owns the scroll area, which owns the returned
// panel.
QWidget* TPropPanel::Make(TPanelHost& host, QDockWidget& dock)
{
    // Scrolled, so the dock site can be made narrower than the controls want.
    auto* scroll = new QScrollArea(&dock);
    scroll->setObjectName(QStringLiteral("PropScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* p = new TPropPanel(host, scroll);
    scroll->setWidget(p);
    dock.setWidget(scroll);
    p->PlaceTextActionToolBar(host.TakeToolBar(QStringLiteral("TextActionToolBar")));

    // The lambda holds a plain pointer to the panel, so it may be called only while the panel
    // exists.
    host.StateSources().TextEditorEnabled = [p] { return p->TextMemo->isEnabled(); };
    connect(p->ObjPenColorComboBox, &TColorBox::ColorChosen, p, [p] { p->ObjPenColorComboBoxChange(); });
    connect(p->ObjBrushColorComboBox, &TColorBox::ColorChosen, p, [p] { p->ObjBrushColorComboBoxChange(); });
    // QComboBox::activated comes from a choice by the user, not from setCurrentIndex, so filling
    // the box from code does not start an edit.
    connect(p->ObjPenStyleComboBox, &QComboBox::activated, p, [p] { p->ObjPenStyleComboBoxChange(); });
    connect(p->ObjBrushStyleComboBox, &QComboBox::activated, p, [p] { p->ObjBrushStyleComboBoxChange(); });
    connect(p->ObjArrowComboBox, &QComboBox::activated, p, [p] { p->ObjArrowComboBoxClick(); });
    // A typed number counts once it is complete (Enter or leaving the box); the arrows count
    // at each step.
    for (QSpinBox* spin : {p->ObjPenWidthEdit, p->LineArrowAngleSpinEdit, p->LineArrowLengthSpinEdit})
        spin->setKeyboardTracking(false);
    // Unlike activated, valueChanged also fires when code sets a different number, so code filling
    // these boxes must block their signals if no edit is meant.
    connect(p->ObjPenWidthEdit, &QSpinBox::valueChanged, p, [p] { p->ObjPenWidthEditChange(); });
    connect(p->LineArrowAngleSpinEdit, &QSpinBox::valueChanged, p, [p] { p->LineArrowAngleSpinEditChange(); });
    connect(p->LineArrowLengthSpinEdit, &QSpinBox::valueChanged, p, [p] { p->LineArrowLengthSpinEditChange(); });
    // 13 is the key code that AngleSpinEditKeyPress accepts; both Enter keys arrive through this
    // one signal.
    connect(p->AngleSpinEdit, &TAngleSpinEdit::EnterPressed, p, [p] { p->AngleSpinEditKeyPress(13); });
    connect(p->AngleApplyButton, &QPushButton::clicked, p, [p] { p->AnglextSpinEditCustomButtons0Click(); });
    connect(p->ObjNameEdit, &QLineEdit::returnPressed, p, [p] { p->ObjNameEditKeyDown(Qt::Key_Return); });
    return p;
}

// The shared path of the pen, brush and arrow handlers. An empty takes accepts every shape. If
// shapes are selected but none qualifies, no undo step is made and the defaults stay untouched,
// since those belong to the case of no selection at all. Without an active drawing nothing
// happens.
void TPropPanel::ChangeSelectionOrDefaults(const std::function<bool(const TMyShape&)>& takes,
                                          const std::function<void(TMyCAD&, TMyShape&)>& change,
                                          const std::function<void(TMyCAD&)>& defaults)
{
    TMDICADChild* child = FHost.ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    std::vector<TMyShape*> shapes;
    if (cad.GetSelectedShapesCount() > 0) {
        shapes.reserve(cad.WorkingShapes.size());
        for (TMyShape* s : cad.WorkingShapes)
            if (s && (!takes || takes(*s)))
                shapes.push_back(s);
        if (!shapes.empty()) {
            // The step is opened on the shapes before the first change and committed after the
            // last, so five selected shapes are undone together rather than one by one.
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
    FHost.RefreshPropPanels();
}

void TPropPanel::ObjPenColorComboBoxChange()
{
    const TColor color = ObjPenColorComboBox->Color();
    // The braces follow the field order of TPenBrushValues: pen width, pen color, pen style, brush
    // color, brush style. Here -1 and 255 keep everything but the pen color; the other handlers
    // fill a different place in the same list.
    ChangeSelectionOrDefaults(
        nullptr, [color](TMyCAD& cad, TMyShape& s) { ApplyPenBrush(cad, &s, {-1, color, 255, -1, 255}); },
        [color](TMyCAD& cad) { cad.Pen().SetColor(color); });
}

void TPropPanel::ObjPenWidthEditChange()
{
    const int width = ObjPenWidthEdit->value();
    // The refresh shows the new width; it must not come back here as another change.
    const QSignalBlocker quiet(ObjPenWidthEdit);
    ChangeSelectionOrDefaults(
        nullptr, [width](TMyCAD& cad, TMyShape& s) { ApplyPenBrush(cad, &s, {width, -1, 255, -1, 255}); },
        [width](TMyCAD& cad) { cad.Pen().SetWidth(width); });
}

void TPropPanel::ObjPenStyleComboBoxChange()
{
    // With no current item the index is -1, which the mapping turns into a solid pen.
    const TPenStyle style = ItemToPenStyle(ObjPenStyleComboBox->currentIndex());
    ChangeSelectionOrDefaults(
        nullptr,
        [style](TMyCAD& cad, TMyShape& s) { ApplyPenBrush(cad, &s, {-1, -1, uint8_t(style), -1, 255}); },
        [style](TMyCAD& cad) { cad.Pen().SetStyle(style); });
}

void TPropPanel::ObjBrushColorComboBoxChange()
{
    const TColor color = ObjBrushColorComboBox->Color();
    ChangeSelectionOrDefaults(
        nullptr, [color](TMyCAD& cad, TMyShape& s) { ApplyPenBrush(cad, &s, {-1, -1, 255, color, 255}); },
        [color](TMyCAD& cad) { cad.Brush().SetColor(color); });
}

void TPropPanel::ObjBrushStyleComboBoxChange()
{
    // An index without a style leaves before the drawing is marked as modified. Past this check
    // the optional holds a value, which the lambdas rely on when they dereference it.
    const std::optional<TBrushStyle> style = ItemToBrushStyle(ObjBrushStyleComboBox->currentIndex());
    if (!style)
        return;
    ChangeSelectionOrDefaults(
        nullptr,
        [style](TMyCAD& cad, TMyShape& s) { ApplyPenBrush(cad, &s, {-1, -1, 255, -1, uint8_t(*style)}); },
        [style](TMyCAD& cad) { cad.Brush().SetStyle(*style); });
}

namespace {

// Wraps the class name test as a shape predicate. It must guard every change that casts to
// TMyLine, since static_cast checks nothing at run time and a mixed selection may hold rectangles
// or text.
bool LineTakesArrows(const TMyShape& s) { return TakesArrows(s.ClassName()); }

} // namespace

void TPropPanel::ObjArrowComboBoxClick()
{
    const TArrowStyle style = ItemToArrowStyle(ObjArrowComboBox->currentIndex());
    ChangeSelectionOrDefaults(
        LineTakesArrows, [style](TMyCAD&, TMyShape& s) { static_cast<TMyLine&>(s).SetArrowStyle(style); },
        [style](TMyCAD& cad) { cad.SetArrowStyle(style); });
}

void TPropPanel::LineArrowAngleSpinEditChange()
{
    QSpinBox* spin = LineArrowAngleSpinEdit;
    const int angle = spin->value();
    ChangeSelectionOrDefaults(
        LineTakesArrows, [angle](TMyCAD&, TMyShape& s) { static_cast<TMyLine&>(s).SetArrowAngle(angle); },
        [angle](TMyCAD& cad) { cad.SetArrowAngle(angle); });
    // The focus goes back to the box after the refresh so that further steps can follow, but only
    // if the box is still enabled.
    if (spin->isEnabled())
        spin->setFocus();
}

void TPropPanel::LineArrowLengthSpinEditChange()
{
    QSpinBox* spin = LineArrowLengthSpinEdit;
    const int length = spin->value();
    // The box ends at 100, so the narrowing to uint8_t loses nothing; a maximum above 255 would
    // wrap.
    ChangeSelectionOrDefaults(
        LineTakesArrows, [length](TMyCAD&, TMyShape& s) { static_cast<TMyLine&>(s).SetArrowLength(uint8_t(length)); },
        [length](TMyCAD& cad) { cad.SetArrowLength(length); });
    if (spin->isEnabled())
        spin->setFocus();
}

void TPropPanel::AngleSpinEditKeyPress(int key)
{
    if (key == 13)
        AnglextSpinEditCustomButtons0Click();
}

// Turns the selected shapes to the angle in the box. It does not use ChangeSelectionOrDefaults
// because there is no default angle to set and the link lines must be rerouted inside the same
// step.
void TPropPanel::AnglextSpinEditCustomButtons0Click()
{
    TMDICADChild* child = FHost.ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    std::vector<TMyShape*> shapes;
    if (cad.GetSelectedShapesCount() > 0) {
        // The box holds degrees and the shapes radians: 90 becomes about 1.571.
        const double target = AngleSpinEdit->value() * std::numbers::pi / 180;
        for (TMyShape* s : cad.WorkingShapes)
            if (s)
                shapes.push_back(s);
        TUndoStep step(cad, TUndoAction::Change, shapes);
        // SetAngle is given the difference from the present angle, not the target. With 90 degrees
        // entered, a shape at 0.524 (30 degrees) receives about 1.047 (60 degrees), and one
        // already there receives 0.
        for (TMyShape* s : shapes)
            s->SetAngle(float(target - s->Angle()));
        // Rerouting follows the last turn, so the lines are laid against final positions, and
        // comes before Commit so that it belongs to the step.
        cad.RerouteLinkLines(shapes);
        step.Commit();
    }
    child->Modified = true;
    // The turned shapes and the wires on them.
    cad.RepaintShapes(shapes);
    FHost.RefreshPropPanels();
    if (AngleSpinEdit->isEnabled())
        AngleSpinEdit->setFocus();
}

// Handles Enter in the name line, which serves two purposes: text that reads as a whole number
// sets the tag, any other text the name. Just the first selected shape is changed, however many
// are selected.
void TPropPanel::ObjNameEditKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    TMDICADChild* child = FHost.ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    std::vector<TMyShape*> changed;
    if (cad.GetSelectedShapesCount() > 0 && cad.WorkingShapes.front()) {
        TMyShape* first = cad.WorkingShapes.front();
        changed.push_back(first);
        const QString text = ObjNameEdit->text();
        // Enter on the line as the panel shows it changes nothing.
        if (text == ShapeNameLine(*first))
            return;
        bool isNumber = false;
        // " 12 " gives tag 12, while "R12" is a name. A number too large for int also fails to
        // convert and is treated as a name.
        const int tag = text.trimmed().toInt(&isNumber);
        TUndoStep step(cad, TUndoAction::Change, {first});
        if (isNumber) {
            first->SetTag(tag);
            step.Commit();
        } else if (text != first->Name()) {
            const QString problem = ShapeNameProblem(cad, *first, text);
            // A refused name returns before SetName, Commit and the refresh, so the shape keeps
            // its old name and the typed text stays in the line for correction.
            if (!problem.isEmpty()) {
                CurrentPrompter().ShowError(FHost.MessageParent(), ApplicationTitle(), problem);
                return;
            }
            first->SetName(text);
            step.Commit();
        }
    }
    cad.RepaintShapes(changed);
    child->Modified = true;
    FHost.RefreshPropPanels();
}

// Answers true for a widget without focus, which tells the caller to drop the wheel event. A null
// pointer or an object that is not a widget gives false, and the event goes through.
bool TPropPanel::ExtSpinEditMouseWheel(QObject* spinEdit)
{
    const auto* widget = qobject_cast<const QWidget*>(spinEdit);
    return widget && !widget->hasFocus();
}

} // namespace tarvok
