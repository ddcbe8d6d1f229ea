// Re-routing after a multiple move: a drawing of N symbols in a grid joined by 2.5 N wires;
// every symbol moves at once and the wires are routed again in one call. And one wire
// created from code between two symbols of a plan, with a third in its way: it must cost
// what its route costs, whatever the size of the drawing.
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "plan_drawing.h"
#include "wired_grid.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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

void BM_Route_CreateLink(benchmark::State& state)
{
    TMyCAD cad;
    const std::vector<int> symbols = BuildPlanDrawing(cad, int(state.range(0)));
    const TPlanLayout plan(int(state.range(0)));
    // Along the first rows, from a symbol's right side to the left side of the one after
    // next: the leg runs into the symbol between them and goes round it.
    const int pairs = std::min(plan.Side - 2, 40) * std::min(plan.Side, 40);
    int k = 0;
    for (auto _ : state) {
        const int row = k / (plan.Side - 2) % plan.Side, col = k % (plan.Side - 2);
        TMyShape* from = cad.GetShapeByNo(symbols[size_t(row * plan.Side + col)]);
        TMyShape* to = cad.GetShapeByNo(symbols[size_t(row * plan.Side + col + 2)]);
        if (cad.CreateLink(QStringLiteral("W"), from, 1, to, 0) < 0)
            state.SkipWithError("no wire");
        k = (k + 1) % pairs;
    }
    state.counters["shapes"] = cad.GetShapesCount();
}
// A fixed count, so that the wires added stay few beside the drawing.
BENCHMARK(BM_Route_CreateLink)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
} // namespace tarvok
