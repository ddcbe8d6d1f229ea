// The selection: top-level shapes in the order they were picked, each once; and mirroring
// a shape with its children, which shapes ask for through their flip flags.
#include "engine/control/mycad.h"

#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_tree.h"

#include <algorithm>
#include <unordered_set>

namespace tarvok {

void TMyCAD::AddWorkingShape(TMyShape* AShape)
{
    TMyShape* top = GetTopParentShape(AShape);
    if (top && IndexOfWorkingShape(top) < 0)
        WorkingShapes.push_back(top);
}

// Every paint draws the handles of the selection; a shape that leaves it needs one more
// paint to lose them.
void TMyCAD::RemoveWorkingShape(TMyShape* AShape)
{
    const auto it = std::find(WorkingShapes.begin(), WorkingShapes.end(), AShape);
    if (it != WorkingShapes.end()) {
        WorkingShapes.erase(it);
        RepaintView();
    }
    if (WorkingShape == AShape)
        WorkingShape = nullptr;
    if (ChildWorkingShape == AShape)
        ChildWorkingShape = nullptr;
}

// The same as removing every entry in turn, in one pass: undo and paste clear selections
// of thousands of shapes.
void TMyCAD::ClearWorkingShapes()
{
    for (const TMyShape* s : WorkingShapes) {
        if (WorkingShape == s)
            WorkingShape = nullptr;
        if (ChildWorkingShape == s)
            ChildWorkingShape = nullptr;
    }
    if (!WorkingShapes.empty()) {
        WorkingShapes.clear();
        RepaintView();
    }
}

int TMyCAD::IndexOfWorkingShape(const TMyShape* AShape) const
{
    for (size_t i = WorkingShapes.size(); i-- > 0;)
        if (WorkingShapes[i] == AShape)
            return int(i);
    return -1;
}

TMyShape* TMyCAD::GetSelectedShape() const { return WorkingShapes.size() == 1 ? WorkingShapes.front() : nullptr; }

namespace {
// Adds every top-level shape the test accepts, each once. One look-up set serves the whole
// walk: asking the selection list for each shape would cost the square of the drawing.
template <typename Accept>
void addTopShapes(std::vector<TMyShape*>& selection, const TShapeList& shapes, Accept accept)
{
    std::unordered_set<const TMyShape*> selected(selection.begin(), selection.end());
    for (const auto& s : shapes)
        if (!s->HasParentShape() && accept(*s) && selected.insert(s.get()).second)
            selection.push_back(s.get());
}
} // namespace

// Every top-level shape (of the layer) joins the selection; handles drawn, no repaint.
void TMyCAD::SelectAllShapes()
{
    addTopShapes(WorkingShapes, FStore.Shapes(), [](const TMyShape&) { return true; });
    RepaintView();
}

void TMyCAD::SelectAllShapesByLayerId(int ALayerID)
{
    if (GetLayerNoById(FCurrentLayerId) < 0)
        return;
    addTopShapes(WorkingShapes, FStore.Shapes(), [ALayerID](const TMyShape& s) { return s.LayerId == ALayerID; });
    RepaintView();
}

// False when no shape has the id; otherwise selects it, fires OnShapeSelected, repaints.
bool TMyCAD::SelectShapeByCode(int ShapeId, bool RemovePrevSelectedShape)
{
    TMyShape* shape = GetShapeByID(ShapeId);
    if (!shape)
        return false;
    if (RemovePrevSelectedShape)
        ClearWorkingShapes();
    AddWorkingShape(shape);
    if (OnShapeSelected)
        OnShapeSelected(WorkingShapes.empty() ? nullptr : WorkingShapes.front(), shape);
    RepaintView();
    return true;
}

// The selection SelectShapeByCode(id, false) for each id in turn would leave, in one
// pass; OnShapeSelected fires once, for the last shape found. The number found.
// Asking the selection list whether each shape is already in it would cost the square of
// the list; the wizard selects thousands of symbols it has just placed.
int TMyCAD::SelectShapesByCode(const std::vector<int>& ShapeIds)
{
    std::unordered_set<const TMyShape*> selected(WorkingShapes.begin(), WorkingShapes.end());
    TMyShape* last = nullptr;
    int found = 0;
    for (int id : ShapeIds) {
        TMyShape* shape = GetShapeByID(id);
        if (!shape)
            continue;
        ++found;
        last = shape;
        TMyShape* top = GetTopParentShape(shape);
        if (top && selected.insert(top).second)
            WorkingShapes.push_back(top);
    }
    if (last && OnShapeSelected)
        OnShapeSelected(WorkingShapes.empty() ? nullptr : WorkingShapes.front(), last);
    if (last)
        RepaintView();
    return found;
}

void TMyCAD::DeSelectedAllShapesByCode()
{
    ClearWorkingShapes();
    RepaintView();
}

bool TMyCAD::areTheyBrother(const TMyShape* AShape, const TMyShape* BShape) const
{
    return AShape && BShape && AShape->HasParentShape() && BShape->HasParentShape()
        && AShape->ParentShapeNo == BShape->ParentShapeNo;
}

void TMyCAD::flipTree(TMyShape* AShape, bool horizontal)
{
    if (!AShape || dynamic_cast<TMyLinkLine*>(AShape))
        return;
    TUndoStep(*this, TUndoAction::Change, {AShape}).Commit();
    std::vector<TMyShape*> order = CollectDescendants(*this, *AShape, TTreeOrder::ChildrenFirst);
    order.push_back(AShape);
    for (TMyShape* s : order) {
        if (s->Locked())
            continue;
        horizontal ? s->FlipHoriz() : s->FlipVert();
    }
    RerouteLinkLines(AShape);
}

// Mirrors a shape and its children (children first, locked ones skipped), one undo step.
void TMyCAD::FlipHoriz(TMyShape* AShape) { flipTree(AShape, true); }
void TMyCAD::FlipVert(TMyShape* AShape) { flipTree(AShape, false); }

} // namespace tarvok
