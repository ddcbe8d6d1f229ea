// Resizing a shape by one of its handles, for the mouse and for callers: which handle,
// which anchor and which factors; the shapes themselves know how their points move.
#include "engine/control/mouse/mouse_state.h"
#include "engine/control/mycad.h"

#include "engine/shapes/geometry.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/rounding.h"

#include <cmath>

namespace tarvok {

namespace {

// The points' bounds in a frame turned back by AAngle about Centre.
TMyRect boundsTurnedBack(const TMyShape& s, TMyPoint Centre, double AAngle)
{
    TArrMyPoint turned;
    turned.reserve(size_t(s.GetPointsCount()));
    for (int i = 0; i < s.GetPointsCount(); ++i)
        turned.push_back(RotateMyPoint(s.GetPoint(i), Centre, -AAngle));
    return MyPointsBounds(turned);
}

bool isRectangle(const TMyShape* s) { return dynamic_cast<const TMyRectangle*>(s) != nullptr; }

} // namespace

// The handle's own point in pixels: a rectangle's side handle gives its corner id - 4.
TMyPoint TMyCAD::handlePointInZoom(const TMyShape* AShape) const
{
    int id = AShape->SelectedHotId;
    if (isRectangle(AShape) && id > 3)
        id -= 4;
    if (id < 0 || id >= AShape->GetPointsCount())
        return PointToMyPoint(FMouse.OrgPt);
    return AShape->GetPointInZoom(id);
}

// Moves handle ASelectedHotId of the shape to AMovPt (control pixels) and repaints; no
// undo step. Nothing for no shape or a negative id.
void TMyCAD::SizeShape(TMyShape* AShape, int ASelectedHotId, TPoint AMovPt)
{
    if (!AShape || ASelectedHotId < 0)
        return;
    AShape->SelectedHotId = ASelectedHotId;
    ResizeShapeByHot(AShape, handlePointInZoom(AShape), PointToMyPoint(AMovPt));
    RepaintShapes({AShape});
}

// Children first, then the shape, each unless locked or not resizable.
void TMyCAD::ScaleShapeTree(TMyShape* AShape, TMyPoint Anchor, TMyPoint OldCentre, TMyPoint NewCentre, double Fy,
                            double Fx)
{
    if (!AShape)
        return;
    std::vector<TMyShape*> order = CollectDescendants(*this, *AShape, TTreeOrder::ChildrenFirst);
    order.push_back(AShape);
    for (TMyShape* s : order)
        if (!s->Locked() && s->ResizeEnable())
            s->ScaleBy(Anchor, OldCentre, NewCentre, Fx, Fy);
}

// Moves the shape's selected handle from From to To (control pixels); groups scale
// every member about the opposite corner; the caption point keeps its relative place.
// Locked shapes and those that may not be resized stay.
void TMyCAD::ResizeShapeByHot(TMyShape* AShape, TMyPoint From, TMyPoint To)
{
    if (!AShape || AShape->Locked() || !AShape->ResizeEnable())
        return;
    const double angle = AShape->Angle();
    if (dynamic_cast<TMyGroup*>(AShape)) {
        // A group's frame only measures the new size; the members are scaled into it.
        static constexpr int kOpposite[8] = {2, 3, 0, 1, 2, 3, 0, 1};
        const int h = AShape->SelectedHotId;
        const int corner = h >= 0 && h < 8 ? kOpposite[h] : 0;
        if (AShape->GetPointsCount() < 4)
            return;
        const TMyPoint oldCentre = AShape->GetCenterPoint();
        const TMyPoint anchor = RotateMyPoint(AShape->GetPoint(corner), oldCentre, -angle);
        auto nonZero = [](double v) { return v == 0 ? 1.0 : v; };
        const double oldW = nonZero(AShape->GetMyWidth()), oldH = nonZero(AShape->GetMyHeight());
        const TArrMyPoint points = AShape->ThePoints;
        const TMyPoint centre = AShape->CenterPoint, caption = AShape->TextOutPoint;
        AShape->ResizeByHot(From, To);
        const TMyPoint newCentre = AShape->GetCenterPoint();
        const double newW = nonZero(AShape->GetMyWidth()), newH = nonZero(AShape->GetMyHeight());
        // Back to the frame as it was: the scaling below moves it with the members.
        AShape->ThePoints = points;
        AShape->CenterPoint = centre;
        AShape->TextOutPoint = caption;
        ScaleShapeTree(AShape, anchor, oldCentre, newCentre, newH / oldH, newW / oldW);
        return;
    }
    // Everything is measured in the shape's own frame about its centre before the resize,
    // so that the caption keeps its relative place in a turned shape too.
    const TMyPoint M = AShape->GetCenterPoint();
    const TMyRect before = boundsTurnedBack(*AShape, M, angle);
    AShape->ResizeByHot(From, To);
    const TMyRect after = boundsTurnedBack(*AShape, M, angle);
    // The edge that stayed is the anchor; turning back and forth leaves float noise, so the
    // edge that moved less is taken.
    const double fixedX = std::fabs(after.Right - before.Right) <= std::fabs(after.Left - before.Left)
                              ? before.Right : before.Left;
    const double fixedY = std::fabs(after.Bottom - before.Bottom) <= std::fabs(after.Top - before.Top)
                              ? before.Bottom : before.Top;
    const double oldW = double(before.Right) - before.Left, oldH = double(before.Bottom) - before.Top;
    const double newW = double(after.Right) - after.Left, newH = double(after.Bottom) - after.Top;
    TMyPoint q = RotateMyPoint(AShape->TextOutPoint, M, -angle);
    if (oldW != 0)
        q.X = float(fixedX + (double(q.X) - fixedX) * newW / oldW);
    if (oldH != 0)
        q.Y = float(fixedY + (double(q.Y) - fixedY) * newH / oldH);
    AShape->TextOutPoint = RotateMyPoint(q, M, angle);
}

// With Shift: a rectangle's dragged corner stays on the square's diagonal, a two-point
// line's dragged end makes it horizontal or vertical.
void TMyCAD::ApplyResizeShiftConstraint(TShiftState Shift, const TMyShape* AShape, TPoint& APoint, TPoint) const
{
    if (!(Shift & ssShift) || !AShape)
        return;
    const int h = AShape->SelectedHotId;
    if (isRectangle(AShape)) {
        if (h < 0 || h > 3 || AShape->GetPointsCount() < 4)
            return;
        const double a = AShape->Angle();
        const TMyPoint C = AShape->GetCenterPointInZoom();
        const TMyPoint corner = RotateMyPoint(AShape->GetPointInZoom((h + 2) % 4), C, -a);
        const TMyPoint turned = RotateMyPoint(PointToMyPoint(APoint), C, -a);
        TMyPoint p{float(Round(turned.X)), float(Round(turned.Y))};
        const double dx = double(p.X) - corner.X, dy = double(p.Y) - corner.Y;
        const double d = (h == 0 || h == 2) ? 1 : -1;
        if (std::fabs(dx) <= std::fabs(dy))
            p.Y = float(Round(d * dx + corner.Y));
        else
            p.X = float(Round(d * dy + corner.X));
        APoint = MyPointToPoint(RotateMyPoint(p, C, a));
        return;
    }
    const QString cls = AShape->ClassName();
    if ((cls != QLatin1String("TMyLine") && cls != QLatin1String("TMyRuleLine")) || AShape->GetPointsCount() != 2
        || (h != 0 && h != 1))
        return;
    const TPoint other = MyPointToPoint(AShape->GetPointInZoom(h == 1 ? 0 : 1));
    if (std::abs(APoint.X - other.X) >= std::abs(APoint.Y - other.Y))
        APoint.Y = other.Y;
    else
        APoint.X = other.X;
}

// The rotation outline of every unlocked leaf of the tree (Centre in pixels).
void TMyCAD::DrawRotateOutlineTree(TCanvas& ACanvas, TMyShape* AShape, double AAngle, TMyPoint Centre)
{
    if (!AShape)
        return;
    std::vector<TMyShape*> tree = CollectDescendants(*this, *AShape, TTreeOrder::ParentFirst);
    tree.insert(tree.begin(), AShape);
    // Only leaves draw: a group is seen through its members.
    for (TMyShape* s : tree)
        if (!s->HasChildShapes() && !s->Locked())
            s->DrawRotateOutline(ACanvas, Centre, AAngle);
}

} // namespace tarvok
