// The main window: an MDI frame with the docked tool panels of the panel table
// (app/panels/panel_table.h) on two dock sites, the menus and tool bars built from the command
// tables, the status bar, and the settings object for the whole run. It opens the drawing
// named on the command line or dropped on it, keeps the dock layout in the settings and
// registers the drawing file type with the desktop.
#pragma once

#include "app/frame/action_table.h"
#include "app/frame/command_state.h"
#include "app/frame/dock_site.h"
#include "app/frame/drawing_window_host.h"
#include "app/frame/formats/file_types.h"
#include "app/frame/formats/format_host.h"
#include "app/frame/online_setup.h"
#include "app/frame/settings.h"
#include "app/panels/panel_host.h"
#include "app/panels/panel_table.h"
#include "engine/shapes/geometry.h"
#include "engine/shapes/grid_object.h"
#include "platform/sys/secret_store.h"
#include "platform/sys/settings_store.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QPrinter;
class QComboBox;
class QDockWidget;
class QMdiArea;
class QMenu;
class QNetworkAccessManager;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace tarvok {

class TDatabaseModule;
class TMDICADChild;
class TPreviewForm;
class TReportForm;
class TReportPrintJob;
class TMyCAD;
class TProcessStarter;
class TRemoteHelpSession;
class TPropPanel;
class TTransformDlg;
class TOptionsDlg;
class TPageDlg;
class TAboutBox;
class TNumbersDlg;
class TCountingDlg;
class TParametersDlg;
class TSymbolListExportDlg;
class TSystemClipboard;
struct TDrawToolCommand;
class TMyShape;
class TLibManager;
class TLibCategoryPanel;
class TLibCategoryPanelGroup;
class TLibSymbolList;

// What the main window is built from; the desktop's own by default, private ones in tests.
struct TMainFormSetup {
    std::unique_ptr<TSettingsStore> Store; // the settings key
    std::unique_ptr<TSecretStore> Secrets;
    QStringList Arguments;                 // the program's arguments, the program first
    QString ExecutablePath;                // named in the file-type registration
    QString DesktopDataHome;               // where the registration goes; empty: none
    // The libraries that come with the program, copied into a library folder that does not
    // exist yet; empty: none.
    QString StarterLibDir;
    TSettingsContext Context;              // what settings defaults depend on
    TOnlineSetup Online;                   // the update check's and remote help's

