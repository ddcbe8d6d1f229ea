// The drawing window as a user drives it, offscreen at 1920 x 1080, on generated plans of
// 10,000 and 100,000 shapes (1,000,000 where a filter names it): open, save, pan, scroll-bar
// step, zoom step, drag move and drop, a click that selects, hover with the drawing tools,
// select all / delete / undo, DXF import; each beside a floor measured in the same run (a
// blit with plain QPainter of the exposed strip, plain QPainter of the view, libdxflib's
// read) or its smaller size. A paint must cost what it shows, not the drawing.
#include "engine/control/mycad.h"
#include "page_faults.h"
#include "plan_drawing.h"
#include "process_memory.h"
#include "r12_file.h"
#include "tests/common/shown_main_form.h"
#include "widget_mouse.h"

#include "app/frame/mdi_cad_child.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/widgets/cad_widget.h"
#include "engine/shapes/shape_pool.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

using namespace tarvok;

namespace {

void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct TRig {
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TMainForm> Form;
    TMDICADChild* Child = nullptr;
    std::vector<int> Symbols;

    explicit TRig(int shapes)
    {
        Path = Dir.filePath(QStringLiteral("plan.tvd"));
        {
            TMyCAD cad;
            Symbols = BuildPlanDrawing(cad, shapes);
            cad.SaveToFile(Path);
        }
        Form = tarvok::testing::ShownMainForm(Dir, 1920, 1080);
        Open();
    }
    // Processor time of the last open's parts: reading the drawing into its window, and
    // the events that follow (lay-out and the first paint).
    double ReadMs = 0;
    double ShowMs = 0;
    // Fresh pages the open took from the system, in its two parts.
    double ReadFaults = 0;
    double ShowFaults = 0;
    static double cpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    void Open()
    {
        const double f0 = double(TPageFaults::Count());
        const double t0 = cpuMs();
        Form->OpenDrawingChild(Path, false);
        Child = Form->ActiveCADChild();
        if (Child && Child->parentWidget())
            Child->parentWidget()->showMaximized();
        const double t1 = cpuMs();
        const double f1 = double(TPageFaults::Count());
        flush();
        flush();
        ReadMs = t1 - t0;
        ShowMs = cpuMs() - t1;
        ReadFaults = f1 - f0;
        ShowFaults = double(TPageFaults::Count()) - f1;
    }
    void Close()
    {
        if (Child) {
            Child->Modified = false;
            Form->FileClose1Execute();
            flush();
            Child = nullptr;
        }
    }
    TCadWidget& Widget() { return *Child->TarvokCAD; }
    // The part of the control the window shows, in control pixels.
    QRect Shown() { return Widget().visibleRegion().boundingRect(); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) { SendMouse(Widget(), type, at, buttons); }
};

std::map<int, std::unique_ptr<TRig>>& Rigs()
{
    static std::map<int, std::unique_ptr<TRig>> rigs;
    return rigs;
}

TRig& Rig(int shapes)
{
    auto& rig = Rigs()[shapes];
    if (!rig) {
        // The windows go before the application does, not after it at exit.
        if (Rigs().size() == 1)
            qAddPostRoutine([] { Rigs().clear(); });
        rig = std::make_unique<TRig>(shapes);
    }
    if (!rig->Child)
        rig->Open();
    return *rig;
}

// Resident memory ("VmRSS", "VmHWM"), in megabytes.
double statusMB(const char* field) { return ProcStatusKiB(field) / 1024.0; }

void BM_Window_Open(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TRig& rig = Rig(int(state.range(0)));
    double before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Close();
        RestartMemoryPeak();
        before = statusMB("VmRSS");
        state.ResumeTiming();
        rig.Open();
    }
    state.counters["shapes"] = rig.Child ? rig.Child->Cad().GetShapesCount() : 0;
    // What the process held before the open (Qt, the main window, the other rigs) and its
    // peak while opening.
    state.counters["beforeMB"] = before;
    state.counters["readMs"] = rig.ReadMs;
    state.counters["showMs"] = rig.ShowMs;
    state.counters["readFaults"] = rig.ReadFaults;
    state.counters["showFaults"] = rig.ShowFaults;
    state.counters["peakMB"] = statusMB("VmHWM");
    // The open's own peak: how far the high-water mark rose above what was resident before
    // it (the drawing, its window and its first paint, without Qt's start-up).
    state.counters["openPeakMB"] = statusMB("VmHWM") - before;
    // The blocks the shapes of the open drawings live in (those of a closed drawing went
    // back to the system before the open).
    state.counters["shapeBlocksMB"] = double(ShapePoolBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Window_Open)->Apply(ManySizes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window's "Zapisz" of the open plan over its own file: the whole save with its sync
// and rename, and what follows it in the window; beside BM_Window_Open's read of the file.
void BM_Window_Save(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TRig& rig = Rig(int(state.range(0)));
    double peak = 0;
    bool saved = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Opened as the command line opens a drawing: without a name of its own, "Zapisz"
        // would ask for one.
        rig.Child->HasFileName = true;
        rig.Child->Modified = true;
        RestartMemoryPeak();
        const double before = statusMB("VmRSS");
        state.ResumeTiming();
        rig.Form->RunAction(QStringLiteral("FileSave"));
        flush();
        state.PauseTiming();
        peak = std::max(peak, statusMB("VmHWM") - before);
        saved = saved && !rig.Child->Modified;
        state.ResumeTiming();
    }
    if (!saved)
        state.SkipWithError("the window did not save");
    state.counters["MB"] = double(QFileInfo(rig.Path).size()) / 1e6;
    // How far memory rose above what the open drawing holds while saving.
    state.counters["savePeakMB"] = peak;
}
BENCHMARK(BM_Window_Save)->Apply(ManySizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Window_Pan(benchmark::State& state)
{
    TRig& rig = Rig(int(state.range(0)));
    QScrollBar* bar = rig.Child->HorizScrollBar;
    int sign = 1;
    for (auto _ : state) {
        bar->setValue(bar->value() + sign * 24);
        flush();
        sign = -sign;
    }
}
BENCHMARK(BM_Window_Pan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Window_ScrollStep(benchmark::State& state)
{
    TRig& rig = Rig(int(state.range(0)));
    QScrollBar* bar = rig.Child->VertScrollBar;
    int sign = 1;
    for (auto _ : state) {
        bar->triggerAction(sign > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        flush();
        sign = -sign;
    }
    state.counters["step"] = bar->singleStep();
    state.counters["viewW"] = rig.Shown().width();
    state.counters["viewH"] = rig.Shown().height();
}
BENCHMARK(BM_Window_ScrollStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);


// Blit the view by a step to one side and back, each time drawing the exposed strip with
// plain QPainter: the floor of a pan (24 pixels across) and of a scroll-bar step (the
// vertical bar's step down).
void blitSteps(benchmark::State& state, bool across, int step)
{
    TRig& rig = Rig(int(state.range(0)));
    const TPlanLayout plan(int(state.range(0)));
    const QRect shown = rig.Shown();
    QImage view(shown.size(), QImage::Format_RGB32);
    view.fill(Qt::white);
    const double zoom = rig.Child->Cad().Zoom();
    const int d = std::clamp(step, 1, (across ? view.width() : view.height()) - 1);
    const size_t rowBytes = size_t(view.bytesPerLine());
    int sign = 1;
    QPoint at = shown.topLeft();
    for (auto _ : state) {
        QRect strip;
        if (across) {
            for (int y = 0; y < view.height(); ++y) {
                uchar* row = view.scanLine(y);
                if (sign > 0)
                    std::memmove(row, row + d * 4, size_t(view.width() - d) * 4);
                else
                    std::memmove(row + d * 4, row, size_t(view.width() - d) * 4);
            }
            at.rx() += sign * d;
            strip = sign > 0 ? QRect(view.width() - d, 0, d, view.height()) : QRect(0, 0, d, view.height());
        } else {
            uchar* bits = view.bits();
            const size_t kept = rowBytes * size_t(view.height() - d);
            if (sign > 0)
                std::memmove(bits, bits + rowBytes * size_t(d), kept);
            else
                std::memmove(bits + rowBytes * size_t(d), bits, kept);
            at.ry() += sign * d;
            strip = sign > 0 ? QRect(0, view.height() - d, view.width(), d) : QRect(0, 0, view.width(), d);
        }
        QPainter p(&view);
        p.fillRect(strip, Qt::white);
        p.setClipRect(strip);
        p.translate(-at);
        DrawPlanBare(p, plan, strip.translated(at), zoom);
        sign = -sign;
    }
    state.counters["step"] = d;
}

void BM_Window_PanBlit(benchmark::State& state) { blitSteps(state, true, 24); }
BENCHMARK(BM_Window_PanBlit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor of BM_Window_ScrollStep: the view moved by the bar's step and the exposed strip
// drawn with plain QPainter.
void BM_Window_ScrollStepBlit(benchmark::State& state)
{
    TRig& rig = Rig(int(state.range(0)));
    blitSteps(state, false, rig.Child->VertScrollBar->singleStep());
}
BENCHMARK(BM_Window_ScrollStepBlit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Window_ZoomStep(benchmark::State& state)
{
    TRig& rig = Rig(int(state.range(0)));
    QComboBox* box = rig.Form->ZoomCmbBox;
    // From the drawing's own zoom to the next entry up and back, as a wheel step does; the
    // box's index need not name the drawing's zoom when the window opens.
    const int start = std::max(0, TMDICADChild::ZoomIndexOf(rig.Child->Cad().Zoom()));
    box->setCurrentIndex(start);
    rig.Form->ZoomCmbBoxChange();
    flush();
    state.counters["zoomFrom"] = rig.Child->Cad().Zoom();
    int step = 1;
    for (auto _ : state) {
        box->setCurrentIndex(start + step);
        rig.Form->ZoomCmbBoxChange();
        flush();
        step = step ? 0 : 1;
    }
    state.counters["zoom"] = rig.Child->Cad().Zoom();
    box->setCurrentIndex(start);
    rig.Form->ZoomCmbBoxChange();
    flush();
    state.counters["zoomBack"] = rig.Child->Cad().Zoom();
}
BENCHMARK(BM_Window_ZoomStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Window_ViewBareQPainter(benchmark::State& state)
{
    TRig& rig = Rig(int(state.range(0)));
    const TPlanLayout plan(int(state.range(0)));
    const QRect shown = rig.Shown();
    const double zoom = rig.Child->Cad().Zoom();
    QImage view(shown.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.fill(Qt::white);
        QPainter p(&view);
        p.translate(-shown.topLeft());
        DrawPlanBare(p, plan, shown, zoom);
    }
    state.counters["zoom"] = zoom;
    state.counters["viewX"] = shown.left();
    state.counters["viewY"] = shown.top();
}
BENCHMARK(BM_Window_ViewBareQPainter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Selects the 100 symbols nearest the view's top-left and presses on the first.
QPoint pressOnSelection(TRig& rig)
{
    TMyCAD& cad = rig.Child->Cad();
    const QRect shown = rig.Shown();
    const double zoom = cad.Zoom();
    cad.DeSelectedAllShapesByCode();
    const TPlanLayout plan(int(rig.Symbols.size()) * 10);
    // Ten by ten cells from the view's top-left, inside the plan.
    const int col0 = std::min(int(shown.left() / zoom / TPlanLayout::kCell) + 1, plan.Side - 10);
    const int row0 = std::min(int(shown.top() / zoom / TPlanLayout::kCell) + 1, plan.Side - 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            cad.SelectShapeByCode(cad.GetShapeByNo(rig.Symbols[size_t((row0 + r) * plan.Side + col0 + c)])->ShapeId, false);
    // Inside the symbol's box where it lies now (a drop before moved it), clear of its parts
    // and of the wires that reach it.
    const TMyPoint corner = cad.GetShapeByNo(rig.Symbols[size_t(row0 * plan.Side + col0)])->ThePoints[0];
    const QPoint at(int((double(corner.X) + 35) * zoom), int((double(corner.Y) + 33) * zoom));
    flush();
    rig.Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    flush();
    return at;
}

// Whether the control's kept bounds hold for the drawing as it is (the gestures ask the grid
// instead of walking the drawing only then).
bool boundsKept(TRig& rig)
{
    TMyCAD& cad = rig.Child->Cad();
    const TPaintCache& cache = cad.PaintCache();
    return cache.IsValid() && cache.Key().Zoom == cad.Zoom() && cache.Count() == size_t(cad.GetShapesCount());
}

void BM_Window_DragMove(benchmark::State& state)
{
    TRig& rig = Rig(int(state.range(0)));
    const QPoint at = pressOnSelection(rig);
    state.counters["boundsKept"] = boundsKept(rig);
    int k = 0;
    for (auto _ : state) {
        ++k;
        rig.Mouse(QEvent::MouseMove, at + QPoint(10 + k % 20, 10 + k % 20), Qt::LeftButton);
        flush();
    }
    state.counters["selected"] = rig.Child->Cad().GetSelectedShapesCount();
    // Back where it started: the release drops nothing.
    rig.Mouse(QEvent::MouseMove, at, Qt::LeftButton);
    rig.Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    flush();
}
BENCHMARK(BM_Window_DragMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Window_Drop(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TRig& rig = Rig(int(state.range(0)));
    int sign = 1;
    int missed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QPoint at = pressOnSelection(rig);
        // A press beside the symbols starts a rubber band instead of a move.
        missed += rig.Child->Cad().GetSelectedShapesCount() != 100;
        const QPoint to = at + QPoint(sign * 30, sign * 20);
        rig.Mouse(QEvent::MouseMove, at + QPoint(sign * 5, sign * 5), Qt::LeftButton);
        rig.Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        flush();
        state.counters["boundsKept"] = boundsKept(rig);
        state.ResumeTiming();
        rig.Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        flush();
        sign = -sign;
    }
    state.counters["selected"] = rig.Child->Cad().GetSelectedShapesCount();
    state.counters["pressMissed"] = missed;
}
BENCHMARK(BM_Window_Drop)->Apply(ManySizes)->Unit(benchmark::kMillisecond)->Iterations(6);

// Delete one symbol from the menu and take the delete back, each followed by the paint the
// window makes: the cost of what changed, not of measuring the drawing again.
void BM_Window_DeleteUndo(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TRig& rig = Rig(int(state.range(0)));
    TMyCAD& cad = rig.Child->Cad();
    const TPlanLayout plan(int(state.range(0)));
    const QRect shown = rig.Shown();
    const double zoom = cad.Zoom();
    const int col = std::min(int(shown.left() / zoom / TPlanLayout::kCell) + 2, plan.Side - 1);
    const int row = std::min(int(shown.top() / zoom / TPlanLayout::kCell) + 2, plan.Side - 1);
    const int id = cad.GetShapeByNo(rig.Symbols[size_t(row * plan.Side + col)])->ShapeId;
    const int count = cad.GetShapesCount();
    flush();
    for (auto _ : state) {
        cad.DeSelectedAllShapesByCode();
        cad.SelectShapeByCode(id, true);
        rig.Form->EditDeleteExecute();
        flush();
        rig.Form->EditUndoExecute();
        flush();
    }
    state.counters["shapesBack"] = cad.GetShapesCount() == count;
    state.counters["boundsKept"] = boundsKept(rig);
    rig.Child->Modified = false;
}
BENCHMARK(BM_Window_DeleteUndo)->Apply(ManySizes)->Unit(benchmark::kMillisecond);

// The symbol of the plan cell `dc` columns and `dr` rows from the view's top-left, and a
// point inside its box clear of its parts and of the wires that reach it.
struct TCellPick {
    TMyShape* Symbol = nullptr;
    QPoint At;
};

TCellPick cellInView(TRig& rig, int dc, int dr)
{
    TMyCAD& cad = rig.Child->Cad();
    const QRect shown = rig.Shown();
    const double zoom = cad.Zoom();
    const TPlanLayout plan(int(rig.Symbols.size()) * 10);
    const int col = std::min(int(shown.left() / zoom / TPlanLayout::kCell) + 1 + dc, plan.Side - 1);
    const int row = std::min(int(shown.top() / zoom / TPlanLayout::kCell) + 1 + dr, plan.Side - 1);
    TCellPick pick;
    pick.Symbol = cad.GetShapeByNo(rig.Symbols[size_t(row * plan.Side + col)]);
    const TMyPoint corner = pick.Symbol->ThePoints[0];
    pick.At = QPoint(int((double(corner.X) + 35) * zoom), int((double(corner.Y) + 33) * zoom));
    return pick;
}

// A press and release without movement on a symbol that is not selected, and the paint
// that shows its handles; two symbols in turn, so that each click selects.
void BM_Window_ClickSelect(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TRig& rig = Rig(int(state.range(0)));
    TMyCAD& cad = rig.Child->Cad();
    cad.DeSelectedAllShapesByCode();
    const TCellPick picks[] = {cellInView(rig, 1, 1), cellInView(rig, 3, 2)};
    flush();
    int k = 0, missed = 0;
    for (auto _ : state) {
        const TCellPick& p = picks[k++ % 2];
        rig.Mouse(QEvent::MouseButtonPress, p.At, Qt::LeftButton);
        rig.Mouse(QEvent::MouseButtonRelease, p.At, Qt::NoButton);
        flush();
        missed += !(cad.GetSelectedShapesCount() == 1 && cad.WorkingShapes.front() == p.Symbol);
    }
    state.counters["missed"] = missed;
    state.counters["boundsKept"] = boundsKept(rig);
    cad.DeSelectedAllShapesByCode();
    flush();
}
BENCHMARK(BM_Window_ClickSelect)->Apply(ManySizes)->Unit(benchmark::kMillisecond);

// Moves of the mouse with a drawing tool and no button held: on and off a symbol's link
// point (the wire tool marks it) or a wire's corner (the line tool looks for line ends).
void hoverWith(benchmark::State& state, TDrawTool tool)
{
    if (SkipUnasked(state))
        return;
    TRig& rig = Rig(int(state.range(0)));
    TMyCAD& cad = rig.Child->Cad();
    cad.DeSelectedAllShapesByCode();
    cad.SetShapeTool(tool);
    flush();
    const TCellPick pick = cellInView(rig, 2, 2);
    const double zoom = cad.Zoom();
    const TMyPoint link = pick.Symbol->LinkPoints[1];
    const QPoint onLink(int(std::lround(link.X * zoom)), int(std::lround(link.Y * zoom)));
    const QPoint points[] = {onLink, pick.At, onLink + QPoint(1, 1), pick.At + QPoint(2, 0)};
    int k = 0;
    for (auto _ : state) {
        rig.Mouse(QEvent::MouseMove, points[k++ % 4], Qt::NoButton);
        flush();
    }
    cad.SetShapeTool(TDrawTool::SpSelecting);
    flush();
    state.counters["boundsKept"] = boundsKept(rig);
}

void BM_Window_HoverWire(benchmark::State& state) { hoverWith(state, TDrawTool::SpLinkLine); }
BENCHMARK(BM_Window_HoverWire)->Apply(ManySizes)->Unit(benchmark::kMillisecond);

void BM_Window_HoverLine(benchmark::State& state) { hoverWith(state, TDrawTool::SpLine); }
BENCHMARK(BM_Window_HoverLine)->Apply(ManySizes)->Unit(benchmark::kMillisecond);

// Ctrl+A, Del and Ctrl+Z of the whole drawing from the menu, each with the paint that
// follows; the processor time of each as counters.
void BM_Window_SelectAllDeleteUndo(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    TRig& rig = Rig(int(state.range(0)));
    TMyCAD& cad = rig.Child->Cad();
    const int count = cad.GetShapesCount();
    cad.DeSelectedAllShapesByCode();
    flush();
    double selectMs = 0, deleteMs = 0, undoMs = 0;
    for (auto _ : state) {
        const double t0 = TRig::cpuMs();
        rig.Form->EditSelectAllExecute();
        flush();
        const double t1 = TRig::cpuMs();
        rig.Form->EditDeleteExecute();
        flush();
        const double t2 = TRig::cpuMs();
        rig.Form->EditUndoExecute();
        flush();
        const double t3 = TRig::cpuMs();
        selectMs += t1 - t0;
        deleteMs += t2 - t1;
        undoMs += t3 - t2;
    }
    const double n = double(std::max<int64_t>(1, int64_t(state.iterations())));
    state.counters["selectAllMs"] = selectMs / n;
    state.counters["deleteMs"] = deleteMs / n;
    state.counters["undoMs"] = undoMs / n;
    state.counters["shapesBack"] = cad.GetShapesCount() == count;
    state.counters["boundsKept"] = boundsKept(rig);
    cad.DeSelectedAllShapesByCode();
    rig.Child->Modified = false;
    flush();
}
BENCHMARK(BM_Window_SelectAllDeleteUndo)->Apply(ManySizes)->Unit(benchmark::kMillisecond)->Iterations(2);

// "Import plikow DXF" of a generated R12 file of n entities into a new drawing window, to
// the window's first frame after it; beside BM_Dxf_DxflibRead of the same file.
void BM_Window_ImportDxf(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.dxf"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(MakeR12(state.range(0))) < 0) {
            state.SkipWithError("cannot write the DXF file");
            return;
        }
    }
    std::unique_ptr<TMainForm> form = tarvok::testing::ShownMainForm(dir, 1920, 1080);
    TScriptedPrompter prompter;
    SetCurrentPrompter(&prompter);
    double shapes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form->FileNewActionExecute();
        TMDICADChild* child = form->ActiveCADChild();
        if (child && child->parentWidget())
            child->parentWidget()->showMaximized();
        flush();
        prompter.FileAnswers.push_back({true, path, 0});
        state.ResumeTiming();
        form->FileImportDXFExecute();
        flush();
        state.PauseTiming();
        shapes = child ? child->Cad().GetShapesCount() : 0;
        if (child) {
            child->Modified = false;
            form->FileClose1Execute();
            flush();
        }
        state.ResumeTiming();
    }
    SetCurrentPrompter(nullptr);
    state.counters["shapes"] = shapes;
    state.counters["errors"] = prompter.Errors.size() + prompter.Informed.size();
}
BENCHMARK(BM_Window_ImportDxf)->Apply(ManySizes)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
