#include "app/panels/grid_align.h"

#include "app/panels/arrange_geometry.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape.h"

namespace tarvok {

namespace {

bool SnapsPointByPoint(const QString& cls)
{
    return cls == QLatin1String("TMyLine") || cls == QLatin1String("TMyPolyLine") || cls == QLatin1String("TMyRuleLine");
}

struct TPlan {
    TMyShape* Shape = nullptr;
    bool PointByPoint = false;
    TMyPoint Offset; // for a whole move, unzoomed
};

} // namespace

bool AlignShapesToGrid(TMyCAD& cad, const std::vector<TMyShape*>& shapes)
{
    // Worked out first, so that a command that moves nothing leaves no step behind.
    std::vector<TPlan> plan;
    for (TMyShape* s : shapes) {
        if (!s || s->GetPointsCount() == 0)
            continue;
        TPlan p{s, SnapsPointByPoint(s->ClassName()), {}};
        if (p.PointByPoint) {
            if (s->Locked())
                continue;
            bool off = false;
            for (const TMyPoint& pt : s->ThePoints)
                off = off || !(SnapPointToGrid(cad, pt) == TMyPoint{});
            if (!off)
                continue;
        } else {
            const TMyPoint anchor = s->ClassName() == QLatin1String("TMyLinkPoint") ? s->GetCenterPoint() : s->ThePoints.front();
            p.Offset = SnapPointToGrid(cad, anchor);
            if (p.Offset == TMyPoint{} || !MoveChangesTree(cad, *s))
                continue;
        }
        plan.push_back(p);
    }
    if (plan.empty())
        return false;

    // The step keeps the shapes that move (with the wires that follow them), not the whole
    // selection: after Ctrl+A most of a drawing is often on the grid already.
    std::vector<TMyShape*> moved;
    moved.reserve(plan.size());
    for (const TPlan& p : plan)
        moved.push_back(p.Shape);
    TUndoStep step(cad, TUndoAction::Change, moved, TUndoKeeps::Place);
    const double zoom = cad.Zoom();
    for (const TPlan& p : plan) {
        TMyShape& s = *p.Shape;
        if (p.PointByPoint) {
            for (TMyPoint& pt : s.ThePoints) {
                const TMyPoint d = SnapPointToGrid(cad, pt);
                pt = {pt.X + d.X, pt.Y + d.Y};
            }
            s.CenterPoint = s.ComputeCenterPoint(4);
        } else {
            // The tree moves as Move moves it; the wires follow once, below, for all shapes.
            cad.MoveShapeTree(&s, p.Offset.X * zoom, p.Offset.Y * zoom);
        }
    }
    cad.RerouteLinkLines(moved);
    step.Commit();
    cad.RepaintShapes(moved);
    return true;
}

} // namespace tarvok
