// The symbol picker showing ten open libraries: every entry drawn and put into the tree,
// beside Qt's own cost of putting ready icons into a tree. The fill must grow in proportion
// to the symbols, and a second showing must cost no more than the first.
#include "bench_libraries.h"

#include "app/panels/select_symbol_dlg.h"
#include "engine/control/library/symbol_library.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace tarvok;

namespace {

constexpr int kLibraries = 10;

void BM_SelectSymbol_Fill(benchmark::State& state)
{
    const int perLibrary = int(state.range(0)) / kLibraries;
    std::vector<std::unique_ptr<TLibManager>> libs;
    for (int k = 0; k < kLibraries; ++k)
        libs.push_back(std::make_unique<TLibManager>(BenchLibraryFile(perLibrary, k)));
    const auto libraries = [&libs] {
        std::vector<TLibManager*> out;
        for (const auto& lib : libs)
            out.push_back(lib.get());
        return out;
    };
    const auto fill = [&](TSelectSymbolDlg& dlg) {
        dlg.FormShow();
        return dlg.LibImageList.size() == int(state.range(0));
    };
    // The first showing of a new dialog, timed apart; the loop times the showings after it.
    TSelectSymbolDlg dlg;
    dlg.Libraries = libraries;
    dlg.SelectedLibFile = libs.back()->LibFileName();
    dlg.SelectedSymbol = libs.back()->GetCmbShapesNameByID(perLibrary - 1);
    QElapsedTimer first;
    first.start();
    if (!fill(dlg)) {
        state.SkipWithError("not every symbol listed");
        return;
    }
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    for (auto _ : state)
        if (!fill(dlg)) {
            state.SkipWithError("not every symbol listed");
            return;
        }
    state.counters["first_ms"] = firstMs;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectSymbol_Fill)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Ready icons into a tree of ten nodes, as the picker's tree is built.
void BM_SelectSymbol_QtTreeBaseline(benchmark::State& state)
{
    const int n = int(state.range(0));
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    const QIcon icon(pixmap);
    QTreeWidget tree;
    tree.setIconSize(QSize(32, 32));
    tree.setUniformRowHeights(true);
    for (auto _ : state) {
        tree.clear();
        QList<QTreeWidgetItem*> tops;
        for (int k = 0; k < kLibraries; ++k) {
            auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("biblioteka %1").arg(k)});
            QList<QTreeWidgetItem*> children;
            for (int i = 0; i < n / kLibraries; ++i) {
                auto* node = new QTreeWidgetItem(QStringList{QStringLiteral("Symbol %1").arg(i)});
                node->setIcon(0, icon);
                children << node;
            }
            top->addChildren(children);
            tops << top;
        }
        tree.addTopLevelItems(tops);
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SelectSymbol_QtTreeBaseline)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
