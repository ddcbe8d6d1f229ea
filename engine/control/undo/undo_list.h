// The drawing's bounded list of undo steps, oldest first. It only keeps records: what a step
// copies is the step's business (undo_step.h), and taking one back is the control's.
// Each step keeps the block of records its scope gathered: a step over a whole drawing joins
// the list and leaves it without its records being moved, or allocated, one by one.
#pragma once

#include "engine/control/undo/undo.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

namespace tarvok {

// Every record of the list, oldest first, as one run (a step is the run of records with the
// same number).
class TUndoRecords {
public:
    using TSteps = std::vector<TSavedRecords>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TSavedShape;
        using difference_type = std::ptrdiff_t;
        using pointer = const TSavedShape*;
        using reference = const TSavedShape&;

        const_iterator() = default;
        reference operator*() const { return (*m_step)[m_record]; }
        pointer operator->() const { return &(*m_step)[m_record]; }
        const_iterator& operator++()
        {
            if (++m_record == m_step->size()) {
                m_record = 0;
                // Steps are never empty, so the next step's first record is the next record.
                ++m_step;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& o) const { return m_step == o.m_step && m_record == o.m_record; }

    private:
        friend class TUndoRecords;
        const_iterator(TSteps::const_iterator step, size_t record) : m_step(step), m_record(record) {}
        TSteps::const_iterator m_step{};
        size_t m_record = 0;
    };

    explicit TUndoRecords(const TSteps& ASteps) : m_steps(ASteps) {}
    const_iterator begin() const { return {m_steps.begin(), 0}; }
    const_iterator end() const { return {m_steps.end(), 0}; }
    bool empty() const { return m_steps.empty(); }
    size_t size() const;
    const TSavedShape& front() const { return m_steps.front().front(); }
    const TSavedShape& back() const { return m_steps.back().back(); }

private:
    const TSteps& m_steps;
};

class TUndoList {
public:
    TUndoRecords Records() const { return TUndoRecords(m_steps); }
    // The newest step's records, oldest first; none for an empty list.
    std::span<const TSavedShape> Newest() const
    {
        return m_steps.empty() ? std::span<const TSavedShape>() : std::span<const TSavedShape>(m_steps.back());
    }
    int StepsCount() const { return int(m_steps.size()); }
    bool IsEmpty() const { return m_steps.empty(); }
    void Clear() { m_steps.clear(); }
    // Drops the oldest steps until at most `keep` are left; the others are numbered from 0.
    void Trim(int keep);
    // The records become the newest step, the oldest making room so that at most `limit`
    // steps are kept. Nothing for no records.
    void Push(TSavedRecords ARecords, int limit);
    // Takes the newest step off the list, its records oldest first.
    TSavedRecords TakeNewest();
    // The saved link numbers follow a renumbering of the drawing (a number mapped below 0
    // goes).
    void Renumber(const std::vector<int32_t>& newNo);

private:
    // Oldest first; never an empty step.
    TUndoRecords::TSteps m_steps;
};

} // namespace tarvok
