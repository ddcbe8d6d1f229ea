// The four tool panels and their two dock sites: the standard layout, moving a panel to a
// site, showing and hiding panels and sites. A site left without a shown panel hides, so
// the view switches always tell what is on screen.
#include "app/frame/main_form.h"

#include <QAction>
#include <QDockWidget>

namespace tarvok {

namespace {

constexpr int kDefaultSiteWidth = 350;
constexpr int kMinimumPanelWidth = 150;

// Runs f with the site rules switched off, since the frame itself is moving panels.
template <typename F>
void Quietly(bool& flag, F&& f)
{
    const bool was = flag;
    flag = true;
    f();
    flag = was;
}

} // namespace

void TMainForm::CreateDockPanels()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    LeftDockSite = std::make_unique<TDockSite>(*this, Qt::LeftDockWidgetArea, kDefaultSiteWidth);
    RightDockSite = std::make_unique<TDockSite>(*this, Qt::RightDockWidgetArea, 400);

    const std::pair<QDockWidget**, std::pair<const char*, const char*>> panels[] = {
        {&PropDockPanel, {"PropDockPanel", "Właściwości"}},
        {&ParamDockPanel, {"ParamDockPanel", "Parametry"}},
        {&LayersDockPanel, {"LayersDockPanel", "Warstwy"}},
        {&LibDockPanel, {"LibDockPanel", "Biblioteka symboli"}},
    };
    for (const auto& [member, names] : panels) {
        auto* panel = new QDockWidget(QString::fromUtf8(names.second), this);
        panel->setObjectName(QString::fromLatin1(names.first));
        panel->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                           QDockWidget::DockWidgetFloatable);
        panel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        // The panel's own content arrives with the panel; until then it stays empty.
        auto* content = new QWidget(panel);
        content->setObjectName(panel->objectName() + QStringLiteral("Content"));
        content->setMinimumWidth(kMinimumPanelWidth);
        panel->setWidget(content);
        *member = panel;

        connect(panel, &QDockWidget::topLevelChanged, this, [this, panel](bool floating) {
            if (FDocking)
                return;
            if (floating)
                DockPanelStartDock(panel);
            else
                DockPanelEndDock();
        });
        connect(panel, &QDockWidget::dockLocationChanged, this, [this] {
            if (!FDocking)
                DockPanelEndDock();
        });
        connect(panel, &QDockWidget::visibilityChanged, this, [this, panel](bool) {
            if (!FDocking && panel->isHidden())
                PanelClosed(panel);
        });
    }
    CreatePropPanel();
    CreateParamPanel();
    CreateLayersPanel();
    addDockWidget(Qt::LeftDockWidgetArea, PropDockPanel);
    addDockWidget(Qt::LeftDockWidgetArea, ParamDockPanel);
    addDockWidget(Qt::LeftDockWidgetArea, LayersDockPanel);
    addDockWidget(Qt::RightDockWidgetArea, LibDockPanel);
}

QList<QDockWidget*> TMainForm::DockPanels() const
{
    return {PropDockPanel, ParamDockPanel, LayersDockPanel, LibDockPanel};
}

TDockSite& TMainForm::SiteOf(const QDockWidget* panel)
{
    return RightDockSite->Holds(panel) ? *RightDockSite : *LeftDockSite;
}

void TMainForm::DefaultLayoutActionExecute()
{
    Quietly(FDocking, [this] {
        LeftDockSite->SetVisible(true);
        LeftDockSite->SetWidth(kDefaultSiteWidth);
        Settings->LeftSiteShow = LeftDockSite->Visible();
        RightDockSite->SetVisible(true);
        RightDockSite->SetWidth(kDefaultSiteWidth);
        Settings->RightSiteShow = RightDockSite->Visible();
        DockPanelToSite(*LeftDockSite, LayersDockPanel);
        DockPanelToSite(*LeftDockSite, ParamDockPanel);
        DockPanelToSite(*LeftDockSite, PropDockPanel);
        DockPanelToSite(*RightDockSite, LibDockPanel);
        // The standard layout: one tab group on the left, properties in front.
        tabifyDockWidget(PropDockPanel, ParamDockPanel);
        tabifyDockWidget(ParamDockPanel, LayersDockPanel);
        PropDockPanel->raise();
        LeftDockSite->SetWidth(kDefaultSiteWidth);
        RightDockSite->SetWidth(kDefaultSiteWidth);
    });
}

void TMainForm::DockPanelToSite(TDockSite& site, QDockWidget* panel)
{
    Quietly(FDocking, [&] {
        if (!site.Visible()) {
            site.SetVisible(true);
            site.SetWidth(kDefaultSiteWidth);
            (&site == LeftDockSite.get() ? Settings->LeftSiteShow : Settings->RightSiteShow) = true;
        }
        panel->close();
        site.Dock(panel);
    });
}

void TMainForm::LeftSiteShowActionExecute()
{
    Quietly(FDocking, [this] {
        LeftDockSite->SetVisible(!LeftDockSite->Visible());
        Settings->LeftSiteShow = LeftDockSite->Visible();
        if (LeftDockSite->Visible() && LeftDockSite->Width() <= 1)
            LeftDockSite->SetWidth(Settings->LeftDockSiteWidth);
    });
}

void TMainForm::RightSiteShowActionExecute()
{
    Quietly(FDocking, [this] {
        RightDockSite->SetVisible(!RightDockSite->Visible());
        Settings->RightSiteShow = RightDockSite->Visible();
        if (RightDockSite->Visible() && RightDockSite->Width() <= 1)
            RightDockSite->SetWidth(Settings->RightDockSiteWidth);
    });
}

void TMainForm::ShowPanelActionExecute(QAction* action)
{
    const QString name = action->objectName();
    QDockWidget* panel = name == QLatin1String("ShowLibPanelAction")      ? LibDockPanel
                         : name == QLatin1String("ShowParamPanelAction")  ? ParamDockPanel
                         : name == QLatin1String("ShowLayersPanelAction") ? LayersDockPanel
                                                                          : PropDockPanel;
    Quietly(FDocking, [&] {
        TDockSite& site = SiteOf(panel);
        if (PanelShown(panel)) {
            panel->hide();
        } else {
            if (!site.Visible())
                site.SetVisible(true);
            panel->show();
            panel->raise();
        }
        if (!site.HasVisibleDockedPanel())
            site.SetVisible(false);
    });
}

void TMainForm::ModifyObjectExecute()
{
    if (PanelShown(PropDockPanel))
        PropDockPanel->raise();
    else
        ShowPanelActionExecute(Action(QStringLiteral("ShowPropPanelAction")));
}

void TMainForm::DockPanelStartDock(QDockWidget* panel)
{
    if (!PanelShown(panel))
        return;
    // A hidden, empty site comes back so that it can take the dragged panel.
    Quietly(FDocking, [this] {
        for (TDockSite* site : {LeftDockSite.get(), RightDockSite.get()}) {
            if (!site->HasVisibleDockedPanel() && !site->Visible())
                site->SetVisible(true);
        }
    });
}

void TMainForm::DockPanelEndDock()
{
    Quietly(FDocking, [this] {
        for (TDockSite* site : {LeftDockSite.get(), RightDockSite.get()}) {
            if (!site->HasVisibleDockedPanel() && site->Visible())
                site->SetVisible(false);
        }
    });
}

void TMainForm::PanelClosed(QDockWidget* panel)
{
    Quietly(FDocking, [&] {
        TDockSite& site = SiteOf(panel);
        if (site.Visible() && !site.HasVisibleDockedPanel())
            site.SetVisible(false);
    });
}

} // namespace tarvok
