#include "app/database/prot_list.h"

#include <algorithm>
#include <tuple>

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

namespace {

// One row's place in the order, small and beside the others, so that sorting a long list
// never reaches into the rows themselves: numbered rows first, by number, then by id;
// the row's index last, so equal keys keep the order they came in (a stable sort).
struct TOrderKey {
    bool unnumbered;
    long long number; // negated for a descending order
    int id;
    size_t row;
    bool operator<(const TOrderKey& o) const
    {
        return std::tie(unnumbered, number, id, row) < std::tie(o.unnumbered, o.number, o.id, o.row);
    }
};

} // namespace

void TProtList::Rebuild(int keepId)
{
    std::vector<TOrderKey> keys;
    keys.reserve(FRows.size());
    for (size_t i = 0; i < FRows.size(); ++i)
        if (RowMatches(i)) {
            const TProtListRow& r = FRows[i];
            const long long number = r.number_sort.value_or(0);
            keys.push_back({!r.number_sort.has_value(), FDescending ? -number : number, r.id, i});
        }
    // Lists are mostly stored in the order of their numbers, or in the reverse of it; the
    // keys are all different (the row index), so a reversed run needs no sorting.
    if (std::is_sorted(keys.rbegin(), keys.rend()))
        std::reverse(keys.begin(), keys.end());
    else if (!std::is_sorted(keys.begin(), keys.end()))
        std::sort(keys.begin(), keys.end());
    FView.clear();
    FView.reserve(keys.size());
    for (const TOrderKey& k : keys)
        FView.push_back(k.row);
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
