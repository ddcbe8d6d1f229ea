// One record of the drawing's undo list and the actions a step records. A step is the run
// of records with the same number; the list keeps at most UndoRedoSize steps and there is no
// redo. Saved copies are complete copies of their shape's class.
#pragma once

#include "engine/shapes/shape.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace tarvok {

// What a step records; an editing operation opens its step before it changes the drawing,
// except Add, opened once the new shapes are in.
enum class TUndoAction : uint8_t {
    Add,
    Delete,
    Change,
    Group,
    Ungroup,
    BringToFront,
    BringToFrontByStep,
    SendToBack,
    SendToBackByStep,
};

// The actions' names, as the editing commands give them to PushtoUndoRedoShapeList.
inline constexpr char ACT_ADD[] = "ACT_ADD";
inline constexpr char ACT_DELETE[] = "ACT_DELETE";
inline constexpr char ACT_CHANGE[] = "ACT_CHANGE";
inline constexpr char ACT_GROUP[] = "ACT_GROUP";
inline constexpr char ACT_UNGROUP[] = "ACT_UNGROUP";
inline constexpr char ACT_BRINGTOFRONT[] = "ACT_BRINGTOFRONT";
inline constexpr char ACT_BRINGTOFRONTBYSTEP[] = "ACT_BRINGTOFRONTBYSTEP";
inline constexpr char ACT_SENDTOBACK[] = "ACT_SENDTOBACK";
inline constexpr char ACT_SENDTOBACKBYSTEP[] = "ACT_SENDTOBACKBYSTEP";

const char* UndoActionName(TUndoAction AAction);
// None for a name that is no action.
std::optional<TUndoAction> UndoActionFromName(const QString& AName);

struct TSavedShape {
    // The step number: 0 for the oldest step kept, then up by one.
    int32_t SavedUndoRedoId = 0;
    QString SavedShapeName;
    // A copy of every field of the shape as it was, owned by the record and not in the
    // drawing; its ShapeNo is the place the shape held, its LinkShapesNo is empty.
    std::unique_ptr<TMyShape> SavedShape;
    TUndoAction SavedAction = TUndoAction::Change;
};

} // namespace tarvok
