// Z-order and grouping: exchanging places, bringing a shape to the front or sending it
// back (whole or one top-level shape at a time), and grouping and ungrouping. A shape's
// drawing order is decided by its top-level ancestor, so only top-level places are passed;
// children stay where they are in the list.
#include "engine/control/mycad.h"

#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape_tree.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace tarvok {

// Exchanges the places of two shapes; every relation follows.
void TMyCAD::SwapShapes(TMyShape* A, TMyShape* B)
{
    if (!A || !B || A == B || !isStored(*A) || !isStored(*B) || storeBusy())
        return;
    std::vector<int32_t> newNo(FStore.Shapes().size());
    std::iota(newNo.begin(), newNo.end(), 0);
    std::swap(newNo[size_t(A->ShapeNo)], newNo[size_t(B->ShapeNo)]);
    applyOrder(newNo);
}

TMyShape* TMyCAD::NextTopLevelAbove(int AShapeNo) const
{
    for (int i = std::max(AShapeNo + 1, 0); i < GetShapesCount(); ++i)
        if (!FStore.Shapes()[size_t(i)]->HasParentShape())
            return FStore.Shapes()[size_t(i)].get();
    return nullptr;
}

TMyShape* TMyCAD::NextTopLevelBelow(int AShapeNo) const
{
    for (int i = std::min(AShapeNo, GetShapesCount()) - 1; i >= 0; --i)
        if (!FStore.Shapes()[size_t(i)]->HasParentShape())
            return FStore.Shapes()[size_t(i)].get();
    return nullptr;
}

// The step is recorded before the change, so that its copy holds the place the shape
// comes back to. The kept bounds follow the list's new order by themselves.
void TMyCAD::BringToFront(TMyShape* AShape, bool NeedSave)
{
    if (!AShape || !isStored(*AShape) || storeBusy())
        return;
    if (NeedSave)
        TUndoStep(*this, TUndoAction::BringToFront, {AShape}).Commit();
    moveInZOrder(AShape, GetShapesCount() - 1);
    RepaintShapes({AShape});
}

void TMyCAD::BringToFrontByStep(TMyShape* AShape, bool NeedSave)
{
    if (!AShape || !isStored(*AShape) || storeBusy())
        return;
    if (NeedSave)
        TUndoStep(*this, TUndoAction::BringToFrontByStep, {AShape}).Commit();
    if (TMyShape* above = NextTopLevelAbove(AShape->ShapeNo))
        SwapShapes(AShape, above);
    RepaintShapes({AShape});
}

void TMyCAD::SendToBack(TMyShape* AShape, bool NeedSave)
{
    if (!AShape || !isStored(*AShape) || storeBusy())
        return;
    if (NeedSave)
        TUndoStep(*this, TUndoAction::SendToBack, {AShape}).Commit();
    moveInZOrder(AShape, 0);
    RepaintShapes({AShape});
}

void TMyCAD::SendToBackByStep(TMyShape* AShape, bool NeedSave)
{
    if (!AShape || !isStored(*AShape) || storeBusy())
        return;
    if (NeedSave)
        TUndoStep(*this, TUndoAction::SendToBackByStep, {AShape}).Commit();
    if (TMyShape* below = NextTopLevelBelow(AShape->ShapeNo))
        SwapShapes(AShape, below);
    RepaintShapes({AShape});
}

// A new group of the shapes on the current layer; its id, or -1 when refused.
int TMyCAD::GroupShapes(const std::vector<TMyShape*>& AShapes, bool NeedSave)
{
    FFailure = TCadError();
    if (storeBusy())
        return -1;
    std::vector<TMyShape*> members;
    std::unordered_set<const TMyShape*> seen;
    for (TMyShape* s : AShapes)
        if (s && isStored(*s) && seen.insert(s).second)
            members.push_back(s);
    if (members.empty())
        return -1;
    for (const TMyShape* s : members) {
        // A shape that already belongs to a group cannot get a second parent.
        if (!s->Visible() || s->LayerId != members.front()->LayerId || s->HasParentShape())
            return -1;
    }
    std::unique_ptr<TMyShape> group = CreateShapeByClassName(QStringLiteral("TMyGroup"), this);
    const TMyRect b = GetShapesLTRBInZoom(members);
    group->AddPoint({b.Left, b.Top});
    group->AddPoint({b.Right, b.Top});
    group->AddPoint({b.Right, b.Bottom});
    group->AddPoint({b.Left, b.Bottom});
    group->ShapeNo = GetShapesCount();
    group->ShapeId = NextShapeId;
    group->SetName(QStringLiteral("Shape") + QString::number(group->ShapeId));
    group->CenterPoint = group->ComputeCenterPoint(4);
    group->TextOutPoint = {group->CenterPoint.X, MyPointsBounds(group->ThePoints).Bottom + 10};
    group->ParentShapeNo = -1;
    TMyShape* raw = group.get();
    if (!AddShape(std::move(group), false, false))
        return -1;
    for (TMyShape* s : members) {
        raw->ChildShapesNo.push_back(uint32_t(s->ShapeNo));
        s->ParentShapeNo = raw->ShapeNo;
    }
    std::sort(raw->ChildShapesNo.begin(), raw->ChildShapesNo.end());
    if (NeedSave)
        TUndoStep(*this, TUndoAction::Group, {raw}).Commit();
    ClearWorkingShapes();
    AddWorkingShape(raw);
    WorkingShape = raw;
    members.push_back(raw);
    RepaintShapes(members);
    return raw->ShapeId;
}

int TMyCAD::GroupWorkingShape()
{
    const std::vector<TMyShape*> selection = WorkingShapes;
    return GroupShapes(selection, true);
}

// A locked group is left whole: its delete would be refused and leave an empty frame
// behind its freed children.
void TMyCAD::UnGroupShape(TMyShape* AShape, bool NeedSaved)
{
    if (!AShape || !isStored(*AShape) || AShape->HasParentShape() || !AShape->HasChildShapes() || AShape->Locked()
        || storeBusy())
        return;
    ClearWorkingShapes();
    if (NeedSaved)
        TUndoStep(*this, TUndoAction::Ungroup, {AShape}).Commit();
    std::vector<TMyShape*> freed;
    for (uint32_t no : AShape->ChildShapesNo) {
        TMyShape* child = GetShapeByNo(int(no));
        if (child && child->ParentShapeNo == AShape->ShapeNo) {
            child->ParentShapeNo = -1;
            freed.push_back(child);
        }
    }
    AShape->ChildShapesNo.clear();
    DeleteShapeById(AShape->ShapeId, false);
    // The freed children are trees of their own now, painted where the group painted them.
    RepaintShapes(freed);
}

} // namespace tarvok
