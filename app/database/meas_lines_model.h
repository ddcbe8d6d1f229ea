// The measurement lines of the loaded protocol that the tree's node lets show, as a table
// for the measurement dialog's grid: group headings bold on the header colour, the line the
// symbol is linked to red and bold on the tooltip colour, the read-only columns grey.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace tarvok {

class TTarvokData;

class TMeasLinesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { ColId, ColLp, ColSymbol, ColCircuit, ColResult, ColumnCount };

    explicit TMeasLinesModel(TTarvokData& data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Texts of the usual width of a column's values, for sizing the column; none for the
    // column whose values wrap onto the row's lines.
    static QStringList UsualTexts(int column);

    // The line drawn marked; -1 none.
    void SetMarkedId(int id);
    int MarkedId() const { return FMarkedId; }
    // Tells the views that the lines that show changed.
    void Reset();

private:
    TTarvokData& FData;
    int FMarkedId = -1;
};

} // namespace tarvok
