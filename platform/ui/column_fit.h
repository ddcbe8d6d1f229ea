// Column widths that show a list's header and its usual content whole. A column set by a
// fixed pixel count cuts its header or values as soon as the font or the style differs from
// the one the count was made for; these widths follow the view's own font and style.
#pragma once

#include <QStringList>

class QAbstractItemView;
class QFileDialog;
class QHeaderView;

namespace tarvok {

// The width a column of `view` needs for its header (with the sort marker's room, as the
// header itself reckons it) and for each of `samples` in a cell.
int FittedColumnWidth(const QAbstractItemView& view, const QHeaderView& header, int column, const QStringList& samples);

// Widens the column to that width when it is narrower; never narrows it. Returns the width.
int FitColumn(QAbstractItemView& view, QHeaderView& header, int column, const QStringList& samples);

// The file dialog's detail list (when the dialog is Qt's own and not the desktop's): its
// size and type columns wide enough for their headers, a size of a few hundred KiB and the
// type names of the files `nameFilters` show.
void FitFileDialogColumns(QFileDialog& dialog, const QStringList& nameFilters);

} // namespace tarvok
