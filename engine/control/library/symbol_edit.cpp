/*
 * Carries shapes between a drawing and a library entry, in both directions. Making an entry starts
 * by flattening the selection into one list; size and copies are worked out from such a list, and
 * relations are rewritten to places in it. Bringing an entry back clones its shapes, turns places
 * into numbers following on from the drawing's count and adds them one by one, taking them out
 * again if one fails.
 */
#include "engine/control/library/symbol_edit.h"

#include "engine/control/files/tvd_format.h"
#include "engine/control/mycad.h"
#include "engine/control/store/shape_relations_repair.h"
#include "engine/shapes/shape_factory.h"
#include "platform/gdi/rounding.h"

#include <QLatin1StringView>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tarvok {

namespace {
const QLatin1StringView kEditedLinkPointClass("TMyLinkPoint");
constexpr int kStandardSide = 20;
} // namespace

std::vector<TMyShape*> SymbolShapesOfSelection(const TMyCAD& cad)
{
    std::vector<TMyShape*> out;
    std::unordered_set<const TMyShape*> listed;
    for (TMyShape* s : cad.GetSelectedShapes())
        if (s && listed.insert(s).second)
            out.push_back(s);
    // By index, with the size read anew on each pass: push_back may reallocate the list, and
    // children added here must have their own children visited too.
    for (size_t i = 0; i < out.size(); ++i) {
        if (!out[i]->HasChildShapes())
            continue;
        // Copied: appending may move the list the reference points into.
        const TMyShapeNo children = out[i]->ChildShapesNo;
        for (uint32_t no : children) {
            TMyShape* child = no <= uint32_t(INT32_MAX) ? cad.GetShapeByNo(int(no)) : nullptr;
            if (child && listed.insert(child).second)
                out.push_back(child);
        }
    }
    return out;
}

// The longer side is the divisor, so for sizes of zero or more it is not zero where the sides
// differ. 30 x 40 gives 30 * 20 / 40 = 15, hence 15 x 20; 1 x 30 truncates to 0 x 20.
TSymbolSize StandardSymbolSize(TSymbolSize a)
{
    // 64-bit products: a side may reach the largest one an entry holds.
    if (a.Width < a.Height)
        return {int(TruncDiv64(int64_t(a.Width) * kStandardSide, a.Height)), kStandardSide};
    if (a.Width > a.Height)
        return {kStandardSide, int(TruncDiv64(int64_t(a.Height) * kStandardSide, a.Width))};
    return {kStandardSide, kStandardSide};
}

TSymbolBaseSize SymbolBaseSize(const std::vector<TMyShape*>& shapes, int sizeKind)
{
    TSymbolBaseSize out;
    TMyRect box{0, 0, 0, 0};
    for (const TMyShape* s : shapes) {
        if (!s || s->ClassName() == kEditedLinkPointClass || s->ThePoints.empty())
            continue;
        const TMyPoint lt = s->GetLeftTop();
        const TMyPoint rb = s->GetRightBottom();
        // The first body seeds the box; otherwise the starting zeros would count as a point, and a
        // shape spanning 100 to 140 would come out 140 wide instead of 40.
        if (!out.HasBody) {
            box = {lt.X, lt.Y, rb.X, rb.Y};
            out.HasBody = true;
            continue;
        }
        box = {std::min(box.Left, lt.X), std::min(box.Top, lt.Y), std::max(box.Right, rb.X),
               std::max(box.Bottom, rb.Y)};
    }
    const double w = double(box.Right) - box.Left;
    const double h = double(box.Bottom) - box.Top;
    // Written as negations so that a NaN side counts as too large as well; only sides that pass
    // are converted to int below.
    out.TooLarge = !(w <= kTvdMaxPixelSide) || !(h <= kTvdMaxPixelSide);
    if (out.TooLarge)
        return out;
    out.Size = {Trunc(w), Trunc(h)};
    if (sizeKind == 0)
        out.Size = StandardSymbolSize(out.Size);
    return out;
}

TShapeList SymbolCopiesForLibrary(const std::vector<TMyShape*>& shapes)
{
    std::unordered_map<int32_t, int32_t> placeOf;
    int32_t largest = -1;
    for (size_t i = 0; i < shapes.size(); ++i) {
        placeOf.emplace(shapes[i]->ShapeNo, int32_t(i));
        largest = std::max(largest, shapes[i]->ShapeNo);
    }
    // Shape numbers of the drawing to places in the list; -1 drops the relation.
    std::vector<int32_t> newNo(size_t(largest + 1), -1);
    // Numbers 7, 3, 12 in the list give newNo[7] = 0, newNo[3] = 1, newNo[12] = 2 and -1
    // elsewhere. A negative number cannot be an index and is skipped.
    for (const auto& [no, place] : placeOf)
        if (no >= 0)
            newNo[size_t(no)] = place;
    TShapeList out;
    out.reserve(shapes.size());
    for (const TMyShape* s : shapes) {
        std::unique_ptr<TMyShape> copy = CloneShape(*s);
        if (!copy)
            continue;
        copy->OnClick = nullptr;
        copy->RenumberRelations(newNo);
        out.push_back(std::move(copy));
    }
    return out;
}

bool AddSymbolEntryShapes(TMyCAD& cad, TShapeList& shapes, double dx, double dy, TLibError& why)
{
    const int32_t first = cad.GetShapesCount();
    std::vector<int32_t> newNo(shapes.size());
    // With 5 shapes in the drawing, entry places 0, 1, 2 become 5, 6, 7.
    for (size_t i = 0; i < shapes.size(); ++i)
        newNo[i] = first + int32_t(i);
    std::vector<int32_t> added;
    for (auto& entryShape : shapes) {
        std::unique_ptr<TMyShape> s = CloneShape(*entryShape);
        bool ok = bool(s);
        if (ok) {
            s->SetOwner(&cad);
            s->OnClick = nullptr;
            s->RenumberRelations(newNo);
            s->OffsetBy(float(dx), float(dy));
            s->CenterPoint = s->ComputeCenterPoint(4);
            // Ids follow the counter; one in use (never so in a sound drawing) is passed over.
            while (cad.NextShapeId < INT32_MAX && cad.GetShapeByID(cad.NextShapeId))
                ++cad.NextShapeId;
            s->ShapeId = cad.NextShapeId;
            s->SetName(QStringLiteral("Shape") + QString::number(s->ShapeId));
            const int32_t id = s->ShapeId;
            ok = cad.AddShape(std::move(s), false, false);
            if (ok)
                added.push_back(id);
        }
        if (!ok) {
            why = TLibError(cad.GetLayersCount() == 0 ? TLibErrorCode::NoLayer : TLibErrorCode::SymbolNotCopied);
            for (auto it = added.rbegin(); it != added.rend(); ++it)
                cad.DeleteShapeById(*it, false);
            return false;
        }
    }
    // Not inside the loop: an early shape may relate to one added later, and the relation would
    // look one-sided until both are in.
    RepairShapeRelations(cad);
    return true;
}

} // namespace tarvok
