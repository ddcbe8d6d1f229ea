// The docks of the panel table and their two dock sites: the standard layout, moving a
// panel to a site, showing and hiding panels and sites. A site left without a shown panel hides, so
// the view switches always tell what is on screen.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "app/panels/prop_panel.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>

namespace tarvok {

namespace {

// One dock is built for each entry of the panel table, kept in FDocks, and moved between a left
// and a right site. What the user drags or closes arrives through the dock signals, which lead to
// DockPanelStartDock, DockPanelEndDock and PanelClosed, and these show or hide the sites. The
// frame's own moves run inside Quietly, which sets FDocking so that the same signals are ignored
// meanwhile. CreateDockPanels must come first, because the handlers use the sites it makes without
// checking for them.
constexpr int kDefaultSiteWidth = 350;
constexpr int kMinimumPanelWidth = 150;

// Runs f with the site rules switched off, since the frame itself is moving panels.
template <typename F>
void Quietly(bool& flag, F&& f)
{
    // The earlier value is put back, not false, so that calls can nest: DefaultLayoutActionExecute
    // calls DockPanelToSite for each dock, and the flag must still be set when the inner call
    // returns.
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

    for (const TPanelSpec& spec : PanelTable()) {
        auto* panel = new QDockWidget(QString::fromUtf8(spec.Caption), this);
        panel->setObjectName(QString::fromLatin1(spec.Name));
        panel->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                           QDockWidget::DockWidgetFloatable);
        panel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        // The panel pointer stays null until the loop further down fills it, so code run in
        // between must not rely on it.
        FDocks.push_back({&spec, panel, nullptr});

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
        // Qt also sends this signal when a dock merely goes behind another tab. isHidden tells a
        // panel that was really hidden from one that is only covered, so switching tabs does not
        // count as closing.
        connect(panel, &QDockWidget::visibilityChanged, this, [this, panel](bool) {
            if (!FDocking && panel->isHidden())
                PanelClosed(panel);
        });
    }
    // Every dock exists before the first panel is made.
    for (TDockEntry& entry : FDocks)
        entry.Panel = entry.Spec->Make(*this, *entry.Dock);
    for (const TDockEntry& entry : FDocks)
        addDockWidget(entry.Spec->Site, entry.Dock);
}

// The bar leaves the window's layout and is hidden, but not deleted: the caller has to place it
// and show it again. Only direct children of the window are searched, so a bar already moved into
// another widget is not found.
QToolBar* TMainForm::TakeToolBar(const QString& name)
{
    auto* bar = findChild<QToolBar*>(name, Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(bar, "TakeToolBar", qPrintable(name));
    removeToolBar(bar);
    return bar;
}

void TMainForm::BindPanelActions()
{
    BindAction(cmd::ModifyObject, [this] { ModifyObjectExecute(); });
}

QList<QDockWidget*> TMainForm::DockPanels() const
{
    QList<QDockWidget*> docks;
    for (const TDockEntry& entry : FDocks)
        docks << entry.Dock;
    return docks;
}

// Entries are compared by address, which works because FDocks keeps pointers into the panel table.
// An action that belongs to no dock gives null.
QDockWidget* TMainForm::DockOfShowAction(const QAction* action) const
{
    const TPanelSpec* spec = PanelOfShowAction(action->objectName());
    for (const TDockEntry& entry : FDocks)
        if (entry.Spec == spec)
            return entry.Dock;
    return nullptr;
}

// Whatever the right site does not hold counts as the left site's, so there is a result even for a
// panel that neither site holds.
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
        for (auto it = FDocks.rbegin(); it != FDocks.rend(); ++it)
            DockPanelToSite(it->Spec->Site == Qt::RightDockWidgetArea ? *RightDockSite : *LeftDockSite, it->Dock);
        // The standard layout: one tab group a site, the first panel of the table in front.
        for (const Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
            QList<QDockWidget*> group;
            for (const TDockEntry& entry : FDocks)
                if (entry.Spec->Site == area)
                    group << entry.Dock;
            // Each dock is tabbed onto the one before it: with three docks the second joins the
            // first, then the third joins the second, which leaves a single group.
            for (qsizetype i = 1; i < group.size(); ++i)
                tabifyDockWidget(group[i - 1], group[i]);
            if (group.size() > 1)
                group.front()->raise();
        }
        // The widths are set once more because the layout has been rearranged since they were
        // first given.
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
        // Closing the last shown panel of a site would normally make PanelClosed hide that site in
        // the middle of the move; the flag prevents this.
        panel->close();
        site.Dock(panel);
    });
}

void TMainForm::LeftSiteShowActionExecute()
{
    Quietly(FDocking, [this] {
        LeftDockSite->SetVisible(!LeftDockSite->Visible());
        Settings->LeftSiteShow = LeftDockSite->Visible();
        // A site that comes back with a width of 0 or 1 has collapsed and takes the width kept in
        // the settings; one that comes back at 220 keeps it.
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
    QDockWidget* panel = DockOfShowAction(action);
    if (!panel)
        return;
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
        // Checked after both branches: hiding the last shown panel takes its site away too, while
        // a site with another docked panel still showing stays.
        if (!site.HasVisibleDockedPanel())
            site.SetVisible(false);
    });
}

void TMainForm::ModifyObjectExecute()
{
    QDockWidget* dock = DockOf<TPropPanel>();
    if (PanelShown(dock)) {
        dock->raise();
        return;
    }
    // ShowPanelActionExecute is a toggle, so it may be reached only while the panel is not shown;
    // otherwise this command would hide it.
    for (const TDockEntry& entry : FDocks)
        if (entry.Dock == dock)
            ShowPanelActionExecute(Action(QString::fromLatin1(entry.Spec->ShowAction)));
}

void TMainForm::DockPanelStartDock(QDockWidget* panel)
{
    if (!PanelShown(panel))
        return;
    // A hidden, empty site comes back so that it can take the dragged panel.
    Quietly(FDocking, [this] {
        // Both sites are offered, since the panel may be dropped on either. DockPanelEndDock later
        // hides the one left empty.
        for (TDockSite* site : {LeftDockSite.get(), RightDockSite.get()}) {
            if (!site->HasVisibleDockedPanel() && !site->Visible())
                site->SetVisible(true);
        }
    });
}

void TMainForm::DockPanelEndDock()
{
    Quietly(FDocking, [this] {
        // Both sites are checked because a drag can empty one and fill the other.
        for (TDockSite* site : {LeftDockSite.get(), RightDockSite.get()}) {
            if (!site->HasVisibleDockedPanel() && site->Visible())
                site->SetVisible(false);
        }
    });
}

// Only the closed panel's own site can have lost its last shown panel, so the other is left alone.
void TMainForm::PanelClosed(QDockWidget* panel)
{
    Quietly(FDocking, [&] {
        TDockSite& site = SiteOf(panel);
        if (site.Visible() && !site.HasVisibleDockedPanel())
            site.SetVisible(false);
    });
}

} // namespace tarvok
