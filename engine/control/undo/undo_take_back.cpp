// The control's undo entry points, and taking the newest step back (TUndoTakeBack). A
// change is undone in place with every field of the shape's class; deleted shapes and
// ungrouped groups come back at their own places, with their ids, on their own layers;
// z-order changes return the shape to its former place.
#include "engine/control/undo/undo_take_back.h"

#include "engine/control/mycad.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/undo/undo_links.h"
#include "engine/control/undo/undo_list.h"
#include "engine/control/undo/undo_step.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_tree.h"
#include "platform/sys/huge_pages.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace tarvok {

namespace {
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

} // namespace

// ---- recording ----

// Records one step by the action's name: copies of the shapes as the action needs them,
// taken now and committed at once (ACT_ADD: after adding). The editing operations open a
// TUndoStep round their change instead (undo/undo_step.h), which commits once and only when
// the change happened. Nothing is recorded while UndoRedoSize is 0, for an unknown action or
// no shapes.
void TMyCAD::PushtoUndoRedoShapeList(const std::vector<TMyShape*>& AShapes, const QString& Action)
{
    // An unknown action records nothing.
    if (const std::optional<TUndoAction> action = UndoActionFromName(Action))
        TUndoStep(*this, *action, AShapes).Commit();
}

int TMyCAD::GetUndoStepsCount() const { return FUndoList.StepsCount(); }

// Every record, oldest first.
TUndoRecords TMyCAD::UndoRedoShapes() const { return FUndoList.Records(); }

// The newest step's records, oldest first; none when the list is empty.
std::span<const TSavedShape> TMyCAD::NewestUndoStep() const { return FUndoList.Newest(); }

void TMyCAD::ClearAllUndoStuff()
{
    FUndoList.Clear();
    FKeptBounds.DropParked();
    FStore.DropParked();
}

// ---- taking a step back ----

// Takes back the newest step; returns the number of the step now newest, -1 when none is
// left, none was there or recording is off.
int TMyCAD::PopFromUndoRedoShapeList() { return TUndoTakeBack(*this).Run(); }

