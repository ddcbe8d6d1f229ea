// The two carriers of connection points: the link point a symbol's author places (a small
// square drawn as an X, which becomes one of the placed symbol's link points), and the
// junction dot of a wiring diagram, whose one link point is its centre and on which any
// number of connection lines may end.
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
    // The square centred on C (drawing units), when the shape has no points yet.
    virtual void PlaceAt(TMyPoint C);
    // A circle Size pixels wide whose box starts at the press point.
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    // The two diagonals of the square, in the pen colour.
    void Draw(TCanvas& MyCanvas) override;
    // No handles: a link point is never resized by the mouse.
    int InWhichHot(TPoint Apoint) override;
    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;

protected:
    // The corners zoomed and rounded; false for a shape that is not a complete square.
    bool ZoomedCorners(TPoint (&c)[4]) const;

    uint8_t FSize = 8;
};

class TMyLineLinkLine : public TMyLinkPoint {
public:
    using TMyLinkPoint::TMyLinkPoint;
    QString ClassName() const override { return QStringLiteral("TMyLineLinkLine"); }

    // Once the square is complete, its centre becomes the junction's only link point.
    void AddPointByMouse(TPoint Apoint) override;
    void PlaceAt(TMyPoint C) override;
    // A filled dot of diameter Size in the pen colour.
    void Draw(TCanvas& MyCanvas) override;
    // A selected junction: the dot in lime with a black rim, whatever HotShow says.
    void DrawHots(TCanvas& ACanvas) override;
    // A junction dropped on a connection line snaps onto it and splits it there; the dot
    // is rebuilt centred exactly on the split point, where both pieces end. Dropped
    // anywhere else, or when the drawing cannot split the line, it stays where it is.
    void FinishCreate(TPoint PressPoint, TPoint ReleasePoint) override;
};

// A symbol's link points come from its link point shapes: true, with the centre of the
// square appended to Out, when AShape is exactly a link point (not a junction).
bool AppendSymbolLinkPoint(const TMyShape& AShape, TArrMyPoint& Out);

} // namespace tarvok
