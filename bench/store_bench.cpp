// The shape store at drawing sizes of 10,000 and 100,000 shapes: building a drawing of
// symbols with children and attached lines, lookups by id and by name, and one delete of
// 1,000 scattered shapes. Lookups must stay flat and a delete linear as the drawing grows.
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace tarvok;

namespace {

// Ten shapes per block: a symbol with three children and two link points, a junction, two
// lines from the symbol through the junction back to the symbol, and three free shapes.
void addBlock(TMyCAD& cad)
{
    TMyShape* symbol = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    symbol->ThePoints = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    symbol->LinkPoints = {{0, 20}, {40, 20}};
    for (int i = 0; i < 3; ++i) {
        TMyShape* child = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
        child->ThePoints = {{float(i), 0}, {float(i + 10), 10}};
        child->ParentShapeNo = symbol->ShapeNo;
        symbol->ChildShapesNo.push_back(uint32_t(child->ShapeNo));
    }
    TMyShape* junction = cad.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr);
    junction->LinkPoints = {{60, 20}};
    auto connect = [&](TMyShape* a, int aPt, TMyShape* b, int bPt) {
        auto* line = static_cast<TMyLinkLine*>(cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
        line->ThePoints = {{0, 20}, {60, 20}};
        line->SetStart(a->ShapeNo, aPt);
        line->SetEnd(b->ShapeNo, bPt);
        a->AddLinkShapeNo(uint32_t(line->ShapeNo));
        b->AddLinkShapeNo(uint32_t(line->ShapeNo));
    };
    connect(symbol, 1, junction, 0);
    connect(junction, 0, symbol, 0);
    for (const char* cls : {"TMyLine", "TMyEllipse", "TMyText"}) {
        TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(cls), nullptr);
        s->ThePoints = {{0, 0}, {20, 20}};
    }
}

std::unique_ptr<TMyCAD> buildDrawing(int n)
{
    auto cad = std::make_unique<TMyCAD>();
    for (int i = 0; i < n / 10; ++i)
        addBlock(*cad);
    return cad;
}

// Ids in a scattered order, the same on every run.
std::vector<int> scatteredIds(int n, int count)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::vector<int> ids(static_cast<size_t>(count));
    for (int& id : ids)
        id = pick(rng);
    return ids;
}

const TMyCAD& sharedDrawing(int n)
{
    static std::unique_ptr<TMyCAD> small = buildDrawing(10000);
    static std::unique_ptr<TMyCAD> large = buildDrawing(100000);
    return n == 10000 ? *small : *large;
}

void BM_Store_AddShapes(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<TMyCAD> cad = buildDrawing(n);
        benchmark::DoNotOptimize(cad->GetShapesCount());
        state.PauseTiming();
        cad.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Store_FindById(benchmark::State& state)
{
    const int n = int(state.range(0));
    const TMyCAD& cad = sharedDrawing(n);
    const std::vector<int> ids = scatteredIds(n, 4096);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cad.GetShapeByID(ids[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Store_FindByName(benchmark::State& state)
{
    const int n = int(state.range(0));
    const TMyCAD& cad = sharedDrawing(n);
    std::vector<QString> names;
    for (int id : scatteredIds(n, 4096))
        names.push_back(QStringLiteral("Shape") + QString::number(id));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cad.GetShapeByName(names[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}

// 1,000 top-level shapes spread over the drawing, symbols with their children and lines
// among them, deleted in one call.
void BM_Store_DeleteScattered(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TMyCAD> cad = buildDrawing(n);
        std::vector<TMyShape*> tops;
        for (const auto& s : cad->MyShapes())
            if (!s->HasParentShape())
                tops.push_back(s.get());
        const size_t step = tops.size() / 1000;
        for (size_t i = 0; i < 1000; ++i)
            cad->AddWorkingShape(tops[i * step + (i % step)]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(cad->DeleteSelectedShapes());
        state.PauseTiming();
        cad.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Store_AddShapes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store_FindById)->Arg(10000)->Arg(100000);
BENCHMARK(BM_Store_FindByName)->Arg(10000)->Arg(100000);
BENCHMARK(BM_Store_DeleteScattered)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
