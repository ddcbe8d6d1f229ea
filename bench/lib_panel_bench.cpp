// The library panel opening a library (read the file, render every icon, fill the list)
// beside Qt's own cost of showing ready icons in a list, and library symbols inserted into
// drawings of growing size: the cost per symbol must not grow with the drawing.
#include "bench_libraries.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/libpanel.h"
#include "engine/control/mycad.h"
#include "engine/control/library/symbol_library.h"

#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

using namespace tarvok;

namespace {

void BM_LibPanel_Open(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString path = BenchLibraryFile(n);
    for (auto _ : state) {
        TLibManager lib(path);
        TLibCategoryPanel panel;
        panel.LibFileName = path;
        panel.Fill(lib, 32, 16);
        if (panel.ListView->Model()->rowCount() != n) {
            state.SkipWithError("not every symbol listed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LibPanel_Open)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LibPanel_QtListBaseline(benchmark::State& state)
{
    const int n = int(state.range(0));
    QPixmap icon(32, 32);
    icon.fill(Qt::white);
    for (auto _ : state) {
        QListView view;
        view.setViewMode(QListView::IconMode);
        auto* model = new QStandardItemModel(&view);
        QList<QStandardItem*> items;
        for (int i = 0; i < n; ++i)
            items << new QStandardItem(QIcon(icon), QStringLiteral("Symbol %1").arg(i));
        model->invisibleRootItem()->appendRows(items);
        model->sort(0);
        view.setModel(model);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LibPanel_QtListBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A drawing window holding that many plain rectangles. The windows are kept to the end of
// the run and never freed, as they must not outlive the application object.
TMDICADChild& windowWith(int shapes)
{
    static auto* windows = new std::map<int, TMDICADChild*>;
    TMDICADChild*& w = (*windows)[shapes];
    if (!w) {
        w = new TMDICADChild(nullptr);
        TMyCAD& cad = w->Cad();
        for (int i = 0; i < shapes; ++i) {
            auto r = cad.CreateShapeByClassName(QStringLiteral("TMyRectangle"));
            const float x = float((i % 300) * 20), y = float((i / 300) * 20);
            r->ThePoints = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
            r->ShapeId = cad.NextShapeId++;
            cad.AddShape(std::move(r), false, true);
        }
    }
    return *w;
}

void BM_Insert_LibSymbols(benchmark::State& state)
{
    const int symbols = int(state.range(0));
    TMDICADChild& window = windowWith(int(state.range(1)));
    TLibManager lib(BenchLibraryFile(12));
    const QString name = lib.GetCmbShapesNameByID(0);
    for (auto _ : state) {
        for (int i = 0; i < symbols; ++i)
            if (window.InsertLibSymbolAt(lib, name, 100 + (i % 50) * 40, 100 + (i / 50) * 40, 1.0) < 0) {
                state.SkipWithError("insertion failed");
                return;
            }
    }
    state.SetItemsProcessed(state.iterations() * symbols);
}
BENCHMARK(BM_Insert_LibSymbols)->Args({1000, 10000})->Args({1000, 100000})->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
