// The wire of a wiring diagram: a line whose two ends may sit on link points of other
// shapes. An end names its shape by number and the link point by index (-1, -1 when free);
// the attached shape lists the line in its LinkShapesNo, and the drawing renumbers both
// when it removes or reorders shapes. Points are drawing units; the route is tidied by an
// explicit normalising step before a paint, and painting draws jumps over crossing wires.
#pragma once

#include "engine/shapes/lines.h"

#include <optional>

namespace tarvok {

class TMyLinkLine : public TMyLine {
public:
    explicit TMyLinkLine(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyLinkLine"); }

    // ---- ends ----
    int32_t StartSpNo() const { return FStartSpNo; }
    int32_t StartSpPtId() const { return FStartSpPtId; }
    int32_t EndSpNo() const { return FEndSpNo; }
    int32_t EndSpPtId() const { return FEndSpPtId; }
    // Plain stores of an end; keeping the other shape's LinkShapesNo in step is the
    // caller's business.
    void SetStart(int32_t SpNo, int32_t SpPtId);
    void SetEnd(int32_t SpNo, int32_t SpPtId);

    // The shape at each end, null when the end is free or names no shape of the drawing.
    TMyShape* GetStartShape() const;
    TMyShape* GetEndShape() const;
    // The link point an end sits on (drawing units); none when the end is free or names a
    // shape or link point that is not there. Such an end is treated as free everywhere.
    std::optional<TMyPoint> StartLinkPoint() const;
    std::optional<TMyPoint> EndLinkPoint() const;
    // Screen units: the attached link point x Zoom, else the first (last) point x Zoom;
    // (0, 0) for a free end of a line without points.
    TMyPoint GetStartPoint() const;
    TMyPoint GetEndPoint() const;

    // Free an end (or both); the shapes' LinkShapesNo are left as they are.
    void RemoveSrcLink() { SetStart(-1, -1); }
    void RemoveDestLink() { SetEnd(-1, -1); }
    void RemoveAllLink()
    {
        RemoveSrcLink();
        RemoveDestLink();
    }
    // Free an end on both sides: the shape it was on no longer lists the line, unless the
    // other end is still on that shape.
    void DetachSrcLink() { moveEnd(true, -1, -1); }
    void DetachDestLink() { moveEnd(false, -1, -1); }

    // Attach the start (end) to link point AShapeLinkPtID of the shape with id AShapeId,
    // on both sides, and re-route the line between its ends. False, and nothing changed,
    // for an unknown shape, an index outside its link points, or a line that is not in
    // the drawing (its number would name another shape).
    bool CreateSrcLink(int AShapeId, int AShapeLinkPtID);
    bool CreateDestLink(int AShapeId, int AShapeLinkPtID);

    // Orthogonal (routed in horizontal and vertical legs) or free (straight between the
    // user's points). To free: only the first and the last point stay. To orthogonal: the
    // line is routed between its ends and follows its shapes whole again.
    TLinkLineDrawStyle LinkLineDrawStyle() const { return FLinkLineDrawStyle; }
    void SetLinkLineDrawStyle(TLinkLineDrawStyle v);
    // The style as a file holds it: the points read with it stay as they were stored.
    void SetStoredLinkLineDrawStyle(TLinkLineDrawStyle v) { FLinkLineDrawStyle = v; }

    // 2 (vertical) when the rise is larger than the run, else 1 (horizontal).
    static int GetSegmentDirection(TMyPoint A, TMyPoint B);

    // ---- route clean-up (link_cleanup.cpp) ----
    // Repeated points go; bends and jogs of at most kJogLimit drawing units are
    // straightened (not when both ends are attached and the route has at most four
    // points); a route of at most two points between two attached ends that misses
    // them is rebuilt as a two-bend route. Attached ends never move. The result is a
    // fixed point: cleaning it again changes nothing.
    static constexpr double kJogLimit = 10.0;
    static TArrMyPoint CleanUpRoutePoints(TArrMyPoint Points, std::optional<TMyPoint> StartLink,
                                          std::optional<TMyPoint> EndLink);
    // The clean-up of this line's points; the line is not changed.
    TArrMyPoint CleanedRoute() const;
    // Stores the cleaned route; true when the points changed.
    bool CleanUpRoute();
    void NormalizeBeforePaint() override { CleanUpRoute(); }

    // ---- painting (link_line_paint.cpp) ----
    // The cleaned route with jumps over the vertical legs of other wires (when the drawing
    // asks for them), arrow heads and the information text. The line is not changed.
    void Draw(TCanvas& MyCanvas) override;
    TRect GetPaintedBounds(const TCanvas& ACanvas) const override;
    // Jump radius in whole screen pixels.
    int JumpRadiusInZoom() const;

    bool IsCreateComplete(TMouseButton Button, TPoint ReleasePoint) override;

    // ---- editing by mouse (link_line_edit.cpp) ----
    // Handles: every point (0 .. count - 1) and, for an orthogonal route, the middle of
    // every segment (count + i); the later of two that overlap wins. None while rotating.
    int InWhichHot(TPoint Apoint) override;
    // Drawn whatever the drawing's HotShow is: squares at the ends (every point of a free
    // line), diamonds at the bends, squares without outline at the segment middles.
    void DrawHots(TCanvas& ACanvas) override;
    // crSizeAll over a point, crSizeNS / crSizeWE over a horizontal / vertical segment;
    // while drawing or reshaping, crOverLinkLine over another wire's segment.
    TCursor GetMouseCursor(int X, int Y) override;
    // Reshapes by SelectedHotId: an end re-attaches where it is dropped (or comes loose), a
    // bend or a segment moves with its neighbours following so that the route stays
    // orthogonal; next to an attached end a pair of bends is put in first, so the end stays
    // on its link point. A handle that no longer fits the points changes nothing.
    void ResizeByHot(TMyPoint From, TMyPoint To) override;
    // The same change on a copy, drawn from the moved handle to the points beyond its
    // neighbours.
    void DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To) override;
    // Moved alone, the line takes the link points under its ends or comes loose; moved
    // with other shapes it keeps its ends.
    void MoveBy(double dx, double dy) override;
    // The routed preview from the start to the mouse (free style: a straight band); the
    // route is stored in the line, and drawing it again erases the previous one.
    void DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To) override;
    // How many handles the line has now.
    int HandleCount() const;
    // Puts each attached end exactly on its link point; the neighbour follows across the
    // end's leg, so that the leg stays straight.
    void PinAttachedEnds();
    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;
    void RenumberRelations(const std::vector<int32_t>& newNo) override;
    void PrefetchRelations() const override;

