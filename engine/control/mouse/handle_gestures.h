// The gestures a press on a selected shape's handle starts: resizing by the handle,
// rotating about the top-level shape's centre, and moving the caption point. Each shows
// its outline in XOR while the mouse moves and changes the shape once, on the release,
// with one undo step; a click that moves nothing leaves no step.
#pragma once

#include "engine/control/mouse/gesture.h"

namespace tarvok {

class THandleResizeGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Begin() override;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Cancel() override;

private:
    bool m_shown = false;   // the outline is on the overlay: the next one erases it first
    TPoint m_pressPt;       // the handle's point at the press
};

class THandleRotateGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Begin() override { m_shown = false; }
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Cancel() override;

private:
    bool m_shown = false;
};

class TCaptionMoveGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Begin() override { m_shown = false; }
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Cancel() override;

private:
    bool m_shown = false;
};

} // namespace tarvok
