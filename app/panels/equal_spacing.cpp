/*
 * Turns the selection into records, sorts them along one axis and compares each inner centre with
 * its place in an even spread. The moves are worked out in full before anything changes, so a run
 * with nothing to move returns before an undo step is opened.
 */
#include "app/panels/equal_spacing.h"

#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape.h"

#include <algorithm>

namespace tarvok {

TRefSymbolList SpacingRefSymbols(const std::vector<TMyShape*>& selection)
{
    TRefSymbolList list;
    list.reserve(selection.size());
    int32_t no = 0;
    for (const TMyShape* s : selection) {
        const TMyPoint c = ShapeCentre(*s);
        RefSymbol r;
        r.ShapeId = s->ShapeId;
        r.SelectionNo = no++;
        r.X = c.X;
        r.Y = c.Y;
        r.Text = s->Info();
        list.push_back(std::move(r));
    }
    return list;
}

void SortRefSymbols(TRefSymbolList& list, bool vertical)
{
    // std::sort does not keep the order of equal elements, so SelectionNo decides ties.
    std::sort(list.begin(), list.end(), [vertical](const RefSymbol& a, const RefSymbol& b) {
        const double ka = vertical ? a.Y : a.X;
        const double kb = vertical ? b.Y : b.X;
        if (ka != kb)
            return ka < kb;
        return a.SelectionNo < b.SelectionNo;
    });
}

std::vector<TSpacingMove> EqualSpacingMoves(const TRefSymbolList& sorted, bool vertical)
{
    std::vector<TSpacingMove> moves;
    const size_t n = sorted.size();
    // Also keeps front() off an empty list and the division below away from zero.
    if (n < 3)
        return moves;
    const auto key = [vertical](const RefSymbol& r) { return vertical ? r.Y : r.X; };
    const double first = key(sorted.front());
    // Centres at 0, 10 and 100 give a step of 50, so the middle one moves by 50 - 10 = 40.
    const double step = (key(sorted.back()) - first) / double(n - 1);
    for (size_t k = 1; k + 1 < n; ++k)
        moves.push_back({sorted[k].ShapeId, double(k) * step + first - key(sorted[k])});
    return moves;
}

bool SpaceSelectionEqually(TMyCAD& cad, bool vertical)
{
    const std::vector<TMyShape*> selection = cad.GetSelectedShapes();
    TRefSymbolList list = SpacingRefSymbols(selection);
    SortRefSymbols(list, vertical);
    std::vector<std::pair<TMyShape*, double>> moves;
    for (const TSpacingMove& m : EqualSpacingMoves(list, vertical)) {
        TMyShape* s = cad.GetShapeByID(m.ShapeId);
        // A shape dropped here has already counted in the spread, so the others leave its place
        // free.
        if (s && m.Delta != 0 && MoveChangesTree(cad, *s))
            moves.emplace_back(s, m.Delta);
    }
    if (moves.empty())
        return false;
    // Opened before the first move and committed after the wires are rerouted, so that both belong
    // to one step.
    TUndoStep step(cad, TUndoAction::Change, selection, TUndoKeeps::Place);
    std::vector<TMyShape*> moved;
    for (const auto& [s, delta] : moves) {
        cad.MoveShapeTree(s, vertical ? 0 : delta, vertical ? delta : 0);
        moved.push_back(s);
    }
    cad.RerouteLinkLines(moved);
    step.Commit();
    cad.RepaintShapes(moved);
    return true;
}

} // namespace tarvok
