/*
 * Spreads one set of pen and brush values over a shape, or over the shapes beneath it. The class
 * name of the shape decides the route, and each route ends in one setter helper that skips the
 * fields marked to be kept. Children are held as shape numbers, so the drawing control is asked to
 * resolve them and numbers that resolve to nothing are passed over.
 */
#include "app/panels/pen_brush_apply.h"

#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"

#include <vector>

namespace tarvok {

namespace {

void SetValues(TMyShape& s, const TPenBrushValues& v)
{
    if (v.PenWidth != kKeepValue)
        s.Pen().SetWidth(v.PenWidth);
    if (v.PenColor != kKeepValue)
        s.Pen().SetColor(v.PenColor);
    // The upper bound keeps a byte beyond the last enumerator from being cast into a style.
    if (v.PenStyle != kKeepStyle && v.PenStyle <= uint8_t(TPenStyle::psAlternate))
        s.Pen().SetStyle(TPenStyle(v.PenStyle));
    if (v.BrushColor != kKeepValue)
        s.Brush().SetColor(v.BrushColor);
    if (v.BrushStyle != kKeepStyle && v.BrushStyle <= uint8_t(TBrushStyle::bsDiagCross))
        s.Brush().SetStyle(TBrushStyle(v.BrushStyle));
}

} // namespace

void ApplyPenBrush(TMyCAD& cad, TMyShape* shape, const TPenBrushValues& values)
{
    if (!shape)
        return;
    const QString cls = shape->ClassName();
    // A TMyCombine with no children fails this test and takes the values itself further down.
    if (cls == QLatin1String("TMyCombine") && shape->HasChildShapes()) {
        for (int no : shape->ChildShapesNo)
            if (TMyShape* child = cad.GetShapeByNo(no))
                SetValues(*child, values);
        return;
    }
    if (cls != QLatin1String("TMyGroup")) {
        SetValues(*shape, values);
        return;
    }
    // Plain groups are followed to any depth; each shape is reached once, so a damaged
    // tree cannot loop.
    std::vector<char> seen(size_t(cad.GetShapesCount()), 0);
    std::vector<TMyShape*> pending{shape};
    while (!pending.empty()) {
        TMyShape* s = pending.back();
        pending.pop_back();
        if (s->ShapeNo >= 0 && size_t(s->ShapeNo) < seen.size()) {
            if (seen[size_t(s->ShapeNo)])
                continue;
            seen[size_t(s->ShapeNo)] = 1;
        }
        const QString c = s->ClassName();
        if (c == QLatin1String("TMyGroup")) {
            // Pushed in reverse because the stack pops from the back: children 4, 7 go in as 7, 4
            // and 4 is handled first.
            for (auto it = s->ChildShapesNo.rbegin(); it != s->ChildShapesNo.rend(); ++it)
                if (TMyShape* child = cad.GetShapeByNo(*it))
                    pending.push_back(child);
        } else if (c == QLatin1String("TMyCombine") && s->HasChildShapes()) {
            // Values go straight to these children without pushing them, so nothing below them is
            // visited.
            for (int no : s->ChildShapesNo)
                if (TMyShape* child = cad.GetShapeByNo(no))
                    SetValues(*child, values);
        } else {
            SetValues(*s, values);
        }
    }
}

} // namespace tarvok
