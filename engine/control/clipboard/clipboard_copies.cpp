/*
 * Keeps a drawing's copied shapes and prepares fresh ones for each paste. Take or TakeFrom fills
 * the store, Stage clones it in reverse, and Settle gives the clones their new numbers, ids and
 * places. The stored copies keep their old numbers, which Settle needs to translate the relations,
 * so one copy can be pasted again and again. Stage's result points into the store, so the store
 * must not change before Settle has run.
 */
#include "engine/control/clipboard/clipboard_copies.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_tree.h"
#include "platform/sys/system_clipboard.h"

#include <unordered_map>
#include <unordered_set>

namespace tarvok {

namespace {
// Keeps the first occurrence of each number; insert reports false for a repeat.
void dedupe(TMyShapeNo& numbers)
{
    std::unordered_set<uint32_t> seen;
    erase_if(numbers, [&seen](uint32_t no) { return !seen.insert(no).second; });
}
} // namespace

TSystemClipboard& TClipboardCopies::System() const { return FSystem ? *FSystem : DesktopClipboard(); }

std::unique_ptr<TMyShape> TClipboardCopies::CopyOf(const TMyShape& ASource) const { return Adopt(CloneShape(ASource)); }

// Changes the shape in place and hands it back; null passes through.
std::unique_ptr<TMyShape> TClipboardCopies::Adopt(std::unique_ptr<TMyShape> AShape) const
{
    if (AShape) {
        AShape->SetOwner(&FOwner);
        AShape->OnClick = nullptr;
        AShape->SelectedHotId = -1;
    }
    return AShape;
}

void TClipboardCopies::Take(const std::vector<TMyShape*>& AShapes)
{
    // The old copies are destroyed first, so AShapes must not point into this store.
    FCopies.clear();
    for (const TMyShape* s : AShapes)
        if (std::unique_ptr<TMyShape> copy = CopyOf(*s))
            FCopies.push_back(std::move(copy));
}

void TClipboardCopies::TakeFrom(const TClipboardCopies& AOther)
{
    // Clearing first would destroy the very shapes to be copied if both were the same store. An
    // empty source leaves the copies held here, and a paste that follows uses those.
    if (&AOther == this || AOther.FCopies.empty())
        return;
    FCopies.clear();
    for (const auto& s : AOther.FCopies)
        if (std::unique_ptr<TMyShape> copy = CopyOf(*s))
            FCopies.push_back(std::move(copy));
}

TClipboardCopies::TStaged TClipboardCopies::Stage() const
{
    TStaged staged;
    // With copies A, B the staged order is B, A; from first number 10, B becomes 10 and A becomes
    // 11.
    for (auto it = FCopies.rbegin(); it != FCopies.rend(); ++it) {
        if (std::unique_ptr<TMyShape> s = CopyOf(**it)) {
            // Added only together with its clone, so both lists keep the same index for a pair.
            staged.Sources.push_back(it->get());
            staged.Shapes.push_back(std::move(s));
        }
    }
    return staged;
}

void TClipboardCopies::Settle(TStaged& AStaged, int32_t AFirstNo, int32_t AFirstId)
{
    const int32_t count = AFirstNo;
    const std::vector<const TMyShape*>& sources = AStaged.Sources;
    TShapeList& fresh = AStaged.Shapes;
    const int32_t m = int32_t(fresh.size());
    std::unordered_map<int32_t, int32_t> newNoOf;
    for (int32_t j = 0; j < m; ++j)
        newNoOf[sources[size_t(j)]->ShapeNo] = count + j;
    // A number that names no copy becomes none.
    auto mapped = [&newNoOf](int64_t old) -> int32_t {
        // The sign is tested before the narrowing to 32 bits.
        const auto it = old >= 0 ? newNoOf.find(int32_t(old)) : newNoOf.end();
        return it == newNoOf.end() ? -1 : it->second;
    };
    auto remap = [&mapped](TMyShapeNo& numbers) {
        // Compacts in place: out never passes the element being read, so no unread number is
        // overwritten.
        size_t out = 0;
        for (uint32_t no : numbers)
            if (const int32_t n = mapped(no); n >= 0)
                numbers[out++] = uint32_t(n);
        numbers.resize(out);
        dedupe(numbers);
    };
    // Finds a staged shape by its new number; with 3 shapes from 10, number 12 is index 2 and 13
    // gives null. The 64-bit sum cannot overflow.
    auto at = [&fresh, count, m](int64_t no) -> TMyShape* {
        return no >= count && no < int64_t(count) + m ? fresh[size_t(no - count)].get() : nullptr;
    };

    for (int32_t j = 0; j < m; ++j) {
        TMyShape& s = *fresh[size_t(j)];
        s.OffsetBy(4, 4);
        s.ShapeId = AFirstId + j;
        s.SetName(QStringLiteral("Shape") + QString::number(s.ShapeId));
        // Taken after the move, so that the centre belongs to the new place.
        s.CenterPoint = s.ComputeCenterPoint(4);
        if (s.ParentShapeNo >= 0)
            s.ParentShapeNo = mapped(s.ParentShapeNo);
        remap(s.ChildShapesNo);
        remap(s.LinkShapesNo);
        if (auto* line = dynamic_cast<TMyLinkLine*>(&s)) {
            // An end on a shape that was not copied loses both its shape number and its link
            // point.
            const int32_t start = line->StartSpNo() >= 0 ? mapped(line->StartSpNo()) : -1;
            const int32_t end = line->EndSpNo() >= 0 ? mapped(line->EndSpNo()) : -1;
            line->SetStart(start, start >= 0 ? line->StartSpPtId() : -1);
            line->SetEnd(end, end >= 0 ? line->EndSpPtId() : -1);
        }
        s.ShapeNo = count + j;
    }

    // Relations are kept where both sides agree, so no copy names a shape that does not
    // name it back.
    for (int32_t j = 0; j < m; ++j) {
        // One pass settles both sides. A parent that does not list x is dropped, and a child that
        // names another parent is removed, whichever of the two shapes comes first.
        TMyShape& x = *fresh[size_t(j)];
        const int32_t no = count + j;
        if (const TMyShape* p = at(x.ParentShapeNo); !p || !ListsShapeNo(p->ChildShapesNo, no))
            x.ParentShapeNo = -1;
        erase_if(x.ChildShapesNo, [&at, no](uint32_t c) {
            const TMyShape* child = at(c);
            return !child || child->ParentShapeNo != no;
        });
    }
    // A parent chain longer than the copies is a cycle; it is cut where it was found.
    for (int32_t j = 0; j < m; ++j) {
        TMyShape* x = fresh[size_t(j)].get();
        TMyShape* s = x;
        int steps = 0;
        // Among m shapes a chain without a cycle takes at most m - 1 steps, so reaching m + 1
        // proves a cycle. Two shapes that are each other's parent stop at step 3.
        while (s && s->ParentShapeNo >= 0 && steps <= m) {
            s = at(s->ParentShapeNo);
            ++steps;
        }
        if (steps > m) {
            // Both sides are cut together, which keeps the agreement made above; shapes checked
            // later then find the chain ended.
            if (TMyShape* p = at(x->ParentShapeNo))
                erase(p->ChildShapesNo, uint32_t(count + j));
            x->ParentShapeNo = -1;
        }
    }
    for (int32_t j = 0; j < m; ++j) {
        auto* line = dynamic_cast<TMyLinkLine*>(fresh[size_t(j)].get());
        if (!line)
            continue;
        // Checks one line end against its target, which must be another shape that has this link
        // point. A good end is entered in the target's list, even if the copied list lacked it.
        auto settle = [&](int32_t spNo, int32_t ptId, bool start) {
            TMyShape* target = at(spNo);
            if (spNo < 0)
                return;
            if (!target || target == line || ptId < 0 || ptId >= target->GetLinkPointsCount()) {
                start ? line->RemoveSrcLink() : line->RemoveDestLink();
                return;
            }
            target->AddLinkShapeNo(uint32_t(count + j));
        };
        settle(line->StartSpNo(), line->StartSpPtId(), true);
        settle(line->EndSpNo(), line->EndSpPtId(), false);
    }
    // Runs after the line ends are settled, since it judges each entry by where the lines now end;
    // entries that are not lines go too.
    for (int32_t j = 0; j < m; ++j) {
        const int32_t no = count + j;
        erase_if(fresh[size_t(j)]->LinkShapesNo, [&at, no](uint32_t l) {
            const auto* line = dynamic_cast<const TMyLinkLine*>(at(l));
            return !line || (line->StartSpNo() != no && line->EndSpNo() != no);
        });
    }

}

} // namespace tarvok
