// A polygon's area as the pixels it covers, counted row by row without an image of its
// size: the time grows with its height in pixels, the fresh memory stays a few megabytes up
// to where the count turns to the estimate (a square of 200,000 units is counted exactly).
#include "page_faults.h"

#include "engine/control/mycad.h"
#include "engine/shapes/lines.h"

#include <benchmark/benchmark.h>

namespace tarvok {
namespace {

// Argument: the square's side in thousands of units.
void BM_Meas_HugePolygonArea(benchmark::State& state)
{
    TMyCAD cad;
    auto& p = static_cast<TMyPolygon&>(*cad.CreateAddShapeByName(QStringLiteral("TMyPolygon"), nullptr));
    const float side = float(state.range(0)) * 1000;
    p.ThePoints = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    TPageFaults faults;
    for (auto _ : state) {
        faults.Start();
        benchmark::DoNotOptimize(p.CoveredPixels());
        faults.Stop();
    }
    faults.Report(state);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Meas_HugePolygonArea)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
