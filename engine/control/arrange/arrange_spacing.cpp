// Equal spacing: the two outermost shapes of a list stay, and the shapes between them are
// placed so that the free space between neighbours is the same everywhere. The corners
// are those of each shape's point bounds in drawing units.
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"

#include "platform/gdi/rounding.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace tarvok {

namespace {

// One direction of the spacing, told through the corners of a shape.
struct TSpacingAxis {
    std::function<double(const TMyShape&)> nearEdge;    // top y / left x
    std::function<double(const TMyShape&)> farPick;     // picks the outer shape at the far end
    std::function<double(const TMyShape&)> farEdge;     // bottom y / right x
    std::function<double(const TMyShape&)> orderKey;    // the inner shapes' order
    std::function<double(const TMyShape& prev, const TMyShape& cur)> previousEdge;
    std::function<double(const TMyShape&)> size;
    bool vertical;
};

// Returns the shapes it moved.
std::vector<TMyShape*> spaceEvenly(TMyCAD& cad, const std::vector<TMyShape*>& shapeArray, const TSpacingAxis& axis)
{
    std::vector<TMyShape*> shapes;
    std::unordered_set<const TMyShape*> seen;
    for (TMyShape* s : shapeArray)
        if (s && s->GetPointsCount() > 0 && seen.insert(s).second)
            shapes.push_back(s);
    if (shapes.size() < 3)
        return {};
    // The first shape wins a tie at either end.
    TMyShape* first = shapes.front();
    TMyShape* last = shapes.front();
    for (TMyShape* s : shapes) {
        if (axis.nearEdge(*s) < axis.nearEdge(*first))
            first = s;
        if (axis.farPick(*s) > axis.farPick(*last))
            last = s;
    }
    // One shape reaching both ends leaves no span to share out.
    if (first == last)
        return {};
    std::vector<TMyShape*> inner;
    for (TMyShape* s : shapes)
        if (s != first && s != last)
            inner.push_back(s);
    // The keys are taken once and compared with `<` alone, a strict weak ordering; shapes
    // with equal keys keep the order in which they were given.
    std::vector<std::pair<double, TMyShape*>> keyed;
    keyed.reserve(inner.size());
    for (TMyShape* s : inner)
        keyed.emplace_back(axis.orderKey(*s), s);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const double spanStart = axis.farEdge(*first);
    const double spanEnd = axis.nearEdge(*last);
    double sizes = 0;
    for (const auto& k : keyed)
        sizes += axis.size(*k.second);
    inner.clear();
    const double gap = (spanEnd - spanStart - sizes) / double(keyed.size() + 1);

    // Spacing records its step like the other arranging commands, so that an undo never
    // skips it and puts the wires of these shapes back where the shapes no longer are.
    std::vector<TMyShape*> moving;
    moving.reserve(keyed.size());
    for (const auto& k : keyed)
        moving.push_back(k.second);
    TUndoStep step(cad, TUndoAction::Change, moving);
    const TMyShape* prev = nullptr;
    for (const auto& k : keyed) {
        TMyShape* cur = k.second;
        const double prevEdge = prev ? axis.previousEdge(*prev, *cur) : spanStart;
        const double d = double(Round(prevEdge + gap)) - double(Round(axis.nearEdge(*cur)));
        const double px = d * cad.Zoom();
        cad.MoveShapeTree(cur, axis.vertical ? 0 : px, axis.vertical ? px : 0);
        prev = cur;
        inner.push_back(cur);
    }
    step.Commit();
    return inner;
}

double minD(double a, double b) { return std::min(a, b); }
double maxD(double a, double b) { return std::max(a, b); }

} // namespace

void TMyCAD::AverageHeight(const std::vector<TMyShape*>& shapeArray)
{
    const TSpacingAxis axis{
        [](const TMyShape& s) { return minD(s.GetLeftTop().Y, s.GetRightTop().Y); },
        [](const TMyShape& s) { return minD(s.GetLeftBottom().Y, s.GetRightBottom().Y); },
        [](const TMyShape& s) { return maxD(s.GetLeftBottom().Y, s.GetRightBottom().Y); },
        [](const TMyShape& s) {
            return s.GetRightTop().Y > s.GetLeftTop().Y ? s.GetLeftBottom().Y : s.GetRightBottom().Y;
        },
        [](const TMyShape& prev, const TMyShape& cur) {
            return cur.GetRightBottom().Y >= prev.GetLeftBottom().Y ? prev.GetRightBottom().Y
                                                                    : prev.GetLeftBottom().Y;
        },
        [](const TMyShape& s) { return double(s.GetHeight()); },
        true};
    // Attached lines follow the shapes that moved, as after any other move.
    const std::vector<TMyShape*> moved = spaceEvenly(*this, shapeArray, axis);
    RerouteLinkLines(moved);
    RepaintShapes(moved);
}

// Equal gaps between the outermost two of at least three shapes; those two stay.
void TMyCAD::AverageWidth(const std::vector<TMyShape*>& shapeArray)
{
    const TSpacingAxis axis{
        [](const TMyShape& s) { return minD(s.GetLeftTop().X, s.GetLeftBottom().X); },
        [](const TMyShape& s) { return minD(s.GetRightTop().X, s.GetRightBottom().X); },
        [](const TMyShape& s) { return maxD(s.GetRightTop().X, s.GetRightBottom().X); },
        [](const TMyShape& s) {
            return s.GetLeftBottom().X > s.GetLeftTop().X ? s.GetRightTop().X : s.GetRightBottom().X;
        },
        [](const TMyShape& prev, const TMyShape& cur) {
            return cur.GetRightBottom().X >= prev.GetRightTop().X ? prev.GetRightBottom().X
                                                                  : prev.GetRightTop().X;
        },
        [](const TMyShape& s) { return double(s.GetWidth()); },
        false};
    // Attached lines follow the shapes that moved, as after any other move.
    const std::vector<TMyShape*> moved = spaceEvenly(*this, shapeArray, axis);
    RerouteLinkLines(moved);
    RepaintShapes(moved);
}

} // namespace tarvok
