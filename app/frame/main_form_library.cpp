// The symbol libraries of the main window: the library panel in its dock, opening the
// libraries of the folder and single ones, a new library, saving, the view styles and
// the size factor of inserted symbols.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "app/frame/lib_error_text.h"
#include "engine/control/mycad.h"

#include "app/frame/busy_cursor.h"
#include "app/frame/app_title.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/add_to_lib_dlg.h"
#include "app/panels/draw_assist_dlg.h"
#include "app/panels/lib_files.h"
#include "app/panels/library_panel.h"
#include "app/panels/libpanel.h"
#include "app/panels/name_rules.h"
#include "app/panels/select_symbol_dlg.h"
#include "app/panels/symbol_insert_rules.h"
#include "engine/control/library/symbol_library.h"
#include "platform/sys/paths.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace tarvok {

namespace {

// Passed to Fill beside the symbol size from the settings, so the header picture does not follow
// that setting.
constexpr int kHeaderPictureSize = 16;

QString Utf(const char* s) { return QString::fromUtf8(s); }

// An item "|" becomes a separator; the others are names of the form's actions. The menus share
// those actions with the toolbars, so enabled and checked states agree everywhere.
void FillMenu(QMenu& menu, std::span<const char* const> items, const TMainForm& form)
{
    for (const char* item : items) {
        if (QLatin1String(item) == QLatin1String("|"))
            menu.addSeparator();
        else
            menu.addAction(form.Action(QString::fromLatin1(item)));
    }
}

} // namespace

// Has to run before the first library is opened: OpenLibFile adds its panels to
// LibCategoryPanelGroup and gives each of them LibPopupMenu.
void TMainForm::CreateLibraryPanel()
{
    LibCategoryPanelGroup = Panel<TLibraryPanel>()->Group;

    auto* libMenu = new QMenu(this);
    libMenu->setObjectName(QStringLiteral("LibMenu"));
    FillMenu(*libMenu, LibMenuItems(), *this);
    QAction* menuAction = Action(cmd::LibMenuAction);
    menuAction->setMenu(libMenu);
    // A press opens the menu straight away, as the command itself would; and the button
    // needs no split-off arrow, which the narrow bar has no room for.
    if (auto* button = qobject_cast<QToolButton*>(LibToolBar->widgetForAction(menuAction)))
        button->setPopupMode(QToolButton::InstantPopup);

    LibPopupMenu = new QMenu(this);
    LibPopupMenu->setObjectName(QStringLiteral("LibPopupMenu"));
    FillMenu(*LibPopupMenu, LibPopupItems(), *this);
}

void TMainForm::CreateLibraryDialogs()
{
    AddToLibDlg = new TAddToLibDlg(this);
    // The library folder is handed over at construction, so Settings must be in place by then.
    DrawAssistDlg = new TDrawAssistDlg(Settings->LibFilesDir, this);
    SelectSymbolDlg = new TSelectSymbolDlg(this);
}

void TMainForm::BindLibraryActions()
{
    BindSymbolActions();
    BindAction(cmd::FileLoadLibAction, [this] { FileLoadLibActionExecute(); });
    BindAction(cmd::CreateNewLibAction, [this] { CreateNewLibActionExecute(); });
    BindAction(cmd::SaveLibAction, [this] { SaveLibActionExecute(); });
    BindAction(cmd::LibViewIconsAction, [this] { LibViewIconsActionExecute(); });
    BindAction(cmd::LibViewListAction, [this] { LibViewListActionExecute(); });
    BindAction(cmd::LibMenuAction, [this] { LibMenuActionExecute(); });
    for (int n = 1; n <= 3; ++n) {
        const QString name = QStringLiteral("SymbolSize%1Action").arg(n);
        // Choosing a size only checks its action. SymbolSizeFactor reads the checked state later,
        // so no separate size is stored. The name is captured by value because it ends with each
        // turn of the loop.
        BindAction(name, [this, name] { Action(name)->setChecked(true); });
    }
    CommandStateSources.LibrarySymbolSelected = [this] {
        return LibManager && LibListView && LibListView->SelectedEntry() >= 0;
    };
}

