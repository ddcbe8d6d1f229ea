// The protocol list as a table for the selection dialog's grid: seven columns, the row of
// the protocol chosen before marked red and bold.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace tarvok {

class TProtList;

class TProtListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { ColId, ColNumber, ColDate, ColClient, ColClientAddress, ColObject, ColPlace, ColumnCount };

    explicit TProtListModel(TProtList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Texts of the usual width of a column's values, for sizing the column; none for the
    // columns whose values wrap onto the row's lines.
    static QStringList UsualTexts(int column);

    // The protocol drawn marked; -1 none.
    void SetMarkedId(int id);
    // Tells the views that the list's rows or their order changed.
    void Reset();

private:
    TProtList& FList;
    int FMarkedId = -1;
};

// The platform's tooltip colour the grids mark and stripe rows with.
QColor InfoBackgroundColor();

} // namespace tarvok
