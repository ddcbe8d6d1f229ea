// The undo list in a drawing of 10,000 shapes: recording a change of the selected shapes
// (the argument: how many) and taking it back. Both must cost in proportion to the shapes
// recorded, not to the drawing; the 100,000-shape variants show it. The memory a step
// holds is reported as bytes_per_step (heap in use after one step less before it).
#include "engine/control/mycad.h"
#include "engine/control/undo/undo.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

using namespace tarvok;

namespace {

// Rectangles carrying what drawn symbols carry: a pattern brush (shared, not copied),
// user data, a text line; every tenth shape is selected.
struct UndoDrawing {
    std::unique_ptr<TMyCAD> cad = std::make_unique<TMyCAD>();
    std::vector<TMyShape*> selection;

    UndoDrawing(int shapes, int selected)
    {
        TBitmap24 pattern;
        pattern.SetSize(64, 64);
        pattern.Fill(0x336699);
        const auto shared = std::make_shared<const TBitmap24>(pattern);
        cad->SetUndoRedoSize(50);
        for (int i = 0; i < shapes; ++i) {
            TMyShape* s = cad->CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
            const float x = float(i % 100) * 50;
            const float y = float(i / 100) * 50;
            s->ThePoints = {{x, y}, {x + 40, y}, {x + 40, y + 30}, {x, y + 30}};
            s->CenterPoint = s->ComputeCenterPoint(4);
            s->Brush().SetBitmap(shared);
            s->UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("X%1").arg(i));
            s->SetInfo(QStringLiteral("X%1").arg(i));
            if (i % 10 == 0 && int(selection.size()) < selected)
                selection.push_back(s);
        }
    }
    void Push() { cad->PushtoUndoRedoShapeList(selection, QString::fromLatin1(ACT_CHANGE)); }
    void Move()
    {
        for (TMyShape* s : selection)
            s->OffsetBy(1, 1);
    }
};

double heapInUse() { return double(mallinfo2().uordblks); }

void reportStepMemory(benchmark::State& state, int shapes)
{
    UndoDrawing d(shapes, int(state.range(0)));
    const double before = heapInUse();
    d.Push();
    state.counters["bytes_per_step"] = heapInUse() - before;
    state.counters["bytes_per_shape"] = (heapInUse() - before) / double(state.range(0));
}

void pushChange(benchmark::State& state, int shapes)
{
    reportStepMemory(state, shapes);
    UndoDrawing d(shapes, int(state.range(0)));
    // The list is full from the start, so every step also frees the oldest one.
    for (int i = 0; i < 50; ++i)
        d.Push();
    for (auto _ : state)
        d.Push();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void popChange(benchmark::State& state, int shapes)
{
    UndoDrawing d(shapes, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        d.Push();
        d.Move();
        state.ResumeTiming();
        benchmark::DoNotOptimize(d.cad->PopFromUndoRedoShapeList());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Undo_PushChange(benchmark::State& state) { pushChange(state, 10000); }
void BM_Undo_Pop(benchmark::State& state) { popChange(state, 10000); }
void BM_Undo_PushChangeIn100k(benchmark::State& state) { pushChange(state, 100000); }
void BM_Undo_PopIn100k(benchmark::State& state) { popChange(state, 100000); }

} // namespace

BENCHMARK(BM_Undo_PushChange)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Undo_Pop)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Undo_PushChangeIn100k)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Undo_PopIn100k)->Arg(1000)->Unit(benchmark::kMicrosecond);
