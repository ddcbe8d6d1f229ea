#include "engine/control/undo/undo_list.h"

#include <iterator>

namespace tarvok {

namespace {
struct TActionName {
    TUndoAction action;
    const char* name;
};
constexpr TActionName kActionNames[] = {
    {TUndoAction::Add, ACT_ADD},
    {TUndoAction::Delete, ACT_DELETE},
    {TUndoAction::Change, ACT_CHANGE},
    {TUndoAction::Group, ACT_GROUP},
    {TUndoAction::Ungroup, ACT_UNGROUP},
    {TUndoAction::BringToFront, ACT_BRINGTOFRONT},
    {TUndoAction::BringToFrontByStep, ACT_BRINGTOFRONTBYSTEP},
    {TUndoAction::SendToBack, ACT_SENDTOBACK},
    {TUndoAction::SendToBackByStep, ACT_SENDTOBACKBYSTEP},
};
} // namespace

const char* UndoActionName(TUndoAction AAction)
{
    for (const TActionName& r : kActionNames)
        if (r.action == AAction)
            return r.name;
    return "";
}

std::optional<TUndoAction> UndoActionFromName(const QString& AName)
{
    for (const TActionName& r : kActionNames)
        if (AName == QLatin1String(r.name))
            return r.action;
    return std::nullopt;
}

void TUndoList::Trim(int keep)
{
    if (keep <= 0) {
        m_records.clear();
        return;
    }
    const int steps = StepsCount();
    if (steps <= keep)
        return;
    const int32_t drop = steps - keep;
    while (!m_records.empty() && m_records.front().SavedUndoRedoId < drop)
        m_records.pop_front();
    for (TSavedShape& r : m_records)
        r.SavedUndoRedoId -= drop;
}

void TUndoList::Push(std::vector<TSavedShape> ARecords, int limit)
{
    if (ARecords.empty())
        return;
    Trim(limit - 1);
    const int32_t step = StepsCount();
    for (TSavedShape& r : ARecords) {
        r.SavedUndoRedoId = step;
        m_records.push_back(std::move(r));
    }
}

std::vector<TSavedShape> TUndoList::TakeNewest()
{
    if (m_records.empty())
        return {};
    const int32_t step = m_records.back().SavedUndoRedoId;
    auto first = m_records.end();
    while (first != m_records.begin() && std::prev(first)->SavedUndoRedoId == step)
        --first;
    std::vector<TSavedShape> out(std::make_move_iterator(first), std::make_move_iterator(m_records.end()));
    m_records.erase(first, m_records.end());
    return out;
}

void TUndoList::Renumber(const std::vector<int32_t>& newNo)
{
    for (TSavedShape& r : m_records) {
        if (!r.SavedShape)
            continue;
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

} // namespace tarvok
