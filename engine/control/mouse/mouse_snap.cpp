// Where the mouse point lands: the grid, the edges of other shapes, the Shift constraint
// and the drag direction; and the small tree helpers that mouse editing shares.
#include "engine/control/mycad.h"

#include "engine/control/mouse/hit_candidates.h"

#include "engine/shapes/lines.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>

namespace tarvok {

namespace {

// Snaps one coordinate to a grid step. A step that rounds to no pixel cannot snap: every
// point would divide by zero.
bool snapToGrid(int& v, double step, int snapPixels)
{
    if (!(step >= 0.5) || !std::isfinite(step))
        return false;
    const double onGrid = Round(double(v) / step) * step;
    if (std::fabs(double(v) - onGrid) < snapPixels) {
        const int snapped = Round(onGrid);
        const bool moved = snapped != v;
        v = snapped;
        return moved;
    }
    return false;
}

// The non-zero value of smaller magnitude; 0 when both are 0.
int smallerNonZero(int a, int b)
{
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    return std::abs(a) <= std::abs(b) ? a : b;
}

} // namespace

// Moves a pixel point onto the grid or onto the edges of other shapes; whether it moved.
bool TMyCAD::SnapPoint(int& X, int& Y)
{
    bool moved = false;
    if (FSnap) {
        const int s = FSnapPixels;
        const bool mx = snapToGrid(X, FGridOperation.GridWidth(), s);
        const bool my = snapToGrid(Y, FGridOperation.GridHeight(), s);
        moved = mx || my;
    }
    if (moved || !FSnapShape)
        return moved;
    const double s = FSnapPixels;
    bool found = false;
    int dxL = 0, dxR = 0, dyT = 0, dyB = 0;
    const auto snapTo = [&](TMyShape* sh) {
        if (sh == WorkingShape || sh->HasParentShape())
            return;
        const TMyRect r = GetShapesLTRBInZoom({sh});
        const bool yBand = 0.8 * r.Top < Y && Y < 1.2 * r.Bottom;
        const bool xBand = 0.8 * r.Left < X && X < 1.2 * r.Right;
        if (r.Left - s < X && X < r.Left + s && yBand) {
            dxL = Round(X - r.Left);
            found = true;
        }
        if (r.Right - s < X && X < r.Right + s && yBand) {
            dxR = Round(X - r.Right);
            found = true;
        }
        if (r.Top - s < Y && Y < r.Top + s && xBand) {
            dyT = Round(Y - r.Top);
            found = true;
        }
        if (r.Bottom - s < Y && Y < r.Bottom + s && xBand) {
            dyB = Round(Y - r.Bottom);
            found = true;
        }
    };
    // Only a shape with an edge within s of X or of Y can snap, and its points lie within
    // its painted bounds: those meet the column or the row through the point. Each shape
    // is asked once, in z-order, as the walk of the drawing would.
    const int reach = int(std::ceil(s)) + 2;
    constexpr int kFar = 1 << 30;
    std::vector<uint32_t> column, row;
    if (KeptRootsIn(*this, TRect(X - reach, -kFar, X + reach + 1, kFar), column)
        && KeptRootsIn(*this, TRect(-kFar, Y - reach, kFar, Y + reach + 1), row)) {
        std::vector<uint32_t> both;
        both.reserve(column.size() + row.size());
        std::set_union(column.begin(), column.end(), row.begin(), row.end(), std::back_inserter(both));
        for (uint32_t no : both)
            snapTo(FStore.Shapes()[no].get());
    } else {
        for (const auto& up : FStore.Shapes())
            snapTo(up.get());
    }
    X -= smallerNonZero(dxL, dxR);
    Y -= smallerNonZero(dyT, dyB);
    return found;
}

// Corrects (X, Y) by the smallest snap of the rectangle's corners.
void TMyCAD::SnapDraggedRect(const TRect& ARect, int& X, int& Y)
{
    const TPoint corners[4] = {{ARect.Left, ARect.Top}, {ARect.Left, ARect.Bottom},
                               {ARect.Right, ARect.Top}, {ARect.Right, ARect.Bottom}};
    int cx = 0, cy = 0;
    for (const TPoint& c : corners) {
        int x = c.X, y = c.Y;
        if (!SnapPoint(x, y))
            continue;
        cx = smallerNonZero(cx, c.X - x);
        cy = smallerNonZero(cy, c.Y - y);
    }
    X -= cx;
    Y -= cy;
}

void TMyCAD::ApplyShiftConstraint(TShiftState Shift, const TMyShape* AShape, TPoint& APoint, TPoint Anchor) const
{
    if (!(Shift & ssShift) || !AShape)
        return;
    if (dynamic_cast<const TMyLine*>(AShape)) {
        if (std::abs(APoint.X - Anchor.X) < std::abs(APoint.Y - Anchor.Y))
            APoint.X = Anchor.X;
        else
            APoint.Y = Anchor.Y;
        return;
    }
    if (!dynamic_cast<const TMyRectangle*>(AShape))
        return;
    if (APoint.X == Anchor.X)
        APoint.X += 1;
    if (APoint.Y == Anchor.Y)
        APoint.Y += 1;
    const double e = std::abs(APoint.Y - Anchor.Y);
    const double f = std::abs(APoint.X - Anchor.X);
    // A square of the smaller extent, in the drag's direction.
    if (e < f)
        APoint.X = Anchor.X + Round(f / double(APoint.X - Anchor.X) * e);
    else
        APoint.Y = Anchor.Y + Round(f * e / double(APoint.Y - Anchor.Y));
}

void TMyCAD::ApplyDragMode(TPoint Anchor, TPoint& APoint) const
{
    if (FDragMode == TDragMode::dgHorz)
        APoint.Y = Anchor.Y;
    else if (FDragMode == TDragMode::dgVert)
        APoint.X = Anchor.X;
}

bool TMyCAD::HitTestShapeTree(TMyShape* AShape, TPoint APoint)
{
    if (!AShape || !AShape->Visible())
        return false;
    TCanvas& c = *ControlCanvas();
    if (AShape->IsClickedMe(c, APoint))
        return true;
    for (int no : AShape->ChildShapesNo)
        if (TMyShape* child = GetShapeByNo(no); child && child != AShape && child->IsClickedMe(c, APoint))
            return true;
    return false;
}

bool TMyCAD::IsShapeInRect(TPoint P1, TPoint P2, TMyShape* AShape) const
{
    TMyShape* top = GetTopParentShape(AShape);
    if (!top)
        return false;
    const TMyRect r = GetShapesLTRBInZoom({top});
    const double l = std::min(P1.X, P2.X), t = std::min(P1.Y, P2.Y);
    const double rr = std::max(P1.X, P2.X), b = std::max(P1.Y, P2.Y);
    return r.Left >= l && r.Top >= t && r.Right <= rr && r.Bottom <= b;
}

} // namespace tarvok
