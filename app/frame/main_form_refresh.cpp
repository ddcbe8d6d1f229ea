// The one refresh of the side panels after a command or a drawing event: the properties
// panel, the parameter list, the window caption and the zoom box, from the active drawing
// window and its selection. Every value is set with the control's signals blocked, so
// showing a value never writes it back. It reads only the first selected shape, so its
// cost does not grow with the selection or the drawing.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/color_box.h"
#include "app/panels/prop_mapping.h"
#include "app/panels/param_panel.h"
#include "app/panels/prop_panel.h"
#include "engine/control/mycad.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/text_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>
#include <numbers>

namespace tarvok {

namespace {

// Runs f with the signals of w blocked. The blocker puts the earlier state back on leaving, so
// nested use works; signals of child widgets are not blocked.
template <typename W, typename F>
void Quiet(W* w, F&& f)
{
    const QSignalBlocker quiet(w);
    f();
}

// An equal value is left alone, which spares the box needless work. QSpinBox limits what it is
// given to its range, so a value outside it shows as the nearest end.
void SetSpin(QSpinBox* spin, int v)
{
    if (spin->value() != v)
        Quiet(spin, [&] { spin->setValue(v); });
}

// An item of -1 leaves the box with nothing chosen.
void SetItem(QComboBox* box, int item)
{
    if (box->currentIndex() != item)
        Quiet(box, [&] { box->setCurrentIndex(item); });
}

// Tells for which shapes the commands that add and remove points are switched on; the class name
// has to match exactly.
bool IsPolyClass(const QString& cls)
{
    return cls == QLatin1String("TMyPolyLine") || cls == QLatin1String("TMyPolygon")
           || cls == QLatin1String("TMyPolyBezier");
}

} // namespace

// Clears and disables the controls when no drawing window is active, and otherwise leaves the work
// to RefreshPropControls. Does nothing before the properties panel exists.
void TMainForm::RefreshPropPanels()
{
    if (!Panel<TPropPanel>())
        return;
    TPropPanel* p = Panel<TPropPanel>();
    TMDICADChild* child = ActiveCADChild();
    if (!child) {
        Quiet(p->ObjNameEdit, [&] { p->ObjNameEdit->clear(); });
        p->ObjNameEdit->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{p->ObjPenColorComboBox, p->ObjPenWidthEdit,
                                                          p->ObjPenStyleComboBox, p->ArrowGroupBox,
                                                          p->ObjArrowComboBox, p->LineArrowAngleSpinEdit,
                                                          p->LineArrowLengthSpinEdit, p->ObjBrushColorComboBox,
                                                          p->ObjBrushStyleComboBox})
            w->setEnabled(false);
        Quiet(p->AngleSpinEdit, [&] { p->AngleSpinEdit->setValue(0); });
        p->AngleSpinEdit->setEnabled(false);
        p->TextMemo->setEnabled(false);
        p->TextMemo->Show(p->TextMemo->DrawingFont(), QString(), TAlignment::taLeftJustify, false);
        Panel<TParamPanel>()->FillParamList({});
        Panel<TParamPanel>()->ValueListEditor->setEnabled(false);
    } else if (child->Ready) {
        // A window that is not Ready, such as one being printed, is passed over, and the panels
        // keep what they showed.
        RefreshPropControls(*child);
    }

    // A zoom box no drawing window drives shows where a new drawing would start.
    if (ZoomCmbBox && !ZoomCmbBox->isEnabled()) {
        // A starting zoom that is not in the list gives a negative index; the first item is shown
        // then.
        const int item = TMDICADChild::ZoomIndexOf(Settings->InitialZoom);
        SetItem(ZoomCmbBox, std::max(item, 0));
    }
}

