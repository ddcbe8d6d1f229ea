// Curves under the mouse: the hover test over a drawing of 10,000 Bezier chains and
// splines (the control asks every shape on each move), and painting one spline.
#include "engine/control/mycad.h"
#include "engine/shapes/curves.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace tarvok;

namespace {

// The seed is fixed, so the same n gives the same drawing. Even indexes become Bezier chains and
// odd ones splines, an order BM_Curves_PaintSpline depends on.
std::unique_ptr<TMyCAD> curvesDrawing(int n)
{
    auto cad = std::make_unique<TMyCAD>();
    cad->SetPixelSize(1920, 1080);
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> x(0, 1800), y(0, 1000), d(5, 60);
    for (int i = 0; i < n; ++i) {
        TMyShape* s = cad->CreateAddShapeByName(QString::fromLatin1(i % 2 ? "TMyBLine" : "TMyPolyBezier"), nullptr);
        const float x0 = x(rng), y0 = y(rng);
        s->ThePoints.clear();
        // Seven points make two cubic pieces sharing their middle point. The step is drawn anew
        // for each k, so x need not grow: k = 1 may add 60 and k = 2 only 10, and a curve can
        // double back.
        for (int k = 0; k < 7; ++k)
            s->ThePoints.push_back({x0 + k * d(rng), y0 + d(rng)});
        s->CenterPoint = s->ComputeCenterPoint(4);
    }
    return cad;
}

// Each pass tests a new point against every shape without stopping at the first hit, so the time
// does not depend on where a hit falls in the list.
void BM_Curves_HoverHitTest(benchmark::State& state)
{
    auto cad = curvesDrawing(int(state.range(0)));
    TRecordingCanvas canvas;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> x(0, 1919), y(0, 1079);
    for (auto _ : state) {
        const TPoint p(x(rng), y(rng));
        int hits = 0;
        for (const auto& s : cad->MyShapes())
            hits += s->IsClickedMe(canvas, p);
        // Using the sum keeps the compiler from dropping the hit tests.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Curves_HoverHitTest)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Curves_PaintSpline(benchmark::State& state)
{
    // Two shapes are the fewest that include a spline, which is at index 1.
    auto cad = curvesDrawing(2);
    TMyShape* s = cad->MyShapes()[1].get();
    TImageCanvas canvas(1920, 1080);
    for (auto _ : state)
        s->Draw(canvas);
}
BENCHMARK(BM_Curves_PaintSpline)->Unit(benchmark::kMicrosecond);

} // namespace
