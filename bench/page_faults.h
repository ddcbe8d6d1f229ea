// Fresh pages the timed part of a benchmark takes from the system. On this kind of machine a
// page fault costs tens of microseconds, so for a command over 100,000 shapes the faults can
// outweigh its own work; the count tells that cost apart from the algorithm's, whatever the
// load. Counted between Start and Stop; zero where the system does not report it.
#pragma once

#include "tests/common/fresh_memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>

class TPageFaults {
public:
    void Start() { m_from = Count(); }
    void Stop() { m_total += Count() - m_from; }
    // Faults per iteration, as the benchmark's "faults" counter.
    void Report(benchmark::State& state) const
    {
        state.counters["faults"] = benchmark::Counter(double(m_total), benchmark::Counter::kAvgIterations);
    }

    // The faults the process has taken so far.
    static int64_t Count() { return tarvok::testing::PageFaults(); }

private:
    int64_t m_from = 0;
    int64_t m_total = 0;
};
