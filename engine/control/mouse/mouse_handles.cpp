// The gestures of a press on a selected shape's handle: resizing, rotating, moving the
// caption point; and the point tools that add a point to a line or take one away.
#include "engine/control/mycad.h"

#include "engine/shapes/curves.h"

#include "engine/shapes/geometry.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

namespace tarvok {

namespace {

// Link lines part from other shapes throughout a resize: their end is not snapped, and they are
// resized from the press point.
bool isLinkLine(const TMyShape* s) { return dynamic_cast<const TMyLinkLine*>(s) != nullptr; }

// A side handle of a rectangle that keeps the host's point to itself.
bool sideIgnoresHost(const TMyShape* s)
{
    // Handle ids from 4 up are the sides. With AssociateSideResizing on, they follow the host's
    // point like the others.
    const auto* r = dynamic_cast<const TMyRectangle*>(s);
    return r && s->SelectedHotId > 3 && !r->AssociateSideResizing();
}

// Shape points in zoom are fractional, while the press and move points are whole pixels.
TPoint rounded(TMyPoint p) { return TPoint(Round(p.X), Round(p.Y)); }

} // namespace

// Decides whether a press belongs to the shape's handles or to its caption point, and switches the
// tool to match. True tells selectingMouseDown to stop; false lets it go on to selecting. Handles
// are tested first, so one that covers the caption point wins. WorkingShape is set to the shape
// even when the answer is false.
bool TMyCAD::handleEditingMouseDown(TMyShape* AShape)
{
    WorkingShape = AShape;
    // Each press starts with no outline shown, so that its first move has nothing to erase.
    m_handleOutlineShown = false;
    if (AShape->InWhichHot(msOrgPt) >= 0) {
        // The gesture works from the handle itself, not from where in its square the press
        // landed, so the outline and the result agree. A side handle of a rectangle has no
        // point of its own; a connection line works from the press.
        const bool side = dynamic_cast<TMyRectangle*>(AShape) && AShape->SelectedHotId > 3;
        // The bound keeps out handle ids that have no point: id 4 on a shape of 4 points leaves
        // the press where it landed.
        if (!isLinkLine(AShape) && !side && AShape->SelectedHotId < AShape->GetPointsCount())
            msOrgPt = rounded(AShape->GetPointInZoom(AShape->SelectedHotId));
        // Taken after the move onto the handle, so that a release right on the handle counts as no
        // resize.
        m_handlePressPt = msOrgPt;
        if (FActionTool == TActionTools::dtSelecting && FResizeEnable)
            FActionTool = TActionTools::dtResizing;
        else if (FActionTool == TActionTools::dtRotateSelecting && FRotateEnable && AShape->RotateEnable())
            FActionTool = TActionTools::dtRotating;
        // The press is used up even when no tool was switched, as when FResizeEnable is off; no
        // resize or rotation starts then.
        return true;
    }
    const bool hasCaption = !AShape->MultiInfo().isEmpty() || !AShape->Info().isEmpty();
    if (hasCaption && AShape->IsOnTextOutPoint(msOrgPt) && !AShape->Locked()) {
        // Both points start on the caption, so a click without a move leaves them equal and
        // textoutMouseUp keeps TextOutPoint.
        msOrgPt = msMovPt = rounded(AShape->PointToZoom(AShape->TextOutPoint));
        if (FActionTool == TActionTools::dtSelecting)
            FActionTool = TActionTools::dtDraggingTextoutPoint;
        return true;
    }
    return false;
}

// ---- resizing ----

void TMyCAD::resizingMouseMove(TShiftState Shift, int X, int Y)
{
    TMyShape* s = WorkingShape;
    if (!s || s->Locked() || !s->ResizeEnable())
        return;
    TCanvas& canvas = *ControlCanvas();
    SetRubberBandPen(canvas);
    // XOR drawing erases only with the same points, so the old outline is redrawn before msMovPt
    // takes the new position.
    if (m_handleOutlineShown)
        s->DrawResizeOutline(canvas, msOrgPt, msMovPt);
    msMovPt = TPoint(X, Y);
    // The order is snap, Shift constraint, host: each may override the one before it.
    if (!isLinkLine(s))
        SnapPoint(msMovPt.X, msMovPt.Y);
    ApplyResizeShiftConstraint(Shift, s, msMovPt, msOrgPt);
    if (OnShapeMouseResizing) {
        const TPoint before = msMovPt;
        TPoint to = GetPointByMode(msMovPt);
        OnShapeMouseResizing(s, GetPointByMode(msOrgPt), to);
        // A side handle that does not listen gets back the point from before the event; otherwise
        // the host's point is converted and used.
        msMovPt = sideIgnoresHost(s) ? before : GetPointByMode(to);
    }
    s->DrawResizeOutline(canvas, msOrgPt, msMovPt);
    m_handleOutlineShown = true;
    if (isLinkLine(s)) {
        // The link point found under the wire's end is left in the two members.
        FindLinkPointAtPoint(msMovPt, LastHotShapeNo, LastHotLinkID);
        if (FMouseEffect)
            SetCursor(s->GetMouseCursor(X, Y));
    }
    ShowValueTextOf(s->GetSizeText(msOrgPt, msMovPt));
}

void TMyCAD::resizingMouseUp(TShiftState Shift)
{
    TMyShape* s = WorkingShape;
    // The resizing tool lasts for one press. selectingMouseDown saved the tool before it in
    // LastAction, and restoring it first covers the early returns too.
    FActionTool = LastAction;
    if (!s) {
        Repaint();
        return;
    }
    // Saved before the erasure resets the flag, since the test below still needs to know whether a
    // move drew anything.
    const bool moved = m_handleOutlineShown;
    if (m_handleOutlineShown) {
        TCanvas& canvas = *ControlCanvas();
        SetRubberBandPen(canvas);
        s->DrawResizeOutline(canvas, msOrgPt, msMovPt);
        m_handleOutlineShown = false;
    }
    // A click on a handle, a locked shape or one that may not be resized changes nothing
    // and leaves no step to undo.
    if (!moved || s->Locked() || !s->ResizeEnable() || msMovPt == m_handlePressPt) {
        Repaint();
        return;
    }
    Global_Changed = true;
    const bool wire = isLinkLine(s);
    if (!wire)
        SnapPoint(msMovPt.X, msMovPt.Y);
    // The step has to be recorded while the shape still has its old points.
    RecordUndoStep(TUndoAction::Change, {s});
    // Read before the resize, which moves the handle.
    const TMyPoint from = handlePointInZoom(s);
    ApplyResizeShiftConstraint(Shift, s, msMovPt, msOrgPt);
    ResizeShapeByHot(s, wire ? PointToMyPoint(msOrgPt) : from, PointToMyPoint(msMovPt));
    if (OnShapeMouseResized) {
        const TPoint p = GetPointByMode(msMovPt);
        TPoint to = p;
        OnShapeMouseResized(s, GetPointByMode(msOrgPt), to);
        // A rectangle follows the handler's point; a side handle only when it listens.
        if (to != p && dynamic_cast<TMyRectangle*>(s) && !sideIgnoresHost(s)) {
            msMovPt = GetPointByMode(to);
            // Starts from the handle's present place, because the resize above has already moved
            // it once.
            ResizeShapeByHot(s, handlePointInZoom(s), PointToMyPoint(msMovPt));
        }
    }
    // Link lines are rerouted once the shape has its final size, and before the host hears that
    // the resize is finished.
    RerouteLinkLines(s);
    if (OnShapeMouseResizeFinished) {
        TPoint to = msMovPt;
        OnShapeMouseResizeFinished(s, msOrgPt, to);
    }
    Repaint();
}

// ---- rotating ----

void TMyCAD::rotatingMouseMove(int X, int Y)
{
    TMyShape* s = WorkingShape;
    if (!s)
        return;
    TCanvas& canvas = *ControlCanvas();
    SetRubberBandPen(canvas);
    TMyShape* top = GetTopParentShape(s);
    // A grouped shape turns about the centre of its top-level parent, a lone one about its own.
    const TMyPoint centre = (top ? top : s)->GetCenterPointInZoom();
    auto angleTo = [&](TPoint p) { return s->GetRotateAngle(PointToMyPoint(msOrgPt), PointToMyPoint(p), true, centre); };
    // Recomputing the angle from the old msMovPt gives the angle last drawn, so this drawing
    // erases it.
    if (m_handleOutlineShown)
        DrawRotateOutlineTree(canvas, s, angleTo(msMovPt), centre);
    msMovPt = TPoint(X, Y);
    if (OnShapeMouseRotating) {
        TPoint to = GetPointByMode(msMovPt);
        OnShapeMouseRotating(s, GetPointByMode(msOrgPt), to);
        // The handler is told of the move but does not steer it: its point is dropped for the
        // mouse position.
        msMovPt = TPoint(X, Y);
    }
    DrawRotateOutlineTree(canvas, s, angleTo(msMovPt), centre);
    m_handleOutlineShown = true;
}

void TMyCAD::rotatingMouseUp()
{
    TMyShape* s = WorkingShape;
    FActionTool = LastAction;
    if (!s) {
        Repaint();
        return;
    }
    TMyShape* top = GetTopParentShape(s);
    if (!top)
        top = s;
    const TMyPoint centre = top->GetCenterPointInZoom();
    // Worked out before anything turns, and used alike to erase the outline, to detect an empty
    // turn and to rotate the tree.
    const double angle = s->GetRotateAngle(PointToMyPoint(msOrgPt), PointToMyPoint(msMovPt), true, centre);
    if (m_handleOutlineShown) {
        TCanvas& canvas = *ControlCanvas();
        SetRubberBandPen(canvas);
        DrawRotateOutlineTree(canvas, s, angle, centre);
        m_handleOutlineShown = false;
    }
    // No turn (a click, or a move the angle step rounds away) leaves no step to undo.
    if (angle == 0 || (s->Locked() && !s->HasChildShapes())) {
        Repaint();
        return;
    }
    Global_Changed = true;
    RecordUndoStep(TUndoAction::Change, {s});
    RotateShapeTree(s, top->GetCenterPoint(), angle);
    RerouteLinkLines(s);
    if (OnShapeMouseRotated) {
        TPoint to = GetPointByMode(msMovPt);
        OnShapeMouseRotated(s, GetPointByMode(msOrgPt), to);
    }
    Repaint();
}

// ---- the caption point ----

void TMyCAD::textoutMouseMove(int X, int Y)
{
    TMyShape* s = WorkingShape;
    if (!s)
        return;
    TCanvas& canvas = *ControlCanvas();
    SetRubberBandPen(canvas);
    // The mark is the caption point plus the mouse's travel since the press. TextOutPoint itself
    // changes only on the release, so the base is the same for each move.
    const TMyPoint at = s->PointToZoom(s->TextOutPoint);
    auto markAt = [&](TPoint p) {
        s->DrawInfoMark(canvas, TMyPoint{float(at.X + p.X - msOrgPt.X), float(at.Y + p.Y - msOrgPt.Y)});
    };
    if (m_handleOutlineShown)
        markAt(msMovPt);
    msMovPt = TPoint(X, Y);
    markAt(msMovPt);
    m_handleOutlineShown = true;
}

void TMyCAD::textoutMouseUp()
{
    TMyShape* s = WorkingShape;
    FActionTool = LastAction;
    // The mark must go before TextOutPoint changes, or it would be redrawn elsewhere and the old
    // one would stay.
    if (s && m_handleOutlineShown) {
        TCanvas& canvas = *ControlCanvas();
        SetRubberBandPen(canvas);
        const TMyPoint at = s->PointToZoom(s->TextOutPoint);
        s->DrawInfoMark(canvas, TMyPoint{float(at.X + msMovPt.X - msOrgPt.X), float(at.Y + msMovPt.Y - msOrgPt.Y)});
        m_handleOutlineShown = false;
    }
    // A click on the caption point leaves it where it was, not on the nearest pixel.
    if (s && msMovPt != msOrgPt) {
        Global_Changed = true;
        const double zoom = Zoom();
        // From pixels to drawing units: at zoom 2, a release at (80, 30) is stored as (40, 15).
        s->TextOutPoint = TMyPoint{float(msMovPt.X / zoom), float(msMovPt.Y / zoom)};
    }
    Repaint();
}

// ---- point tools ----

void TMyCAD::pointRemovingMouseUp()
{
    // Works only on a single selected shape; this and the other early returns fire no
    // OnNodeDeleted.
    if (WorkingShapes.size() != 1)
        return;
    TMyShape* s = WorkingShapes.front();
    // Compared by name because a cast to TMyPolyLine would let free lines in as well.
    const QString cls = s->ClassName();
    const bool polygon = cls == QLatin1String("TMyPolygon");
    if (!polygon && cls != QLatin1String("TMyPolyLine") && cls != QLatin1String("TMyBLine"))
        return;
    int i = s->InWhichHot(msOrgPt);
    if (i < 0)
        return;
    // A closed polygon stores its first point again at the end, so a triangle counts 4 points.
    const int n = s->GetPointsCount();
    // The closing point lies on the first and has no handle of its own: a press there
    // means the first point.
    if (polygon && i == n - 1 && n > 0 && s->ThePoints.front() == s->ThePoints.back())
        i = 0;
    // What the host is told: the index of the removed point, or a negative code when the removal
    // is refused.
    int result = i;
    if (polygon && n < 5) {
        // Too few points to spare: a closed triangle has 4 and is refused, a quadrilateral has 5
        // and may lose one.
        result = -8;
    } else if (polygon && i == n - 1) {
        // Reached only when the polygon's last point differs from its first, since a closing point
        // was turned into index 0 above.
        result = -7;
    } else if (!polygon && n < 3) {
        // A line of two points cannot lose one; with three it can.
        result = -8;
    } else {
        RecordUndoStep(TUndoAction::Change, {s});
        s->ThePoints.erase(s->ThePoints.begin() + i);
        // Without the first point the closing one repeats a point that is gone. A, B, C, D, A
        // becomes B, C, D, A and then B, C, D, B.
        if (polygon && i == 0)
            s->ThePoints.back() = s->ThePoints.front();
        // The points behind the removed one have moved down by one, so the old handle id no longer
        // fits.
        s->SelectedHotId = -1;
        s->CenterPoint = s->ComputeCenterPoint(4);
        Global_Changed = true;
        RerouteLinkLines(s);
    }
    Repaint();
    // Fires after a refusal too, so the handler has to check for a negative result.
    if (OnNodeDeleted) {
        TMyShape* reported = s;
        OnNodeDeleted(reported, result);
    }
}

void TMyCAD::pointAddingMouseUp()
{
    // A copy, because an OnNodeAdded handler may change the selection during the loop. The loop
    // does not stop at the first hit: two selected lines that cross under the mouse each get a
    // point and an undo step of their own.
    const std::vector<TMyShape*> selected = WorkingShapes;
    for (TMyShape* s : selected) {
        const QString cls = s->ClassName();
        int index = -1;
        if (cls == QLatin1String("TMyPolygon") || cls == QLatin1String("TMyPolyLine")) {
            // A shape that the click misses is skipped, not treated as the end of the search.
            if (!static_cast<TMyLine*>(s)->GetSegmentAtPoint(index, msMovPt) || index < 0)
                continue;
        } else if (cls == QLatin1String("TMyBLine")) {
            if (!static_cast<TMyBLine*>(s)->GetInsertIndex(msMovPt, index) || index < 0)
                continue;
        } else {
            continue;
        }
        RecordUndoStep(TUndoAction::Change, {s});
        const double zoom = Zoom();
        // The new point goes in front of the one now at that index: with index 2, A, B, C becomes
        // A, B, new, C. At zoom 2 a click at (50, 30) is stored as (25, 15).
        s->ThePoints.insert(s->ThePoints.begin() + index, TMyPoint{float(msMovPt.X / zoom), float(msMovPt.Y / zoom)});
        s->CenterPoint = s->ComputeCenterPoint(4);
        Global_Changed = true;
        Repaint();
        if (OnNodeAdded) {
            TMyShape* reported = s;
            OnNodeAdded(reported, index);
        }
    }
}

} // namespace tarvok
