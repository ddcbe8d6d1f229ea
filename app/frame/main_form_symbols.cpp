// Making and changing library symbols: a new symbol window, a library symbol opened in a
// symbol window, a selection or a symbol window stored into a library (new, or replacing
// the entry of that name), and a symbol deleted from its library. Libraries change in
// memory only; the panel's save command writes them.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "app/frame/lib_error_text.h"
#include "engine/control/mycad.h"

#include "app/frame/app_title.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/add_to_lib_dlg.h"
#include "app/panels/libpanel.h"
#include "engine/control/library/symbol_edit.h"
#include "engine/control/library/symbol_library.h"
#include "platform/gdi/rounding.h"
#include "platform/ui/prompter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvok {

namespace {

// Moves symbols between library entries and drawing windows in symbol mode, in both directions.
// Editing reads an entry, opens a window and places the shapes in its middle; storing gathers
// shapes from a symbol window or a drawing's selection, measures and checks them, and hands copies
// to the library manager. A symbol window keeps its library in SymbolLibFile and its entry in
// FileName, and together with HasFileName these decide whether a store has to ask for a target.
// Editing and deleting find their entry through LibListView, and storing or deleting sets
// LibModified and refills the list.
const QString kCoreKey = QStringLiteral("Rdzeń Oznaczenia");
const QString kDescriptionKey = QStringLiteral("Opis");

// What a store may change in a symbol window, to be put back when nothing is stored.
struct TSymbolWindowState {
    QString FileName;
    QString SymbolLibFile;
    int SymbolSizeKind = 1;
    bool HasFileName = false;

    // The braces fill the fields by position, so their order must follow the declarations above;
    // swapping the two strings would still compile.
    static TSymbolWindowState Of(const TMDICADChild& c) { return {c.FileName, c.SymbolLibFile, c.SymbolSizeKind, c.HasFileName}; }
    void RestoreTo(TMDICADChild& c) const
    {
        c.SetFileName(FileName);
        c.SymbolLibFile = SymbolLibFile;
        c.SymbolSizeKind = SymbolSizeKind;
        // Written after SetFileName, so the saved flag is what remains whatever the setter does.
        c.HasFileName = HasFileName;
    }
};

} // namespace

void TMainForm::BindSymbolActions()
{
    BindAction(cmd::CreateNewSymbolAction, [this] { CreateNewSymbolActionExecute(); });
    BindAction(cmd::EditSymbolAction, [this] { EditSymbolActionExecute(); });
    BindAction(cmd::DrawAddSymbolAction, [this] { DrawAddSymbolActionExecute(); });
    BindAction(cmd::DrawDelSymbolAction, [this] { DrawDelSymbolActionExecute(); });
}

// Starts counting at the number of open windows plus one and goes up until no window has the name.
// With two windows open, one of them called "Symbol bez nazwy 3", it tries 3, finds it taken and
// returns number 4. Only window names are compared, not library entries, so a store may still meet
// an entry of the same name.
QString TMainForm::NewSymbolName() const
{
    QStringList open;
    for (const TMDICADChild* c : CADChildren())
        open << c->FileName;
    for (qsizetype n = open.size() + 1;; ++n) {
        const QString name = QStringLiteral("Symbol bez nazwy %1").arg(n);
        if (!open.contains(name))
            return name;
    }
}

// Finds the panel whose list this is, or null for a null list or a panel without a library. A
// result that is not null therefore has a LibManager, which the edit and delete commands use
// without testing it again.
TLibCategoryPanel* TMainForm::PanelOfList(const TLibSymbolList* list) const
{
    for (TLibCategoryPanel* p : LibCategoryPanelGroup->Panels())
        if (list && p->ListView == list && p->LibManager)
            return p;
    return nullptr;
}

TMDICADChild* TMainForm::OpenSymbolWindow(const QString& name)
{
    // A symbol window never reads a file, whatever lies under the symbol's name.
    TMDICADChild* child = OpenDrawingWindow(name, true, TDrawingSource::NewDrawing).Child;
    TMyCAD& cad = child->Cad();
    // A negative id means the new drawing has no title block layer; otherwise the layer goes,
    // since a symbol carries no title block.
    if (cad.GetLayerIdByName(kTitleBlockLayer) >= 0)
        cad.DeleteLayerByName(kTitleBlockLayer);
    // From here on the save commands send this window to DrawAddSymbolActionExecute instead of
    // writing a file.
    child->SymbolMode = true;
    return child;
}

