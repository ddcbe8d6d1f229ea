// Equal spacing of the selection: the centres of the shapes' min/max boxes are spread
// evenly between the two outermost ones, which stay where they are.
#pragma once

#include "app/panels/arrange_geometry.h"

#include <cstdint>
#include <vector>

namespace tarvok {

class TMyCAD;
class TMyShape;

// One record per shape in selection order, its reference point the centre of its box.
TRefSymbolList SpacingRefSymbols(const std::vector<TMyShape*>& selection);

// By X (Y when vertical), ties in selection order, so a run is reproducible.
void SortRefSymbols(TRefSymbolList& list, bool vertical);

struct TSpacingMove {
    int32_t ShapeId = -1;
    double Delta = 0; // along the axis, drawing units at the current zoom
};
// The moves of the inner shapes of a sorted list; none with fewer than three shapes.
std::vector<TSpacingMove> EqualSpacingMoves(const TRefSymbolList& sorted, bool vertical);

// Spaces the control's selection as one undo step, re-routes the attached wires and
// repaints. False, with no step, when nothing moved (fewer than three shapes, already even,
// the inner ones locked).
bool SpaceSelectionEqually(TMyCAD& cad, bool vertical);

} // namespace tarvok
