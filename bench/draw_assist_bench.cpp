// The drawing wizard placing a grid of measuring points into a drawing window: the cost
// per symbol must stay flat as the grid grows, and the library is read once, not per symbol.
#include "app/frame/mdi_cad_child.h"
#include "app/panels/draw_assist_draw.h"
#include "app/panels/starter_library.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/mycad.h"
#include "page_faults.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace tarvok;

namespace {

void BM_Wizard_LampGrid(benchmark::State& state)
{
    const int n = int(std::lround(std::sqrt(double(state.range(0)))));
    QTemporaryDir dir;
    const QString name = QStringLiteral("Oswietlenie - rzuty.lib");
    const QString path = dir.filePath(name);
    {
        TLibManager built;
        QString why;
        if (!BuildStarterLibraryFile(name, built, why) || !built.SaveToFile(path)) {
            state.SkipWithError("the library could not be written");
            return;
        }
    }
    TLibManager lib(path);
    // Gone from the disk: a symbol read from the file again would fail.
    QFile::remove(path);
    // Never freed: a window must not outlive the application object.
    auto* window = new TMDICADChild(nullptr);
    TRoomOptions o;
    o.RoomW = 20000;
    o.RoomH = 25000;
    o.Lamps = true;
    o.LampsX = n;
    o.LampsY = n;
    o.Lamp = {path, QStringLiteral("Punkt pomiarowy")};
    TPageFaults faults;
    for (auto _ : state) {
        state.PauseTiming();
        window->Cad().DeleteAllShapes();
        window->Cad().ClearAllUndoStuff();
        state.ResumeTiming();
        faults.Start();
        const TDrawAssistResult r = DrawAssistRoom(*window, {&lib}, o);
        faults.Stop();
        if (!r.Error.isEmpty() || !r.Missing.isEmpty() || r.Ids.size() != size_t(4 + n * n)) {
            state.SkipWithError("the grid was not drawn whole");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n * n);
    faults.Report(state);
}
BENCHMARK(BM_Wizard_LampGrid)->Arg(900)->Arg(2500)->Unit(benchmark::kMillisecond);

} // namespace
