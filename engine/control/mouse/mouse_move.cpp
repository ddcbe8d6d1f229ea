// Moving the mouse over the drawing control: the XOR previews of the shape being drawn,
// the selection rectangle and the dragged outlines, hovering, the coordinate label and
// the confinement of the pointer while a button is held.
#include "engine/control/mycad.h"

#include "engine/control/paint/paint_cache.h"

#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

#include <cmath>

namespace tarvok {

void TMyCAD::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
    if (FActionTool == TActionTools::dtClose)
        return;
    TCanvas& canvas = *ControlCanvas();
    TMyShape* drawing = m_newShape.get();
    const bool freeLine = drawing && dynamic_cast<TMyFreeLine*>(drawing);
    if (FActionTool == TActionTools::dtDrawing && !freeLine) {
        SetRubberBandPen(canvas);
        if (FShapeTool == TDrawTool::SpLinkLine) {
            // The link point under the mouse is marked; a wire being drawn shows it as its end.
            FindLinkPointAtPoint(TPoint(X, Y), LastHotShapeNo, LastHotLinkID);
            if (auto* wire = dynamic_cast<TMyLinkLine*>(drawing))
                wire->SetEnd(LastHotShapeNo, LastHotLinkID);
        } else {
            // Only the mark moves here: the line's end is recorded where it is released.
            if (FShapeTool == TDrawTool::SpLine)
                FindLineEndAtPoint(TPoint(X, Y), LastHotShapeNo, LastHotLinkID);
            SnapPoint(X, Y);
        }
        if (drawing) {
            // A routed wire's band is its route, stored in the wire: one routing erases the
            // last band and draws the new one.
            auto* wire = dynamic_cast<TMyLinkLine*>(drawing);
            if (!wire || wire->LinkLineDrawStyle() == TLinkLineDrawStyle::lldsFree)
                drawing->DrawCreating(canvas, msOrgPt, msMovPt);
            msMovPt = TPoint(X, Y);
            ApplyShiftConstraint(Shift, drawing, msMovPt, msOrgPt);
            drawing->DrawCreating(canvas, msOrgPt, msMovPt);
            ShowValueTextOf(drawing->GetSizeText(msOrgPt, msMovPt));
            // The wire being drawn tells when it is over another wire it would split.
            if (wire && FMouseEffect)
                SetCursor(wire->GetMouseCursor(X, Y));
        }
    }
    if ((FActionTool == TActionTools::dtSelecting || FActionTool == TActionTools::dtRotateSelecting)) {
        if (FMouseEffect) {
            TCursor cursor = crCross;
            for (TMyShape* s : WorkingShapes) {
                cursor = s->GetMouseCursor(X, Y);
                if (cursor != crCross)
                    break;
            }
            SetCursor(cursor);
        }
        if (!bMouseDown) {
            TMyShape* hit = nullptr;
            const auto hits = [&](TMyShape* c) {
                return !c->HasParentShape() && c->Visible() && c->IsClickedMe(canvas, TPoint(X, Y));
            };
            // The kept painted bounds name the shapes near the pointer; a shape answers a
            // click only well within what it paints (the margin is far above any hit
            // tolerance), so the rest of the drawing need not be asked.
            std::vector<uint32_t> near;
            if (paintCache().Near(TPoint(X, Y), 32 + 2 * FHotSize, FZoom, FStore.Shapes().size(), near)) {
                for (auto it = near.rbegin(); it != near.rend() && !hit; ++it)
                    if (TMyShape* c = FStore.Shapes()[*it].get(); hits(c))
                        hit = c;
            } else {
                for (int i = GetShapesCount() - 1; i >= 0 && !hit; --i)
                    if (TMyShape* c = FStore.Shapes()[size_t(i)].get(); hits(c))
                        hit = c;
            }
            EnterLeaveShape(hit, hit != nullptr);
        }
    }
    ShowXYAt(X, Y);
    if (bMouseDown) {
        SetCursorClipArea(TRect(0, 0, FWidth, FHeight), 0, 0, false);
        switch (FActionTool) {
        case TActionTools::dtDrawing:
            if (freeLine) {
                drawing->DrawCreating(canvas, msOrgPt, msMovPt);
                msMovPt = TPoint(X, Y);
                drawing->DrawCreating(canvas, msOrgPt, msMovPt);
                drawing->AddPointByMouse(msMovPt);
                msOrgPt = msMovPt;
            }
            break;
        case TActionTools::dtSelecting:
        case TActionTools::dtRotateSelecting:
            SetDragOutlinePen(canvas);
            canvas.Rectangle(msOrgPt.X, msOrgPt.Y, msMovPt.X, msMovPt.Y);
            msMovPt = TPoint(X, Y);
            canvas.Rectangle(msOrgPt.X, msOrgPt.Y, msMovPt.X, msMovPt.Y);
            break;
        case TActionTools::dtDragging: draggingMouseMove(X, Y); break;
        case TActionTools::dtDragWhole: dragWholeMouseMove(X, Y); break;
        case TActionTools::dtResizing: resizingMouseMove(Shift, X, Y); break;
        case TActionTools::dtRotating: rotatingMouseMove(X, Y); break;
        case TActionTools::dtDraggingTextoutPoint: textoutMouseMove(X, Y); break;
        default:
            // Browsing and the point tools move nothing.
            break;
        }
    }
    RepaintOverlay();
}

