// Resizing a shape with its whole tree about one of the nine reference points of its
// frame, in the frame's own turned axes, as the transform command does.
#pragma once

#include "engine/shapes/geometry.h"

#include <optional>

namespace tarvok {

class TMyCAD;
class TMyShape;

// The frame of the shape in its own axes (turned back by its angle about its centre), in
// drawing units.
TMyRect TransformOwnFrame(const TMyShape& shape);

// Scales the shape and every descendant by sx, sy about the reference point (0..8) of
// its frame; locked shapes and those that may not be resized keep their size. False, and
// nothing changed, for a locked or fixed-size shape or an item outside 0..8. Records no
// undo step and does not repaint.
bool TransformShapeTree(TMyCAD& cad, TMyShape& shape, double sx, double sy, int item);

} // namespace tarvok
