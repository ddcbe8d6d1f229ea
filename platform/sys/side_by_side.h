// Work on a large drawing cut into parts that run side by side: the caller's thread takes
// one part, threads of their own the others. Kept to one place so that every such job
// starts, falls back and joins its threads the same way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvok {

// How many parts a job of ACount items is cut into when each part should hold at least
// AMinPart of them: no more than the machine's cores, nor AMost. One means "run it here".
inline size_t PartsFor(size_t ACount, size_t AMinPart, size_t AMost)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<size_t>(1, std::min({ACount / std::max<size_t>(AMinPart, 1), cores, AMost}));
}

// ARun(part) for each part in [0, AParts): part 0 on the calling thread, the others on
// threads of their own; a part whose thread the system refuses is run by the caller after
// part 0. Every part has run and every thread is joined before this returns, or passes on
// the first exception the caller's parts threw. ARun must not throw on the other threads.
template <class F>
void RunSideBySide(size_t AParts, F&& ARun)
{
    std::vector<std::thread> others;
    others.reserve(AParts > 1 ? AParts - 1 : 0);
    size_t started = 1;
    try {
        for (; started < AParts; ++started)
            others.emplace_back([&ARun, part = started] { ARun(part); });
    } catch (const std::system_error&) {
        // Fewer threads: the parts none took are run here.
    }
    std::exception_ptr failed;
    const auto runHere = [&](size_t part) {
        try {
            ARun(part);
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    };
    runHere(0);
    for (size_t part = started; part < AParts; ++part)
        runHere(part);
    for (std::thread& t : others)
        t.join();
    if (failed)
        std::rethrow_exception(failed);
}

} // namespace tarvok
