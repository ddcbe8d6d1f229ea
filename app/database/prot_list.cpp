#include "app/database/prot_list.h"

#include <algorithm>

namespace tarvok {

void TProtList::Assign(std::vector<TProtListRow> rows)
{
    FRows = std::move(rows);
    FActive = true;
    FCurrent = -1;
    Rebuild(0);
    First();
}

void TProtList::Clear()
{
    FRows.clear();
    FView.clear();
    FCurrent = -1;
    FActive = false;
    if (OnChanged)
        OnChanged();
}

void TProtList::SetCurrentIndex(int viewIndex)
{
    const int next = FView.empty() ? -1 : std::clamp(viewIndex, 0, Count() - 1);
    if (next == FCurrent)
        return;
    FCurrent = next;
    if (OnCurrentChanged)
        OnCurrentChanged();
}

bool TProtList::Locate(int id)
{
    for (int i = 0; i < Count(); ++i)
        if (Row(i).id == id) {
            SetCurrentIndex(i);
            return true;
        }
    return false;
}

void TProtList::First() { SetCurrentIndex(0); }
void TProtList::Prior() { SetCurrentIndex(FCurrent - 1); }
void TProtList::Next() { SetCurrentIndex(FCurrent + 1); }
void TProtList::Last() { SetCurrentIndex(Count() - 1); }

void TProtList::SetFilterText(const QString& text)
{
    const int keep = CurrentId();
    FFilterText = text;
    FFiltered = !text.isEmpty();
    Rebuild(keep);
}

void TProtList::SetFiltered(bool on)
{
    if (on == FFiltered)
        return;
    const int keep = CurrentId();
    FFiltered = on && !FFilterText.isEmpty();
    Rebuild(keep);
}

void TProtList::Sort(bool descending)
{
    const int keep = CurrentId();
    FDescending = descending;
    Rebuild(keep);
}

bool TProtList::RowMatches(size_t rowIndex) const
{
    // Compared field by field without a folded copy of the list, so opening a long list
    // costs no text work; one keystroke looks through the three fields of every row.
    if (!FFiltered)
        return true;
    const TProtListRow& r = FRows[rowIndex];
    return r.customer_firm.contains(FFilterText, Qt::CaseInsensitive)
           || r.object_description.contains(FFilterText, Qt::CaseInsensitive)
           || r.object_address.contains(FFilterText, Qt::CaseInsensitive);
}

void TProtList::Rebuild(int keepId)
{
    FView.clear();
    FView.reserve(FRows.size());
    for (size_t i = 0; i < FRows.size(); ++i)
        if (RowMatches(i))
            FView.push_back(i);
    const bool desc = FDescending;
    std::stable_sort(FView.begin(), FView.end(), [this, desc](size_t a, size_t b) {
        const TProtListRow& ra = FRows[a];
        const TProtListRow& rb = FRows[b];
        if (ra.number_sort.has_value() != rb.number_sort.has_value())
            return ra.number_sort.has_value();
        if (ra.number_sort && *ra.number_sort != *rb.number_sort)
            return desc ? *ra.number_sort > *rb.number_sort : *ra.number_sort < *rb.number_sort;
        return ra.id < rb.id;
    });
    const int before = FCurrent;
    FCurrent = FView.empty() ? -1 : 0;
    for (int i = 0; keepId > 0 && i < Count(); ++i)
        if (Row(i).id == keepId) {
            FCurrent = i;
            break;
        }
    if (OnChanged)
        OnChanged();
    if (before != FCurrent && OnCurrentChanged)
        OnCurrentChanged();
}

} // namespace tarvok
