/*
 * Looks gestures up by action, builds each on its first request and owns them, so the tool and
 * press pointers only borrow from one store. Both pointers may name the same gesture or none. A
 * press gesture goes before the tool's until it is cleared.
 */
#include "engine/control/mouse/gesture_set.h"

#include "engine/control/mouse/gesture.h"

#include <utility>

namespace tarvok {

TGestureSet::TGestureSet(TMyCAD& ACad) : m_cad(ACad) {}

TGestureSet::~TGestureSet() = default;

TGesture* TGestureSet::Of(TActionTools AAction)
{
    for (const auto& [action, made] : m_made)
        if (action == AAction)
            return made.get();
    std::unique_ptr<TGesture> made = MakeGesture(AAction, m_cad);
    if (!made)
        return nullptr;
    // Growth of the vector moves only the owning pointers, so gestures handed out earlier keep
    // their address.
    return m_made.emplace_back(AAction, std::move(made)).second.get();
}

void TGestureSet::SetTool(TActionTools AAction) { m_tool = AAction == TActionTools::dtClose ? nullptr : Of(AAction); }

void TGestureSet::ChooseTool(TDrawTool ATool)
{
    // A press handed over to a gesture of its own ends with the tool it began under.
    if (TGesture* press = std::exchange(m_press, nullptr))
        press->Cancel();
    if (m_tool)
        m_tool->Cancel();
    SetTool(ActionOfTool(ATool));
}

void TGestureSet::StartPress(TActionTools AAction)
{
    m_press = Of(AAction);
    if (m_press)
        m_press->Begin();
}

void TGestureSet::CancelHeld()
{
    if (TGesture* press = std::exchange(m_press, nullptr))
        press->Cancel();
    else if (m_tool)
        m_tool->Cancel();
}

} // namespace tarvok
