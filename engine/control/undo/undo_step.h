// One undo step as a scope around an editing operation, the way every operation records
// its step:
//     TUndoStep step(cad, TUndoAction::Change, shapes);
//     ... change the shapes ...
//     step.Commit();
// The shapes are copied as the action needs them when the step opens; the step joins the
// drawing's undo list and marks the drawing changed only when committed, once. A step that
// is never committed (the operation failed or changed nothing) leaves no trace. An operation
// that cannot fail once it has begun opens and commits at once:
//     TUndoStep(cad, TUndoAction::Add, added).Commit();
// A change that touches only where shapes lie, or only their texts, says so with AKeeps:
// the step then keeps just those fields of each shape (and of the wires it re-routes)
// instead of whole copies. Any other action keeps whole copies whatever AKeeps says.
#pragma once

#include "engine/control/store/shape_store.h"
#include "engine/control/undo/undo.h"

#include <vector>

namespace tarvok {

class TMyCAD;

class TUndoStep {
public:
    TUndoStep(TMyCAD& ACad, TUndoAction AAction, const std::vector<TMyShape*>& AShapes,
              TUndoKeeps AKeeps = TUndoKeeps::Everything);
    TUndoStep(const TUndoStep&) = delete;
    TUndoStep& operator=(const TUndoStep&) = delete;

    // A delete's shapes as the store removed them (with the numbers and relations they
    // had): the step keeps them in place of copies. Must come before Commit; a shape the
    // step does not name is freed.
    void TakeRemoved(TShapeList& ARemoved);
    // A delete step copies, when committed, the shapes it was not handed.
    void Commit();
    bool Committed() const { return m_committed; }

private:
    TMyCAD& m_cad;
    TSavedRecords m_records;
    // The records of a delete that wait for their shape (TakeRemoved or Commit).
    std::vector<size_t> m_pending;
    bool m_committed = false;
};

} // namespace tarvok
