// The bounded undo list: recording a step as complete copies of the shapes it concerns,
// and taking the newest step back. A change is undone in place with every field of the
// shape's class; deleted shapes and ungrouped groups come back at their own places, with
// their ids, on their own layers; z-order changes return the shape to its former place.
#include "engine/control/mycad.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_tree.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tarvok {

namespace {
// What a step copies of the shapes given to it.
enum class TRecordKind { Tree, Alone, Ungroup, First, None };

TRecordKind recordKind(const QString& action)
{
    struct Row {
        const char* action;
        TRecordKind kind;
    };
    static constexpr Row kRows[] = {
        {ACT_DELETE, TRecordKind::Tree},
        {ACT_CHANGE, TRecordKind::Tree},
        {ACT_ADD, TRecordKind::Alone},
        {ACT_UNGROUP, TRecordKind::Ungroup},
        {ACT_GROUP, TRecordKind::First},
        {ACT_BRINGTOFRONT, TRecordKind::First},
        {ACT_BRINGTOFRONTBYSTEP, TRecordKind::First},
        {ACT_SENDTOBACK, TRecordKind::First},
        {ACT_SENDTOBACKBYSTEP, TRecordKind::First},
    };
    for (const Row& r : kRows)
        if (action == QLatin1String(r.action))
            return r.kind;
    return TRecordKind::None;
}

// The numbers that tie a live shape to others; a restored change keeps them.
struct TLiveRelations {
    int32_t ShapeNo = 0;
    int32_t ParentShapeNo = -1;
    TMyShapeNo ChildShapesNo;
    TMyShapeNo LinkShapesNo;
    int32_t Ends[4] = {-1, -1, -1, -1};

    explicit TLiveRelations(const TMyShape& s)
        : ShapeNo(s.ShapeNo), ParentShapeNo(s.ParentShapeNo), ChildShapesNo(s.ChildShapesNo),
          LinkShapesNo(s.LinkShapesNo)
    {
        if (const auto* line = dynamic_cast<const TMyLinkLine*>(&s)) {
            Ends[0] = line->StartSpNo();
            Ends[1] = line->StartSpPtId();
            Ends[2] = line->EndSpNo();
            Ends[3] = line->EndSpPtId();
        }
    }
    void PutBack(TMyShape& s) const
    {
        s.ShapeNo = ShapeNo;
        s.ParentShapeNo = ParentShapeNo;
        s.ChildShapesNo = ChildShapesNo;
        s.LinkShapesNo = LinkShapesNo;
        if (auto* line = dynamic_cast<TMyLinkLine*>(&s)) {
            line->SetStart(Ends[0], Ends[1]);
            line->SetEnd(Ends[2], Ends[3]);
        }
    }
};

bool lists(const TMyShapeNo& numbers, int32_t no)
{
    return no >= 0 && std::find(numbers.begin(), numbers.end(), uint32_t(no)) != numbers.end();
}
} // namespace

// ---- recording ----

