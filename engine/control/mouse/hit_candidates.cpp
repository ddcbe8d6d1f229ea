/*
 * Narrows a click or an area to the top-level shapes whose kept bounds lie near it, then widens
 * those to their whole trees. The roots are indexes into the drawing's shape list, so they hold
 * only while that list is unchanged.
 */
#include "engine/control/mouse/hit_candidates.h"

#include "engine/control/mycad.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/shapes/shape_tree.h"

#include <algorithm>

namespace tarvok {

int ClickMargin(const TMyCAD& ACad) { return 32 + 2 * ACad.HotSize(); }

bool KeptRootsNear(const TMyCAD& ACad, TPoint APoint, std::vector<uint32_t>& AOut)
{
    return ACad.PaintCache().Near(APoint, ClickMargin(ACad), ACad.Zoom(), ACad.MyShapes().size(), AOut);
}

bool KeptRootsIn(const TMyCAD& ACad, const TRect& AArea, std::vector<uint32_t>& AOut)
{
    const TPaintCache& cache = ACad.PaintCache();
    // Bounds kept for another zoom or another number of shapes do not answer for this drawing.
    if (!cache.IsValid() || cache.Count() != ACad.MyShapes().size() || cache.Key().Zoom != ACad.Zoom())
        return false;
    cache.Query(AArea, AOut);
    return true;
}

std::vector<TMyShape*> TreesOf(const TMyCAD& ACad, const std::vector<uint32_t>& ARoots)
{
    const TShapeList& shapes = ACad.MyShapes();
    std::vector<TMyShape*> out;
    for (uint32_t no : ARoots) {
        TMyShape* root = shapes[no].get();
        out.push_back(root);
        if (root->HasChildShapes())
            for (TMyShape* d : CollectDescendants(ACad, *root, TTreeOrder::ParentFirst))
                out.push_back(d);
    }
    // Sorting by number puts repeated pointers side by side, where std::unique can drop them.
    std::sort(out.begin(), out.end(), [](const TMyShape* a, const TMyShape* b) { return a->ShapeNo < b->ShapeNo; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace tarvok
