// The layers panel ("Warstwy"): the tree of the active drawing's layers (the title block's
// "Tabelka" never listed) above the layer commands' tool bar, and the layer commands. The
// layer behind a node is always found again by its name, so a stale tree makes a command
// do nothing rather than the wrong thing.
#pragma once

#include <QString>
#include <QWidget>

class QDockWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvok {

class TMDICADChild;
class TPanelHost;

class TLayersPanel : public QWidget {
    Q_OBJECT
public:
    TLayersPanel(TPanelHost& host, QDockWidget& dock);

    QTreeWidget* LayerTreeView = nullptr;

    void LayersRefreshActionExecute();
    void LayerTreeViewClick();
    void LayerTreeViewDblClick();
    void LayerTreeViewEdited(QTreeWidgetItem* node, const QString& text);
    void LayersOffOnActionExecute();
    void LayersNewActionExecute();
    void LayersDeleteActionExecute();
    void LayersEditActionExecute();
    void LayersMoveToActionExecute();
    void LayersOperateAllActionExecute();
    void LayersDockPanelShow();

    QTreeWidgetItem* SelectedLayerNode() const;

private:
    // The active window and the layer its selected node names (Id -1: none by that name).
    struct TLayerTarget {
        TMDICADChild* Child = nullptr;
        int Id = -1;
        QString Name;
    };
    TLayerTarget SelectedLayerTarget() const;

    TPanelHost& FHost;
};

} // namespace tarvok
