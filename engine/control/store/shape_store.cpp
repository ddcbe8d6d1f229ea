// Each change rewrites every relation in one pass over the list, so moving or removing
// shapes across a large drawing costs O(n), not O(n) per shape.
#include "engine/control/store/shape_store.h"

#include "engine/shapes/marked_places.h"
#include "platform/sys/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>

namespace tarvok {

namespace {
// Whether the name index holds the shape.
bool isNamed(const TMyShape& s) { return !s.Name().isEmpty(); }

// Renumbering visits every shape of a drawing that may hold a million of them, spread over
// hundreds of megabytes: waiting for each one's memory in turn is most of the cost. Each
// shape's first cache line (its class, its number and its relations) is asked for well
// ahead, and the rest of what its renumbering reads once that line is in. Empty places
// (shapes taken out already) are passed over.
template <class F>
void walkAhead(const TShapeList& AShapes, size_t AFrom, size_t ATo, F&& AVisit)
{
    constexpr size_t kLine = 24, kRest = 8;
    for (size_t i = AFrom; i < ATo; ++i) {
        if (i + kLine < ATo)
            __builtin_prefetch(AShapes[i + kLine].get(), 1);
        if (i + kRest < ATo)
            if (const TMyShape* ahead = AShapes[i + kRest].get())
                ahead->PrefetchRelations();
        if (TMyShape* s = AShapes[i].get())
            AVisit(i, *s);
    }
}

// Even with the memory asked for ahead, one core waits for it most of the time; a long list
// is walked on several threads at once, each shape by exactly one. A visit touches its own
// shape and reads only what no visit writes (RenumberRelations keeps to that), so the
// threads need nothing from each other. AWalk(from, to) walks one stretch of the list. The
// stretches are short and taken in turn, so a thread the machine holds back delays only
// its own stretch, not the whole walk. AAlongside, when given, runs on the calling thread
// while the others walk (it touches no shape), which then walks too: the caller's own
// records follow the new numbers in the time the walk waits on memory.
template <class F>
void inParts(size_t ACount, F&& AWalk, const std::function<void()>& AAlongside = {})
{
    // Below this a thread costs more than the waiting it saves.
    constexpr size_t kPart = size_t(1) << 17;
    constexpr size_t kStretch = size_t(1) << 14;
    const size_t parts = PartsFor(ACount, kPart, 4);
    if (parts <= 1) {
        AWalk(size_t(0), ACount);
        if (AAlongside)
            AAlongside();
        return;
    }
    std::atomic<size_t> next{0};
    const auto walkStretches = [&AWalk, &next, ACount] {
        for (size_t from; (from = next.fetch_add(kStretch, std::memory_order_relaxed)) < ACount;)
            AWalk(from, std::min(from + kStretch, ACount));
    };
    // With the caller's records to follow, every part's thread walks and the caller joins
    // them when its records are done.
    RunSideBySide(AAlongside ? parts + 1 : parts, [&](size_t part) {
        if (part == 0 && AAlongside) {
            // Whatever fails, the walk is finished before the list is left to the caller.
            try {
                AAlongside();
            } catch (...) {
                walkStretches();
                throw;
            }
        }
        walkStretches();
    });
}

// AFirst, AFirst + 1, ... into [ABegin, AEnd): a delete or an insert fills most of a
// million-entry table this way, eight entries a step.
void fillCounting(int32_t* ABegin, int32_t* AEnd, int32_t AFirst)
{
    int32_t* p = ABegin;
    for (; p + 8 <= AEnd; p += 8, AFirst += 8)
        for (int32_t k = 0; k < 8; ++k)
            p[k] = AFirst + k;
    for (; p < AEnd; ++p)
        *p = AFirst++;
}

// The caller's part of a renumbering, bound to its table.
std::function<void()> renumberedCall(const TShapeStore::TRenumbered& ARenumbered, const std::vector<int32_t>& ANewNo)
{
    if (!ARenumbered)
        return {};
    return [&ARenumbered, &ANewNo] { ARenumbered(ANewNo); };
}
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
    FShifted = false;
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

const std::vector<int32_t>& TShapeStore::RemoveMarked(const std::vector<char>& ARemove, TShapeList* ARemoved,
                                                      const TRenumbered& ARenumbered)
{
    const size_t n = FShapes.size();
    // The marked places first: the table is then filled by whole stretches.
    std::vector<uint32_t>& gone = FShift.Removed;
    gone.clear();
    FShift.Inserted.clear();
    FShift.OldCount = n;
    ForEachMarked(ARemove, n, [&gone](size_t i) { gone.push_back(uint32_t(i)); });
    const size_t going = gone.size();
    FShift.NewCount = n - going;
    FShifted = true;
    std::vector<int32_t>& newNo = FNewNo;
    newNo.resize(n);
    for (size_t from = 0, k = 0; k <= going; ++k) {
        const size_t to = k < going ? gone[k] : n;
        fillCounting(newNo.data() + from, newNo.data() + to, int32_t(from - k));
        if (k < going)
            newNo[to] = -1;
        from = to + 1;
    }
    // Most of the drawing going (a delete of all, a frame on a locked layer staying): the
    // indexes are set aside whole (FParked) and the few survivors filed in small ones,
    // rather than losing an entry per removed shape all over two large tables.
    const bool most = going > n / 2;
    // The removed shapes are freed once the survivors no longer name them.
    TShapeList removed;
    removed.reserve(going);
    const size_t next = n - going;
    uint64_t removedMark = 0;
    for (const uint32_t no : gone) {
        if (!most)
            unindex(FShapes[no].get());
        removedMark += markOf(FShapes[no].get());
        removed.push_back(std::move(FShapes[no]));
    }
    // The survivors move to their places in the walk that renumbers them.
    moveRenumbered(takeList(next), newNo, ARenumbered);
    if (most && !FParking) {
        FParked.Drop();
        indexAll();
    } else if (most) {
        FParked.Drop();
        FParked.ById.Swap(FById);
        FParked.ByName.Swap(FByName);
        FParked.Held = true;
        FParked.Removed = going;
        FParked.RemovedMark = removedMark;
        for (const auto& s : FShapes) {
            FParked.Stayed.push_back(s.get());
            FParked.StayedKeys.emplace_back(idKey(s->ShapeId), isNamed(*s) ? nameKey(s->Name()) : 0);
        }
        indexAll();
    }
    if (ARemoved)
        ARemoved->swap(removed);
    return newNo;
}

void TShapeStore::moveRenumbered(TShapeList AOld, const std::vector<int32_t>& ANewNo, const TRenumbered& ARenumbered)
{
    inParts(AOld.size(), [this, &AOld, &ANewNo](size_t from, size_t to) {
        walkAhead(AOld, from, to, [this, &AOld, &ANewNo](size_t i, TMyShape& s) {
            s.RenumberRelations(ANewNo);
            if (s.ShapeNo != ANewNo[i])
                s.ShapeNo = ANewNo[i];
            // Its new place is empty.
            FShapes[size_t(ANewNo[i])].swap(AOld[i]);
        });
    }, renumberedCall(ARenumbered, ANewNo));
    FSpare.swap(AOld);
}

TShapeList TShapeStore::takeList(size_t ACount)
{
    TShapeList old;
    old.swap(FShapes);
    FShapes.swap(FSpare);
    FShapes.resize(ACount);
    return old;
}

void TShapeStore::Reorder(const std::vector<int32_t>& ANewNo)
{
    FShifted = false;
    TShapeList reordered(FShapes.size());
    for (size_t i = 0; i < FShapes.size(); ++i)
        reordered[size_t(ANewNo[i])] = std::move(FShapes[i]);
    FShapes.swap(reordered);
    inParts(FShapes.size(), [this, &ANewNo](size_t from, size_t to) {
        walkAhead(FShapes, from, to, [&ANewNo](size_t i, TMyShape& s) {
            s.RenumberRelations(ANewNo);
            s.ShapeNo = int32_t(i);
        });
    });
}

std::vector<int32_t> TShapeStore::InsertAt(std::vector<std::pair<int, std::unique_ptr<TMyShape>>> AItems,
                                           std::vector<int32_t>* AOldToNew, const TRenumbered& ARenumbered)
{
    const size_t n = FShapes.size();
    const size_t k = AItems.size();
    // An undo of a delete gives the places in order already: a million of them need no
    // order of their own.
    const bool sorted = std::is_sorted(AItems.begin(), AItems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> sortedOrder;
    if (!sorted) {
        sortedOrder.resize(k);
        std::iota(sortedOrder.begin(), sortedOrder.end(), size_t(0));
        std::stable_sort(sortedOrder.begin(), sortedOrder.end(), [&AItems](size_t a, size_t b) { return AItems[a].first < AItems[b].first; });
    }
    const auto order = [&sortedOrder, sorted](size_t j) { return sorted ? j : sortedOrder[j]; };

    std::vector<int32_t> finalNo(k, -1);
    // Where each new shape lands: the places of the first ones are as asked (clamped to
    // what the list has grown to), in order.
    std::vector<uint32_t>& at = FShift.Inserted;
    FShift.Removed.clear();
    at.resize(k);
    FShift.OldCount = n;
    FShift.NewCount = n + k;
    FShifted = true;
    for (size_t j = 0, grown = 0; j < k; ++j) {
        const int64_t want = std::max<int64_t>(int64_t(AItems[order(j)].first), 0);
        // Before it: j new shapes, and the old shapes that lie below its place.
        at[j] = uint32_t(std::max<int64_t>(std::min<int64_t>(want, int64_t(n + j)), int64_t(grown)));
        grown = at[j] + 1;
    }
    // An old shape moves up past the new shapes whose places have fewer old shapes below
    // them than its number (new shape j has at[j] - j below it): the old shapes between two
    // such places move by the same count, one stretch at a time.
    std::vector<int32_t>& newNo = FNewNo;
    newNo.resize(n);
    for (size_t from = 0, j = 0; j <= k; ++j) {
        const size_t to = j < k ? std::max<size_t>(from, at[j] - j) : n;
        fillCounting(newNo.data() + from, newNo.data() + to, int32_t(from + j));
        from = to;
    }
    // The new shapes take their places now, the old ones theirs in the walk that renumbers
    // them (the new shapes' own relations are the caller's).
    TShapeList old = takeList(n + k);
    for (size_t j = 0; j < k; ++j) {
        finalNo[order(j)] = int32_t(at[j]);
        FShapes[at[j]] = std::move(AItems[order(j)].second);
    }
    moveRenumbered(std::move(old), newNo, ARenumbered);
    // The new shapes take their numbers: an undo of a delete of most of a drawing brings a
    // million back, each in memory of its own.
    inParts(k, [this, &at](size_t from, size_t to) {
        constexpr size_t kAhead = 24;
        for (size_t j = from; j < to; ++j) {
            if (j + kAhead < to)
                __builtin_prefetch(FShapes[at[j + kAhead]].get(), 1);
            FShapes[at[j]]->ShapeNo = int32_t(at[j]);
        }
    });
    // Most of the list new (an undo of a delete of most of the drawing): the indexes set
    // aside by that delete come back when they were filed for this very list, and are
    // otherwise filed again in list order, sized once, rather than growing entry by entry.
    if (k > n) {
        uint64_t insertedMark = 0;
        for (int32_t no : finalNo)
            insertedMark += markOf(FShapes[size_t(no)].get());
        const bool same = FParked.Held && FParked.Undoing && FParked.Removed == k && FParked.RemovedMark == insertedMark && parkedHolds();
        if (FParked.Held) {
            FById.Swap(FParked.ById);
            FByName.Swap(FParked.ByName);
        }
        FParked.Drop();
        if (!same)
            indexAll();
    } else
        for (int32_t no : finalNo)
            index(FShapes[size_t(no)].get());
    if (AOldToNew)
        AOldToNew->swap(newNo);
    return finalNo;
}

void TShapeStore::SetParking(bool AOn)
{
    FParking = AOn;
    // Indexes set aside that no step took are of no use.
    if (!AOn && FParked.Held && !FParked.For)
        FParked.Drop();
}

void TShapeStore::StepCommitted(const void* AStep)
{
    if (!FParked.Held)
        return;
    if (FParking && !FParked.For && AStep)
        FParked.For = AStep;
    else
        FParked.Drop();
}

void TShapeStore::UndoTaking(const void* AStep)
{
    if (FParked.Held && AStep && FParked.For == AStep)
        FParked.Undoing = true;
    else
        FParked.Drop();
}

uint64_t TShapeStore::markOf(const TMyShape* s)
{
    // A 64-bit mix of the address: sums of these over a million shapes do not meet by chance.
    uint64_t x = uint64_t(reinterpret_cast<uintptr_t>(s));
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

bool TShapeStore::parkedHolds() const
{
    // The shapes that stayed are the old ones of the list, in their order, under the keys
    // they were filed with; the new ones are the removed ones (checked by the caller).
    size_t next = 0;
    for (const auto& s : FShapes) {
        if (next < FParked.Stayed.size() && FParked.Stayed[next] == s.get()) {
            const std::pair<uint64_t, uint64_t> keys(idKey(s->ShapeId), isNamed(*s) ? nameKey(s->Name()) : 0);
            if (keys != FParked.StayedKeys[next])
                return false;
            ++next;
        }
    }
    return next == FParked.Stayed.size() && FShapes.size() == FParked.Stayed.size() + FParked.Removed;
}

bool TShapeStore::RepeatsAnId(std::vector<int32_t> AIds)
{
    // Ids are numbers below the drawing's counter: for a step over most of a drawing one
    // flag per id answers without sorting them.
    int32_t low = 0, high = -1;
    for (int32_t id : AIds) {
        low = std::min(low, id);
        high = std::max(high, id);
    }
    if (low >= 0 && size_t(high) < AIds.size() * 4 + 64) {
        std::vector<char> seen(size_t(high) + 1, 0);
        for (int32_t id : AIds)
            if (std::exchange(seen[size_t(id)], char(1)))
                return true;
        return false;
    }
    std::sort(AIds.begin(), AIds.end());
    return std::adjacent_find(AIds.begin(), AIds.end()) != AIds.end();
}

void TShapeStore::indexAll()
{
    FById.Empty();
    FByName.Empty();
    FById.Reserve(FShapes.size());
    FByName.Reserve(FShapes.size());
    // A million shapes each filed in two tables of tens of megabytes, each name read from
    // its own string: every step waits on memory unless it was asked for ahead. The shape
    // comes first, then its name's characters and its id's place, then its name's place
    // (the hash needs the characters), each some shapes ahead of the one being filed.
    constexpr size_t kShapeAhead = 24, kTextAhead = 12, kNameAhead = 4;
    uint64_t nameKeys[kNameAhead + 1] = {};
    const size_t n = FShapes.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kShapeAhead < n) {
            __builtin_prefetch(FShapes[i + kShapeAhead].get());
            __builtin_prefetch(&FShapes[i + kShapeAhead]->ShapeId);
        }
        if (i + kTextAhead < n) {
            const TMyShape& ahead = *FShapes[i + kTextAhead];
            FById.Prefetch(idKey(ahead.ShapeId));
            if (isNamed(ahead))
                __builtin_prefetch(ahead.Name().constData());
        }
        for (size_t j = i == 0 ? 0 : i + kNameAhead; j <= i + kNameAhead && j < n; ++j) {
            const TMyShape& ahead = *FShapes[j];
            uint64_t& key = nameKeys[j % (kNameAhead + 1)];
            key = isNamed(ahead) ? nameKey(ahead.Name()) : 0;
            if (isNamed(ahead))
                FByName.Prefetch(key);
        }
        TMyShape* s = FShapes[i].get();
        FById.Set(idKey(s->ShapeId), s);
        if (isNamed(*s))
            FByName.Insert(nameKeys[i % (kNameAhead + 1)], s);
    }
}

void TShapeStore::Clear()
{
    FShifted = false;
    FShift.Clear();
    std::vector<int32_t>().swap(FNewNo);
    FById.Clear();
    FByName.Clear();
    FParked.Drop();
    FShapes.clear();
    TShapeList().swap(FSpare);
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
    FParked.Drop();
    FShifted = false;
    FShapes.swap(AShapes);
    // One walk: in a large drawing each shape it looks at is a cache miss.
    size_t named = 0;
    for (size_t i = 0; i < FShapes.size(); ++i) {
        FShapes[i]->ShapeNo = int32_t(i);
        named += isNamed(*FShapes[i]) ? 1 : 0;
    }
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
