// What a step copies of the shapes given to it: a change or delete the whole trees (and the
// wires a change re-routes, or where the wires a delete leaves loose lie), an add nothing but
// the shapes' ids, an ungroup the group and its direct children, the other actions the first
// shape.
#include "engine/control/undo/undo_step.h"

#include "engine/control/undo/undo_links.h"

#include "engine/control/mycad.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/undo/undo_list.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_marks.h"
#include "engine/shapes/shape_tree.h"
#include "platform/sys/huge_pages.h"
#include "platform/sys/pages_ahead.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace tarvok {

namespace {
enum class TRecordKind { Tree, Alone, Ungroup, First };

TRecordKind recordKind(TUndoAction action)
{
    switch (action) {
    case TUndoAction::Delete:
    case TUndoAction::Change: return TRecordKind::Tree;
    case TUndoAction::Add: return TRecordKind::Alone;
    case TUndoAction::Ungroup: return TRecordKind::Ungroup;
    case TUndoAction::Group:
    case TUndoAction::BringToFront:
    case TUndoAction::BringToFrontByStep:
    case TUndoAction::SendToBack:
    case TUndoAction::SendToBackByStep: break;
    }
    return TRecordKind::First;
}
} // namespace

TUndoStep::TUndoStep(TMyCAD& ACad, TUndoAction AAction, const std::vector<TMyShape*>& AShapes, TUndoKeeps AKeeps)
    : m_cad(ACad)
{
    if (ACad.FUndoRedoSize == 0)
        return;
    std::vector<TMyShape*> given;
    given.reserve(AShapes.size());
    for (size_t k = 0; k < AShapes.size(); ++k) {
        // Ctrl+A gives a million shapes: each one's memory is asked for ahead.
        if (k + 16 < AShapes.size() && AShapes[k + 16])
            __builtin_prefetch(AShapes[k + 16]);
        if (TMyShape* s = AShapes[k]; s && ACad.isStored(*s))
            given.push_back(s);
    }
    // A change re-routes the wires attached to the changed shapes; the step keeps them too,
    // so that undoing it gives back their points exactly rather than a new route.
    if (AAction == TUndoAction::Change) {
        // Ctrl+A gives the lines too: a look-up set keeps that from costing the square.
        TShapeMarks listed(ACad);
        for (const TMyShape* s : given)
            listed.Insert(s);
        for (TMyLinkLine* line : ACad.GetAttachedLinkLines(given))
            if (listed.Insert(line))
                given.push_back(line);
    }
    std::vector<const TMyShape*> order;
    switch (recordKind(AAction)) {
    case TRecordKind::Tree:
        order.reserve(given.size());
        for (auto it = given.rbegin(); it != given.rend(); ++it) {
            if (given.rend() - it > 16)
                __builtin_prefetch(*(it + 16));
            order.push_back(*it);
            for (const TMyShape* d : CollectDescendants(ACad, **it, TTreeOrder::ParentFirst))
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
                    if (const TMyShape* child = ACad.GetShapeByNo(int(no)))
                        order.push_back(child);
        }
        break;
    case TRecordKind::First:
        if (!given.empty())
            order.push_back(given.front());
        break;
    }

    // Changes and deletes can move or free line ends; the step keeps the connections round
    // its shapes so that undoing it puts them back exactly.
    std::shared_ptr<const TSavedLinks> links;
    if (recordKind(AAction) == TRecordKind::Tree)
        links = SaveLinks(ACad, order);
    // A wire that loses a shape at an end stays in the drawing, and its next tidy-up changes
    // its route; a delete keeps where such wires lie, so that undoing it gives their bends back.
    std::vector<const TMyShape*> loosened;
    if (AAction == TUndoAction::Delete) {
        TShapeMarks doomed(ACad);
        for (const TMyShape* s : order)
            doomed.Insert(s);
        // The trees of `order` list every attached line; a delete that takes all of them
        // (a delete of all) looks no further.
        const bool anyLeft = std::any_of(order.begin(), order.end(), [&](const TMyShape* s) {
            return std::any_of(s->LinkShapesNo.begin(), s->LinkShapesNo.end(), [&](uint32_t no) {
                const TMyShape* line = ACad.GetShapeByNo(int(no));
                return line && !doomed.Contains(line);
            });
        });
        if (anyLeft)
            for (TMyLinkLine* line : ACad.GetAttachedLinkLines(given))
                if (!doomed.Contains(line))
                    loosened.push_back(line);
    }
    const TUndoKeeps keeps = AAction == TUndoAction::Change ? AKeeps : TUndoKeeps::Everything;
    const auto record = [&](const TMyShape& s) {
        TSavedShape r;
        r.SavedShapeId = s.ShapeId;
        r.SavedAction = AAction;
        r.SavedShapeName = s.Name();
        r.SavedLinks = links;
        return r;
    };
    m_records.reserve(order.size() + loosened.size());
    // A step over a whole large drawing fills a block of records from end to end at once.
    AdviseHugePages(m_records.data(), m_records.capacity() * sizeof(TSavedShape));
    // Its pages are faulted in on helper threads as it is filled: clearing the huge pages of
    // a million records on this thread took most of an import's add step.
    const TPagesAhead pagesAhead(m_records.data(), m_records.capacity() * sizeof(TSavedShape));
    for (size_t k = 0; k < order.size(); ++k) {
        // A step over most of a drawing walks a million shapes: each one's memory is asked
        // for ahead.
        if (k + 16 < order.size())
            __builtin_prefetch(order[k + 16]);
        const TMyShape* s = order[k];
        TSavedShape r = record(*s);
        switch (keeps) {
        case TUndoKeeps::Place: r.SavedPlace = std::make_unique<const TSavedPlace>(TSavedPlace::Of(*s)); break;
        case TUndoKeeps::Texts: r.SavedTexts = std::make_unique<const TSavedTexts>(TSavedTexts::Of(*s)); break;
        case TUndoKeeps::Everything:
            // An add is taken back by deleting its shapes, found by their ids: a copy of each
            // (as large as the shapes, for an import a million of them) would never be read.
            if (AAction == TUndoAction::Add)
                break;
            // A shape a delete removes is handed to the step as it goes (a locked one
            // stays in the drawing and is copied now).
            if (AAction == TUndoAction::Delete && !s->Locked()) {
                m_pending.push_back(m_records.size());
                break;
            }
            r.SavedShape = CloneShape(*s);
            if (!r.SavedShape)
                continue;
            // Lines attached to a deleted shape come back free; the copy names none.
            r.SavedShape->LinkShapesNo.clear();
            break;
        }
        m_records.push_back(std::move(r));
    }
    for (const TMyShape* line : loosened) {
        TSavedShape r = record(*line);
        r.SavedPlace = std::make_unique<const TSavedPlace>(TSavedPlace::Of(*line));
        m_records.push_back(std::move(r));
    }
}

