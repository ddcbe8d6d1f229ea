// Keeps a grid's current row and the current row of the list behind it in step both ways:
// a change of the list's row selects that row in the grid, a move in the grid sets the list's
// row, and neither echoes back. The grid's key presses go to a handler first.
#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QTableView;

namespace tarvok {

class TGridRowLink : public QObject {
public:
    struct TList {
        std::function<int()> CurrentRow;          // -1 when there is none
        std::function<void(int)> SetCurrentRow;
    };
    // `column` is the cell that becomes current; `scroll` brings the row into view as well.
    // `keyDown` returns true when it handled the key (the grid then never sees it).
    TGridRowLink(QTableView* grid, int column, bool scroll, TList list, std::function<bool(QKeyEvent*)> keyDown);

    // Runs the model's reset without passing the grid's moves back, then shows the list's row.
    void Reset(const std::function<void()>& resetModel);
    void ShowCurrentRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GridCurrentChanged();

    QTableView* FGrid;
    int FColumn;
    bool FScroll;
    TList FList;
    std::function<bool(QKeyEvent*)> FKeyDown;
    bool FSyncing = false;
};

} // namespace tarvok
