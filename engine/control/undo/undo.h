// One record of the drawing's undo list and the actions a step records. A step is the run
// of records with the same number; the list keeps at most UndoRedoSize steps and there is no
// redo. Saved copies are complete copies of their shape's class, unless a change step keeps
// only the fields its change touches (undo_fields.h); an add step keeps no copies.
#pragma once

#include "engine/control/undo/undo_fields.h"
#include "engine/shapes/shape.h"
#include "platform/sys/huge_pages.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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

// The actions' names, as PushtoUndoRedoShapeList takes them (tests and benchmarks).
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

// The connections around the shapes of a step as they were, named by ShapeId so that they
// survive the renumbering of the drawing: both ends of every line of the step or attached
// to one of its shapes, and the order of the LinkShapesNo of every shape those lines end on.
struct TSavedLinks {
    struct Ends {
        int32_t LineId = -1;
        int32_t StartId = -1, StartPt = -1;   // -1: free
        int32_t EndId = -1, EndPt = -1;
    };
    struct LinkList {
        int32_t ShapeId = -1;
        std::vector<int32_t> LineIds;
    };
    std::vector<Ends> Lines;
    std::vector<LinkList> Lists;
};

// Small and self-contained, so that a step over a whole drawing is one block of records: the
// parts a change step keeps in place of a whole copy lie out of line, and only in the records
// that have them.
struct TSavedShape {
    // The step number: 0 for the oldest step kept, then up by one.
    int32_t SavedUndoRedoId = 0;
    // The shape's id, whichever way it is kept.
    int32_t SavedShapeId = 0;
    TUndoAction SavedAction = TUndoAction::Change;
    QString SavedShapeName;
    // A copy of every field of the shape as it was, owned by the record and not in the
    // drawing; its ShapeNo is the place the shape held, its LinkShapesNo is empty. Null
    // when the change step keeps only a part of the shape (SavedPlace, SavedTexts), and in
    // an add step, which is taken back by deleting the shapes of its ids.
    std::unique_ptr<TMyShape> SavedShape;
    // The connections of the whole step, shared by its records; null when the action
    // changes none (an add, a z-order change).
    std::shared_ptr<const TSavedLinks> SavedLinks;
    // The part of the shape a change step kept in place of a whole copy.
    std::unique_ptr<const TSavedPlace> SavedPlace;
    std::unique_ptr<const TSavedTexts> SavedTexts;
};

// The records of one step. A step over a whole drawing holds a million of them, filled
// from end to end at once: on huge pages, it costs a page fault per 2 MB rather than 4 KB.
using TSavedRecords = std::vector<TSavedShape, THugePageAllocator<TSavedShape>>;

} // namespace tarvok
