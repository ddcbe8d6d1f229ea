/*
 * Holds the undo steps as blocks of records, oldest first, where the number in a step's records
 * equals its index in the list. Push and Trim keep that equality; TakeNewest removes from the
 * back, so the numbers left stay right.
 */
#include "engine/control/undo/undo_list.h"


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

size_t TUndoRecords::size() const
{
    size_t n = 0;
    for (const TSavedRecords& step : m_steps)
        n += step.size();
    return n;
}

void TUndoList::Trim(int keep)
{
    if (keep <= 0) {
        m_steps.clear();
        return;
    }
    if (int(m_steps.size()) <= keep)
        return;
    // With 5 steps and keep 3, drop is 2: steps 0 and 1 go, and 2, 3, 4 become 0, 1, 2.
    const auto drop = m_steps.size() - size_t(keep);
    m_steps.erase(m_steps.begin(), m_steps.begin() + std::ptrdiff_t(drop));
    for (TSavedRecords& step : m_steps)
        for (TSavedShape& r : step)
            r.SavedUndoRedoId -= int32_t(drop);
}

void TUndoList::Push(TSavedRecords ARecords, int limit)
{
    // Leaving before the trim costs no older step, and the record iterator relies on no step being
    // empty.
    if (ARecords.empty())
        return;
    // Trimming comes first because the new step's number is the size that remains.
    Trim(limit - 1);
    const auto step = int32_t(m_steps.size());
    for (TSavedShape& r : ARecords)
        r.SavedUndoRedoId = step;
    m_steps.push_back(std::move(ARecords));
}

TSavedRecords TUndoList::TakeNewest()
{
    if (m_steps.empty())
        return {};
    TSavedRecords out = std::move(m_steps.back());
    m_steps.pop_back();
    return out;
}

void TUndoList::Renumber(const std::vector<int32_t>& newNo)
{
    for (TSavedRecords& step : m_steps)
        for (TSavedShape& r : step) {
            if (!r.SavedShape)
                continue;
            TMyShapeNo& links = r.SavedShape->LinkShapesNo;
            if (links.empty())
                continue;
            // Compacts in place, as out never passes the reading position. With newNo {0, -1, 1},
            // links {0, 1, 2} become {0, 1}.
            size_t out = 0;
            for (uint32_t no : links)
                if (no < newNo.size() && newNo[no] >= 0)
                    links[out++] = uint32_t(newNo[no]);
            links.resize(out);
        }
}

} // namespace tarvok
