// The symbol-library panel's widgets: one collapsible panel per open library, headed by the
// library's name and the picture of its first symbol, holding the list of its symbols as
// icons or as a one-column list; and the group that stacks the panels. Rows carry their
// entry's index, so a renamed or duplicated caption never picks another entry; dragging a
// row carries the library and the entry under our own MIME type. The rows' pictures are
// drawn as rows are shown (TLibSymbolModel).
#pragma once

#include "app/panels/lib_symbol_model.h"

#include <QListView>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QMimeData;
class QToolButton;
class QVBoxLayout;

namespace tarvok {

class TLibManager;

// The MIME type of a symbol dragged out of a library panel.
inline constexpr char kLibSymbolMimeType[] = "application/x-tarvokdraw-libsymbol";
struct TLibSymbolRef {
    QString LibFileName; // the library's path as it was opened
    int Entry = -1;      // the entry's index in the library
    QString Name;        // its name when the drag began
};
QMimeData* MakeLibSymbolMime(const TLibSymbolRef& ref);
std::optional<TLibSymbolRef> ReadLibSymbolMime(const QMimeData* mime);

// The list of a library's symbols.
class TLibSymbolList : public QListView {
    Q_OBJECT
public:
    explicit TLibSymbolList(QWidget* parent = nullptr);

    static constexpr int EntryRole = TLibSymbolModel::EntryRole;
    TLibSymbolModel* Model() const { return FModel; }
    // The entry index of the selected (current) item; -1 when none is selected.
    int SelectedEntry() const;
    QString SelectedName() const;
    // Selects the item of that entry.
    void SelectEntry(int entry);
    bool ReportStyle() const { return FReport; }
    // The icon style, or the one-column list under "Nazwa symbolu".
    void SetReportStyle(bool report);
    QLabel* ColumnHeader() const { return FHeader; }

    QString LibFileName; // for the drag
    std::function<void()> OnDblClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TLibSymbolModel* FModel = nullptr;
    QLabel* FHeader = nullptr;
    bool FReport = false;
};

// One library's panel.
class TLibCategoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TLibCategoryPanel(QWidget* parent = nullptr);

    // Set when the panel is built; the library belongs to the main window.
    TLibManager* LibManager = nullptr;
    QString LibFileName;
    TLibSymbolList* ListView = nullptr;

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool HasHeaderPicture() const;
    bool Expanded() const { return FExpanded; }
    // Shows or hides the list; OnExpand runs when the user opens the panel.
    void SetExpanded(bool expanded);
    // Fills the list from the library: one row per entry, whose picture of that size is
    // drawn on the window colour when the row is shown; an entry that cannot be drawn gets
    // a blank picture and stays listed (the list's model tells OnDrawFailed). The header
    // shows the first entry's picture. Returns the names that failed to draw now.
    QStringList Fill(TLibManager& lib, int symbolSize, int headerSize);
    void SetPopupMenu(QMenu* menu) { FPopup = menu; }

    std::function<void(TLibCategoryPanel*)> OnEnter;
    std::function<void(TLibCategoryPanel*)> OnExpand;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* FHeader = nullptr;
    QMenu* FPopup = nullptr;
    bool FExpanded = false;
    bool FHasPicture = false;
};

// The stack of library panels in the dock.
class TLibCategoryPanelGroup : public QScrollArea {
    Q_OBJECT
public:
    explicit TLibCategoryPanelGroup(QWidget* parent = nullptr);
    TLibCategoryPanel* AddPanel();
    const std::vector<TLibCategoryPanel*>& Panels() const { return FPanels; }
    // Collapses every panel but that one.
    void CollapseOthers(const TLibCategoryPanel* keep);

private:
    QWidget* FBody = nullptr;
    QVBoxLayout* FLayout = nullptr;
    std::vector<TLibCategoryPanel*> FPanels;
};

} // namespace tarvok
