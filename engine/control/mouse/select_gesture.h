// Selecting (also with the rotation handles, and browsing): a press picks the shape under
// it, a child of a selected group or a handle of the selection, and may hand over to
// moving, resizing, rotating or moving the caption point; otherwise the moves draw a
// selection rectangle and the release selects what lies inside it. Without a button held
// the shape under the pointer is the hovered one.
#pragma once

#include "engine/control/mouse/gesture.h"

namespace tarvok {

class TSelectGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Down(TShiftState Shift, int X, int Y) override;
    void Move(TShiftState Shift, int& X, int& Y) override;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool rubberBand() const { return Action() != TActionTools::dtBrowse; }
    // A press on a selected shape's hot handle or caption point: true when taken.
    bool pressOnHandle(TMyShape* AShape);
    void pressOnSelected(TMyShape* AShape, TShiftState Shift);
    void pressElsewhere(TShiftState Shift);
    void hover(int X, int Y);
    void enterLeave(TMyShape* AShape);
};

} // namespace tarvok