// Fills the library folder from the starter libraries when the folder does not exist yet. An
// existing folder is left alone even if it is empty, so libraries the user removed do not come
// back.
void TMainForm::EnsureLibFilesDir()
{
    const QString dir = Settings->LibFilesDir;
    if (dir.isEmpty() || QFileInfo::exists(dir) || FSetup.StarterLibDir.isEmpty())
        return;
    const QStringList names = LibFileNamesIn(FSetup.StarterLibDir);
    // Without starter files no empty folder is created, and a later start can still fill it.
    if (names.isEmpty())
        return;
    if (!QDir().mkpath(dir)) {
        StatusBar->showMessage(QStringLiteral("Nie można utworzyć folderu bibliotek: %1").arg(dir), 30000);
        return;
    }
    // Each file is copied on its own: a failure is logged and the rest still follow.
    for (const QString& name : names)
        if (!QFile::copy(JoinPath(FSetup.StarterLibDir, name), JoinPath(dir, name)))
            qWarning().noquote() << "The starter library could not be copied:" << name;
}

void TMainForm::LoadLibraries(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        StatusBar->showMessage(Utf("Folder bibliotek symboli %1 nie istnieje.").arg(folder), 30000);
        return;
    }
    const QStringList names = LibFileNamesIn(folder);
    // Hidden while the panels are added, so the group is not shown half filled between files.
    LibCategoryPanelGroup->hide();
    // The result is ignored on purpose: OpenLibFile has told the user, and one bad file does not
    // keep the others from opening.
    for (const QString& name : names)
        OpenLibFile(JoinPath(folder, name));
    LibCategoryPanelGroup->show();
}

// Opens one library in a new, collapsed panel and makes it the current one. False means that no
// panel was added and the user has already been told why, so callers need no message of their own.
bool TMainForm::OpenLibFile(const QString& path)
{
    TPrompter& prompt = CurrentPrompter();
    QString why;
    if (!UpgradeLibFileOnDisk(path, why)) {
        prompt.ShowError(this, ApplicationTitle(),
                         Utf("Biblioteka: %1 nie może zostać uaktualniona i pozostaje bez zmian.\n%2").arg(path, why));
        return false;
    }
    if (!IsVEXALibFile(path)) {
        prompt.Inform(this, ApplicationTitle(), Utf("Biblioteka: ") + path + Utf(" nie jest biblioteką programu Tarvok!"));
        return false;
    }
    // Files are compared through SameLibFile, not by path text. Because of this refusal a file has
    // at most one panel, which CreateNewLibActionExecute relies on.
    for (const TLibCategoryPanel* p : LibCategoryPanelGroup->Panels()) {
        if (p->LibManager && SameLibFile(p->LibFileName, path)) {
            prompt.Inform(this, ApplicationTitle(), Utf("Biblioteka: ") + path + Utf(" jest już otwarta!"));
            return false;
        }
    }
    // Read whole before any panel is made, so a damaged file leaves no half-built panel.
    auto lib = std::make_unique<TLibManager>(path);
    // An empty file name after construction is the sign that loading failed; LastFailure then
    // holds the reason.
    if (lib->LibFileName().isEmpty()) {
        prompt.ShowError(this, ApplicationTitle(),
                         Utf("Biblioteka: %1 nie może zostać wczytana.\n%2").arg(path, PolishLibError(lib->LastFailure())));
        return false;
    }
    TLibCategoryPanel* panel = LibCategoryPanelGroup->AddPanel();
    panel->OnEnter = [this](TLibCategoryPanel* p) { LibCategoryPanelEnter(p); };
    panel->OnExpand = [this](TLibCategoryPanel* p) { LibCategoryPanelExpand(p); };
    panel->SetPopupMenu(LibPopupMenu);
    panel->LibFileName = path;
    panel->SetExpanded(false);
    // Taken before the move, which leaves lib null. LibManagers owns the library from then on; the
    // panel and LibManager only point to it.
    TLibManager* raw = lib.get();
    LibManagers.push_back(std::move(lib));
    LibManager = raw;
    panel->LibManager = raw;
    panel->SetCaption(LibPanelCaption(path));
    // FillLibPanel dereferences the panel's LibManager, so that pointer has to be set first.
    FillLibPanel(*panel);
    panel->ListView->OnDblClick = [this, list = panel->ListView] { mListViewDblClick(list); };
    // The library is read from the panel at the time of the rename, not captured as raw:
    // CreateNewLibActionExecute can put another library into the same panel and destroy this one.
    panel->ListView->Model()->OnRename = [this, panel](int, const QString& oldName, const QString& newName) {
        return panel->LibManager && RenameLibSymbol(*panel->LibManager, oldName, newName);
    };
    // Set together with LibManager above, so the library opened last is current even though its
    // panel is collapsed.
    LibListView = panel->ListView;
    return true;
}

