// The protocol list held in memory: the rows read once, a search filter, a sort by
// protocol number and the current row. Searching and sorting never ask the database
// again, so they behave alike on every engine and stay fast on long lists.
#pragma once

#include "app/database/protocol_rows.h"

#include <QString>

#include <functional>
#include <vector>

namespace tarvok {

class TProtList {
public:
    // Takes the rows in any order; they show sorted by number, descending.
    void Assign(std::vector<TProtListRow> rows);
    void Clear();
    bool Active() const { return FActive; }

    // The rows that show, in their order.
    int Count() const { return static_cast<int>(FView.size()); }
    const TProtListRow& Row(int viewIndex) const { return FRows[FView[viewIndex]]; }
    const std::vector<TProtListRow>& AllRows() const { return FRows; }

    // The current row: -1 when the list shows nothing.
    int CurrentIndex() const { return FCurrent; }
    const TProtListRow* Current() const { return FCurrent >= 0 ? &Row(FCurrent) : nullptr; }
    // The id of the current row; 0 when there is none (as an empty field reads).
    int CurrentId() const { return Current() ? Current()->id : 0; }
    void SetCurrentIndex(int viewIndex);
    // Makes the protocol current when it shows; false leaves the current row as it is.
    bool Locate(int id);
    void First();
    void Prior();
    void Next();
    void Last();

    // The search: protocols whose client, object or place holds the text, in any letter
    // case (Polish letters too); the text is taken literally. Setting it switches the
    // filter on when it is not empty, off otherwise.
    void SetFilterText(const QString& text);
    const QString& FilterText() const { return FFilterText; }
    void SetFiltered(bool on);
    bool Filtered() const { return FFiltered; }

    // By number_sort; protocols without a number come last either way, ties by id.
    void Sort(bool descending);
    bool SortDescending() const { return FDescending; }

    // Told after every change of the rows that show or their order, and after the
    // current row moved.
    std::function<void()> OnChanged;
    std::function<void()> OnCurrentChanged;

private:
    void Rebuild(int keepId);
    bool RowMatches(size_t rowIndex) const;

    std::vector<TProtListRow> FRows;
    std::vector<size_t> FView;
    int FCurrent = -1;
    bool FActive = false;
    bool FFiltered = false;
    bool FDescending = true;
    QString FFilterText;
};

} // namespace tarvok
