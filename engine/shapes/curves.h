// The two curves: a chain of cubic Bezier segments kept smooth at its joints, and the
// interpolating B-spline that passes through every point clicked. Both keep their points
// in drawing units and store nothing beyond the base shape's record; hit tests take the
// flattened curve within ten screen pixels at every zoom.
#pragma once

#include "engine/shapes/curve_geometry.h"
#include "engine/shapes/shape.h"

#include <vector>

namespace tarvok {

// Points 0, then (first control, second control, end) per segment: 1 + 3k points, the
// joints at 3, 6, 9, ... halfway between their two control points.
class TMyPolyBezier : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TMyPolyBezier"); }

    void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void DrawHots(TCanvas& ACanvas) override;
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    void DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle) override;
    void ResizeByHot(TMyPoint From, TMyPoint To) override;
    void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    // Appends the point; a click that completes a segment starts the next one smoothly
    // (the joint goes halfway between the control points beside it), redrawing the preview
    // on the owner's control canvas.
    void AddPointByMouse(TPoint Apoint) override;
    void Draw(TCanvas& MyCanvas) override;
    int InWhichHot(TPoint Apoint) override;
    bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint) override;

    // The points zoomed, as pixels.
    TArrPoint ZoomedPixels() const;
    // The zoomed points after dragging handle h from From to To (screen units), as
    // ResizeByHot moves them.
    TArrMyPoint ResizedZoomedPoints(int h, TMyPoint From, TMyPoint To) const;
};

// A curve through every point, drawn as 600 straight pieces.
class TMyBLine : public TMyShape {
public:
    explicit TMyBLine(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyBLine"); }

    // Vertices in screen units of the spline through the points at the owner's zoom, as
    // NormalizeBeforePaint last built them: entries 1 ... NoPoints hold the control
    // vertices, 0 and NoPoints + 1 the phantom ends. Kept while the points and the zoom
    // stay as they were; a working table, never stored.
    std::vector<TSplineRow> VertexList;
    int32_t NoPoints = 0;
    // Set by the drawing control around the preview that a click erases: the click's
    // point stands in for the preview's moving end.
    bool IsPath = false;

    void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void DrawHots(TCanvas& ACanvas) override;
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    void DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle) override;
    void ResizeByHot(TMyPoint From, TMyPoint To) override;
    void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void Draw(TCanvas& MyCanvas) override;
    int InWhichHot(TPoint Apoint) override;
    bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint) override;
    // The spline may swing beyond its points' box.
    TRect GetPaintedBounds(const TCanvas& ACanvas) const override;

    // Where a point clicked at Apoint (zoomed) goes into the curve: Index before which it
    // is inserted, -1 when the click is not on the curve or lies before no point. False
    // only when the curve has no points to trace.
    bool GetInsertIndex(TPoint Apoint, int& Index) const;
    // A second point clicked on the first moves one pixel right and down (stored), so
    // that the curve has a direction to start in. True when it moved.
    bool SeparateFirstPoints();
    // The handle of a point as the creation preview draws it (self-erasing).
    void DrawCreatingHot(TCanvas& ACanvas, int PointID) const;

    // The spline through the zoomed points, as the 601 pixels it is drawn through.
    TArrPoint SplineZoomedPixels() const;
    // Brings VertexList up to the points and the zoom, when either changed since.
    void NormalizeBeforePaint() override;

private:
    // What VertexList was built from: the zoom and a digest of the points.
    double m_keptZoom = 0;
    uint64_t m_keptDigest = 0;
    bool m_kept = false;
    bool keptHolds() const;
    // The vertex table for the points at the owner's zoom: the kept one while it holds,
    // else one built into AScratch (painting and hit tests leave the kept one alone).
    const std::vector<TSplineRow>& vertices(std::vector<TSplineRow>& AScratch, int& N) const;
};

} // namespace tarvok