void TMainForm::CreateNewSymbolActionExecute()
{
    OpenSymbolWindow(NewSymbolName());
    RefreshPropPanels();
}

void TMainForm::EditSymbolActionExecute()
{
    // The library is the one the current list shows, whatever panel is expanded.
    TLibCategoryPanel* panel = PanelOfList(LibListView);
    TLibManager* lib = panel ? panel->LibManager : nullptr;
    // With no library the entry becomes -1 before panel is touched, so the test below covers a
    // missing panel, no selection and an index past the end of the library.
    const int entry = lib ? panel->ListView->SelectedEntry() : -1;
    if (!lib || entry < 0 || entry >= lib->cmbShapesCount()) {
        RefreshPropPanels();
        return;
    }
    const QString name = lib->GetCmbShapesNameByID(entry);
    const QString libFile = lib->LibFileName();
    const QList<TMDICADChild*> children = CADChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TMDICADChild* c = *it;
        // Path and name together identify a symbol: the same name from another library may be open
        // beside this one. A second window for the same entry would let one store overwrite the
        // other.
        if (c->SymbolMode && c->SymbolLibFile == libFile && c->FileName == name) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(c->parentWidget()))
                MdiArea->setActiveSubWindow(sub);
            c->setFocus();
            CurrentPrompter().Inform(c, ApplicationTitle(), QStringLiteral("Ten symbol jest już edytowany."));
            RefreshPropPanels();
            return;
        }
    }

    // Read whole before any window opens, so a damaged entry leaves no half-filled window.
    TArrMyPoint noLinks;
    TUserData data;
    TShapeList shapes;
    int width = 0, height = 0;
    if (!lib->GetCmbShape(name, noLinks, data, shapes, width, height, false)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Nie można otworzyć symbolu \"%1\" do edycji.\n%2").arg(name, PolishLibError(lib->LastFailure())));
        RefreshPropPanels();
        return;
    }

    TMDICADChild* child = OpenSymbolWindow(name);
    // Held off while the window is being filled and switched on once the shapes are in place; the
    // failure path closes the window without setting it.
    child->Ready = false;
    child->SymbolLibFile = libFile;
    child->SetFileName(name);
    // With the flag and the library path set, the next store goes back into this library without
    // the dialog, as long as a panel still has it open.
    child->HasFileName = true;
    TMyCAD& cad = child->Cad();
    cad.SetZoom(1);
    child->DrawingData = data;
    // Cleared first, so that afterwards the flag tells only whether one of the two keys below was
    // added.
    child->Modified = false;
    // A key is added only where it is missing.
    if (child->DrawingData.AddKeyandValue(kCoreKey, QStringLiteral("?")))
        child->Modified = true;
    if (child->DrawingData.AddKeyandValue(kDescriptionKey, name))
        child->Modified = true;
    // Kept aside before the shapes go in and written back after them, so that placing them does
    // not count as an edit.
    const bool keysAdded = child->Modified;

    // Half of the space left over on each axis centres the symbol: a sheet 1000 wide and a symbol
    // 200 wide give an offset of 400. A symbol wider than the sheet gets a negative offset, -100
    // for a width of 1200, and hangs over both edges equally.
    const int dx = TruncDiv(cad.PixelWidth() - width, 2);
    const int dy = TruncDiv(cad.PixelHeight() - height, 2);
    TLibError why;
    if (!AddSymbolEntryShapes(cad, shapes, dx, dy, why)) {
        why.Symbol = name;
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Nie można otworzyć symbolu \"%1\" do edycji.\n%2").arg(name, PolishLibError(why)));
        // The half-filled window holds no work to keep, so it is marked unmodified before it is
        // closed.
        child->Modified = false;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
            sub->close();
        RefreshPropPanels();
        return;
    }
    // Opening is no edit: nothing to take back, and only added keys make it a change.
    cad.ClearAllUndoStuff();
    cad.ClearWorkingShapes();
    child->Modified = keysAdded;
    child->Ready = true;
    child->CenterScrollBars();
    ZoomCmbBoxChange();
    cad.Repaint();
    RunAction(cmd::LayersRefreshAction);
    RefreshPropPanels();
}

