// Numbering and the equipment list over a drawing of symbols: listing, sorting and writing
// the designations of the selected symbols must grow as n log n, the list text with the
// memo that shows it in proportion to the drawing.
#include "app/panels/numbers_order.h"
#include "app/panels/symbol_list_text.h"
#include "engine/control/control_host.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"
#include "page_faults.h"

#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tarvok;

namespace {

// `symbols` symbols in rows of 100, a little out of line so that rows form from close
// values, each with a designation and a description; all of them selected, in an order
// unlike their places.
struct SymbolDrawing {
    TNullControlHost host;
    TMyCAD cad{&host};

    explicit SymbolDrawing(int symbols)
    {
        for (int i = 0; i < symbols; ++i) {
            TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
            const float x = float((i * 37) % 100) * 30;
            const float y = float((i * 37) / 100 % (symbols / 100 + 1)) * 30 + float(i % 3) * 0.3f;
            s->ThePoints = {{x, y}, {x + 20, y}, {x + 20, y + 10}, {x, y + 10}};
            s->CenterPoint = s->ComputeCenterPoint(4);
            const QString designation = QStringLiteral("G%1").arg(i + 1);
            s->SetInfo(designation);
            s->UserData().AddKeyandValue(QStringLiteral("Symbol"), designation);
            s->UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Gniazdo wtykowe podwójne"));
        }
        cad.SelectAllShapes();
        cad.ClearAllUndoStuff();
    }
};

SymbolDrawing& DrawingOf(int symbols)
{
    static std::map<int, std::unique_ptr<SymbolDrawing>> drawings;
    auto& d = drawings[symbols];
    if (!d)
        d = std::make_unique<SymbolDrawing>(symbols);
    return *d;
}

void BM_Numbers_Rows(benchmark::State& state)
{
    SymbolDrawing& d = DrawingOf(int(state.range(0)));
    TPageFaults faults;
    for (auto _ : state) {
        faults.Start();
        TNumberingList list = ListSymbolsForNumbering(d.cad, false);
        SortForNumbering(list.Symbols, 0, 0);
        AssignDesignations(list.Symbols, QStringLiteral("P"), 1, 1, QString(), 3);
        benchmark::DoNotOptimize(WriteDesignations(d.cad, list.Symbols));
        faults.Stop();
        state.PauseTiming();
        d.cad.ClearAllUndoStuff();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    faults.Report(state);
}
BENCHMARK(BM_Numbers_Rows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

void BM_SymbolList_Build(benchmark::State& state)
{
    SymbolDrawing& d = DrawingOf(int(state.range(0)));
    QPlainTextEdit memo;
    TPageFaults faults;
    for (auto _ : state) {
        faults.Start();
        memo.setPlainText(SymbolListLines(d.cad).join(QLatin1Char('\n')));
        benchmark::DoNotOptimize(memo.document()->blockCount());
        faults.Stop();
    }
    state.SetComplexityN(state.range(0));
    faults.Report(state);
}
BENCHMARK(BM_SymbolList_Build)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
