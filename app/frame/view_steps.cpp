#include "app/frame/view_steps.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {
constexpr double kZooms[kZoomEntries] = {0.25, 0.5, 1, 1.5, 2, 4, 8, 16};
// The snap step is stored in a byte.
constexpr int kMaxSnap = 255;
} // namespace

double ZoomOfIndex(int index) { return kZooms[std::clamp(index, 0, kZoomEntries - 1)]; }

int SteppedZoomIndex(double zoom, int direction)
{
    if (direction > 0) {
        for (int i = 0; i < kZoomEntries; ++i)
            if (kZooms[i] > zoom)
                return i;
    } else {
        for (int i = kZoomEntries - 1; i >= 0; --i)
            if (kZooms[i] < zoom)
                return i;
    }
    return -1;
}

TViewSteps GridAndSnapSteps(double zoom, double gridScale, int snapFactor)
{
    int g = zoom < 1 ? 10 : int(std::trunc(zoom * 10));
    const double scaled = std::trunc(g * gridScale);
    g = std::isfinite(scaled) ? int(std::clamp(scaled, 0.0, 1e6)) : 0;
    int snap = 0;
    switch (snapFactor) {
    case 2: snap = g / 2; break;
    case 5: snap = g / 5; break;
    case 10: snap = g / 10; break;
    default: snap = g - 1; break;
    }
    // The control keeps a snap step only below the grid step, and a byte holds it: a step
    // outside that range would be cut to its low byte or refused.
    const int most = std::min(kMaxSnap, g - 1);
    return {g, most < 1 ? 0 : std::clamp(snap, 1, most)};
}

} // namespace tarvok
