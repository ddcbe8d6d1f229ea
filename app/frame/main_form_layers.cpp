// The layers panel ("Warstwy"): the tree of the active drawing's layers (the title block's
// "Tabelka" never listed) and the layer commands. The layer behind a node is always found
// again by its name, so a stale tree makes a command do nothing rather than the wrong thing.
#include "app/frame/main_form.h"
#include "app/frame/busy_cursor.h"

#include "app/frame/app_title.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/name_rules.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// The layer is recognised by this exact name: it is left out of the tree, cannot be hidden or
// deleted from here, and is passed over when another layer has to become current.
const QString kTitleLayer = QStringLiteral("Tabelka");

// Image 0: a visible layer (an open eye), image 1: a hidden one (the eye struck through).
QIcon LayerImage(bool visible)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is painted on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(visible ? QColor(0, 90, 0) : QColor(140, 140, 140), 1.4));
    p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
    p.setBrush(visible ? QColor(0, 90, 0) : QColor(140, 140, 140));
    p.drawEllipse(QRectF(6, 6, 4, 4));
    if (!visible) {
        p.setPen(QPen(QColor(180, 0, 0), 1.8));
        // With y growing downwards, this line runs from the lower left corner to the upper right
        // one.
        p.drawLine(2, 14, 14, 2);
    }
    return QIcon(pm);
}

QIcon OperateCurrentImage()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 1, 10, 8);
    p.setBrush(QColor(255, 220, 0));
    // Drawn second, so the yellow sheet covers the grey one where they overlap.
    p.drawRect(1, 6, 10, 8);
    return QIcon(pm);
}

} // namespace

void TMainForm::CreateLayersPanel()
{
    auto* content = new QWidget(LayersDockPanel);
    content->setObjectName(QStringLiteral("LayersPanel"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    // The bar first leaves the main window's own toolbar layout; after that it can be given a new
    // parent and sit above the tree.
    removeToolBar(LayersActionToolBar);
    LayersActionToolBar->setParent(content);
    layout->addWidget(LayersActionToolBar);

    LayerTreeView = new QTreeWidget(content);
    LayerTreeView->setObjectName(QStringLiteral("LayerTreeView"));
    LayerTreeView->setHeaderHidden(true);
    LayerTreeView->setRootIsDecorated(false);
    LayerTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    LayerTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is left out of the edit triggers because it hides or shows the layer.
    LayerTreeView->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(LayerTreeView, 1);
    // setWidget does not delete the widget it replaces, so the old one goes here. The new content
    // is only a child of the dock so far, not its widget(), and survives.
    delete LayersDockPanel->widget();
    LayersDockPanel->setWidget(content);

    Action(QStringLiteral("LayersOperateAllAction"))->setIcon(OperateCurrentImage());
    // The handlers ignore the clicked item and read the selection, so a click and a toolbar
    // command find their layer in the same way.
    connect(LayerTreeView, &QTreeWidget::itemClicked, this, [this] { LayerTreeViewClick(); });
    connect(LayerTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { LayerTreeViewDblClick(); });
    // Only an edit that ends with a text changes the node; a cancelled one sends nothing.
    connect(LayerTreeView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) {
        LayerTreeViewEdited(node, node->text(0));
    });
    connect(LayersDockPanel, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            LayersDockPanelShow();
    });
    // The tree is asked at each call, so no stored state has to follow the selection.
    CommandStateSources.LayerSelected = [this] { return SelectedLayerNode() != nullptr; };
}

void TMainForm::BindPanelActions()
{
    const std::pair<const char*, void (TMainForm::*)()> handlers[] = {
        {"LayersNewAction", &TMainForm::LayersNewActionExecute},
        {"LayersDeleteAction", &TMainForm::LayersDeleteActionExecute},
        {"LayersRefreshAction", &TMainForm::LayersRefreshActionExecute},
        {"LayersEditAction", &TMainForm::LayersEditActionExecute},
        {"LayersOffOnAction", &TMainForm::LayersOffOnActionExecute},
        {"LayersMoveToAction", &TMainForm::LayersMoveToActionExecute},
        {"LayersOperateAllAction", &TMainForm::LayersOperateAllActionExecute},
        {"ModifyObject", &TMainForm::ModifyObjectExecute},
    };
    // The handler is captured by value, because the table is gone when this method returns.
    for (const auto& [name, handler] : handlers)
        BindAction(QString::fromLatin1(name), [this, handler] { (this->*handler)(); });
}

