// What the control lends its gestures: the shared press state and the few steps of its own
// that an edit by mouse needs (undo, the cheap repaints, the handle point, finishing a wire).
#include "engine/control/mouse/gesture.h"

#include "engine/control/control_host.h"
#include "engine/control/mouse/gesture_set.h"
#include "engine/control/mycad.h"
#include "engine/control/paint/control_overlays.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/xor_overlay.h"

namespace tarvok {

TMouseState& TGesture::Mouse() { return Cad.FMouse; }

TMyShape*& TGesture::WorkingShape() { return Cad.WorkingShape; }

void TGesture::StartPress(TActionTools AAction)
{
    Cad.FGestures.StartPress(AAction);
}

void TGesture::EndPress() { Cad.FGestures.EndPress(); }

void TGesture::ReturnToSelecting()
{
    Cad.FGestures.SetTool(TActionTools::dtSelecting);
    Cad.FShapeTool = TDrawTool::SpSelecting;
}

void TGesture::RepaintView() { Cad.RepaintView(); }

// Only the trees that moved, and the wires on them, are measured again while the kept bounds
// hold.
void TGesture::RepaintMoved(const std::vector<TMyShape*>& AMoved)
{
    if (!Cad.FKeptBounds.Remeasure(AMoved)) {
        Cad.Repaint();
        return;
    }
    Cad.Host().RepaintAll();
}

void TGesture::RepaintWires()
{
    // The symbols stand where they stood: the routes' symbol grid still holds.
    Cad.FKeptBounds.Drop();
    Cad.Host().RepaintAll();
}

TMyPoint TGesture::HandlePointInZoom(const TMyShape* AShape) const { return Cad.handlePointInZoom(AShape); }

bool TGesture::FinishLinkLineByMouse(TMyLinkLine& ALine, TPoint ReleasePoint)
{
    return Cad.finishLinkLineByMouse(ALine, ReleasePoint);
}

void TGesture::SetDragOutlinePen(TCanvas& ACanvas) const
{
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(TPenStyle::psDot);
    ACanvas.Pen().SetColor(TColor((int64_t(Cad.Pen().Color()) + 0xFFFFFF) / 2));
    ACanvas.Pen().SetMode(TPenMode::pmXor);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
}

void TGesture::DropPreviews()
{
    if (Cad.FOverlays.ClearPreview())
        Cad.Host().RepaintAll();
}

TMyShape* TGesture::OutlineTarget(TCanvas*& ACanvas)
{
    TMyShape* s = WorkingShape();
    if (!s)
        return nullptr;
    ACanvas = Cad.ControlCanvas();
    SetRubberBandPen(*ACanvas);
    return s;
}

} // namespace tarvok