// Chooses the library, gathers and checks the shapes, then replaces or appends the entry. The
// dialog's answers are written into a symbol window before the checks run, so a refusal or a
// failed store has to put the earlier state back. A plain drawing's own name and state are left
// alone throughout.
void TMainForm::DrawAddSymbolActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child) {
        RefreshPropPanels();
        return;
    }
    TPrompter& prompt = CurrentPrompter();
    // Has to be taken before the dialog's answers overwrite these fields; taken later, it would
    // restore the new name and library.
    const TSymbolWindowState before = TSymbolWindowState::Of(*child);

    // A symbol window of a library still open stores there without asking; any other
    // window, and one whose library is no longer open, asks with the dialog.
    TLibCategoryPanel* panel = nullptr;
    if (child->SymbolMode && child->HasFileName)
        for (TLibCategoryPanel* p : LibCategoryPanelGroup->Panels())
            if (p->LibManager && p->ListView && p->LibFileName == child->SymbolLibFile)
                panel = p;
    const bool asked = !panel;
    QString name = child->FileName;
    int sizeKind = 1;
    if (asked) {
        TAddToLibDlg* dlg = AddToLibDlg;
        if (!dlg) {
            RefreshPropPanels();
            return;
        }
        dlg->SymbolNameEdit->setText(child->SymbolMode ? child->FileName : NewSymbolName());
        QStringList paths;
        for (const auto& lib : LibManagers)
            paths << lib->LibFileName();
        const TLibCategoryPanel* expanded = FindExpandedLibPanel();
        dlg->SetLibraries(paths, expanded ? expanded->LibFileName : QString());
        dlg->SetSizeKind(child->SymbolSizeKind);
        if (dlg->exec() != QDialog::Accepted) {
            RefreshPropPanels();
            return;
        }
        sizeKind = dlg->SizeKind();
        panel = ExpandLibPanelByFile(dlg->SelectedLibFile());
        if (!panel || !panel->LibManager || !panel->ListView) {
            prompt.ShowError(this, ApplicationTitle(),
                             QStringLiteral("Biblioteka \"%1\" nie jest już otwarta.").arg(dlg->SelectedLibFile()));
            RefreshPropPanels();
            return;
        }
        // The current list and library follow the choice, so a later edit or delete works on the
        // library just stored into.
        LibListView = panel->ListView;
        LibManager = panel->LibManager;
        name = dlg->SymbolNameEdit->text();
        if (child->SymbolMode) {
            child->SetFileName(name);
            child->SymbolLibFile = panel->LibManager->LibFileName();
            child->SymbolSizeKind = sizeKind;
            child->HasFileName = true;
        }
    }
    TLibManager& lib = *panel->LibManager;

    TMyCAD& cad = child->Cad();
    std::vector<TMyShape*> listed;
    // A symbol window stores all its shapes; a drawing stores only what its selection yields.
    if (child->SymbolMode) {
        for (const auto& s : cad.MyShapes())
            listed.push_back(s.get());
    } else {
        listed = SymbolShapesOfSelection(cad);
    }
    const TSymbolBaseSize size = SymbolBaseSize(listed, sizeKind);
    QString refusal;
    // The order decides the message: an empty list is tested first so that it gets its own text
    // rather than the one about a missing body.
    if (listed.empty())
        refusal = child->SymbolMode ? QStringLiteral("Symbol jest pusty: narysuj jego elementy, zanim go zapiszesz.")
                                    : QStringLiteral("Nie zaznaczono żadnych elementów symbolu.");
    else if (!size.HasBody)
        refusal = QStringLiteral("Symbol musi zawierać co najmniej jeden element oprócz punktów połączeń.");
    else if (size.TooLarge)
        refusal = QStringLiteral("Symbol jest zbyt duży, aby zapisać go w bibliotece.");
    if (!refusal.isEmpty()) {
        if (child->SymbolMode)
            before.RestoreTo(*child);
        prompt.Inform(this, ApplicationTitle(), refusal);
        RefreshPropPanels();
        return;
    }

    int pos = 0, bytes = 0;
    const bool exists = lib.GetExistShape(name, pos, bytes);
    // A window storing into its own library replaces its entry without a question; only a name and
    // library chosen in the dialog can hit an entry the user did not mean.
    if (exists && asked) {
        const QString question = QStringLiteral("Symbol o nazwie: \"%1\" już istnieje w bibliotece: \"%2\".\n\nCzy chcesz go zastąpić?")
                                     .arg(name, lib.LibFileName());
        if (!prompt.AskYesNo(this, ApplicationTitle(), question)) {
            // The window keeps the name and library just chosen, but without the flag the next
            // store opens the dialog again.
            if (child->SymbolMode)
                child->HasFileName = false;
            RefreshPropPanels();
            return;
        }
    }

    // The copies own the shapes and stored only points at them, so this list has to live until the
    // library call has returned.
    const TShapeList copies = SymbolCopiesForLibrary(listed);
    std::vector<TMyShape*> stored;
    for (const auto& s : copies)
        stored.push_back(s.get());
    const bool ok = exists ? lib.RepalceExistShape(name, stored, child->DrawingData, size.Size.Width, size.Size.Height)
                           : lib.AppendNewShape(name, stored, child->DrawingData, size.Size.Width, size.Size.Height);
    if (!ok) {
        if (child->SymbolMode)
            before.RestoreTo(*child);
        prompt.ShowError(this, ApplicationTitle(),
                         QStringLiteral("Nie udało się zapisać symbolu \"%1\" w bibliotece \"%2\".\n%3")
                             .arg(name, lib.LibFileName(), PolishLibError(lib.LastFailure())));
        RefreshPropPanels();
        return;
    }
    LibModified = 1;
    // A stored selection is no save of its drawing: only a symbol window is saved by it.
    if (child->SymbolMode)
        child->Modified = false;
    RebuildLibListView(panel->ListView, &lib);
    // Refilling the list may drop the selection, so the entry is found again by name. The loop
    // runs from the last index down without stopping: for matches at 5 and 2 the final call
    // selects 2.
    for (int i = lib.cmbShapesCount(); i-- > 0;)
        if (lib.GetCmbShapesNameByID(i) == name)
            panel->ListView->SelectEntry(i);
    if (!exists)
        prompt.Inform(this, ApplicationTitle(),
                      QStringLiteral("Dodano symobl o nazwie: \"%1\" do biblioteki: \"%2\".").arg(name, lib.LibFileName()));
    UpdateActions();
    RefreshPropPanels();
}

