// The view commands (zoom, grid, snap) and the drawing-tool commands. The tool, grid and
// snap switches act on every open drawing window and are kept in the settings, so windows
// opened later start the same; the zoom acts on the active window.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "engine/control/mycad.h"

#include "app/frame/draw_tools.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/view_steps.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace tarvok {

namespace {

// The grid scale commands and the multiplier each sets.
constexpr std::pair<const char*, float> kGridScales[] = {
    {cmd::GridScale05Action, 0.5f}, {cmd::GridScale1Action, 1.0f}, {cmd::GridScale2Action, 2.0f}, {cmd::GridScale5Action, 5.0f},
};
// These divisors drive the bindings, the drop-down and the check marks alike, so each value needs
// an action named as SnapFactorAction builds it: 5 gives SnapFactor5Action.
constexpr int kSnapFactors[] = {1, 2, 5, 10};

QString SnapFactorAction(int factor) { return QStringLiteral("SnapFactor%1Action").arg(factor); }

int StoredGridType(TGridType type)
{
    // The settings hold a plain number: 0 for points, 1 for lines and 2 for whatever other type
    // the grid has.
    return type == TGridType::gPixel ? 0 : (type == TGridType::gLine ? 1 : 2);
}

// Every drawing window, the last opened first.
QList<TMDICADChild*> LastToFirst(QList<TMDICADChild*> children)
{
    // The list came in by value, so reversing it leaves the caller's order alone.
    std::reverse(children.begin(), children.end());
    return children;
}

} // namespace

// The full qualification is needed: inside the class the bare name finds this member first, and
// the call would recurse without end.
double TMainForm::ZoomOfIndex(int index) { return ::tarvok::ZoomOfIndex(index); }

void TMainForm::BindViewActions()
{
    BindAction(cmd::ZoomIn, [this] { ZoomInExecute(); });
    BindAction(cmd::ZoomOut, [this] { ZoomOutExecute(); });
    BindAction(cmd::GridOnOff, [this] { GridOnOffExecute(); });
    BindAction(cmd::GridTypeLine, [this] { GridTypeExecute(TGridType::gLine); });
    BindAction(cmd::GridTypePoints, [this] { GridTypeExecute(TGridType::gPixel); });
    BindAction(cmd::Snap, [this] { SnapExecute(false); });
    BindAction(cmd::SnapShape, [this] { SnapExecute(true); });
    for (const auto& [name, scale] : kGridScales) {
        // A lambda cannot capture a structured binding before C++20, so the scale is copied into
        // an ordinary variable first.
        const float s = scale;
        BindAction(QString::fromLatin1(name), [this, s] { GridScaleActionExecute(s); });
    }
    for (int factor : kSnapFactors)
        BindAction(SnapFactorAction(factor), [this, factor] { SnapFactorExecute(factor); });
    for (const TDrawToolCommand& command : DrawToolCommands()) {
        // The binding keeps only the address of the table entry, so the entries DrawToolCommands()
        // hands out must outlive the bound actions.
        const TDrawToolCommand* c = &command;
        BindAction(QString::fromLatin1(c->Action), [this, c] { DrawToolActionExecute(*c); });
    }
    PlaceViewSwitches();
}