void TMyCAD::PushtoUndoRedoShapeList(const std::vector<TMyShape*>& AShapes, const QString& Action)
{
    if (FUndoRedoSize == 0)
        return;
    const TRecordKind kind = recordKind(Action);
    std::vector<TMyShape*> given;
    for (TMyShape* s : AShapes)
        if (s && isStored(*s))
            given.push_back(s);
    // A change re-routes the wires attached to the changed shapes; the step keeps them too,
    // so that undoing it gives back their points exactly rather than a new route.
    if (Action == QLatin1String(ACT_CHANGE)) {
        for (TMyLinkLine* line : GetAttachedLinkLines(given))
            if (std::find(given.begin(), given.end(), line) == given.end())
                given.push_back(line);
    }
    std::vector<const TMyShape*> order;
    switch (kind) {
    case TRecordKind::Tree:
        for (auto it = given.rbegin(); it != given.rend(); ++it) {
            order.push_back(*it);
            for (const TMyShape* d : CollectDescendants(*this, **it, TTreeOrder::ParentFirst))
                order.push_back(d);
        }
        break;
    case TRecordKind::Alone:
        order.assign(given.rbegin(), given.rend());
        break;
    case TRecordKind::Ungroup:
        if (!given.empty()) {
            const TMyShape* group = given.front();
            order.push_back(group);
            if (!group->HasParentShape())
                for (uint32_t no : group->ChildShapesNo)
                    if (const TMyShape* child = GetShapeByNo(int(no)))
                        order.push_back(child);
        }
        break;
    case TRecordKind::First:
        if (!given.empty())
            order.push_back(given.front());
        break;
    case TRecordKind::None: break;
    }

    std::vector<TSavedShape> records;
    records.reserve(order.size());
    for (const TMyShape* s : order) {
        std::unique_ptr<TMyShape> copy = CloneShape(*s);
        if (!copy)
            continue;
        // Lines attached to a deleted shape come back free; the copy names none.
        copy->LinkShapesNo.clear();
        records.push_back({0, s->Name(), std::move(copy), Action});
    }
    // An unknown action or a step without shapes keeps the older steps as they are.
    if (records.empty())
        return;
    trimUndoSteps(int(FUndoRedoSize) - 1);
    const int32_t step = GetUndoStepsCount();
    for (TSavedShape& r : records) {
        r.SavedUndoRedoId = step;
        FUndoRedoShapes.push_back(std::move(r));
    }
}

int TMyCAD::GetUndoStepsCount() const
{
    return FUndoRedoShapes.empty() ? 0 : FUndoRedoShapes.back().SavedUndoRedoId + 1;
}

void TMyCAD::trimUndoSteps(int keep)
{
    if (keep <= 0) {
        FUndoRedoShapes.clear();
        return;
    }
    const int steps = GetUndoStepsCount();
    if (steps <= keep)
        return;
    const int32_t drop = steps - keep;
    while (!FUndoRedoShapes.empty() && FUndoRedoShapes.front().SavedUndoRedoId < drop)
        FUndoRedoShapes.pop_front();
    for (TSavedShape& r : FUndoRedoShapes)
        r.SavedUndoRedoId -= drop;
}

void TMyCAD::ClearAllUndoStuff() { FUndoRedoShapes.clear(); }

void TMyCAD::RecordUndoStep(const char* Action, const std::vector<TMyShape*>& Shapes)
{
    PushtoUndoRedoShapeList(Shapes, QString::fromLatin1(Action));
}

void TMyCAD::ClearUndoRecords() { ClearAllUndoStuff(); }

void TMyCAD::RenumberUndoRecords(const std::vector<int32_t>& newNo)
{
    for (TSavedShape& r : FUndoRedoShapes) {
        TMyShapeNo& links = r.SavedShape->LinkShapesNo;
        if (links.empty())
            continue;
        size_t out = 0;
        for (uint32_t no : links)
            if (no < newNo.size() && newNo[no] >= 0)
                links[out++] = uint32_t(newNo[no]);
        links.resize(out);
    }
}

// ---- taking a step back ----

