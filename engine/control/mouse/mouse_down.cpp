// A press of the mouse on the drawing control: it starts a shape or adds its next point,
// or picks what the release and the moves in between will select or drag.
#include "engine/control/mycad.h"

#include "engine/shapes/curves.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

namespace tarvok {

void TMyCAD::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || FActionTool == TActionTools::dtClose)
        return;
    if ((Shift & ssDouble) && FActionTool != TActionTools::dtDrawing)
        return;
    msOrgPt = msMovPt = TPoint(X, Y);
    bMouseDown = true;
    ChildWorkingShape = nullptr;
    SmallShape = nullptr;
    switch (FActionTool) {
    case TActionTools::dtDrawing: drawingMouseDown(Shift, X, Y); break;
    case TActionTools::dtSelecting:
    case TActionTools::dtRotateSelecting:
    case TActionTools::dtBrowse: selectingMouseDown(Shift); break;
    default: break;
    }
    RepaintOverlay();
}

void TMyCAD::drawingMouseDown(TShiftState Shift, int X, int Y)
{
    TCanvas& canvas = *ControlCanvas();
    SetRubberBandPen(canvas);
    ClearWorkingShapes();
    LastAction = FReturnToSelecting ? TActionTools::dtSelecting : TActionTools::dtDrawing;
    const TPoint press(X, Y);
    SnapPoint(X, Y);
    msOrgPt = msMovPt = TPoint(X, Y);
    if (!m_newShape) {
        m_newShape = CreateShapeByTool(FShapeTool);
        // A tool whose shape class is not built into this editor draws nothing.
        if (!m_newShape) {
            bMouseDown = false;
            return;
        }
        m_newShape->ShapeNo = GetShapesCount();
        m_newShape->LayerId = FCurrentLayerId;
        WorkingShape = m_newShape.get();
        // A wire starts on the link point under the press itself: the grid must not pull
        // the press off the point the user aimed at.
        if (auto* wire = dynamic_cast<TMyLinkLine*>(WorkingShape))
            AttachLinkLineEnd(*wire, 0, press);
        else if (m_newShape->ClassName() == QLatin1String("TMyLine"))
            static_cast<TMyLine*>(WorkingShape)->RecordMergeEnd(true, msMovPt);
    }
    TMyShape* shape = m_newShape.get();
    WorkingShape = shape;
    const bool appendsToLast =
        dynamic_cast<TMyPolyLine*>(shape) != nullptr;   // polylines, polygons, free lines
    if (shape->GetPointsCount() > 0) {
        const TMyPoint anchor = shape->GetPointInZoom(appendsToLast ? shape->GetPointsCount() - 1 : 0);
        ApplyShiftConstraint(Shift, shape, msMovPt, TPoint(Round(anchor.X), Round(anchor.Y)));
    }
    shape->AddPointByMouse(msMovPt);
    msMovPt = TPoint(X, Y);
    const TMyPoint last = shape->GetPointInZoom(shape->GetPointsCount() - 1);
    msOrgPt = TPoint(Round(last.X), Round(last.Y));
    if (auto* spline = dynamic_cast<TMyBLine*>(shape))
        splineMouseDown(*spline, canvas);
    else if (appendsToLast)
        shape->DrawCreating(canvas, msOrgPt, msMovPt);
}

// The spline's preview that followed the mouse ended at the click. Drawn once more in that
// form, with the click standing in for the moving end, it erases itself; the next move
// draws the curve through the new point.
void TMyCAD::splineMouseDown(TMyBLine& ASpline, TCanvas& ACanvas)
{
    const int n = ASpline.GetPointsCount();
    if (n == 1) {
        ASpline.DrawCreating(ACanvas, msOrgPt, msMovPt);
    } else if (n == 2) {
        // The single point's handle gives way to the preview of the curve. A click on the
        // first point moves the new one now, so the next preview and its erasure agree.
        ASpline.DrawCreatingHot(ACanvas, 0);
        if (ASpline.SeparateFirstPoints()) {
            const TMyPoint last = ASpline.GetPointInZoom(1);
            msOrgPt = msMovPt = TPoint(Round(last.X), Round(last.Y));
        }
    } else {
        ASpline.IsPath = true;
        ASpline.DrawCreating(ACanvas, msOrgPt, msMovPt);
        ASpline.IsPath = false;
    }
}

