// A window's repaint over a caption at the largest zoom: a 512-point caption must cost what a
// 12-point one does, in time and in fresh memory, since only the window is shown of either.
#include "page_faults.h"

#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"

#include <benchmark/benchmark.h>

namespace tarvok {
namespace {

void BM_Paint_LargeCaption(benchmark::State& state)
{
    TMyCAD cad;
    cad.SetPageStyle(TPageStyle::A4);
    cad.GridOperation().SetGridType(TGridType::gNone);
    auto& text = static_cast<TMyText&>(*cad.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
    text.ThePoints = {{40, 40}, {700, 40}, {700, 400}, {40, 400}};
    text.CenterPoint = text.ComputeCenterPoint(4);
    text.SetLines({QStringLiteral("Rozdzielnica RG")});
    text.Font().SetName(QStringLiteral("Arial"));
    text.Font().SetSize(int32_t(state.range(0)));
    text.SetAngle(float(state.range(1)) / 10);   // tenths of a radian
    cad.SetZoom(16);
    cad.NormalizeShapesBeforePaint();
    // A window of a screen over the middle of what the caption paints.
    cad.DrawOffscreen(TRect(0, 0, 8, 8));
    const TRect b = text.GetPaintedBounds(*cad.MytmpBitmap());
    const int cx = b.Left + b.Width() / 2, cy = b.Top + b.Height() / 2;
    const TRect window(cx - 800, cy - 500, cx + 800, cy + 500);
    cad.DrawOffscreen(window);
    TPageFaults faults;
    for (auto _ : state) {
        faults.Start();
        cad.DrawOffscreen(window);
        faults.Stop();
    }
    faults.Report(state);
}
BENCHMARK(BM_Paint_LargeCaption)->Args({12, 0})->Args({512, 0})->Args({12, 3})->Args({512, 3})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
