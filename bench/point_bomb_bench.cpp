// Drawings whose points cost a damaged file nothing: one rectangle with n link points on
// one pixel, one spline through n equal points. Opening such a drawing (read and first paint)
// and repainting it at 100 % and 1600 % must cost what shows, not n paints of a cross or
// a vertex solve at every repaint.
#include "engine/control/mycad.h"
#include "engine/control/paint/paint_cache.h"
#include "platform/gdi/image_canvas.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvok;

namespace {

constexpr int kViewW = 1600, kViewH = 1000;

QByteArray pointBomb(bool ACurve, int64_t n)
{
    TMyCAD cad;
    TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(ACurve ? "TMyBLine" : "TMyRectangle"), nullptr);
    s->ThePoints = {{10, 10}, {200, 10}, {200, 120}, {10, 120}};
    // Points at (0, 0), as a layout without coordinates gives them.
    if (ACurve) {
        s->ThePoints.assign(size_t(n), TMyPoint{0, 0});
    } else {
        s->LinkPoints.assign(size_t(n), TMyPoint{0, 0});
    }
    QByteArray bytes;
    cad.SaveToStream(bytes);
    return bytes;
}

// Opening as a window does: the read, then the first screen paint.
void openBomb(benchmark::State& state, bool ACurve)
{
    const QByteArray bytes = pointBomb(ACurve, state.range(0));
    QImage screen(kViewW, kViewH, QImage::Format_RGB32);
    for (auto _ : state) {
        TMyCAD cad;
        cad.SetPixelSize(kViewW, kViewH);
        cad.LoadFromStream(bytes);
        QPainter painter(&screen);
        cad.Paint(painter, TRect(0, 0, kViewW, kViewH));
        benchmark::DoNotOptimize(cad.GetShapesCount());
    }
}

// A screen paint of the whole view that cannot copy the picture kept from the last one
// (what a scroll, or an edit elsewhere, leaves); the bounds and the curve's table are kept.
// Arguments: points, zoom in per cent.
void repaintBomb(benchmark::State& state, bool ACurve)
{
    TMyCAD cad;
    cad.SetPixelSize(kViewW, kViewH);
    cad.LoadFromStream(pointBomb(ACurve, state.range(0)));
    cad.SetZoom(double(state.range(1)) / 100);
    QImage screen(kViewW, kViewH, QImage::Format_RGB32);
    QPainter painter(&screen);
    cad.Paint(painter, TRect(0, 0, kViewW, kViewH));
    for (auto _ : state) {
        const_cast<TPaintCache&>(cad.PaintCache()).DropView();
        cad.Paint(painter, TRect(0, 0, kViewW, kViewH));
    }
}

void BM_PointBomb_OpenLinkPoints(benchmark::State& state) { openBomb(state, false); }
void BM_PointBomb_OpenCurve(benchmark::State& state) { openBomb(state, true); }
void BM_PointBomb_RepaintLinkPoints(benchmark::State& state) { repaintBomb(state, false); }
void BM_PointBomb_RepaintCurve(benchmark::State& state) { repaintBomb(state, true); }

BENCHMARK(BM_PointBomb_OpenLinkPoints)->Arg(100000)->Arg(3300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointBomb_OpenCurve)->Arg(100000)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointBomb_RepaintLinkPoints)->Args({100000, 100})->Args({3300000, 100})->Args({3300000, 1600})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointBomb_RepaintCurve)->Args({100000, 100})->Args({4000000, 100})->Args({4000000, 1600})->Unit(benchmark::kMillisecond);

} // namespace