// Shows the first selected shape or, with none, the drawing's defaults and its own parameters. The
// angle and arrow controls are only worked out in the two branches and are set together at the
// end.
void TMainForm::RefreshPropControls(TMDICADChild& child)
{
    TPropPanel* p = Panel<TPropPanel>();
    TMyCAD& cad = child.Cad();

    // The star marks unsaved changes, so handlers set Modified before they call the refresh.
    child.setWindowTitle(child.Modified ? QStringLiteral("*") + child.FileName : child.FileName);
    if (ZoomCmbBox) {
        const QString zoom = ZoomText(cad.Zoom());
        // findText gives -1 for a zoom that is not among the items. The box then has no item
        // chosen, and the text appears as its placeholder; for a listed zoom the placeholder is
        // emptied.
        const int item = ZoomCmbBox->findText(zoom);
        Quiet(ZoomCmbBox, [&] {
            ZoomCmbBox->setCurrentIndex(item);
            ZoomCmbBox->setPlaceholderText(item < 0 ? zoom : QString());
        });
    }
    Panel<TParamPanel>()->ApplyParamKeyMode();
    // Undoes the disabling done when no drawing window was active. The arrow controls are left out
    // because they depend on the selected shape.
    for (QWidget* w : std::initializer_list<QWidget*>{p->ObjNameEdit, p->ObjPenColorComboBox, p->ObjPenWidthEdit,
                                                      p->ObjPenStyleComboBox, p->ObjBrushColorComboBox,
                                                      p->ObjBrushStyleComboBox, p->TextMemo})
        w->setEnabled(true);
    p->AngleSpinEdit->setEnabled(false);
    double angle = 0;
    bool angleEnabled = false;
    int arrowItem = 0;
    bool arrowEnabled = false;

    // Both actions are used below without a null test, so the two commands must exist before the
    // first refresh.
    QAction* noNumber = Action(cmd::MeasNoNumberAction);
    QAction* delMeas = Action(cmd::MeasDelMeasAction);
    // An empty selection and a null first entry are treated alike: the defaults are shown.
    TMyShape* first = cad.WorkingShapes.empty() ? nullptr : cad.WorkingShapes.front();
    if (!first) {
        // With nothing selected the name box shows the drawing's file name without its folder.
        Quiet(p->ObjNameEdit, [&] { p->ObjNameEdit->setText(QFileInfo(child.FileName).fileName()); });
        p->ObjPenColorComboBox->SetColor(cad.Pen().Color());
        SetSpin(p->ObjPenWidthEdit, cad.Pen().Width());
        SetItem(p->ObjPenStyleComboBox, PenStyleToItem(cad.Pen().Style()));
        p->ObjBrushColorComboBox->SetColor(cad.Brush().Color());
        // A brush style with no item in the list leaves the box as it is.
        if (const auto item = BrushStyleToItem(cad.Brush().Style()))
            SetItem(p->ObjBrushStyleComboBox, *item);
        // The defaults' numbers stay in view; the arrow box itself goes back to "Brak"
        // below, since only a selected line takes heads from it.
        SetItem(p->ObjArrowComboBox, ArrowStyleToItem(cad.ArrowStyle()));
        SetSpin(p->LineArrowAngleSpinEdit, cad.ArrowAngle());
        SetSpin(p->LineArrowLengthSpinEdit, cad.ArrowLength());
        p->TextMemo->Show(cad.Font(), QString(), TAlignment::taLeftJustify, false);
        TextVAlign = 1;

        // Unchecked first and checked again only if the drawing has a "Beznumeru" record. The key
        // alone decides; its value is not looked at.
        noNumber->setChecked(false);
        QList<std::pair<QString, QString>> rows;
        for (const TUserDataRecord& r : child.DrawingData.UserDataRecord()) {
            rows.append({r.Key, r.Value});
            if (r.Key == QLatin1String("Beznumeru"))
                noNumber->setChecked(true);
        }
        Panel<TParamPanel>()->FillParamList(rows);
        delMeas->setEnabled(false);
    } else {
        // For a selected shape the pen and the brush colour come from the representative shape,
        // while name, angle, arrows and text come from the selected shape itself. The result is
        // dereferenced at once, so it must not be null.
        const TMyShape& rep = *RepresentativeShape(cad, *first);
        const QString cls = first->ClassName();
        Quiet(p->ObjNameEdit, [&] { p->ObjNameEdit->setText(ShapeNameLine(*first)); });
        if (p->ObjPenColorComboBox->Color() != rep.Pen().Color())
            p->ObjPenColorComboBox->SetColor(rep.Pen().Color());
        SetSpin(p->ObjPenWidthEdit, rep.Pen().Width());
        if (p->ObjBrushColorComboBox->Color() != rep.Brush().Color())
            p->ObjBrushColorComboBox->SetColor(rep.Brush().Color());
        // The reverse of the conversion used when an angle is applied: about 1.571 radians shows
        // as 90.
        angle = first->Angle() * 180 / std::numbers::pi;
        angleEnabled = true;
        SetItem(p->ObjPenStyleComboBox, PenStyleToItem(rep.Pen().Style()));
        if (TakesArrows(cls)) {
            // The cast relies on the test above, the same one that decides which shapes the arrow
            // handlers may change.
            const auto& line = static_cast<const TMyLine&>(*first);
            arrowEnabled = true;
            arrowItem = ArrowStyleToItem(line.ArrowStyle());
            SetSpin(p->LineArrowAngleSpinEdit, line.ArrowAngle());
            SetSpin(p->LineArrowLengthSpinEdit, line.ArrowLength());
        }

        p->TextGroupBox->setEnabled(true);
        if (cls == QLatin1String("TMyText")) {
            const auto& text = static_cast<const TMyText&>(*first);
            p->TextMemo->Show(text.Font(), text.Lines().join(QLatin1Char('\n')), text.HAlignment(), text.WordWrap());
            TextVAlign = int(text.VAlignment());
        } else {
            for (QWidget* w : p->TextGroupBox->findChildren<QWidget*>())
                w->setEnabled(true);
            // Several lines of information take precedence over the single one: entries "a" and
            // "b" are shown on two lines, and Info is used only when there are none.
            const QString shown = first->MultiInfo().isEmpty() ? first->Info() : first->MultiInfo().join(QLatin1Char('\n'));
            p->TextMemo->Show(first->Font(), shown, TAlignment::taLeftJustify, false);
            TextVAlign = 1;
        }

        QList<std::pair<QString, QString>> rows;
        const bool symbol = cls == QLatin1String("TMyCombine");
        // Only a TMyCombine fills the parameter list, and its hidden keys are left out. For other
        // shapes rows stays empty, which clears what the previous selection showed.
        if (symbol) {
            for (const TUserDataRecord& r : first->UserData().UserDataRecord())
                if (!IsHiddenParamKey(r.Key))
                    rows.append({r.Key, r.Value});
        }
        Panel<TParamPanel>()->FillParamList(rows);
        // Can be used only while a TMyCombine is the first selected shape; the branch for no
        // selection switches it off.
        delMeas->setEnabled(symbol);
        const bool poly = IsPolyClass(cls);
        for (const char* name : {cmd::DrawPolyPointAddAction, cmd::DrawPolyPointRemAction})
            Action(QString::fromLatin1(name))->setEnabled(poly);
        if (const auto item = BrushStyleToItem(first->Brush().Style()))
            SetItem(p->ObjBrushStyleComboBox, *item);
    }

    // The closing step: the angle and arrow controls take the working values.
    if (p->AngleSpinEdit->value() != angle)
        Quiet(p->AngleSpinEdit, [&] { p->AngleSpinEdit->setValue(angle); });
    if (p->AngleSpinEdit->isEnabled() != angleEnabled)
        p->AngleSpinEdit->setEnabled(angleEnabled);
    // Still 0 unless the branch above found a line that takes arrows, so the box does not keep the
    // arrow of an earlier selection.
    SetItem(p->ObjArrowComboBox, arrowItem);
    // The group box stands for all four controls: they are switched together, and only when its
    // state has to change.
    if (p->ArrowGroupBox->isEnabled() != arrowEnabled) {
        for (QWidget* w : std::initializer_list<QWidget*>{p->ArrowGroupBox, p->ObjArrowComboBox,
                                                          p->LineArrowAngleSpinEdit, p->LineArrowLengthSpinEdit})
            w->setEnabled(arrowEnabled);
    }
    Action(cmd::MeasCountingAction)->setEnabled(true);
    Panel<TParamPanel>()->ValueListEditor->setEnabled(true);
}