void TMainForm::FillLibPanel(TLibCategoryPanel& panel)
{
    // Symbols are drawn as their rows are shown, so those that cannot be drawn are told as
    // they are met: the header's now, the others when the list first shows them.
    auto failed = std::make_shared<QStringList>();
    const auto tell = [this, &panel, failed] {
        constexpr qsizetype kNamesTold = 20;
        QString names = failed->mid(0, kNamesTold).join(QStringLiteral(", "));
        // The list keeps every name and only the message is cut: 23 failures show 20 names and an
        // ellipsis, exactly 20 show no ellipsis.
        if (failed->size() > kNamesTold)
            names += Utf(", …");
        StatusBar->showMessage(Utf("Biblioteka: %1: nie można narysować symboli: %2").arg(panel.LibFileName, names), 30000);
    };
    // Set before Fill, so failures met during the filling are caught too. The callback keeps the
    // shared list alive after this method returns; filling the panel again replaces it and starts
    // a new list.
    panel.ListView->Model()->OnDrawFailed = [failed, tell](const QString& name) {
        if (!failed->contains(name))
            *failed << name;
        tell();
    };
    // Fill returns the names it could not draw at once; they join the same list without
    // duplicates.
    for (const QString& name : panel.Fill(*panel.LibManager, Settings->LibSymbolSize, kHeaderPictureSize))
        if (!failed->contains(name))
            *failed << name;
    if (!failed->isEmpty())
        tell();
}

TLibCategoryPanel* TMainForm::FindExpandedLibPanel() const
{
    for (TLibCategoryPanel* p : LibCategoryPanelGroup->Panels())
        if (p->Expanded())
            return p;
    return nullptr;
}

// Paths are compared as text here, so the caller must pass the spelling kept in the panel's
// LibFileName. Null means no panel has it.
TLibCategoryPanel* TMainForm::ExpandLibPanelByFile(const QString& path)
{
    for (TLibCategoryPanel* p : LibCategoryPanelGroup->Panels()) {
        if (p->LibFileName == path) {
            p->SetExpanded(true);
            // Called directly, so the other panels collapse and this one becomes current whether
            // or not SetExpanded reports back through OnExpand.
            LibCategoryPanelExpand(p);
            return p;
        }
    }
    return nullptr;
}

void TMainForm::LibCategoryPanelEnter(TLibCategoryPanel* panel)
{
    // Both pointers are cleared first and set together, so they always belong to the same panel.
    // Entering a panel without a library leaves none current, and the view commands then do
    // nothing.
    LibManager = nullptr;
    LibListView = nullptr;
    if (panel && panel->LibManager && panel->ListView) {
        LibManager = panel->LibManager;
        LibListView = panel->ListView;
    }
}

void TMainForm::LibCategoryPanelExpand(TLibCategoryPanel* panel)
{
    LibCategoryPanelGroup->CollapseOthers(panel);
    LibCategoryPanelEnter(panel);
}

