// What a shape may ask of the drawing that owns it. The drawing control implements it;
// tests use a small fake, so shape classes are built and checked without a control.
// Relations between shapes are numbers; a shape resolves them only through this interface.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"
#include "platform/gdi/gdi_objects.h"

#include <QString>
#include <vector>

namespace tarvok {

class TCanvas;
class TLinkCrossingScope;
class TLinkCrossings;
class TMyLinkLine;
class TMyShape;

class TShapeHost {
public:
    virtual ~TShapeHost() = default;

    // View: zoom (screen = drawing x Zoom), handle size, measuring and axis mode.
    virtual double Zoom() const = 0;
    virtual int HotSize() const = 0;
    virtual int PPI() const = 0;
    virtual TUnits TheUNIT() const = 0;
    virtual double Ratio() const = 0;
    virtual int RotateConstraintDegree() const = 0;
    virtual TXYMode XYMode() const = 0;
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;

    // Current tool and the action state it gives.
    virtual TDrawTool ShapeTool() const = 0;
    virtual TActionTools ActionTool() const = 0;

    // Defaults a new shape copies.
    virtual const TPen& Pen() const = 0;
    virtual const TBrush& Brush() const = 0;
    virtual const TFont& Font() const = 0;
    virtual TPenStyleJoinType PenStyleJoinType() const = 0;
    virtual TPenStyleEndCapType PenStyleEndCapType() const = 0;
    virtual bool DragEnable() const = 0;
    virtual bool ResizeEnable() const = 0;
    virtual bool RotateEnable() const = 0;
    virtual bool HotShow() const = 0;
    virtual bool ShowHotLink() const = 0;
    virtual TLinkLineDrawStyle LinkLineDrawStyle() const = 0;
    // Arrow heads a new line takes, and whether a line drawn between two line ends joins
    // them; a drawing without these settings answers a new control's values.
    virtual int ArrowAngle() const { return 10; }
    virtual uint8_t ArrowLength() const { return 30; }
    virtual uint8_t ArrowOffset() const { return 0; }
    virtual TArrowStyle ArrowStyle() const { return TArrowStyle::ANone; }
    // The mode a new arc starts in.
    virtual TArcMode ArcMode() const { return TArcMode::amCircle; }
    virtual bool MergeLineShape() const { return false; }

    // True while a drawing file is read: style changes are then not handed to children.
    virtual bool IsLoading() const = 0;

    // The shape list, by number (z-order) and by id; null outside the list.
    virtual int GetShapesCount() const = 0;
    virtual TMyShape* GetShapeByNo(int AShapeNo) const = 0;
    virtual TMyShape* GetShapeByID(int ShapeId) const = 0;
    virtual TMyRect GetShapesLTRBInZoom(const std::vector<TMyShape*>& AShapes) const = 0;
    virtual TMyShape* GetTopParentShape(TMyShape* AShape) const = 0;

    // Layers.
    virtual bool IsVisibleLayerByID(int LayerId) const = 0;

    // Mirroring a shape goes through the drawing: it walks the children, skips locked
    // shapes, records the undo step and re-routes attached lines.
    virtual void FlipHoriz(TMyShape* AShape) = 0;
    virtual void FlipVert(TMyShape* AShape) = 0;

    // A shape's component name changed; the drawing keeps its name index in step.
    virtual void ShapeRenamed(TMyShape& AShape, const QString& OldName) = 0;

    virtual void Repaint() = 0;
    // One shape changed how it paints (its setters say so); the drawing need measure
    // only that shape's tree again.
    virtual void ShapeChanged(const TMyShape&) { Repaint(); }

    // ---- painting ----
    // Whether the printer in use prints black and white only (shapes then print in grey).
    virtual bool IsMonochromePrinter() const { return false; }
    // The control's own canvas between paints, where marks that follow the mouse go (they
    // are drawn in self-inverting modes); null when the drawing has none.
    virtual TCanvas* ControlCanvas() { return nullptr; }
    // Where the mark of the highlighted link point goes: the control's canvas, or a layer
    // of it that the control can drop when it forgets the highlight.
    virtual TCanvas* HotLinkCanvas() { return ControlCanvas(); }
    // The highlighted link point: its shape (none: null) and index (-1: none).
    virtual TMyShape* HotLinkShape() const { return nullptr; }
    virtual int HotLinkId() const { return -1; }
    virtual void SetHotLink(TMyShape* /*AShape*/, int /*AId*/) {}
    // The top-level shapes the current paint draws, in z-order.
    virtual const TMyShapeNo& WillDrawShapesNo() const;

    // ---- connection lines (link_host.cpp, link_crossings.cpp) ----
    // Whether connection lines jump where they cross; a new drawing says yes.
    virtual bool CrossLine() const { return true; }
    // The vertical legs that connection lines jump over, gathered once for the paint in
    // progress (the innermost open TLinkCrossingScope); null: each line looks for them in
    // the drawing itself.
    virtual const TLinkCrossings* LinkCrossings() const;
    // Rebuilds ALine's points between StartPoint and EndPoint (screen units), the shapes
    // at the ends given (null: a free end), starting in the direction RouteType. ACanvas,
    // when given, shows the orthogonal route being built in XOR; callers that repaint
    // afterwards pass none. A drawing without a router of its own routes directly
    // (RouteLinkLineDirect): no legs out of the shapes, no detours.
    virtual void RouteLinkLine(TCanvas* ACanvas, TMyLinkLine& ALine, TMyShape* StartShape, TMyPoint StartPoint,
                               TMyShape* EndShape, TMyPoint EndPoint, Tdirections RouteType);
    // The first segment of a connection line other than Excluded that passes within
    // HotSize of P (drawing units): its index, with ALine set and P moved onto the
    // segment; -1, ALine null and P unchanged when there is none.
    virtual int FindLinkLineAtPoint(TMyPoint& P, TMyLinkLine*& ALine, const TMyShape* Excluded);
    // Splits ALine at P (drawing units, on segment Segment) into two lines that both end on
    // link point 0 of AJunction, which lists them. A drawing that cannot add shapes leaves
    // everything as it is and answers false.
    virtual bool SplitLinkLineAtShape(TMyPoint P, TMyLinkLine& ALine, TMyShape& AJunction, int Segment);
    // Puts end AEnd (0 start, 1 end) of ALine on the link point under APoint (screen units)
    // or frees it, on both sides; a drawing without link points frees it.
    virtual void AttachLinkLineEnd(TMyLinkLine& ALine, int AEnd, TPoint APoint);
    // How many shapes are selected; a shape moved alone behaves otherwise than one moved
    // with others.
    virtual int GetSelectedShapesCount() const { return 0; }

private:
    friend class TLinkCrossingScope;
    TLinkCrossingScope* m_crossingScope = nullptr;
};

// Defaults of a drawing with no shapes, for a shape made without an owner.
TShapeHost& DetachedShapeHost();

} // namespace tarvok