// Switches the editors by the state of the drawing window alone, without looking at the selection:
// on for a Ready window, off for none. A window that is not Ready leaves them unchanged.
void TMainForm::UpdateParamEditorMode()
{
    if (!Panel<TPropPanel>())
        return;
    TMDICADChild* child = ActiveCADChild();
    Panel<TParamPanel>()->ApplyParamKeyMode();

    TPropPanel* p = Panel<TPropPanel>();
    const QList<QWidget*> editors = {p->ObjPenColorComboBox,   p->ObjPenWidthEdit,         p->ObjPenStyleComboBox,
                                     p->ObjArrowComboBox,      p->LineArrowAngleSpinEdit,  p->LineArrowLengthSpinEdit,
                                     p->ObjBrushColorComboBox, p->ObjBrushStyleComboBox,   p->AngleSpinEdit};
    if (child && child->Ready) {
        for (QWidget* w : editors)
            w->setEnabled(true);
        // findChildren searches the whole tree below the group box, so nested controls are
        // switched too.
        for (QWidget* w : p->TextGroupBox->findChildren<QWidget*>())
            w->setEnabled(true);
    } else if (!child) {
        for (QWidget* w : editors)
            w->setEnabled(false);
        for (QWidget* w : p->TextGroupBox->findChildren<QWidget*>())
            w->setEnabled(false);
    }
}

} // namespace tarvok
