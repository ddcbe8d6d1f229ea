// The mouse around the drawing control, the control's events and the close query.
#include "app/frame/mdi_cad_child.h"
#include "app/frame/command_names.h"
#include "engine/control/mycad.h"

#include "app/frame/drawing_window_host.h"
#include "app/panels/libpanel.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <cstdlib>

namespace tarvok {

namespace {
bool Checked(const TDrawingWindowHost* main, const char* name)
{
    if (!main)
        return false;
    QAction* a = main->Command(QString::fromLatin1(name));
    return a && a->isChecked();
}
} // namespace

// The handlers capture this bare, so the control must not raise an event once the window is gone.
// Those that change the drawing set Modified, directly or through the method they call, and
// FormCloseQuery later decides by that flag whether to ask about saving.
void TMDICADChild::WireControlEvents()
{
    TMyCAD& cad = Cad();
    cad.OnShapeAdded = [this](TMyShape*& S, int count) { TarvokCADShapeAdded(S, count); };
    TarvokCAD->setAcceptDrops(true);
    cad.OnShapeDeleted = [this](TMyShape*) { Modified = true; };
    cad.OnShapeMouseResized = [this](TMyShape*, TPoint, TPoint&) { Modified = true; };
    // Shared by dragging and rotating, which also refresh the window; deleting and resizing above
    // only mark the drawing as changed.
    const auto changedRefresh = [this](TMyShape*, TPoint, TPoint&) {
        Modified = true;
        Refresh();
    };
    cad.OnShapeMouseDragged = changedRefresh;
    cad.OnShapeMouseRotated = changedRefresh;
    const auto layerChanged = [this](int, const QString&, bool) {
        Modified = true;
        Refresh();
    };
    cad.OnNewLayer = layerChanged;
    cad.OnDeleteLayer = layerChanged;
    cad.OnShapeSelected = [this](TMyShape* last, TMyShape* selected) { TarvokCADShapeSelected(last, selected); };
    cad.OnActionToolToSelecting = [this] { TarvokCADActionToolToSelecting(); };
    // The control reports its mouse: presses and moves before its own editing, releases
    // after it, so a click sees the selection the release made.
    const auto qtButton = [](TMouseButton b) {
        // Any button that is neither left nor right counts as the middle one.
        return b == TMouseButton::mbLeft ? Qt::LeftButton : (b == TMouseButton::mbRight ? Qt::RightButton : Qt::MiddleButton);
    };
    cad.OnMouseDown = [this, qtButton](TMyCAD* c, TMouseButton b, TShiftState, int X, int Y) {
        // Has to be read before TarvokCADMouseDown, which may switch the tool to SpClose.
        // TarvokCADShapeAdded looks at the flag to ask for a file only when the user draws a
        // picture frame by hand.
        FDrawingByMouse = b == TMouseButton::mbLeft && c->ShapeTool() == TDrawTool::SpImage;
        TarvokCADMouseDown(qtButton(b), X, Y);
    };
    cad.OnMouseMove = [this](TMyCAD*, TShiftState, int X, int Y) { TarvokCADMouseMove(X, Y); };
    cad.OnMouseUp = [this, qtButton](TMyCAD*, TMouseButton b, TShiftState, int, int) {
        if (b == TMouseButton::mbLeft)
            FDrawingByMouse = false;
        TarvokCADMouseUp(qtButton(b));
        // eventFilter sets FPressed on a left press and clears it on a press of another button, so
        // left down, right down, left up gives no click. The second press of a double click comes
        // as MouseButtonDblClick and does not set it, so its release gives no click either.
        if (b == TMouseButton::mbLeft && FPressed) {
            FPressed = false;
            TarvokCADClick();
        }
    };
}

// Starts a pan with the middle button, or with any button while the drag command is checked. A
// left press is passed to the host first, before the tool can change.
void TMDICADChild::TarvokCADMouseDown(Qt::MouseButton button, int X, int Y)
{
    if (button == Qt::LeftButton && FMain)
        FMain->PickPress(*this, {float(X), float(Y)});
    if (button == Qt::MiddleButton) {
        MiddlePanning = true;
        // Must be saved before SetShapeTool below replaces it; the release of the middle button
        // puts it back.
        SavedTool = uint8_t(Cad().ShapeTool());
    }
    if (Checked(FMain, cmd::DrawDragAction) || button == Qt::MiddleButton) {
        // Stays at the press point for the whole pan: each move is measured from here, not from
        // the move before it.
        PanStart = {X, Y};
        Panning = true;
        Cad().SetShapeTool(TDrawTool::SpClose);
    }
}

void TMDICADChild::TarvokCADMouseMove(int X, int Y)
{
    const bool drag = Checked(FMain, cmd::DrawDragAction);
    // If the drag command is unchecked in the middle of a pan, the next move lands here and ends
    // it, unless the middle button started the pan.
    if (!((drag && Panning) || (MiddlePanning && Panning))) {
        Panning = false;
        return;
    }
    const TGridObject& grid = Cad().GridOperation();
    // Each axis scrolls only when the distance exceeds one grid step. With PanStart.X 100, X 130
    // and a grid width of 10, the bar goes back by 30, so the drawing follows the pointer.
    if (std::abs(X - PanStart.X) > grid.GridWidth()) {
        HorizScrollBar->setValue(HorizScrollBar->value() + PanStart.X - X);
        // The value is read back from the bar because setValue limits it to the bar's range.
        HorizScrollBarScroll(HorizScrollBar->value());
    }
    if (std::abs(Y - PanStart.Y) > grid.GridHeight()) {
        VertScrollBar->setValue(VertScrollBar->value() + PanStart.Y - Y);
        VertScrollBarScroll(VertScrollBar->value());
    }
}

void TMDICADChild::TarvokCADMouseUp(Qt::MouseButton button)
{
    // With the drag command checked, the release of any button ends the pan; otherwise only the
    // middle button does.
    if (Checked(FMain, cmd::DrawDragAction))
        Panning = false;
    if (button == Qt::MiddleButton) {
        MiddlePanning = false;
        Panning = false;
        if (SavedTool != kNoTool) {
            Cad().SetShapeTool(TDrawTool(SavedTool));
            // Forgotten once used, so a later stray release cannot bring back a stale tool.
            SavedTool = kNoTool;
        }
    }
    Refresh();
}

// The order decides who gets the click: a running pick takes it first, then a shown wizard keeps
// the window from taking the keyboard focus.
void TMDICADChild::TarvokCADClick()
{
    if (FMain && FMain->Picking()) {
        FMain->PickClick(*this);
        return;
    }
    if (FMain && FMain->WizardShown())
        return;
    setFocus();
    Refresh();
}

// Works only with exactly one shape selected. Ctrl without Shift runs ModifyObject; every other
// combination, Ctrl+Shift included, runs MeasAddAction if that command is enabled.
void TMDICADChild::TarvokCADDblClick(Qt::KeyboardModifiers shift)
{
    if (Cad().GetSelectedShapesCount() != 1 || !FMain)
        return;
    if ((shift & Qt::ControlModifier) && !(shift & Qt::ShiftModifier)) {
        FMain->RunCommand(cmd::ModifyObject);
        return;
    }
    QAction* meas = FMain->Command(cmd::MeasAddAction);
    if (meas && meas->isEnabled())
        FMain->RunCommand(cmd::MeasAddAction);
}

// While a pick runs, the selection goes to the host and the window is not refreshed here.
// TarvokCADShapeAdded also calls this, with null as the first shape.
void TMDICADChild::TarvokCADShapeSelected(TMyShape*, TMyShape* selected)
{
    if (FMain && FMain->Picking()) {
        FMain->PickSelected(*this, selected);
        return;
    }
    Refresh();
}

bool TMDICADChild::PicksHere() const
{
    return FMain && FMain->PicksIn(*this);
}

void TMDICADChild::TarvokCADActionToolToSelecting() { RunMain(cmd::DrawSelectAction); }

// Returns true when the window may close.
bool TMDICADChild::FormCloseQuery()
{
    if (!Modified)
        return true;
    const QString text = SymbolMode
        ? QStringLiteral("Symbol: \"%1\" nie został zapisany.\nCzy chcesz zapisać symbol w bibliotece?").arg(FileName)
        : QStringLiteral("Rysunek: \"%1\" nie został zapisany.\nCzy chcesz zapisać rysunek?").arg(FileName);
    switch (CurrentPrompter().AskYesNoCancel(this, QStringLiteral("TarvokDraw"), text)) {
    case TPromptAnswer::Yes:
        // The save command works on the active window; closing all windows at once asks
        // each in turn, so this one is made active first.
        if (FMain)
            FMain->Activate(*this);
        RunMain(cmd::FileSave);
        // A cancelled Save As or a failed save leaves the drawing changed: stay open.
        return !Modified;
    // Modified stays set; only the returned true lets the window go.
    case TPromptAnswer::No:
        return true;
    case TPromptAnswer::Cancel:
        break;
    }
    return false;
}

void TMDICADChild::closeEvent(QCloseEvent* event)
{
    // With CloseAnswered set the user is not asked again, even if the drawing is still changed.
    if (CloseAnswered || FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// Sees the events of ViewPanel and of the control before they do. True keeps an event from its
// target, false lets it go on; mouse presses go on, because the control reports them back through
// the handlers set in WireControlEvents.
bool TMDICADChild::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ViewPanel) {
        if (event->type() == QEvent::Resize)
            FormResize();
        return false;
    }
    if (watched != TarvokCAD)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        FPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton)
            TarvokCADDblClick(e->modifiers());
        break;
    }
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        FormKeyDown(e->key(), e->modifiers());
        // Esc and Delete also reach the control: Esc drops a shape being drawn.
        return e->key() != Qt::Key_Escape && e->key() != Qt::Key_Delete;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast holds for both cases.
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (TarvokCADDragOver(e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const std::optional<TLibSymbolRef> ref = ReadLibSymbolMime(e->mimeData());
        if (!ref) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        // The source is null when the drag began in another program; the drop then goes on from
        // the mime data alone.
        if (auto* list = qobject_cast<TLibSymbolList*>(e->source()); list && FMain)
            FMain->SymbolListUsed(list);
        const QPoint at = e->position().toPoint();
        DropLibSymbol(*ref, at.x(), at.y());
        return true;
    }
    case QEvent::ContextMenu:
        if (!PopupMenu1->isEmpty())
            PopupMenu1->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return false;
}

} // namespace tarvok
