// The straight-line family: a two-point line (base of every line-like shape), the open
// polyline, the freehand stroke and the closed polygon. Their drawing, handles and measures
// are added class by class; until then they behave as the base shape.
#pragma once

#include "engine/shapes/shape.h"

namespace tarvok {

class TMyLine : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TMyLine"); }
};

class TMyPolyLine : public TMyLine {
public:
    using TMyLine::TMyLine;
    QString ClassName() const override { return QStringLiteral("TMyPolyLine"); }
};

class TMyFreeLine : public TMyPolyLine {
public:
    using TMyPolyLine::TMyPolyLine;
    QString ClassName() const override { return QStringLiteral("TMyFreeLine"); }
};

class TMyPolygon : public TMyPolyLine {
public:
    using TMyPolyLine::TMyPolyLine;
    QString ClassName() const override { return QStringLiteral("TMyPolygon"); }
};

} // namespace tarvok
