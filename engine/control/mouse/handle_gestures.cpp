/*
 * Carries a press on a handle through to its release. Each Drag draws an XOR outline, and the next
 * Drag or the Up draws the same one again to erase it, so the points, the centre and the shape
 * must not change between the two drawings. Up takes the working shape, ends the press, erases the
 * outline and only then changes the shape. Resizing and rotating commit their undo step before the
 * change and reroute the link lines after it.
 */
#include "engine/control/mouse/handle_gestures.h"

#include "engine/control/control_host.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/canvas.h"

namespace tarvok {

namespace {

bool isLinkLine(const TMyShape* s) { return dynamic_cast<const TMyLinkLine*>(s) != nullptr; }

// A side handle of a rectangle that keeps the host's point to itself.
bool sideIgnoresHost(const TMyShape* s)
{
    // Ids above 3 are the side handles: id 3 gives false, id 4 gives true unless
    // AssociateSideResizing is on.
    const auto* r = dynamic_cast<const TMyRectangle*>(s);
    return r && s->SelectedHotId > 3 && !r->AssociateSideResizing();
}

} // namespace

// ---- resizing ----

void THandleResizeGesture::Begin()
{
    THandleGesture::Begin();
    // Up compares the last point with this one, so a drag that comes back to its start counts as
    // no resize.
    m_pressPt = Mouse().OrgPt;
}

void THandleResizeGesture::Drag(TShiftState Shift, int X, int Y)
{
    TCanvas* outline = nullptr;
    TMyShape* s = OutlineTarget(outline);
    if (!s || s->Locked() || !s->ResizeEnable())
        return;
    TMouseState& m = Mouse();
    TCanvas& canvas = *outline;
    // The old outline goes away only when drawn with the points it was made from, so this comes
    // before MovPt changes.
    if (m_shown)
        s->DrawResizeOutline(canvas, m.OrgPt, m.MovPt);
    m.MovPt = TPoint(X, Y);
    // Snap, Shift constraint and host follow in this order, each working on the result of the one
    // before. The end of a link line is not snapped, here or in Up.
    if (!isLinkLine(s))
        Cad.SnapPoint(m.MovPt.X, m.MovPt.Y);
    Cad.ApplyResizeShiftConstraint(Shift, s, m.MovPt, m.OrgPt);
    if (Cad.OnShapeMouseResizing) {
        // The event fires for a side handle that does not listen too, but the point from before
        // the call is then put back.
        const TPoint before = m.MovPt;
        TPoint to = Cad.GetPointByMode(m.MovPt);
        Cad.OnShapeMouseResizing(s, Cad.GetPointByMode(m.OrgPt), to);
        m.MovPt = sideIgnoresHost(s) ? before : Cad.GetPointByMode(to);
    }
    s->DrawResizeOutline(canvas, m.OrgPt, m.MovPt);
    m_shown = true;
    if (isLinkLine(s)) {
        // The link point under a dragged wire end is marked.
        int shapeNo = -1, linkId = -1;
        Cad.FindLinkPointAtPoint(m.MovPt, shapeNo, linkId);
        if (Cad.MouseEffect())
            Cad.SetCursor(s->GetMouseCursor(X, Y));
    }
    Cad.Host().ShowValueText(s->GetSizeText(m.OrgPt, m.MovPt));
}

void THandleResizeGesture::Up(TMouseButton, TShiftState Shift, int, int)
{
    TMyShape* s = WorkingShape();
    EndPress();
    if (!s) {
        Cad.RepaintView();
        return;
    }
    TMouseState& m = Mouse();
    // Copied because the erasure below clears m_shown; it tells whether a Drag got as far as
    // drawing.
    const bool moved = m_shown;
    if (m_shown) {
        TCanvas& canvas = *Cad.ControlCanvas();
        SetRubberBandPen(canvas);
        s->DrawResizeOutline(canvas, m.OrgPt, m.MovPt);
        m_shown = false;
    }
    // A click on a handle, a locked shape or one that may not be resized changes nothing
    // and leaves no step to undo.
    if (!moved || s->Locked() || !s->ResizeEnable() || m.MovPt == m_pressPt) {
        Cad.RepaintView();
        return;
    }
    Cad.Global_Changed = true;
    const bool wire = isLinkLine(s);
    if (!wire)
        Cad.SnapPoint(m.MovPt.X, m.MovPt.Y);
    // Committed while the shape still has its old geometry.
    TUndoStep(Cad, TUndoAction::Change, {s}).Commit();
    // The handle's place has to be read before the resize moves it. A link line is resized from
    // the press point instead.
    const TMyPoint from = HandlePointInZoom(s);
    Cad.ApplyResizeShiftConstraint(Shift, s, m.MovPt, m.OrgPt);
    Cad.ResizeShapeByHot(s, wire ? PointToMyPoint(m.OrgPt) : from, PointToMyPoint(m.MovPt));
    if (Cad.OnShapeMouseResized) {
        const TPoint p = Cad.GetPointByMode(m.MovPt);
        TPoint to = p;
        Cad.OnShapeMouseResized(s, Cad.GetPointByMode(m.OrgPt), to);
        // A rectangle follows the handler's point; a side handle only when it listens.
        if (to != p && dynamic_cast<TMyRectangle*>(s) && !sideIgnoresHost(s)) {
            m.MovPt = Cad.GetPointByMode(to);
            // The first resize has already moved the handle, so this one starts from where it is
            // now, not from the earlier point.
            Cad.ResizeShapeByHot(s, HandlePointInZoom(s), PointToMyPoint(m.MovPt));
        }
    }
    // Runs after the last possible resize, so that the link lines are laid to the final shape.
    Cad.RerouteLinkLines(s);
    if (Cad.OnShapeMouseResizeFinished) {
        TPoint to = m.MovPt;
        Cad.OnShapeMouseResizeFinished(s, m.OrgPt, to);
    }
    Cad.RepaintShapes({s});
}

// ---- rotating ----

void THandleRotateGesture::Drag(TShiftState, int X, int Y)
{
    TCanvas* outline = nullptr;
    TMyShape* s = OutlineTarget(outline);
    if (!s)
        return;
    TMouseState& m = Mouse();
    TCanvas& canvas = *outline;
    TMyShape* top = Cad.GetTopParentShape(s);
    // A shape inside a group turns about the centre of its top-level parent; one without a parent
    // turns about its own.
    const TMyPoint centre = (top ? top : s)->GetCenterPointInZoom();
    auto angleTo = [&](TPoint p) {
        return s->GetRotateAngle(PointToMyPoint(m.OrgPt), PointToMyPoint(p), true, centre);
    };
    // The angle is worked out again from the old MovPt. The same points and centre give the same
    // angle, so the two drawings cancel.
    if (m_shown)
        Cad.DrawRotateOutlineTree(canvas, s, angleTo(m.MovPt), centre);
    m.MovPt = TPoint(X, Y);
    if (Cad.OnShapeMouseRotating) {
        TPoint to = Cad.GetPointByMode(m.MovPt);
        Cad.OnShapeMouseRotating(s, Cad.GetPointByMode(m.OrgPt), to);
        // Unlike in resizing, the point the handler leaves in its argument is not taken: the mouse
        // position stands.
        m.MovPt = TPoint(X, Y);
    }
    Cad.DrawRotateOutlineTree(canvas, s, angleTo(m.MovPt), centre);
    m_shown = true;
}

void THandleRotateGesture::Up(TMouseButton, TShiftState, int, int)
{
    TMyShape* s = WorkingShape();
    EndPress();
    if (!s) {
        Cad.RepaintView();
        return;
    }
    const TMouseState& m = Mouse();
    TMyShape* top = Cad.GetTopParentShape(s);
    if (!top)
        top = s;
    const TMyPoint centre = top->GetCenterPointInZoom();
    // One angle serves three ends: it erases the last outline, tells whether there was a turn, and
    // turns the shape tree.
    const double angle = s->GetRotateAngle(PointToMyPoint(m.OrgPt), PointToMyPoint(m.MovPt), true, centre);
    if (m_shown) {
        TCanvas& canvas = *Cad.ControlCanvas();
        SetRubberBandPen(canvas);
        Cad.DrawRotateOutlineTree(canvas, s, angle, centre);
        m_shown = false;
    }
    // No turn (a click, or a move the angle step rounds away) leaves no step to undo.
    if (angle == 0 || (s->Locked() && !s->HasChildShapes())) {
        Cad.RepaintView();
        return;
    }
    Cad.Global_Changed = true;
    TUndoStep(Cad, TUndoAction::Change, {s}).Commit();
    // The outline turned about the centre in zoomed coordinates; the shapes turn by the same angle
    // about the centre GetCenterPoint gives.
    Cad.RotateShapeTree(s, top->GetCenterPoint(), angle);
    Cad.RerouteLinkLines(s);
    if (Cad.OnShapeMouseRotated) {
        TPoint to = Cad.GetPointByMode(m.MovPt);
        Cad.OnShapeMouseRotated(s, Cad.GetPointByMode(m.OrgPt), to);
    }
    Cad.RepaintShapes({s});
}

// ---- the caption point ----

void TCaptionMoveGesture::Drag(TShiftState, int X, int Y)
{
    TCanvas* outline = nullptr;
    TMyShape* s = OutlineTarget(outline);
    if (!s)
        return;
    TMouseState& m = Mouse();
    TCanvas& canvas = *outline;
    // TextOutPoint stays put during the drag, and the mark is offset from it by the mouse's
    // travel. With the caption at (100, 40), a press at (101, 40) and the mouse at (111, 45), the
    // mark is drawn at (110, 45).
    const TMyPoint at = s->PointToZoom(s->TextOutPoint);
    auto markAt = [&](TPoint p) {
        s->DrawInfoMark(canvas, TMyPoint{float(at.X + p.X - m.OrgPt.X), float(at.Y + p.Y - m.OrgPt.Y)});
    };
    if (m_shown)
        markAt(m.MovPt);
    m.MovPt = TPoint(X, Y);
    markAt(m.MovPt);
    m_shown = true;
}

void TCaptionMoveGesture::Up(TMouseButton, TShiftState, int, int)
{
    TMyShape* s = WorkingShape();
    const TMouseState& m = Mouse();
    EndPress();
    // Erased before TextOutPoint changes, because the mark's place is computed from it.
    if (s && m_shown) {
        TCanvas& canvas = *Cad.ControlCanvas();
        SetRubberBandPen(canvas);
        const TMyPoint at = s->PointToZoom(s->TextOutPoint);
        s->DrawInfoMark(canvas,
                        TMyPoint{float(at.X + m.MovPt.X - m.OrgPt.X), float(at.Y + m.MovPt.Y - m.OrgPt.Y)});
        m_shown = false;
    }
    // A click on the caption point leaves it where it was, not on the nearest pixel.
    if (s && m.MovPt != m.OrgPt) {
        Cad.Global_Changed = true;
        const double zoom = Cad.Zoom();
        // Dividing by the zoom turns the pixel position into drawing units: at zoom 2 a release at
        // (110, 45) stores (55, 22.5).
        s->TextOutPoint = TMyPoint{float(m.MovPt.X / zoom), float(m.MovPt.Y / zoom)};
    }
    Cad.RepaintShapes({s});
}

} // namespace tarvok
