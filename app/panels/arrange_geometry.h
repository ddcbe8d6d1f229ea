// The shape geometry the arrange and numbering commands share: a shape's min/max box and
// its centre at the current zoom, the offset that puts a point on the drawing's grid, and
// the per-run record of a shape taking part in spacing or numbering.
#pragma once

#include "engine/shapes/geometry.h"
#include "engine/shapes/grid_object.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tarvok {

class TMyCAD;
class TMyShape;

// One shape of a spacing or numbering run, made per run and found again by its id.
struct RefSymbol {
    int32_t ShapeId = -1;
    int32_t SelectionNo = 0; // its place in the selection when the run began, 0 = first
    double X = 0;            // reference point in drawing units at the current zoom
    double Y = 0;
    double AngleKey = 0;     // degrees around the numbering centre
    QString Text;
};
using TRefSymbolList = std::vector<RefSymbol>;

// The smallest (largest) x and the smallest (largest) y over the shape's points at the
// current zoom, not necessarily of one point; (0, 0) for a shape without points.
TMyPoint ShapeMinPoint(const TMyShape& shape);
TMyPoint ShapeMaxPoint(const TMyShape& shape);
// The middle of that box.
TMyPoint ShapeCentre(const TMyShape& shape);

// Whether moving the shape with its children changes anything: some node of the tree is
// not locked (a move leaves locked shapes where they are).
bool MoveChangesTree(const TMyCAD& cad, const TMyShape& shape);

// The offset (drawing units, not zoomed) that moves the point onto the nearest crossing of
// the grid; a point half-way goes to the lower line. An axis whose step in drawing units
// truncates to 0 (a grid finer than the zoom) is left alone.
TMyPoint SnapPointToGrid(const TGridObject& grid, double zoom, TMyPoint point);
TMyPoint SnapPointToGrid(const TMyCAD& cad, TMyPoint point);

} // namespace tarvok
