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
};

// Defaults of a drawing with no shapes, for a shape made without an owner.
TShapeHost& DetachedShapeHost();

} // namespace tarvok
