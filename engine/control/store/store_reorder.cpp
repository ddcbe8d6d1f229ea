// Reordering the shape list and putting shapes back into it at given places: the z-order
// operations and the undo list build on these. Each rewrites every relation in one pass
// over the list, so moving a shape across a large drawing costs O(n), not O(n) per step.
#include "engine/control/mycad.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace tarvok {

void TMyCAD::applyOrder(const std::vector<int32_t>& newNo)
{
    TShapeList reordered(FMyShapes.size());
    for (size_t i = 0; i < FMyShapes.size(); ++i)
        reordered[size_t(newNo[i])] = std::move(FMyShapes[i]);
    dropPaintCache();
    FMyShapes.swap(reordered);
    for (size_t i = 0; i < FMyShapes.size(); ++i) {
        TMyShape& s = *FMyShapes[i];
        s.RenumberRelations(newNo);
        s.ShapeNo = int32_t(i);
    }
}

std::vector<int32_t> TMyCAD::insertShapesAt(std::vector<std::pair<int, std::unique_ptr<TMyShape>>> AItems)
{
    FLastError.clear();
    if (AItems.empty() || storeBusy() || !checkLayerForAdd())
        return {};
    std::unordered_set<int32_t> ids;
    for (const auto& [place, shape] : AItems) {
        if (!shape || shape->ShapeId < 0 || FById.contains(shape->ShapeId) || !ids.insert(shape->ShapeId).second) {
            FLastError = QStringLiteral("A shape cannot come back: its id is in use.");
            return {};
        }
    }
    const size_t n = FMyShapes.size();
    const size_t k = AItems.size();
    std::vector<size_t> order(k);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&AItems](size_t a, size_t b) { return AItems[a].first < AItems[b].first; });

    // Merge: a new shape takes its place as soon as the list has grown to it; places past
    // the end append.
    std::vector<int32_t> finalNo(k, -1);
    std::vector<int32_t> newNo(n, -1);
    TShapeList merged;
    merged.reserve(n + k);
    size_t nextOld = 0;
    size_t nextNew = 0;
    for (size_t pos = 0; pos < n + k; ++pos) {
        const bool takeNew = nextNew < k && (nextOld == n || int64_t(AItems[order[nextNew]].first) <= int64_t(pos));
        if (takeNew) {
            finalNo[order[nextNew]] = int32_t(pos);
            merged.push_back(std::move(AItems[order[nextNew]].second));
            ++nextNew;
        } else {
            newNo[nextOld] = int32_t(pos);
            merged.push_back(std::move(FMyShapes[nextOld]));
            ++nextOld;
        }
    }
    dropPaintCache();
    FMyShapes.swap(merged);
    for (size_t i = 0; i < n; ++i)
        FMyShapes[size_t(newNo[i])]->RenumberRelations(newNo);
    for (size_t i = 0; i < FMyShapes.size(); ++i)
        FMyShapes[i]->ShapeNo = int32_t(i);
    for (int32_t no : finalNo) {
        TMyShape* s = FMyShapes[size_t(no)].get();
        s->SetOwner(this);
        // Lookups by id answer only below the counter.
        NextShapeId = std::max(NextShapeId, s->ShapeId + 1);
        indexShape(s);
    }
    return finalNo;
}

void TMyCAD::moveInZOrder(TMyShape* AShape, int target)
{
    const int from = AShape->ShapeNo;
    const int n = GetShapesCount();
    target = std::clamp(target, 0, n - 1);
    std::vector<int> places{from};
    if (target > from) {
        for (int i = from + 1; i <= target; ++i)
            if (!FMyShapes[size_t(i)]->HasParentShape())
                places.push_back(i);
    } else {
        for (int i = from - 1; i >= target; --i)
            if (!FMyShapes[size_t(i)]->HasParentShape())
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
