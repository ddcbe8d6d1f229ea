// The keyboard and the wheel of a drawing window.
#include "app/frame/mdi_cad_child.h"
#include "app/frame/command_names.h"
#include "engine/control/mycad.h"

#include "app/frame/drawing_window_host.h"
#include "app/frame/settings.h"
#include "app/frame/view_steps.h"
#include "engine/control/undo/undo_step.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace tarvok {

// Serves keyPressEvent and, when the control has the focus, eventFilter. After the two early
// returns the blocks do not exclude one another, so one key press may pass through several of
// them.
void TMDICADChild::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Asked first, so an Esc taken by a pick does not also switch the tool further down.
    if (key == Qt::Key_Escape && FMain && FMain->PickEscape(*this))
        return;
    // Nothing else happens in a window while another one waits for a pick.
    if (FMain && FMain->Picking() && !PicksHere())
        return;
    TMyCAD& cad = Cad();
    const bool alt = shift & Qt::AltModifier;
    // The scrolling step used with Alt; the block below replaces it only when Alt is not held.
    int step = 10;
    if (cad.GetSelectedShapesCount() > 0 && !alt) {
        // Ctrl moves by 1, otherwise by the whole part of the grid step: 12.7 gives 12.
        step = (shift & Qt::ControlModifier) ? 1 : int(std::trunc(cad.GridOperation().GridHeight()));
        int dx = 0, dy = 0;
        switch (key) {
        case Qt::Key_Left: dx = -step; break;
        case Qt::Key_Right: dx = step; break;
        case Qt::Key_Up: dy = -step; break;
        case Qt::Key_Down: dy = step; break;
        default: break;
        }
        if (dx != 0 || dy != 0) {
            // A locked shape (the title block's) stays where it is.
            std::vector<TMyShape*> moved;
            for (TMyShape* s : cad.GetSelectedShapes())
                if (!s->Locked())
                    moved.push_back(s);
            // One step for the whole key press: the shapes with their children and wires.
            TUndoStep step(cad, TUndoAction::Change, moved);
            for (TMyShape* s : moved) {
                cad.Move(s, float(dx), float(dy));
                Modified = true;
                if (FMain)
                    FMain->RefreshPanels();
            }
            // With only locked shapes selected nothing has moved, so no step is committed and
            // Modified keeps its value.
            if (!moved.empty())
                step.Commit();
        }
    }
    if (alt) {
        switch (key) {
        case Qt::Key_Left: HorizScrollBar->setValue(HorizScrollBar->value() - step); break;
        case Qt::Key_Right: HorizScrollBar->setValue(HorizScrollBar->value() + step); break;
        case Qt::Key_Up: VertScrollBar->setValue(VertScrollBar->value() - step); break;
        case Qt::Key_Down: VertScrollBar->setValue(VertScrollBar->value() + step); break;
        default: break;
        }
        VertScrollBarScroll(VertScrollBar->value());
        HorizScrollBarScroll(HorizScrollBar->value());
    }
    const TSettings* settings = FMain ? FMain->WindowSettings() : nullptr;
    if (key == Qt::Key_Space && settings && settings->PreviousToolAction) {
        settings->PreviousToolAction->trigger();
        Refresh();
    }
    if (key == Qt::Key_Escape && FMain) {
        QAction* select = FMain->Command(cmd::DrawSelectAction);
        // Esc runs the command only when another tool is active.
        if (select && !select->isChecked()) {
            FMain->RunCommand(cmd::DrawSelectAction);
            Refresh();
        }
    }
    if (shift & Qt::ControlModifier) {
        if (key == Qt::Key_PageUp)
            RunMain(cmd::BringToFront);
        else if (key == Qt::Key_PageDown)
            RunMain(cmd::SendToBack);
    }
}

// The event is accepted whatever FormKeyDown did with it, so no key goes on to the parent widget.
void TMDICADChild::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    event->accept();
}

// False means the pointer is outside MainPanel; wheelEvent then ignores the event, which lets the
// parent have it. Without a main window the turn is still used up, but nothing zooms.
bool TMDICADChild::FormMouseWheel(int delta, QPoint globalPos)
{
    const QPoint at = MainPanel->mapFromGlobal(globalPos);
    if (!MainPanel->rect().contains(at))
        return false;
    if (FMain)
        FMain->WheelZoom(delta, Cad().Zoom());
    return true;
}

void TMDICADChild::wheelEvent(QWheelEvent* event)
{
    if (FormMouseWheel(event->angleDelta().y(), event->globalPosition().toPoint()))
        event->accept();
    else
        event->ignore();
}

} // namespace tarvok
