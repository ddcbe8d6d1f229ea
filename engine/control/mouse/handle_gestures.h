// The gestures a press on a selected shape's handle starts: resizing by the handle,
// rotating about the top-level shape's centre, and moving the caption point. Each shows
// its outline in XOR while the mouse moves and changes the shape once, on the release,
// with one undo step; a click that moves nothing leaves no step.
#pragma once

#include "engine/control/mouse/gesture.h"

namespace tarvok {

// What the handle gestures share: whether their outline is on the overlay, so that the
// next one erases it first.
class THandleGesture : public TGesture {
public:
    using TGesture::TGesture;
    void Begin() override { m_shown = false; }
    void Cancel() override
    {
        m_shown = false;
        DropPreviews();
    }

protected:
    bool m_shown = false;
};

class THandleResizeGesture final : public THandleGesture {
public:
    using THandleGesture::THandleGesture;
    void Begin() override;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TPoint m_pressPt;   // the handle's point at the press
};

class THandleRotateGesture final : public THandleGesture {
public:
    using THandleGesture::THandleGesture;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

class TCaptionMoveGesture final : public THandleGesture {
public:
    using THandleGesture::THandleGesture;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

} // namespace tarvok
