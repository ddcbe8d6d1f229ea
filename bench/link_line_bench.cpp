// One mouse move while a wire is drawn in a drawing of N symbols and 2.5 N wires: the link
// point search under the mouse, the routed rubber band from the attached start and the
// cursor the wire asks for (the search for another wire's segment).
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "wired_grid.h"

#include <benchmark/benchmark.h>

namespace tarvok {
namespace {

void BM_LinkLine_DrawMove(benchmark::State& state)
{
    const int n = int(state.range(0));
    TMyCAD cad;
    cad.SetUndoRedoSize(0);
    cad.SetSnap(false);
    const int cols = 40;
    cad.SetPixelSize(cols * 120 + 200, (n / cols + 2) * 120);
    const std::vector<TMyShape*> symbols = BuildWiredGrid(cad, n, cols);
    const int wires = WiredGridWires(n);
    // A wire pressed on the right link point of a symbol in the middle of the drawing.
    const TMyShape* from = symbols[size_t(n / 2)];
    const TMyPoint start = from->LinkPoints[1];
    cad.SetShapeTool(TDrawTool::SpLinkLine);
    cad.MouseDown(TMouseButton::mbLeft, ssLeft, int(start.X), int(start.Y));
    int step = 0;
    for (auto _ : state) {
        // Along a row and down between the symbols, as a hand drawing a wire goes.
        const int dx = 30 + (step % 40) * 7, dy = 60 + (step % 13) * 5;
        cad.MouseMove(ssLeft, int(start.X) + dx, int(start.Y) + dy);
        ++step;
    }
    cad.CancelDrawing();
    state.counters["wires"] = wires;
}
BENCHMARK(BM_LinkLine_DrawMove)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
