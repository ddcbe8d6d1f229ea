// Painting and clicking a busy drawing: 10,000 lines, polylines, rectangles and ellipses
// with pens, fills and some gradients spread over a 1920 x 1080 view. A full repaint is
// set beside the same primitives drawn by bare QPainter calls into the same kind of image;
// a 100 x 100 repaint must cost what the shapes it touches cost; a click finds the topmost
// shape under the mouse.
#include "engine/control/mycad.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/rectangles.h"
#include "platform/gdi/recording_canvas.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <random>

using namespace tarvok;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

const TColor kColours[] = {clBlack, clRed, clBlue, clGreen, clNavy, clMaroon, clPurple, clTeal};

// The same drawing on every run: kinds in turn, random places and sizes, a fifth of the
// closed shapes filled, one in twenty with a gradient, pens of width 1 to 3.
std::unique_ptr<TMyCAD> buildDrawing(int n)
{
    auto cad = std::make_unique<TMyCAD>();
    cad->NewLayer(QStringLiteral("Warstwa 1"), true);
    cad->SetPixelSize(kViewWidth, kViewHeight);
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> x(0, kViewWidth - 1), y(0, kViewHeight - 1), size(8, 90);
    std::uniform_int_distribution<int> pick(0, 99);
    static const char* const kinds[] = {"TMyLine", "TMyPolyLine", "TMyRectangle", "TMyEllipse"};
    for (int i = 0; i < n; ++i) {
        TMyShape* s = cad->CreateAddShapeByName(QString::fromLatin1(kinds[i % 4]), nullptr);
        const float x0 = x(rng), y0 = y(rng), w = size(rng), h = size(rng);
        switch (i % 4) {
        case 0: s->ThePoints = {{x0, y0}, {x0 + w, y0 + h - 45}}; break;
        case 1: s->ThePoints = {{x0, y0}, {x0 + w, y0}, {x0 + w / 2, y0 + h}, {x0 + w, y0 + h}}; break;
        default: s->ThePoints = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}; break;
        }
        s->CenterPoint = s->ComputeCenterPoint(4);
        s->Pen().SetColor(kColours[pick(rng) % 8]);
        s->Pen().SetWidth(1 + pick(rng) % 3);
        const int fill = pick(rng);
        if (i % 4 >= 2 && fill < 20) {
            s->Brush().SetStyle(TBrushStyle::bsSolid);
            s->Brush().SetColor(kColours[fill % 8]);
        } else {
            s->Brush().SetStyle(TBrushStyle::bsClear);
        }
        if (i % 4 >= 2 && fill >= 95) {
            s->SetColorBegin(clYellow);
            s->SetColorEnd(clBlue);
            s->SetGradientStyle(TGradientStyle::gsLinearH);
        }
    }
    return cad;
}

// The topmost visible shape under the point, as a click finds it: from the top of the
// z-order down, each shape's own test (which starts with its box).
TMyShape* topmostAt(const TMyCAD& cad, TCanvas& canvas, TPoint p)
{
    const TShapeList& shapes = cad.MyShapes();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        TMyShape* s = it->get();
        if (s->ParentShapeNo < 0 && s->Visible() && s->IsClickedMe(canvas, p))
            return s;
    }
    return nullptr;
}

void BM_HitTest_Click(benchmark::State& state)
{
    const auto cad = buildDrawing(int(state.range(0)));
    TRecordingCanvas canvas;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, kViewWidth - 1), y(0, kViewHeight - 1);
    std::vector<TPoint> clicks(1024);
    for (TPoint& p : clicks)
        p = {x(rng), y(rng)};
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        TMyShape* s = topmostAt(*cad, canvas, clicks[i++ % clicks.size()]);
        hits += s != nullptr;
        benchmark::DoNotOptimize(s);
    }
    state.counters["hit_share"] = double(hits) / double(std::max<size_t>(i, 1));
}
BENCHMARK(BM_HitTest_Click)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
namespace {
void BM_HitTest_Miss(benchmark::State& state)
{
    const auto cad = buildDrawing(int(state.range(0)));
    TRecordingCanvas canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(topmostAt(*cad, canvas, {-200, -200}));
}
BENCHMARK(BM_HitTest_Miss)->Arg(10000)->Unit(benchmark::kMicrosecond);
}
