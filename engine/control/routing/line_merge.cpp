// Joining lines drawn end to end: while the line tool moves, the line end under the mouse
// is marked as a link point is; a new straight line whose start and end lie on ends of two
// other lines replaces them and itself by one polyline through all their points.
#include "engine/control/mycad.h"
#include "engine/control/paint/control_overlays.h"

#include "engine/control/mouse/hit_candidates.h"

#include "engine/shapes/lines.h"
#include "platform/gdi/xor_overlay.h"

namespace tarvok {

namespace {
// A top-level, visible, unlocked line or polyline on a visible layer: a line inside a group
// would leave the group behind with a child taken away.
bool isJoinableLine(const TMyCAD& cad, const TMyShape* s)
{
    if (!s || s->GetPointsCount() < 2 || s->HasParentShape() || !s->Visible() || s->Locked() ||
        !cad.IsVisibleLayerByID(s->LayerId))
        return false;
    const QString cls = s->ClassName();
    return cls == QLatin1String("TMyLine") || cls == QLatin1String("TMyPolyLine");
}

// The joined polyline looks as the first line did and lies on its layer.
void takeStyle(TMyShape& joined, const TMyShape& S)
{
    joined.SetPen(S.Pen());
    joined.SetBrush(S.Brush());
    joined.LayerId = S.LayerId;
    joined.UserData().Assign(S.UserData());
    auto* to = dynamic_cast<TMyLine*>(&joined);
    const auto* from = dynamic_cast<const TMyLine*>(&S);
    if (to && from) {
        to->SetArrowAngle(from->ArrowAngle());
        to->SetArrowLength(from->ArrowLength());
        to->SetArrowOffset(from->ArrowOffset());
        to->SetArrowStyle(from->ArrowStyle());
    }
}
} // namespace

// Forgets the highlighted link point or line end and takes its mark off the control.
void TMyCAD::ResetHotLink()
{
    mcHotLinkShape = nullptr;
    mcHotLinkId = -1;
    // The overlay holds nothing but the one mark.
    if (FOverlays.ClearHotLink())
        RepaintOverlay();
}

// Marks that end of the line (none: no mark).
void TMyCAD::setLineEndHighlight(TMyShape* ALine, int APointNo)
{
    // The same end stays marked; another end, even with the same index on another line,
    // takes the mark over.
    if (ALine == mcHotLinkShape && (!ALine || APointNo == mcHotLinkId))
        return;
    ResetHotLink();
    if (!ALine)
        return;
    if (TCanvas* canvas = HotLinkCanvas())
        ALine->DrawHotLinkMark(*canvas, ALine->GetPointInZoom(APointNo));
    SetHotLink(ALine, APointNo);
}

// The first plain line or polyline, in list order, with an end under the screen point
// (its id and point index, else -1, -1). The end found is marked as a highlighted link
// point is; the mark moves with the end found, or goes when there is none.
bool TMyCAD::FindLineEndAtPoint(TPoint APoint, int& AShapeId, int& APointNo)
{
    // The shape being drawn is not in the list, so it never finds its own ends.
    // Only top-level lines join: the roots the kept bounds name near the point hold them all.
    std::vector<uint32_t> near;
    const bool found = KeptRootsNear(*this, APoint, near)
                           ? FindLineEndInDrawing(*this, APoint, nullptr, near, AShapeId, APointNo)
                           : FindLineEndInDrawing(*this, APoint, nullptr, AShapeId, APointNo);
    setLineEndHighlight(found ? GetShapeByID(AShapeId) : nullptr, APointNo);
    return found;
}

// A new line of the drawing whose start and end were recorded on ends of two different
// lines: one polyline through the points of both (recorded as added) replaces them
// (each recorded as deleted) and the new line (not recorded); the polyline is selected.
// Its id, or -1 with nothing changed (no such ends, a line end gone or locked).
int TMyCAD::MergeNewLine(TMyLine& ALine)
{
    if (!isStored(ALine) || ALine.startMergeShapeId < 0 || ALine.endMergeShapeId < 0 ||
        ALine.startMergeShapeId == ALine.endMergeShapeId)
        return -1;
    TMyShape* S = GetShapeByID(ALine.startMergeShapeId);
    TMyShape* E = GetShapeByID(ALine.endMergeShapeId);
    // A locked line cannot be deleted: joining it would leave it beside its own copy.
    if (!isJoinableLine(*this, S) || !isJoinableLine(*this, E) || S == &ALine || E == &ALine)
        return -1;

    // The list runs through S up to where the new line starts, then on through E from where
    // it ends; the new line's own stroke is the step from S to E.
    std::vector<TMyPoint> points;
    points.reserve(size_t(S->GetPointsCount() + E->GetPointsCount()));
    const auto take = [this, &points](const TMyShape& s, bool forward) {
        const int n = s.GetPointsCount();
        for (int k = 0; k < n; ++k)
            // The code path reads points in the axis mode; the mode's mapping is its own inverse.
            points.push_back(GetMyPointByMode(s.GetPointInZoom(forward ? k : n - 1 - k)));
    };
    take(*S, ALine.startMergeShapePointNo != 0);
    take(*E, ALine.endMergeShapePointNo == 0);

    const int sId = S->ShapeId, eId = E->ShapeId, lId = ALine.ShapeId;
    const int id = AddShapeByCode(TDrawTool::SpPolyLine, QStringLiteral("Shape%1").arg(NextShapeId), points, 0.0,
                                  QString());
    if (id < 0)
        return -1;
    // The step that adds it was recorded as it came; its style is S's before anything paints.
    if (TMyShape* joined = GetShapeByID(id))
        takeStyle(*joined, *S);
    DeleteShapeById(sId, true);
    DeleteShapeById(eId, true);
    DeleteShapeById(lId, false);
    // The joined polyline is what the user just drew: it is the selection, as a new shape is.
    // The store followed the three it removed.
    if (TMyShape* joined = GetShapeByID(id)) {
        ClearWorkingShapes();
        AddWorkingShape(joined);
        RepaintShapes({joined});
    } else {
        RepaintView();
    }
    return id;
}

} // namespace tarvok
