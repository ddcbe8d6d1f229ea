// Reordering the shape list and putting shapes back into it at given places: the z-order
// operations and the undo list build on these; the store rewrites the relations.
#include "engine/control/mycad.h"
#include "engine/control/paint/kept_bounds.h"
#include "engine/control/routing/kept_route_symbols.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace tarvok {

// Moves shape i to newNo[i] (a permutation of the list) and rewrites every relation once.
void TMyCAD::applyOrder(const std::vector<int32_t>& newNo)
{
    FRouteSymbols.Drop();
    FStore.Reorder(newNo);
    FKeptBounds.Renumbered(newNo);
}

// Puts shapes into the list at the given final places (clamped), moving the others up;
// every relation of the others follows. The new shapes' own relations are left to the
// caller. Returns the final number of each new shape, in the order given; empty when
// refused (no layer, busy store, an id in use).
std::vector<int32_t> TMyCAD::insertShapesAt(std::vector<std::pair<int, std::unique_ptr<TMyShape>>> AItems)
{
    FFailure = TCadError();
    if (AItems.empty() || storeBusy() || !checkLayerForAdd())
        return {};
    std::vector<int32_t> ids;
    ids.reserve(AItems.size());
    for (size_t k = 0; k < AItems.size(); ++k) {
        // An undo of a delete of most of the drawing brings a million shapes back: each
        // one's memory is asked for ahead.
        if (k + 16 < AItems.size() && AItems[k + 16].second)
            __builtin_prefetch(&AItems[k + 16].second->ShapeId);
        if (k + 8 < AItems.size() && AItems[k + 8].second)
            FStore.PrefetchId(AItems[k + 8].second->ShapeId);
        const TMyShape* shape = AItems[k].second.get();
        if (!shape || shape->ShapeId < 0 || FStore.UsesId(shape->ShapeId)) {
            FFailure = TCadError(TCadErrorCode::IdInUse, shape ? shape->ShapeId : -1);
            return {};
        }
        ids.push_back(shape->ShapeId);
    }
    if (TShapeStore::RepeatsAnId(std::move(ids))) {
        FFailure = TCadError(TCadErrorCode::IdInUse);
        return {};
    }
    // The others keep their order in the places the new shapes left free.
    // The kept bounds hold no shape: they follow while the store renumbers the shapes.
    std::vector<int32_t> finalNo = FStore.InsertAt(std::move(AItems), nullptr, [this](const std::vector<int32_t>& newNo) {
        FKeptBounds.Renumbered(newNo, FStore.Shift());
    });
    const std::vector<int32_t>& oldToNew = FStore.LastRenumbering();
    std::vector<TMyShape*> added;
    added.reserve(finalNo.size());
    for (int32_t no : finalNo) {
        TMyShape* s = FStore.At(no);
        s->SetOwner(this);
        added.push_back(s);
        // Lookups by id answer only below the counter.
        NextShapeId = std::max(NextShapeId, s->ShapeId + 1);
    }
    FRouteSymbols.Renumbered(*this, oldToNew, added, FStore.Shift());
    return finalNo;
}

// Moves a shape through the top-level places towards `target` (a shape number), as
// repeated exchanges with the next top-level shape would; the others keep their order.
void TMyCAD::moveInZOrder(TMyShape* AShape, int target)
{
    const int from = AShape->ShapeNo;
    const int n = GetShapesCount();
    target = std::clamp(target, 0, n - 1);
    std::vector<int> places{from};
    if (target > from) {
        for (int i = from + 1; i <= target; ++i)
            if (!FStore.Shapes()[size_t(i)]->HasParentShape())
                places.push_back(i);
    } else {
        for (int i = from - 1; i >= target; --i)
            if (!FStore.Shapes()[size_t(i)]->HasParentShape())
                places.push_back(i);
    }
    if (places.size() < 2)
        return;
    // The shape lands on the last place passed; each passed shape moves one place back
    // towards where the shape was, as the exchanges one by one would leave them.
    std::vector<int32_t> newNo(static_cast<size_t>(n));
    std::iota(newNo.begin(), newNo.end(), 0);
    newNo[size_t(places.front())] = places.back();
    for (size_t j = 1; j < places.size(); ++j)
        newNo[size_t(places[j])] = places[j - 1];
    applyOrder(newNo);
}

} // namespace tarvok
