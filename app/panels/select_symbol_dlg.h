// The symbol picker: every symbol of every open library in one tree, one node per library
// with one child per entry in library order, each drawn as a 32 x 32 icon. OK is possible
// only on a symbol; the choice stays for the next showing, which preselects it again.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvok {

class TLibManager;

// The data of one symbol node.
struct TLibSymbol {
    QString Name;    // the entry's name
    QString LibName; // the library's short name (LibDisplayName)
    QString LibFile; // the library's file path
};

class TSelectSymbolDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectSymbolDlg(QWidget* parent = nullptr);
    ~TSelectSymbolDlg() override;

    // The libraries shown, in order; the main window's open libraries unless set.
    std::function<std::vector<TLibManager*>()> Libraries;

    // The last choice; set SelectedSymbol (and SelectedLibFile) before showing to preselect.
    QString SelectedLibFile;
    QString SelectedSymbol;

    QTreeWidget* LibTreeView = nullptr;
    // One picture per symbol node of the current showing, by its image index.
    QList<QIcon> LibImageList;
    QLabel* SelectedSymbolLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    static constexpr int kIconSize = 32;
    static constexpr int DataRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2;

    // Fills the tree and preselects, as each showing does.
    void FormShow();
    void LibTreeViewChange(QTreeWidgetItem* node);
    void LibTreeViewDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QIcon FLibraryIcon;
};

// The main window's open libraries in panel order; none without a main window.
std::vector<TLibManager*> OpenLibraries();

// The picker of the run, created with the main window; null before and after.
extern TSelectSymbolDlg* SelectSymbolDlg;

} // namespace tarvok

Q_DECLARE_METATYPE(tarvok::TLibSymbol)
