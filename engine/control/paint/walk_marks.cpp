// A tree drawn through the walk marks, so that paints and prints draw each shape once.
#include "engine/control/paint/walk_marks.h"

#include "engine/shapes/shape.h"
#include "platform/gdi/canvas.h"

namespace tarvok {

// A tree not yet visited in the current walk: visible children first, each once. The
// caller starts the walk, once for a paint, once per root for a print.
void TWalkMarks::DrawTree(TCanvas& ACanvas, const std::vector<std::unique_ptr<TMyShape>>& AShapes, TMyShape& ARoot)
{
    if (!FirstVisit(ARoot.ShapeNo))
        return;
    // Each shape starts from the same canvas state, whatever was drawn before it.
    TCanvasStateSaver one(ACanvas);
    struct Frame {
        TMyShape* Shape;
        size_t Next;
    };
    std::vector<Frame> stack{{&ARoot, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.Next < top.Shape->ChildShapesNo.size()) {
            const uint32_t childNo = top.Shape->ChildShapesNo[top.Next++];
            TMyShape* child = childNo < AShapes.size() ? AShapes[childNo].get() : nullptr;
            if (child && child->Visible() && FirstVisit(child->ShapeNo))
                stack.push_back({child, 0});
            continue;
        }
        TMyShape* done = top.Shape;
        stack.pop_back();
        done->Draw(ACanvas);
    }
}

} // namespace tarvok
