// The dock panels of the main window, one row each: the dock's name (kept in the saved
// layout), its caption, the command that shows and hides it, the site the standard layout
// docks it to, and the maker of its content. The docks, the standard layout, the show
// commands, their state and the docks' menu all read this table; a new panel is its class
// and one row.
#pragma once

#include <QStringView>

#include <Qt>

#include <span>

class QDockWidget;
class QWidget;

namespace tarvok {

class TPanelHost;

struct TPanelSpec {
    const char* Name;       // the dock's object name
    const char* Caption;    // UTF-8
    const char* ShowAction; // the command that shows and hides the panel
    // The site of the standard layout; the panels of one site form one tab group there,
    // the first of the table in front.
    Qt::DockWidgetArea Site;
    // Puts the panel's content into its dock and gives the panel (the object its class
    // names) back.
    QWidget* (*Make)(TPanelHost& host, QDockWidget& dock);
};

std::span<const TPanelSpec> PanelTable();
// The row whose command shows the panel; null for any other command.
const TPanelSpec* PanelOfShowAction(QStringView actionName);

} // namespace tarvok
