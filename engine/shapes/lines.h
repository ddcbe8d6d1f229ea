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

    // Arrow heads: half the opening angle (degrees), barb length and tip offset (pixels),
    // and which ends carry one. The writers only store the value.
    int32_t ArrowAngle() const { return FArrowAngle; }
    void SetArrowAngle(int32_t v) { FArrowAngle = v; }
    uint8_t ArrowLength() const { return FArrowLength; }
    void SetArrowLength(uint8_t v) { FArrowLength = v; }
    uint8_t ArrowOffset() const { return FArrowOffset; }
    void SetArrowOffset(uint8_t v) { FArrowOffset = v; }
    TArrowStyle ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(TArrowStyle v) { FArrowStyle = v; }

protected:
    int32_t FArrowAngle = 10;
    uint8_t FArrowLength = 30;
    uint8_t FArrowOffset = 0;
    TArrowStyle FArrowStyle = TArrowStyle::ANone;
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
