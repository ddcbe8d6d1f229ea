// Fresh memory a call takes from the system, counted as the pages it faults in: what a
// test bounds in place of time where the fault it guards against is memory the size of the
// input (an image of a huge polygon, a bitmap a hostile header claims). The count does not
// move with the machine's speed or load; on a system that does not report it, it is zero.
#pragma once

#if defined(__unix__)
#include <sys/resource.h>
#endif

#include <cstdint>
#include <functional>

namespace tarvok::testing {

inline int64_t PageFaults()
{
#if defined(__unix__)
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return int64_t(u.ru_minflt) + int64_t(u.ru_majflt);
#else
    return 0;
#endif
}

// Fresh memory the call takes, in MB (4 KiB a fault: a huge page counts as one).
inline double FreshMegabytes(const std::function<void()>& f)
{
    const int64_t from = PageFaults();
    f();
    return double(PageFaults() - from) * 4096.0 / 1e6;
}

} // namespace tarvok::testing
