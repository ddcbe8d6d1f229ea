// What the main window gives its drawing windows (drawing_window_host.h): its settings,
// commands, panels, zoom box, library and the numbering pick; and what it gives the file
// formats' entries (formats/format_host.h).
#include "app/frame/main_form.h"

#include "app/frame/mdi_cad_child.h"
#include "app/frame/view_steps.h"
#include "app/panels/pen_brush_apply.h"
#include "engine/shapes/shape.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>

namespace tarvok {

// Answers what the drawing windows ask of the main window, mostly by handing the request to a
// member or a named command. The zoom requests move the zoom box, and a wheel turn then has
// ZoomCmbBoxChange apply the entry. The numbering pick is a small state shared by the Pick
// methods: a press records the centre, a selection records the first symbol, a click ends the
// waiting and Escape gives it up. PicksIn guards each of them, so that only the right window can
// change that state.
const TSettings* TMainForm::WindowSettings() const { return Settings.get(); }

int TMainForm::NewWindowTool() const { return ShapeTool; }

QString TMainForm::DialogFolder() const { return LastFolder; }

QAction* TMainForm::Command(const QString& name) const { return Action(name); }

void TMainForm::RunCommand(const QString& name) { RunAction(name); }

void TMainForm::RefreshPanels() { RefreshPropPanels(); }

QWidget* TMainForm::MessageParent() { return this; }

void TMainForm::ApplyPenBrushToShape(TMyCAD* cad, TMyShape* shape, int penWidth, int penColor, uint8_t penStyle,
                                     int brushColor, uint8_t brushStyle)
{
    if (!cad)
        return;
    ApplyPenBrush(*cad, shape, {penWidth, penColor, penStyle, brushColor, brushStyle});
}

void TMainForm::AddRecentFile(const QString& path) { AddLastOpened(path); }

bool TMainForm::WizardShown() const { return WizardRunning != 0; }

void TMainForm::ShowZoomIndex(int index)
{
    // A negative index, which ZoomIndexOf gives for a zoom that is not a number, leaves the box as
    // it is.
    if (ZoomCmbBox && index >= 0)
        ZoomCmbBox->setCurrentIndex(index);
}

// Only the sign of delta counts: one call moves one entry, however large the turn.
void TMainForm::WheelZoom(int delta, double zoom)
{
    if (!ZoomCmbBox)
        return;
    const int i = ZoomCmbBox->currentIndex();
    if (i < 0) {
        // A zoom without an entry (a typed one) shows none: step from the window's own zoom,
        // as the zoom commands do, or the first turn would jump to the smallest entry.
        const int next = SteppedZoomIndex(zoom, delta > 0 ? +1 : -1);
        if (next >= 0)
            ZoomCmbBox->setCurrentIndex(next);
    } else if (delta <= 0) {
        if (i > 0)
            ZoomCmbBox->setCurrentIndex(i - 1);
    } else if (i <= 6) {
        // From 6 the step still reaches 7, the highest index ZoomIndexOf gives; at 7 the box stays
        // where it is.
        ZoomCmbBox->setCurrentIndex(i + 1);
    }
    ZoomCmbBoxChange();
}

void TMainForm::SymbolListUsed(TLibSymbolList* list) { LibListView = list; }

void TMainForm::StyleNewSymbol(TMyCAD& cad, TMyShape& symbol)
{
    if (LineWidthEdit)
        ApplyPenBrushToShape(&cad, &symbol, LineWidthEdit->value(), -1, 255, -1, 255);
}

bool TMainForm::PicksIn(const TMDICADChild& window) const
{
    // With no picking window set, every window may deliver the picks.
    return !PickingChild || PickingChild.data() == &window;
}

void TMainForm::PickPress(const TMDICADChild& window, TMyPoint at)
{
    if (!PickingCentre || !PicksIn(window))
        return;
    if (!PickedCentre)
        PickedCentre = std::make_unique<TMyPoint>();
    *PickedCentre = at;
}

void TMainForm::PickClick(const TMDICADChild& window)
{
    if (!Picking() || !PicksIn(window))
        return;
    PickingCentre = false;
    // The wait for the first symbol ends only once one is recorded; a click that selected nothing
    // keeps it open.
    if (PickedSymbol)
        PickingFirstSymbol = false;
}

void TMainForm::PickSelected(const TMDICADChild& window, const TMyShape* selected)
{
    if (PickingFirstSymbol && PicksIn(window))
        PickedSymbol = selected ? std::optional<int32_t>(selected->ShapeId) : std::nullopt;
}

// Returns true when the key was used up. One press gives up one wait, the centre before the first
// symbol.
bool TMainForm::PickEscape(const TMDICADChild& window)
{
    if (!PicksIn(window))
        return false;
    if (PickingCentre) {
        PickedCentre.reset();
        PickingCentre = false;
        return true;
    }
    if (PickingFirstSymbol) {
        PickingFirstSymbol = false;
        return true;
    }
    return false;
}

void TMainForm::Activate(TMDICADChild& window)
{
    // The sub-window is the parent that the MDI area wraps around the drawing window; without such
    // a parent nothing is activated.
    if (MdiArea)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
            MdiArea->setActiveSubWindow(sub);
}

} // namespace tarvok
