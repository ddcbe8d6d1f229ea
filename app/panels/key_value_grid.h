// A two-column key/value grid as the editor's dialogs use it. With editable keys, Insert
// (or Down on the last row) adds a row and Ctrl+Delete removes the current one, and a key
// typed blank or already in the list is refused at once and gets its old text back.
#pragma once

#include "app/panels/parameter_rows.h"

#include <QTableWidget>

namespace tarvok {

class TKeyValueGrid : public QTableWidget {
    Q_OBJECT

public:
    TKeyValueGrid(const QString& keyTitle, const QString& valueTitle, bool keysEditable, QWidget* parent = nullptr);

    void SetRows(const TParameterRows& rows);
    TParameterRows Rows() const;
    bool KeysEditable() const { return FKeysEditable; }
    // Adds an empty row at the end and starts editing its key.
    void AppendRow();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ItemChanged(QTableWidgetItem* item);

    bool FKeysEditable = false;
    bool FFilling = false;
};

} // namespace tarvok
