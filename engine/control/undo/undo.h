// One record of the drawing's undo list and the names of the recorded actions. A step is
// the run of records with the same number; the list keeps at most UndoRedoSize steps and
// there is no redo. Saved copies are complete copies of their shape's class.
#pragma once

#include "engine/shapes/shape.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace tarvok {

// The actions a step records; an editing operation records one before it changes the
// drawing, except ACT_ADD, recorded once the new shapes are in.
inline constexpr char ACT_ADD[] = "ACT_ADD";
inline constexpr char ACT_DELETE[] = "ACT_DELETE";
inline constexpr char ACT_CHANGE[] = "ACT_CHANGE";
inline constexpr char ACT_GROUP[] = "ACT_GROUP";
inline constexpr char ACT_UNGROUP[] = "ACT_UNGROUP";
inline constexpr char ACT_BRINGTOFRONT[] = "ACT_BRINGTOFRONT";
inline constexpr char ACT_BRINGTOFRONTBYSTEP[] = "ACT_BRINGTOFRONTBYSTEP";
inline constexpr char ACT_SENDTOBACK[] = "ACT_SENDTOBACK";
inline constexpr char ACT_SENDTOBACKBYSTEP[] = "ACT_SENDTOBACKBYSTEP";

struct TSavedShape {
    // The step number: 0 for the oldest step kept, then up by one.
    int32_t SavedUndoRedoId = 0;
    QString SavedShapeName;
    // A copy of every field of the shape as it was, owned by the record and not in the
    // drawing; its ShapeNo is the place the shape held, its LinkShapesNo is empty.
    std::unique_ptr<TMyShape> SavedShape;
    QString SavedAction;
};

} // namespace tarvok