int TMyCAD::PopFromUndoRedoShapeList()
{
    if (FUndoRedoSize == 0 || FUndoRedoShapes.empty() || storeBusy())
        return -1;
    ClearWorkingShapes();
    WorkingShape = nullptr;
    ChildWorkingShape = nullptr;

    // The step leaves the list first: what undoing it does (deleting shapes) renumbers the
    // records still listed.
    const int32_t step = FUndoRedoShapes.back().SavedUndoRedoId;
    auto first = FUndoRedoShapes.end();
    while (first != FUndoRedoShapes.begin() && std::prev(first)->SavedUndoRedoId == step)
        --first;
    std::vector<TSavedShape> records(std::make_move_iterator(first), std::make_move_iterator(FUndoRedoShapes.end()));
    FUndoRedoShapes.erase(first, FUndoRedoShapes.end());

    const QString& action = records.back().SavedAction;
    if (action == QLatin1String(ACT_ADD)) {
        std::vector<char> remove(FMyShapes.size(), 0);
        int marked = 0;
        m_storeBusy = true;
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            markForDelete(it->SavedShape->ShapeId, remove, marked);
        if (marked)
            removeMarked(remove);
        m_storeBusy = false;
    } else if (action == QLatin1String(ACT_DELETE)) {
        std::vector<const TMyShape*> saved;
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            saved.push_back(it->SavedShape.get());
        recreateSaved(saved, {});
    } else if (action == QLatin1String(ACT_CHANGE)) {
        std::vector<TMyShape*> restored;
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            undoChange(*it->SavedShape);
            if (TMyShape* live = GetShapeByID(it->SavedShape->ShapeId))
                restored.push_back(live);
        }
        // Lines saved in the step come back exactly; the others follow their shapes.
        RerouteLinkLines(restored, restored);
    } else if (action == QLatin1String(ACT_GROUP)) {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (TMyShape* group = GetShapeByID(it->SavedShape->ShapeId))
                UnGroupShape(group, false);
    } else if (action == QLatin1String(ACT_UNGROUP)) {
        // The old group comes back whole (class, style, angle, data, id and place) around
        // those of its former children that are still top-level.
        std::vector<const TMyShape*> group;
        std::vector<const TMyShape*> children;
        for (const TSavedShape& r : records) {
            const TMyShape* s = r.SavedShape.get();
            if (group.empty() && !s->HasParentShape() && s->HasChildShapes())
                group.push_back(s);
            else
                children.push_back(s);
        }
        bool anyChild = false;
        for (const TMyShape* c : children)
            if (const TMyShape* live = GetShapeByID(c->ShapeId); live && !live->HasParentShape())
                anyChild = true;
        if (!group.empty() && anyChild)
            recreateSaved(group, children);
    } else {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            undoZOrder(*it->SavedShape);
    }
    Repaint();
    return GetUndoStepsCount() - 1;
}

void TMyCAD::undoChange(const TMyShape& saved)
{
    TMyShape* live = GetShapeByID(saved.ShapeId);
    if (!live)
        return;
    const TLiveRelations keep(*live);
    const QString oldName = live->Name();
    if (!CopyShapeValues(*live, saved))
        return;
    keep.PutBack(*live);
    restoreFreedEnds(*live, saved);
    live->SetOwner(this);
    live->SelectedHotId = -1;
    if (GetLayerNoById(live->LayerId) < 0)
        live->LayerId = FCurrentLayerId;
    if (live->Name() != oldName)
        ShapeRenamed(*live, oldName);
}

// An end that was attached when the step was recorded and is free now (its piece was cut
// off by a split, or the end was dragged loose) goes back onto its link point, both sides.
void TMyCAD::restoreFreedEnds(TMyShape& live, const TMyShape& saved)
{
    auto* line = dynamic_cast<TMyLinkLine*>(&live);
    const auto* was = dynamic_cast<const TMyLinkLine*>(&saved);
    if (!line || !was)
        return;
    const auto valid = [this, line](int32_t no, int32_t pt) {
        const TMyShape* s = GetShapeByNo(no);
        return s && s != line && pt >= 0 && pt < s->GetLinkPointsCount();
    };
    if (line->StartSpNo() < 0 && valid(was->StartSpNo(), was->StartSpPtId()))
        attachEnd(*line, true, was->StartSpNo(), was->StartSpPtId());
    if (line->EndSpNo() < 0 && valid(was->EndSpNo(), was->EndSpPtId()))
        attachEnd(*line, false, was->EndSpNo(), was->EndSpPtId());
}

void TMyCAD::undoZOrder(const TMyShape& saved)
{
    if (TMyShape* live = GetShapeByID(saved.ShapeId))
        moveInZOrder(live, saved.ShapeNo);
}

