// Align to the grid: lines and dimension lines have each point put on the grid on its own,
// link points their centre, every other shape moves whole with its first point on the grid.
#pragma once

#include <vector>

namespace tarvok {

class TMyCAD;
class TMyShape;

// Puts the shapes on the control's grid as one undo step, re-routes the wires attached to
// them and repaints. Locked shapes stay, as a move leaves them. False, with no step and no
// repaint, when nothing moved (no shapes, all on the grid or locked, a grid step of 0).
bool AlignShapesToGrid(TMyCAD& cad, const std::vector<TMyShape*>& shapes);

} // namespace tarvok
