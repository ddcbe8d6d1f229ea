// Finding the crossings that wires hop over, for every horizontal leg of a drawing of
// N wires spread over a page: the walk over the whole drawing per leg (what a line does
// when its drawing keeps no index) beside the index gathered once per paint. Also the
// clean-up of every route, as the normalising step before a paint runs it.
#include "engine/control/mycad.h"
#include "engine/shapes/link_crossings.h"
#include "engine/shapes/link_line.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace tarvok;

namespace {

// Wires of five legs, alternately horizontal and vertical, in a square that grows with N
// so that a leg crosses a similar number of others at every size.
void addWires(TMyCAD& cad, int n)
{
    std::mt19937 rng(13);
    const int side = 40 * int(std::sqrt(double(n))) + 200;
    std::uniform_int_distribution<int> at(0, side), step(-150, 150);
    for (int i = 0; i < n; ++i) {
        auto* line = static_cast<TMyLinkLine*>(cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
        float x = float(at(rng)), y = float(at(rng));
        line->ThePoints = {{x, y}};
        for (int k = 0; k < 5; ++k) {
            (k % 2 ? y : x) += float(step(rng));
            line->ThePoints.push_back({x, y});
        }
    }
}

template <typename Collect>
size_t collectAll(const TMyCAD& cad, Collect&& collect)
{
    std::vector<float> xs;
    size_t total = 0;
    for (const auto& s : cad.MyShapes()) {
        const TArrMyPoint& p = s->ThePoints;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            if (TMyLinkLine::GetSegmentDirection(p[i], p[i + 1]) != 1)
                continue;
            xs.clear();
            collect(p[i], p[i + 1], xs);
            total += xs.size();
        }
    }
    return total;
}

void BM_Links_CrossingsWalk(benchmark::State& state)
{
    TMyCAD cad;
    addWires(cad, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(collectAll(cad, [&](TMyPoint P, TMyPoint Q, std::vector<float>& xs) {
            CollectLinkCrossings(cad, P, Q, xs);
        }));
}

void BM_Links_CrossingsIndex(benchmark::State& state)
{
    TMyCAD cad;
    addWires(cad, int(state.range(0)));
    for (auto _ : state) {
        TLinkCrossings index;
        index.Build(cad);   // what a paint's TLinkCrossingScope builds once
        benchmark::DoNotOptimize(
            collectAll(cad, [&](TMyPoint P, TMyPoint Q, std::vector<float>& xs) { index.Collect(P, Q, xs); }));
    }
}

void BM_Links_CleanUp(benchmark::State& state)
{
    TMyCAD cad;
    addWires(cad, int(state.range(0)));
    for (auto _ : state) {
        size_t points = 0;
        for (const auto& s : cad.MyShapes())
            points += static_cast<const TMyLinkLine&>(*s).CleanedRoute().size();
        benchmark::DoNotOptimize(points);
    }
}

} // namespace

BENCHMARK(BM_Links_CrossingsWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Links_CrossingsIndex)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Links_CleanUp)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

namespace {
void BM_Links_CrossingsBuild(benchmark::State& state)
{
    TMyCAD cad;
    addWires(cad, int(state.range(0)));
    for (auto _ : state) {
        TLinkCrossings index;
        index.Build(cad);
        benchmark::DoNotOptimize(index.LegCount());
    }
}
} // namespace
BENCHMARK(BM_Links_CrossingsBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
