// Thin (one pixel) lines as the platform draws them: each segment leaves out its last pixel,
// so the segments of a figure meet without drawing a pixel twice (an XOR outline has no
// holes at its corners), and line styles run on from segment to segment in pixel steps.
// The pixels depend only on the end points, never on the window, so a line cut by the edge
// of a partial repaint is the same line.
#pragma once

#include <QPoint>
#include <QRect>
#include <span>
#include <vector>

namespace tarvok {

// Dashes: alternating on and off pixel counts, starting with on; empty: solid. Closed
// figures run back to their first point; open ones draw their last point when includeLast.
// Appends the pixels within window as one-pixel-high or one-pixel-wide runs.
void RasterizeThinLine(std::span<const QPoint> pts, bool closed, bool includeLast, std::span<const int> dashes,
                       const QRect& window, std::vector<QRect>& runs);

} // namespace tarvok
