// Painting throughput of the raster canvas: a drawing of many shapes must repaint quickly.
#include "platform/gdi/image_canvas.h"

#include <benchmark/benchmark.h>

namespace tarvok {
namespace {

// Boxes from a generator with a fixed seed, so every benchmark given the same n paints the same
// ones and their times can be compared between runs.
struct Scene {
    std::vector<TRect> boxes;
    explicit Scene(int64_t n)
    {
        uint32_t v = 1;
        for (int64_t i = 0; i < n; ++i) {
            // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The first step
            // gives v = 1103527590, hence x = 90, y = 315, a width of 70 and a height of 40.
            v = v * 1103515245u + 12345u;
            const int x = int(v % 1500), y = int((v >> 12) % 900);
            // The largest right edge is 1499 + 10 + 89 = 1598 and the lowest bottom 899 + 8 + 59 =
            // 966, so each box lies within the 1600 by 1000 canvas and none is cut short by
            // clipping.
            boxes.emplace_back(x, y, x + 10 + int(v % 90), y + 8 + int((v >> 20) % 60));
        }
    }
};

void BM_Canvas_Rectangles(benchmark::State& state)
{
    const Scene s(state.range(0));
    // Made before the timed loop, so allocating the pixels is not measured; later passes paint
    // over the earlier ones.
    TImageCanvas c(1600, 1000);
    for (auto _ : state) {
        c.Brush().SetColor(clYellow);
        for (const TRect& r : s.boxes)
            c.Rectangle(r);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Canvas_Rectangles)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Canvas_ThinLines(benchmark::State& state)
{
    const Scene s(state.range(0));
    TImageCanvas c(1600, 1000);
    for (auto _ : state) {
        // Each box serves as one diagonal, from its top left to its bottom right corner, with the
        // pen the canvas starts with.
        for (const TRect& r : s.boxes) {
            c.MoveTo(r.Left, r.Top);
            c.LineTo(r.Right, r.Bottom);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Canvas_ThinLines)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Canvas_GeometricLines(benchmark::State& state)
{
    const Scene s(state.range(0));
    TImageCanvas c(1600, 1000);
    for (auto _ : state) {
        // Selected once per pass, so its cost is spread over all the polylines of the scene.
        c.SelectGeometricPen({TPenStyle::psSolid, 3, clBlue, TPenJoin::Round, TPenEndCap::Round});
        for (const TRect& r : s.boxes) {
            // Top and right edge only: an open line with one join and two end caps, so the round
            // join and caps are exercised too.
            const TPoint pts[] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}};
            c.Polyline(pts);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Canvas_GeometricLines)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Canvas_Text(benchmark::State& state)
{
    const Scene s(state.range(0));
    TImageCanvas c(1600, 1000);
    c.Font().SetName(QStringLiteral("Arial"));
    c.SetBkMode(TBkMode::Transparent);
    const QString text = QStringLiteral("Gniazdo 230V");
    for (auto _ : state) {
        for (const TRect& r : s.boxes) {
            // One item is a measurement and a drawing of the same text, so the reported rate
            // covers the pair.
            benchmark::DoNotOptimize(c.TextExtent(text));
            c.TextOut(r.Left, r.Top, text);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Canvas_Text)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
