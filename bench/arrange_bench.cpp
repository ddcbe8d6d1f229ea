// Align to the grid with every shape of a wired drawing selected, as after Ctrl+A: the
// symbols move whole, each wire moves by its first point and is routed again once.
#include "app/panels/grid_align.h"
#include "engine/control/mycad.h"
#include "page_faults.h"
#include "wired_grid.h"

#include <benchmark/benchmark.h>

namespace tarvok {
namespace {

// Symbols and wires together make n shapes.
void BM_Arrange_Grid(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int symbols = n * 2 / 7; // 2.5 wires a symbol
    TMyCAD cad;
    BuildWiredGrid(cad, symbols, 40);
    cad.SelectAllShapes();
    const std::vector<TMyShape*> all = cad.GetSelectedShapes();
    // A user who aligns a drawing has worked on it: the undo list is full, and each step
    // recorded lets the oldest go. Without this the smaller drawing (many iterations) was
    // timed with a full list and the larger one (a few) with a list still growing, every
    // step of it in memory fresh from the system.
    for (int i = 0; i < int(cad.UndoRedoSize()); ++i) {
        for (TMyShape* s : all)
            cad.MoveShapeTree(s, 7, -3);
        AlignShapesToGrid(cad, all);
    }
    TPageFaults faults;
    for (auto _ : state) {
        state.PauseTiming();
        // Off the grid again, wires and all.
        for (TMyShape* s : all)
            cad.MoveShapeTree(s, 7, -3);
        state.ResumeTiming();
        faults.Start();
        benchmark::DoNotOptimize(AlignShapesToGrid(cad, all));
        faults.Stop();
    }
    state.counters["shapes"] = double(all.size());
    faults.Report(state);
}
BENCHMARK(BM_Arrange_Grid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
