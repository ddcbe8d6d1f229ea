// The two curves: a chain of cubic Bezier segments and the interpolating B-spline. Their
// geometry is added with the curve behaviour; until then they behave as the base shape.
#pragma once

#include "engine/shapes/shape.h"

namespace tarvok {

class TMyPolyBezier : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TMyPolyBezier"); }
};

class TMyBLine : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TMyBLine"); }
};

} // namespace tarvok
