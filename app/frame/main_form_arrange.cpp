// The arrange commands of the active drawing window: alignments, equal spacing, align to
// the grid, quarter turns, mirroring, z-order and grouping. Each marks the drawing changed
// only when it changed something, and every change is one undo step.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/busy_cursor.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/equal_spacing.h"
#include "app/panels/grid_align.h"
#include "app/panels/arrange_geometry.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape.h"

#include <QApplication>
#include <QCursor>

namespace tarvok {

namespace {

// A quarter turn as the control takes it, single precision.
constexpr float kQuarterTurn = 1.5707964f;

} // namespace

// Each arrange command is tied here to a handler, and the handlers share one path: take the active
// drawing window, give up when there is none or too little is selected, change the shapes, then
// end in ArrangeDone. Alignment, spacing, grid and grouping work on the whole selection. Turns,
// mirroring, z-order and ungrouping hand a callable to ArrangeSelectedShape, and its answer
// decides whether ArrangeDone runs at all. The commands must already be in the command list,
// because BindAction looks each one up there and enables it.
void TMainForm::BindArrangeActions()
{
    using TAlign = void (TMyCAD::*)();
    const std::pair<const char*, TAlign> aligns[] = {
        {cmd::AlignLeft, &TMyCAD::AlignLeft},
        {cmd::AlignRight, &TMyCAD::AlignRight},
        {cmd::AlignTop, &TMyCAD::AlignTop},
        {cmd::AlignBottom, &TMyCAD::AlignBottom},
        {cmd::AlignHCenter, &TMyCAD::AlignHorizontalCenter},
        {cmd::AlignVCenter, &TMyCAD::AlignVerticalCenter},
    };
    // The lambda keeps its own copy of the member pointer, since the local table is gone by the
    // time the command runs.
    for (const auto& [name, align] : aligns)
        BindAction(QString::fromLatin1(name), [this, align] { AlignExecute(align); });
    BindAction(cmd::AlignHSpaceAction, [this] { AlignHSpaceActionExecute(); });
    BindAction(cmd::AlignVSpaceAction, [this] { AlignVSpaceActionExecute(); });
    BindAction(cmd::AlighGridAction, [this] { AlighGridActionExecute(); });
    BindAction(cmd::RotateLeft, [this] { RotateLeftExecute(); });
    BindAction(cmd::RotateRight, [this] { RotateRightExecute(); });
    BindAction(cmd::FlipVert, [this] { FlipVertExecute(); });
    BindAction(cmd::FlipHoriz, [this] { FlipHorizExecute(); });
    BindAction(cmd::BringToFront, [this] { BringToFrontExecute(); });
    BindAction(cmd::SendToBack, [this] { SendToBackExecute(); });
    BindAction(cmd::Group, [this] { GroupExecute(); });
    BindAction(cmd::UnGroup, [this] { UnGroupExecute(); });
}

// Modified is only ever set here, not cleared, so a command that changed nothing cannot wipe out
// the mark of an earlier edit. The panels are refreshed in either case.
void TMainForm::ArrangeDone(TMDICADChild& child, bool changed)
{
    if (changed)
        child.Modified = true;
    RefreshPropPanels();
}

// The member pointer picks which of the control's alignments runs, so the checks on window and
// selection stand in one place for all six commands.
void TMainForm::AlignExecute(void (TMyCAD::*align)())
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    // One shape has nothing to be aligned with; the control leaves it.
    if (cad.GetSelectedShapesCount() < 2)
        return;
    (cad.*align)();
    ArrangeDone(*child, true);
}

void TMainForm::AlignSpacing(bool vertical)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || child->Cad().GetSelectedShapesCount() < 2)
        return;
    // Declared outside the inner block so that the result outlives the busy cursor, which ends
    // before the panels are refreshed.
    bool changed = false;
    {
        TBusyCursor busy;
        changed = SpaceSelectionEqually(child->Cad(), vertical);
    }
    ArrangeDone(*child, changed);
}