// Null when the panel has not been created or no row is selected. The tree allows a single
// selection, so the front of the list is the whole selection.
QTreeWidgetItem* TMainForm::SelectedLayerNode() const
{
    if (!LayerTreeView)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = LayerTreeView->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Child stays null without a selected node or an active drawing, so callers test it first. A set
// Child does not mean the layer was found: a negative Id stands for a name the drawing no longer
// has. The result holds no node pointer and can still be used after the tree is refilled.
TMainForm::TLayerTarget TMainForm::SelectedLayerTarget() const
{
    TLayerTarget t;
    QTreeWidgetItem* node = SelectedLayerNode();
    t.Child = node ? ActiveCADChild() : nullptr;
    if (t.Child) {
        t.Name = node->text(0);
        t.Id = t.Child->Cad().GetLayerIdByName(t.Name);
    }
    return t;
}

// Rebuilds the whole tree from the active drawing. The old nodes are deleted and the selection
// goes to the current layer, so a command has to read its target before it calls this.
void TMainForm::LayersRefreshActionExecute()
{
    if (!LayerTreeView)
        return;
    // Setting data, icon or flags on a node already in the tree sends itemChanged. Unblocked, that
    // would run LayerTreeViewEdited, which calls this method again in the middle of the filling.
    const QSignalBlocker quiet(LayerTreeView);
    LayerTreeView->clear();
    // The tree is already empty at this point, so without an active drawing the panel shows
    // nothing.
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    const TMyCAD& cad = child->Cad();
    QTreeWidgetItem* firstNode = nullptr;
    QTreeWidgetItem* current = nullptr;
    for (const LayerRec& layer : cad.MyLayers()) {
        if (layer.LayerId < 0 || layer.LayerName == kTitleLayer)
            continue;
        auto* node = new QTreeWidgetItem(LayerTreeView, {layer.LayerName});
        // The name the node stood for, should an in-place edit change its text.
        node->setData(0, Qt::UserRole, layer.LayerName);
        node->setIcon(0, LayerImage(layer.Visible));
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        if (!firstNode)
            firstNode = node;
        if (layer.LayerId == cad.CurrentLayerId())
            current = node;
    }
    // No node matches when the current layer is one the tree leaves out. The first listed row is
    // then selected, but the drawing's current layer is not changed.
    if (!current)
        current = firstNode;
    if (current) {
        current->setSelected(true);
        LayerTreeView->setCurrentItem(current);
    }
}

void TMainForm::LayerTreeViewClick()
{
    {
        TBusyCursor busy;
        const TLayerTarget t = SelectedLayerTarget();
        if (t.Child) {
            // A name the drawing does not know leaves the current layer as it was; the view is
            // repainted in both cases.
            if (t.Id >= 0) {
                t.Child->Cad().SetCurrentLayerId(t.Id);
                LayersRefreshActionExecute();
            }
            // Another current layer changes no shape; the selection it clears is redrawn.
            t.Child->Cad().RepaintView();
        }
    }
    RefreshPropPanels();
}

void TMainForm::LayerTreeViewDblClick()
{
    // The first press of a double click has already arrived as a single click, so the layer has
    // usually been made current before it is hidden or shown.
    RunAction(QStringLiteral("LayersOffOnAction"));
}

void TMainForm::LayersOffOnActionExecute()
{
    const auto [child, id, name] = SelectedLayerTarget();
    // One test covers no drawing or selection, a node whose layer is gone, and the title block's
    // layer.
    if (!child || id < 0 || name == kTitleLayer)
        return;
    TMyCAD& cad = child->Cad();
    if (cad.IsVisibleLayerByID(id))
        cad.InVisibleLayerByID(id);
    else
        cad.VisibleLayerByID(id);
    child->Modified = true;
    LayersRefreshActionExecute();
    RefreshPropPanels();
}

void TMainForm::LayersNewActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    // The number follows the highest id, not the count: with a highest id of 4 the name is
    // "Warstwa 5", even if lower layers have been deleted.
    const QString name = QStringLiteral("Warstwa %1").arg(cad.GetMaxLayerId() + 1);
    // Tested before adding, so a drawing that already has kMaxLayers layers is refused and stays
    // unmarked.
    if (cad.GetLayersCount() >= TMyCAD::kMaxLayers) {
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Rysunek może mieć najwyżej %1 warstw; nie dodano nowej warstwy.")
                                        .arg(TMyCAD::kMaxLayers));
        return;
    }
    // A name in use adds nothing; the drawing is marked changed all the same.
    cad.NewLayer(name, true);
    child->Modified = true;
    LayersRefreshActionExecute();
    RefreshPropPanels();
}

