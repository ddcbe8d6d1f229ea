// The four-cornered shape that turns with its angle, and the shapes built on it: the
// inscribed ellipse, the group that holds child shapes, and the placed library symbol.
#pragma once

#include "engine/shapes/shape.h"

namespace tarvok {

class TMyRectangle : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TMyRectangle"); }
    // The centre of the corners, whatever CenterPoint was last set to.
    TMyPoint GetCenterPoint() const override { return ComputeCenterPoint(4); }
};

class TMyEllipse : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyEllipse"); }
};

class TMyGroup : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyGroup"); }
};

// A library symbol on a drawing: a group that carries the symbol's user data. The
// application recognises symbols by this exact class name.
class TMyCombine : public TMyGroup {
public:
    using TMyGroup::TMyGroup;
    QString ClassName() const override { return QStringLiteral("TMyCombine"); }
};

} // namespace tarvok