    static TMainFormSetup ForDesktop(const QStringList& arguments);
};

class TMainForm : public QMainWindow, public TDrawingWindowHost, public TFormatHost, public TPanelHost {
    Q_OBJECT

public:
    explicit TMainForm(TMainFormSetup setup, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The settings object, owned for the whole run; every unit reads it through here.
    std::unique_ptr<TSettings> Settings;

    QString LastFolder;     // initial folder of the open dialog
    int ShapeTool = 1;      // the drawing tool handed to new drawing windows (select)
    uint8_t LibModified = 0;
    int TextVAlign = -1;
    bool PickingCentre = false;
    bool PickingFirstSymbol = false;
    uint8_t WizardRunning = 0;
    // The numbering pick: the point clicked while PickingCentre (control pixels; none until
    // a click) and the id of the symbol selected while PickingFirstSymbol, kept by id so a
    // shape deleted meanwhile is never reached. Only the window the pick runs in delivers.
    std::unique_ptr<TMyPoint> PickedCentre;
    std::optional<int32_t> PickedSymbol;
    TMyPoint SymbolsCentre{0, 0};
    QPointer<TMDICADChild> PickingChild;
    bool Picking() const override { return PickingCentre || PickingFirstSymbol; }
    // The hidden drawing control every drawing window shares as its clipboard; none until
    // the first cut or copy, renewed by each.
    std::unique_ptr<TMyCAD> ClipboardCAD;

    // Symbol libraries: every open library, in the order of their panels; the current one
    // (of the panel last entered or expanded) and its symbol list; null when none.
    std::vector<std::unique_ptr<TLibManager>> LibManagers;
    TLibManager* LibManager = nullptr;
    TLibSymbolList* LibListView = nullptr;
    TLibCategoryPanelGroup* LibCategoryPanelGroup = nullptr;
    QMenu* LibPopupMenu = nullptr;

    // Components.
    QMdiArea* MdiArea = nullptr;
    QToolBar* MainToolBar = nullptr;
    QToolBar* LeftToolBar = nullptr;
    QToolBar* LibToolBar = nullptr;
    QToolBar* StatusToolBar = nullptr;
    QToolBar* TextActionToolBar = nullptr;
    QToolBar* LayersActionToolBar = nullptr;
    QToolBar* MeasActionToolBar = nullptr;
    QComboBox* ZoomCmbBox = nullptr;
    QToolButton* GridStatusButton = nullptr; // "Siatka" in the status bar
    QSpinBox* LineWidthEdit = nullptr;
    QStatusBar* StatusBar = nullptr;
    // The panel of that class in the panel table and its dock; null before the docks are
    // made.
    template <class T>
    T* Panel() const
    {
        for (const TDockEntry& e : FDocks)
            if (auto* panel = qobject_cast<T*>(e.Panel))
                return panel;
        return nullptr;
    }
    template <class T>
    QDockWidget* DockOf() const
    {
        for (const TDockEntry& e : FDocks)
            if (qobject_cast<T*>(e.Panel))
                return e.Dock;
        return nullptr;
    }
    std::unique_ptr<TDockSite> LeftDockSite;
    std::unique_ptr<TDockSite> RightDockSite;
    QTimer* AutoSaveTimer = nullptr;

    // The protocol database's data module and dialogs, for the whole run.
    std::unique_ptr<TDatabaseModule> Database;

    // Commands; a name outside the tables is reported and looks up a stand-in, never null.
    QAction* Action(const QString& name) const override;
    // Gives a command its handler; from then on its update rule decides its state.
    void BindAction(const QString& name, std::function<void()> execute) override;
    bool IsBound(const QString& name) const;
    // Runs a command's handler directly, as the frame does for its own steps; nothing
    // happens for a command not built yet.
    void RunAction(const QString& name) override;
    // The shared update handler of a rule; called for every bound command of that rule.
    void SetUpdateHandler(TUpdateRule rule, std::function<void(QAction*)> handler);
    // Runs the update handlers now (they also run on idle every 200 ms, after each command,
    // when a drawing window becomes active, before a menu opens and before a key press is
    // matched against the shortcuts).
    void UpdateActions();
    // What the update rules decide from, as the editor stands now.
    TCommandSnapshot CommandSnapshot() const;
    // The subsystems still to come answer here for their part of the snapshot.
    TCommandStateSources CommandStateSources;
    void ActionUpdateDockSites(QAction* action);

    // Drawing windows are created only here. A window named after the path, filled from
    // the drawing file there when there is one; no file there: an empty drawing. A file
    // that is not a drawing or cannot be read whole is reported, and the window then keeps
    // only the file's name, never its path, so no save overwrites that file unasked. An
    // empty path makes a new drawing. The window becomes the active one.
    virtual void OpenDrawingChild(const QString& path, bool symbolMode);
    enum class TDrawingSource { File, NewDrawing };
    struct TOpenedDrawing {
        TMDICADChild* Child = nullptr;
        bool Refused = false; // the file was there but was not a readable drawing
    };
    // The one road behind OpenDrawingChild: a new drawing never reads a file.
    TOpenedDrawing OpenDrawingWindow(const QString& path, bool symbolMode, TDrawingSource source);
    // A new, empty drawing window in the MDI area, shown and active.
    TMDICADChild* NewDrawingChild(bool symbolMode);
    // After a drawing window has gone: with none left, the panels show no drawing.
    void PanelsAfterWindowClosed();
    // The active drawing window; null when none.
    TMDICADChild* ActiveCADChild() const override;
    QList<TMDICADChild*> CADChildren() const;
    // The zoom of each entry of the zoom box.
    static double ZoomOfIndex(int index);
    void AddLastOpened(const QString& path);
    // Refreshes the side panels, the window caption and the zoom box from the active
    // drawing window and its selection; showing a value never writes it back.
    void RefreshPropPanels() override;
    // The parameter list's keys editable in a symbol window, fixed otherwise; the editors
    // enabled once the window is ready.
    void UpdateParamEditorMode();
    // Gives the shape a pen or brush value as the panel does (see pen_brush_apply.h):
    // -1 leaves a width or colour, 255 a style as it is. No undo step, no repaint.
    void ApplyPenBrushToShape(TMyCAD* cad, TMyShape* shape, int penWidth, int penColor, uint8_t penStyle,
                              int brushColor, uint8_t brushStyle);

    // Brings the properties panel to the front, showing it first when it was closed.
    void ModifyObjectExecute();

    // Applies the zoom box to the active drawing window, with the grid and snap steps of
    // that zoom, and gives it the keyboard focus.
    void ZoomCmbBoxChange();
    // The grid and snap steps of the window's own zoom from the settings' grid scale and
    // snap divisor.
    void ApplyGridAndSnapSteps(TMDICADChild& child);

    // View commands. The grid and snap switches act on every window and are kept in the
    // settings at once.
    void ZoomInExecute();
    void ZoomOutExecute();
    void GridOnOffExecute();
    void GridTypeExecute(TGridType type);
    void SnapExecute(bool toShapes); // to the grid, or to other shapes
    void GridScaleActionExecute(float scale);
    void SnapFactorExecute(int factor);

    // Drawing-tool commands: the tool, its cursor and mouse effect go to every window.
    void DrawSelectActionExecute();
    void DrawToolActionExecute(const TDrawToolCommand& command);
    // Gives a window the tool, cursor and mouse effect of the tool command in use.
    void ApplyCurrentTool(TMDICADChild& child);
    // The user's drawings folder under Documents when it exists, else empty.
    static QString DefaultDrawingsDir();

    // TDrawingWindowHost (main_form_window_host.cpp): what the drawing windows ask.
    const TSettings* WindowSettings() const override;
    int NewWindowTool() const override;
    QString DialogFolder() const override;
    QAction* Command(const QString& name) const override;
    void RunCommand(const QString& name) override;
    void RefreshPanels() override;
    bool WizardShown() const override;
    void ShowZoomIndex(int index) override;
    void WheelZoom(int delta, double zoom) override;
    void SymbolListUsed(TLibSymbolList* list) override;
    void StyleNewSymbol(TMyCAD& cad, TMyShape& symbol) override;
    bool PicksIn(const TMDICADChild& window) const override;
    void PickPress(const TMDICADChild& window, TMyPoint at) override;
    void PickClick(const TMDICADChild& window) override;
    void PickSelected(const TMDICADChild& window, const TMyShape* selected) override;
    bool PickEscape(const TMDICADChild& window) override;
    void Activate(TMDICADChild& window) override;
    // TFormatHost (main_form_window_host.cpp): what the formats' entries ask; the panels
    // ask the message parent too.
    QWidget* MessageParent() override;
    // TPanelHost (main_form_docks.cpp): what the panels ask beyond the above.
    QToolBar* TakeToolBar(const QString& name) override;
    TCommandStateSources& StateSources() override { return CommandStateSources; }
    void AddRecentFile(const QString& path) override;

    // File commands.
    void FileNewActionExecute();
    void FileOpen1Execute();
    void FileSaveExecute();
    void FileSaveAsExecute();
    void FileClose1Execute();
    void LastOpenedActionExecute(const QAction* action);
    void ToolsRepairActionExecute();
    // Merges a drawing saved as a block into the active drawing; a failure is shown and
    // leaves the drawing as it was.
    void FileImportTVDExecute();
    void FileImportDXFExecute();
    // Asks for a file of the format and reads it into the active drawing.
    void ImportFile(TFileFormat format);
    // The name for the name box when the save dialog's type changes: the file name without
    // its folder, with the new type's extension.
    static QString SaveDialogDrawTypeChange(const QString& name, int typeIndex);

    // Printing (main_form_print.cpp). The sending command's name decides what follows the
    // report's preparation: "FilePrintAction" prints with the printer dialog,
    // "FielPrintManyAction" adds a page to the job of print many, any other shows the preview.
    void PrintPreviewActionExecute(const QString& senderName);
    // Prints many drawings chosen together: one printer setup, each drawing opened, printed
    // as a page of one job and closed again.
    void FielPrintManyActionExecute();
    void FilePrintOLDActionExecute();
    void PrintPreviewOLDActionExecute();
    // Writes the report's PDF for the window's drawing: beside the drawing, or where the
    // user says for a drawing without a file; then opens it. False when nothing was written.
    bool ExportReportPdf(TMDICADChild& child);
    // The report, the application's printer and the small preview window, made at first use.
    TReportForm& ReportForm();
    QPrinter& Printer();
    TPreviewForm& PreviewForm();

    // The options, page and about dialogs (main_form_options.cpp), each made at first use
    // and kept for the run.
    void FileOptionsExecute();
    void FilePageSettingsActionsExecute();
    void HelpAbout1Execute();
    TOptionsDlg& OptionsDlg();
    TPageDlg& PageDlg();
    TAboutBox& AboutBox();

    // Edit commands of the active window. While the properties panel's text box has the
    // focus, cut, copy and paste work on its text instead.
    void EditCut1Execute();
    void EditCopy1Execute();
    void EditPaste1Execute();
    void EditDuplicateExecute();
    void EditSelectAllExecute();
    void EditDeleteExecute();
    void EditUndoExecute();

    // Symbol libraries (main_form_library.cpp).
    // Opens every library file of the folder in panel order; one bad file is reported and
    // the others still open.
    void LoadLibraries(const QString& folder);
    // Opens one library, upgrading an older one on disk first, and adds its panel. A file
    // that is no library, is open already or cannot be read is reported; false then.
    bool OpenLibFile(const QString& path);
    TLibCategoryPanel* FindExpandedLibPanel() const;
    TLibCategoryPanel* ExpandLibPanelByFile(const QString& path);
    void LibCategoryPanelEnter(TLibCategoryPanel* panel);
    void LibCategoryPanelExpand(TLibCategoryPanel* panel);
    // The open library a panel shows, found by the path it was opened from; null when none.
    TLibManager* LibraryOfFile(const QString& libFileName) const override;
    void FileLoadLibActionExecute();
    void CreateNewLibActionExecute();
    // Saves every changed library; each failure is reported. True when all were saved.
    bool SaveLibActionExecute();
    void LibViewIconsActionExecute();
    void LibViewListActionExecute();
    void LibMenuActionExecute();
    // 1, 2 or 3 by the checked size command.
    double SymbolSizeFactor() const override;
    // Inserts the list's selected symbol into the active drawing window.
    void mListViewDblClick(TLibSymbolList* list);
    // Renames a library entry from its list; empty and taken names are refused.
    bool RenameLibSymbol(TLibManager& lib, const QString& oldName, const QString& newName);

    // Library symbol editing (main_form_symbols.cpp). A new symbol gets an empty symbol
    // window; edit opens the current list's selected symbol in one (or shows the window
    // already editing it); add stores a drawing's selection or a symbol window's shapes
    // into a library; delete takes the current list's selected symbol out of its library.
    void CreateNewSymbolActionExecute();
    void EditSymbolActionExecute();
    void DrawAddSymbolActionExecute();
    void DrawDelSymbolActionExecute();
    // Renders the library's icons anew, refills the list that shows it and refreshes the
    // panels.
    void RebuildLibListView(TLibSymbolList* list, TLibManager* lib);

    // Numbering and counting (main_form_numbering.cpp).
    void NumbersActionExecute();
    void MeasCountingActionExecute();
    void SetSymbolInfoActionExecute();
    void MeasNoNumberActionExecute();
    TNumbersDlg* NumbersDlg();
    TCountingDlg* CountingDlg();
    // The symbol's parameter list and the equipment list (main_form_symbol_lists.cpp).
    void SymbolParametrsEditActionExecute();
    void SymbolsListActionExecute();
    TParametersDlg* ParametersDlg();
    TSymbolListExportDlg* SymbolListExportDlg();
    // Where the equipment list is copied; null: the desktop's clipboard.
    TSystemClipboard* ListClipboard = nullptr;

    // The drawing wizard (main_form_draw_assist.cpp): a room, or a workstation's zones.
    void DrawAssistActionExecute();
    void DrawAssistOswActionExecute();

    // Modify commands.
    // Resizes the selection, wrapped for the time of the dialog into one temporary group
    // unless it is one symbol; one undo step gives the shapes back.
    void TransformActionExecute();
    // The transform dialog, made at the first use and kept with its settings.
    TTransformDlg* TransformDlg();

    // Arrange commands (main_form_arrange.cpp) on the active window's selection.
    void AlignExecute(void (TMyCAD::*align)());
    void AlignHSpaceActionExecute();
    void AlignVSpaceActionExecute();
    void AlighGridActionExecute();
    void RotateLeftExecute();
    void RotateRightExecute();
    void FlipVertExecute();
    void FlipHorizExecute();
    void BringToFrontExecute();
    void SendToBackExecute();
    void GroupExecute();
    void UnGroupExecute();

    // Text formatting (main_form_text.cpp): the memo's change handler pushes the memo's
    // whole state into the first selected shape, or its font into the defaults for new
    // texts when nothing is selected.
    void TextMemoChange();
    void TextActionUpdate(QAction* action);
    void TextBoldActionExecute();
    void TextItalicActionExecute();
    void TextUnderlineActionExecute();
    void TextHALeftActionExecute();
    void TextHACenterActionExecute();
    void TextHARightActionExecute();
    void TextVATopActionExecute();
    void TextVAMiddleActionExecute();
    void TextVABottomActionExecute();
    void TextWrapActionExecute();
    void TextFontActionExecute();
    // Where the font dialog is asked; a test puts a scripted answer here. Empty: cancelled.
    std::function<std::optional<QFont>(QWidget* parent)> AskFont;

    // Drawing windows. Tiling with vertical stacking puts them one under another, each as
    // wide as the drawing area; horizontal, side by side. Arranging lines the minimised ones
    // up along the bottom.
    void WindowTile(Qt::Orientation stacking);
    void WindowArrangeAll();

    // Docking.
    void DefaultLayoutActionExecute();
    void DockPanelToSite(TDockSite& site, QDockWidget* panel);
    void LeftSiteShowActionExecute();
    void RightSiteShowActionExecute();
    void ShowPanelActionExecute(QAction* action);
    void DockPanelStartDock(QDockWidget* panel);
    void DockPanelEndDock();
    QList<QDockWidget*> DockPanels() const;
    TDockSite& SiteOf(const QDockWidget* panel);

    // The help menu (main_form_help.cpp).
    // Fetches the address over HTTPS into the sink with the hourglass shown; a failure is
    // shown as a connection error and gives false.
    // With a progress text the transfer shows a modal progress window whose "Anuluj" stops
    // it (no message then); without one the editor waits under a busy cursor.
    bool DownloadFile(QWidget* owner, const QUrl& url, const THttpLimits& limits, const THttpSink& sink,
                      const QString& progressText = QString());
    void HelpIndexActionExecute();
    // Asks the version service for the newest version; offers a newer one and installs it
    // only when its signature is the maker's.
    void HelpUpdateActExecute();
    // Shares the screen with the maker's support after the user agreed.
    void HelpVNCAct1Execute();
    void HelpOpenTarvokWWWExecute();
    // The remote help started last; null when none was.
    TRemoteHelpSession* RemoteHelp() const { return FRemoteHelp.get(); }

    void AutoSaveTimerTimer();
    void WMDropFiles(const QList<QUrl>& urls);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMenu* createPopupMenu() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();

    void CreateComponents();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateDockPanels();
    void BindFrameActions();
    void WireCommandState();
    void UnwireCommandState();
    void BindFileActions();
    void BindPrintActions();
    // Prints the prepared report on the printer as a job of its own; failures are shown.
    bool PrintReport(QPrinter& printer);
    void BindModifyActions();
    void BindDrawAssistActions();
    void RunDrawAssist(int mode);
    void BindArrangeActions();
    void BindTextActions();
    void ArrangeDone(TMDICADChild& child, bool changed);
    void AlignSpacing(bool vertical);
    // Runs change on the one selected shape; true from it marks the drawing changed.
    void ArrangeSelectedShape(const std::function<bool(TMyCAD&, TMyShape&)>& change);
    void RotateSelected(float angle);
    void FlipSelected(bool horizontal);
    void ZOrderSelected(bool toFront);
    void TextStyleExecute(const QString& actionName, uint8_t styleBit);
    void TextHAlignExecute(const QString& actionName, int alignment);
    void TextVAlignExecute(const QString& actionName, int valign);
    void BindWindowActions();
    void BindPanelActions();
    // Shows the selection's or the defaults' values in the properties panel.
    void RefreshPropControls(TMDICADChild& child);
    void CreateLibraryPanel();
    // The add-to-library dialog and the symbol picker, once for the run.
    void CreateLibraryDialogs();
    void BindLibraryActions();
    void BindSymbolActions();
    // "Symbol bez nazwy N": N the number of drawing windows + 1, counted on past the names
    // of open windows.
    QString NewSymbolName() const;
    // The library panel of a symbol list; null when none shows a library through it.
    TLibCategoryPanel* PanelOfList(const TLibSymbolList* list) const;
    // An empty symbol window under the name, without a title block; it reads no file.
    TMDICADChild* OpenSymbolWindow(const QString& name);
    void EnsureLibFilesDir();
    // Fills the panel from its library; false (reported) when the library cannot be shown.
    void FillLibPanel(TLibCategoryPanel& panel);
    // Saves the changed libraries before the main window closes; false keeps it open.
    bool LibCloseQuery();
    void BindViewActions();
    void BindEditActions();
    void BindHelpActions();
    QNetworkAccessManager& Network();
    TProcessStarter& Starter();
    // The user's private folder for downloads; empty (reported) when it cannot be made.
    QString PrivateDownloadDir();
    // Downloads the installer with its signature, and starts it when the signature is the
    // maker's; then the editor closes. Any failure is reported and leaves nothing behind.
    bool InstallUpdate();
    void RenewClipboardCAD(const TMyCAD& source);
    // Copies the active window's selection into its own clipboard (and the desktop's) and
    // renews the shared one; the window, or null when there was nothing to copy.
    TMDICADChild* CopySelection(bool withMetafile);
    void PlaceViewSwitches();
    void StepZoom(int direction);
    void ApplyStepsToOtherWindows();
    void ApplyTool(TMDICADChild& child, const TDrawToolCommand& command);
    void OpenDrawingFromList(const QString& path);
    void ApplyBarVisibility();
    void PanelClosed(QDockWidget* panel);

    struct TActionEntry {
        QAction* Action = nullptr;
        const TActionSpec* Spec = nullptr;
        std::function<void()> Execute;
    };

    // The docks of the panel table, in its order, each with the panel it holds.
    struct TDockEntry {
        const TPanelSpec* Spec = nullptr;
        QDockWidget* Dock = nullptr;
        QWidget* Panel = nullptr;
    };
    std::vector<TDockEntry> FDocks;
    QDockWidget* DockOfShowAction(const QAction* action) const;

    TMainFormSetup FSetup;
    QHash<QString, TActionEntry> FActions;
    QList<QString> FActionOrder;
    QHash<int, std::function<void(QAction*)>> FUpdateHandlers;
    QTimer* FActionUpdateTimer = nullptr;
    bool FShown = false;
    bool FDocking = false; // guards the site rules while the frame itself moves panels
    TTransformDlg* FTransformDlg = nullptr;
    std::unique_ptr<TReportForm> FReportForm;
    std::unique_ptr<QPrinter> FPrinter;
    TPreviewForm* FPreviewForm = nullptr;
    TReportPrintJob* FPrintManyJob = nullptr; // while print many runs
    TNumbersDlg* FNumbersDlg = nullptr;
    TCountingDlg* FCountingDlg = nullptr;
    TParametersDlg* FParametersDlg = nullptr;
    TSymbolListExportDlg* FSymbolListExportDlg = nullptr;
    void BindNumberingActions();
    void BindCountingActions();
    void BindSymbolListActions();
    void BindOptionsActions();
    TOptionsDlg* FOptionsDlg = nullptr;
    TPageDlg* FPageDlg = nullptr;
    TAboutBox* FAboutBox = nullptr;
    // Waits until the pick the flag stands for has been made, cancelled with Esc, or its
    // window or the application has gone; false when the window has gone.
    bool WaitForPick(TMDICADChild& child, bool& flag, int cursor);
    QNetworkAccessManager* FNetwork = nullptr;
    std::shared_ptr<TProcessStarter> FStarter;
    std::unique_ptr<TRemoteHelpSession> FRemoteHelp;
};

// The main window of the run, set while it exists.
extern TMainForm* MainForm;

} // namespace tarvok
