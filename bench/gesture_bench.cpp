// Presses and snaps on a large plan through the drawing control itself: a click that
// selects a symbol or lands on paper (press and release), and the snap of a point to the
// edges of the shapes around it. The second argument 1: from a painted view, as in the
// window, where the paint that follows every change has measured the drawing again; 0:
// without kept bounds, when the control walks the whole drawing.
#include "plan_drawing.h"

#include "engine/control/mycad.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <random>

using namespace tarvok;

namespace {

struct TPlanPad {
    TMyCAD cad;
    TPlanLayout plan;
    QImage view{1920, 1080, QImage::Format_RGB32};
    explicit TPlanPad(int shapes) : plan(shapes)
    {
        BuildPlanDrawing(cad, shapes);
        cad.SizeToPage();
        cad.SetShapeTool(TDrawTool::SpSelecting);
        cad.SetSnap(false);
        Paint();
    }
    void Paint()
    {
        QPainter p(&view);
        cad.Paint(p, TRect(0, 0, view.width(), view.height()));
    }
    // A point on a cell's symbol, or on the paper between the cells.
    TPoint At(int cell, bool onSymbol) const
    {
        const TPlanCell c = plan.Cell(cell);
        const double z = cad.Zoom();
        return onSymbol ? TPoint(int((c.Origin.x() + 20) * z), int((c.Origin.y() + 10) * z))
                        : TPoint(int((c.Origin.x() - 8) * z), int((c.Origin.y() - 8) * z));
    }
};

void BM_HitTest_PressRelease(benchmark::State& state)
{
    TPlanPad pad(int(state.range(0)));
    const bool kept = state.range(1) != 0;
    if (!kept)
        pad.cad.Repaint();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> cell(0, pad.plan.Cells() - 1);
    int k = 0;
    for (auto _ : state) {
        const TPoint p = pad.At(cell(rng), ++k % 2 == 0);
        pad.cad.MouseDown(TMouseButton::mbLeft, ssLeft, p.X, p.Y);
        pad.cad.MouseUp(TMouseButton::mbLeft, 0, p.X, p.Y);
        if (kept) {
            state.PauseTiming();
            pad.Paint();
            state.ResumeTiming();
        }
    }
    state.counters["selected"] = pad.cad.GetSelectedShapesCount();
}
BENCHMARK(BM_HitTest_PressRelease)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40);

void BM_HitTest_SnapToShapes(benchmark::State& state)
{
    TPlanPad pad(int(state.range(0)));
    pad.cad.SetSnapShape(true);
    if (state.range(1) == 0)
        pad.cad.Repaint();
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> x(0, pad.cad.PixelWidth() - 1), y(0, pad.cad.PixelHeight() - 1);
    size_t snapped = 0, n = 0;
    for (auto _ : state) {
        int X = x(rng), Y = y(rng);
        snapped += pad.cad.SnapPoint(X, Y);
        ++n;
        benchmark::DoNotOptimize(X + Y);
    }
    state.counters["snapped_share"] = double(snapped) / double(std::max<size_t>(n, 1));
}
BENCHMARK(BM_HitTest_SnapToShapes)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
