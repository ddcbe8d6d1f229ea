/*
 * Ties a table view's selection model to a list reached through two callbacks. A move in the grid
 * goes through GridCurrentChanged to the list; ShowCurrentRow and Reset push the list's row into
 * the grid with FSyncing raised, so the signal they cause is dropped. The selection model is
 * connected once, in the constructor, so the grid must already have its model by then.
 */
#include "app/database/grid_row_link.h"

#include <QKeyEvent>
#include <QTableView>

namespace tarvok {

TGridRowLink::TGridRowLink(QTableView* grid, int column, bool scroll, TList list,
                           std::function<bool(QKeyEvent*)> keyDown)
    : QObject(grid), FGrid(grid), FColumn(column), FScroll(scroll), FList(std::move(list)), FKeyDown(std::move(keyDown))
{
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TGridRowLink::GridCurrentChanged);
    grid->installEventFilter(this);
}

void TGridRowLink::Reset(const std::function<void()>& resetModel)
{
    // Row moves caused by the reset itself must not overwrite the list's row, which is shown again
    // right after.
    FSyncing = true;
    resetModel();
    FSyncing = false;
    ShowCurrentRow();
}

void TGridRowLink::ShowCurrentRow()
{
    const int row = FList.CurrentRow();
    const QModelIndex index = row >= 0 ? FGrid->model()->index(row, FColumn) : QModelIndex();
    FSyncing = true;
    if (row >= 0)
        FGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        FGrid->selectionModel()->clear();
    FSyncing = false;
    // The flag is already down here, as scrolling does not change the current row.
    if (row >= 0 && FScroll)
        FGrid->scrollTo(index);
}

void TGridRowLink::GridCurrentChanged()
{
    if (FSyncing)
        return;
    const QModelIndex current = FGrid->selectionModel()->currentIndex();
    if (current.isValid())
        FList.SetCurrentRow(current.row());
}

bool TGridRowLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FGrid && event->type() == QEvent::KeyPress && FKeyDown && FKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tarvok
