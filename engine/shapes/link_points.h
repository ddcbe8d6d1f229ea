// The two carriers of connection points: the link point a symbol's author places (a small
// square), and the junction dot of a wiring diagram, whose one link point is its centre.
#pragma once

#include "engine/shapes/rectangles.h"

namespace tarvok {

class TMyLinkPoint : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyLinkPoint"); }

    // Side of the square in drawing units; a new value applies to squares placed later.
    uint8_t Size() const { return FSize; }
    void SetSize(uint8_t v) { FSize = v; }

    // The first press places the whole square, Size drawing units wide at any zoom.
    void AddPointByMouse(TPoint Apoint) override;

protected:
    uint8_t FSize = 8;
};

class TMyLineLinkLine : public TMyLinkPoint {
public:
    using TMyLinkPoint::TMyLinkPoint;
    QString ClassName() const override { return QStringLiteral("TMyLineLinkLine"); }

    // Once the square is complete, its centre becomes the junction's only link point.
    void AddPointByMouse(TPoint Apoint) override;
};

} // namespace tarvok