// The grid switch sits on the status tool bar with the grid scales as its drop-down, and in
// the status bar as its own button; the snap switch carries the snap divisors.
void TMainForm::PlaceViewSwitches()
{
    const auto dropDown = [this](const QString& owner, const QStringList& items) {
        // A tool bar has a widget only for actions placed on it. For any other owner the cast
        // gives null and the drop-down is left out.
        auto* button = qobject_cast<QToolButton*>(StatusToolBar->widgetForAction(Action(owner)));
        if (!button)
            return;
        auto* menu = new QMenu(button);
        for (const QString& item : items)
            menu->addAction(Action(item));
        button->setMenu(menu);
        // In this mode the button itself still triggers its own action; only the arrow beside it
        // opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    };
    QStringList scales, factors;
    for (const auto& [name, scale] : kGridScales)
        scales << QString::fromLatin1(name);
    for (int factor : kSnapFactors)
        factors << SnapFactorAction(factor);
    dropDown(QString::fromLatin1(cmd::GridOnOff), scales);
    dropDown(QString::fromLatin1(cmd::Snap), factors);

    QAction* grid = Action(cmd::GridOnOff);
    GridStatusButton = new QToolButton(StatusBar);
    GridStatusButton->setObjectName(QStringLiteral("GridStatusButton"));
    GridStatusButton->setText(QStringLiteral("Siatka"));
    GridStatusButton->setToolTip(QStringLiteral("Pokaż siatkę"));
    GridStatusButton->setCheckable(true);
    GridStatusButton->setAutoRaise(true);
    StatusBar->addPermanentWidget(GridStatusButton);
    // Only a click or a key press on the button emits clicked; setChecked does not. So follow can
    // update the button without triggering the command again.
    connect(GridStatusButton, &QToolButton::clicked, grid, [grid] { grid->trigger(); });
    // The button shows what the command shows; the command decides, the button follows.
    const auto follow = [this, grid] {
        GridStatusButton->setEnabled(grid->isEnabled());
        GridStatusButton->setChecked(grid->isChecked());
    };
    connect(grid, &QAction::changed, GridStatusButton, follow);
    // The changed signal reports later changes only, so the starting state is copied once by hand.
    follow();
}

// Gives the active window the zoom chosen in the box; without a box or a chosen entry it takes
// 1.0. The order matters: the grid and snap steps are worked out from the zoom just set, and
// FormResize then refits the scroll bars and the ruler scales to it.
void TMainForm::ZoomCmbBoxChange()
{
    const int index = ZoomCmbBox ? ZoomCmbBox->currentIndex() : -1;
    const double zoom = index >= 0 ? ::tarvok::ZoomOfIndex(index) : 1.0;
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    child->Cad().SetZoom(zoom);
    ApplyGridAndSnapSteps(*child);
    child->FormResize();
    child->Cad().RepaintView();
    // Takes the focus off the zoom box, so that the next keys go to the drawing.
    child->setFocus();
}

// Combines the window's own zoom with the shared scale and divisor, so two windows at different
// zooms can get different steps. Call it after every change of any of the three.
void TMainForm::ApplyGridAndSnapSteps(TMDICADChild& child)
{
    TMyCAD& cad = child.Cad();
    const TViewSteps steps = GridAndSnapSteps(cad.Zoom(), Settings->GridScale, Settings->SnapFactor);
    cad.GridOperation().SetGridWidth(steps.Grid);
    cad.GridOperation().SetGridHeight(steps.Grid);
    // A step of 0 or less leaves the window's previous snap distance in force.
    if (steps.Snap > 0)
        cad.SetSnapPixels(uint8_t(steps.Snap));
}

void TMainForm::StepZoom(int direction)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || !ZoomCmbBox)
        return;
    // The step starts from the window's real zoom and not from the box, so it also works when the
    // box shows no entry. A negative result means there is nowhere to step.
    const int next = SteppedZoomIndex(child->Cad().Zoom(), direction);
    if (next < 0)
        return;
    ZoomCmbBox->setCurrentIndex(next);
    ZoomCmbBoxChange();
}

void TMainForm::ZoomInExecute() { StepZoom(+1); }

void TMainForm::ZoomOutExecute() { StepZoom(-1); }

// The active window decides for all: its grid state is reversed and then given, with its grid
// type, to every window. If it hides the grid while another shows it, both show it afterwards.
void TMainForm::GridOnOffExecute()
{
    TMDICADChild* active = ActiveCADChild();
    if (!active)
        return;
    const TGridObject& grid = active->Cad().GridOperation();
    const bool shown = !grid.GridShow();
    const TGridType type = grid.GridType();
    Action(cmd::GridOnOff)->setChecked(shown);
    Settings->GridOnOff = shown;
    Settings->GridType = StoredGridType(type);
    for (TMDICADChild* child : LastToFirst(CADChildren())) {
        child->Cad().GridOperation().SetGridType(type);
        child->Cad().GridOperation().SetGridShow(shown);
        child->Cad().RepaintView();
    }
}

// Needs no active window: with none open, the check marks and the setting still change.
void TMainForm::GridTypeExecute(TGridType type)
{
    for (TMDICADChild* child : LastToFirst(CADChildren())) {
        child->Cad().GridOperation().SetGridType(type);
        child->Cad().RepaintView();
    }
    Action(cmd::GridTypePoints)->setChecked(type == TGridType::gPixel);
    Action(cmd::GridTypeLine)->setChecked(type == TGridType::gLine);
    Settings->GridType = StoredGridType(type);
}