void TMyCAD::draggingMouseMove(int X, int Y)
{
    if (!WorkingShape || WorkingShape->Locked() || !WorkingShape->DragEnable())
        return;
    if ((FSnap || FSnapShape) && TPoint(X, Y) != msOrgPt) {
        TRect r = selectionPixelBounds();
        r = TRect(r.Left + X - msOrgPt.X, r.Top + Y - msOrgPt.Y, r.Right + X - msOrgPt.X, r.Bottom + Y - msOrgPt.Y);
        SnapDraggedRect(r, X, Y);
    }
    if (FLockBound) {
        msMovPt = TPoint(X, Y);
        if (!WorkingShapes.empty() && WorkingShape->SelectedHotId == -1) {
            const TMyRect b = GetShapesLTRBInZoom(WorkingShapes);
            const int dl = Round(msOrgPt.X - b.Left), dt = Round(msOrgPt.Y - b.Top);
            const int dr = Round(b.Right - msOrgPt.X), db = Round(b.Bottom - msOrgPt.Y);
            SetCursorClipArea(TRect(dl, dt, FWidth - dr, FHeight - db), 0, 0, false);
        }
    } else {
        SetCursorClipArea(TRect(0, 0, FWidth, FHeight), 0, 0, false);
    }
    TCanvas& canvas = *ControlCanvas();
    SetRubberBandPen(canvas);
    const TPoint previous = msMovPt;
    for (TMyShape* s : WorkingShapes) {
        if (FDragTrace)
            DrawShapeDragOutline(canvas, s, previous, msOrgPt);
        msMovPt = TPoint(X, Y);
        ApplyDragMode(msOrgPt, msMovPt);
        if (OnShapeMouseDragging) {
            TPoint to = GetPointByMode(msMovPt);
            OnShapeMouseDragging(s, GetPointByMode(msOrgPt), to);
        }
        if (FDragTrace) {
            msMovPt = TPoint(X, Y);
            ApplyDragMode(msOrgPt, msMovPt);
            DrawShapeDragOutline(canvas, s, msMovPt, msOrgPt);
        }
    }
}

void TMyCAD::dragWholeMouseMove(int X, int Y)
{
    TCanvas& canvas = *ControlCanvas();
    SetRubberBandPen(canvas);
    const TPoint previous = msMovPt;
    TPoint next(X, Y);
    ApplyDragMode(msOrgPt, next);
    for (TMyShape* s : wholeDragShapes()) {
        DrawShapeDragOutline(canvas, s, previous, msOrgPt);
        DrawShapeDragOutline(canvas, s, next, msOrgPt);
    }
    msMovPt = next;
}

std::vector<TMyShape*> TMyCAD::wholeDragShapes() const
{
    std::vector<TMyShape*> out;
    for (const auto& s : FStore.Shapes())
        if (!s->HasParentShape() && (FOperateAllLayer || s->LayerId == FCurrentLayerId))
            out.push_back(s.get());
    return out;
}

void TMyCAD::ShowXYAt(int X, int Y)
{
    const TPoint p = GetPointByMode(TPoint(X, Y));
    Host().ShowXY(QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y));
}

void TMyCAD::ShowValueTextOf(const QString& AText) { Host().ShowValueText(AText); }

void TMyCAD::EnterLeaveShape(TMyShape* AShape, bool Found)
{
    if (FActionTool == TActionTools::dtBrowse)
        return;
    if (Found && AShape != mAShape && OnMouseEnterShape)
        OnMouseEnterShape(AShape);
    if (mAShape && mAShape != AShape && OnMouseLeaveShape)
        OnMouseLeaveShape(mAShape);
    mAShape = AShape;
    if (AShape && ShowHint && m_hint != AShape->Caption()) {
        m_hint = AShape->Caption();
        Host().ShowHintAtCursor(m_hint);
    }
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
