#include "engine/control/mycad.h"

#include "engine/control/clipboard/clipboard_copies.h"
#include "engine/control/control_host.h"
#include "engine/control/mouse/gesture.h"
#include "engine/control/mouse/gesture_set.h"
#include "engine/control/mouse/mouse_state.h"
#include "engine/control/paint/control_overlays.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/paint/walk_marks.h"
#include "engine/control/routing/kept_route_symbols.h"
#include "engine/control/undo/undo_list.h"

#include "platform/gdi/image_canvas.h"
#include "platform/gdi/xor_overlay.h"

#include <array>

namespace tarvok {

namespace {
TNullControlHost& nullHost()
{
    static TNullControlHost host;
    return host;
}
} // namespace

TMyCAD::TMyCAD(TControlHost* AHost)
    : FRouteSymbolsHeld(std::make_unique<TKeptRouteSymbols>()),
      FRouteSymbols(*FRouteSymbolsHeld),
      FUndoListHeld(std::make_unique<TUndoList>()),
      FUndoList(*FUndoListHeld),
      FClipboardHeld(std::make_unique<TClipboardCopies>(*this)),
      FClipboard(*FClipboardHeld),
      FHost(AHost),
      FGesturesHeld(std::make_unique<TGestureSet>(*this)),
      FGestures(*FGesturesHeld),
      FMouseHeld(std::make_unique<TMouseState>()),
      FMouse(*FMouseHeld),
      FKeptBoundsHeld(std::make_unique<TKeptBounds>(*this)),
      FKeptBounds(*FKeptBoundsHeld),
      FOverlaysHeld(std::make_unique<TControlOverlays>()),
      FOverlays(*FOverlaysHeld),
      FWalkHeld(std::make_unique<TWalkMarks>()),
      FWalk(*FWalkHeld)
{
    // The page style is applied while the zoom is still 0, so a control made in code has a
    // pixel size of 0 x 0 until its page or zoom is set.
    FZoom = 0;
    SetPageStyle(TPageStyle::A4);
    FZoom = 1.0;
    NextShapeId = 0;
    FNextLayerId = 0;
    NewLayer(QStringLiteral("Layer0"), true);
    FShapeTool = TDrawTool::SpSelecting;   // the field only: the action stays dtClose
    SetColorOfBackGround(clWhite);
    FColorOfHot = clGray;                 // the shared HotColor is left as it is
    FTheUNIT = TUnits::mm;
    FRatio = 1.0;
    FPreZoom = 1.0;
    FSnap = true;
    FSnapPixels = 4;
    SetUndoRedoSize(10);
    Global_Changed = false;
    FIsLoading = false;
    FCursor = crCross;
}

// Shapes, layers and undo records go with the control; no event reaches a window that is
// itself being torn down.
TMyCAD::~TMyCAD()
{
    WorkingShapes.clear();
    ChildWorkingShape = nullptr;
    WorkingShape = nullptr;
    mcHotLinkShape = nullptr;
    FStore.Clear();
    FUndoList.Clear();
    FMyLayers.clear();
}

void TMyCAD::SetHost(TControlHost* AHost) { FHost = AHost; }

TControlHost& TMyCAD::Host() const { return FHost ? *FHost : nullHost(); }

// Repaints the whole control after a change of the view alone (zoom, grid, scroll):
// the shapes are as they were, so what was measured of them is kept.
void TMyCAD::RepaintView() { Host().RepaintAll(); }

void TMyCAD::RepaintBackground()
{
    FKeptBounds.Cache().DropView();
    Host().RepaintAll();
}

bool TMyCAD::MeasureRouteSymbols()
{
    // Not midway through an operation (a dialog's event loop may call): its shapes may not
    // be whole yet.
    if (Processing || FStore.Busy())
        return false;
    return FRouteSymbols.Measure(*this);
}

void TMyCAD::Repaint()
{
    // Whoever asks for the whole control may have changed any shape. Values derived from
    // the geometry (a connection line's tidied route) are brought up to date here, as the
    // edit's last step, so that the model never depends on whether a paint came.
    NormalizeShapesBeforePaint();
    FKeptBounds.Drop();
    FRouteSymbols.MarkUnmeasured();
    Host().RepaintAll();
}

// ---- the property setters whose change the control follows (the others: mycad_props.cpp) ----

void TMyCAD::SetBkBitmap(const TBitmap24& v)
{
    FBkBitmap = v;
    RepaintBackground();
}

void TMyCAD::SetBkBitmapMode(TBkBitmapMode v)
{
    FBkBitmapMode = v;
    RepaintBackground();
}

void TMyCAD::SetColorOfBackGround(TColor v)
{
    if (v == FColorOfBackGround)
        return;
    FColorOfBackGround = v;
    RepaintBackground();
}

void TMyCAD::SetOperateAllLayer(bool v)
{
    if (v == FOperateAllLayer)
        return;
    FOperateAllLayer = v;
    ClearWorkingShapes();
    RepaintView();
}

// The unit and the scale are in every measured text: a change repaints the whole drawing.
void TMyCAD::SetRatio(double v)
{
    if (v == FRatio)
        return;
    FRatio = v;
    Repaint();
}

void TMyCAD::SetShapeTool(TDrawTool v)
{
    // An unfinished shape never joins the drawing, whichever tool comes next.
    CancelDrawing();
    // A marked link point or line end belongs to the tool that found it.
    ResetHotLink();
    FShapeTool = v;
    FGestures.ChooseTool(v);
    if (ActionOfTool(v) == TActionTools::dtDrawing)
        WorkingShape = nullptr;
    RepaintView();
}

void TMyCAD::SetTheUNIT(TUnits v)
{
    if (v == FTheUNIT)
        return;
    FTheUNIT = v;
    Repaint();
}

void TMyCAD::SetUndoRedoSize(uint8_t v)
{
    if (v == FUndoRedoSize)
        return;
    FUndoRedoSize = v;
    // A smaller size keeps the newest steps; 0 keeps none.
    if (v == 0)
        ClearAllUndoStuff();
    else
        FUndoList.Trim(v);
}

void TMyCAD::SetCursor(TCursor v)
{
    FCursor = v;
    Host().SetCursor(v);
}

void TMyCAD::SetCurrentLayerId(int v)
{
    if (GetLayerNoById(v) < 0)
        return;
    FCurrentLayerId = v;
    ClearWorkingShapes();
}

void TMyCAD::CMMouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TMyCAD::CMMouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

} // namespace tarvok
