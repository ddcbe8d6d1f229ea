// Hovering over a drawing of 10,000 large arcs: each mouse move hit-tests every shape, so
// an arc far from the mouse must be refused without walking its curve.
#include "engine/control/mycad.h"
#include "engine/shapes/arc.h"
#include "platform/gdi/canvas_device.h"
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

// A page-wide shallow arc at zoom 16, one mouse move of a drag: the middle handle moved a
// pixel (the old rubber band erased, the new one drawn) and the whole arc moved a pixel
// (the same). Clicked right to left, the arc's middle lies on the far side of its first
// sweep; clicked left to right it does not. The two must cost about the same.
static void ShallowArcDrag(benchmark::State& state, bool rightToLeft)
{
    TMyCAD cad;
    cad.SetZoom(double(state.range(0)));
    TMyShape* arc = cad.CreateAddShapeByName(QStringLiteral("TMyElliArc"), nullptr);
    arc->ThePoints = {{750, 500}, {400, 498}, {50, 500}};
    if (!rightToLeft)
        std::swap(arc->ThePoints[0], arc->ThePoints[2]);
    arc->SelectedHotId = 1;
    // A canvas that draws nowhere: the cost measured is the shape's, not a device's.
    TNullDevice device;
    TCanvas canvas(device);
    const TPoint middle(400 * int(state.range(0)), 498 * int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        const TPoint from(middle.X, middle.Y + step % 2), to(middle.X, middle.Y + 1 - step % 2);
        arc->DrawResizeOutline(canvas, middle, from);
        arc->DrawResizeOutline(canvas, middle, to);
        arc->DrawDragOutline(canvas, middle, from);
        arc->DrawDragOutline(canvas, middle, to);
        ++step;
    }
}

static void BM_Arc_ShallowDrag(benchmark::State& state) { ShallowArcDrag(state, true); }
static void BM_Arc_ShallowDragClickedLeftToRight(benchmark::State& state) { ShallowArcDrag(state, false); }
BENCHMARK(BM_Arc_ShallowDrag)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arc_ShallowDragClickedLeftToRight)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
