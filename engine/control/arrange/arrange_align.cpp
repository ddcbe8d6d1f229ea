// Aligning the selection: each selected shape's edge or centre meets that of the
// selection's bounds. Bounds are those of the shapes' points in drawing units; a shape
// moves with its children by the difference in pixels.
#include "engine/control/mycad.h"

#include "engine/control/undo/undo.h"
#include "engine/control/undo/undo_step.h"

namespace tarvok {

namespace {

// The coordinate of a rectangle or a shape that an alignment compares: its low edge
// (left, top), high edge (right, bottom) or middle.
enum Edge { kLow = 0, kHigh = 1, kMiddle = 2 };

double rectKey(const TMyRect& r, bool horizontal, int edge)
{
    const double lo = horizontal ? r.Left : r.Top;
    const double hi = horizontal ? r.Right : r.Bottom;
    switch (edge) {
    case kLow: return lo;
    case kHigh: return hi;
    default: return lo + (hi - lo) / 2;
    }
}

} // namespace

// Moves the selection so that each shape's key (from its own bounds) meets the
// selection's; one undo step.
void TMyCAD::alignSelection(bool horizontal, int edge)
{
    if (WorkingShapes.size() == 1)
        return;
    const std::vector<TMyShape*> selection = WorkingShapes;
    TUndoStep(*this, TUndoAction::Change, selection, TUndoKeeps::Place).Commit();
    const double target = rectKey(GetShapesLTRB(selection), horizontal, edge);
    for (TMyShape* s : selection) {
        double own;
        if (edge == kMiddle) {
            const TMyPoint c = s->GetCenterPoint();
            own = horizontal ? c.X : c.Y;
        } else {
            own = rectKey(GetShapesLTRB({s}), horizontal, edge);
        }
        const double d = (target - own) * Zoom();
        MoveShapeTree(s, horizontal ? d : 0, horizontal ? 0 : d);
    }
    RerouteLinkLines(selection);
    RepaintShapes(selection);
}

// Each selected shape's edge or centre meets the selection's; one undo step. Nothing
// with exactly one selected shape.
void TMyCAD::AlignLeft() { alignSelection(true, kLow); }
void TMyCAD::AlignRight() { alignSelection(true, kHigh); }
void TMyCAD::AlignTop() { alignSelection(false, kLow); }
void TMyCAD::AlignBottom() { alignSelection(false, kHigh); }
void TMyCAD::AlignHorizontalCenter() { alignSelection(true, kMiddle); }
void TMyCAD::AlignVerticalCenter() { alignSelection(false, kMiddle); }

} // namespace tarvok
