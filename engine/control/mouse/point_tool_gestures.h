// The point tools: a click on a handle of the one selected polyline, polygon or curve takes
// that point away, a click on a segment of a selected one adds a point there. One undo
// step per shape changed.
#pragma once

#include "engine/control/mouse/gesture.h"

namespace tarvok {

class TPointRemoveGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

class TPointAddGesture final : public TGesture {
public:
    using TGesture::TGesture;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

} // namespace tarvok
