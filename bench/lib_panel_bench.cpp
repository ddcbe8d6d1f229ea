// The library panel opening a library (read the file, fill the list) beside Qt's own cost of
// showing ready icons in a list; a library of many entries read alone and opened in the
// shown main window, with the peak memory of each (the window's cost must follow the
// reader's); and library symbols inserted into drawings of growing size: the cost per
// symbol must not grow with the drawing.
#include "bench_libraries.h"
#include "tests/common/shown_main_form.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/libpanel.h"
#include "engine/control/mycad.h"
#include "engine/control/library/symbol_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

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

// The process's peak resident memory in MB since the last restart of the count.
double libPeakMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void libRestartPeak()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The library reader alone, over entries without shapes.
void BM_LibPanel_ReadLibrary(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString path = BenchEmptyEntriesFile(n);
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        libRestartPeak();
        state.ResumeTiming();
        TLibManager lib(path);
        if (lib.cmbShapesCount() != n) {
            state.SkipWithError("not every entry read");
            return;
        }
        peak = std::max(peak, libPeakMB());
    }
    state.counters["peakMB"] = peak;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LibPanel_ReadLibrary)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same library opened in a shown main window of 1600 x 1000 and its panel expanded,
// up to the first paint of the list.
void BM_LibPanel_OpenInWindow(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString path = BenchEmptyEntriesFile(n);
    double peak = 0, drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto form = tarvok::testing::ShownMainForm(dir, 1600, 1000);
        libRestartPeak();
        state.ResumeTiming();
        if (!form->OpenLibFile(path)) {
            state.SkipWithError("the library did not open");
            return;
        }
        TLibCategoryPanel* panel = form->ExpandLibPanelByFile(path);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        peak = std::max(peak, libPeakMB());
        drawn = panel ? panel->ListView->Model()->PicturesDrawn() : -1;
        if (!panel || panel->ListView->Model()->rowCount() != n) {
            state.SkipWithError("not every symbol listed");
            return;
        }
        form.reset();
        state.ResumeTiming();
    }
    state.counters["peakMB"] = peak;
    state.counters["pictures"] = drawn;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LibPanel_OpenInWindow)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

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
