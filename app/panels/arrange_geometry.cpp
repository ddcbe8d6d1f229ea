/*
 * Computes boxes, centres and grid offsets for shapes at the current zoom without moving anything.
 * ShapeMinPoint, ShapeMaxPoint and ShapeCentre each walk the points again through ShapeBox.
 * SnapPointToGrid treats the axes separately, GridStep giving the step and SnapAxis the distance
 * to add to the coordinate.
 */
#include "app/panels/arrange_geometry.h"

#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvok {

namespace {

// The grid step in drawing units: the pixel step rounded up, divided by the zoom, whole.
int32_t GridStep(double pixels, double zoom)
{
    // A step of 0 tells SnapAxis to leave the axis alone, which also keeps a zero zoom out of the
    // division.
    if (!std::isfinite(pixels) || !std::isfinite(zoom) || zoom <= 0)
        return 0;
    // For example, 12.3 pixels at zoom 2 are rounded up to 13, and 6.5 is cut to a step of 6.
    return Trunc(std::ceil(pixels) / zoom);
}

double SnapAxis(double v, int32_t step)
{
    if (step <= 0 || !std::isfinite(v))
        return 0;
    // floor keeps the cell right below zero as well. With step 10, 14 gives -4, 15 gives -5, 16
    // gives +4, and -3 lies between -10 and 0 and gives +3.
    const double cell = std::floor(v / step);
    const double lower = step * cell;
    const double upper = step * (cell + 1);
    if (v == lower || v == upper)
        return 0;
    return v - lower <= double(step / 2) ? lower - v : upper - v;
}

// The least and the greatest corner of the points' box at the current zoom.
std::pair<TMyPoint, TMyPoint> ShapeBox(const TMyShape& shape)
{
    const int n = shape.GetPointsCount();
    if (n == 0)
        return {};
    // Starting from a real point and not from (0, 0) keeps the origin out of the box of a shape
    // lying away from it.
    TMyPoint lo = shape.GetPointInZoom(0);
    TMyPoint hi = lo;
    for (int i = 1; i < n; ++i) {
        const TMyPoint p = shape.GetPointInZoom(i);
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y)};
    }
    return {lo, hi};
}

} // namespace

TMyPoint ShapeMinPoint(const TMyShape& shape)
{
    return ShapeBox(shape).first;
}

TMyPoint ShapeMaxPoint(const TMyShape& shape)
{
    return ShapeBox(shape).second;
}

TMyPoint ShapeCentre(const TMyShape& shape)
{
    const auto [lo, hi] = ShapeBox(shape);
    return {lo.X + (hi.X - lo.X) / 2.0f, lo.Y + (hi.Y - lo.Y) / 2.0f};
}

bool MoveChangesTree(const TMyCAD& cad, const TMyShape& shape)
{
    if (!shape.Locked())
        return true;
    // A locked parent does not settle the matter, since one unlocked descendant is enough for a
    // move to show.
    for (const TMyShape* d : CollectDescendants(cad, shape, TTreeOrder::ParentFirst))
        if (!d->Locked())
            return true;
    return false;
}

TMyPoint SnapPointToGrid(const TGridObject& grid, double zoom, TMyPoint point)
{
    return {float(SnapAxis(point.X, GridStep(grid.GridWidth(), zoom))),
            float(SnapAxis(point.Y, GridStep(grid.GridHeight(), zoom)))};
}

TMyPoint SnapPointToGrid(const TMyCAD& cad, TMyPoint point)
{
    return SnapPointToGrid(cad.GridOperation(), cad.Zoom(), point);
}

} // namespace tarvok