void TMainForm::LayersDeleteActionExecute()
{
    TBusyCursor busy;
    const auto [child, id, name] = SelectedLayerTarget();
    if (child) {
        TMyCAD& cad = child->Cad();
        // Counted with the same test that fills the tree. A drawing with "Tabelka" and one other
        // layer counts 1, and that other layer cannot be deleted.
        int listed = 0;
        for (const LayerRec& l : cad.MyLayers())
            listed += l.LayerId >= 0 && l.LayerName != kTitleLayer;
        if (id >= 0 && name != kTitleLayer && listed <= 1) {
            // New shapes always need a listed layer to go to.
            CurrentPrompter().ShowError(this, ApplicationTitle(),
                                        QStringLiteral("Nie można usunąć warstwy \"%1\": rysunek musi mieć co najmniej "
                                                       "jedną warstwę.")
                                            .arg(name));
        } else if (id >= 0 && name != kTitleLayer
                   && CurrentPrompter().AskYesNo(this, ApplicationTitle(),
                                                 QStringLiteral("Czy na pewno usunąć warstwę: \"%1\"?").arg(name))) {
            cad.DeleteLayerByID(id);
            // The title block's layer never becomes the one new shapes go to.
            if (cad.GetLayerNameByID(cad.CurrentLayerId()) == kTitleLayer || cad.GetLayerNoById(cad.CurrentLayerId()) < 0) {
                // Deletion is reached only with at least two listed layers, so one is left to take
                // over. The first in the drawing's order is chosen.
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
    // Runs on every path, also after a refusal or a "no", so a stale tree is brought up to date as
    // well.
    LayersRefreshActionExecute();
    RefreshPropPanels();
}

void TMainForm::LayersEditActionExecute()
{
    // This only opens the editor. The new text comes back through itemChanged to
    // LayerTreeViewEdited, which does the renaming.
    QTreeWidgetItem* node = SelectedLayerNode();
    if (!ActiveCADChild() || !node)
        return;
    // Modified only once a rename has happened (LayerTreeViewEdited).
    LayerTreeView->editItem(node, 0);
}

void TMainForm::LayerTreeViewEdited(QTreeWidgetItem* node, const QString& text)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || !node)
        return;
    TMyCAD& cad = child->Cad();
    // The node's text is already the new one here. After "A" is edited to "B", the text is "B" and
    // the user data still says "A", which is the name the drawing knows.
    const QString oldName = node->data(0, Qt::UserRole).toString();
    // Nothing is renamed when the node carries no name, the text did not change, or the layer has
    // meanwhile gone from the drawing.
    if (oldName.isEmpty() || text == oldName || cad.GetLayerIdByName(oldName) < 0) {
        LayersRefreshActionExecute();
        return;
    }
    {
        TBusyCursor busy;
        const QString problem = LayerNameProblem(cad, text);
        if (problem.isEmpty()) {
            // The new name comes first, the old one second.
            cad.SetLayerNameByName(text, oldName);
            child->Modified = true;
        } else {
            // The refused text is still in the tree at this moment; the queued refresh puts the
            // drawing's own name back.
            CurrentPrompter().ShowError(this, ApplicationTitle(), problem);
        }
    }
    // Deferred: the tree may still be closing its editor on this node.
    QMetaObject::invokeMethod(this, [this] { LayersRefreshActionExecute(); }, Qt::QueuedConnection);
    RefreshPropPanels();
}

void TMainForm::LayersMoveToActionExecute()
{
    {
        TBusyCursor busy;
        const auto [child, id, name] = SelectedLayerTarget();
        if (child) {
            TMyCAD& cad = child->Cad();
            if (id >= 0) {
                // Shapes already on the target layer are left out. With selected shapes on layers
                // 2, 5 and 5 and target 5, one shape moves; if none has to, no undo step is made
                // and the drawing is not marked changed.
                std::vector<TMyShape*> moving;
                for (TMyShape* s : cad.WorkingShapes)
                    if (s && s->LayerId != id)
                        moving.push_back(s);
                if (!moving.empty()) {
                    // The step is opened while the shapes still have their old LayerId, and
                    // committed once all of them have been changed.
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
    RefreshPropPanels();
}

void TMainForm::LayersOperateAllActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    cad.SetOperateAllLayer(!cad.OperateAllLayer());
    // The button shows the opposite of the drawing's flag: when OperateAllLayer goes from true to
    // false, the button becomes checked. Setting it here keeps it in line with the drawing,
    // whatever the click did to it.
    Action(QStringLiteral("LayersOperateAllAction"))->setChecked(!cad.OperateAllLayer());
    child->Modified = true;
}

void TMainForm::LayersDockPanelShow()
{
    RunAction(QStringLiteral("LayersRefreshAction"));
}

} // namespace tarvok