void TMyCAD::recreateSaved(const std::vector<const TMyShape*>& saved, const std::vector<const TMyShape*>& referents)
{
    std::vector<const TMyShape*> live(referents.begin(), referents.end());
    std::vector<const TMyShape*> created;
    std::vector<std::pair<int, std::unique_ptr<TMyShape>>> items;
    std::unordered_set<int32_t> ids;
    for (const TMyShape* s : saved) {
        if (!ids.insert(s->ShapeId).second)
            continue;
        // A locked descendant outlives its group's delete; it is named, not made again.
        if (GetShapeByID(s->ShapeId)) {
            live.push_back(s);
            continue;
        }
        std::unique_ptr<TMyShape> copy = CloneShape(*s);
        if (!copy)
            continue;
        copy->SetOwner(this);
        copy->SelectedHotId = -1;
        copy->ParentShapeNo = -1;
        copy->ChildShapesNo.clear();
        copy->LinkShapesNo.clear();
        if (auto* line = dynamic_cast<TMyLinkLine*>(copy.get()))
            line->RemoveAllLink();
        if (GetLayerNoById(copy->LayerId) < 0)
            copy->LayerId = FCurrentLayerId;
        items.emplace_back(s->ShapeNo, std::move(copy));
        created.push_back(s);
    }
    if (items.empty())
        return;
    const std::vector<int32_t> finalNo = insertShapesAt(std::move(items));
    if (finalNo.empty())
        return;

    // The saved numbers of the step, resolved to the shapes that now stand for them.
    std::unordered_map<int32_t, TMyShape*> now;
    std::unordered_map<const TMyShape*, const TMyShape*> savedOf;
    for (size_t j = 0; j < created.size(); ++j) {
        TMyShape* s = FMyShapes[size_t(finalNo[j])].get();
        now[created[j]->ShapeNo] = s;
        savedOf[s] = created[j];
    }
    for (const TMyShape* r : live)
        if (TMyShape* s = GetShapeByID(r->ShapeId))
            now.emplace(r->ShapeNo, s);
    auto resolve = [&now](int64_t no) -> TMyShape* {
        const auto it = no >= 0 ? now.find(int32_t(no)) : now.end();
        return it == now.end() ? nullptr : it->second;
    };

    // Relations are kept only where both sides agree; a number the step cannot resolve
    // becomes none.
    for (size_t j = 0; j < created.size(); ++j) {
        TMyShape* x = FMyShapes[size_t(finalNo[j])].get();
        const TMyShape* sx = created[j];
        if (TMyShape* p = resolve(sx->ParentShapeNo); p && p != x) {
            if (const auto it = savedOf.find(p); it != savedOf.end()) {
                if (lists(it->second->ChildShapesNo, sx->ShapeNo))
                    x->ParentShapeNo = p->ShapeNo;
            } else {
                x->ParentShapeNo = p->ShapeNo;
                if (!lists(p->ChildShapesNo, x->ShapeNo))
                    p->ChildShapesNo.push_back(uint32_t(x->ShapeNo));
            }
        }
        for (uint32_t no : sx->ChildShapesNo) {
            TMyShape* c = resolve(no);
            if (!c || c == x || c->ShapeNo == x->ParentShapeNo || lists(x->ChildShapesNo, c->ShapeNo))
                continue;
            if (const auto it = savedOf.find(c); it != savedOf.end()) {
                if (it->second->ParentShapeNo == sx->ShapeNo)
                    x->ChildShapesNo.push_back(uint32_t(c->ShapeNo));
            } else if (c->ParentShapeNo < 0 || c->ParentShapeNo == x->ShapeNo) {
                c->ParentShapeNo = x->ShapeNo;
                x->ChildShapesNo.push_back(uint32_t(c->ShapeNo));
            }
        }
    }
    for (int32_t no : finalNo) {
        TMyShape* x = FMyShapes[size_t(no)].get();
        if (const TMyShape* p = GetShapeByNo(x->ParentShapeNo); x->ParentShapeNo >= 0 && (!p || !lists(p->ChildShapesNo, no)))
            x->ParentShapeNo = -1;
        std::erase_if(x->ChildShapesNo, [this, no](uint32_t c) {
            const TMyShape* child = GetShapeByNo(int(c));
            return !child || child->ParentShapeNo != no;
        });
    }
}

} // namespace tarvok
