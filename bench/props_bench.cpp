// The properties panel in a real main window (offscreen): a colour given to every selected
// shape, with its undo step and the panel's refresh, must grow in proportion to the
// selection; the refresh alone must cost the same whatever the selection and the drawing.
#include "app/frame/main_form.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/color_box.h"
#include "app/panels/prop_panel.h"
#include "engine/control/mycad.h"
#include "platform/sys/memory_secret_store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tarvok;

namespace {

// One main window with one drawing of `shapes` rectangles, of which the first `selected`
// are selected; kept for the whole run, since building it costs far more than a sample.
struct PanelDrawing {
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
    TMDICADChild* child = nullptr;

    PanelDrawing(int shapes, int selected)
    {
        TMainFormSetup setup;
        setup.Store = std::make_unique<TSettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        setup.Secrets = std::make_unique<TMemorySecretStore>();
        setup.Arguments = {QStringLiteral("tarvokdraw")};
        setup.Context = {dir.path(), QString(), QDate(2024, 3, 5)};
        form = std::make_unique<TMainForm>(std::move(setup));
        form->resize(1400, 900);
        form->show();
        QApplication::processEvents();
        child = form->ActiveCADChild();
        TMyCAD& cad = child->Cad();
        for (int i = 0; i < shapes; ++i) {
            TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
            const float x = float(i % 300) * 20;
            const float y = float(i / 300) * 20;
            s->ThePoints = {{x, y}, {x + 15, y}, {x + 15, y + 10}, {x, y + 10}};
            s->CenterPoint = s->ComputeCenterPoint(4);
        }
        cad.ClearWorkingShapes();
        int picked = 0;
        for (const auto& s : cad.MyShapes()) {
            if (picked == selected)
                break;
            if (s->ClassName() == QLatin1String("TMyRectangle") && s->ParentShapeNo < 0) {
                cad.AddWorkingShape(s.get());
                ++picked;
            }
        }
        cad.ClearAllUndoStuff();
        form->RefreshPropPanels();
    }
    ~PanelDrawing() { child->Modified = false; }
};

PanelDrawing& DrawingOf(int shapes, int selected)
{
    static std::map<std::pair<int, int>, std::unique_ptr<PanelDrawing>> drawings;
    auto& d = drawings[{shapes, selected}];
    if (!d)
        d = std::make_unique<PanelDrawing>(shapes, selected);
    return *d;
}

void BM_Props_ApplyPen(benchmark::State& state)
{
    const int n = int(state.range(0));
    PanelDrawing& d = DrawingOf(n, n);
    TColorBox* box = d.form->Panel<TPropPanel>()->ObjPenColorComboBox;
    int i = 0;
    for (auto _ : state) {
        box->SetColor(++i % 2 ? clRed : clBlue);
        d.form->Panel<TPropPanel>()->ObjPenColorComboBoxChange();
    }
    state.SetComplexityN(n);
    state.counters["shapes_per_s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Props_ApplyPen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Selected shapes among 100,000; 0 is the empty selection the others are held against.
void BM_Props_Refresh(benchmark::State& state)
{
    PanelDrawing& d = DrawingOf(100000, int(state.range(0)));
    for (auto _ : state)
        d.form->RefreshPropPanels();
}
BENCHMARK(BM_Props_Refresh)->Arg(0)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
