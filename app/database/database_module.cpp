/*
 * Wires the database layer into the main window: the constructor builds the data object and its
 * dialogs, binds the window's commands to the handlers here and installs callbacks that report
 * back to the window. The link commands work on the selected shapes of the active drawing and keep
 * each link in the shape's own user data, with an info text set beside it. Their changes are
 * enclosed in undo steps, and the property panels are refreshed afterwards.
 */
#include "app/database/database_module.h"
#include "app/frame/command_names.h"

#include "app/database/connect_loop.h"
#include "app/database/db_open_dlg.h"
#include "app/database/select_meas_dlg.h"
#include "app/database/select_prot_dlg.h"
#include "app/database/tarvok_data.h"
#include "app/database/meas_links.h"
#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/settings.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"

#include <QAction>

namespace tarvok {

TDatabaseModule::TDatabaseModule(TMainForm& form) : FForm(form)
{
    Data = std::make_unique<TTarvokData>(*form.Settings, &form);
    SelectProtDlg = std::make_unique<TSelectProtDlg>(*Data, &form);
    // Passes a getter, not a dialog: building one here would defeat the creation on first use in
    // DBOpenDialog.
    Data->DBOpenDlg = [this]() -> TDBOpenDialogPort* { return &DBOpenDialog(); };
    Data->OnConnectionChanged = [this] { FForm.UpdateActions(); };
    // Takes the way through the window's command, whose binding below leads to
    // ProtListRefreshExecute.
    SelectProtDlg->OnRefresh = [this] { FForm.RunAction(cmd::ProtListRefresh); };
    SelectMeasDlg = std::make_unique<TSelectMeasDlg>(*Data, *SelectProtDlg, &form);

    form.CommandStateSources.DatabaseConnected = [this] { return Data->Connected(); };
    form.BindAction(cmd::DBConnectAction, [this] { DBConnectActionExecute(); });
    form.BindAction(cmd::ProtListRefresh, [this] { ProtListRefreshExecute(); });
    form.BindAction(cmd::MeasAddAction, [this] { MeasAddActionExecute(); });
    form.BindAction(cmd::MeasDelMeasAction, [this] { MeasDelMeasActionExecute(); });
    const char* const directions[] = {cmd::DirAutoAction, cmd::DirToPicAction, cmd::DirToProtAction};
    for (int tag = 0; tag < 3; ++tag)
        form.BindAction(QString::fromLatin1(directions[tag]), [this, tag] { DirActionExecute(tag); });
    const int stored = form.Settings->MeasDirection;
    // A stored value outside 0 to 2 falls back to the first direction: 1 checks DirToPicAction,
    // while 7 or -1 checks DirAutoAction.
    form.Action(QString::fromLatin1(directions[stored >= 0 && stored <= 2 ? stored : 0]))->setChecked(true);
    SelectMeasDlg->SetDirectionActions(form.Action(QString::fromLatin1(directions[0])),
                                       form.Action(QString::fromLatin1(directions[1])),
                                       form.Action(QString::fromLatin1(directions[2])));
    ShowMeasDlg = [](TSelectMeasDlg& dlg) { return dlg.exec() == QDialog::Accepted; };
}

TDatabaseModule::~TDatabaseModule()
{
    // Both callbacks capture this, so they are emptied before the members go; the window must
    // still exist at this point.
    Data->OnConnectionChanged = nullptr;
    FForm.CommandStateSources.DatabaseConnected = nullptr;
}

TDBOpenDlg& TDatabaseModule::DBOpenDialog()
{
    if (!FDBOpenDlg)
        FDBOpenDlg = std::make_unique<TDBOpenDlg>(Data.get(), &FForm);
    return *FDBOpenDlg;
}

void TDatabaseModule::DataModuleCreate()
{
    Data->DataModuleCreate();
}

void TDatabaseModule::DBConnectActionExecute()
{
    ConnectProtocolDatabase(*Data, DBOpenDialog(), false);
}

void TDatabaseModule::MeasAddActionExecute()
{
    TMDICADChild* child = FForm.ActiveCADChild();
    if (!child || !Data->Connected())
        return;
    TMyCAD& cad = child->Cad();
    const std::vector<TMyShape*> shapes = cad.GetSelectedShapes();
    if (shapes.empty())
        return;
    TSettings& settings = *FForm.Settings;
    // Only the symbol being linked shows its handles; every shape gets its own setting back
    // however the walk ends (the setting is kept in the drawing file).
    std::vector<bool> shown;
    shown.reserve(shapes.size());
    // All handles are hidden before the first dialog opens. The old settings are kept by position,
    // shown[i] belonging to shapes[i], which the restoring loop relies on.
    for (TMyShape* shape : shapes) {
        shown.push_back(shape->HotShow());
        shape->SetHotShow(false);
    }
    bool changed = false;
    for (TMyShape* shape : shapes) {
        if (shape->ClassName() != QLatin1String("TMyCombine"))
            continue;
        const TSymbolLink link = ReadSymbolLink(shape->UserData());
        TSelectMeasDlg& dlg = *SelectMeasDlg;
        // Keys below 1 count as none: with 0 in the child and 7 in the settings the dialog gets 7,
        // with 3 in the child it gets 3.
        dlg.LastProtID = child->LastProtID >= 1 ? child->LastProtID : settings.LastProtID;
        dlg.LastMeasID = child->LastMeasID >= 1 ? child->LastMeasID : settings.LastMeasID;
        dlg.SymbolProtID = link.ProtID;
        dlg.SymbolMeasID = link.MeasID;
        dlg.Designation = link.Designation;
        dlg.Description = link.Description;
        // The handles are drawn over the picture of the shapes: the view alone changes.
        shape->SetHotShow(true);
        cad.RepaintView();
        const bool confirmed = ShowMeasDlg(dlg);
        shape->SetHotShow(false);
        // Leaves by break and not by return, so the restoring loop and the final repaint still
        // run; symbols confirmed earlier keep their new links.
        if (!confirmed) {
            cad.RepaintView();
            break;
        }
        settings.LastProtID = child->LastProtID = dlg.SymbolProtID;
        settings.LastMeasID = child->LastMeasID = dlg.SymbolMeasID;
        // One step for each symbol, opened before its link is written and committed after its info
        // is set, so confirmed links are undone one at a time.
        TUndoStep step(cad, TUndoAction::Change, {shape});
        StoreSymbolLink(shape->UserData(), {dlg.SymbolProtID, dlg.SymbolMeasID, dlg.Designation, dlg.Description});
        shape->SetInfo(dlg.Designation);
        step.Commit();
        changed = true;
        cad.RepaintShapes({shape});
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        shapes[i]->SetHotShow(shown[i]);
    if (changed)
        child->Modified = true;
    cad.RepaintView();
    // The panels show the new keys, so a click on the list can't write the old ones back.
    FForm.RefreshPropPanels();
}

void TDatabaseModule::MeasDelMeasActionExecute()
{
    TMDICADChild* child = FForm.ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    const std::vector<TMyShape*> shapes = cad.GetSelectedShapes();
    if (shapes.empty())
        return;
    // No connection is asked for here, since the link is removed from the shapes' own data.
    TUndoStep step(cad, TUndoAction::Change, shapes);
    for (TMyShape* shape : shapes) {
        if (shape->ClassName() == QLatin1String("TMyCombine"))
            RemoveSymbolLink(shape->UserData());
        // Runs for every selected shape, not only the TMyCombine ones: the info text goes back to
        // the value stored under Symbol.
        shape->SetInfo(shape->UserData().GetValueByKey(QStringLiteral("Symbol")));
    }
    step.Commit();
    child->Modified = true;
    cad.RepaintShapes(shapes);
    FForm.RefreshPropPanels();
}

void TDatabaseModule::DirActionExecute(int tag)
{
    FForm.Settings->MeasDirection = tag;
}

void TDatabaseModule::ProtListRefreshExecute()
{
    Data->ProtListRefreshExecute();
}

} // namespace tarvok
