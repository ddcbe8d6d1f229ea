// The straight-line family: a line of two points (the base of every line-like shape, with
// arrow heads), the open polyline drawn point by point, the freehand stroke and the closed
// polygon whose measurement is its area. Hit tolerances are screen pixels at every zoom.
#pragma once

#include "engine/shapes/shape.h"

#include <array>
#include <optional>

namespace tarvok {

// Pixels beside a segment that still hit it, whatever the zoom.
constexpr int kLineHitTolerance = 8;

class TMyLine : public TMyShape {
public:
    explicit TMyLine(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyLine"); }

    // Half the opening of a head, degrees; barb length in pixels at zoom 1; distance in
    // pixels (any zoom) by which the tip stands back from the line's end.
    int32_t ArrowAngle() const { return FArrowAngle; }
    void SetArrowAngle(int32_t v) { FArrowAngle = v; }
    uint8_t ArrowLength() const { return FArrowLength; }
    void SetArrowLength(uint8_t v) { FArrowLength = v; }
    uint8_t ArrowOffset() const { return FArrowOffset; }
    void SetArrowOffset(uint8_t v) { FArrowOffset = v; }
    // ALeft puts the head at the last point, ARight at the first.
    TArrowStyle ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(TArrowStyle v) { FArrowStyle = v; }

    // Line ends under the start and the end of a line being drawn, by shape id and point
    // index; -1 when none. Only the creation of a line uses them.
    int32_t startMergeShapeId = -1;
    int32_t startMergeShapePointNo = -1;
    int32_t endMergeShapeId = -1;
    int32_t endMergeShapePointNo = -1;
    // Looks for a line end at the mouse point (zoomed) and keeps it as the start or end pair.
    void RecordMergeEnd(bool AtStart, TPoint Apoint);

    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;
    void Draw(TCanvas& MyCanvas) override;
    // The points and both arrow heads.
    TRect GetPaintedBounds(const TCanvas& ACanvas) const override;
    void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void FinishCreate(TPoint PressPoint, TPoint ReleasePoint) override;
    void DrawHots(TCanvas& ACanvas) override;
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    void DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle) override;
    void ResizeByHot(TMyPoint From, TMyPoint To) override;
    void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    QString GetInfo() override;
    int InWhichHot(TPoint Apoint) override;
    bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint) override;

    // The hit test of IsClickedMe; on a hit Index is the hit segment's end point (where a
    // new point goes in), otherwise -1.
    bool GetSegmentAtPoint(int& Index, TPoint Apoint) const;
    // One filled head with its tip at Tip (drawn back by ArrowOffset), pointing away from
    // Other; both zoomed.
    void DrawArrow(TCanvas& ACanvas, TMyPoint Tip, TMyPoint Other);
    // The three corners of that head, in pixels.
    std::array<TPoint, 3> ArrowPixels(TMyPoint Tip, TMyPoint Other) const;
protected:
    // For the classes that paint as a line does (lines, polylines, free lines, dimension
    // lines) the angle is the direction of the first segment, taken from the stored points
    // whenever it is asked for: an edit, a save and a paint all see the same value, and
    // neither painting nor the zoom changes it.
    float modelAngle() const override;

    // The zoomed points, rounded to pixels.
    TArrPoint ZoomedPixels() const;
    // The shift of the outline segments of a line while a handle is dragged.
    void DrawResizeSegments(TCanvas& ACanvas, TPoint d, int h) const;

    int32_t FArrowAngle = 10;
    uint8_t FArrowLength = 30;
    uint8_t FArrowOffset = 0;
    TArrowStyle FArrowStyle = TArrowStyle::ANone;

private:
    void copyArrows(const TMyShape& Source, bool withMergeState);

    bool paintsAsLine() const;
    // Whether this object's class paints as a line and takes its angle from it; decided at
    // the first question (the class name is not known to the constructor). -1: not yet.
    mutable int8_t m_paintsAsLine = -1;
};

// An open polyline: one point per click, finished by a double click on the last point.
class TMyPolyLine : public TMyLine {
public:
    explicit TMyPolyLine(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyPolyLine"); }

    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    // Appends a point given in the drawing's axis mode (integer pixels).
    void AppendPoint(TPoint Apoint);
};

// A freehand stroke: many points, handled as a whole by its frame.
class TMyFreeLine : public TMyPolyLine {
public:
    using TMyPolyLine::TMyPolyLine;
    QString ClassName() const override { return QStringLiteral("TMyFreeLine"); }

    void DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    void DrawHots(TCanvas& ACanvas) override;
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint) override;

    // The zoomed, rounded bounds of the stroke.
    TRect ZoomedFrame() const;
};

// A closed, filled polygon. Its last point repeats its first.
class TMyPolygon : public TMyPolyLine {
public:
    using TMyPolyLine::TMyPolyLine;
    QString ClassName() const override { return QStringLiteral("TMyPolygon"); }

    void Draw(TCanvas& MyCanvas) override;
    // A polygon draws no heads.
    TRect GetPaintedBounds(const TCanvas& ACanvas) const override { return TMyShape::GetPaintedBounds(ACanvas); }
    void DrawHots(TCanvas& ACanvas) override;
    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;
    void ResizeByHot(TMyPoint From, TMyPoint To) override;
    void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    // "Area=" and the area in the drawing's unit.
    QString GetInfo() override;
    bool IsClickedMe(TCanvas& MyCanvas, TPoint Apoint) override;

    // The pixels a 1-pixel outline and the fill of the polygon cover, its points moved to
    // the origin and rounded to whole units, counted in a frame of the polygon's size.
    int64_t CoveredPixels() const;
};

// ---- line ends, for joining lines drawn end to end ----

// Index of the end point (first or last) of a line whose handle square holds the mouse
// point (zoomed), the first point tried first; -1 when neither.
int FindLineEnd(const TMyShape& ALine, TPoint Apoint);
// The first plain line or polyline of the drawing, in list order and other than Except,
// with an end under the mouse point.
bool FindLineEndInDrawing(const TShapeHost& AHost, TPoint Apoint, const TMyShape* Except, int& ShapeId,
                          int& PointNo);
// The same among the top-level shapes numbered in ARoots (ascending), when they hold every
// shape whose painting comes near the point.
bool FindLineEndInDrawing(const TShapeHost& AHost, TPoint Apoint, const TMyShape* Except,
                          const std::vector<uint32_t>& ARoots, int& ShapeId, int& PointNo);

} // namespace tarvok
