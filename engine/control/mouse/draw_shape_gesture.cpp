#include "engine/control/mouse/draw_shape_gesture.h"

#include "engine/control/control_host.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/curves.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/xor_overlay.h"

namespace tarvok {

TDrawShapeGesture::~TDrawShapeGesture() = default;

bool TDrawShapeGesture::freeLine() const { return m_shape && dynamic_cast<TMyFreeLine*>(m_shape.get()); }

void TDrawShapeGesture::Down(TShiftState Shift, int X, int Y)
{
    TMouseState& m = Mouse();
    TCanvas& canvas = *Cad.ControlCanvas();
    SetRubberBandPen(canvas);
    Cad.ClearWorkingShapes();
    const TPoint press(X, Y);
    Cad.SnapPoint(X, Y);
    m.OrgPt = m.MovPt = TPoint(X, Y);
    if (!m_shape) {
        m_shape = Cad.CreateShapeByTool(Cad.ShapeTool());
        // A tool whose shape class is not built into this editor draws nothing.
        if (!m_shape) {
            m.Down = false;
            return;
        }
        m_shape->ShapeNo = Cad.GetShapesCount();
        m_shape->LayerId = Cad.CurrentLayerId();
        WorkingShape() = m_shape.get();
        // A wire starts on the link point under the press itself: the grid must not pull
        // the press off the point the user aimed at.
        if (auto* wire = dynamic_cast<TMyLinkLine*>(m_shape.get()))
            Cad.AttachLinkLineEnd(*wire, 0, press);
        else if (m_shape->ClassName() == QLatin1String("TMyLine"))
            static_cast<TMyLine*>(m_shape.get())->RecordMergeEnd(true, m.MovPt);
    }
    TMyShape* shape = m_shape.get();
    WorkingShape() = shape;
    const bool appendsToLast =
        dynamic_cast<TMyPolyLine*>(shape) != nullptr;   // polylines, polygons, free lines
    if (shape->GetPointsCount() > 0) {
        const TMyPoint anchor = shape->GetPointInZoom(appendsToLast ? shape->GetPointsCount() - 1 : 0);
        Cad.ApplyShiftConstraint(Shift, shape, m.MovPt, TPoint(Round(anchor.X), Round(anchor.Y)));
    }
    shape->AddPointByMouse(m.MovPt);
    m.MovPt = TPoint(X, Y);
    const TMyPoint last = shape->GetPointInZoom(shape->GetPointsCount() - 1);
    m.OrgPt = TPoint(Round(last.X), Round(last.Y));
    if (auto* spline = dynamic_cast<TMyBLine*>(shape))
        splineDown(*spline, canvas);
    else if (appendsToLast)
        shape->DrawCreating(canvas, m.OrgPt, m.MovPt);
}

// The spline's preview that followed the mouse ended at the click. Drawn once more in that
// form, with the click standing in for the moving end, it erases itself; the next move
// draws the curve through the new point.
void TDrawShapeGesture::splineDown(TMyBLine& ASpline, TCanvas& ACanvas)
{
    TMouseState& m = Mouse();
    const int n = ASpline.GetPointsCount();
    if (n == 1) {
        ASpline.DrawCreating(ACanvas, m.OrgPt, m.MovPt);
    } else if (n == 2) {
        // The single point's handle gives way to the preview of the curve. A click on the
        // first point moves the new one now, so the next preview and its erasure agree.
        ASpline.DrawCreatingHot(ACanvas, 0);
        if (ASpline.SeparateFirstPoints()) {
            const TMyPoint last = ASpline.GetPointInZoom(1);
            m.OrgPt = m.MovPt = TPoint(Round(last.X), Round(last.Y));
        }
    } else {
        ASpline.IsPath = true;
        ASpline.DrawCreating(ACanvas, m.OrgPt, m.MovPt);
        ASpline.IsPath = false;
    }
}

void TDrawShapeGesture::Move(TShiftState Shift, int& X, int& Y)
{
    if (freeLine())
        return;
    TMouseState& m = Mouse();
    TCanvas& canvas = *Cad.ControlCanvas();
    SetRubberBandPen(canvas);
    TMyShape* drawing = m_shape.get();
    int shapeNo = -1, pointId = -1;
    if (Cad.ShapeTool() == TDrawTool::SpLinkLine) {
        // The link point under the mouse is marked; a wire being drawn shows it as its end.
        Cad.FindLinkPointAtPoint(TPoint(X, Y), shapeNo, pointId);
        if (auto* wire = dynamic_cast<TMyLinkLine*>(drawing))
            wire->SetEnd(shapeNo, pointId);
    } else {
        // Only the mark moves here: the line's end is recorded where it is released.
        if (Cad.ShapeTool() == TDrawTool::SpLine)
            Cad.FindLineEndAtPoint(TPoint(X, Y), shapeNo, pointId);
        Cad.SnapPoint(X, Y);
    }
    if (!drawing)
        return;
    // A routed wire's band is its route, stored in the wire: one routing erases the last
    // band and draws the new one.
    auto* wire = dynamic_cast<TMyLinkLine*>(drawing);
    if (!wire || wire->LinkLineDrawStyle() == TLinkLineDrawStyle::lldsFree)
        drawing->DrawCreating(canvas, m.OrgPt, m.MovPt);
    m.MovPt = TPoint(X, Y);
    Cad.ApplyShiftConstraint(Shift, drawing, m.MovPt, m.OrgPt);
    drawing->DrawCreating(canvas, m.OrgPt, m.MovPt);
    Cad.Host().ShowValueText(drawing->GetSizeText(m.OrgPt, m.MovPt));
    // The wire being drawn tells when it is over another wire it would split.
    if (wire && Cad.MouseEffect())
        Cad.SetCursor(wire->GetMouseCursor(X, Y));
}

void TDrawShapeGesture::Drag(TShiftState, int X, int Y)
{
    // A free line takes every point the held button passes.
    if (!freeLine())
        return;
    TMouseState& m = Mouse();
    TCanvas& canvas = *Cad.ControlCanvas();
    m_shape->DrawCreating(canvas, m.OrgPt, m.MovPt);
    m.MovPt = TPoint(X, Y);
    m_shape->DrawCreating(canvas, m.OrgPt, m.MovPt);
    m_shape->AddPointByMouse(m.MovPt);
    m.OrgPt = m.MovPt;
}

void TDrawShapeGesture::Up(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == TMouseButton::mbLeft)
        complete(Button, Shift, TPoint(X, Y));
}

