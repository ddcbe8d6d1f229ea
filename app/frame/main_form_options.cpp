// The options, page and about commands: each fills its dialog, shows it modally and, on OK,
// copies the values back into the settings or the active drawing window. Nothing here
// writes the settings file; the settings are stored when the main window closes.
#include "app/frame/main_form.h"

#include "app/database/database_module.h"
#include "app/database/tarvok_data.h"
#include "app/frame/options_dlg.h"

#include <QStatusBar>
#include <QToolBar>

namespace tarvok {

void TMainForm::BindOptionsActions()
{
    BindAction(QStringLiteral("FileOptions"), [this] { FileOptionsExecute(); });
}

TOptionsDlg& TMainForm::OptionsDlg()
{
    if (!FOptionsDlg) {
        FOptionsDlg = new TOptionsDlg(this);
        FOptionsDlg->DatabaseConnected = [this] { return Database && Database->Data && Database->Data->Connected(); };
    }
    return *FOptionsDlg;
}

void TMainForm::FileOptionsExecute()
{
    TOptionsDlg& dlg = OptionsDlg();
    dlg.FillFromSettings(*Settings);
    const int result = dlg.exec();
    if (result == QDialog::Accepted) {
        dlg.CopyToSettings(*Settings);
        LastFolder = Settings->DrawFilesDir;
        ApplyBarVisibility();
    } else if (result == TOptionsDlg::kDatabaseResult && Database) {
        Database->DBConnectActionExecute();
    }
}

} // namespace tarvok
