/*
 * Lets a shape that no drawing owns ask its usual questions and get fixed defaults, an empty shape
 * list and no repaint. Callers of DetachedShapeHost share one such object. The base class's
 * default list of shapes to draw, which is empty, is defined here too.
 */
#include "engine/shapes/shape_host.h"

#include "engine/shapes/shape.h"

namespace tarvok {

namespace {
// The values a new drawing control starts with, and no shapes.
class TDetachedShapeHost final : public TShapeHost {
public:
    // At 1.0 drawing units and zoomed pixels are the same numbers, which is why
    // GetShapesLTRBInZoom below can return unscaled bounds.
    double Zoom() const override { return 1.0; }
    int HotSize() const override { return 4; }
    int PPI() const override { return 96; }
    TUnits TheUNIT() const override { return TUnits::mm; }
    double Ratio() const override { return 1.0; }
    int RotateConstraintDegree() const override { return 0; }
    TXYMode XYMode() const override { return TXYMode::Mode0; }
    int PixelWidth() const override { return 0; }
    int PixelHeight() const override { return 0; }
    TDrawTool ShapeTool() const override { return TDrawTool::SpSelecting; }
    TActionTools ActionTool() const override { return TActionTools::dtClose; }
    const TPen& Pen() const override { return m_pen; }
    const TBrush& Brush() const override { return m_brush; }
    const TFont& Font() const override { return m_font; }
    TPenStyleJoinType PenStyleJoinType() const override { return TPenStyleJoinType::psjtROUND; }
    TPenStyleEndCapType PenStyleEndCapType() const override { return TPenStyleEndCapType::psectROUND; }
    bool DragEnable() const override { return true; }
    bool ResizeEnable() const override { return true; }
    bool RotateEnable() const override { return true; }
    bool HotShow() const override { return true; }
    bool ShowHotLink() const override { return true; }
    TLinkLineDrawStyle LinkLineDrawStyle() const override { return TLinkLineDrawStyle::lldsHV; }
    bool IsLoading() const override { return false; }
    int GetShapesCount() const override { return 0; }
    // Matches the count of 0: a relation number a shape still holds resolves to null here.
    TMyShape* GetShapeByNo(int) const override { return nullptr; }
    TMyShape* GetShapeByID(int) const override { return nullptr; }
    TMyRect GetShapesLTRBInZoom(const std::vector<TMyShape*>& AShapes) const override
    {
        return ShapesPointBounds(AShapes);
    }
    TMyShape* GetTopParentShape(TMyShape* AShape) const override { return AShape; }
    bool IsVisibleLayerByID(int) const override { return true; }
    // Without a drawing there are no children, undo steps or lines to follow.
    void FlipHoriz(TMyShape* AShape) override
    {
        // Calls the shape's own flip directly; SetIsFlipHorz goes through the drawing's flip and
        // would come back here.
        if (AShape && !AShape->Locked())
            AShape->FlipHoriz();
    }
    void FlipVert(TMyShape* AShape) override
    {
        if (AShape && !AShape->Locked())
            AShape->FlipVert();
    }
    void ShapeRenamed(TMyShape&, const QString&) override {}
    void Repaint() override {}

private:
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
};
} // namespace

const TMyShapeNo& TShapeHost::WillDrawShapesNo() const
{
    // Static because a reference is returned; an automatic list would be gone before the caller
    // read it.
    static const TMyShapeNo none;
    return none;
}

TShapeHost& DetachedShapeHost()
{
    // Built on the first call, so a shape made during static initialisation elsewhere still finds
    // a finished host, and later calls get the same address.
    static TDetachedShapeHost host;
    return host;
}

} // namespace tarvok
