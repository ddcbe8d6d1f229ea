// "Nadawanie numerów", the next automatic numbers of the active window, and the two
// switches of automatic numbering: "Nadawaj numer" for inserted symbols and "Nie nadawaj
// numerów" for the library symbol under edit.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/counting_dlg.h"

#include <QAction>

namespace tarvok {

namespace {
const QString kNoNumberKey = QStringLiteral("Beznumeru");
} // namespace

void TMainForm::BindCountingActions()
{
    BindAction(cmd::MeasCountingAction, [this] { MeasCountingActionExecute(); });
    BindAction(cmd::SetSymbolInfoAction, [this] { SetSymbolInfoActionExecute(); });
    BindAction(cmd::MeasNoNumberAction, [this] { MeasNoNumberActionExecute(); });
}

TCountingDlg* TMainForm::CountingDlg()
{
    if (!FCountingDlg)
        FCountingDlg = new TCountingDlg(this);
    return FCountingDlg;
}

void TMainForm::MeasCountingActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TCountingDlg* dlg = CountingDlg();
    dlg->SetWindow(&child->NextNumbers, &child->Cad());
    dlg->exec();
    dlg->SetWindow(nullptr, nullptr);
}

void TMainForm::SetSymbolInfoActionExecute()
{
    // The command checks and unchecks itself as it is used.
    Settings->SymbolNumbering = Action(cmd::SetSymbolInfoAction)->isChecked();
}

void TMainForm::MeasNoNumberActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    // The key decides, not the command's check mark, which its update rule renews.
    TUserData& data = child->DrawingData;
    if (data.DeleteRecordByKey(kNoNumberKey)) {
        while (data.DeleteRecordByKey(kNoNumberKey)) {
        }
    } else {
        data.AddKeyandValue(kNoNumberKey, QString());
    }
    child->Modified = true;
    RefreshPropPanels();
}

} // namespace tarvok
