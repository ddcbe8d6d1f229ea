// Saving and loading drawings of 20,000 to 1,000,000 mixed shapes with user data, to and
// from memory, and of installation plans of 100,000 and 1,000,000 shapes to and from disk
// (the save with its temporary file, sync and rename; its peak memory above the drawing's,
// which streaming keeps far below the file's size). Saved into memory, the array of a
// 1,000,000-shape file is too large for the allocator to keep from one save to the next, so
// each such save pays for its fresh pages as well; the save to disk holds no such array.
// Both must grow linearly: no step may scan all names or ids per shape. A drawing with
// gradients loads within twice the time of one without, and one of unnamed lines within
// 1.5 times the time of one of named lines.
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_pool.h"
#include "plan_drawing.h"
#include "process_memory.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace tarvok;

namespace {

// Ten shapes per block: a symbol with user data, two link points and three children, a
// junction, two connection lines between them, a polyline, an ellipse and an arc.
void addBlock(TMyCAD& cad, int block)
{
    const float x = float(block % 100) * 50;
    const float y = float(block / 100) * 50;
    TMyShape* symbol = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    symbol->ThePoints = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}};
    symbol->LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
    symbol->UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("G%1").arg(block));
    symbol->UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Gniazdo podwójne"));
    symbol->SetInfo(QStringLiteral("G%1").arg(block));
    for (int i = 0; i < 3; ++i) {
        TMyShape* child = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
        child->ThePoints = {{x + i, y}, {x + i + 10, y}, {x + i + 10, y + 10}, {x + i, y + 10}};
        child->ParentShapeNo = symbol->ShapeNo;
        symbol->ChildShapesNo.push_back(uint32_t(child->ShapeNo));
    }
    TMyShape* junction = cad.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr);
    junction->ThePoints = {{x + 56, y + 16}, {x + 64, y + 16}, {x + 64, y + 24}, {x + 56, y + 24}};
    junction->LinkPoints = {{x + 60, y + 20}};
    auto connect = [&](TMyShape* a, int aPt, TMyShape* b, int bPt) {
        auto* line = static_cast<TMyLinkLine*>(cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
        line->ThePoints = {{x + 40, y + 20}, {x + 50, y + 20}, {x + 50, y + 30}, {x + 60, y + 30}};
        line->SetStart(a->ShapeNo, aPt);
        line->SetEnd(b->ShapeNo, bPt);
        a->AddLinkShapeNo(uint32_t(line->ShapeNo));
        b->AddLinkShapeNo(uint32_t(line->ShapeNo));
    };
    connect(symbol, 1, junction, 0);
    connect(junction, 0, symbol, 0);
    TMyShape* poly = cad.CreateAddShapeByName(QStringLiteral("TMyPolyLine"), nullptr);
    poly->ThePoints = {{x, y}, {x + 5, y + 7}, {x + 9, y + 3}, {x + 14, y + 11}, {x + 20, y}};
    TMyShape* ellipse = cad.CreateAddShapeByName(QStringLiteral("TMyEllipse"), nullptr);
    ellipse->ThePoints = {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}};
    TMyShape* arc = cad.CreateAddShapeByName(QStringLiteral("TMyElliArc"), nullptr);
    arc->ThePoints = {{x, y + 45}, {x + 5, y + 40}, {x + 10, y + 45}};
}

// The same blocks with a gradient on every shape, in a few styles and colour pairs as a
// real drawing has them.
const QByteArray& savedDrawing(int n, bool gradients = false)
{
    static std::map<std::pair<int, bool>, QByteArray> saved;
    QByteArray& bytes = saved[{n, gradients}];
    if (bytes.isEmpty()) {
        TMyCAD cad;
        for (int i = 0; i < n / 10; ++i)
            addBlock(cad, i);
        if (gradients) {
            static const TGradientStyle styles[] = {TGradientStyle::gsLinearH, TGradientStyle::gsRadialC,
                                                    TGradientStyle::gsDiamond, TGradientStyle::gsDiagonalLF};
            static const TColor colours[][2] = {{clWhite, clBlue}, {clYellow, clRed}, {clSilver, clGreen}};
            for (int i = 0; i < cad.GetShapesCount(); ++i) {
                TMyShape* s = cad.GetShapeByNo(i);
                s->SetColorBegin(colours[i % 3][0]);
                s->SetColorEnd(colours[i % 3][1]);
                s->SetGradientStyle(styles[(i / 3) % 4]);
            }
        }
        cad.SaveToStream(bytes);
    }
    return bytes;
}

size_t residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return size_t(f.readAll().split(' ').value(1).toULongLong()) * size_t(sysconf(_SC_PAGESIZE));
}

