// The layers panel and its commands.
#include "app/panels/layers_panel.h"
#include "app/frame/command_names.h"

#include "app/frame/app_title.h"
#include "app/frame/busy_cursor.h"
#include "app/frame/command_state.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/layer_action_icons.h"
#include "app/panels/name_rules.h"
#include "app/panels/panel_host.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// Compared exactly, letter case included. The layer of this name is left out of the tree, cannot
// be switched or deleted from here and is passed over when a delete needs a new current layer.
const QString kTitleLayer = QStringLiteral("Tabelka");

} // namespace

// Builds the bar and the tree, then ties them to the host. The host must already have the tool bar
// of the name below, as it is used at once. The bound commands and LayerSelected keep a pointer to
// this panel, so they must not be called once it is gone.
TLayersPanel::TLayersPanel(TPanelHost& host, QDockWidget& dock) : QWidget(&dock), FHost(host)
{
    setObjectName(QStringLiteral("LayersPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QToolBar* bar = host.TakeToolBar(QStringLiteral("LayersActionToolBar"));
    bar->setParent(this);
    // Images only, so the whole bar fits the narrowest dock site; the captions name the
    // buttons and the hints tell what they do.
    for (QAction* a : bar->actions())
        if (!a->isSeparator())
            a->setIcon(LayerActionIcon(a->objectName()));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Taken out of the main window's tool bar area, which hid it.
    bar->show();
    layout->addWidget(bar);

    LayerTreeView = new QTreeWidget(this);
    LayerTreeView->setObjectName(QStringLiteral("LayerTreeView"));
    LayerTreeView->setHeaderHidden(true);
    LayerTreeView->setRootIsDecorated(false);
    LayerTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    LayerTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on the node already selected, or the edit key, starts a rename. A double click is
    // left out because it switches the layer on or off.
    LayerTreeView->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(LayerTreeView, 1);

    connect(LayerTreeView, &QTreeWidget::itemClicked, this, [this] { LayerTreeViewClick(); });
    connect(LayerTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { LayerTreeViewDblClick(); });
    // Only an edit that ends with a text changes the node; a cancelled one sends nothing.
    connect(LayerTreeView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) {
        // itemChanged also comes when code sets an icon or data on a node, which is why
        // LayersRefreshActionExecute blocks the tree's signals while it works.
        LayerTreeViewEdited(node, node->text(0));
    });
    connect(&dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            LayersDockPanelShow();
    });
    // Reads the selection at each call, so the answer follows the tree without being told of
    // changes.
    host.StateSources().LayerSelected = [this] { return SelectedLayerNode() != nullptr; };

    const std::pair<const char*, void (TLayersPanel::*)()> handlers[] = {
        {cmd::LayersNewAction, &TLayersPanel::LayersNewActionExecute},
        {cmd::LayersDeleteAction, &TLayersPanel::LayersDeleteActionExecute},
        {cmd::LayersRefreshAction, &TLayersPanel::LayersRefreshActionExecute},
        {cmd::LayersEditAction, &TLayersPanel::LayersEditActionExecute},
        {cmd::LayersOffOnAction, &TLayersPanel::LayersOffOnActionExecute},
        {cmd::LayersMoveToAction, &TLayersPanel::LayersMoveToActionExecute},
        {cmd::LayersOperateAllAction, &TLayersPanel::LayersOperateAllActionExecute},
    };
    // The lambda copies the member pointer, since the table is a local that ends with the
    // constructor.
    for (const auto& [name, handler] : handlers)
        host.BindAction(QString::fromLatin1(name), [this, handler] { (this->*handler)(); });
}

