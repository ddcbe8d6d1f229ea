// A drawing the wire benchmarks share: N four-point symbols in a grid joined by 2.5 N wires
// that cross, as a busy installation plan has them.
#pragma once

#include <vector>

namespace tarvok {

class TMyCAD;
class TMyShape;

// Returns the symbols in the order they were added; the wires are counted by WiredGridWires.
std::vector<TMyShape*> BuildWiredGrid(TMyCAD& cad, int n, int cols);
int WiredGridWires(int n);

} // namespace tarvok
