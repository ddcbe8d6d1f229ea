// "Automatyczne nadawanie numerów": the next automatic number of each designation stem of
// one drawing window, editable, and recomputed from the drawing's symbols on request.
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace tarvok {

class TKeyValueGrid;
class TMyCAD;

class TCountingDlg : public QDialog {
    Q_OBJECT

public:
    explicit TCountingDlg(QWidget* parent = nullptr);

    // The window's list and drawing the dialog works on; none (null) shows an empty list.
    void SetWindow(QStringList* nextNumbers, const TMyCAD* cad);

    TKeyValueGrid* ValueListEditor = nullptr;
    QPushButton* GetFromCADBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    void FormShow();
    void GetFromCADBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();

    QStringList* FNextNumbers = nullptr;
    const TMyCAD* FCad = nullptr;
};

} // namespace tarvok