void TDrawShapeGesture::complete(TMouseButton Button, TShiftState Shift, TPoint Release)
{
    TMyShape* shape = m_shape.get();
    if (!shape)
        return;
    TMouseState& m = Mouse();
    Cad.Global_Changed = true;
    if (Cad.ShapeTool() != TDrawTool::SpLinkLine)
        Cad.SnapPoint(m.MovPt.X, m.MovPt.Y);
    Cad.ApplyShiftConstraint(Shift, shape, m.MovPt, m.OrgPt);
    if (!shape->IsCreateComplete(Button, m.MovPt))
        return;
    shape->ShapeNo = Cad.GetShapesCount();
    shape->ShapeId = Cad.NextShapeId;
    shape->SetName(QStringLiteral("Shape") + QString::number(shape->ShapeId));
    Cad.ReleaseCursorClipArea();
    if (!Cad.DisableTextInput())
        enterText(shape);
    fitTextBox(shape);
    std::unique_ptr<TMyShape> owned = std::move(m_shape);
    WorkingShape() = nullptr;
    // The creation preview is gone with the shape; the shape paints itself from now on.
    Cad.Overlay().Clear();
    if (!Cad.AddShape(std::move(owned), false, false)) {
        Cad.Host().RepaintAll();
        return;
    }
    Cad.ClearWorkingShapes();
    Cad.AddWorkingShape(shape);
    shape->FinishCreate(m.OrgPt, m.MovPt);
    // A wire ended on another wire was recorded by the split, after the wire it cut.
    // Like its start, the wire's end goes onto the link point under the release itself,
    // the one marked while the mouse moved, wherever the grid pulled the click.
    bool recorded = false;
    auto* wire = dynamic_cast<TMyLinkLine*>(shape);
    if (wire)
        recorded = FinishLinkLineByMouse(*wire, Release);
    Cad.ResetHotLink();
    if (Cad.OnShapeAdded) {
        TMyShape* reported = shape;
        Cad.OnShapeAdded(reported, Cad.GetShapesCount());
    }
    // A plain line drawn from the end of one line to the end of another joins them; the
    // join records its own steps and takes the new line away.
    auto* line = shape->ClassName() == QLatin1String("TMyLine") ? static_cast<TMyLine*>(shape) : nullptr;
    const bool joins = line && Cad.MergeLineShape() && line->startMergeShapeId >= 0 && line->endMergeShapeId >= 0 &&
                       line->startMergeShapeId != line->endMergeShapeId;
    const bool joined = joins && Cad.MergeNewLine(*line) >= 0;   // the line is gone when joined
    if (!joined && !recorded)
        TUndoStep(Cad, TUndoAction::Add, {shape}).Commit();
    if (Cad.ReturnToSelecting()) {
        if (Cad.OnActionToolToSelecting)
            Cad.OnActionToolToSelecting();
        ReturnToSelecting();
    }
    // A wire may have split others on its way (the symbols stay where they stood), a join
    // repainted the line it made; a plain new shape changed nothing else.
    if (wire)
        RepaintWires();
    else if (joined)
        Cad.RepaintView();
    else
        Cad.RepaintShapes({shape});
}

void TDrawShapeGesture::enterText(TMyShape* AShape)
{
    auto* text = dynamic_cast<TMyText*>(AShape);
    if (!text)
        return;
    QStringList lines;
    if (!Cad.AskForText(lines))
        return;
    // One break after every line, so that typed empty lines at the end are kept too.
    QString typed;
    for (const QString& l : lines)
        typed += l + QLatin1Char('\n');
    text->TakeTypedText(typed);
}

void TDrawShapeGesture::fitTextBox(TMyShape* AShape)
{
    if (!dynamic_cast<TMyText*>(AShape) || AShape->GetPointsCount() < 4)
        return;
    const TMyRect r = MyPointsBounds(AShape->ThePoints);
    AShape->ThePoints[0] = {r.Left, r.Top};
    AShape->ThePoints[1] = {r.Right, r.Top};
    AShape->ThePoints[2] = {r.Right, r.Bottom};
    AShape->ThePoints[3] = {r.Left, r.Bottom};
}

void TDrawShapeGesture::Cancel()
{
    if (!m_shape)
        return;
    if (WorkingShape() == m_shape.get())
        WorkingShape() = nullptr;
    m_shape.reset();
    DropPreviews();
    TMouseState& m = Mouse();
    if (m.Down) {
        m.Down = false;
        Cad.ReleaseCursorClipArea();
    }
}

} // namespace tarvok
