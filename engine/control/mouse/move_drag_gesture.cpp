/*
 * Drags shapes in two stages: while the button is held only outlines are drawn on the control's
 * canvas, and the release changes the geometry. OrgPt and MovPt in the shared mouse state carry
 * the gesture; each Up ignores its own coordinates and works from the MovPt left by the last Drag.
 * One class moves the unlocked shapes of the selection, with snapping and a correction by the
 * event handler; the other moves top-level shapes with neither.
 */
#include "engine/control/mouse/move_drag_gesture.h"

#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

namespace tarvok {

namespace {

// To comes before From here, the reverse of DrawDragOutline, so callers pass the moving point
// first and the press point last.
void drawOutline(TCanvas& ACanvas, TMyShape* AShape, TPoint To, TPoint From)
{
    if (AShape && !AShape->Locked())
        AShape->DrawDragOutline(ACanvas, From, To);
}

} // namespace

bool TMoveDragGesture::movable() const
{
    const TMyShape* s = const_cast<TMoveDragGesture*>(this)->WorkingShape();
    return s && !s->Locked() && s->DragEnable();
}

void TMoveDragGesture::snapSelection(int dx, int dy, int& X, int& Y)
{
    // The edges are rounded before the offset is added, so the rectangle keeps one pixel size
    // however far it is dragged: Left 10.4 and Right 50.4 with dx 7 give 17 and 57.
    const TMyRect b = Cad.GetShapesLTRBInZoom(Cad.WorkingShapes);
    const TRect r(Round(b.Left) + dx, Round(b.Top) + dy, Round(b.Right) + dx, Round(b.Bottom) + dy);
    Cad.SnapDraggedRect(r, X, Y);
}

void TMoveDragGesture::Drag(TShiftState, int X, int Y)
{
    if (!movable())
        return;
    TMouseState& m = Mouse();
    // A pointer still on the press point is not snapped, otherwise a plain click could already
    // shift the selection to the grid.
    if ((Cad.Snap() || Cad.SnapShape()) && TPoint(X, Y) != m.OrgPt)
        snapSelection(X - m.OrgPt.X, Y - m.OrgPt.Y, X, Y);
    const int W = Cad.PixelWidth(), H = Cad.PixelHeight();
    if (Cad.LockBound()) {
        m.MovPt = TPoint(X, Y);
        if (!Cad.WorkingShapes.empty() && WorkingShape()->SelectedHotId == -1) {
            const TMyRect b = Cad.GetShapesLTRBInZoom(Cad.WorkingShapes);
            // The pointer keeps its distance to each edge of the selection. With bounds 100 to
            // 180, a press at X 130 and W 800, dl is 30 and dr is 50, so the pointer may run from
            // 30 to 750 and the bounds from 0 to 800.
            const int dl = Round(m.OrgPt.X - b.Left), dt = Round(m.OrgPt.Y - b.Top);
            const int dr = Round(b.Right - m.OrgPt.X), db = Round(b.Bottom - m.OrgPt.Y);
            Cad.SetCursorClipArea(TRect(dl, dt, W - dr, H - db), 0, 0, false);
        }
    } else {
        Cad.SetCursorClipArea(TRect(0, 0, W, H), 0, 0, false);
    }
    TCanvas& canvas = *Cad.ControlCanvas();
    SetRubberBandPen(canvas);
    const TPoint previous = m.MovPt;
    for (TMyShape* s : Cad.WorkingShapes) {
        if (Cad.DragTrace())
            drawOutline(canvas, s, previous, m.OrgPt);
        m.MovPt = TPoint(X, Y);
        Cad.ApplyDragMode(m.OrgPt, m.MovPt);
        // Both points are converted by GetPointByMode for the handler. The target is a local copy,
        // so changing it does not steer the outline; only Up acts on a changed point.
        if (Cad.OnShapeMouseDragging) {
            TPoint to = Cad.GetPointByMode(m.MovPt);
            Cad.OnShapeMouseDragging(s, Cad.GetPointByMode(m.OrgPt), to);
        }
        if (Cad.DragTrace()) {
            m.MovPt = TPoint(X, Y);
            Cad.ApplyDragMode(m.OrgPt, m.MovPt);
            drawOutline(canvas, s, m.MovPt, m.OrgPt);
        }
    }
}

void TMoveDragGesture::Up(TMouseButton, TShiftState, int, int)
{
    TMouseState& m = Mouse();
    Cad.Global_Changed = true;
    Cad.ApplyDragMode(m.OrgPt, m.MovPt);
    int dx = m.MovPt.X - m.OrgPt.X, dy = m.MovPt.Y - m.OrgPt.Y;
    // A shape whose outline never followed the mouse does not jump on release either.
    if ((dx == 0 && dy == 0) || !movable() || Cad.WorkingShapes.empty()) {
        // Nothing moved: a click that selects shows its handles over what was measured.
        EndPress();
        RepaintView();
        return;
    }
    if (Cad.Snap() || Cad.SnapShape()) {
        // Snapping may push the point off the drag mode's axis, so the mode is applied again and
        // the offset recomputed. That offset can now be zero, hence the second test before
        // anything is moved.
        snapSelection(dx, dy, m.MovPt.X, m.MovPt.Y);
        Cad.ApplyDragMode(m.OrgPt, m.MovPt);
        dx = m.MovPt.X - m.OrgPt.X;
        dy = m.MovPt.Y - m.OrgPt.Y;
    }
    std::vector<TMyShape*> moved;
    for (TMyShape* s : Cad.WorkingShapes)
        if (!s->Locked())
            moved.push_back(s);
    if ((dx != 0 || dy != 0) && !moved.empty()) {
        // A move changes only where the shapes lie; the step keeps just that.
        TUndoStep(Cad, TUndoAction::Change, moved, TUndoKeeps::Place).Commit();
        // Everything moves first, then the wires follow once: a wire moved with the
        // symbols at both its ends keeps its route.
        for (TMyShape* s : moved)
            Cad.MoveShapeTree(s, dx, dy);
        Cad.RerouteLinkLines(moved);
    }
    if (Cad.OnShapeMouseDragged && WorkingShape()) {
        const TPoint p = Cad.GetPointByMode(m.MovPt);
        TPoint to = p;
        Cad.OnShapeMouseDragged(WorkingShape(), Cad.GetPointByMode(m.OrgPt), to);
        if (to != p) {
            // The handler's point is in the axis mode; a move right or down there may be
            // a move left or up on the control.
            const TPoint back = Cad.GetPointByMode(to);
            // MoveShapeTree needs an offset in control pixels. If the mode turned Y into 600 - Y,
            // a MovPt.Y of 40 is reported as 560; a handler answering 570 gives back.Y 30 and ey
            // -10.
            const int ex = back.X - m.MovPt.X, ey = back.Y - m.MovPt.Y;
            for (TMyShape* s : moved)
                Cad.MoveShapeTree(s, ex, ey);
            Cad.RerouteLinkLines(moved);
        }
    }
    EndPress();
    RepaintMoved(moved);
}

// ---- the whole drawing ----

std::vector<TMyShape*> TDragWholeGesture::shapes() const
{
    std::vector<TMyShape*> out;
    // Children are left out because the callers move each root as a tree; listing a child too
    // would shift it twice.
    for (const auto& s : Cad.MyShapes())
        if (!s->HasParentShape() && (Cad.OperateAllLayer() || s->LayerId == Cad.CurrentLayerId()))
            out.push_back(s.get());
    return out;
}

void TDragWholeGesture::Drag(TShiftState, int X, int Y)
{
    TMouseState& m = Mouse();
    TCanvas& canvas = *Cad.ControlCanvas();
    SetRubberBandPen(canvas);
    const TPoint previous = m.MovPt;
    TPoint next(X, Y);
    Cad.ApplyDragMode(m.OrgPt, next);
    for (TMyShape* s : shapes()) {
        drawOutline(canvas, s, previous, m.OrgPt);
        drawOutline(canvas, s, next, m.OrgPt);
    }
    // Stored only after the loop, with the drag mode applied, so the next call redraws exactly
    // these outlines to remove them.
    m.MovPt = next;
}

void TDragWholeGesture::Up(TMouseButton, TShiftState, int, int)
{
    TMouseState& m = Mouse();
    Cad.Global_Changed = true;
    Cad.ApplyDragMode(m.OrgPt, m.MovPt);
    const int dx = m.MovPt.X - m.OrgPt.X, dy = m.MovPt.Y - m.OrgPt.Y;
    if (dx != 0 || dy != 0) {
        const std::vector<TMyShape*> moved = shapes();
        for (TMyShape* s : moved)
            Cad.MoveShapeTree(s, dx, dy);
        Cad.RerouteLinkLines(moved);
        if (Cad.OnWholeDragged)
            Cad.OnWholeDragged();
    }
    Cad.RepaintShapes(shapes());
}

} // namespace tarvok
