// A generated R12 DXF file of lines, arcs, circles, texts and 4-vertex polylines on three
// layers, read by our importer and by libdxflib alike; and the sizes the benchmarks of
// whole interactions run at, the largest only when a filter asks for it by name.
#pragma once

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace tarvok {

QByteArray MakeR12(int64_t n);

// 10,000, 100,000 and 1,000,000.
void ManySizes(benchmark::internal::Benchmark* b);
// A run of 1,000,000 (a gigabyte and minutes) is skipped unless --benchmark_filter names
// it, e.g. --benchmark_filter='BM_Window_ClickSelect/1000000'; true when skipped.
bool SkipUnasked(benchmark::State& state);

} // namespace tarvok
