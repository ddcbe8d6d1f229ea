// Attaching connection-line ends to link points, the link point search under the mouse,
// and connections made and queried from code. Both sides of a connection change together:
// the line's end fields and the shape's LinkShapesNo.
#include "engine/control/routing/connector_attach.h"

#include "engine/control/mycad.h"

#include "engine/control/mouse/hit_candidates.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"

#include <algorithm>
#include <unordered_set>

namespace tarvok {

void AttachLineEnd(TMyCAD& ACad, TMyLinkLine& ALine, bool AtStart, int32_t SpNo, int32_t SpPtId)
{
    const int32_t old = AtStart ? ALine.StartSpNo() : ALine.EndSpNo();
    const int32_t other = AtStart ? ALine.EndSpNo() : ALine.StartSpNo();
    AtStart ? ALine.SetStart(SpNo, SpPtId) : ALine.SetEnd(SpNo, SpPtId);
    // A line not yet in the drawing is listed by no shape.
    if (ACad.GetShapeByNo(ALine.ShapeNo) != &ALine)
        return;
    // A shape lists a line once, however many of its ends sit on it.
    if (old >= 0 && old != other && old != SpNo)
        if (TMyShape* s = ACad.GetShapeByNo(old))
            s->RemoveLinkShapeNo(uint32_t(ALine.ShapeNo));
    if (SpNo >= 0)
        if (TMyShape* s = ACad.GetShapeByNo(SpNo))
            s->AddLinkShapeNo(uint32_t(ALine.ShapeNo));
}

// AEnd 0: the start, 1: the end; put on the link point under the screen point, or freed.
// Both shapes' LinkShapesNo follow; the points stay.
void TMyCAD::AttachLinkLineEnd(TMyLinkLine& ALine, int AEnd, TPoint APoint)
{
    int no = -1, id = -1;
    if (!FindLinkPointAtPoint(APoint, no, id) || GetShapeByNo(no) == &ALine)
        no = id = -1;
    AttachLineEnd(*this, ALine, AEnd == 0, no, id);
}

// The first link point within 5 pixels of the screen point, in list order, of a shape
// that is not selected or is the only one selected.
bool TMyCAD::FindLinkPointAtPoint(TPoint APoint, int& AShapeNo, int& ALinkPtId)
{
    AShapeNo = ALinkPtId = -1;
    // With several shapes selected, selected ones are skipped: a dragged group does not
    // connect to itself.
    std::unordered_set<const TMyShape*> selected;
    if (WorkingShapes.size() > 1)
        selected.insert(WorkingShapes.begin(), WorkingShapes.end());
    // Every shape with link points that misses the point takes the highlight away, so the
    // first one that has the point under it is the one marked.
    const auto ask = [&](TMyShape* s) {
        if (s->GetLinkPointsCount() == 0 || selected.count(s))
            return false;
        const int id = s->FindHotLinkPoint(APoint);
        if (id < 0)
            return false;
        AShapeNo = s->ShapeNo;
        ALinkPtId = id;
        return true;
    };
    // Link points lie within their shapes' painted bounds: the trees near the point hold
    // every one within reach, in list order.
    std::vector<uint32_t> near;
    if (KeptRootsNear(*this, APoint, near)) {
        for (TMyShape* s : TreesOf(*this, near))
            if (ask(s))
                return true;
        // A miss anywhere in the drawing takes the highlight away; the shapes near the
        // point may have no link points to do it.
        if (mcHotLinkShape)
            ResetHotLink();
        return false;
    }
    for (const auto& s : FStore.Shapes())
        if (ask(s.get()))
            return true;
    return false;
}

std::unique_ptr<TMyLinkLine> NewLinkLine(TMyCAD& ACad, const QString& AName)
{
    auto line = std::make_unique<TMyLinkLine>(&ACad);
    line->ShapeId = ACad.NextShapeId;
    line->ShapeNo = ACad.GetShapesCount();
    line->LayerId = ACad.CurrentLayerId();
    line->SetName(AName.isNull() ? QStringLiteral("Shape%1").arg(line->ShapeId) : AName);
    return line;
}

// A routed line between two link points; its id, or -1 with nothing created.
int TMyCAD::CreateLink(const QString& ALinkShapeName, TMyShape* SrcShape, int SrcLinkPtId, TMyShape* DestShape,
                       int DestLinkPtId)
{
    if (!SrcShape || !DestShape || !isStored(*SrcShape) || !isStored(*DestShape))
        return -1;
    if (SrcLinkPtId < 0 || SrcLinkPtId >= SrcShape->GetLinkPointsCount() || DestLinkPtId < 0 ||
        DestLinkPtId >= DestShape->GetLinkPointsCount())
        return -1;
    std::unique_ptr<TMyLinkLine> owned = NewLinkLine(*this, ALinkShapeName);
    TMyLinkLine* L = owned.get();
    RouteLinkLine(nullptr, *L, SrcShape, SrcShape->GetLinkPointInZoom(SrcLinkPtId), DestShape,
                  DestShape->GetLinkPointInZoom(DestLinkPtId), dNone);
    // The shapes list the line only once it is in the drawing, under its real number.
    L->SetStart(-1, -1);
    L->SetEnd(-1, -1);
    if (!AddShape(std::move(owned), true, false))
        return -1;
    AttachLineEnd(*this, *L, true, SrcShape->ShapeNo, SrcLinkPtId);
    AttachLineEnd(*this, *L, false, DestShape->ShapeNo, DestLinkPtId);
    TMyShape* added = L;
    if (OnShapeAdded)
        OnShapeAdded(added, GetShapesCount());
    TUndoStep(*this, TUndoAction::Add, {L}).Commit();
    ClearWorkingShapes();
    AddWorkingShape(L);
    // Only the new wire and the link lists changed: the symbols stand where they stood,
    // and the next wire is routed round them as they are kept.
    RepaintShapes({L});
    return L->ShapeId;
}

// The id of a connection line attached to both shapes, -1 when none.
int TMyCAD::IsLinked(const TMyShape* AShape, const TMyShape* BShape) const
{
    if (!AShape || !BShape)
        return -1;
    for (uint32_t no : AShape->LinkShapesNo)
        if (std::find(BShape->LinkShapesNo.begin(), BShape->LinkShapesNo.end(), no) != BShape->LinkShapesNo.end())
            if (const TMyShape* line = GetShapeByNo(int(no)))
                return line->ShapeId;
    return -1;
}

} // namespace tarvok
