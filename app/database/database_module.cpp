#include "app/database/database_module.h"

#include "app/database/connect_loop.h"
#include "app/database/db_open_dlg.h"
#include "app/database/select_prot_dlg.h"
#include "app/database/tarvok_data.h"
#include "app/database/meas_links.h"
#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo.h"

#include <QAction>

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
    form.BindAction(QStringLiteral("MeasDelMeasAction"), [this] { MeasDelMeasActionExecute(); });
    const char* const directions[] = {"DirAutoAction", "DirToPicAction", "DirToProtAction"};
    for (int tag = 0; tag < 3; ++tag)
        form.BindAction(QString::fromLatin1(directions[tag]), [this, tag] { DirActionExecute(tag); });
    const int stored = form.Settings->MeasDirection;
    form.Action(QString::fromLatin1(directions[stored >= 0 && stored <= 2 ? stored : 0]))->setChecked(true);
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

void TDatabaseModule::MeasDelMeasActionExecute()
{
    TMDICADChild* child = FForm.ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    const std::vector<TMyShape*> shapes = cad.GetSelectedShapes();
    if (shapes.empty())
        return;
    cad.PushtoUndoRedoShapeList(shapes, QString::fromLatin1(ACT_CHANGE));
    for (TMyShape* shape : shapes) {
        if (shape->ClassName() == QLatin1String("TMyCombine"))
            RemoveSymbolLink(shape->UserData());
        shape->SetInfo(shape->UserData().GetValueByKey(QStringLiteral("Symbol")));
    }
    child->Modified = true;
    cad.Repaint();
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
