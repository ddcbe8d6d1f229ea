// Each change rewrites every relation in one pass over the list, so moving or removing
// shapes across a large drawing costs O(n), not O(n) per shape.
#include "engine/control/store/shape_store.h"

#include <algorithm>
#include <numeric>

namespace tarvok {

namespace {
// Whether the name index holds the shape.
bool isNamed(const TMyShape& s) { return !s.Name().isEmpty(); }
} // namespace

int32_t TShapeStore::MaxId() const
{
    int32_t maxId = -1;
    FById.ForEach([&maxId](uint64_t key, const TMyShape*) { maxId = std::max(maxId, int32_t(uint32_t(key))); });
    return maxId;
}

TMyShape* TShapeStore::FindByName(const QString& AName) const
{
    if (AName.isEmpty())
        return nullptr;
    TMyShape* first = nullptr;
    FByName.ForKey(nameKey(AName), [&](TMyShape* s) {
        if (s->Name() == AName && (!first || s->ShapeNo < first->ShapeNo))
            first = s;
    });
    return first;
}

void TShapeStore::Renamed(TMyShape& AShape, const QString& OldName)
{
    if (!Holds(AShape))
        return;
    if (!OldName.isEmpty())
        FByName.Remove(nameKey(OldName), &AShape);
    if (isNamed(AShape))
        FByName.Insert(nameKey(AShape.Name()), &AShape);
}

void TShapeStore::index(TMyShape* s)
{
    FById.Set(idKey(s->ShapeId), s);
    if (isNamed(*s))
        FByName.Insert(nameKey(s->Name()), s);
}

void TShapeStore::unindex(TMyShape* s)
{
    // The id may have been written after the shape was stored: then the entry is found by
    // the shape, so that no entry outlives it.
    if (!FById.Remove(idKey(s->ShapeId), s))
        FById.RemoveShape(s);
    if (isNamed(*s))
        FByName.Remove(nameKey(s->Name()), s);
}

std::unique_ptr<TMyShape> TShapeStore::Put(int Index, std::unique_ptr<TMyShape> AShape)
{
    AShape->ShapeNo = Index;
    TMyShape* raw = AShape.get();
    std::unique_ptr<TMyShape> replaced;
    if (size_t(Index) < FShapes.size()) {
        unindex(FShapes[size_t(Index)].get());
        replaced = std::exchange(FShapes[size_t(Index)], std::move(AShape));
    } else {
        FShapes.push_back(std::move(AShape));
    }
    index(raw);
    return replaced;
}

std::vector<int32_t> TShapeStore::RemoveMarked(const std::vector<char>& ARemove)
{
    std::vector<int32_t> newNo(FShapes.size(), -1);
    int32_t next = 0;
    for (size_t i = 0; i < FShapes.size(); ++i) {
        if (ARemove[i])
            unindex(FShapes[i].get());
        else
            newNo[i] = next++;
    }
    TShapeList kept;
    kept.reserve(size_t(next));
    for (size_t i = 0; i < FShapes.size(); ++i)
        if (!ARemove[i])
            kept.push_back(std::move(FShapes[i]));
    FShapes.swap(kept);
    for (size_t i = 0; i < FShapes.size(); ++i) {
        TMyShape& s = *FShapes[i];
        s.RenumberRelations(newNo);
        s.ShapeNo = int32_t(i);
    }
    return newNo;   // `kept` frees the removed shapes
}

void TShapeStore::Reorder(const std::vector<int32_t>& ANewNo)
{
    TShapeList reordered(FShapes.size());
    for (size_t i = 0; i < FShapes.size(); ++i)
        reordered[size_t(ANewNo[i])] = std::move(FShapes[i]);
    FShapes.swap(reordered);
    for (size_t i = 0; i < FShapes.size(); ++i) {
        TMyShape& s = *FShapes[i];
        s.RenumberRelations(ANewNo);
        s.ShapeNo = int32_t(i);
    }
}

std::vector<int32_t> TShapeStore::InsertAt(std::vector<std::pair<int, std::unique_ptr<TMyShape>>> AItems)
{
    const size_t n = FShapes.size();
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
            merged.push_back(std::move(FShapes[nextOld]));
            ++nextOld;
        }
    }
    FShapes.swap(merged);
    for (size_t i = 0; i < n; ++i)
        FShapes[size_t(newNo[i])]->RenumberRelations(newNo);
    for (size_t i = 0; i < FShapes.size(); ++i)
        FShapes[i]->ShapeNo = int32_t(i);
    for (int32_t no : finalNo)
        index(FShapes[size_t(no)].get());
    return finalNo;
}

void TShapeStore::Clear()
{
    FById.Clear();
    FByName.Clear();
    FShapes.clear();
}

void TShapeStore::Reserve(size_t ACount)
{
    FShapes.reserve(ACount);
    FById.Reserve(ACount);
    FByName.Reserve(ACount);
}

bool TShapeStore::TakeRead(TShapeList& AShapes, TShapeIndex& AById, TShapeIndex& AByName)
{
    if (!FShapes.empty())
        return false;
    FShapes.swap(AShapes);
    for (size_t i = 0; i < FShapes.size(); ++i)
        FShapes[i]->ShapeNo = int32_t(i);
    size_t named = 0;
    for (const auto& s : FShapes)
        named += isNamed(*s) ? 1 : 0;
    if (AById.Size() == FShapes.size() && AByName.Size() == named) {
        FById.Swap(AById);
        FByName.Swap(AByName);
    } else {
        FById.Clear();
        FByName.Clear();
        FById.Reserve(FShapes.size());
        FByName.Reserve(FShapes.size());
        for (const auto& s : FShapes)
            index(s.get());
    }
    return true;
}

QStringList TShapeStore::IndexProblems() const
{
    QStringList out;
    const size_t n = FShapes.size();
    size_t named = 0;
    for (const auto& s : FShapes)
        named += isNamed(*s) ? 1 : 0;
    if (FById.Size() != n || FByName.Size() != named)
        out << QStringLiteral("the indexes hold %1 ids and %2 names for %3 shapes, %4 of them named")
                   .arg(FById.Size()).arg(FByName.Size()).arg(n).arg(named);
    FById.ForEach([&](uint64_t key, const TMyShape* s) {
        if (!Holds(*s) || idKey(s->ShapeId) != key)
            out << QStringLiteral("the id index maps %1 to a shape that is not it").arg(int32_t(uint32_t(key)));
    });
    FByName.ForEach([&](uint64_t key, const TMyShape* s) {
        if (!Holds(*s) || nameKey(s->Name()) != key)
            out << QStringLiteral("the name index holds shape %1 under another name").arg(s->ShapeNo);
    });
    return out;
}

} // namespace tarvok
