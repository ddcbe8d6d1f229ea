// The drawing control's gestures: made on first use, one per action, and which of them
// runs. The tool's gesture (none: the tool closes editing) takes every press, unless a
// press on the selection handed over to a gesture of its own until the release.
#pragma once

#include "engine/shapes/cad_types.h"

#include <memory>
#include <utility>
#include <vector>

namespace tarvok {

class TGesture;
class TMyCAD;

class TGestureSet {
public:
    explicit TGestureSet(TMyCAD& ACad);
    ~TGestureSet();
    TGestureSet(const TGestureSet&) = delete;
    TGestureSet& operator=(const TGestureSet&) = delete;

    // The control's gesture of that action; none for dtClose.
    TGesture* Of(TActionTools AAction);
    TGesture* Tool() const { return m_tool; }
    // The one that takes the mouse now: the press's, else the tool's.
    TGesture* Active() const { return m_press ? m_press : m_tool; }
    // The tool's gesture becomes that action's, without cancelling the one before.
    void SetTool(TActionTools AAction);
    // Cancels the running gestures and takes the tool's.
    void ChooseTool(TDrawTool ATool);
    // The press goes to the gesture of that action until the release.
    void StartPress(TActionTools AAction);
    void EndPress() { m_press = nullptr; }
    // Cancels the gesture the held button runs: the press's, else the tool's.
    void CancelHeld();

private:
    TMyCAD& m_cad;
    // Any action may have a gesture, a new one included: a few, looked up on a tool change
    // or a press handed over, never per mouse move.
    std::vector<std::pair<TActionTools, std::unique_ptr<TGesture>>> m_made;
    TGesture* m_tool = nullptr;
    TGesture* m_press = nullptr;
};

} // namespace tarvok
