// Re-routing after a multiple move: a drawing of N symbols in a grid joined by 2.5 N wires;
// every symbol moves at once and the wires are routed again in one call.
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "wired_grid.h"

#include <benchmark/benchmark.h>

namespace tarvok {
namespace {

void BM_Route_MoveSymbols(benchmark::State& state)
{
    const int n = int(state.range(0));
    TMyCAD cad;
    cad.SetUndoRedoSize(0);
    const std::vector<TMyShape*> symbols = BuildWiredGrid(cad, n, 20);
    const int wires = WiredGridWires(n);
    double d = 7;
    for (auto _ : state) {
        for (TMyShape* s : symbols)
            s->MoveBy(d, -d / 2);
        cad.RerouteLinkLines(symbols);
        d = -d;
    }
    state.counters["wires"] = wires;
}
BENCHMARK(BM_Route_MoveSymbols)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
