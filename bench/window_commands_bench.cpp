// Commands that change a few shapes or the view alone, and the first drop after an open, in
// the drawing window offscreen at 1920 x 1080 on generated plans of 100,000 shapes
// (1,000,000 where a filter names it): a symbol dropped from the library panel, a text style
// click on a selected text, the grid switched, each timed to the next frame, with the drop
// that follows beside it. Mode 1 ends each command with the repaint of the whole control it
// used to end with (and leaves the open's symbols unmeasured for the first drop): the figure
// the named repaint is measured against, in the same run.
#include "bench_libraries.h"
#include "plan_drawing.h"
#include "r12_file.h"
#include "tests/common/shown_main_form.h"
#include "widget_mouse.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/libpanel.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/mycad.h"
#include "engine/control/widgets/cad_widget.h"
#include "engine/shapes/text_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>

using namespace tarvok;

namespace {

void settleWindow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Processor time of the process: on a loaded machine, closer to the work than the clock.
double cpuMsNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct TCommandRig {
    QTemporaryDir Dir;
    QString Path;
    QString LibPath;
    QString SymbolName;
    std::unique_ptr<TMainForm> Form;
    TMDICADChild* Child = nullptr;
    std::vector<int> Symbols;
    double OpenMs = 0;

    explicit TCommandRig(int shapes)
    {
        Path = Dir.filePath(QStringLiteral("plan.tvd"));
        {
            TMyCAD cad;
            Symbols = BuildPlanDrawing(cad, shapes);
            cad.SaveToFile(Path);
        }
        // The library panel shows the libraries of the program's folder.
        QDir().mkpath(Dir.filePath(QStringLiteral("Biblioteki")));
        LibPath = Dir.filePath(QStringLiteral("Biblioteki/a.lib"));
        QFile::copy(BenchLibraryFile(12), LibPath);
        SymbolName = TLibManager(LibPath).GetCmbShapesNameByID(0);
        Form = tarvok::testing::ShownMainForm(Dir, 1920, 1080);
        Open();
    }
    void Open()
    {
        const auto t0 = std::chrono::steady_clock::now();
        Form->OpenDrawingChild(Path, false);
        Child = Form->ActiveCADChild();
        if (Child && Child->parentWidget())
            Child->parentWidget()->showMaximized();
        settleWindow();
        settleWindow();
        OpenMs = msSince(t0);
    }
    void Close()
    {
        if (Child) {
            Child->Modified = false;
            Form->FileClose1Execute();
            settleWindow();
            Child = nullptr;
        }
    }
    TMyCAD& Cad() { return Child->Cad(); }
    TCadWidget& Widget() { return *Child->TarvokCAD; }
    QRect Shown() { return Widget().visibleRegion().boundingRect(); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) { SendMouse(Widget(), type, at, buttons); }
    // The cell a few cells in from the view's top-left.
    int CellInView(int inset)
    {
        const QRect shown = Shown();
        const double zoom = Cad().Zoom();
        const TPlanLayout plan(int(Symbols.size()) * 10);
        const int col = std::min(int(shown.left() / zoom / TPlanLayout::kCell) + inset, plan.Side - 10);
        const int row = std::min(int(shown.top() / zoom / TPlanLayout::kCell) + inset, plan.Side - 10);
        return row * plan.Side + col;
    }
    // Selects ten by ten symbols in the view and drags them by (30, 20) or back; returns
    // the press point. The release is the caller's.
    QPoint PressAndDrag(int sign)
    {
        TMyCAD& cad = Cad();
        const TPlanLayout plan(int(Symbols.size()) * 10);
        const int first = CellInView(1);
        cad.DeSelectedAllShapesByCode();
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                cad.SelectShapeByCode(cad.GetShapeByNo(Symbols[size_t(first + r * plan.Side + c)])->ShapeId, false);
        const TMyPoint corner = cad.GetShapeByNo(Symbols[size_t(first)])->ThePoints[0];
        const double zoom = cad.Zoom();
        const QPoint at(int((double(corner.X) + 35) * zoom), int((double(corner.Y) + 33) * zoom));
        settleWindow();
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        settleWindow();
        const QPoint to = at + QPoint(sign * 30, sign * 20);
        Mouse(QEvent::MouseMove, at + QPoint(sign * 5, sign * 5), Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        settleWindow();
        return to;
    }
    // The release and the frame after it, in processor time.
    double Drop(QPoint to)
    {
        const double t0 = cpuMsNow();
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        settleWindow();
        return cpuMsNow() - t0;
    }
};

TCommandRig& commandRig(int shapes)
{
    static std::map<int, std::unique_ptr<TCommandRig>> rigs;
    auto& rig = rigs[shapes];
    if (!rig) {
        if (rigs.size() == 1)
            qAddPostRoutine([] { rigs.clear(); });
        rig = std::make_unique<TCommandRig>(shapes);
    }
    if (!rig->Child)
        rig->Open();
    return *rig;
}

// Selects the text box of one of a few cells in the view, by turn: the shape after its
// symbol's parts.
void selectTextOfCellInView(TCommandRig& rig, int turn)
{
    TMyCAD& cad = rig.Cad();
    const int symbolNo = rig.Symbols[size_t(rig.CellInView(2 + turn % 4))];
    for (int no = symbolNo + 1; no < cad.GetShapesCount(); ++no)
        if (TMyShape* s = cad.GetShapeByNo(no); s && s->ClassName() == QLatin1String("TMyText")) {
            cad.DeSelectedAllShapesByCode();
            cad.SelectShapeByCode(s->ShapeId, true);
            return;
        }
}

// The first drop of a dragged selection after the drawing opens (the open and its idle
// work untimed), beside a later drop.
void BM_Window_FirstDrop(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TCommandRig& rig = commandRig(int(state.range(0)));
    const bool asBefore = state.range(1) != 0;
    double openMs = 0, laterMs = 0, firstMs = 0;
    int idleMissed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Close();
        rig.Open();
        openMs += rig.OpenMs;
        const QPoint to = rig.PressAndDrag(1);
        // Whether the window had measured the symbols by the time of the drop.
        if (!asBefore && rig.Cad().MeasureRouteSymbols())
            ++idleMissed;
        if (asBefore) {
            // As an open left them: the symbols unmeasured, the bounds of the view kept.
            rig.Cad().Repaint();
            rig.Widget().repaint();
        }
        state.ResumeTiming();
        firstMs += rig.Drop(to);
        state.PauseTiming();
        laterMs += rig.Drop(rig.PressAndDrag(-1));
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["openMs"] = openMs / n;
    state.counters["firstDropCpuMs"] = firstMs / n;
    state.counters["laterDropCpuMs"] = laterMs / n;
    state.counters["idleMissed"] = idleMissed;
}
BENCHMARK(BM_Window_FirstDrop)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// The first command after an open, to the next frame, beside the same command once more:
// the first must not pay for what the open left (arrays sized exactly by the first paint,
// tables built on first use). Command 0 drops a library symbol, 1 sets a selected text
// bold, 2 switches the grid. The open and the idle work after its first frame untimed.
void BM_Window_FirstCommand(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TCommandRig& rig = commandRig(int(state.range(0)));
    const int which = int(state.range(1));
    double openMs = 0, firstMs = 0, laterMs = 0, slowestFirstMs = 0;
    int k = 0;
    const auto prepare = [&](int at) {
        if (which != 1)
            return;
        selectTextOfCellInView(rig, at);
        rig.Form->RefreshPropPanels();
        settleWindow();
    };
    const auto command = [&](int at) {
        const double c0 = cpuMsNow();
        if (which == 0) {
            const QPoint p = rig.Shown().topLeft() + QPoint(400 + (at % 10) * 60, 500 + (at / 10 % 5) * 60);
            if (!rig.Child->DropLibSymbol(TLibSymbolRef{rig.LibPath, 0, rig.SymbolName}, p.x(), p.y()))
                state.SkipWithError("the symbol was not inserted");
        } else if (which == 1) {
            rig.Form->TextBoldActionExecute();
        } else {
            rig.Form->GridOnOffExecute();
        }
        settleWindow();
        return cpuMsNow() - c0;
    };
    for (auto _ : state) {
        state.PauseTiming();
        rig.Close();
        rig.Open();
        openMs += rig.OpenMs;
        prepare(k);
        state.ResumeTiming();
        const double first = command(k++);
        state.PauseTiming();
        firstMs += first;
        slowestFirstMs = std::max(slowestFirstMs, first);
        prepare(k);
        laterMs += command(k++);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["openMs"] = openMs / n;
    state.counters["firstCpuMs"] = firstMs / n;
    state.counters["firstMaxCpuMs"] = slowestFirstMs;
    state.counters["laterCpuMs"] = laterMs / n;
}
BENCHMARK(BM_Window_FirstCommand)
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2}})
    ->ArgNames({"shapes", "command"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// One command to the next frame, and the drop after it (dropMs).
void windowCommand(benchmark::State& state, const std::function<void(TCommandRig&, int)>& prepare,
                   const std::function<void(TCommandRig&)>& command)
{
    if (SkipUnasked(state))
        return;
    TCommandRig& rig = commandRig(int(state.range(0)));
    const bool asBefore = state.range(1) != 0;
    // The symbols are measured as after any drop.
    rig.Drop(rig.PressAndDrag(1));
    rig.Drop(rig.PressAndDrag(-1));
    double dropMs = 0, commandMs = 0, fastestMs = 1e9, slowestMs = 0;
    int k = 0, sign = 1;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(rig, k++);
        settleWindow();
        state.ResumeTiming();
        const double c0 = cpuMsNow();
        command(rig);
        if (asBefore)
            rig.Cad().Repaint();
        settleWindow();
        const double ms = cpuMsNow() - c0;
        commandMs += ms;
        fastestMs = std::min(fastestMs, ms);
        slowestMs = std::max(slowestMs, ms);
        state.PauseTiming();
        const QPoint to = rig.PressAndDrag(sign);
        if (asBefore) {
            // As the whole repaint left them: the symbols unmeasured for the drop.
            rig.Cad().Repaint();
            rig.Widget().repaint();
        }
        dropMs += rig.Drop(to);
        sign = -sign;
        state.ResumeTiming();
    }
    state.counters["cpuMs"] = commandMs / double(state.iterations());
    state.counters["cpuMinMs"] = fastestMs;
    state.counters["cpuMaxMs"] = slowestMs;
    state.counters["dropCpuMs"] = dropMs / double(state.iterations());
    state.counters["shapes"] = rig.Cad().GetShapesCount();
}

void BM_Window_InsertLibSymbol(benchmark::State& state)
{
    QPoint at;
    windowCommand(
        state,
        [&](TCommandRig& rig, int k) {
            const QRect shown = rig.Shown();
            at = shown.topLeft() + QPoint(400 + (k % 10) * 60, 500 + (k / 10 % 5) * 60);
        },
        [&](TCommandRig& rig) {
            TLibSymbolRef ref{rig.LibPath, 0, rig.SymbolName};
            if (!rig.Child->DropLibSymbol(ref, at.x(), at.y()))
                state.SkipWithError("the symbol was not inserted");
        });
}
BENCHMARK(BM_Window_InsertLibSymbol)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_Window_TextBold(benchmark::State& state)
{
    windowCommand(
        state,
        [](TCommandRig& rig, int k) {
            selectTextOfCellInView(rig, k);
            rig.Form->RefreshPropPanels();
        },
        [&](TCommandRig& rig) {
            if (rig.Cad().WorkingShapes.empty())
                state.SkipWithError("no text selected");
            rig.Form->TextBoldActionExecute();
        });
}
BENCHMARK(BM_Window_TextBold)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Window_GridSwitch(benchmark::State& state)
{
    windowCommand(
        state, [](TCommandRig&, int) {}, [](TCommandRig& rig) { rig.Form->GridOnOffExecute(); });
}
BENCHMARK(BM_Window_GridSwitch)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