    // The route is rebuilt whole when an attached shape moves, until the user drags a bend.
    bool IsAutoMode = true;
    // Radius of the jump arcs, drawing units.
    int32_t R = 8;

protected:
    int32_t FEndSpNo = -1;
    int32_t FEndSpPtId = -1;
    TLinkLineDrawStyle FLinkLineDrawStyle = TLinkLineDrawStyle::lldsHV;
    int32_t FStartSpNo = -1;
    int32_t FStartSpPtId = -1;

private:
    // Puts one end on (SpNo, SpPtId) and keeps the LinkShapesNo of the old and the new
    // shape in step.
    void moveEnd(bool AtStart, int32_t SpNo, int32_t SpPtId);
    bool createLink(bool AtStart, int AShapeId, int AShapeLinkPtID);
    // Routes the line between its ends (no XOR preview).
    void routeBetweenEnds();
    bool isInDrawing() const;
    // The zoomed points after dragging handle AHandle by d (zoomed pixels), with the bends
    // put in next to attached ends; AFirst..ALast are the points the change reaches.
    bool ReshapedPoints(int AHandle, TMyPoint d, bool StartAttached, bool EndAttached, TArrMyPoint& W, int& AFirst,
                        int& ALast) const;
    // One horizontal leg P -> Q (drawing units) with its jumps.
    void drawJumpingSegment(TCanvas& ACanvas, TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const;
};

// What a drawing without a router of its own does for RouteLinkLine (screen units in):
// free style: the line becomes Start, End; orthogonal: Start and the legs of
// MakeOrthoRoute towards End in the direction RouteType, with no legs out of the end
// shapes and no detours, and the centre and text point follow the new points.
void RouteLinkLineDirect(TMyLinkLine& ALine, TMyPoint StartPoint, TMyPoint EndPoint, Tdirections RouteType);

// The search of FindLinkLineAtPoint over every connection line of the drawing (hidden ones
// too) other than Excluded, in list order: a point (drawing units) strictly inside the
// span of a vertical segment and within HotSize of its X snaps onto that X; for a
// horizontal segment the same across. Segment ends never match.
int FindLinkLineSegment(const TShapeHost& AHost, TMyPoint& P, TMyLinkLine*& ALine, const TMyShape* Excluded);

} // namespace tarvok
