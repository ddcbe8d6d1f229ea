// Re-routing after a multiple move: a drawing of N symbols in a grid joined by 2.5 N wires;
// every symbol moves at once and the wires are routed again in one call.
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

#include <benchmark/benchmark.h>

namespace tarvok {
namespace {

void BM_Route_MoveSymbols(benchmark::State& state)
{
    const int n = int(state.range(0));
    TMyCAD cad;
    cad.SetUndoRedoSize(0);
    std::vector<TMyShape*> symbols;
    const int cols = 20;
    for (int i = 0; i < n; ++i) {
        const float x = float((i % cols) * 120), y = float((i / cols) * 120);
        TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        s->ThePoints = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}};
        s->LinkPoints = {{x, y + 20}, {x + 40, y + 20}, {x + 20, y}, {x + 20, y + 40}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        symbols.push_back(s);
    }
    const int wires = n * 5 / 2;
    for (int k = 0; k < wires; ++k) {
        TMyShape* a = symbols[size_t(k % n)];
        TMyShape* b = symbols[size_t((k * 7 + 1 + k / n) % n)];
        if (a == b)
            b = symbols[size_t((k + 1) % n)];
        cad.CreateLink(QStringLiteral("W%1").arg(k), a, k % 4, b, (k + 1) % 4);
    }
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