void TUndoStep::TakeRemoved(TShapeList& ARemoved)
{
    if (m_pending.empty() || ARemoved.empty())
        return;
    // Lines attached to a deleted shape come back free; the record names none.
    const auto take = [this](std::unique_ptr<TMyShape>& s, size_t k) {
        if (m_records[k].SavedShape)
            return;
        s->LinkShapesNo.clear();
        m_records[k].SavedShape = std::move(s);
    };
    // Ids lie below the drawing's counter: a table by id finds the records of a delete of
    // a large part of the drawing without a hash node per shape.
    int32_t topId = -1;
    for (size_t k : m_pending)
        topId = std::max(topId, m_records[k].SavedShapeId);
    if (m_pending.size() > 64 && topId >= 0 && size_t(topId) < m_pending.size() * 4) {
        std::vector<uint32_t> byId(size_t(topId) + 1, UINT32_MAX);
        for (size_t k : m_pending)
            if (const int32_t id = m_records[k].SavedShapeId; id >= 0 && byId[size_t(id)] == UINT32_MAX)
                byId[size_t(id)] = uint32_t(k);
        for (std::unique_ptr<TMyShape>& s : ARemoved)
            if (s->ShapeId >= 0 && s->ShapeId <= topId && byId[size_t(s->ShapeId)] != UINT32_MAX)
                take(s, byId[size_t(s->ShapeId)]);
        return;
    }
    std::unordered_map<int32_t, size_t> byId;
    byId.reserve(m_pending.size());
    for (size_t k : m_pending)
        byId.emplace(m_records[k].SavedShapeId, k);
    for (std::unique_ptr<TMyShape>& s : ARemoved)
        if (const auto it = byId.find(s->ShapeId); it != byId.end())
            take(s, it->second);
}

void TUndoStep::Commit()
{
    if (m_committed)
        return;
    m_committed = true;
    for (size_t k : m_pending) {
        TSavedShape& r = m_records[k];
        if (r.SavedShape)
            continue;
        if (const TMyShape* live = m_cad.GetShapeByID(r.SavedShapeId)) {
            r.SavedShape = CloneShape(*live);
            if (r.SavedShape)
                r.SavedShape->LinkShapesNo.clear();
        }
    }
    // A record left without its shape (copied from nowhere) keeps nothing; an add's records
    // keep their ids alone.
    std::erase_if(m_records, [](const TSavedShape& r) {
        return r.SavedAction != TUndoAction::Add && !r.SavedShape && !r.SavedPlace && !r.SavedTexts;
    });
    m_cad.Global_Changed = true;
    // The block of records stays where it is in the list: it names the step.
    const void* step = m_records.empty() ? nullptr : m_records.data();
    // A step without shapes keeps the older steps as they are.
    m_cad.FUndoList.Push(std::move(m_records), int(m_cad.FUndoRedoSize));
    m_cad.FKeptBounds.StepCommitted(step);
    m_cad.FStore.StepCommitted(step);
}

} // namespace tarvok