int TUndoTakeBack::Run()
{
    TMyCAD& cad = m_cad;
    if (cad.FUndoRedoSize == 0 || cad.FUndoList.IsEmpty() || cad.storeBusy())
        return -1;
    cad.ClearWorkingShapes();
    cad.WorkingShape = nullptr;
    cad.ChildWorkingShape = nullptr;

    // The step leaves the list first: what undoing it does (deleting shapes) renumbers the
    // records still listed.
    TSavedRecords records = cad.FUndoList.TakeNewest();
    // Bounds a delete of most of the drawing set aside are of use only to its own undo.
    std::unique_ptr<TPaintCache> parked = cad.FKeptBounds.TakeParked(records.data());
    cad.FStore.UndoTaking(records.data());
    std::vector<TMyShape*> changedSince;

    // What the step put back, for the paint to measure again; the store follows what
    // it removes and inserts by itself.
    std::vector<TMyShape*> touched;
    const auto takeRestored = [&] {
        for (size_t k = 0; k < records.size(); ++k) {
            // A step over most of a drawing looks a million ids up: each entry is asked
            // for ahead.
            if (k + 8 < records.size())
                cad.FStore.PrefetchId(records[k + 8].SavedShapeId);
            if (TMyShape* s = cad.GetShapeByID(records[k].SavedShapeId))
                touched.push_back(s);
        }
    };
    switch (records.back().SavedAction) {
    case TUndoAction::Add: {
        std::vector<char> remove(cad.FStore.Shapes().size(), 0);
        int marked = 0;
        cad.FStore.SetBusy(true);
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            cad.markForDelete(it->SavedShapeId, remove, marked);
        if (marked)
            cad.removeMarked(remove);
        cad.FStore.SetBusy(false);
        break;
    }
    case TUndoAction::Delete: {
        // The picture kept from the last paint stays, stale where the shapes come back and
        // where the wires they take again lay.
        cad.FKeptBounds.Cache().SetViewFollows(true);
        // The step left the list: its shapes come back themselves.
        std::vector<const TMyShape*> saved;
        std::vector<std::unique_ptr<TMyShape>> owned;
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->SavedShape) {
                saved.push_back(it->SavedShape.get());
                owned.push_back(std::move(it->SavedShape));
            }
        // Most of the drawing coming back (an undo of a delete of all): the next paint
        // measures it whole, as the repaint below would decide at its end; the kept
        // bounds need not follow each step of the way there.
        if (saved.size() > 4096 && saved.size() > cad.FStore.Shapes().size())
            cad.FKeptBounds.Drop();
        TPutBack putBack;
        recreateSaved(saved, {}, &owned, parked ? &putBack : nullptr);
        // The wires the delete left loose lie again where they lay.
        for (const TSavedShape& r : records)
            if (!r.SavedShape && r.SavedPlace)
                change(r);
        std::vector<TMyLinkLine*> rerouted;
        for (TMyLinkLine* line : afterRestore(records, {}, &rerouted))
            touched.push_back(line);
        if (parked && putBack.InPlace) {
            // The trees put back are the ones tidied and measured before the delete, with
            // their wires tidied again above: only the shapes that stayed are named.
            changedSince = std::move(putBack.Stayed);
            touched = changedSince;
            changedSince.insert(changedSince.end(), rerouted.begin(), rerouted.end());
        } else {
            cad.FKeptBounds.KeepRoom(std::move(parked));
            takeRestored();
        }
        break;
    }
    case TUndoAction::Change: {
        std::vector<TMyShape*> restored;
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (TMyShape* live = change(*it))
                restored.push_back(live);
        for (TMyLinkLine* line : afterRestore(records, restored))
            touched.push_back(line);
        takeRestored();
        break;
    }
    case TUndoAction::Group:
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (TMyShape* group = cad.GetShapeByID(it->SavedShape->ShapeId)) {
                for (uint32_t no : group->ChildShapesNo)
                    if (TMyShape* child = cad.GetShapeByNo(int(no)))
                        touched.push_back(child);
                cad.UnGroupShape(group, false);
            }
        break;
    case TUndoAction::Ungroup: {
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
            if (const TMyShape* live = cad.GetShapeByID(c->ShapeId); live && !live->HasParentShape())
                anyChild = true;
        if (!group.empty() && anyChild) {
            recreateSaved(group, children);
            takeRestored();
        }
        break;
    }
    case TUndoAction::BringToFront:
    case TUndoAction::BringToFrontByStep:
    case TUndoAction::SendToBack:
    case TUndoAction::SendToBackByStep:
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            zOrder(*it->SavedShape);
        break;
    }
    cad.RepaintShapes(touched);
    // Every tree is back where it was measured before the delete: only what changed since
    // is measured again.
    if (parked)
        cad.FKeptBounds.GiveBack(std::move(parked), changedSince);
    cad.FKeptBounds.Cache().SetViewFollows(false);
    cad.FStore.DropParked();
    return cad.GetUndoStepsCount() - 1;
}

TMyShape* TUndoTakeBack::change(const TSavedShape& record)
{
    TMyCAD& cad = m_cad;
    TMyShape* live = cad.GetShapeByID(record.SavedShapeId);
    if (!live)
        return nullptr;
    if (const TMyShape* saved = record.SavedShape.get()) {
        const TLiveRelations keep(*live);
        const QString oldName = live->Name();
        if (!CopyShapeValues(*live, *saved))
            return live;
        keep.PutBack(*live);
        live->SetOwner(&cad);
        if (live->Name() != oldName)
            cad.ShapeRenamed(*live, oldName);
    } else {
        // The step kept only what its change touched; the rest of the shape is as it was.
        if (record.SavedPlace)
            record.SavedPlace->PutBack(*live);
        if (record.SavedTexts)
            record.SavedTexts->PutBack(*live);
    }
    live->SelectedHotId = -1;
    if (cad.GetLayerNoById(live->LayerId) < 0)
        live->LayerId = cad.FCurrentLayerId;
    return live;
}