void TMainForm::SnapExecute(bool toShapes)
{
    TMDICADChild* active = ActiveCADChild();
    bool on = false;
    if (active) {
        const TMyCAD& cad = active->Cad();
        // The active window's state is reversed once, before the loop; reversing each window on
        // its own would keep windows that differ apart.
        on = !(toShapes ? cad.SnapShape() : cad.Snap());
        Action(toShapes ? QString::fromLatin1(cmd::SnapShape) : QString::fromLatin1(cmd::Snap))->setChecked(on);
        (toShapes ? Settings->SnapShape : Settings->Snap) = on;
    }
    for (TMDICADChild* child : LastToFirst(CADChildren())) {
        if (toShapes)
            child->Cad().SetSnapShape(on);
        else
            child->Cad().SetSnap(on);
        child->Cad().RepaintView();
    }
}

// The scale and the divisor are switches of every window: each takes the new steps at its
// own zoom, not only the active one.
void TMainForm::ApplyStepsToOtherWindows()
{
    TMDICADChild* active = ActiveCADChild();
    for (TMDICADChild* child : LastToFirst(CADChildren())) {
        // The active window has already taken its steps through ZoomCmbBoxChange, which both
        // callers run first.
        if (child == active)
            continue;
        ApplyGridAndSnapSteps(*child);
        child->Cad().RepaintView();
    }
}

void TMainForm::GridScaleActionExecute(float scale)
{
    if (!ActiveCADChild())
        return;
    // The scale must be stored before the next two calls, since both read it back through
    // ApplyGridAndSnapSteps.
    Settings->GridScale = scale;
    ZoomCmbBoxChange();
    ApplyStepsToOtherWindows();
}

void TMainForm::SnapFactorExecute(int factor)
{
    // Unlike the grid scale, the divisor is kept even when no window is active; ZoomCmbBoxChange
    // then returns by itself.
    Settings->SnapFactor = factor;
    // Leaves exactly one divisor checked: choosing 5 checks SnapFactor5Action and clears those of
    // 1, 2 and 10.
    for (int f : kSnapFactors)
        Action(SnapFactorAction(f))->setChecked(f == factor);
    ZoomCmbBoxChange();
    ApplyStepsToOtherWindows();
}

void TMainForm::DrawSelectActionExecute()
{
    if (const TDrawToolCommand* c = DrawToolCommandOf(QString::fromLatin1(cmd::DrawSelectAction)))
        DrawToolActionExecute(*c);
}

void TMainForm::DrawToolActionExecute(const TDrawToolCommand& command)
{
    // A command without a tool leaves ShapeTool as it was, so the windows get its mouse effect and
    // cursor together with the earlier tool.
    if (command.Tool)
        ShapeTool = int(*command.Tool);
    QAction* action = Action(QString::fromLatin1(command.Action));
    action->setChecked(true);
    // The order matters: the current action has to move to the previous one before it is
    // overwritten.
    Settings->PreviousToolAction = Settings->CurrentToolAction;
    Settings->CurrentToolAction = action;
    // Setting the tool also drops a shape half drawn in any window: it never joins later.
    for (TMDICADChild* child : LastToFirst(CADChildren()))
        ApplyTool(*child, command);
    if (!command.Tool || command.Tool == TDrawTool::SpSelecting)
        if (TMDICADChild* active = ActiveCADChild())
            active->setFocus();
}

// The tool comes from ShapeTool, not from the command, so ShapeTool has to be up to date before
// this call.
void TMainForm::ApplyTool(TMDICADChild& child, const TDrawToolCommand& command)
{
    TMyCAD& cad = child.Cad();
    cad.SetMouseEffect(command.MouseEffect);
    cad.SetCursor(command.Cursor);
    cad.SetShapeTool(TDrawTool(ShapeTool));
}

void TMainForm::ApplyCurrentTool(TMDICADChild& child)
{
    // The stored action is matched to its command by object name. Without settings, a current
    // action or a matching command, the window keeps the tool it has.
    const QAction* current = Settings ? Settings->CurrentToolAction : nullptr;
    if (const TDrawToolCommand* c = current ? DrawToolCommandOf(current->objectName()) : nullptr)
        ApplyTool(child, *c);
}

} // namespace tarvok
