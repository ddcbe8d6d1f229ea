#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "app/frame/preview_form.h"
#include "app/frame/report_form.h"

#include <QPrinter>

#include "app/database/database_module.h"
#include "app/frame/app_cursors.h"
#include "app/frame/app_title.h"
#include "app/frame/command_line.h"
#include "app/frame/file_type_registration.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/remote_help.h"
#include "platform/sys/process_starter.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/mycad.h"
#include "platform/sys/keychain_secret_store.h"
#include "platform/sys/paths.h"
#include "platform/sys/secret_store.h"
#include "platform/sys/settings_store.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace tarvok {

TMainForm* MainForm = nullptr;

namespace {

constexpr int kFirstRefreshMs = 10000;
constexpr int kLaterRefreshMs = 600000;

} // namespace

TMainFormSetup TMainFormSetup::ForDesktop(const QStringList& arguments)
{
    TMainFormSetup setup;
    setup.Store = std::make_unique<TSettingsStore>();
    setup.Secrets = MakeDesktopSecretStore();
    setup.Arguments = arguments;
    setup.ExecutablePath = tarvok::ExecutablePath();
    setup.StarterLibDir = JoinPath(ExecutableDir(), QStringLiteral("Biblioteki"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    setup.DesktopDataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    setup.Context.ProgramFilesDir = ProgramFilesDir();
    setup.Context.DefaultDrawingsDir = TMainForm::DefaultDrawingsDir();
    setup.Context.Today = QDate::currentDate();
    return setup;
}

TMainForm::TMainForm(TMainFormSetup setup, QWidget* parent)
    : QMainWindow(parent), FSetup(std::move(setup))
{
    // Set first, as the units reached from the constructor already look the window up.
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ApplicationTitle());
    CreateComponents();

    Settings = std::make_unique<TSettings>(*FSetup.Store, *FSetup.Secrets, FSetup.Context,
                                           Action(cmd::DrawSelectAction));
    Settings->OnSecretsNotice = [this](const QString& text) { StatusBar->showMessage(text, 30000); };
    Settings->LoadFromRegistry();

    WireCommandState();

    ApplyBarVisibility();

    for (const QString& path : {Settings->LastOpened5, Settings->LastOpened4, Settings->LastOpened3,
                                Settings->LastOpened2, Settings->LastOpened1})
        AddLastOpened(path);

    LastFolder = Settings->DrawFilesDir;
    Action(cmd::SetSymbolInfoAction)->setChecked(Settings->SymbolNumbering);
    // The tool new windows get (ShapeTool) is the select tool's until another is chosen.
    Action(cmd::DrawSelectAction)->setChecked(true);

    EnsureLibFilesDir();
    LoadLibraries(Settings->LibFilesDir);
    CreateLibraryDialogs();

    if (Settings->InitialLineWidth > 0)
        LineWidthEdit->setValue(Settings->InitialLineWidth);

    const char* sizeAction = Settings->InitialSymbolSize == 1   ? cmd::SymbolSize1Action
                             : Settings->InitialSymbolSize == 2 ? cmd::SymbolSize2Action
                                                                : cmd::SymbolSize3Action;
    Action(QString::fromLatin1(sizeAction))->setChecked(true);

    RegisterDrawingFileType(FSetup.DesktopDataHome, FSetup.ExecutablePath);

    Database = std::make_unique<TDatabaseModule>(*this);

    RefreshPropPanels();
    FormCreate();
    UpdateActions();
}

TMainForm::~TMainForm()
{
    UnwireCommandState();
    // The database dialogs and data module while the window they report to is whole.
    Database.reset();
    // The drawing windows go first, while this window is still whole: their teardown and
    // the MDI area's activation signals look it up.
    if (MdiArea) {
        for (QMdiSubWindow* sub : MdiArea->subWindowList())
            delete sub;
    }
    // QMainWindow's destructor frees the panels, bars and actions only after this body and
    // the members below it are gone, and they signal as they go (a panel that hides says
    // so); none of that may reach a window that is no longer a TMainForm.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    FormDestroy();
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::FormCreate()
{
    LoadAppCursors();
    TCadWidget::SetCursorResolver([](TCursor number) -> std::optional<QCursor> { return AppCursor(number); });
    // The zoom box and the line-width edit already sit on their tool bars.
    setAcceptDrops(true);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    const QString path = CommandLineDrawing(FSetup.Arguments);
    if (!path.isEmpty())
        OpenDrawingChild(path, false);
    else
        RunAction(cmd::FileNewAction);
    RunAction(cmd::LayersRefreshAction);
    RunAction(cmd::SnapFactor1Action);

    // The dock layout holds where the panels are; the settings hold whether each site is
    // shown and how wide, so they are applied after it.
    bool restored = false;
    if (!Settings->DockLayout.isEmpty()) {
        restored = restoreState(Settings->DockLayout);
        if (!restored) {
            qWarning() << "The saved dock layout could not be read; using the standard layout";
            StatusBar->showMessage(
                QStringLiteral("Nie można odtworzyć zapisanego układu okien; przywrócono układ standardowy."), 30000);
        }
    }
    if (restored) {
        RightDockSite->SetVisible(Settings->RightSiteShow);
        RightDockSite->SetWidth(Settings->RightDockSiteWidth);
        LeftDockSite->SetVisible(Settings->LeftSiteShow);
        LeftDockSite->SetWidth(Settings->LeftDockSiteWidth);
    } else {
        DefaultLayoutActionExecute();
    }
    ApplyBarVisibility();
    UpdateActions();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Every drawing window is asked first, and none closes until all have let the exit go
    // on: one that refuses keeps the editor open with every drawing as it was.
    const QList<TMDICADChild*> children = CADChildren();
    for (TMDICADChild* child : children) {
        if (!child->FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    for (TMDICADChild* child : children)
        child->CloseAnswered = true;
    MdiArea->closeAllSubWindows();
    if (!MdiArea->subWindowList().isEmpty() || !FormCloseQuery()) {
        for (TMDICADChild* child : CADChildren())
            child->CloseAnswered = false;
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::FormCloseQuery()
{
    if (!LibCloseQuery())
        return false;
    Settings->RightDockSiteWidth = RightDockSite->Width();
    Settings->LeftDockSiteWidth = LeftDockSite->Width();
    Settings->RightSiteShow = RightDockSite->Visible();
    Settings->LeftSiteShow = LeftDockSite->Visible();

    // The layout is taken with hidden sites shown, so that the next start knows their
    // panels; whether each site shows is kept in the settings.
    const bool leftHidden = !LeftDockSite->Visible();
    const bool rightHidden = !RightDockSite->Visible();
    FDocking = true;
    if (leftHidden)
        LeftDockSite->SetVisible(true);
    if (rightHidden)
        RightDockSite->SetVisible(true);
    Settings->DockLayout = saveState();
    if (leftHidden)
        LeftDockSite->SetVisible(false);
    if (rightHidden)
        RightDockSite->SetVisible(false);
    FDocking = false;

    // The window still closes: the user is told that this run's settings were not kept.
    if (!Settings->SaveToRegistry())
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Nie udało się zapisać ustawień programu; przy następnym "
                                                   "uruchomieniu będą takie jak poprzednio.\n\n")
                                        + Settings->SaveError());
    return true;
}

void TMainForm::FormClose()
{
    setAcceptDrops(false);
    // The screen is shared no longer than the editor runs.
    FRemoteHelp.reset();
}

void TMainForm::FormDestroy()
{
    // The close query saved the changed libraries and reported failures; one changed
    // since, or a window destroyed without closing, is still written if it can be.
    for (const auto& lib : LibManagers)
        if (lib->Modified() && !lib->SaveToFile(lib->LibFileName()))
            qWarning().noquote() << "The symbol library could not be saved:" << lib->LastError();
    LibManager = nullptr;
    LibListView = nullptr;
    LibManagers.clear();
}

void TMainForm::AutoSaveTimerTimer()
{
    RefreshPropPanels();
    AutoSaveTimer->setInterval(kLaterRefreshMs);
}

QString TMainForm::DefaultDrawingsDir()
{
    const QString documents = DocumentsDir();
    if (documents.isEmpty())
        return QString();
    const QString dir = JoinPath(documents, DrawingsFolderName());
    return QFileInfo(dir).isDir() ? dir : QString();
}

void TMainForm::ApplyBarVisibility()
{
    MainToolBar->setVisible(Settings->ToolBarVisible);
    StatusBar->setVisible(Settings->StatusBarVisible);
    // A bar whose commands are still to come is not shown empty.
    for (QToolBar* bar : findChildren<QToolBar*>()) {
        if (bar->actions().isEmpty())
            bar->hide();
    }
}

void TMainForm::CreateComponents()
{
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(MdiArea);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateDockPanels();
    CreateLibraryPanel();
    BindFrameActions();
    BindFileActions();
    BindPrintActions();
    BindModifyActions();
    BindDrawAssistActions();
    BindArrangeActions();
    BindTextActions();
    BindWindowActions();
    BindPanelActions();
    BindLibraryActions();
    BindViewActions();
    BindEditActions();
    BindCountingActions();
    BindNumberingActions();
    BindSymbolListActions();
    BindHelpActions();
    BindOptionsActions();

    AutoSaveTimer = new QTimer(this);
    AutoSaveTimer->setObjectName(QStringLiteral("AutoSaveTimer"));
    AutoSaveTimer->setInterval(kFirstRefreshMs);
    connect(AutoSaveTimer, &QTimer::timeout, this, &TMainForm::AutoSaveTimerTimer);
    AutoSaveTimer->start();
}

} // namespace tarvok
