/*
 * Edits the points of selected lines, polygons and curves on release of the button. Both gestures
 * find the index under the mouse, commit an undo step before touching ThePoints, then recompute
 * the centre, repaint and report to the event handler. Removing needs exactly one selected shape,
 * while adding goes through the whole selection.
 */
#include "engine/control/mouse/point_tool_gestures.h"

#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/curves.h"
#include "engine/shapes/lines.h"

namespace tarvok {

void TPointRemoveGesture::Up(TMouseButton, TShiftState, int, int)
{
    if (Cad.WorkingShapes.size() != 1)
        return;
    TMyShape* s = Cad.WorkingShapes.front();
    const QString cls = s->ClassName();
    const bool polygon = cls == QLatin1String("TMyPolygon");
    if (!polygon && cls != QLatin1String("TMyPolyLine") && cls != QLatin1String("TMyBLine"))
        return;
    int i = s->InWhichHot(Mouse().OrgPt);
    if (i < 0)
        return;
    const int n = s->GetPointsCount();
    // The closing point lies on the first and has no handle of its own: a press there
    // means the first point.
    if (polygon && i == n - 1 && n > 0 && s->ThePoints.front() == s->ThePoints.back())
        i = 0;
    int result = i;
    // A polygon stores its closing point, so a triangle has 4 points and 5 is the least that can
    // lose one; an open line must keep 2. The handler receives the index on success and a negative
    // code on refusal.
    if (polygon && n < 5) {
        result = -8;
    } else if (polygon && i == n - 1) {
        result = -7;
    } else if (!polygon && n < 3) {
        result = -8;
    } else {
        TUndoStep(Cad, TUndoAction::Change, {s}).Commit();
        s->ThePoints.erase(s->ThePoints.begin() + i);
        // Removing the first point must also move the closing one: A B C D A becomes B C D A, then
        // B C D B.
        if (polygon && i == 0)
            s->ThePoints.back() = s->ThePoints.front();
        // The removed index may now name another point or none.
        s->SelectedHotId = -1;
        s->CenterPoint = s->ComputeCenterPoint(4);
        Cad.Global_Changed = true;
        Cad.RerouteLinkLines(s);
    }
    Cad.RepaintShapes({s});
    if (Cad.OnNodeDeleted) {
        TMyShape* reported = s;
        Cad.OnNodeDeleted(reported, result);
    }
}

void TPointAddGesture::Up(TMouseButton, TShiftState, int, int)
{
    const TPoint at = Mouse().MovPt;
    // A copy, since the OnNodeAdded handler may change the selection during the loop.
    const std::vector<TMyShape*> selected = Cad.WorkingShapes;
    for (TMyShape* s : selected) {
        const QString cls = s->ClassName();
        int index = -1;
        if (cls == QLatin1String("TMyPolygon") || cls == QLatin1String("TMyPolyLine")) {
            if (!static_cast<TMyLine*>(s)->GetSegmentAtPoint(index, at) || index < 0)
                continue;
        } else if (cls == QLatin1String("TMyBLine")) {
            if (!static_cast<TMyBLine*>(s)->GetInsertIndex(at, index) || index < 0)
                continue;
        } else {
            continue;
        }
        TUndoStep(Cad, TUndoAction::Change, {s}).Commit();
        const double zoom = Cad.Zoom();
        // Points are stored unzoomed: a click at X 300 with zoom 1.5 is stored as 200.
        s->ThePoints.insert(s->ThePoints.begin() + index, TMyPoint{float(at.X / zoom), float(at.Y / zoom)});
        s->CenterPoint = s->ComputeCenterPoint(4);
        Cad.Global_Changed = true;
        Cad.RepaintShapes({s});
        if (Cad.OnNodeAdded) {
            TMyShape* reported = s;
            Cad.OnNodeAdded(reported, index);
        }
    }
}

} // namespace tarvok