// The selected index serves only to read the name; the deletion itself goes by name. Nothing in
// the library changes unless the question is answered with yes, and the list is refilled only
// after a successful deletion.
void TMainForm::DrawDelSymbolActionExecute()
{
    // The entry the command was enabled for: the current list's selected item.
    TLibCategoryPanel* panel = PanelOfList(LibListView);
    const int entry = panel ? panel->ListView->SelectedEntry() : -1;
    if (!panel || entry < 0 || entry >= panel->LibManager->cmbShapesCount()) {
        RefreshPropPanels();
        return;
    }
    TLibManager& lib = *panel->LibManager;
    const QString name = lib.GetCmbShapesNameByID(entry);
    if (CurrentPrompter().AskYesNo(this, ApplicationTitle(), QStringLiteral("Czy na pewno usunąć symbol: \"%1\"?").arg(name))) {
        if (lib.DeleteShape(name)) {
            LibModified = 1;
            RebuildLibListView(panel->ListView, &lib);
            UpdateActions();
        } else {
            CurrentPrompter().ShowError(this, ApplicationTitle(),
                                        QStringLiteral("Nie udało się usunąć symbolu \"%1\".\n%2").arg(name, PolishLibError(lib.LastFailure())));
        }
    }
    RefreshPropPanels();
}

// Refills the list only if it still belongs to a panel showing this very library; with a null or
// mismatched pair just the property panels are refreshed.
void TMainForm::RebuildLibListView(TLibSymbolList* list, TLibManager* lib)
{
    TLibCategoryPanel* panel = PanelOfList(list);
    if (panel && lib && panel->LibManager == lib)
        FillLibPanel(*panel);
    RefreshPropPanels();
}

} // namespace tarvok