// The pointer is borrowed from LibManagers and should not be kept: replacing an open library with
// a new one destroys the old object.
TLibManager* TMainForm::LibraryOfFile(const QString& libFileName) const
{
    for (const TLibCategoryPanel* p : LibCategoryPanelGroup->Panels())
        if (p->LibManager && p->LibFileName == libFileName)
            return p->LibManager;
    return nullptr;
}

void TMainForm::FileLoadLibActionExecute()
{
    TBusyCursor wait;
    TFileQuestion q;
    q.Title = Utf("Otwieranie biblioteki symboli");
    q.Folder = Settings->LibFilesDir;
    q.Filters = {QStringLiteral("Biblioteka TARVOK+ (*.lib)")};
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (answer.Accepted && !answer.Path.isEmpty())
        OpenLibFile(answer.Path);
}

void TMainForm::CreateNewLibActionExecute()
{
    TFileQuestion q;
    q.Save = true;
    q.Title = Utf("Tworzenie nowej biblioteki");
    q.FileName = QStringLiteral("bez nazwy.lib");
    q.Filters = {QStringLiteral("Biblioteka symboli (*.lib)")};
    q.Folder = Settings->LibFilesDir;
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (!answer.Accepted || answer.Path.isEmpty())
        return;
    QString path = answer.Path;
    // Only a name without any suffix gets one: "moje" becomes "moje.lib", while "moje.txt" stays
    // as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".lib");

    // A library open under that name is replaced in its own panel, once the user agrees:
    // otherwise two panels would show one file and the old one's edits would be lost.
    TLibCategoryPanel* open = nullptr;
    for (TLibCategoryPanel* p : LibCategoryPanelGroup->Panels())
        if (p->LibManager && SameLibFile(p->LibFileName, path))
            open = p;
    if (open &&
        CurrentPrompter().AskYesNoCancel(this, ApplicationTitle(),
                                         Utf("Biblioteka: %1 jest otwarta.\nCzy zastąpić ją nową, pustą biblioteką?").arg(path)) !=
            TPromptAnswer::Yes)
        return;

    TLibManager empty;
    // The empty library is written before the open panel is touched, so a failed write leaves that
    // panel with its library and edits.
    if (!empty.SaveToFile(path)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    Utf("Nie można utworzyć biblioteki %1.\n%2").arg(path, PolishLibError(empty.LastFailure())));
        return;
    }
    if (!open) {
        OpenLibFile(path);
        return;
    }
    auto fresh = std::make_unique<TLibManager>(path);
    for (auto& lib : LibManagers) {
        if (lib.get() == open->LibManager) {
            // This assignment destroys the old library, so the panel's pointer is redirected in
            // the next statement, before anything can use it.
            lib = std::move(fresh);
            open->LibManager = lib.get();
            break;
        }
    }
    FillLibPanel(*open);
    // LibManager may still point to the destroyed library; setting both pointers also makes the
    // replaced panel current.
    LibManager = open->LibManager;
    LibListView = open->ListView;
}

bool TMainForm::SaveLibActionExecute()
{
    // Failures are collected, so one file that cannot be written does not stop the others, and the
    // user gets a single message.
    QStringList failures;
    for (const auto& lib : LibManagers) {
        if (!lib->Modified())
            continue;
        if (!lib->SaveToFile(lib->LibFileName()))
            failures << Utf("Biblioteka: %1 nie została zapisana.\n%2").arg(lib->LibFileName(), PolishLibError(lib->LastFailure()));
    }
    // Worked out again from the libraries instead of simply cleared: it returns to 1 if any of
    // them still reports changes after the saving.
    LibModified = 0;
    for (const auto& lib : LibManagers)
        if (lib->Modified())
            LibModified = 1;
    if (!failures.isEmpty())
        CurrentPrompter().ShowError(this, ApplicationTitle(), failures.join(QStringLiteral("\n\n")));
    // Also true when there was nothing to save.
    return failures.isEmpty();
}

