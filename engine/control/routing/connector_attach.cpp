// Attaching connection-line ends to link points, the link point search under the mouse,
// and connections made and queried from code. Both sides of a connection change together:
// the line's end fields and the shape's LinkShapesNo.
#include "engine/control/mycad.h"

#include "engine/control/mouse/hit_candidates.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"

#include <algorithm>
#include <unordered_set>

namespace tarvok {

void TMyCAD::attachEnd(TMyLinkLine& ALine, bool AtStart, int32_t SpNo, int32_t SpPtId)
{
    const int32_t old = AtStart ? ALine.StartSpNo() : ALine.EndSpNo();
    const int32_t other = AtStart ? ALine.EndSpNo() : ALine.StartSpNo();
    AtStart ? ALine.SetStart(SpNo, SpPtId) : ALine.SetEnd(SpNo, SpPtId);
    if (!isStored(ALine))
        return;
    // A shape lists a line once, however many of its ends sit on it.
    if (old >= 0 && old != other && old != SpNo)
        if (TMyShape* s = GetShapeByNo(old))
            s->RemoveLinkShapeNo(uint32_t(ALine.ShapeNo));
    if (SpNo >= 0)
        if (TMyShape* s = GetShapeByNo(SpNo))
            s->AddLinkShapeNo(uint32_t(ALine.ShapeNo));
}

void TMyCAD::AttachLinkLineEnd(TMyLinkLine& ALine, int AEnd, TPoint APoint)
{
    int no = -1, id = -1;
    if (!FindLinkPointAtPoint(APoint, no, id) || GetShapeByNo(no) == &ALine)
        no = id = -1;
    attachEnd(ALine, AEnd == 0, no, id);
}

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

std::unique_ptr<TMyLinkLine> TMyCAD::newLinkLine(const QString& AName)
{
    auto line = std::make_unique<TMyLinkLine>(this);
    line->ShapeId = NextShapeId;
    line->ShapeNo = GetShapesCount();
    line->LayerId = FCurrentLayerId;
    line->SetName(AName.isNull() ? QStringLiteral("Shape%1").arg(line->ShapeId) : AName);
    return line;
}

int TMyCAD::CreateLink(const QString& ALinkShapeName, TMyShape* SrcShape, int SrcLinkPtId, TMyShape* DestShape,
                       int DestLinkPtId)
{
    if (!SrcShape || !DestShape || !isStored(*SrcShape) || !isStored(*DestShape))
        return -1;
    if (SrcLinkPtId < 0 || SrcLinkPtId >= SrcShape->GetLinkPointsCount() || DestLinkPtId < 0 ||
        DestLinkPtId >= DestShape->GetLinkPointsCount())
        return -1;
    std::unique_ptr<TMyLinkLine> owned = newLinkLine(ALinkShapeName);
    TMyLinkLine* L = owned.get();
    RouteLinkLine(nullptr, *L, SrcShape, SrcShape->GetLinkPointInZoom(SrcLinkPtId), DestShape,
                  DestShape->GetLinkPointInZoom(DestLinkPtId), dNone);
    // The shapes list the line only once it is in the drawing, under its real number.
    L->SetStart(-1, -1);
    L->SetEnd(-1, -1);
    if (!AddShape(std::move(owned), true, false))
        return -1;
    attachEnd(*L, true, SrcShape->ShapeNo, SrcLinkPtId);
    attachEnd(*L, false, DestShape->ShapeNo, DestLinkPtId);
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
