// One side of the main window where tool panels dock. A site can be hidden as a whole,
// with its panels, and shown again with the same panels; it keeps its width meanwhile.
// The panels themselves are QDockWidgets docked in the site's area of the main window.
#pragma once

#include <QList>
#include <QPointer>

#include <Qt>

class QDockWidget;
class QMainWindow;

namespace tarvok {

class TDockSite {
public:
    TDockSite(QMainWindow& window, Qt::DockWidgetArea area, int width);

    Qt::DockWidgetArea Area() const { return FArea; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

    // The width of the site's docked panels while it shows any, else the width it keeps.
    int Width() const;
    void SetWidth(int width);

    // Panels docked here (not floating), shown or not.
    QList<QDockWidget*> DockedPanels() const;
    bool Holds(const QDockWidget* panel) const;
    bool HasVisibleDockedPanel() const;
    // Docks the panel into this site as a panel of its own and shows it.
    void Dock(QDockWidget* panel);

private:
    QMainWindow& FWindow;
    Qt::DockWidgetArea FArea;
    bool FVisible = true;
    int FWidth;
    QList<QPointer<QDockWidget>> FHiddenPanels; // shown again with the site
};

// A panel counts as shown unless it was closed or hidden; a panel behind another tab of
// its group is still shown.
bool PanelShown(const QDockWidget* panel);

} // namespace tarvok
