// The protocol selection dialog: the protocol list in a grid with a search box, sorting by
// protocol number on any column title, a navigator, and the protocol chosen before marked.
// The choice comes back in SelectedProtID.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

namespace tarvok {

class TGridRowLink;
class TTarvokData;
class TProtListModel;

class TSelectProtDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 7020;

    TSelectProtDlg(TTarvokData& data, QWidget* parent = nullptr);
    ~TSelectProtDlg() override;

    // The chosen protocol; set before showing to mark and preselect one. -1 at first.
    int SelectedProtID = -1;
    // Run after any navigator button did its own step; refreshes the list unless set.
    std::function<void()> OnRefresh;

    void FormShow();
    void ProtSearchEditChange();
    void OKBtnClick();
    void ProtGridCellDblClick();
    void ProtGridTitleClick(int column);
    // True when the key was handled here.
    bool ProtListGridKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void ProtListNavigatorClick();
    void HelpBtnClick();

    QLabel* FilterLabel = nullptr;
    QLineEdit* ProtSearchEdit = nullptr;
    QToolBar* ProtListNavigator = nullptr;
    QTableView* ProtListGrid = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    TProtListModel* Model = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TTarvokData& FData;
    TGridRowLink* FRowLink = nullptr;
    bool FSortDown = false; // the marker the next title click toggles from
};

} // namespace tarvok
