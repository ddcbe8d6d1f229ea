#include "app/panels/transform_apply.h"

#include "app/panels/transform_model.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"
#include "engine/shapes/shape_tree.h"

namespace tarvok {

TMyRect TransformOwnFrame(const TMyShape& shape)
{
    TArrMyPoint turned;
    const TMyPoint centre = shape.ComputeCenterPoint(4);
    for (int i = 0; i < shape.GetPointsCount(); ++i)
        turned.push_back(RotateMyPoint(shape.GetPoint(i), centre, -double(shape.Angle())));
    return MyPointsBounds(turned);
}

bool TransformShapeTree(TMyCAD& cad, TMyShape& shape, double sx, double sy, int item)
{
    if (shape.Locked() || !shape.ResizeEnable())
        return false;
    const TMyRect frame = TransformOwnFrame(shape);
    const std::optional<TMyPoint> fixed = TransformReferencePoint(frame, item);
    if (!fixed)
        return false;
    // Every member turns back about the same centre, so the whole tree scales in the
    // frame's own axes and the fixed point stays put even for a turned symbol.
    const TMyPoint centre = shape.ComputeCenterPoint(4);
    std::vector<TMyShape*> order = CollectDescendants(cad, shape, TTreeOrder::ChildrenFirst);
    order.push_back(&shape);
    for (TMyShape* s : order)
        if (!s->Locked() && s->ResizeEnable())
            s->ScaleBy(*fixed, centre, centre, sx, sy);
    cad.RerouteLinkLines(&shape);
    return true;
}

} // namespace tarvok