void BM_File_Save(benchmark::State& state)
{
    const int n = int(state.range(0));
    TMyCAD cad;
    if (!cad.LoadFromStream(savedDrawing(n))) {
        state.SkipWithError(qPrintable(cad.FileError()));
        return;
    }
    int64_t bytes = 0;
    for (auto _ : state) {
        QByteArray out;
        if (!cad.SaveToStream(out))
            state.SkipWithError("save failed");
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = double(bytes) / 1e6;
}

// Resident memory ("VmRSS", "VmHWM"), in bytes.
double statusFieldBytes(const char* field) { return ProcStatusKiB(field) * 1024.0; }

// One plan per size, built once, and its file on disk.
struct TPlanOnDisk {
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TMyCAD> Cad = std::make_unique<TMyCAD>();
    explicit TPlanOnDisk(int shapes)
    {
        Path = Dir.filePath(QStringLiteral("plan.tvd"));
        BuildPlanDrawing(*Cad, shapes);
        Cad->SaveToFile(Path);
    }
};

TPlanOnDisk& planOnDisk(int shapes)
{
    static std::map<int, std::unique_ptr<TPlanOnDisk>> plans;
    auto& plan = plans[shapes];
    if (!plan)
        plan = std::make_unique<TPlanOnDisk>(shapes);
    return *plan;
}

void BM_File_SaveToDisk(benchmark::State& state)
{
    TPlanOnDisk& plan = planOnDisk(int(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RestartMemoryPeak();
        const double before = statusFieldBytes("VmRSS");
        state.ResumeTiming();
        if (!plan.Cad->SaveToFile(plan.Path)) {
            state.SkipWithError(qPrintable(plan.Cad->FileError()));
            break;
        }
        state.PauseTiming();
        peak = std::max(peak, statusFieldBytes("VmHWM") - before);
        state.ResumeTiming();
    }
    const double bytes = double(QFileInfo(plan.Path).size());
    state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
    state.counters["MB"] = bytes / 1e6;
    state.counters["shapes"] = plan.Cad->GetShapesCount();
    // How far memory rose above the drawing's own while saving.
    state.counters["savePeakMB"] = peak / 1e6;
}

// The same file read back into a drawing, for the save to be set beside.
void BM_File_LoadFromDisk(benchmark::State& state)
{
    TPlanOnDisk& plan = planOnDisk(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto cad = std::make_unique<TMyCAD>();
        state.ResumeTiming();
        if (!cad->LoadFromFile(plan.Path)) {
            state.SkipWithError(qPrintable(cad->FileError()));
            break;
        }
        state.PauseTiming();
        cad.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(QFileInfo(plan.Path).size()) / 1e6;
}

void loadDrawing(benchmark::State& state, bool gradients)
{
    const int n = int(state.range(0));
    const QByteArray& bytes = savedDrawing(n, gradients);
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cad = std::make_unique<TMyCAD>();
        malloc_trim(0);
        const size_t before = residentBytes();
        state.ResumeTiming();
        if (!cad->LoadFromStream(bytes) || cad->GetShapesCount() != n) {
            state.SkipWithError(qPrintable(cad->FileError()));
            break;
        }
        state.PauseTiming();
        held = double(residentBytes()) - double(before);
        cad.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["MB"] = double(bytes.size()) / 1e6;
    // What the loaded drawing holds in memory (its shape blocks too: the drawing before
    // gave its own back), and the blocks it left after it was closed (none).
    state.counters["heldMB"] = held / 1e6;
    state.counters["shapeBlocksMB"] = double(ShapePoolBytes()) / 1e6;
}

void BM_File_Load(benchmark::State& state) { loadDrawing(state, false); }

void BM_File_LoadGradients(benchmark::State& state) { loadDrawing(state, true); }

// Lines named as the control names them, unnamed, or unnamed and all of one id (which the
// reader renumbers): the unnamed drawings load within 1.5 times the named one's time.
enum TNaming { kNamed, kUnnamed, kUnnamedOneId };

const QByteArray& linesDrawing(int n, TNaming naming)
{
    static std::map<std::pair<int, int>, QByteArray> saved;
    QByteArray& bytes = saved[{n, int(naming)}];
    if (bytes.isEmpty()) {
        TMyCAD cad;
        for (int i = 0; i < n; ++i) {
            TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr);
            s->ThePoints = {{float(i % 700), float(i / 700)}, {float(i % 700) + 5, float(i / 700) + 3}};
            if (naming != kNamed)
                s->SetName(QString());
        }
        if (naming == kUnnamedOneId)
            for (const auto& s : cad.MyShapes())
                s->ShapeId = 7;
        cad.SaveToStream(bytes);
    }
    return bytes;
}

void loadLines(benchmark::State& state, TNaming naming)
{
    const int n = int(state.range(0));
    const QByteArray& bytes = linesDrawing(n, naming);
    for (auto _ : state) {
        state.PauseTiming();
        auto cad = std::make_unique<TMyCAD>();
        state.ResumeTiming();
        if (!cad->LoadFromStream(bytes) || cad->GetShapesCount() != n) {
            state.SkipWithError(qPrintable(cad->FileError()));
            break;
        }
        state.PauseTiming();
        cad.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_File_LoadNamedLines(benchmark::State& state) { loadLines(state, kNamed); }
void BM_File_LoadUnnamedLines(benchmark::State& state) { loadLines(state, kUnnamed); }
void BM_File_LoadUnnamedLinesOneId(benchmark::State& state) { loadLines(state, kUnnamedOneId); }

} // namespace

BENCHMARK(BM_File_LoadNamedLines)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_LoadUnnamedLines)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_LoadUnnamedLinesOneId)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_Save)->Arg(20000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_SaveToDisk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_LoadFromDisk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_Load)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_LoadGradients)->Arg(20000)->Unit(benchmark::kMillisecond);
