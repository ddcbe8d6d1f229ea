// What every gesture of the drawing control shares about the press under way: whether the
// left button is down, where the press started (or the point the gesture works from) and
// where the mouse was last, and the shapes a click or the hover picked.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <QString>

namespace tarvok {

class TMyShape;

struct TMouseState {
    bool Down = false;
    TPoint OrgPt;
    TPoint MovPt;
    // A smaller shape inside the pressed selected one: a click without a move selects it.
    TMyShape* SmallShape = nullptr;
    // The shape under the pointer while no button is held, and the hint last shown for it.
    TMyShape* HoverShape = nullptr;
    QString Hint;

    void Forget(const TMyShape* s)
    {
        if (SmallShape == s)
            SmallShape = nullptr;
        if (HoverShape == s)
            HoverShape = nullptr;
    }
};

} // namespace tarvok
