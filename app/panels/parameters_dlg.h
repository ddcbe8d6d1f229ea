// "Lista parametrów symbolu": the whole key/value list of the library symbol under edit,
// keys editable, added and deleted. OK gives the rows back only when every key is given
// and unique; otherwise it says which and the dialog stays open.
#pragma once

#include "engine/shapes/user_data.h"

#include <QDialog>

class QPushButton;

namespace tarvok {

class TKeyValueGrid;

class TParametersDlg : public QDialog {
    Q_OBJECT

public:
    explicit TParametersDlg(QWidget* parent = nullptr);

    // Fills the grid, one row per record in order.
    void SetRecords(const TArrUserDataRecord& records);
    // What OK accepted, in the grid's order.
    const TArrUserDataRecord& Records() const { return FRecords; }

    TKeyValueGrid* ValueListEditor = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    void OKBtnClick();

    TArrUserDataRecord FRecords;
};

} // namespace tarvok
