/*
 * Decides on a press what the mouse is about to do, and tracks hovering and the selection
 * rectangle otherwise. Down tries the handles and captions of the selected shapes, then their
 * bodies, then the other shapes, and the first match ends the search; StartPress then switches to
 * dragging, resizing or rotating. If nothing is hit the selection is cleared, and Drag and Up work
 * on the rectangle between OrgPt and MovPt. Searches use the kept bounds when these are available
 * and otherwise walk all shapes, so both branches must apply the same tests.
 */
#include "engine/control/mouse/select_gesture.h"

#include "engine/control/control_host.h"
#include "engine/control/mouse/hit_candidates.h"
#include "engine/control/mycad.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/rectangles.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

#include <algorithm>

namespace tarvok {

namespace {

TPoint rounded(TMyPoint p) { return TPoint(Round(p.X), Round(p.Y)); }

} // namespace

void TSelectGesture::Down(TShiftState Shift, int, int)
{
    TCanvas& canvas = *Cad.ControlCanvas();
    SetDragOutlinePen(canvas);
    const TPoint at = Mouse().OrgPt;
    // A child of a selected group under the press shows its own handles on a click.
    for (TMyShape* s : Cad.WorkingShapes) {
        // A free line ends this loop, so neither its handles nor those of the shapes selected
        // after it are tried; its body is still tested below.
        if (dynamic_cast<TMyFreeLine*>(s))
            break;
        for (int no : s->ChildShapesNo)
            if (TMyShape* child = Cad.GetShapeByNo(no); child && child->IsClickedMe(canvas, at))
                Cad.ChildWorkingShape = child;
        // Handles of the whole selection are tried before any body, so a handle lying over another
        // selected shape still wins.
        if (pressOnHandle(s))
            return;
    }
    const std::vector<TMyShape*> selected = Cad.WorkingShapes;
    for (TMyShape* s : selected) {
        if (Cad.HitTestShapeTree(s, at)) {
            pressOnSelected(s, Shift);
            return;
        }
    }
    pressElsewhere(Shift);
}

bool TSelectGesture::pressOnHandle(TMyShape* AShape)
{
    // Set even if the press misses this shape; pressOnSelected and pressElsewhere set it again
    // once they find theirs.
    WorkingShape() = AShape;
    TMouseState& m = Mouse();
    if (AShape->InWhichHot(m.OrgPt) >= 0) {
        // The gesture works from the handle itself, not from where in its square the press
        // landed, so the outline and the result agree. A side handle of a rectangle has no
        // point of its own; a connection line works from the press.
        const bool side = dynamic_cast<TMyRectangle*>(AShape) && AShape->SelectedHotId > 3;
        const bool wire = dynamic_cast<TMyLinkLine*>(AShape) != nullptr;
        // A handle index at or beyond the point count has no point to read, so the press position
        // is kept.
        if (!wire && !side && AShape->SelectedHotId < AShape->GetPointsCount())
            m.OrgPt = rounded(AShape->GetPointInZoom(AShape->SelectedHotId));
        if (Action() == TActionTools::dtSelecting && Cad.ResizeEnable())
            StartPress(TActionTools::dtResizing);
        else if (Action() == TActionTools::dtRotateSelecting && Cad.RotateEnable() && AShape->RotateEnable())
            StartPress(TActionTools::dtRotating);
        // Taken even when resizing or rotating is disabled, so a press on a handle does not fall
        // through to dragging or to another shape.
        return true;
    }
    const bool hasCaption = !AShape->MultiInfo().isEmpty() || !AShape->Info().isEmpty();
    if (hasCaption && AShape->IsOnTextOutPoint(m.OrgPt) && !AShape->Locked()) {
        // Both points start on the caption point, so the offset is zero until the mouse moves.
        m.OrgPt = m.MovPt = rounded(AShape->PointToZoom(AShape->TextOutPoint));
        if (Action() == TActionTools::dtSelecting)
            StartPress(TActionTools::dtDraggingTextoutPoint);
        return true;
    }
    return false;
}

void TSelectGesture::pressOnSelected(TMyShape* s, TShiftState Shift)
{
    TMouseState& m = Mouse();
    WorkingShape() = s;
    // Shift takes the shape out of the selection and stops here: no drag starts and no selection
    // event is raised.
    if (Shift & ssShift) {
        Cad.RemoveWorkingShape(s);
        return;
    }
    TCanvas& canvas = *Cad.ControlCanvas();
    const TMyRect big = Cad.GetShapesLTRBInZoom({s});
    const TPoint bl(Round(big.Left), Round(big.Top)), br(Round(big.Right), Round(big.Bottom));
    // The first shape in z-order under the press that lies within the pressed one.
    const auto small = [&](TMyShape* c) {
        // The pressed shape and its direct children do not count as a smaller shape inside it.
        if (c == s || c->ParentShapeNo == s->ShapeNo)
            return false;
        if (!Cad.OperateAllLayer() && c->LayerId != Cad.CurrentLayerId())
            return false;
        if (!c->IsClickedMe(canvas, m.OrgPt) || !Cad.IsShapeInRect(bl, br, c))
            return false;
        // A hit on a child of another group is recorded as that child's parent, and the search
        // ends there.
        m.SmallShape = c->HasParentShape() ? Cad.GetShapeByNo(c->ParentShapeNo) : c;
        return true;
    };
    std::vector<uint32_t> near;
    if (KeptRootsNear(Cad, m.OrgPt, near)) {
        // The kept bounds name only roots, so their trees are expanded to let children be found,
        // as in the walk over MyShapes below.
        for (TMyShape* c : TreesOf(Cad, near))
            if (small(c))
                break;
    } else {
        for (const auto& up : Cad.MyShapes())
            if (small(up.get()))
                break;
    }
    if (m.SmallShape == s)
        m.SmallShape = nullptr;
    if (Cad.ActionTool() != TActionTools::dtBrowse)
        StartPress(TActionTools::dtDragging);
    // The same shape as old and new tells the handler that an already selected shape was pressed
    // again.
    if (Cad.OnShapeSelected)
        Cad.OnShapeSelected(s, s);
    if (s->OnClick)
        s->OnClick(s);
}

void TSelectGesture::pressElsewhere(TShiftState Shift)
{
    const TPoint at = Mouse().OrgPt;
    TMyShape* previous = Cad.WorkingShapes.empty() ? nullptr : Cad.WorkingShapes.front();
    // Raised before the search, so the old shape is reported as left even if nothing new is found.
    // A plain press on another shape raises the event a second time with both shapes.
    if (previous && Cad.OnShapeSelected)
        Cad.OnShapeSelected(previous, nullptr);
    TMyShape* junction = nullptr;
    TMyShape* other = nullptr;
    // From the top of the z-order down: a junction dot under the press wins over any
    // other shape, else the topmost shape hit.
    const auto ask = [&](TMyShape* c) {
        // Selected shapes were already tested by Down, children are reached through their root,
        // and shapes on hidden layers cannot be picked.
        if (c->HasParentShape() || Cad.IndexOfWorkingShape(c) >= 0 || !Cad.IsVisibleLayerByID(c->LayerId))
            return;
        if (!Cad.OperateAllLayer() && c->LayerId != Cad.CurrentLayerId())
            return;
        const bool isJunction = dynamic_cast<TMyLineLinkLine*>(c) != nullptr;
        // Once an ordinary shape is found, only junctions further down are still tested. This is
        // why the loops below stop at a junction but not at the first hit.
        if (!isJunction && other)
            return;
        if (Cad.HitTestShapeTree(c, at))
            (isJunction ? junction : other) = c;
    };
    const TShapeList& shapes = Cad.MyShapes();
    std::vector<uint32_t> near;
    if (KeptRootsNear(Cad, at, near)) {
        // Walked backwards to match the fallback loop, which runs from the highest index, the top
        // of the z-order, down.
        for (auto it = near.rbegin(); it != near.rend() && !junction; ++it)
            ask(shapes[*it].get());
    } else {
        for (int i = int(shapes.size()) - 1; i >= 0 && !junction; --i)
            ask(shapes[size_t(i)].get());
    }
    TMyShape* taken = junction ? junction : other;
    if (!taken) {
        Cad.ClearWorkingShapes();
        RepaintView();
        return;
    }
    WorkingShape() = taken;
    // With Shift the shape joins the selection, reported with no previous shape, and no drag
    // starts.
    if (Shift & ssShift) {
        Cad.AddWorkingShape(taken);
        if (Cad.OnShapeSelected)
            Cad.OnShapeSelected(nullptr, taken);
        RepaintView();
        return;
    }
    Cad.ClearWorkingShapes();
    Cad.AddWorkingShape(taken);
    WorkingShape() = taken;
    // This condition and the one after OnShapeSelected are opposites, so OnClick runs once: before
    // the selection event for an ordinary shape replacing another, after it for a junction or a
    // first selection.
    if (!junction && previous && taken->OnClick)
        taken->OnClick(taken);
    if (Cad.OnShapeSelected)
        Cad.OnShapeSelected(previous, taken);
    if ((junction || !previous) && taken->OnClick)
        taken->OnClick(taken);
    RepaintView();
    // The press that selects also starts the drag, so a shape can be picked and moved in one
    // motion.
    if (Cad.ActionTool() != TActionTools::dtBrowse)
        StartPress(TActionTools::dtDragging);
}

void TSelectGesture::Move(TShiftState, int& X, int& Y)
{
    if (!rubberBand())
        return;
    if (Cad.MouseEffect()) {
        TCursor cursor = crCross;
        // The first selected shape that asks for something other than the cross decides the
        // cursor.
        for (TMyShape* s : Cad.WorkingShapes) {
            cursor = s->GetMouseCursor(X, Y);
            if (cursor != crCross)
                break;
        }
        Cad.SetCursor(cursor);
    }
    // With a button held the hovered shape stays as it was, so no enter or leave events come
    // during a drag.
    if (!Mouse().Down)
        hover(X, Y);
}

void TSelectGesture::hover(int X, int Y)
{
    TCanvas& canvas = *Cad.ControlCanvas();
    const TShapeList& shapes = Cad.MyShapes();
    TMyShape* hit = nullptr;
    const auto hits = [&](TMyShape* c) {
        return !c->HasParentShape() && c->Visible() && c->IsClickedMe(canvas, TPoint(X, Y));
    };
    // The kept painted bounds name the shapes near the pointer.
    std::vector<uint32_t> near;
    if (KeptRootsNear(Cad, TPoint(X, Y), near)) {
        // The entries index MyShapes; going backwards finds the topmost shape first.
        for (auto it = near.rbegin(); it != near.rend() && !hit; ++it)
            if (TMyShape* c = shapes[*it].get(); hits(c))
                hit = c;
    } else {
        for (int i = int(shapes.size()) - 1; i >= 0 && !hit; --i)
            if (TMyShape* c = shapes[size_t(i)].get(); hits(c))
                hit = c;
    }
    enterLeave(hit);
}

void TSelectGesture::enterLeave(TMyShape* AShape)
{
    if (Cad.ActionTool() == TActionTools::dtBrowse)
        return;
    TMouseState& m = Mouse();
    // Enter is raised before leave, and HoverShape changes only after both, so each handler still
    // sees the old one there. A null shape means the pointer is over nothing and can only cause a
    // leave.
    if (AShape && AShape != m.HoverShape && Cad.OnMouseEnterShape)
        Cad.OnMouseEnterShape(AShape);
    if (m.HoverShape && m.HoverShape != AShape && Cad.OnMouseLeaveShape)
        Cad.OnMouseLeaveShape(m.HoverShape);
    m.HoverShape = AShape;
    // The hint is compared by text, so moving between shapes with equal captions does not show it
    // again.
    if (AShape && Cad.ShowHint && m.Hint != AShape->Caption()) {
        m.Hint = AShape->Caption();
        Cad.Host().ShowHintAtCursor(m.Hint);
    }
}

void TSelectGesture::Drag(TShiftState, int X, int Y)
{
    if (!rubberBand())
        return;
    TMouseState& m = Mouse();
    TCanvas& canvas = *Cad.ControlCanvas();
    SetDragOutlinePen(canvas);
    // Drawing the old rectangle a second time removes it, so MovPt must not change before this
    // call.
    canvas.Rectangle(m.OrgPt.X, m.OrgPt.Y, m.MovPt.X, m.MovPt.Y);
    m.MovPt = TPoint(X, Y);
    canvas.Rectangle(m.OrgPt.X, m.OrgPt.Y, m.MovPt.X, m.MovPt.Y);
}

void TSelectGesture::Up(TMouseButton, TShiftState, int, int)
{
    if (!rubberBand())
        return;
    const TMouseState& m = Mouse();
    TCanvas& canvas = *Cad.ControlCanvas();
    SetDragOutlinePen(canvas);
    // The rectangle's last outline goes before the selection shows.
    if (m.OrgPt != m.MovPt)
        canvas.Rectangle(m.OrgPt.X, m.OrgPt.Y, m.MovPt.X, m.MovPt.Y);
    const auto take = [&](TMyShape* s) {
        if (s->HasParentShape() || !s->Visible())
            return;
        if (!Cad.OperateAllLayer() && s->LayerId != Cad.CurrentLayerId())
            return;
        if (Cad.IsShapeInRect(m.OrgPt, m.MovPt, s))
            Cad.AddWorkingShape(s);
    };
    // A shape inside the rectangle has its points there, within its painted bounds. A
    // shape without points counts as lying at the origin: a rectangle over it walks.
    const int l = std::min(m.OrgPt.X, m.MovPt.X), t = std::min(m.OrgPt.Y, m.MovPt.Y);
    // The mouse may have been dragged in any direction, while the lookup needs ordered edges. From
    // (200,150) to (120,90) gives l 120, t 90, r 200, b 150.
    const int r = std::max(m.OrgPt.X, m.MovPt.X), b = std::max(m.OrgPt.Y, m.MovPt.Y);
    const TShapeList& shapes = Cad.MyShapes();
    std::vector<uint32_t> inside;
    const bool overOrigin = l <= 0 && t <= 0 && r >= 0 && b >= 0;
    // The slightly enlarged rectangle, here 118, 88, 203, 153, only gathers candidates; take still
    // tests each against the exact points.
    if (!overOrigin && KeptRootsIn(Cad, TRect(l - 2, t - 2, r + 3, b + 3), inside)) {
        for (uint32_t no : inside)
            take(shapes[no].get());
    } else {
        for (const auto& up : shapes)
            take(up.get());
    }
    // Only the selection changed, so the measured bounds can be kept.
    RepaintView();
}

} // namespace tarvok
