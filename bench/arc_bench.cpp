// Hovering over a drawing of 10,000 large arcs: each mouse move hit-tests every shape, so
// an arc far from the mouse must be refused without walking its curve.
#include "engine/control/mycad.h"
#include "engine/shapes/arc.h"
#include "platform/gdi/recording_canvas.h"

#include <benchmark/benchmark.h>

using namespace tarvok;

static void BM_Arc_HoverHitTest(benchmark::State& state)
{
    TMyCAD cad;
    for (int i = 0; i < 10000; ++i) {
        const float x = float(i % 100) * 40, y = float(i / 100) * 40;
        TMyShape* arc = cad.CreateAddShapeByName(QStringLiteral("TMyElliArc"), nullptr);
        arc->ThePoints = {{x, y + 300}, {x + 300, y}, {x + 600, y + 300}};
    }
    TRecordingCanvas canvas;
    int hits = 0;
    for (auto _ : state) {
        for (const auto& s : cad.MyShapes())
            hits += s->IsClickedMe(canvas, {2000, 1500}) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Arc_HoverHitTest)->Unit(benchmark::kMillisecond);
