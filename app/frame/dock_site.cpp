/*
 * Hides and restores the panels docked on one side of a main window. The panels are looked up anew
 * among the window's direct children whenever they are needed, so one that was floated or dragged
 * to another side drops out by itself. Only the panels hidden together with the site are
 * remembered, for the next showing.
 */
#include "app/frame/dock_site.h"

#include <QDockWidget>
#include <QMainWindow>

namespace tarvok {

bool PanelShown(const QDockWidget* panel)
{
    return panel && !panel->isHidden();
}

TDockSite::TDockSite(QMainWindow& window, Qt::DockWidgetArea area, int width)
    : FWindow(window), FArea(area), FWidth(width)
{
}

void TDockSite::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (!visible) {
        FHiddenPanels.clear();
        const int width = Width();
        for (QDockWidget* panel : DockedPanels()) {
            // A panel that was already closed is not listed, so it stays closed when the site is
            // shown again.
            if (PanelShown(panel)) {
                FHiddenPanels << panel;
                panel->hide();
            }
        }
        FWidth = width;
        return;
    }
    const QList<QPointer<QDockWidget>> panels = FHiddenPanels;
    FHiddenPanels.clear();
    for (const auto& panel : panels) {
        // The pointer is null once the panel has been deleted, and a panel since floated or moved
        // to another side is left as it is.
        if (panel && Holds(panel))
            panel->show();
    }
    SetWidth(FWidth);
}

int TDockSite::Width() const
{
    if (!FVisible)
        return FWidth;
    if (!FWindow.isVisible())
        return FWidth;
    // Panels behind another tab of their group are parked outside the window with a stale
    // size; the one on screen tells the width.
    for (QDockWidget* panel : DockedPanels()) {
        if (PanelShown(panel) && FWindow.rect().intersects(panel->geometry()))
            return panel->width();
    }
    return FWidth;
}

void TDockSite::SetWidth(int width)
{
    FWidth = width;
    for (QDockWidget* panel : DockedPanels()) {
        // Only the first shown panel is resized; with none shown the width just waits in FWidth.
        if (PanelShown(panel)) {
            FWindow.resizeDocks({panel}, {width}, Qt::Horizontal);
            return;
        }
    }
}

QList<QDockWidget*> TDockSite::DockedPanels() const
{
    QList<QDockWidget*> panels;
    for (QDockWidget* panel : FWindow.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Holds(panel))
            panels << panel;
    }
    return panels;
}

bool TDockSite::Holds(const QDockWidget* panel) const
{
    return panel && !panel->isFloating() &&
           FWindow.dockWidgetArea(const_cast<QDockWidget*>(panel)) == FArea;
}

bool TDockSite::HasVisibleDockedPanel() const
{
    for (QDockWidget* panel : DockedPanels()) {
        if (PanelShown(panel))
            return true;
    }
    return false;
}

void TDockSite::Dock(QDockWidget* panel)
{
    panel->setFloating(false);
    // Qt::Vertical puts the panel below those already docked here, not beside them.
    FWindow.addDockWidget(FArea, panel, Qt::Vertical);
    panel->show();
}

} // namespace tarvok
