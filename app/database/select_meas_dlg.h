// The measurement dialog: the structure tree of a protocol on the left, the measurement
// lines of the chosen node on the right, the protocol header across the top (a button that
// chooses another protocol) and the data direction beside OK. On OK the chosen protocol and
// line come back with the designation and description to store in the symbol; the
// designation is written into the protocol line when the direction says so.
#pragma once

#include "app/database/prot_struct_tree.h"

#include <QDialog>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvok {

class TGridRowLink;
class TTarvokData;
class TSelectProtDlg;
class TMeasLinesModel;

class TSelectMeasDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 7020;

    TSelectMeasDlg(TTarvokData& data, TSelectProtDlg& selectProt, QWidget* parent = nullptr);
    ~TSelectMeasDlg() override;

    // The three direction commands (0 ask, 1 to the drawing, 2 to the protocol) the
    // button's menu offers.
    void SetDirectionActions(QAction* autoAction, QAction* toPicAction, QAction* toProtAction);

    // Set before every showing; -1 and empty when there is nothing.
    int LastProtID = -1, LastMeasID = -1;
    // On entry the symbol's own link; after OK the chosen protocol and line.
    int SymbolProtID = -1, SymbolMeasID = -1;
    // On entry the symbol's "Symbol" and "Opis"; after OK the values to store.
    QString Designation, Description;

    void FormShow();
    void SelProtBtnClick();
    void OKBtnClick();
    void ProtStructTreeViewAfterSelectionChange();
    void MeasGridDblClick();
    // True when the key was handled here.
    bool MeasGridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void HelpBtnClick();
    // The direction command started from the dialog: the button opens its menu, an item
    // of the menu makes its command the button's.
    void DirActionChosen(QAction* action);

    bool BuildProtStructTree(int protId);
    void PreselectMeasurement();
    void ShowProtocolHeader(int protId);

    // The item of the tree (in tree order) that shows a node; -1 none.
    int CurrentTreeItem() const;
    const ProtStructNode* NodeOfItem(int item) const;
    void SelectTreeItem(int item);

    QPushButton* SelProtBtn = nullptr;
    QWidget* StructPanel = nullptr;
    QTreeWidget* ProtStructTreeView = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* GridPanel = nullptr;
    QLabel* TableTitleLabel = nullptr;
    QTableView* MeasGrid = nullptr;
    TMeasLinesModel* MValuesClientSrc = nullptr;
    QWidget* ButtonsPanel = nullptr;
    QToolButton* DirButton = nullptr;
    QMenu* DirPopupMenu = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The protocol the dialog is about: the symbol's own, else the last one used.
    int ShownProtID() const;
    void ShowDirection();

    TTarvokData& FData;
    TSelectProtDlg& FSelectProt;
    TGridRowLink* FRowLink = nullptr;
    QAction* FDirActions[3] = {nullptr, nullptr, nullptr};
    std::vector<TProtStructItem> FItems;
    std::vector<ProtStructNode> FNodes; // one per item
    std::vector<QTreeWidgetItem*> FTreeItems; // one per item
    bool FSyncing = false;
};

} // namespace tarvok
