// "Parametry Symbolu", the whole key list of the symbol under edit, and "Zestawienia
// aparatury", the equipment list of the active drawing for the clipboard.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/parameters_dlg.h"
#include "app/panels/symbol_list_export_dlg.h"

namespace tarvok {

void TMainForm::BindSymbolListActions()
{
    BindAction(cmd::SymbolParametrsEditAction, [this] { SymbolParametrsEditActionExecute(); });
    BindAction(cmd::SymbolsListAction, [this] { SymbolsListActionExecute(); });
}

TParametersDlg* TMainForm::ParametersDlg()
{
    if (!FParametersDlg)
        FParametersDlg = new TParametersDlg(this);
    return FParametersDlg;
}

TSymbolListExportDlg* TMainForm::SymbolListExportDlg()
{
    if (!FSymbolListExportDlg)
        FSymbolListExportDlg = new TSymbolListExportDlg(this, ListClipboard);
    return FSymbolListExportDlg;
}

void TMainForm::SymbolParametrsEditActionExecute()
{
    QPointer<TMDICADChild> child = ActiveCADChild();
    if (!child)
        return;
    TParametersDlg* dlg = ParametersDlg();
    dlg->SetRecords(child->DrawingData.UserDataRecord());
    if (dlg->exec() != QDialog::Accepted || !child)
        return;
    child->DrawingData.SetUserDataRecord(dlg->Records());
    child->Modified = true;
    RefreshPropPanels();
}

void TMainForm::SymbolsListActionExecute()
{
    QPointer<TMDICADChild> child = ActiveCADChild();
    if (!child)
        return;
    // The window active when the command started: while the dialog is up, none is.
    TSymbolListExportDlg* dlg = SymbolListExportDlg();
    dlg->Drawing = [child]() -> const TMyCAD* { return child ? &child->Cad() : nullptr; };
    dlg->exec();
    dlg->Drawing = nullptr;
}

} // namespace tarvok
