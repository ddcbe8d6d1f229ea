/*
 * Presents the visible measurement lines held by TTarvokData as a flat, read-only table. Rows are
 * not copied: rowCount and data ask FData each time, so whoever changes the visible lines must
 * call Reset for the views to follow. The only state kept here is the id of the marked line, which
 * data compares with each line to choose font and colours.
 */
#include "app/database/meas_lines_model.h"

#include "app/database/prot_list_model.h"
#include "app/database/tarvok_data.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace tarvok {

TMeasLinesModel::TMeasLinesModel(TTarvokData& data, QObject* parent) : QAbstractTableModel(parent), FData(data) {}

int TMeasLinesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : FData.VisibleLineCount();
}

int TMeasLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TMeasLinesModel::data(const QModelIndex& index, int role) const
{
    // An index can outlive a shrinking of the visible lines, so the row is checked before the line
    // is fetched.
    if (!index.isValid() || index.row() >= FData.VisibleLineCount())
        return {};
    const TMValueRow& line = FData.VisibleLine(index.row());
    // The mark follows the line's id and not its row, so it stays on the same line when the filter
    // moves that line to another row.
    const bool marked = line.id == FMarkedId;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColId: return line.id;
        case ColLp: return line.lp_txt;
        case ColSymbol: return line.symbol;
        case ColCircuit: return line.CircuitText();
        case ColResult: return line.result;
        }
        return {};
    case Qt::FontRole:
        if (marked || line.IsGroup()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        if (marked)
            return QColor(Qt::red);
        return {};
    case Qt::BackgroundRole:
        // The mark is tested first, so it wins over the heading and read-only column colours.
        if (marked)
            return InfoBackgroundColor();
        // Headings and the columns no one types into wear the grid's header colour; the
        // selection still draws over it.
        if (line.IsGroup() || index.column() == ColLp || index.column() == ColResult)
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::TextAlignmentRole:
        // Wrapped as an alignment value because the two flags combined do not convert to QVariant
        // by themselves.
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    }
    return {};
}

QVariant TMeasLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColId: return QStringLiteral("id");
    case ColLp: return QStringLiteral("Lp");
    case ColSymbol: return QStringLiteral("Symbol");
    case ColCircuit: return QStringLiteral("Nazwa obwodu lub urządzenia");
    case ColResult: return QStringLiteral("Ocena pomiaru");
    }
    return {};
}

QStringList TMeasLinesModel::UsualTexts(int column)
{
    switch (column) {
    case ColLp: return {QStringLiteral("9999")};
    case ColSymbol: return {QStringLiteral("-QF12.3")};
    case ColResult: return {QStringLiteral("pozytywna"), QStringLiteral("negatywna")};
    // Covers ColCircuit, whose texts wrap, and also ColId, for which no sample is given.
    default: return {};
    }
}

void TMeasLinesModel::SetMarkedId(int id)
{
    if (id == FMarkedId)
        return;
    FMarkedId = id;
    // The old and the new marked line may both be showing, so the whole table is announced as
    // changed. With no rows there is no valid index to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void TMeasLinesModel::Reset()
{
    // Nothing needs rebuilding between the two calls, since the rows are read from FData on
    // demand.
    beginResetModel();
    endResetModel();
}

} // namespace tarvok
