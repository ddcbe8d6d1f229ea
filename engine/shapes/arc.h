// The arc drawn by three clicks: start, a point on the arc, end. In circle mode it is the
// part of the circle through the three points that passes the middle one, open or closed
// as a chord or a sector; in ellipse mode it is the quarter ellipse whose 45-degree point is
// the middle point.
#pragma once

#include "engine/shapes/arc_geometry.h"
#include "engine/shapes/memo_slot.h"
#include "engine/shapes/shape.h"

namespace tarvok {

class TMyElliArc : public TMyShape {
public:
    // The mode is the drawing's arc mode of the moment; the style an open arc.
    explicit TMyElliArc(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyElliArc"); }

    TArcMode ArcMode() const { return FArcMode; }
    void SetArcMode(TArcMode v) { FArcMode = v; }
    // Chords and sectors close circular arcs only.
    TArcStyle ArcStyle() const { return FArcStyle; }
    void SetArcStyle(TArcStyle v) { FArcStyle = v; }

    void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void DrawHots(TCanvas& ACanvas) override;
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    void DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle) override;
    void ResizeByHot(TMyPoint From, TMyPoint To) override;
    void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;
    void Draw(TCanvas& MyCanvas) override;
    // Both flips keep the direction of travel: the ends change places.
    void FlipHoriz() override;
    void FlipVert() override;
    // Circle mode: the centre of the circle (the midpoint of the ends for collinear
    // points); ellipse mode: the stored centre.
    TMyPoint GetCenterPoint() const override;
    int InWhichHot(TPoint Apoint) override;
    bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint) override;
    // The curve reaches beyond the points' box.
    TRect GetPaintedBounds(const TCanvas& ACanvas) const override;

    // The three curve points in screen pixels to hundredths, a missing one taken from the
    // one before it.
    std::array<TArcPoint, 3> ScreenPoints() const;
    // The outline Draw strokes (chord or sector closure included).
    const TArcOutline& Outline() const;

protected:
    TArcMode FArcMode = TArcMode::amCircle;
    TArcStyle FArcStyle = TArcStyle::asArc;

private:
    // The outline and its pixel box as last computed, with what they were computed from: a
    // large arc has thousands of vertices, and paints and hit tests far outnumber changes.
    struct TOutlineMemo {
        std::array<TArcPoint, 3> Points{};
        TArcMode Mode = TArcMode::amCircle;
        TArcStyle Style = TArcStyle::asArc;
        TArcOutline Outline;
        TRect Box;
    };
    mutable TMemoSlot<TOutlineMemo> m_outline;
    mutable TMemoSlot<TOutlineMemo> m_rubberBand; // the last resize or creation outline
    const TOutlineMemo& OutlineMemo() const;

    void copyArc(const TMyShape& Source);
    // Strokes an outline of the given screen points, without fill, with the canvas pen.
    void StrokeCurve(TCanvas& ACanvas, const std::array<TArcPoint, 3>& P) const;
};

} // namespace tarvok
