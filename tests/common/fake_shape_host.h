// A drawing stand-in for shape tests: settable view values and a plain list of shapes,
// numbered by position, so a shape class can be checked without the drawing control.
#pragma once

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_tree.h"

#include <memory>
#include <vector>

namespace tarvok::testing {

// The view getters return public fields, so a test changes what a shape sees by assigning one. The
// list owns the shapes through pointers, so a reference from Add stays good while later shapes are
// added. Nothing here renumbers, so taking a shape out of the middle would break the numbering.
class TFakeShapeHost : public TShapeHost {
public:
    double zoom = 1.0;
    int hotSize = 4;
    int ppi = 96;
    TUnits unit = TUnits::mm;
    double ratio = 1.0;
    int rotateConstraint = 0;
    TXYMode xyMode = TXYMode::Mode0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    TDrawTool tool = TDrawTool::SpSelecting;
    TActionTools action = TActionTools::dtSelecting;
    TPen pen;
    TBrush brush;
    TFont font;
    bool loading = false;
    int repaints = 0;
    std::vector<std::unique_ptr<TMyShape>> shapes;

    // Appends a shape of class T with number and id set to its position.
    template <typename T = TMyShape>
    T& Add(TArrMyPoint points = {})
    {
        auto s = std::make_unique<T>(this);
        T& ref = *s;
        // The size is read before the shape is appended, so the third shape gets 2, the index
        // GetShapeByNo looks up.
        ref.ShapeNo = int(shapes.size());
        ref.ShapeId = int(shapes.size());
        ref.ThePoints = std::move(points);
        // Worked out once, after the points are in; nothing here updates it when a test changes
        // them later.
        ref.CenterPoint = ref.ComputeCenterPoint(4);
        shapes.push_back(std::move(s));
        return ref;
    }
    // Makes `child` a child of `parent` on both sides.
    static void Adopt(TMyShape& parent, TMyShape& child)
    {
        // The links are numbers, not pointers, so both shapes need theirs first. A former parent's
        // list is left alone, and a second call would list the child twice.
        parent.ChildShapesNo.push_back(uint32_t(child.ShapeNo));
        child.ParentShapeNo = parent.ShapeNo;
    }

    double Zoom() const override { return zoom; }
    int HotSize() const override { return hotSize; }
    int PPI() const override { return ppi; }
    TUnits TheUNIT() const override { return unit; }
    double Ratio() const override { return ratio; }
    int RotateConstraintDegree() const override { return rotateConstraint; }
    TXYMode XYMode() const override { return xyMode; }
    int PixelWidth() const override { return pixelWidth; }
    int PixelHeight() const override { return pixelHeight; }
    TDrawTool ShapeTool() const override { return tool; }
    TActionTools ActionTool() const override { return action; }
    const TPen& Pen() const override { return pen; }
    const TBrush& Brush() const override { return brush; }
    const TFont& Font() const override { return font; }
    TPenStyleJoinType PenStyleJoinType() const override { return TPenStyleJoinType::psjtMITER; }
    TPenStyleEndCapType PenStyleEndCapType() const override { return TPenStyleEndCapType::psectFLAT; }
    bool DragEnable() const override { return false; }
    bool ResizeEnable() const override { return false; }
    bool RotateEnable() const override { return false; }
    bool HotShow() const override { return false; }
    bool ShowHotLink() const override { return true; }
    TLinkLineDrawStyle LinkLineDrawStyle() const override { return TLinkLineDrawStyle::lldsFree; }
    bool IsLoading() const override { return loading; }
    int GetShapesCount() const override { return int(shapes.size()); }
    TMyShape* GetShapeByNo(int n) const override
    {
        // With three shapes, 0 to 2 are found; -1 and 3 give null.
        return n >= 0 && size_t(n) < shapes.size() ? shapes[size_t(n)].get() : nullptr;
    }
    TMyShape* GetShapeByID(int id) const override
    {
        // Searched rather than indexed, so a shape is still found after a test gives it another
        // id; of two with the same id the earlier wins.
        for (const auto& s : shapes)
            if (s->ShapeId == id)
                return s.get();
        return nullptr;
    }
    TMyRect GetShapesLTRBInZoom(const std::vector<TMyShape*>& list) const override
    {
        // The bounds are taken unzoomed, then scaled: at zoom 2 a left edge of 10 comes back as
        // 20.
        TMyRect r = ShapesPointBounds(list);
        return {float(r.Left * zoom), float(r.Top * zoom), float(r.Right * zoom), float(r.Bottom * zoom)};
    }
    TMyShape* GetTopParentShape(TMyShape* s) const override { return TopParentOf(*this, s); }
    bool IsVisibleLayerByID(int) const override { return true; }
    void FlipHoriz(TMyShape* s) override { flipTree(s, true); }
    void FlipVert(TMyShape* s) override { flipTree(s, false); }
    void ShapeRenamed(TMyShape&, const QString&) override {}
    void Repaint() override { ++repaints; }

private:
    void flipTree(TMyShape* s, bool horizontal)
    {
        if (!s)
            return;
        // The lock is tested shape by shape: a locked descendant is skipped and the loop goes on.
        for (TMyShape* d : CollectDescendants(*this, *s, TTreeOrder::ChildrenFirst))
            if (!d->Locked())
                horizontal ? d->FlipHoriz() : d->FlipVert();
        // The loop covers descendants only, so the shape itself is flipped here, last. If it is
        // locked, its unlocked descendants have been flipped all the same.
        if (!s->Locked())
            horizontal ? s->FlipHoriz() : s->FlipVert();
    }
};

} // namespace tarvok::testing
