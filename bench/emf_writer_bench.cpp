// The metafile picture of a large selection, as the clipboard makes it: mixed shapes
// (rectangles, ellipses, lines, polylines, polygons, curves, every fourth with a caption)
// painted onto the metafile writer. Reports the metafile's size beside the time.
#include "engine/control/clipboard/clipboard.h"
#include "engine/control/mycad.h"
#include "platform/gdi/rounding.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace tarvok;

namespace {

// Kind, colour and pen width all follow from i, and the mix repeats every 12 shapes. The width is
// tied to the kind, since 3 divides 6: rectangles and polylines get 1, ellipses and polygons 2,
// lines and Bezier curves 3.
void FillMixed(TMyCAD& cad, int64_t n)
{
    static const std::array<const char*, 6> kClasses = {"TMyRectangle", "TMyEllipse", "TMyLine",
                                                       "TMyPolyLine", "TMyPolygon", "TMyPolyBezier"};
    const std::array<TColor, 4> colours = {clYellow, clAqua, clLime, clSilver};
    uint32_t v = 1;
    for (int64_t i = 0; i < n; ++i) {
        // Wraps at 32 bits by design. The first step gives x = 1390 and y = 831, so shape 0 is a
        // rectangle from (1390, 831) to (1420, 851).
        v = v * 1103515245u + 12345u;
        const float x = float(v % 1400), y = float((v >> 11) % 1000);
        const size_t kind = size_t(i) % kClasses.size();
        TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(kClasses[kind]), nullptr);
        // The case numbers are indexes into kClasses, so reordering that array means reordering
        // the cases. Rectangles and ellipses share the default, four corners of a box.
        switch (kind) {
        case 2: s->ThePoints = {{x, y}, {x + 30, y + 12}}; break;
        case 3: s->ThePoints = {{x, y}, {x + 10, y + 20}, {x + 25, y + 5}, {x + 40, y + 18}}; break;
        case 4: s->ThePoints = {{x, y}, {x + 20, y + 4}, {x + 24, y + 22}, {x + 3, y + 18}, {x - 4, y + 8}}; break;
        case 5: s->ThePoints = {{x, y}, {x + 10, y - 15}, {x + 25, y + 25}, {x + 40, y}}; break;
        default: s->ThePoints = {{x, y}, {x + 30, y}, {x + 30, y + 20}, {x, y + 20}}; break;
        }
        // Computed from the points, so it has to come after they are set.
        s->CenterPoint = s->ComputeCenterPoint(4);
        s->Brush().SetColor(colours[i % colours.size()]);
        s->Pen().SetWidth(1 + int(i % 3));
        // With six kinds in turn, captions fall only on rectangles, polygons and lines (i = 0, 4,
        // 8, then again from 12).
        if (i % 4 == 0) {
            s->SetInfo(QStringLiteral("K%1").arg(i));
            s->TextOutPoint = {x + 15, y + 30};
        }
    }
}

void BM_Emf_WriteSelection(benchmark::State& state)
{
    TMyCAD cad;
    cad.SetPageStyle(TPageStyle::A3);
    FillMixed(cad, state.range(0));
    cad.SelectAllShapes();
    // Plain pointers into the drawing: cad must outlive them, and the timed loop must not delete
    // shapes.
    const std::vector<TMyShape*> selection = cad.GetSelectedShapes();
    const TMyRect b = cad.GetShapesLTRBInZoom(selection);
    // Bounds are rounded to whole pixels and the right and bottom edges moved out by one, so a
    // right bound of 1420 gives 1421. Worked out before the loop, so only the rendering is timed.
    const TRect area(Round(b.Left), Round(b.Top), Round(b.Right) + 1, Round(b.Bottom) + 1);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray emf = RenderShapesEmf(selection, area);
        // Assigned rather than added up, so the counter shows the size of one metafile and not a
        // total that grows with the iterations.
        bytes = emf.size();
        benchmark::DoNotOptimize(emf.constData());
    }
    state.counters["emf_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Emf_WriteSelection)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
