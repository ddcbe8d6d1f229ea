// Moving the selection by mouse: the outlines follow the pointer (snapped, confined to the
// control, along the drag mode's axis) and the release moves the shapes for good, one undo
// step, the wires on them re-routed once.
#pragma once

#include "engine/control/mouse/gesture.h"

namespace tarvok {

class TMoveDragGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Cancel() override { DropPreviews(); }

private:
    bool movable() const;
    // Corrects (X, Y) so that the selection's bounds moved by it meet the grid or a shape.
    void snapSelection(int dx, int dy, int& X, int& Y);
};

// Dragging the whole drawing (of the current layer, unless every layer is edited): the
// outlines follow the pointer and the release moves every top-level shape.
class TDragWholeGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Cancel() override { DropPreviews(); }

private:
    std::vector<TMyShape*> shapes() const;
};

} // namespace tarvok