// Changed libraries are saved without asking. The question comes only if a save failed, and then
// only "yes" lets the program close; "no" and "cancel" both keep it open.
bool TMainForm::LibCloseQuery()
{
    bool any = false;
    for (const auto& lib : LibManagers)
        any = any || lib->Modified();
    if (!any || SaveLibActionExecute())
        return true;
    return CurrentPrompter().AskYesNoCancel(
               this, ApplicationTitle(),
               Utf("Nie wszystkie biblioteki symboli zostały zapisane.\nCzy mimo to zakończyć pracę programu?")) ==
           TPromptAnswer::Yes;
}

void TMainForm::LibViewIconsActionExecute()
{
    if (LibListView)
        LibListView->SetReportStyle(false);
}

void TMainForm::LibViewListActionExecute()
{
    if (LibListView)
        LibListView->SetReportStyle(true);
}

void TMainForm::LibMenuActionExecute()
{
    QAction* action = Action(cmd::LibMenuAction);
    QWidget* button = LibToolBar->widgetForAction(action);
    // The menu opens at the button's lower left corner: for a button 24 pixels high that is the
    // point (0, 24) in its own coordinates.
    if (action->menu() && button)
        action->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
}

double TMainForm::SymbolSizeFactor() const
{
    if (Action(cmd::SymbolSize2Action)->isChecked())
        return 2.0;
    if (Action(cmd::SymbolSize3Action)->isChecked())
        return 3.0;
    // Covers the first size as well as the case where no size action is checked.
    return 1.0;
}

bool TMainForm::RenameLibSymbol(TLibManager& lib, const QString& oldName, const QString& newName)
{
    // Required by GetExistShape; the values it puts there are not used.
    int pos = 0, size = 0;
    QString refusal;
    // The tests form one chain, so the library is asked to rename only after the name has passed
    // the rules and proved unused. An unchanged name skips the duplicate test, where the symbol
    // would find itself.
    if (const QString problem = SymbolNameProblem(newName); !problem.isEmpty())
        refusal = problem;
    else if (newName != oldName && lib.GetExistShape(newName, pos, size))
        refusal = Utf("Symbol o nazwie \"%1\" już jest w bibliotece.").arg(newName);
    else if (!lib.RenameCmbShapeName(oldName, newName))
        refusal = Utf("Nie można zmienić nazwy symbolu \"%1\".\n%2").arg(oldName, PolishLibError(lib.LastFailure()));
    if (!refusal.isEmpty()) {
        CurrentPrompter().Inform(this, ApplicationTitle(), refusal);
        // The result goes back to the list through OnRename, which has to know that the library
        // kept the old name.
        return false;
    }
    LibModified = 1;
    UpdateActions();
    return true;
}

void TMainForm::mListViewDblClick(TLibSymbolList* list)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || !list)
        return;
    std::optional<std::pair<TMyPoint, TMyPoint>> selected;
    TMyCAD& cad = child->Cad();
    if (cad.GetSelectedShapesCount() == 1) {
        const TMyShape* s = cad.GetSelectedShapes().front();
        // Point 2 is read below, so at least three points are needed. With any other selection no
        // points are passed, and the target follows from the visible area alone.
        if (s->ClassName() == QLatin1String("TMyCombine") && s->ThePoints.size() > 2)
            selected = std::make_pair(s->GetPointInZoom(0), s->GetPointInZoom(2));
    }
    TVisibleArea view;
    view.Width = child->TarvokCAD->width();
    view.Height = child->TarvokCAD->height();
    view.HPos = child->HorizScrollBar->value();
    view.HMax = child->HorizScrollBar->maximum();
    view.VPos = child->VertScrollBar->value();
    view.VMax = child->VertScrollBar->maximum();
    const TPoint at = LibDoubleClickTarget(selected, view);
    // The symbol just placed is the selection: it goes onto the grid. Nothing placed, the
    // selection is still the user's own, and stays where it is.
    if (child->TarvokCADDragDrop(list, at.X, at.Y))
        RunAction(cmd::AlighGridAction);
}

} // namespace tarvok
