/*
 * Holds the fixed table of dock panels and finds a row by its show command. Each row carries the
 * function that builds its content, so the docks can be filled without knowing the panel classes.
 */
#include "app/panels/panel_table.h"
#include "app/frame/command_names.h"

#include "app/panels/layers_panel.h"
#include "app/panels/library_panel.h"
#include "app/panels/param_panel.h"
#include "app/panels/prop_panel.h"

#include <QDockWidget>

namespace tarvok {

namespace {

constexpr Qt::DockWidgetArea kLeft = Qt::LeftDockWidgetArea;
constexpr Qt::DockWidgetArea kRight = Qt::RightDockWidgetArea;

// A panel that is its dock's content itself.
template <class T>
QWidget* InDock(TPanelHost& host, QDockWidget& dock)
{
    // T must be a widget built from the host and the dock. setWidget makes the dock its owner, so
    // callers must not delete the returned panel.
    auto* panel = new T(host, dock);
    dock.setWidget(panel);
    return panel;
}

const TPanelSpec kPanels[] = {
    {"PropDockPanel", "Właściwości", cmd::ShowPropPanelAction, kLeft, &TPropPanel::Make},
    {"ParamDockPanel", "Parametry", cmd::ShowParamPanelAction, kLeft, &InDock<TParamPanel>},
    {"LayersDockPanel", "Warstwy", cmd::ShowLayersPanelAction, kLeft, &InDock<TLayersPanel>},
    {"LibDockPanel", "Biblioteka symboli", cmd::ShowLibPanelAction, kRight, &InDock<TLibraryPanel>},
};

} // namespace

std::span<const TPanelSpec> PanelTable() { return kPanels; }

const TPanelSpec* PanelOfShowAction(QStringView actionName)
{
    // Iterates by reference, since the returned pointer must lead into the static table and not to
    // a copy.
    for (const TPanelSpec& spec : kPanels)
        if (actionName == QLatin1String(spec.ShowAction))
            return &spec;
    return nullptr;
}

} // namespace tarvok
