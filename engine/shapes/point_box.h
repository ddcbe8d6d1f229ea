// The smallest box around points and boxes given one by one, in drawing units.
#pragma once

#include "engine/shapes/geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

struct TPointBox {
    TMyRect Box;        // zeros until something was added
    bool Any = false;

    void Add(const TMyRect& r)
    {
        if (!Any) {
            Box = r;
            Any = true;
            return;
        }
        Box.Left = std::min(Box.Left, r.Left);
        Box.Top = std::min(Box.Top, r.Top);
        Box.Right = std::max(Box.Right, r.Right);
        Box.Bottom = std::max(Box.Bottom, r.Bottom);
    }
    // A point off the plane (infinite or NaN) says nothing about where the others lie.
    void AddFinite(const TMyPoint& p)
    {
        if (std::isfinite(p.X) && std::isfinite(p.Y))
            Add(TMyRect{p.X, p.Y, p.X, p.Y});
    }
};

} // namespace tarvok
