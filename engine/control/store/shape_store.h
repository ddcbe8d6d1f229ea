// The shape list of one drawing with its id and name indexes (no key for the empty name). Its
// rule: Shapes()[i]->ShapeNo == i, each shape indexed once under its id, a named one once under
// its name, and every relation (parent, children, links, line ends) renumbered whenever the
// list is reordered or thinned. What a change means for the selection, the events or the
// undo list is the control's business; the store only keeps the list sound.
#pragma once

#include "engine/control/store/shape_index.h"
#include "engine/shapes/shape.h"
#include "engine/shapes/shape_shift.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarvok {

class TShapeHost;

using TShapeList = std::vector<std::unique_ptr<TMyShape>>;

class TShapeStore {
public:
    TShapeStore() = default;
    TShapeStore(const TShapeStore&) = delete;
    TShapeStore& operator=(const TShapeStore&) = delete;

    const TShapeList& Shapes() const { return FShapes; }
    int Count() const { return int(FShapes.size()); }
    bool Empty() const { return FShapes.empty(); }
    // The shape at that number, none outside the list.
    TMyShape* At(int64_t ANo) const
    {
        return ANo >= 0 && uint64_t(ANo) < FShapes.size() ? FShapes[size_t(ANo)].get() : nullptr;
    }
    // Whether the shape is the one listed under its own number.
    bool Holds(const TMyShape& AShape) const
    {
        return AShape.ShapeNo >= 0 && size_t(AShape.ShapeNo) < FShapes.size()
            && FShapes[size_t(AShape.ShapeNo)].get() == &AShape;
    }

    // ---- lookups ----
    // The shape indexed under the id that still carries it; none for an id below 0.
    TMyShape* FindById(int32_t AId) const
    {
        if (AId < 0)
            return nullptr;
        TMyShape* s = FById.First(idKey(AId));
        return s && s->ShapeId == AId ? s : nullptr;
    }
    // Asks for the id's entry ahead of a lookup of it.
    void PrefetchId(int32_t AId) const { FById.Prefetch(idKey(AId)); }
    // The shape stored under the id, whatever id it carries now; none when unused.
    TMyShape* IdEntry(int32_t AId) const { return FById.First(idKey(AId)); }
    // Whether a listed shape was stored under the id.
    bool UsesId(int32_t AId) const { return FById.First(idKey(AId)) != nullptr; }
    // Starts fetching where a shape of that id and name will be filed (see TShapeIndex::
    // Prefetch); changes nothing.
    void Prefetch(int32_t AId, const QString& AName) const
    {
        PrefetchId(AId);
        if (!AName.isEmpty())
            FByName.Prefetch(nameKey(AName));
    }
    // The largest id in the index, -1 for an empty list.
    int32_t MaxId() const;
    // Names may repeat; the first in z-order wins. None for the empty name.
    TMyShape* FindByName(const QString& AName) const;
    // A listed shape changed its name; other shapes are not looked at.
    void Renamed(TMyShape& AShape, const QString& OldName);

    // ---- changes ----
    // Appends the shape (Index == Count()) or puts it in place of the shape at Index,
    // which is handed back to the caller to free once nothing points at it. The caller
    // has checked the index and that the id is free; the shape gets its number here.
    std::unique_ptr<TMyShape> Put(int Index, std::unique_ptr<TMyShape> AShape);
    // Removes the marked shapes in one pass: the survivors move forward and every relation
    // is rewritten through one table, a relation to a removed shape dropped. Returns that
    // table (old number -> new number, -1 for removed ones) for the caller's own records.
    // With ARemoved, the removed shapes go there, in list order, with the numbers and
    // relations they had, instead of being freed.
    // A large list is renumbered on several threads; ARenumbered, when given, is called on
    // the calling thread with the table meanwhile, for records of the caller's own that
    // follow the numbers: it must not touch the shapes or the store.
    // The table is the store's own, kept for the next change: it holds until then.
    using TRenumbered = std::function<void(const std::vector<int32_t>&)>;
    const std::vector<int32_t>& RemoveMarked(const std::vector<char>& ARemove, TShapeList* ARemoved = nullptr,
                                             const TRenumbered& ARenumbered = {});
    // Moves shape i to ANewNo[i] (a permutation of the list); every relation follows.
    void Reorder(const std::vector<int32_t>& ANewNo);
    // Puts shapes into the list at the given final places (clamped), moving the others up;
    // every relation of the others follows, the new shapes' own relations are left to the
    // caller. Their ids must be free and distinct (checked by the caller). Returns the final
    // number of each new shape, in the order given; with AOldToNew, where each old shape went.
    // ARenumbered as for RemoveMarked, with that table (without AOldToNew, it stays the
    // store's own: LastRenumbering).
    std::vector<int32_t> InsertAt(std::vector<std::pair<int, std::unique_ptr<TMyShape>>> AItems,
                                  std::vector<int32_t>* AOldToNew = nullptr, const TRenumbered& ARenumbered = {});
    // The places the last RemoveMarked or InsertAt removed or put in (for ARenumbered too,
    // which may read it while the walk runs); none after any other change.
    const TShapeShift* Shift() const { return FShifted ? &FShift : nullptr; }
    // The old-to-new table of the last RemoveMarked or InsertAt, until the next change.
    const std::vector<int32_t>& LastRenumbering() const { return FNewNo; }
    void Clear();
    void Reserve(size_t ACount);
    // Takes a list read apart into this empty store, with the id and name indexes its reader
    // built as it read (each shape under its id, each named one under its name's hash), so a
    // large drawing is not indexed twice. Indexes that do not hold one entry per (named) shape
    // are built anew instead; a store that is not empty takes nothing and says so.
    bool TakeRead(TShapeList& AShapes, TShapeIndex& AById, TShapeIndex& AByName);
    // Whether an id appears twice among these (ids below 0 count too).
    static bool RepeatsAnId(std::vector<int32_t> AIds);
    // The keys the indexes file a shape under.
    static uint64_t IdKey(int32_t AId) { return idKey(AId); }
    static uint64_t NameKey(const QString& AName) { return nameKey(AName); }
    // Exchanges the shapes and their indexes with another store (a drawing read apart);
    // the busy flags stay. The shapes keep their owners: the caller sets them.
    void Swap(TShapeStore& AOther)
    {
        FShapes.swap(AOther.FShapes);
        FById.Swap(AOther.FById);
        FByName.Swap(AOther.FByName);
        FParked.Drop();
        AOther.FParked.Drop();
        FShifted = AOther.FShifted = false;
    }

