// The release of the mouse: a shape being drawn takes its point and may be complete, a
// selection rectangle selects what lies inside it, and dragged shapes move for good.
#include "engine/control/mycad.h"

#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/xor_overlay.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

namespace tarvok {

void TMyCAD::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (bMouseDown) {
        if (ChildWorkingShape && msOrgPt == msMovPt) {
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
            FActionTool = LastAction;
            Repaint();
            if (OnMouseUp)
                OnMouseUp(this, Button, Shift, X, Y);
            return;
        }
        ChildWorkingShape = nullptr;
        if (SmallShape && msOrgPt == msMovPt) {
            TMyShape* previous = WorkingShape;
            TMyShape* small = SmallShape;
            ClearWorkingShapes();
            AddWorkingShape(small);
            SmallShape = nullptr;
            WorkingShape = small;
            endPress();
            FActionTool = LastAction;
            Repaint();
            if (OnShapeSelected)
                OnShapeSelected(previous, small);
            if (small->OnClick)
                small->OnClick(small);
            if (OnMouseUp)
                OnMouseUp(this, Button, Shift, X, Y);
            return;
        }
        SmallShape = nullptr;
        switch (FActionTool) {
        case TActionTools::dtDrawing:
            if (Button == TMouseButton::mbLeft)
                completeShape(Button, Shift);
            break;
        case TActionTools::dtSelecting:
        case TActionTools::dtRotateSelecting: {
            TCanvas& canvas = *ControlCanvas();
            SetDragOutlinePen(canvas);
            // The rectangle's last outline goes before the selection shows.
            if (msOrgPt != msMovPt)
                canvas.Rectangle(msOrgPt.X, msOrgPt.Y, msMovPt.X, msMovPt.Y);
            for (const auto& up : FStore.Shapes()) {
                TMyShape* s = up.get();
                if (s->HasParentShape() || !s->Visible())
                    continue;
                if (!FOperateAllLayer && s->LayerId != FCurrentLayerId)
                    continue;
                if (IsShapeInRect(msOrgPt, msMovPt, s))
                    AddWorkingShape(s);
            }
            Repaint();
            break;
        }
        case TActionTools::dtDragging: dropShapes(); break;
        case TActionTools::dtDragWhole: dropWhole(); break;
        case TActionTools::dtResizing: resizingMouseUp(Shift); break;
        case TActionTools::dtRotating: rotatingMouseUp(); break;
        case TActionTools::dtDraggingTextoutPoint: textoutMouseUp(); break;
        case TActionTools::dtPolylinePolygonPointRemoving: pointRemovingMouseUp(); break;
        case TActionTools::dtPolylinePolygonPointAdding: pointAddingMouseUp(); break;
        default:
            // Browsing changes nothing on release.
            break;
        }
        endPress();
    }
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TMyCAD::endPress()
{
    bMouseDown = false;
    ReleaseCursorClipArea();
    // Previews belong to the press: a drawing in progress keeps its rubber band, everything
    // else was drawn twice or is cleared here, so that no stale outline stays on screen.
    if (!m_newShape && FOverlay && !FOverlay->IsEmpty()) {
        FOverlay->Clear();
        Host().RepaintAll();
    }
    RepaintOverlay();
}

void TMyCAD::completeShape(TMouseButton Button, TShiftState Shift)
{
    TMyShape* shape = m_newShape.get();
    if (!shape)
        return;
    Global_Changed = true;
    if (FShapeTool != TDrawTool::SpLinkLine)
        SnapPoint(msMovPt.X, msMovPt.Y);
    ApplyShiftConstraint(Shift, shape, msMovPt, msOrgPt);
    if (!shape->IsCreateComplete(Button, msMovPt))
        return;
    shape->ShapeNo = GetShapesCount();
    shape->ShapeId = NextShapeId;
    shape->SetName(QStringLiteral("Shape") + QString::number(shape->ShapeId));
    ReleaseCursorClipArea();
    if (!FDisableTextInput)
        EnterTextForShape(shape);
    FitTextBoxToPoints(shape);
    std::unique_ptr<TMyShape> owned = std::move(m_newShape);
    WorkingShape = nullptr;
    // The creation preview is gone with the shape; the shape paints itself from now on.
    if (FOverlay)
        FOverlay->Clear();
    if (!AddShape(std::move(owned), false, false)) {
        Host().RepaintAll();
        return;
    }
    ClearWorkingShapes();
    AddWorkingShape(shape);
    shape->FinishCreate(msOrgPt, msMovPt);
    // A wire ended on another wire was recorded by the split, after the wire it cut.
    bool recorded = false;
    if (auto* wire = dynamic_cast<TMyLinkLine*>(shape))
        recorded = finishLinkLineByMouse(*wire, msMovPt);
    ResetHotLink();
    if (OnShapeAdded) {
        TMyShape* reported = shape;
        OnShapeAdded(reported, GetShapesCount());
    }
    // A plain line drawn from the end of one line to the end of another joins them; the
    // join records its own steps and takes the new line away.
    auto* line = shape->ClassName() == QLatin1String("TMyLine") ? static_cast<TMyLine*>(shape) : nullptr;
    const bool joins = line && FMergeLineShape && line->startMergeShapeId >= 0 && line->endMergeShapeId >= 0 &&
                       line->startMergeShapeId != line->endMergeShapeId;
    const bool joined = joins && MergeNewLine(*line) >= 0;   // the line is gone when joined
    if (!joined && !recorded)
        RecordUndoStep(TUndoAction::Add, {shape});
    if (FReturnToSelecting) {
        if (OnActionToolToSelecting)
            OnActionToolToSelecting();
        FActionTool = LastAction;
        FShapeTool = TDrawTool::SpSelecting;
    }
    Repaint();
}

void TMyCAD::dropShapes()
{
    Global_Changed = true;
    ApplyDragMode(msOrgPt, msMovPt);
    int dx = msMovPt.X - msOrgPt.X, dy = msMovPt.Y - msOrgPt.Y;
    // A shape whose outline never followed the mouse does not jump on release either.
    const bool movable = WorkingShape && !WorkingShape->Locked() && WorkingShape->DragEnable();
    if ((dx != 0 || dy != 0) && movable && !WorkingShapes.empty()) {
        if (FSnap || FSnapShape) {
            TRect r = selectionPixelBounds();
            r = TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
            SnapDraggedRect(r, msMovPt.X, msMovPt.Y);
            ApplyDragMode(msOrgPt, msMovPt);
            dx = msMovPt.X - msOrgPt.X;
            dy = msMovPt.Y - msOrgPt.Y;
        }
        std::vector<TMyShape*> moved;
        for (TMyShape* s : WorkingShapes)
            if (!s->Locked())
                moved.push_back(s);
        if ((dx != 0 || dy != 0) && !moved.empty()) {
            RecordUndoStep(TUndoAction::Change, moved, TUndoKeeps::Place);
            // Everything moves first, then the wires follow once: a wire moved with the
            // symbols at both its ends keeps its route.
            for (TMyShape* s : moved)
                MoveShapeTree(s, dx, dy);
            RerouteLinkLines(moved);
        }
        if (OnShapeMouseDragged && WorkingShape) {
            const TPoint p = GetPointByMode(msMovPt);
            TPoint to = p;
            OnShapeMouseDragged(WorkingShape, GetPointByMode(msOrgPt), to);
            if (to != p) {
                // The handler's point is in the axis mode; a move right or down there may
                // be a move left or up on the control.
                const TPoint back = GetPointByMode(to);
                const int ex = back.X - msMovPt.X, ey = back.Y - msMovPt.Y;
                for (TMyShape* s : moved)
                    MoveShapeTree(s, ex, ey);
                RerouteLinkLines(moved);
            }
        }
        FActionTool = LastAction;
        repaintMoved(moved);
        return;
    }
    FActionTool = LastAction;
    Repaint();
}

void TMyCAD::dropWhole()
{
    Global_Changed = true;
    ApplyDragMode(msOrgPt, msMovPt);
    const int dx = msMovPt.X - msOrgPt.X, dy = msMovPt.Y - msOrgPt.Y;
    if (dx != 0 || dy != 0) {
        const std::vector<TMyShape*> shapes = wholeDragShapes();
        for (TMyShape* s : shapes)
            MoveShapeTree(s, dx, dy);
        RerouteLinkLines(shapes);
        if (OnWholeDragged)
            OnWholeDragged();
    }
    Repaint();
}

void TMyCAD::EnterTextForShape(TMyShape* AShape)
{
    auto* text = dynamic_cast<TMyText*>(AShape);
    if (!text)
        return;
    QStringList lines;
    if (!AskForText(lines))
        return;
    // One break after every line, so that typed empty lines at the end are kept too.
    QString typed;
    for (const QString& l : lines)
        typed += l + QLatin1Char('\n');
    text->TakeTypedText(typed);
}

void TMyCAD::FitTextBoxToPoints(TMyShape* AShape)
{
    if (!dynamic_cast<TMyText*>(AShape) || AShape->GetPointsCount() < 4)
        return;
    const TMyRect r = MyPointsBounds(AShape->ThePoints);
    AShape->ThePoints[0] = {r.Left, r.Top};
    AShape->ThePoints[1] = {r.Right, r.Top};
    AShape->ThePoints[2] = {r.Right, r.Bottom};
    AShape->ThePoints[3] = {r.Left, r.Bottom};
}

void TMyCAD::CancelDrawing()
{
    if (!m_newShape)
        return;
    if (WorkingShape == m_newShape.get())
        WorkingShape = nullptr;
    m_newShape.reset();
    if (FOverlay && !FOverlay->IsEmpty()) {
        FOverlay->Clear();
        Host().RepaintAll();
    }
    if (bMouseDown) {
        bMouseDown = false;
        ReleaseCursorClipArea();
    }
}

void TMyCAD::ClosePolygon()
{
    TMyShape* shape = m_newShape.get();
    if (!shape || shape->ClassName() != QLatin1String("TMyPolygon") || shape->GetPointsCount() <= 2)
        return;
    const TPoint last = msMovPt;
    MouseDown(TMouseButton::mbLeft, 0, last.X, last.Y);
    const TMyPoint first = shape->GetPointInZoom(0);
    const TPoint p(Round(first.X), Round(first.Y));
    msMovPt = p;
    MouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
}

void TMyCAD::KeyDown(int Key, TShiftState)
{
    if (Key == VK_ESCAPE_KEY) {
        CancelDrawing();
    } else if (Key == VK_DELETE_KEY && !bMouseDown && !m_newShape && !WorkingShapes.empty()) {
        DeleteSelectedShapes();
        Repaint();
    }
}

} // namespace tarvok
