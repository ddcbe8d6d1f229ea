// Keeping the commands' state current: a snapshot of the editor goes through the update
// rules on a short timer, after every command, when a drawing window becomes active, before
// a menu opens and before a key is matched against the shortcuts, so neither a menu nor a
// shortcut acts on a state older than the last change.
#include "app/frame/main_form.h"
#include "engine/control/mycad.h"

#include "app/frame/command_state.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/prop_panel.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QTimer>

namespace tarvok {

namespace {

constexpr int kActionUpdateDelayMs = 200;

bool Ask(const std::function<bool()>& source)
{
    return source && source();
}

// Whether a key event for the window of watched starts at watched: its focus widget, or
// the window itself when nothing in it has the focus.
bool IsFocusReceiver(QObject* watched)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return watched->isWindowType();
    const QWidget* focus = widget->window()->focusWidget();
    return focus ? focus == widget : widget->isWindow();
}

void Apply(QAction* action, const TCommandState& state)
{
    if (state.Visible)
        action->setVisible(*state.Visible);
    if (state.Enabled)
        action->setEnabled(*state.Enabled);
    if (state.Checked && action->isCheckable())
        action->setChecked(*state.Checked);
}

} // namespace

void TMainForm::WireCommandState()
{
    FActionUpdateTimer = new QTimer(this);
    FActionUpdateTimer->setObjectName(QStringLiteral("ActionUpdateTimer"));
    FActionUpdateTimer->setInterval(kActionUpdateDelayMs);
    connect(FActionUpdateTimer, &QTimer::timeout, this, &TMainForm::UpdateActions);
    FActionUpdateTimer->start();
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateActions(); });
    // Key presses and menus anywhere in the application pass here first (see eventFilter).
    qApp->installEventFilter(this);
}

void TMainForm::UnwireCommandState()
{
    // The drawing windows and the application outlive the command list while the window
    // is taken down; nothing may reach it from then on.
    qApp->removeEventFilter(this);
    if (MdiArea)
        disconnect(MdiArea, nullptr, this, nullptr);
    if (FActionUpdateTimer)
        FActionUpdateTimer->stop();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Sent to the focus widget before the key is looked up among the shortcuts, and
        // then to each of its parents: update once, on the first.
        if (IsFocusReceiver(watched))
            UpdateActions();
        break;
    case QEvent::Show:
        if (qobject_cast<QMenu*>(watched))
            UpdateActions();
        break;
    case QEvent::Wheel:
        if (TPropPanel* props = Panel<TPropPanel>();
            props && props->WheelGuarded().contains(qobject_cast<QAbstractSpinBox*>(watched))
            && props->ExtSpinEditMouseWheel(watched))
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

TCommandSnapshot TMainForm::CommandSnapshot() const
{
    TCommandSnapshot s;
    s.ChildCount = int(CADChildren().size());
    if (TMDICADChild* child = ActiveCADChild()) {
        const TMyCAD& cad = child->Cad();
        s.HasChild = true;
        s.SymbolWindow = child->SymbolMode;
        for (const TUserDataRecord& r : child->DrawingData.UserDataRecord())
            s.NoNumberKey = s.NoNumberKey || r.Key == QLatin1String("Beznumeru");
        s.SelectedCount = cad.GetSelectedShapesCount();
        if (!cad.WorkingShapes.empty() && cad.WorkingShapes.front())
            s.FirstSelectedClass = cad.WorkingShapes.front()->ClassName();
        s.Modified = child->Modified;
        s.HasFileName = child->HasFileName;
        s.OwnClipboardHolds = cad.GetMemShapesCount() > 0;
        s.GridShown = cad.GridOperation().GridShow();
        s.GridType = cad.GridOperation().GridType();
        s.SnapToGrid = cad.Snap();
        s.SnapToShapes = cad.SnapShape();
        s.OperateAllLayer = cad.OperateAllLayer();
        s.CurrentLayerVisible = cad.IsVisibleLayerByID(cad.CurrentLayerId());
    }
    s.SharedClipboard = Ask(CommandStateSources.SharedClipboardExists);
    s.LayerSelected = Ask(CommandStateSources.LayerSelected);
    s.LibrarySymbolSelected = Ask(CommandStateSources.LibrarySymbolSelected);
    s.DatabaseConnected = Ask(CommandStateSources.DatabaseConnected);
    s.TextEditorEnabled = Ask(CommandStateSources.TextEditorEnabled);
    s.LibModified = LibModified != 0;
    s.LeftSiteShown = LeftDockSite && LeftDockSite->Visible();
    s.RightSiteShown = RightDockSite && RightDockSite->Visible();
    for (const TDockEntry& entry : FDocks)
        if (PanelShown(entry.Dock))
            s.ShownPanels.insert(QString::fromLatin1(entry.Spec->Name));
    return s;
}

void TMainForm::UpdateActions()
{
    const TCommandSnapshot snapshot = CommandSnapshot();
    // While the numbering command waits for a pick, no other command may run under it.
    const bool picking = Picking();
    for (const QString& name : FActionOrder) {
        const TActionEntry& entry = FActions[name];
        if (picking) {
            entry.Action->setEnabled(false);
            continue;
        }
        // A command still to be built shows in place, with the state its rule gives it
        // checked, but cannot run.
        if (!entry.Execute) {
            TCommandState state = CommandState(name, entry.Spec->Rule, entry.Spec->GroupIndex, snapshot);
            state.Enabled = false;
            Apply(entry.Action, state);
            continue;
        }
        const auto handler = FUpdateHandlers.constFind(int(entry.Spec->Rule));
        if (handler != FUpdateHandlers.constEnd())
            (*handler)(entry.Action);
        else
            Apply(entry.Action, CommandState(name, entry.Spec->Rule, entry.Spec->GroupIndex, snapshot));
    }
    if (ZoomCmbBox)
        ZoomCmbBox->setEnabled(ZoomBoxEnabled(snapshot) && !picking);
}

void TMainForm::ActionUpdateDockSites(QAction* action)
{
    Apply(action, CommandState(action->objectName(), TUpdateRule::DockSites, 0, CommandSnapshot()));
}

} // namespace tarvok