    // A delete of most of the drawing made while Parking is on sets its indexes aside for its
    // own undo step (the removed shapes live on in it, unchanged): the step committed then
    // owns them (StepCommitted); any other step committed, an undo of any other step
    // (UndoTaking) or a cleared undo list (DropParked) drops them. A removed shape freed
    // and its memory given to a new one must never find the old entries.
    void SetParking(bool AOn);
    void StepCommitted(const void* AStep);
    void UndoTaking(const void* AStep);
    void DropParked() { FParked.Drop(); }

    // A structural change is under way (an event handler must not start another).
    bool Busy() const { return FBusy; }
    void SetBusy(bool ABusy) { FBusy = ABusy; }

    // What does not hold in the indexes, in words; empty when they are sound.
    QStringList IndexProblems() const;

private:
    static uint64_t idKey(int32_t AId) { return uint64_t(uint32_t(AId)); }
    static uint64_t nameKey(const QString& AName) { return uint64_t(qHash(AName)); }
    void index(TMyShape* s);
    void unindex(TMyShape* s);
    // Both indexes made anew from the whole list.
    void indexAll();
    // Hands over the list and puts in its place ACount empty places, for a walk that moves
    // each shape from the old list to its new place as it renumbers it.
    TShapeList takeList(size_t ACount);
    // Each shape of AOld (the list takeList handed over) renumbered by ANewNo and moved to its
    // new place, with ARenumbered meanwhile; the emptied list is kept for the next change.
    void moveRenumbered(TShapeList AOld, const std::vector<int32_t>& ANewNo, const TRenumbered& ARenumbered);
    // A mark of a set of shapes, whatever their order.
    static uint64_t markOf(const TMyShape* s);
    // The list as it is now is the one the parked indexes were filed for.
    bool parkedHolds() const;

    // When most of the list goes at once (a delete of all but a few), its indexes are set
    // aside whole and the few left filed in small ones: the undo that brings every removed
    // shape back, to a list of the same few, takes them back instead of filing a million
    // shapes again. Any other list gets them back only for their room.
    struct TParked {
        TShapeIndex ById;
        TShapeIndex ByName;
        bool Held = false;
        // The step that owns them, and whether its undo is under way.
        const void* For = nullptr;
        bool Undoing = false;
        size_t Removed = 0;
        uint64_t RemovedMark = 0;
        // The shapes left, in order, with the keys they were filed under.
        std::vector<const TMyShape*> Stayed;
        std::vector<std::pair<uint64_t, uint64_t>> StayedKeys;
        void Drop()
        {
            ById.Clear();
            ByName.Clear();
            Held = false;
            For = nullptr;
            Undoing = false;
            Removed = 0;
            RemovedMark = 0;
            Stayed.clear();
            StayedKeys.clear();
        }
    };
    TParked FParked;
    bool FParking = false;

    TShapeList FShapes;
    // The last change's old-to-new table and places, kept for their room.
    std::vector<int32_t> FNewNo;
    TShapeShift FShift;
    bool FShifted = false;
    // Room for the next list of a change that moves the shapes (every place empty): a
    // million shapes' list is not allocated and cleared anew on every delete and undo.
    TShapeList FSpare;
    // One entry per id.
    TShapeIndex FById;
    // Names by their hash: the strings stay in the shapes, and a lookup compares them.
    TShapeIndex FByName;
    bool FBusy = false;
};

} // namespace tarvok
