/*
 * Copies a group of fields out of a shape and later writes them back over a live shape, so each Of
 * and its PutBack must cover the same fields.
 */
#include "engine/control/undo/undo_fields.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape.h"

namespace tarvok {

TSavedPlace TSavedPlace::Of(const TMyShape& AShape)
{
    TSavedPlace p;
    p.ThePoints = AShape.ThePoints;
    p.LinkPoints = AShape.LinkPoints;
    p.CenterPoint = AShape.CenterPoint;
    p.TextOutPoint = AShape.TextOutPoint;
    p.Angle = AShape.FAngle;
    p.Info = AShape.FInfo;
    // For a shape that is not a link line, IsAutoMode keeps its default and PutBack skips it by
    // the same cast.
    if (const auto* line = dynamic_cast<const TMyLinkLine*>(&AShape))
        p.IsAutoMode = line->IsAutoMode;
    return p;
}

void TSavedPlace::PutBack(TMyShape& AShape) const
{
    AShape.ThePoints = ThePoints;
    AShape.LinkPoints = LinkPoints;
    AShape.CenterPoint = CenterPoint;
    AShape.TextOutPoint = TextOutPoint;
    AShape.FAngle = Angle;
    AShape.FInfo = Info;
    if (auto* line = dynamic_cast<TMyLinkLine*>(&AShape))
        line->IsAutoMode = IsAutoMode;
}

TSavedTexts TSavedTexts::Of(const TMyShape& AShape)
{
    // The values must follow the order in which TSavedTexts declares its fields.
    return {AShape.FInfo, AShape.FMultiInfo, AShape.FUserData.UserDataRecord()};
}

void TSavedTexts::PutBack(TMyShape& AShape) const
{
    AShape.FInfo = Info;
    AShape.FMultiInfo = MultiInfo;
    AShape.FUserData.SetUserDataRecord(UserData);
}

} // namespace tarvok