void TMainForm::AlignHSpaceActionExecute() { AlignSpacing(false); }
void TMainForm::AlignVSpaceActionExecute() { AlignSpacing(true); }

// One selected shape is enough here, unlike for alignment and spacing, because the grid is the
// reference and not another shape.
void TMainForm::AlighGridActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || child->Cad().GetSelectedShapesCount() < 1)
        return;
    bool changed = false;
    {
        TBusyCursor busy;
        changed = AlignShapesToGrid(child->Cad(), child->Cad().GetSelectedShapes());
    }
    ArrangeDone(*child, changed);
}

// The callable gets a shape that is never null and answers whether it changed it. On false neither
// Modified nor the panels are touched. It runs before this method returns and is not kept.
void TMainForm::ArrangeSelectedShape(const std::function<bool(TMyCAD&, TMyShape&)>& change)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    // These work on one shape: with several selected nothing happens.
    TMyShape* s = child->Cad().GetSelectedShape();
    if (s && change(child->Cad(), *s))
        ArrangeDone(*child, true);
}

// The sign of the angle gives the direction: negative for the left turn, positive for the right.
void TMainForm::RotateSelected(float angle)
{
    ArrangeSelectedShape([angle](TMyCAD& cad, TMyShape& s) {
        // Both tests come before the undo step is opened, so a refused turn leaves no step behind.
        if (s.GetPointsCount() == 0 || !MoveChangesTree(cad, s))
            return false;
        // The step is opened before the turn and committed after it, so the whole rotation falls
        // inside it.
        TUndoStep step(cad, TUndoAction::Change, {&s});
        cad.Rotate(&s, angle);
        step.Commit();
        return true;
    });
}

void TMainForm::RotateLeftExecute() { RotateSelected(-kQuarterTurn); }
void TMainForm::RotateRightExecute() { RotateSelected(kQuarterTurn); }

void TMainForm::FlipSelected(bool horizontal)
{
    ArrangeSelectedShape([horizontal](TMyCAD& cad, TMyShape& s) {
        // A connection line is not mirrored; its route follows its ends.
        if (dynamic_cast<TMyLinkLine*>(&s) || !MoveChangesTree(cad, s))
            return false;
        horizontal ? cad.FlipHoriz(&s) : cad.FlipVert(&s);
        // Asked for after the flip, so that the repaint works from the mirrored shape.
        cad.RepaintShapes({&s});
        return true;
    });
}

void TMainForm::FlipVertExecute() { FlipSelected(false); }
void TMainForm::FlipHorizExecute() { FlipSelected(true); }

// The flag chooses both the neighbour test and the move, and the two must agree: testing above and
// then sending to the back would refuse the topmost shape, though it still has room below.
void TMainForm::ZOrderSelected(bool toFront)
{
    ArrangeSelectedShape([toFront](TMyCAD& cad, TMyShape& s) {
        // A shape already at the top (bottom) keeps its place: no step, nothing changed.
        if (!(toFront ? cad.NextTopLevelAbove(s.ShapeNo) : cad.NextTopLevelBelow(s.ShapeNo)))
            return false;
        toFront ? cad.BringToFront(&s, true) : cad.SendToBack(&s, true);
        return true;
    });
}

void TMainForm::BringToFrontExecute() { ZOrderSelected(true); }
void TMainForm::SendToBackExecute() { ZOrderSelected(false); }

void TMainForm::GroupExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || child->Cad().GetSelectedShapesCount() < 1)
        return;
    // A negative result means that no group was made; 0 already counts as success.
    const bool grouped = child->Cad().GroupWorkingShape() >= 0;
    ArrangeDone(*child, grouped);
}

void TMainForm::UnGroupExecute()
{
    ArrangeSelectedShape([](TMyCAD& cad, TMyShape& s) {
        // Only a top-level group comes apart.
        if (s.HasParentShape() || s.ChildShapesNo.empty())
            return false;
        cad.UnGroupShape(&s, true);
        return true;
    });
}

} // namespace tarvok
