#include "app/database/database_module.h"

#include "app/database/connect_loop.h"
#include "app/database/db_open_dlg.h"
#include "app/database/select_prot_dlg.h"
#include "app/database/tarvok_data.h"
#include "app/frame/main_form.h"

namespace tarvok {

TDatabaseModule::TDatabaseModule(TMainForm& form) : FForm(form)
{
    Data = std::make_unique<TTarvokData>(*form.Settings, &form);
    SelectProtDlg = std::make_unique<TSelectProtDlg>(*Data, &form);
    Data->DBOpenDlg = [this]() -> TDBOpenDialogPort* { return &DBOpenDialog(); };
    Data->OnConnectionChanged = [this] { FForm.UpdateActions(); };
    SelectProtDlg->OnRefresh = [this] { FForm.RunAction(QStringLiteral("ProtListRefresh")); };

    form.CommandStateSources.DatabaseConnected = [this] { return Data->Connected(); };
    form.BindAction(QStringLiteral("DBConnectAction"), [this] { DBConnectActionExecute(); });
    form.BindAction(QStringLiteral("ProtListRefresh"), [this] { ProtListRefreshExecute(); });
}

TDatabaseModule::~TDatabaseModule()
{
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

void TDatabaseModule::ProtListRefreshExecute()
{
    Data->ProtListRefreshExecute();
}

} // namespace tarvok
