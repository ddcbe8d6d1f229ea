// The two commands of the drawing wizard: a room (at zoom 100 %) or a workstation on the
// active drawing window. While the wizard draws, the drawing window leaves the panels
// alone; they are refreshed once afterwards.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/draw_assist_dlg.h"
#include "engine/control/mycad.h"

#include <QComboBox>

namespace tarvok {

namespace {
constexpr int kZoom100Index = 2;
} // namespace

void TMainForm::BindDrawAssistActions()
{
    BindAction(cmd::DrawAssistAction, [this] { DrawAssistActionExecute(); });
    BindAction(cmd::DrawAssistOswAction, [this] { DrawAssistOswActionExecute(); });
}

void TMainForm::DrawAssistActionExecute() { RunDrawAssist(0); }

void TMainForm::DrawAssistOswActionExecute() { RunDrawAssist(1); }

void TMainForm::RunDrawAssist(int mode)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || !DrawAssistDlg)
        return;
    // Only the room works at zoom 1; the workstation takes the zoom as it is.
    if (mode == 0) {
        WizardRunning = 1;
        if (ZoomCmbBox) {
            ZoomCmbBox->setCurrentIndex(kZoom100Index);
            ZoomCmbBoxChange();
        }
    }
    TDrawAssistDlg& dlg = *DrawAssistDlg;
    dlg.TargetWindow = child;
    const TMyCAD& cad = child->Cad();
    dlg.SetRoomFromPage(double(cad.PageWidth()) * cad.Ratio(), double(cad.PageHeight()) * cad.Ratio());
    dlg.Mode = mode;
    dlg.exec();
    dlg.TargetWindow = nullptr;
    RunAction(cmd::DrawSelectAction);
    if (mode == 0) {
        WizardRunning = 0;
        RefreshPropPanels();
    }
}

} // namespace tarvok
