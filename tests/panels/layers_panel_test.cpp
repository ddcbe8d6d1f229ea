// The layers panel of a real main window: the tree as the drawing's layers stand (the
// title block's layer never listed) and the layer commands run as the panel runs them,
// with the answers of a scripted prompter and the invariant checker after each.
#include "panel_fixture.h"

#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace tarvok;
using tarvok::testing::PanelTest;

namespace {

// Drives the layer tree and its tool bar. Node, Nodes and SelectedNode read the tree by the text
// of its top-level items. Pick selects without a mouse and Run starts a command by name, so
// neither needs the panel on screen; Click and DoubleClick send real mouse events and need
// ShowPanel first. Run and Click both end by checking the drawing for consistency.
class LayersPanel : public PanelTest {
protected:
    QStringList Nodes() const
    {
        QStringList names;
        for (int i = 0; i < Form->Panel<TLayersPanel>()->LayerTreeView->topLevelItemCount(); ++i)
            names << Form->Panel<TLayersPanel>()->LayerTreeView->topLevelItem(i)->text(0);
        return names;
    }
    QTreeWidgetItem* Node(const QString& name) const
    {
        // The match is exact and the first hit wins; null means that no node carries the name.
        const auto found = Form->Panel<TLayersPanel>()->LayerTreeView->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    QString SelectedNode() const
    {
        const auto selected = Form->Panel<TLayersPanel>()->LayerTreeView->selectedItems();
        return selected.isEmpty() ? QString() : selected.front()->text(0);
    }
    void Pick(const QString& name)
    {
        // The tree keeps the selected and the current item separately, so both are set:
        // SelectedNode reads the first, and the rename test finds its editor through the second.
        // No click is sent, so a test that wants the click handler has to call it.
        Form->Panel<TLayersPanel>()->LayerTreeView->clearSelection();
        QTreeWidgetItem* node = Node(name);
        ASSERT_NE(node, nullptr) << name.toStdString();
        node->setSelected(true);
        Form->Panel<TLayersPanel>()->LayerTreeView->setCurrentItem(node);
    }
    // The result is negative when no layer has the name. UTF-8 is needed for names with Polish
    // letters, such as "Oświetlenie".
    int Id(const char* name) { return Cad().GetLayerIdByName(QString::fromUtf8(name)); }
    void Run(const char* action)
    {
        Form->RunAction(QString::fromLatin1(action));
        EXPECT_CONSISTENT(Cad());
    }

    // The panel in front, as its tab shows it.
    void ShowPanel()
    {
        // A dock behind another tab does not show its buttons, so it is raised as well as shown.
        // UpdateActions then refreshes the enabled states, and processing the events lets the
        // layout settle before positions are read.
        Form->DockOf<TLayersPanel>()->show();
        Form->DockOf<TLayersPanel>()->raise();
        Form->UpdateActions();
        QApplication::processEvents();
    }
    // The button of the command on the panel's bar; null when it is not shown there.
    QToolButton* Button(const char* action) const
    {
        // widgetForAction gives null for an action that is not on the bar. A button that exists
        // but is hidden counts as missing too.
        QWidget* w = Form->LayersActionToolBar->widgetForAction(Form->Action(QString::fromLatin1(action)));
        return w && w->isVisible() ? qobject_cast<QToolButton*>(w) : nullptr;
    }
    // A press and release on the command's button.
    void Click(const char* action)
    {
        QToolButton* button = Button(action);
        // These ASSERTs end only the helper. A test that must not go on without the click has to
        // check the result itself.
        ASSERT_NE(button, nullptr) << action;
        ASSERT_TRUE(button->isEnabled()) << action;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_CONSISTENT(Cad());
    }
    QPoint NodeCentre(const QString& name) const
    {
        QTreeWidgetItem* node = Node(name);
        // An EXPECT because an ASSERT cannot be used in a function that returns a value; the empty
        // point is the fallback for a missing node.
        EXPECT_NE(node, nullptr) << name.toStdString();
        return node ? Form->Panel<TLayersPanel>()->LayerTreeView->visualItemRect(node).center() : QPoint();
    }
    // A double click on the node as a widget gets it from the mouse (press, release, double
    // click, release); then more than the double-click interval passes, so that an edit the
    // first click may have started would show.
    void DoubleClick(const QString& name)
    {
        // Item views take mouse events on their viewport, and visualItemRect gives its rectangle
        // in the same coordinates.
        QWidget* viewport = Form->Panel<TLayersPanel>()->LayerTreeView->viewport();
        const QPoint at = NodeCentre(name);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    // The in-place editor open on a node.
    bool Editing() const
    {
        // An editor that has been closed can remain a child of the viewport until its deferred
        // deletion runs, so only a visible one counts as open.
        for (const QLineEdit* editor : Form->Panel<TLayersPanel>()->LayerTreeView->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return true;
        return false;
    }
};

} // namespace

TEST_F(LayersPanel, TitleBlockLayerIsNeverListed)
{
    // The title block's layer does exist in the drawing, so its absence from the tree below is the
    // panel's choice and not an empty case.
    ASSERT_GE(Id("Tabelka"), 0);
    EXPECT_EQ(Nodes(), QStringList{QStringLiteral("Warstwa 1")});
    EXPECT_EQ(SelectedNode(), QStringLiteral("Warstwa 1"));
    for (const char* name : {"LayersNewAction", "LayersDeleteAction", "LayersEditAction", "LayersOffOnAction",
                             "LayersRefreshAction", "LayersOperateAllAction", "LayersMoveToAction"})
        EXPECT_TRUE(Form->LayersActionToolBar->actions().contains(Form->Action(QString::fromLatin1(name)))) << name;
}

TEST_F(LayersPanel, NewLayerIsNamedAfterTheHighestIdAndBecomesCurrent)
{
    // Read before the command, because the new layer raises the maximum. With a highest id of 4
    // the new name is "Warstwa 5".
    const int highest = Cad().GetMaxLayerId();
    Run("LayersNewAction");
    const QString name = QStringLiteral("Warstwa %1").arg(highest + 1);
    EXPECT_TRUE(Nodes().contains(name));
    EXPECT_EQ(SelectedNode(), name);
    EXPECT_EQ(Cad().CurrentLayerId(), Cad().GetLayerIdByName(name));
    EXPECT_TRUE(Child->Modified);

    // That name taken already: nothing added, the drawing still marked changed.
    Cad().SetLayerNameByName(QStringLiteral("Warstwa %1").arg(Cad().GetMaxLayerId() + 1), name);
    // The layer just added now holds the name the command would choose next: if the highest id is
    // 5, it is called "Warstwa 6". The mark is cleared so that the check at the end can only be
    // met by the second run.
    const int count = Cad().GetLayersCount();
    Child->Modified = false;
    Run("LayersNewAction");
    EXPECT_EQ(Cad().GetLayersCount(), count);
    EXPECT_TRUE(Child->Modified);
}

TEST_F(LayersPanel, NewLayerRefusedAtTheLimit)
{
    // The names follow the growing count, so they differ from one another and the loop moves on to
    // the limit.
    while (Cad().GetLayersCount() < TMyCAD::kMaxLayers)
        Cad().NewLayer(QStringLiteral("L%1").arg(Cad().GetLayersCount()), true);
    Run("LayersNewAction");
    EXPECT_EQ(Cad().GetLayersCount(), TMyCAD::kMaxLayers);
    // An ASSERT, since the next line reads the first error and needs one to be there.
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors.front().contains(QStringLiteral("255")));
}

TEST_F(LayersPanel, TheBarShowsEveryCommandAsAButton)
{
    TMyShape& r = Add("TMyRectangle");
    // Every button is expected to be enabled, the one that moves shapes to a layer included, so a
    // shape is selected before the panel is shown.
    Select({&r});
    ShowPanel();
    ASSERT_TRUE(Form->LayersActionToolBar->isVisible());
    const char* const commands[] = {"LayersNewAction",     "LayersDeleteAction",     "LayersEditAction",
                                    "LayersOffOnAction",   "LayersRefreshAction",    "LayersOperateAllAction",
                                    "LayersMoveToAction"};
    for (const char* name : commands) {
        QToolButton* button = Button(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
        EXPECT_GT(button->width(), 0) << name;
        EXPECT_GT(button->height(), 0) << name;
        // On the bar itself, not in its overflow menu.
        EXPECT_TRUE(Form->LayersActionToolBar->rect().contains(
            QRect(button->mapTo(Form->LayersActionToolBar, QPoint(0, 0)), button->size())))
            << name;
    }
}

TEST_F(LayersPanel, DoubleClickHidesAndShowsTheLayer)
{
    TMyShape& r = Add("TMyRectangle");
    ASSERT_EQ(r.LayerId, Id("Warstwa 1"));
    Cad().NewLayer(QStringLiteral("Gniazda"), true);
    // A newly added layer becomes current, so the first one is made current again; the first
    // double click below is meant to land on the selected node.
    Cad().SetCurrentLayerId(Id("Warstwa 1"));
    // The tree does not follow layers added directly to the drawing; the refresh command brings
    // the new node in.
    Run("LayersRefreshAction");
    ShowPanel();
    // The tests that use ExpectBoundsKept paint once before the change they check. Keep that order
    // when adding another.
    PaintControl();
    Child->Modified = false;

    // On the selected node: hidden, still current and selected, and no rename begun.
    ASSERT_EQ(SelectedNode(), QStringLiteral("Warstwa 1"));
    // Each double click flips the visibility once: this one hides the layer and the next shows it
    // again. Were both single clicks to act as well, the state would not match.
    DoubleClick(QStringLiteral("Warstwa 1"));
    EXPECT_FALSE(Cad().IsVisibleLayerByID(Id("Warstwa 1")));
    ExpectBoundsKept("hidden");
    EXPECT_TRUE(Child->Modified);
    EXPECT_EQ(SelectedNode(), QStringLiteral("Warstwa 1"));
    EXPECT_FALSE(Editing());
    DoubleClick(QStringLiteral("Warstwa 1"));
    EXPECT_TRUE(Cad().IsVisibleLayerByID(Id("Warstwa 1")));
    ExpectBoundsKept("shown");
    EXPECT_FALSE(Editing());

    // On another node: its first click makes it current, the double click hides it.
    DoubleClick(QStringLiteral("Gniazda"));
    EXPECT_EQ(Cad().CurrentLayerId(), Id("Gniazda"));
    EXPECT_FALSE(Cad().IsVisibleLayerByID(Id("Gniazda")));
    EXPECT_TRUE(Cad().IsVisibleLayerByID(Id("Warstwa 1")));
    EXPECT_EQ(SelectedNode(), QStringLiteral("Gniazda"));
    EXPECT_FALSE(Editing());
}

// One continuous session: each step starts from the state the previous one left, so the steps
// cannot be reordered or run alone.
TEST_F(LayersPanel, EndToEndThroughTheBarAndTheTree)
{
    TMyShape& r = Add("TMyRectangle");
    const int first = Id("Warstwa 1");
    ASSERT_EQ(r.LayerId, first);
    ShowPanel();

    // A new layer, current at once.
    Click("LayersNewAction");
    // Read after the click, so the highest id is that of the layer just added and gives its name.
    const QString added = QStringLiteral("Warstwa %1").arg(Cad().GetMaxLayerId());
    ASSERT_GE(Id(added.toUtf8().constData()), 0);
    EXPECT_EQ(Nodes(), (QStringList{QStringLiteral("Warstwa 1"), added}));
    EXPECT_EQ(SelectedNode(), added);

    // The rectangle moved to it.
    Select({&r});
    // The selection has just changed, and ShowPanel refreshes the actions; Click refuses a button
    // that is still disabled.
    ShowPanel();
    Click("LayersMoveToAction");
    EXPECT_EQ(r.LayerId, Id(added.toUtf8().constData()));

    // Hidden by a double click on its node.
    DoubleClick(added);
    // The rectangle moved in the step before, so its LayerId is now that of the new layer.
    EXPECT_FALSE(Cad().IsVisibleLayerByID(r.LayerId));

    // Renamed in place: the edit button, the new name typed, Enter.
    Click("LayersEditAction");
    ASSERT_TRUE(Editing());
    // The editor is taken from the keyboard focus, which also proves that typing would reach it
    // without a further click.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The whole old name is selected so that the typed text replaces it instead of being added to
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Gniazdka 230 V"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cad().GetLayerNameByID(r.LayerId), QStringLiteral("Gniazdka 230 V"));
    EXPECT_EQ(Nodes(), (QStringList{QStringLiteral("Warstwa 1"), QStringLiteral("Gniazdka 230 V")}));
    EXPECT_TRUE(Prompter.Errors.isEmpty());

    // Deleted, with the rectangle on it, after the question.
    const int id = r.ShapeId;
    // The answer has to be queued before the click, because the question is asked while the
    // command runs.
    Prompter.Answers = {TPromptAnswer::Yes};
    Click("LayersDeleteAction");
    EXPECT_EQ(Prompter.Asked, QStringList{QStringLiteral("Czy na pewno usunąć warstwę: \"Gniazdka 230 V\"?")});
    EXPECT_LT(Id("Gniazdka 230 V"), 0);
    // The rectangle is looked up by the id saved earlier; the reference r must not be used once
    // its layer has been deleted.
    EXPECT_EQ(Cad().GetShapeByID(id), nullptr);
    EXPECT_EQ(Nodes(), QStringList{QStringLiteral("Warstwa 1")});
    EXPECT_EQ(Cad().CurrentLayerId(), first);
    EXPECT_TRUE(Child->Modified);
}

TEST_F(LayersPanel, ClickMakesTheLayerCurrent)
{
    Cad().NewLayer(QStringLiteral("Oświetlenie"), true);
    Cad().SetCurrentLayerId(Id("Warstwa 1"));
    Add("TMyRectangle");
    Run("LayersRefreshAction");
    Pick(QStringLiteral("Oświetlenie"));
    PaintControl();
    // Pick only selects the node, so the handler is called directly to do what a click would.
    Form->Panel<TLayersPanel>()->LayerTreeViewClick();
    EXPECT_EQ(Cad().CurrentLayerId(), Id("Oświetlenie"));
    ExpectBoundsKept("current layer");
}

TEST_F(LayersPanel, StaleNodeDoesNothing)
{
    Cad().NewLayer(QStringLiteral("Stara"), true);
    Run("LayersRefreshAction");
    Pick(QStringLiteral("Stara"));
    // Deleted behind the panel's back and without a refresh, so the tree still shows a node whose
    // layer is gone.
    Cad().DeleteLayerByName(QStringLiteral("Stara"));
    Cad().SetCurrentLayerId(Id("Warstwa 1"));
    TMyShape& r = Add("TMyRectangle");
    // With a shape selected, the move command below would have something to move if it accepted
    // the stale node.
    Select({&r});
    const auto before = tarvok::testing::Snapshot(Cad());
    Form->Panel<TLayersPanel>()->LayerTreeViewClick();
    // Picked again before each handler so that every one starts from the stale node. Pick also
    // fails if the node has vanished from the tree.
    Pick(QStringLiteral("Stara"));
    Form->Panel<TLayersPanel>()->LayersOffOnActionExecute();
    Pick(QStringLiteral("Stara"));
    Form->Panel<TLayersPanel>()->LayersMoveToActionExecute();
    EXPECT_SAME_DRAWING(before, Cad());
    EXPECT_FALSE(Child->Modified);
}

TEST_F(LayersPanel, DeleteAsksAndNoChangesNothing)
{
    Cad().NewLayer(QStringLiteral("Gniazda"), true);
    Run("LayersRefreshAction");
    Pick(QStringLiteral("Gniazda"));
    Child->Modified = false;
    Prompter.Answers = {TPromptAnswer::No};
    Run("LayersDeleteAction");
    EXPECT_EQ(Prompter.Asked, QStringList{QStringLiteral("Czy na pewno usunąć warstwę: \"Gniazda\"?")});
    EXPECT_GE(Id("Gniazda"), 0);
    EXPECT_FALSE(Child->Modified);
    // The first layer and the one added here; the title block's layer is not counted because it is
    // not listed.
    EXPECT_EQ(Nodes().size(), 2);
}

TEST_F(LayersPanel, DeletingTheFirstLayerNeverLeavesTheTitleBlockCurrent)
{
    Cad().NewLayer(QStringLiteral("Gniazda"), true);
    // Added while the new layer is current, so this rectangle lies on it and has to survive. The
    // second one is added to the first layer after the switch back.
    TMyShape& kept = Add("TMyRectangle");
    Cad().SetCurrentLayerId(Id("Warstwa 1"));
    Add("TMyRectangle");
    Run("LayersRefreshAction");
    Pick(QStringLiteral("Warstwa 1"));
    PaintControl();
    Prompter.Answers = {TPromptAnswer::Yes};
    Run("LayersDeleteAction");
    EXPECT_LT(Id("Warstwa 1"), 0);
    ExpectBoundsKept("deleted");
    // Two layers remain after the deletion, the title block's and this one, and only the listed
    // one may become current.
    EXPECT_EQ(Cad().CurrentLayerId(), Id("Gniazda"));
    EXPECT_EQ(Nodes(), QStringList{QStringLiteral("Gniazda")});
    EXPECT_NE(Cad().GetShapeByID(kept.ShapeId), nullptr);
    EXPECT_TRUE(Child->Modified);
}

TEST_F(LayersPanel, TheLastListedLayerCannotBeDeleted)
{
    Pick(QStringLiteral("Warstwa 1"));
    // Yes is ready, yet it must go unused: the refusal comes before the question, with one error
    // shown. The title block's layer still exists but does not count as a remaining layer.
    Prompter.Answers = {TPromptAnswer::Yes};
    Run("LayersDeleteAction");
    EXPECT_GE(Id("Warstwa 1"), 0);
    EXPECT_TRUE(Prompter.Asked.isEmpty());
    EXPECT_EQ(Prompter.Errors.size(), 1);
    EXPECT_FALSE(Child->Modified);
}

TEST_F(LayersPanel, RenameInPlace)
{
    Cad().NewLayer(QStringLiteral("Gniazda"), true);
    Run("LayersRefreshAction");
    Child->Modified = false;

    // An edit started and cancelled: nothing changes, the drawing is not marked.
    Pick(QStringLiteral("Gniazda"));
    Run("LayersEditAction");
    // The open editor is found through the current index, which Pick has set.
    QWidget* editor = Form->Panel<TLayersPanel>()->LayerTreeView->indexWidget(Form->Panel<TLayersPanel>()->LayerTreeView->currentIndex());
    ASSERT_NE(editor, nullptr);
    // Escape is sent straight to the editor, so this does not depend on which widget has the
    // focus; processEvents then lets queued work finish.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &escape);
    QApplication::processEvents();
    EXPECT_TRUE(Cad().GetLayerIdByName(QStringLiteral("Gniazda")) >= 0);
    EXPECT_FALSE(Child->Modified);

    // A name in use, the name of the unlisted title block layer, an empty name, and a free one.
    // The accepted name has to stay last: Modified is not cleared inside the loop, so a refused
    // row after it would find the drawing already marked.
    const std::pair<QString, bool> names[] = {
        {QStringLiteral("Warstwa 1"), false}, {QStringLiteral("Tabelka"), false}, {QString(), false},
        {QStringLiteral("Gniazda 230 V"), true},
    };
    for (const auto& [name, ok] : names) {
        SCOPED_TRACE(name.toStdString());
        Prompter.Errors.clear();
        // After a refused name the node has to read "Gniazda" again. If it kept the refused text,
        // neither lookup would find it and the ASSERT below would stop the test.
        QTreeWidgetItem* node = Node(Nodes().contains(QStringLiteral("Gniazda")) ? QStringLiteral("Gniazda")
                                                                                : QStringLiteral("Gniazda 230 V"));
        ASSERT_NE(node, nullptr);
        Pick(node->text(0));
        node->setText(0, name); // what the in-place editor does on Enter
        QApplication::processEvents();
        EXPECT_EQ(Id("Warstwa 1") >= 0, true);
        EXPECT_EQ(Cad().GetLayerIdByName(QStringLiteral("Gniazda 230 V")) >= 0, ok);
        EXPECT_EQ(Prompter.Errors.size(), ok ? 0 : 1);
        EXPECT_EQ(Child->Modified, ok);
        EXPECT_CONSISTENT(Cad());
    }
    EXPECT_EQ(Nodes(), (QStringList{QStringLiteral("Warstwa 1"), QStringLiteral("Gniazda 230 V")}));
}

TEST_F(LayersPanel, MoveTakesTheSelectedShapesNotTheirChildren)
{
    Cad().NewLayer(QStringLiteral("Gniazda"), true);
    Cad().SetCurrentLayerId(Id("Warstwa 1"));
    TMyShape& child = Add("TMyRectangle");
    TMyShape& symbol = Add("TMyCombine");
    tarvok::testing::Drawing::Group(symbol, {&child});
    // Only the parent is selected. The child keeps its own LayerId, so afterwards the two are on
    // different layers.
    Select({&symbol});
    Run("LayersRefreshAction");
    Pick(QStringLiteral("Gniazda"));
    PaintControl();
    Run("LayersMoveToAction");
    EXPECT_EQ(symbol.LayerId, Id("Gniazda"));
    EXPECT_EQ(child.LayerId, Id("Warstwa 1"));
    EXPECT_TRUE(Child->Modified);
    ExpectBoundsKept("moved");
    Undo();
    ExpectBoundsKept("undo");
    EXPECT_EQ(Cad().GetShapeByID(symbol.ShapeId)->LayerId, Id("Warstwa 1"));
}

TEST_F(LayersPanel, OperateOnlyTheCurrentLayer)
{
    QAction* action = Form->Action(QStringLiteral("LayersOperateAllAction"));
    ASSERT_TRUE(Cad().OperateAllLayer());
    Run("LayersOperateAllAction");
    EXPECT_FALSE(Cad().OperateAllLayer());
    // The button is checked when only the current layer is operated on, the opposite of what
    // OperateAllLayer returns. The second run has to bring both back.
    EXPECT_TRUE(action->isChecked());
    EXPECT_TRUE(Child->Modified);
    Run("LayersOperateAllAction");
    EXPECT_TRUE(Cad().OperateAllLayer());
    EXPECT_FALSE(action->isChecked());
}