// The step's connections come back on both sides; lines saved in the step come back point
// for point and the others follow their shapes; then a restored line whose attached end is
// off its link point (its shape moved without a step since) is routed onto it again.
std::vector<TMyLinkLine*> TUndoTakeBack::afterRestore(const TSavedRecords& records,
                                                      const std::vector<TMyShape*>& restored,
                                                      std::vector<TMyLinkLine*>* ARerouted)
{
    TMyCAD& cad = m_cad;
    std::vector<TMyLinkLine*> lines;
    if (!records.empty() && records.back().SavedLinks)
        lines = RestoreLinks(cad, *records.back().SavedLinks);
    if (!restored.empty())
        cad.RerouteLinkLines(restored, restored);
    for (TMyLinkLine* line : cad.GetAttachedLinkLines(restored))
        lines.push_back(line);
    std::vector<TMyLinkLine*> rerouted = cad.RerouteEndsOffTheirLinks(lines);
    if (ARerouted)
        ARerouted->swap(rerouted);
    return lines;
}

void TUndoTakeBack::zOrder(const TMyShape& saved)
{
    TMyCAD& cad = m_cad;
    if (TMyShape* live = cad.GetShapeByID(saved.ShapeId))
        cad.moveInZOrder(live, saved.ShapeNo);
}

