/*
 * Presents a library's entries to a view as a flat list sorted by name. FRows leads from a row to
 * its entry and FRowOfEntry back again, so the two must change together. Cached pictures and
 * failure flags go by entry, not by row, and so stay valid when a rename moves a row. Reset fills
 * everything from the library, while pictures are drawn only when asked for. A rename in setData
 * goes to OnRename first, and the row changes only if that agrees.
 */
#include "app/panels/lib_symbol_model.h"

#include "app/panels/lib_icons.h"
#include "engine/control/library/symbol_library.h"

#include <QIcon>

#include <algorithm>

namespace tarvok {

namespace {

// Plain character order, so "Z" comes before "a". Sorting and the search in setData must share it,
// or a renamed row would land in the wrong place.
bool NameBefore(const QString& a, const QString& b) { return a < b; }

} // namespace

TLibSymbolModel::TLibSymbolModel(QObject* parent) : QAbstractListModel(parent) { FPictures.setMaxCost(kPictureBytes); }

// A null library gives an empty list. The pointer is kept for drawing later, so the library must
// live until the next Reset.
void TLibSymbolModel::Reset(TLibManager* lib, int side, const QColor& blank)
{
    beginResetModel();
    FLib = lib;
    FSide = side;
    FBlank = blank;
    // Entry numbers may now mean other symbols, and the size may differ, so no held picture can be
    // reused.
    FPictures.clear();
    FDrawn = 0;
    FRows.clear();
    const int n = lib ? lib->cmbShapesCount() : 0;
    FRows.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        FRows.push_back({lib->GetCmbShapesNameByID(i), i});
    // Stable, so entries of one name keep the library's order.
    std::stable_sort(FRows.begin(), FRows.end(), [](const TRow& a, const TRow& b) { return NameBefore(a.Name, b.Name); });
    FRowOfEntry.assign(size_t(n), -1);
    placeRows(0, n);
    FFailed.assign(size_t(n), false);
    endResetModel();
}

// Covers the rows from "from" up to but not including "to".
void TLibSymbolModel::placeRows(int from, int to)
{
    for (int row = from; row < to; ++row)
        FRowOfEntry[size_t(FRows[size_t(row)].Entry)] = row;
}

int TLibSymbolModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FRows.size()); }

int TLibSymbolModel::EntryAt(int row) const { return row >= 0 && row < int(FRows.size()) ? FRows[size_t(row)].Entry : -1; }

QString TLibSymbolModel::NameAt(int row) const
{
    return row >= 0 && row < int(FRows.size()) ? FRows[size_t(row)].Name : QString();
}

int TLibSymbolModel::RowOfEntry(int entry) const
{
    return entry >= 0 && entry < int(FRowOfEntry.size()) ? FRowOfEntry[size_t(entry)] : -1;
}

QPixmap TLibSymbolModel::Picture(int row) const
{
    const int entry = EntryAt(row);
    if (entry < 0 || !FLib)
        return QPixmap();
    // The cache owns the held picture and may drop it at a later insert, so a copy is returned.
    if (const QPixmap* held = FPictures.object(entry))
        return *held;
    bool ok = false;
    const QString& name = FRows[size_t(row)].Name;
    QPixmap picture = RenderLibEntryIcon(*FLib, name, FSide, clWindow, FBlank, ok);
    ++FDrawn;
    // Reported once for each entry until the next Reset, even if its picture falls out of the
    // cache and is drawn again.
    if (!ok && !FFailed[size_t(entry)]) {
        FFailed[size_t(entry)] = true;
        if (OnDrawFailed)
            OnDrawFailed(name);
    }
    // The size in bytes, matching the cache's limit: 32 by 32 at 32 bits costs 4096.
    const qsizetype cost = qsizetype(picture.width()) * picture.height() * std::max(picture.depth(), 8) / 8;
    // The cache takes ownership and may delete the picture at once if it costs too much, which is
    // why the local one is returned.
    FPictures.insert(entry, new QPixmap(picture), std::max<qsizetype>(cost, 1));
    return picture;
}

QVariant TLibSymbolModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= int(FRows.size()))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case NameRole:
        return FRows[size_t(row)].Name;
    case EntryRole:
        return FRows[size_t(row)].Entry;
    case Qt::DecorationRole:
        return QIcon(Picture(row));
    default:
        return QVariant();
    }
}

Qt::ItemFlags TLibSymbolModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

bool TLibSymbolModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (role != Qt::EditRole || !index.isValid() || row >= int(FRows.size()))
        return false;
    const QString oldName = FRows[size_t(row)].Name;
    const QString newName = value.toString();
    if (newName == oldName)
        return false;
    const int entry = FRows[size_t(row)].Entry;
    // Without a callback, or when it refuses, the old name stays.
    if (!OnRename || !OnRename(entry, oldName, newName))
        return false;
    // The new name's place among the others, counted as if the row were taken out.
    const auto begin = FRows.begin();
    const auto before = [](const TRow& r, const QString& name) { return NameBefore(r.Name, name); };
    int to = int(std::lower_bound(begin, begin + row, newName, before) - begin);
    // Nothing before the row belongs after the new name, so the rows behind it are searched. With
    // A, C, E and A renamed to D, the first search gives 0, this one 1, and the list becomes C, D,
    // E.
    if (to == row)
        to = row + int(std::lower_bound(begin + row + 1, FRows.end(), newName, before) - (begin + row + 1));
    FRows[size_t(row)].Name = newName;
    if (to == row) {
        emit dataChanged(index, index);
        return true;
    }
    // beginMoveRows counts the destination before the move.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), to < row ? to : to + 1);
    if (to < row)
        std::rotate(begin + to, begin + row, begin + row + 1);
    else
        std::rotate(begin + row, begin + row + 1, begin + to + 1);
    // Only rows between the old and the new place have shifted; the rest keep their numbers.
    placeRows(std::min(row, to), std::max(row, to) + 1);
    endMoveRows();
    return true;
}

} // namespace tarvok
