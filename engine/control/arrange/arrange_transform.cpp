// Moving, turning and locking shapes from code: a shape tree moves and turns with its
// children, and a locked shape stays where it is while its unlocked descendants follow.
#include "engine/control/mycad.h"

#include "engine/shapes/shape_tree.h"

namespace tarvok {

// Children first, then the shape, by dx, dy pixels; locked shapes stay. The mouse
// editing moves shapes through it too.
void TMyCAD::MoveShapeTree(TMyShape* AShape, double dx, double dy)
{
    if (!AShape)
        return;
    std::vector<TMyShape*> order = CollectDescendants(*this, *AShape, TTreeOrder::ChildrenFirst);
    order.push_back(AShape);
    for (TMyShape* s : order)
        if (!s->Locked())
            s->MoveBy(dx, dy);
}

// The shape, then each child, turns about Centre (drawing units) unless locked; a
// locked parent does not hold its children back.
void TMyCAD::RotateShapeTree(TMyShape* AShape, TMyPoint Centre, double AAngle)
{
    if (!AShape)
        return;
    std::vector<TMyShape*> order{AShape};
    for (TMyShape* d : CollectDescendants(*this, *AShape, TTreeOrder::ParentFirst))
        order.push_back(d);
    for (TMyShape* s : order)
        if (!s->Locked())
            s->RotateBy(Centre, AAngle);
}

// Turns by AAngle radians about the top-level ancestor's centre.
void TMyCAD::Rotate(TMyShape* AShape, float AAngle)
{
    if (!AShape)
        return;
    if (OnShapeCodeRotating)
        OnShapeCodeRotating(AShape, AAngle);
    // The setter turns by the value written, about the top-level ancestor's centre.
    AShape->SetAngle(AAngle);
    RerouteLinkLines(AShape);
    RepaintShapes({AShape});
}

// Moves the shape and its children by dx, dy pixels.
void TMyCAD::Move(TMyShape* AShape, float dx, float dy)
{
    if (!AShape)
        return;
    if (OnShapeCodeDragging)
        OnShapeCodeDragging(AShape, dx, dy);
    MoveShapeTree(AShape, dx, dy);
    RerouteLinkLines(AShape);
    RepaintShapes({AShape});
}

// Turns the tree about CenterPoint by the angle from FromPoint to ToPoint (all in
// drawing units); returns that angle, 0 for none.
float TMyCAD::Tilt(TMyShape* operateShape, TMyPoint CenterPoint, TMyPoint FromPoint, TMyPoint ToPoint, bool Constrain)
{
    if (!operateShape)
        return 0;
    const double angle = operateShape->GetRotateAngle(FromPoint, ToPoint, Constrain, CenterPoint);
    RotateShapeTree(operateShape, CenterPoint, angle);
    RerouteLinkLines(operateShape);
    return float(angle);
}

// Sets the stored lock flag of the shape and of every descendant.
// The shape's own setter stops at a shape that already has the value, which would leave
// descendants of another value behind; every node is set here.
void TMyCAD::LockUnLockforShapes(TMyShape* AShape, bool Value)
{
    if (!AShape)
        return;
    std::vector<TMyShape*> order = CollectDescendants(*this, *AShape, TTreeOrder::ChildrenFirst);
    order.push_back(AShape);
    for (TMyShape* s : order)
        s->SetLocked(Value);
}

} // namespace tarvok