// Brings saved copies back into the drawing at their former places, ids and layers;
// `referents` are copies of live shapes the restored ones may name as parent or child. With
// AOwned (one entry per saved shape, or empty), a saved shape owned there comes back itself
// instead of as a copy.
void TUndoTakeBack::recreateSaved(const std::vector<const TMyShape*>& saved,
                                  const std::vector<const TMyShape*>& referents,
                                  std::vector<std::unique_ptr<TMyShape>>* AOwned, TPutBack* APutBack)
{
    TMyCAD& cad = m_cad;
    // The saved numbers and relations of each shape made again, read before the shape
    // itself (when it is the saved one) is put in; the children's numbers of them all lie
    // in one list, since most shapes have none and a million come back at once.
    struct TWas {
        int32_t No = 0;
        int32_t Parent = -1;
        uint32_t ChildrenAt = 0;
        uint32_t ChildrenCount = 0;
    };
    std::vector<uint32_t> childNos;
    const auto childrenOf = [&childNos](const TWas& w) {
        return w.ChildrenCount ? std::span<const uint32_t>(childNos.data() + w.ChildrenAt, w.ChildrenCount)
                               : std::span<const uint32_t>();
    };
    std::vector<const TMyShape*> live(referents.begin(), referents.end());
    // One per shape made again, a million for an undo of a delete of all: on huge pages.
    std::vector<TWas, THugePageAllocator<TWas>> created;
    std::vector<std::pair<int, std::unique_ptr<TMyShape>>> items;
    items.reserve(saved.size());
    created.reserve(saved.size());
    // Each id once, the first record winning; a set is kept only when an id repeats.
    std::vector<int32_t> savedIds;
    savedIds.reserve(saved.size());
    for (size_t k = 0; k < saved.size(); ++k) {
        // A delete of most of a drawing comes back a million shapes at once: each one's
        // memory is asked for ahead of the walks over them, its relations and its id and
        // layer lying on two cache lines.
        if (k + 16 < saved.size()) {
            __builtin_prefetch(saved[k + 16]);
            __builtin_prefetch(&saved[k + 16]->ShapeId);
        }
        savedIds.push_back(saved[k]->ShapeId);
    }
    const bool repeats = TShapeStore::RepeatsAnId(std::move(savedIds));
    std::unordered_set<int32_t> ids;
    // Few shapes left in the drawing (an undo of a delete of most of it): whether an id is
    // in use is answered by a flag per id of those few, not by a look-up per shape that
    // comes back.
    const bool fewLeft = saved.size() > 4096 && size_t(cad.FStore.Count()) * 8 < saved.size();
    std::vector<char> inUse;
    if (fewLeft) {
        // Sized by the ids there are, not by the counter alone: a shape read with an id past
        // it is still in use.
        int64_t highest = std::max(cad.NextShapeId, 0);
        for (const auto& s : cad.FStore.Shapes())
            highest = std::max(highest, int64_t(s->ShapeId) + 1);
        inUse.assign(size_t(highest), 0);
        for (const auto& s : cad.FStore.Shapes())
            if (s->ShapeId >= 0 && cad.GetShapeByID(s->ShapeId) == s.get())
                inUse[size_t(s->ShapeId)] = 1;
    }
    const auto isLive = [&](int32_t id) {
        if (!fewLeft)
            return cad.GetShapeByID(id) != nullptr;
        return id >= 0 && size_t(id) < inUse.size() && inUse[size_t(id)] != 0;
    };
    for (size_t k = 0; k < saved.size(); ++k) {
        if (k + 16 < saved.size()) {
            __builtin_prefetch(saved[k + 16], 1);
            __builtin_prefetch(&saved[k + 16]->ShapeId, 1);
        }
        if (!fewLeft && k + 8 < saved.size())
            cad.FStore.PrefetchId(saved[k + 8]->ShapeId);
        const TMyShape* s = saved[k];
        if (repeats && !ids.insert(s->ShapeId).second)
            continue;
        // A locked descendant outlives its group's delete; it is named, not made again.
        if (isLive(s->ShapeId)) {
            live.push_back(s);
            if (APutBack)
                APutBack->InPlace = false;
            continue;
        }
        std::unique_ptr<TMyShape>* own = AOwned && k < AOwned->size() && (*AOwned)[k].get() == s ? &(*AOwned)[k] : nullptr;
        created.push_back({s->ShapeNo, s->ParentShapeNo, uint32_t(childNos.size()), uint32_t(s->ChildShapesNo.size())});
        childNos.insert(childNos.end(), s->ChildShapesNo.begin(), s->ChildShapesNo.end());
        std::unique_ptr<TMyShape> copy = own ? std::move(*own) : CloneShape(*s);
        if (!copy) {
            childNos.resize(created.back().ChildrenAt);
            created.pop_back();
            continue;
        }
        if (APutBack && !own)
            APutBack->InPlace = false;
        copy->SetOwner(&cad);
        copy->SelectedHotId = -1;
        copy->ParentShapeNo = -1;
        copy->ChildShapesNo.clear();
        copy->LinkShapesNo.clear();
        if (auto* line = dynamic_cast<TMyLinkLine*>(copy.get()))
            line->RemoveAllLink();
        if (cad.GetLayerNoById(copy->LayerId) < 0) {
            copy->LayerId = cad.FCurrentLayerId;
            if (APutBack)
                APutBack->InPlace = false;
        }
        items.emplace_back(created.back().No, std::move(copy));
    }
    if (items.empty()) {
        if (APutBack)
            APutBack->InPlace = false;
        return;
    }
    const std::vector<int32_t> finalNo = cad.insertShapesAt(std::move(items));
    if (APutBack) {
        // Each shape made again at the number it had, and the shapes that stayed at the
        // numbers left between them.
        std::vector<char> made(cad.FStore.Shapes().size(), 0);
        for (size_t j = 0; j < finalNo.size(); ++j) {
            made[size_t(finalNo[j])] = 1;
            if (finalNo[j] != created[j].No)
                APutBack->InPlace = false;
        }
        if (finalNo.empty())
            APutBack->InPlace = false;
        for (size_t i = 0; i < made.size(); ++i)
            if (!made[i])
                APutBack->Stayed.push_back(cad.FStore.Shapes()[i].get());
    }
    if (finalNo.empty())
        return;

    // The saved numbers of the step, resolved to the shapes that now stand for them (and,
    // for a shape made again, which one it is): the numbers are places in a list, so a
    // table by number holds them.
    struct TNow {
        TMyShape* Shape = nullptr;
        int64_t Made = -1;   // its index in `created`; -1 for a live referent
    };
    int32_t top = -1;
    for (const TWas& w : created)
        top = std::max(top, w.No);
    for (const TMyShape* r : live)
        top = std::max(top, r->ShapeNo);
    // A few shapes of a large drawing (a symbol and the wires on it, numbered far apart)
    // are looked up by a map instead of a table as long as the drawing.
    const size_t entries = created.size() + live.size();
    const bool byTable = size_t(top + 1) <= entries * 8 + 64;
    std::vector<TNow> now(byTable ? size_t(top + 1) : 0);
    std::unordered_map<int32_t, TNow> few;
    const auto slotOf = [&](int32_t no) -> TNow& { return byTable ? now[size_t(no)] : few[no]; };
    for (size_t j = 0; j < created.size(); ++j)
        if (created[j].No >= 0)
            slotOf(created[j].No) = {cad.FStore.Shapes()[size_t(finalNo[j])].get(), int64_t(j)};
    for (const TMyShape* r : live)
        if (TMyShape* s = cad.GetShapeByID(r->ShapeId); s && r->ShapeNo >= 0 && !slotOf(r->ShapeNo).Shape)
            slotOf(r->ShapeNo) = {s, -1};
    auto entry = [&](int64_t no) -> const TNow* {
        if (!byTable) {
            const auto it = no >= 0 && no <= top ? few.find(int32_t(no)) : few.end();
            return it != few.end() && it->second.Shape ? &it->second : nullptr;
        }
        return no >= 0 && uint64_t(no) < now.size() && now[size_t(no)].Shape ? &now[size_t(no)] : nullptr;
    };

    // Relations are kept only where both sides agree; a number the step cannot resolve
    // becomes none.
    for (size_t j = 0; j < created.size(); ++j) {
        TMyShape* x = cad.FStore.Shapes()[size_t(finalNo[j])].get();
        const TWas& sx = created[j];
        if (const TNow* pe = entry(sx.Parent); pe && pe->Shape != x) {
            TMyShape* p = pe->Shape;
            if (pe->Made >= 0) {
                if (ListsShapeNo(childrenOf(created[size_t(pe->Made)]), sx.No))
                    x->ParentShapeNo = p->ShapeNo;
            } else {
                x->ParentShapeNo = p->ShapeNo;
                if (!ListsShapeNo(p->ChildShapesNo, x->ShapeNo))
                    p->ChildShapesNo.push_back(uint32_t(x->ShapeNo));
            }
        }
        for (uint32_t no : childrenOf(sx)) {
            const TNow* ce = entry(no);
            TMyShape* c = ce ? ce->Shape : nullptr;
            if (!c || c == x || c->ShapeNo == x->ParentShapeNo || ListsShapeNo(x->ChildShapesNo, c->ShapeNo))
                continue;
            if (ce->Made >= 0) {
                if (created[size_t(ce->Made)].Parent == sx.No)
                    x->ChildShapesNo.push_back(uint32_t(c->ShapeNo));
            } else if (c->ParentShapeNo < 0 || c->ParentShapeNo == x->ShapeNo) {
                c->ParentShapeNo = x->ShapeNo;
                x->ChildShapesNo.push_back(uint32_t(c->ShapeNo));
            }
        }
    }
    for (int32_t no : finalNo) {
        TMyShape* x = cad.FStore.Shapes()[size_t(no)].get();
        if (const TMyShape* p = cad.GetShapeByNo(x->ParentShapeNo); x->ParentShapeNo >= 0 && (!p || !ListsShapeNo(p->ChildShapesNo, no)))
            x->ParentShapeNo = -1;
        erase_if(x->ChildShapesNo, [&cad, no](uint32_t c) {
            const TMyShape* child = cad.GetShapeByNo(int(c));
            return !child || child->ParentShapeNo != no;
        });
    }
}

} // namespace tarvok
