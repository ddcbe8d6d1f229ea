// The window's mouse and key events on the drawing control, handed to the gesture that
// runs: the one a press on the selection started, else the tool's. The clicks that pick a
// child of a group or a smaller shape inside the selection are the control's own.
#include "engine/control/control_host.h"
#include "engine/control/mouse/gesture_set.h"
#include "engine/control/mycad.h"
#include "engine/control/paint/control_overlays.h"

#include "engine/control/mouse/gesture.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/xor_overlay.h"

namespace tarvok {

TActionTools TMyCAD::ActionTool() const
{
    const TGesture* g = FGestures.Active();
    return g ? g->Action() : TActionTools::dtClose;
}

TMyShape* TMyCAD::DrawingShape() const
{
    const TGesture* tool = FGestures.Tool();
    return tool ? tool->Creating() : nullptr;
}

bool TMyCAD::IsMouseDown() const { return FMouse.Down; }

// The window's mouse handlers. Each fires the matching host event (OnMouseDown and
// OnMouseMove first, OnMouseUp after all editing).
void TMyCAD::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || ActionTool() == TActionTools::dtClose)
        return;
    if ((Shift & ssDouble) && ActionTool() != TActionTools::dtDrawing)
        return;
    FMouse.OrgPt = FMouse.MovPt = TPoint(X, Y);
    FMouse.Down = true;
    ChildWorkingShape = nullptr;
    FMouse.SmallShape = nullptr;
    FGestures.Active()->Down(Shift, X, Y);
    RepaintOverlay();
}

void TMyCAD::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
    if (ActionTool() == TActionTools::dtClose)
        return;
    ControlCanvas();
    FGestures.Active()->Move(Shift, X, Y);
    ShowXYAt(X, Y);
    if (FMouse.Down) {
        SetCursorClipArea(TRect(0, 0, FWidth, FHeight), 0, 0, false);
        if (TGesture* g = FGestures.Active())
            g->Drag(Shift, X, Y);
    }
    RepaintOverlay();
}

void TMyCAD::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FMouse.Down) {
        if (ChildWorkingShape && FMouse.OrgPt == FMouse.MovPt) {
            bool accept = true;
            if (OnChildShapeSelected)
                OnChildShapeSelected(ChildWorkingShape, accept);
            if (accept) {
                TMyShape* child = ChildWorkingShape;
                TMyShape* top = GetTopParentShape(child);
                ClearWorkingShapes();
                AddWorkingShape(top);
                WorkingShape = child;
                ChildWorkingShape = child;
            } else {
                ChildWorkingShape = nullptr;
            }
            endPress();
            FGestures.EndPress();
            RepaintView();
            if (OnMouseUp)
                OnMouseUp(this, Button, Shift, X, Y);
            return;
        }
        ChildWorkingShape = nullptr;
        if (FMouse.SmallShape && FMouse.OrgPt == FMouse.MovPt) {
            TMyShape* previous = WorkingShape;
            TMyShape* small = FMouse.SmallShape;
            ClearWorkingShapes();
            AddWorkingShape(small);
            FMouse.SmallShape = nullptr;
            WorkingShape = small;
            endPress();
            FGestures.EndPress();
            RepaintView();
            if (OnShapeSelected)
                OnShapeSelected(previous, small);
            if (small->OnClick)
                small->OnClick(small);
            if (OnMouseUp)
                OnMouseUp(this, Button, Shift, X, Y);
            return;
        }
        FMouse.SmallShape = nullptr;
        if (TGesture* g = FGestures.Active())
            g->Up(Button, Shift, X, Y);
        endPress();
    }
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TMyCAD::endPress()
{
    FMouse.Down = false;
    ReleaseCursorClipArea();
    // Previews belong to the press: a drawing in progress keeps its rubber band, everything
    // else was drawn twice or is cleared here, so that no stale outline stays on screen.
    if (!DrawingShape() && FOverlays.ClearPreview())
        Host().RepaintAll();
    RepaintOverlay();
}

// Drops a shape being drawn, its previews included; it never joins the drawing.
void TMyCAD::CancelDrawing()
{
    if (DrawingShape())
        FGestures.Tool()->Cancel();
}

// Finishes a polygon being drawn as a double click on its first point would.
void TMyCAD::ClosePolygon()
{
    TMyShape* shape = DrawingShape();
    if (!shape || shape->ClassName() != QLatin1String("TMyPolygon") || shape->GetPointsCount() <= 2)
        return;
    const TPoint last = FMouse.MovPt;
    MouseDown(TMouseButton::mbLeft, 0, last.X, last.Y);
    const TMyPoint first = shape->GetPointInZoom(0);
    const TPoint p(Round(first.X), Round(first.Y));
    FMouse.MovPt = p;
    MouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
}

// Esc drops a shape being drawn; Delete removes the selection.
void TMyCAD::KeyDown(int Key, TShiftState)
{
    if (Key == VK_ESCAPE_KEY) {
        if (DrawingShape()) {
            CancelDrawing();
        } else if (FMouse.Down) {
            // The held button's gesture ends as if it had never begun; its release is ignored.
            // Every press gesture changes the drawing only on the release, so dropping its
            // outline puts the shapes back where they are shown.
            FGestures.CancelHeld();
            ChildWorkingShape = nullptr;
            FMouse.SmallShape = nullptr;
            endPress();
            RepaintView();
        }
    } else if (Key == VK_DELETE_KEY && !FMouse.Down && !DrawingShape() && !WorkingShapes.empty()) {
        DeleteSelectedShapes();
        RepaintView();
    }
}

void TMyCAD::ShowXYAt(int X, int Y)
{
    const TPoint p = GetPointByMode(TPoint(X, Y));
    Host().ShowXY(QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y));
}

void TMyCAD::SetCursorClipArea(const TRect& ARect, int DeCreaseX, int DeCreaseY, bool HideCursor)
{
    if (HideCursor)
        SetCursor(crNone);
    Host().SetCursorClipArea(TRect(ARect.Left, ARect.Top, ARect.Right - DeCreaseX, ARect.Bottom - DeCreaseY));
}

void TMyCAD::ReleaseCursorClipArea()
{
    Host().ReleaseCursorClipArea();
    if (FMouseEffect)
        SetCursor(crCross);
}

} // namespace tarvok
