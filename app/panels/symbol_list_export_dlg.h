// "Zestawienie symboli": the equipment list of the active drawing as tab-separated text in
// an editable memo, copied to the desktop's clipboard for a spreadsheet. No file is written.
#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace tarvok {

class TMyCAD;
class TSystemClipboard;

class TSymbolListExportDlg : public QDialog {
    Q_OBJECT

public:
    // The clipboard the list goes to; null: the desktop's.
    explicit TSymbolListExportDlg(QWidget* parent = nullptr, TSystemClipboard* clipboard = nullptr);

    // The drawing "Generuj" lists, asked at each click; null when no window is active.
    std::function<const TMyCAD*()> Drawing;

    QPlainTextEdit* SymbolsMemo = nullptr;
    QPushButton* CreateListBtn = nullptr;
    QPushButton* ToClipboard = nullptr;
    QPushButton* OKBtn = nullptr;

    void FormShow();
    void CreateListBtnClick();
    // True when the memo's text is on the clipboard or there was none to put there.
    bool ToClipboardClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSystemClipboard* FClipboard = nullptr;
};

} // namespace tarvok
