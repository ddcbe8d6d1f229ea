/*
 * Presents a TProtList to Qt views as a table and keeps no rows of its own. Each cell is looked up
 * in the list when a view asks for it, so the list must outlive the model, and Reset has to follow
 * a change of its rows or order. The marked id is the only state held here; data turns it into
 * colours and a bold font.
 */
#include "app/database/prot_list_model.h"

#include "app/database/prot_list.h"

#include <QColor>
#include <QDate>
#include <QFont>

namespace tarvok {

namespace {
const QString kProtDateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

QColor InfoBackgroundColor()
{
    return QColor(0xFF, 0xFF, 0xE1);
}

TProtListModel::TProtListModel(TProtList& list, QObject* parent) : QAbstractTableModel(parent), FList(list) {}

int TProtListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : FList.Count();
}

int TProtListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TProtListModel::data(const QModelIndex& index, int role) const
{
    // Checked against the list's present count, so an index from before the list shrank gives an
    // empty value.
    if (!index.isValid() || index.row() >= FList.Count())
        return {};
    const TProtListRow& r = FList.Row(index.row());
    const bool marked = r.id == FMarkedId;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColId: return r.id;
        case ColNumber: return r.number_calc();
        case ColDate: return r.print_date.isValid() ? r.print_date.toString(kProtDateFormat) : QString();
        case ColClient: return r.customer_firm;
        case ColClientAddress: return r.customer_address;
        case ColObject: return r.object_description;
        case ColPlace: return r.object_address;
        default: return {};
        }
    case Qt::ForegroundRole:
        return marked ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::BackgroundRole:
        return marked ? QVariant(InfoBackgroundColor()) : QVariant();
    case Qt::FontRole:
        if (marked) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant TProtListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles stand in the order of TColumn; a new column needs its title at the same position.
    static const char* const titles[] = {"", "Numer", "Data", "Zleceniodawca", "Adres", "Obiekt", "Lokalizacja"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QString();
}

QStringList TProtListModel::UsualTexts(int column)
{
    switch (column) {
    case ColId: return {QStringLiteral("9999")};
    case ColNumber: return {QStringLiteral("1234/2021")};
    // Uses the same format as data, so the sample is as long as a real date.
    case ColDate: return {QDate(2028, 12, 28).toString(kProtDateFormat)};
    default: return {};
    }
}

void TProtListModel::SetMarkedId(int id)
{
    if (id == FMarkedId)
        return;
    FMarkedId = id;
    // The whole table is reported, which covers both the row that loses the mark and the one that
    // gains it. An empty list has no last cell to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void TProtListModel::Reset()
{
    // Nothing changes between the two calls, as the rows live in the list; the pair makes views
    // drop their indexes and read again.
    beginResetModel();
    endResetModel();
}

} // namespace tarvok
