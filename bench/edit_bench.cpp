// The edit commands on large drawings: a copy with the desktop's pictures, renewed shared
// clipboard and a paste into another drawing; and select all followed by one delete. Both
// must grow linearly with the drawing.
#include "app/frame/shared_clipboard.h"
#include "engine/control/mycad.h"
#include "platform/sys/system_clipboard.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvok;

namespace {

// Ten shapes per block on a grid over the page: a symbol with three children and six
// free shapes of three kinds.
std::unique_ptr<TMyCAD> buildDrawing(int n)
{
    auto cad = std::make_unique<TMyCAD>();
    for (int b = 0; b < n / 10; ++b) {
        const float x = float(b % 100) * 7, y = float(b / 100 % 100) * 7;
        TMyShape* symbol = cad->CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        symbol->ThePoints = {{x, y}, {x + 6, y}, {x + 6, y + 6}, {x, y + 6}};
        for (int i = 0; i < 3; ++i) {
            TMyShape* child = cad->CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
            child->ThePoints = {{x + i, y}, {x + i + 2, y + 2}};
            child->ParentShapeNo = symbol->ShapeNo;
            symbol->ChildShapesNo.push_back(uint32_t(child->ShapeNo));
        }
        for (const char* cls : {"TMyLine", "TMyRectangle", "TMyEllipse", "TMyLine", "TMyRectangle", "TMyEllipse"}) {
            TMyShape* s = cad->CreateAddShapeByName(QString::fromLatin1(cls), nullptr);
            s->ThePoints = {{x, y + 1}, {x + 5, y + 4}};
        }
    }
    return cad;
}

void BM_Edit_CopyPasteAcrossWindows(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unique_ptr<TMyCAD> source = buildDrawing(n);
    TMemorySystemClipboard desktop;
    source->SetSystemClipboard(&desktop);
    source->SelectAllShapesByLayerId(source->CurrentLayerId());
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<TMyCAD>();
        state.ResumeTiming();
        // "Kopiuj" in one window, "Wklej" in the other.
        source->Copy();
        source->CopyToClipBoardAsWmf();
        std::unique_ptr<TMyCAD> shared = NewClipboardCAD(*source);
        benchmark::DoNotOptimize(PasteIntoDrawing(*target, shared.get()));
        state.PauseTiming();
        shared.reset();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Edit_SelectAllDelete(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TMyCAD> cad = buildDrawing(n);
        state.ResumeTiming();
        cad->SelectAllShapesByLayerId(cad->CurrentLayerId());
        benchmark::DoNotOptimize(cad->DeleteSelectedShapes());
        state.PauseTiming();
        cad.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_Edit_CopyPasteAcrossWindows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edit_SelectAllDelete)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
