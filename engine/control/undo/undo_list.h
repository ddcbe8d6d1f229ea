// The drawing's bounded list of undo steps, oldest first. It only keeps records: what a step
// copies is the step's business (undo_step.h), and taking one back is the control's.
#pragma once

#include "engine/control/undo/undo.h"

#include <deque>
#include <vector>

namespace tarvok {

class TUndoList {
public:
    const std::deque<TSavedShape>& Records() const { return m_records; }
    int StepsCount() const { return m_records.empty() ? 0 : m_records.back().SavedUndoRedoId + 1; }
    bool IsEmpty() const { return m_records.empty(); }
    void Clear() { m_records.clear(); }
    // Drops the oldest steps until at most `keep` are left; the others are numbered from 0.
    void Trim(int keep);
    // The records become the newest step, the oldest making room so that at most `limit`
    // steps are kept. Nothing for no records.
    void Push(std::vector<TSavedShape> ARecords, int limit);
    // Takes the newest step off the list, its records oldest first.
    std::vector<TSavedShape> TakeNewest();
    // The saved link numbers follow a renumbering of the drawing (a number mapped below 0
    // goes).
    void Renumber(const std::vector<int32_t>& newNo);

private:
    std::deque<TSavedShape> m_records;
};

} // namespace tarvok
