// Painting of the drawing control: the grid of a whole page, and a drawing of many small
// filled polygons with information texts repainted whole and through a small dirty area.
// A dirty-area repaint must cost what the shapes it reaches cost, plus a cheap bounds test
// of the rest.
#include "engine/control/mycad.h"
#include "platform/gdi/image_canvas.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvok;

namespace {

// A filled polygon drawn as the filled shape classes draw theirs.
class TBenchPolygon : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TBenchPolygon"); }
    void Draw(TCanvas& c) override
    {
        SetCanvasStyle(c);
        TArrPoint pts;
        pts.reserve(ThePoints.size());
        for (int i = 0; i < GetPointsCount(); ++i)
            pts.push_back(MyPointToPoint(GetPointInZoom(i)));
        PowerDrawShape(c, pts, int(pts.size()), true);
        DrawInfoText(c);
    }
};

// n triangles spread over an A3 page, every fourth with a designation below it.
void Fill(TMyCAD& cad, int64_t n)
{
    cad.SetPageStyle(TPageStyle::A3);
    uint32_t v = 1;
    for (int64_t i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        const float x = float(v % 1050), y = float((v >> 11) % 1500);
        auto s = std::make_unique<TBenchPolygon>(&cad);
        s->ThePoints = {{x, y}, {x + 12 + float(v % 20), y + 3}, {x + 5, y + 14 + float((v >> 5) % 10)}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        s->Brush().SetColor(clYellow);
        if (i % 4 == 0) {
            s->SetInfo(QStringLiteral("Q%1").arg(i));
            s->TextOutPoint = {x + 8, y + 30};
        }
        s->ShapeId = cad.NextShapeId;
        cad.AddShape(std::move(s), false, false);
    }
}

void BM_Paint_Grid(benchmark::State& state)
{
    TMyCAD cad;
    cad.SetPageStyle(TPageStyle::A4);
    cad.GridOperation().SetGridType(state.range(0) == 0 ? TGridType::gLine : TGridType::gPixel);
    const TRect page(0, 0, cad.PixelWidth(), cad.PixelHeight());
    for (auto _ : state)
        cad.DrawOffscreen(page);
}
BENCHMARK(BM_Paint_Grid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Paint_FullPolygons(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    const TRect page(0, 0, cad.PixelWidth(), cad.PixelHeight());
    for (auto _ : state)
        cad.DrawOffscreen(page);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Paint_FullPolygons)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Paint_DirtyRect(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    for (auto _ : state)
        cad.DrawOffscreen(TRect(400, 500, 500, 580));
    state.counters["drawn"] = double(cad.WillDrawShapesNo().size());
}
BENCHMARK(BM_Paint_DirtyRect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void BM_Paint_DirtyRectNothing(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    for (auto _ : state)
        cad.DrawOffscreen(TRect(1100, 0, 1120, 20));
}
BENCHMARK(BM_Paint_DirtyRectNothing)->Arg(10000)->Unit(benchmark::kMillisecond);
}

namespace {
void BM_Paint_BoundsOnly(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    TImageCanvas c(10, 10);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& s : cad.MyShapes())
            sum += cad.GetShapeTreePaintedBounds(*s, c).Left;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Paint_BoundsOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
}
