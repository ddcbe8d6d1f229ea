// The arc through three points (circle or quarter-ellipse mode). Its geometry is added with
// the arc behaviour; until then it behaves as the base shape.
#pragma once

#include "engine/shapes/shape.h"

namespace tarvok {

enum class TArcStyle : uint8_t { asArc, asChord, asSector };

class TMyElliArc : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TMyElliArc"); }

    // Circle through the three points or quarter ellipse; open arc, chord or sector.
    // Plain stores.
    TArcMode ArcMode() const { return FArcMode; }
    void SetArcMode(TArcMode v) { FArcMode = v; }
    TArcStyle ArcStyle() const { return FArcStyle; }
    void SetArcStyle(TArcStyle v) { FArcStyle = v; }

protected:
    TArcMode FArcMode = TArcMode::amCircle;
    TArcStyle FArcStyle = TArcStyle::asArc;
};

} // namespace tarvok
