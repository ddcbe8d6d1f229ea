// The view rules of the zoom box, as plain functions: the zoom of each entry, where the zoom
// commands step to, and the grid and snap steps a zoom, grid scale and snap divisor give.
#pragma once

namespace tarvok {

inline constexpr int kZoomEntries = 8; // "25%" .. "1600%"

// The zoom of an entry of the zoom box; an index outside the list counts as the nearest end.
double ZoomOfIndex(int index);

// The entry the zoom commands select: the nearest one above the window's zoom
// (direction > 0) or below it; -1 beyond either end of the list, where nothing changes.
// A zoom between two entries (a starting zoom of 3) steps to the next entry, never back.
int SteppedZoomIndex(double zoom, int direction);

// Grid and snap steps in control pixels at the current zoom. Snap is 0 when the grid step
// leaves no room below it for one.
struct TViewSteps {
    int Grid = 0;
    int Snap = 0;
    bool operator==(const TViewSteps&) const = default;
};
TViewSteps GridAndSnapSteps(double zoom, double gridScale, int snapFactor);

} // namespace tarvok
