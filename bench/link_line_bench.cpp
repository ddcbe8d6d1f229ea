// One mouse move while a wire is drawn in a drawing of N symbols and 2.5 N wires: the link
// point search under the mouse, the routed rubber band from the attached start and the
// cursor the wire asks for (the search for another wire's segment).
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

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
    std::vector<TMyShape*> symbols;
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