void TMyCAD::selectingMouseDown(TShiftState Shift)
{
    TCanvas& canvas = *ControlCanvas();
    SetDragOutlinePen(canvas);
    LastAction = FActionTool;
    // A child of a selected group under the press shows its own handles on a click.
    for (TMyShape* s : WorkingShapes) {
        if (dynamic_cast<TMyFreeLine*>(s))
            break;
        for (int no : s->ChildShapesNo)
            if (TMyShape* child = GetShapeByNo(no); child && child->IsClickedMe(canvas, msOrgPt))
                ChildWorkingShape = child;
        if (handleEditingMouseDown(s))
            return;
    }
    const std::vector<TMyShape*> selected = WorkingShapes;
    for (TMyShape* s : selected) {
        if (!HitTestShapeTree(s, msOrgPt))
            continue;
        WorkingShape = s;
        if (Shift & ssShift) {
            RemoveWorkingShape(s);
            return;
        }
        const TMyRect big = GetShapesLTRBInZoom({s});
        const TPoint bl(Round(big.Left), Round(big.Top)), br(Round(big.Right), Round(big.Bottom));
        for (const auto& up : FStore.Shapes()) {
            TMyShape* c = up.get();
            if (c == s || c->ParentShapeNo == s->ShapeNo)
                continue;
            if (!FOperateAllLayer && c->LayerId != FCurrentLayerId)
                continue;
            if (!c->IsClickedMe(canvas, msOrgPt) || !IsShapeInRect(bl, br, c))
                continue;
            SmallShape = c->HasParentShape() ? GetShapeByNo(c->ParentShapeNo) : c;
            break;
        }
        if (SmallShape == s)
            SmallShape = nullptr;
        if (FActionTool != TActionTools::dtBrowse)
            FActionTool = TActionTools::dtDragging;
        if (OnShapeSelected)
            OnShapeSelected(s, s);
        if (s->OnClick)
            s->OnClick(s);
        return;
    }
    TMyShape* previous = WorkingShapes.empty() ? nullptr : WorkingShapes.front();
    if (previous && OnShapeSelected)
        OnShapeSelected(previous, nullptr);
    TMyShape* junction = nullptr;
    TMyShape* other = nullptr;
    for (int i = GetShapesCount() - 1; i >= 0 && !junction; --i) {
        TMyShape* c = FStore.Shapes()[size_t(i)].get();
        if (c->HasParentShape() || IndexOfWorkingShape(c) >= 0 || !IsVisibleLayerByID(c->LayerId))
            continue;
        if (!FOperateAllLayer && c->LayerId != FCurrentLayerId)
            continue;
        const bool isJunction = dynamic_cast<TMyLineLinkLine*>(c) != nullptr;
        if (!isJunction && other)
            continue;
        if (!HitTestShapeTree(c, msOrgPt))
            continue;
        (isJunction ? junction : other) = c;
    }
    TMyShape* taken = junction ? junction : other;
    if (!taken) {
        ClearWorkingShapes();
        repaintView();
        return;
    }
    WorkingShape = taken;
    if (Shift & ssShift) {
        AddWorkingShape(taken);
        if (OnShapeSelected)
            OnShapeSelected(nullptr, taken);
        repaintView();
        return;
    }
    ClearWorkingShapes();
    AddWorkingShape(taken);
    WorkingShape = taken;
    if (!junction && previous && taken->OnClick)
        taken->OnClick(taken);
    if (OnShapeSelected)
        OnShapeSelected(previous, taken);
    if ((junction || !previous) && taken->OnClick)
        taken->OnClick(taken);
    repaintView();
    if (FActionTool != TActionTools::dtBrowse)
        FActionTool = TActionTools::dtDragging;
}

} // namespace tarvok
