// The arc through three points (circle or quarter-ellipse mode). Its geometry is added with
// the arc behaviour; until then it behaves as the base shape.
#pragma once

#include "engine/shapes/shape.h"

namespace tarvok {

class TMyElliArc : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TMyElliArc"); }
};

} // namespace tarvok
