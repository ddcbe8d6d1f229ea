// One mouse gesture of the drawing control: a small state machine with a press, the moves
// and the release, owned by the control. The tool chooses the gesture that takes a press
// (selecting, drawing a shape, the point tools, dragging the whole drawing); a press on
// the selection may hand over to a gesture of its own (moving, resizing, rotating, moving
// the caption point) until the release. What ActionTool() reports is the action of the
// gesture that runs.
//
// A new gesture is a class derived from TGesture plus its row in gesture_table.cpp.
#pragma once

#include "engine/control/mouse/mouse_input.h"
#include "engine/control/mouse/mouse_state.h"
#include "engine/control/undo/undo.h"
#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"

#include <memory>
#include <vector>

namespace tarvok {

class TCanvas;
class TMyCAD;
class TMyLinkLine;
class TMyShape;

class TGesture {
public:
    TGesture(TMyCAD& ACad, TActionTools AAction) : Cad(ACad), FAction(AAction) {}
    virtual ~TGesture() = default;
    TGesture(const TGesture&) = delete;
    TGesture& operator=(const TGesture&) = delete;

    TActionTools Action() const { return FAction; }

    // A press was handed over to this gesture (see StartPress).
    virtual void Begin() {}
    // The left button went down at (X, Y); the press points are set already.
    virtual void Down(TShiftState, int, int) {}
    // Every move of the mouse, held button or not, before the coordinates are shown. A
    // gesture that snaps the point leaves it snapped: the coordinates shown and the drag
    // that follows take it so.
    virtual void Move(TShiftState, int&, int&) {}
    // A move with the left button held, after the coordinates are shown.
    virtual void Drag(TShiftState, int, int) {}
    virtual void Up(TMouseButton, TShiftState, int, int) {}
    // The gesture is left before its end (another tool was chosen): its previews go, and
    // the drawing and the undo list stay as they are.
    virtual void Cancel() {}
    // The shape the gesture is creating, not yet in the drawing; none for most.
    virtual TMyShape* Creating() const { return nullptr; }

protected:
    TMyCAD& Cad;

    // The control's own state the gestures work on.
    TMouseState& Mouse();
    TMyShape*& WorkingShape();
    // Hands the press over to the gesture of that action until the release.
    void StartPress(TActionTools AAction);
    // The press gesture is over; the tool's gesture takes the next press.
    void EndPress();
    // The drawing tool returns to selecting without the rest of choosing a tool.
    void ReturnToSelecting();
    // Repaints what the window shows after a change of the selection only.
    void RepaintView();
    // Repaints after the trees of AMoved moved (and their wires were re-routed).
    void RepaintMoved(const std::vector<TMyShape*>& AMoved);
    // After a gesture that added or re-shaped wires alone.
    void RepaintWires();
    // The handle's own point in pixels (see TMyCAD::handlePointInZoom).
    TMyPoint HandlePointInZoom(const TMyShape* AShape) const;
    bool FinishLinkLineByMouse(TMyLinkLine& ALine, TPoint ReleasePoint);
    // The dotted XOR pen of selection rectangles and dragged outlines.
    void SetDragOutlinePen(TCanvas& ACanvas) const;
    // Takes every preview off the control.
    void DropPreviews();
    // The shape the gesture works on, with the control's canvas readied for its XOR outline
    // (the rubber-band pen); null, and the canvas left alone, when there is none.
    TMyShape* OutlineTarget(TCanvas*& ACanvas);

private:
    TActionTools FAction;
};

// The gesture of an action, made for that control; none for dtClose.
std::unique_ptr<TGesture> MakeGesture(TActionTools AAction, TMyCAD& ACad);
// The action a tool starts in.
TActionTools ActionOfTool(TDrawTool ATool);

} // namespace tarvok