// Null when nothing is selected. The tree allows a single selection, so the front item is the only
// one.
QTreeWidgetItem* TLayersPanel::SelectedLayerNode() const
{
    if (!LayerTreeView)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = LayerTreeView->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Child stays null when no node is selected as well as when no drawing is active, so callers need
// to test only Child for both. The name is sought in the drawing active now, even if the tree was
// filled from another one.
TLayersPanel::TLayerTarget TLayersPanel::SelectedLayerTarget() const
{
    TLayerTarget t;
    QTreeWidgetItem* node = SelectedLayerNode();
    t.Child = node ? FHost.ActiveCADChild() : nullptr;
    if (t.Child) {
        t.Name = node->text(0);
        t.Id = t.Child->Cad().GetLayerIdByName(t.Name);
    }
    return t;
}

// Brings the tree in line with the active drawing: collects the layers to list, rebuilds the nodes
// only if names or order differ, then sets the icons and the selection. Without an active drawing
// the list is empty and so the tree is emptied.
void TLayersPanel::LayersRefreshActionExecute()
{
    if (!LayerTreeView)
        return;
    // Without this, setting icons and data below would reach LayerTreeViewEdited as if the user
    // had renamed a layer.
    const QSignalBlocker quiet(LayerTreeView);
    struct TListed {
        QString Name;
        bool Visible;
    };
    std::vector<TListed> listed;
    // A position in listed, not a layer Id; it stays -1 when the current layer is not among the
    // listed ones.
    int current = -1;
    if (TMDICADChild* child = FHost.ActiveCADChild()) {
        const TMyCAD& cad = child->Cad();
        for (const LayerRec& layer : cad.MyLayers()) {
            if (layer.LayerId < 0 || layer.LayerName == kTitleLayer)
                continue;
            // Taken before the push, so the size is the place this layer is about to get. With two
            // layers already listed, a current layer with Id 7 gives 2, the third node.
            if (layer.LayerId == cad.CurrentLayerId())
                current = int(listed.size());
            listed.push_back({layer.LayerName, layer.Visible});
        }
    }
    // The same layers in the same order keep their nodes: a click's refresh must not take
    // away the node that the click's double click lands on.
    bool same = LayerTreeView->topLevelItemCount() == int(listed.size());
    for (int i = 0; same && i < int(listed.size()); ++i) {
        const QTreeWidgetItem* node = LayerTreeView->topLevelItem(i);
        const QString& name = listed[size_t(i)].Name;
        // Both the text and the stored name must match. After a rename from "A" to "B" the text is
        // "B" but the stored name still "A", so the tree is rebuilt; after a refused rename the
        // text differs, and the rebuild brings the old name back.
        same = node->text(0) == name && node->data(0, Qt::UserRole).toString() == name;
    }
    if (!same) {
        LayerTreeView->clear();
        for (const TListed& layer : listed) {
            auto* node = new QTreeWidgetItem(LayerTreeView, {layer.Name});
            // The name the node stood for, should an in-place edit change its text.
            node->setData(0, Qt::UserRole, layer.Name);
            node->setFlags(node->flags() | Qt::ItemIsEditable);
        }
    }
    // Done for kept nodes too, as a layer may have been shown or hidden with no change in the
    // names.
    for (int i = 0; i < int(listed.size()); ++i)
        LayerTreeView->topLevelItem(i)->setIcon(0, LayerImage(listed[size_t(i)].Visible));
    if (listed.empty())
        return;
    // With no listed current layer the first node is selected, though the drawing's current layer
    // is not changed by that.
    QTreeWidgetItem* selected = LayerTreeView->topLevelItem(current >= 0 ? current : 0);
    LayerTreeView->clearSelection();
    selected->setSelected(true);
    // The selection is what SelectedLayerNode reads, while the edit key works on the current item,
    // so both must be the same node.
    LayerTreeView->setCurrentItem(selected);
}

// Makes the clicked layer the current one. The inner block ends the busy cursor before the
// property panels are refreshed.
void TLayersPanel::LayerTreeViewClick()
{
    {
        TBusyCursor busy;
        const TLayerTarget t = SelectedLayerTarget();
        if (t.Child) {
            // A node whose name is no longer in the drawing leaves the current layer alone; the
            // view is still repainted.
            if (t.Id >= 0) {
                t.Child->Cad().SetCurrentLayerId(t.Id);
                LayersRefreshActionExecute();
            }
            // Another current layer changes no shape; the selection it clears is redrawn.
            t.Child->Cad().RepaintView();
        }
    }
    FHost.RefreshPropPanels();
}

// The first click of the pair has already run LayerTreeViewClick, so the layer switched here is
// normally the current one too.
void TLayersPanel::LayerTreeViewDblClick()
{
    FHost.RunAction(cmd::LayersOffOnAction);
}

void TLayersPanel::LayersOffOnActionExecute()
{
    // The names are bound in the order of TLayerTarget's fields: Child, Id, Name. Reordering the
    // fields would silently break every such line or stop it compiling.
    const auto [child, id, name] = SelectedLayerTarget();
    if (!child || id < 0 || name == kTitleLayer)
        return;
    TMyCAD& cad = child->Cad();
    if (cad.IsVisibleLayerByID(id))
        cad.InVisibleLayerByID(id);
    else
        cad.VisibleLayerByID(id);
    child->Modified = true;
    LayersRefreshActionExecute();
    FHost.RefreshPropPanels();
}

// Needs an active drawing but no selected node. The limit is tested before anything is added, so a
// full drawing is neither altered nor marked as changed.
void TLayersPanel::LayersNewActionExecute()
{
    TMDICADChild* child = FHost.ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    // Numbered from the highest Id, not from the names: a highest Id of 4 gives "Warstwa 5". A
    // layer may have been renamed to that already, so the name is not certain to be new.
    const QString name = QStringLiteral("Warstwa %1").arg(cad.GetMaxLayerId() + 1);
    if (cad.GetLayersCount() >= TMyCAD::kMaxLayers) {
        CurrentPrompter().ShowError(FHost.MessageParent(), ApplicationTitle(),
                                    QStringLiteral("Rysunek może mieć najwyżej %1 warstw; nie dodano nowej warstwy.")
                                        .arg(TMyCAD::kMaxLayers));
        return;
    }
    // A name in use adds nothing; the drawing is marked changed all the same.
    cad.NewLayer(name, true);
    child->Modified = true;
    LayersRefreshActionExecute();
    FHost.RefreshPropPanels();
}

// Deletes the selected layer after a question, and sees to it that the current layer is still a
// listed one. The refresh at the end runs in every case, also when the answer was no or there was
// no target, so a stale tree is corrected.
void TLayersPanel::LayersDeleteActionExecute()
{
    TBusyCursor busy;
    const auto [child, id, name] = SelectedLayerTarget();
    if (child) {
        TMyCAD& cad = child->Cad();
        int listed = 0;
        // Adds 1 or 0. The title block's layer is not counted: a drawing with "Tabelka" and one
        // other layer gives 1, and that other layer cannot be deleted.
        for (const LayerRec& l : cad.MyLayers())
            listed += l.LayerId >= 0 && l.LayerName != kTitleLayer;
        if (id >= 0 && name != kTitleLayer && listed <= 1) {
            // New shapes always need a listed layer to go to.
            CurrentPrompter().ShowError(FHost.MessageParent(), ApplicationTitle(),
                                        QStringLiteral("Nie można usunąć warstwy \"%1\": rysunek musi mieć co najmniej "
                                                       "jedną warstwę.")
                                            .arg(name));
        } else if (id >= 0 && name != kTitleLayer
                   && CurrentPrompter().AskYesNo(FHost.MessageParent(), ApplicationTitle(),
                                                 QStringLiteral("Czy na pewno usunąć warstwę: \"%1\"?").arg(name))) {
            cad.DeleteLayerByID(id);
            // The title block's layer never becomes the one new shapes go to.
            if (cad.GetLayerNameByID(cad.CurrentLayerId()) == kTitleLayer || cad.GetLayerNoById(cad.CurrentLayerId()) < 0) {
                // Takes the first listed layer that is left. At least two were counted before the
                // delete, so the search is expected to find one.
                for (const LayerRec& l : cad.MyLayers()) {
                    if (l.LayerId >= 0 && l.LayerName != kTitleLayer) {
                        cad.SetCurrentLayerId(l.LayerId);
                        break;
                    }
                }
            }
            child->Modified = true;
        }
    }
    LayersRefreshActionExecute();
    FHost.RefreshPropPanels();
}

// Only opens the editor in the tree. The rename itself comes later, when the finished edit raises
// itemChanged and LayerTreeViewEdited runs.
void TLayersPanel::LayersEditActionExecute()
{
    QTreeWidgetItem* node = SelectedLayerNode();
    if (!FHost.ActiveCADChild() || !node)
        return;
    // Modified only once a rename has happened (LayerTreeViewEdited).
    LayerTreeView->editItem(node, 0);
}

// Carries an edit of the tree over to the drawing. The node already shows the new text by now, so
// the old name has to come from the data stored with the node.
void TLayersPanel::LayerTreeViewEdited(QTreeWidgetItem* node, const QString& text)
{
    TMDICADChild* child = FHost.ActiveCADChild();
    if (!child || !node)
        return;
    TMyCAD& cad = child->Cad();
    const QString oldName = node->data(0, Qt::UserRole).toString();
    // No stored name, no real change, or a layer that has gone from the drawing: nothing is
    // renamed and the tree is filled again from the drawing.
    if (oldName.isEmpty() || text == oldName || cad.GetLayerIdByName(oldName) < 0) {
        LayersRefreshActionExecute();
        return;
    }
    {
        TBusyCursor busy;
        // An empty answer means the name is accepted; otherwise the answer is the message to show.
        // A refused text stays in the node until the queued refresh replaces it.
        const QString problem = LayerNameProblem(cad, text);
        if (problem.isEmpty()) {
            cad.SetLayerNameByName(text, oldName);
            child->Modified = true;
        } else {
            CurrentPrompter().ShowError(FHost.MessageParent(), ApplicationTitle(), problem);
        }
    }
    // Deferred: the tree may still be closing its editor on this node.
    QMetaObject::invokeMethod(this, [this] { LayersRefreshActionExecute(); }, Qt::QueuedConnection);
    FHost.RefreshPropPanels();
}

// Puts all working shapes on the selected layer as one undo step.
void TLayersPanel::LayersMoveToActionExecute()
{
    {
        TBusyCursor busy;
        const auto [child, id, name] = SelectedLayerTarget();
        if (child) {
            TMyCAD& cad = child->Cad();
            if (id >= 0) {
                std::vector<TMyShape*> moving;
                // Null entries and shapes already on the layer are left out. If none remain, there
                // is no undo step and the drawing is not marked as changed.
                for (TMyShape* s : cad.WorkingShapes)
                    if (s && s->LayerId != id)
                        moving.push_back(s);
                if (!moving.empty()) {
                    // Made before the Ids are changed and committed after, so the whole change
                    // falls between the two.
                    TUndoStep step(cad, TUndoAction::Change, moving);
                    // The shapes themselves; their children keep their own layers.
                    for (TMyShape* s : moving)
                        s->LayerId = id;
                    step.Commit();
                    child->Modified = true;
                    cad.RepaintShapes(moving);
                }
            }
        }
        LayersRefreshActionExecute();
    }
    FHost.RefreshPropPanels();
}

// Flips the active drawing's flag; no layer needs to be selected.
void TLayersPanel::LayersOperateAllActionExecute()
{
    TMDICADChild* child = FHost.ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    cad.SetOperateAllLayer(!cad.OperateAllLayer());
    // The button shows the opposite of the flag: when it goes from false to true, the button ends
    // up unchecked. It is set from the drawing, not from the button's own last state.
    FHost.Action(cmd::LayersOperateAllAction)->setChecked(!cad.OperateAllLayer());
    child->Modified = true;
}

void TLayersPanel::LayersDockPanelShow()
{
    // Goes through the host's command, which the constructor bound to LayersRefreshActionExecute.
    FHost.RunAction(cmd::LayersRefreshAction);
}

} // namespace tarvok
