// Drawing a shape with a drawing tool (lines, rectangles, ellipses, arcs, texts, pictures,
// curves, free lines, connection lines): each press adds the shape's next point, the
// rubber band follows the mouse, and the shape joins the drawing once it says it is
// complete (one undo step). Until then the gesture owns it; Esc or another tool drops it.
#pragma once

#include "engine/control/mouse/gesture.h"

#include <memory>

namespace tarvok {

class TMyBLine;

class TDrawShapeGesture final : public TGesture {
public:
    using TGesture::TGesture;
    ~TDrawShapeGesture() override;
    void Down(TShiftState Shift, int X, int Y) override;
    void Move(TShiftState Shift, int& X, int& Y) override;
    void Drag(TShiftState Shift, int X, int Y) override;
    void Up(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Cancel() override;
    TMyShape* Creating() const override { return m_shape.get(); }

private:
    bool freeLine() const;
    void splineDown(TMyBLine& ASpline, TCanvas& ACanvas);
    void complete(TMouseButton Button, TShiftState Shift, TPoint Release);
    void enterText(TMyShape* AShape);
    void fitTextBox(TMyShape* AShape);

    std::unique_ptr<TMyShape> m_shape;
};

} // namespace tarvok
