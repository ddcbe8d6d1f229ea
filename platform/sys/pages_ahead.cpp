#include "platform/sys/pages_ahead.h"

#include "platform/sys/huge_pages.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tarvok {

namespace {
// Below this the block is filled before a thread would start.
constexpr size_t kLeastAheadBytes = 8 * kHugePageBytes;
// Two helpers: the filler may write faster than one helper clears pages.
constexpr size_t kPageHelpers = 2;
} // namespace

struct TPagesAhead::TShared {
    char* Begin = nullptr;
    size_t Bytes = 0;
    // The offset of the next huge page a helper takes.
    std::atomic<size_t> Next{0};
    std::atomic<bool> Stop{false};
    std::vector<std::thread> Helpers;

    void Run()
    {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        while (!Stop.load(std::memory_order_relaxed)) {
            const size_t at = Next.fetch_add(kHugePageBytes, std::memory_order_relaxed);
            if (at >= Bytes)
                return;
            // Faults the pages in as a write would, without writing: a page already there
            // is left alone. A system without it says so at once, and nothing was done.
            if (madvise(Begin + at, std::min(kHugePageBytes, Bytes - at), MADV_POPULATE_WRITE) != 0) {
                Stop.store(true, std::memory_order_relaxed);
                return;
            }
        }
#endif
    }
};

TPagesAhead::TPagesAhead(void* ABlock, size_t ABytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Whole huge pages inside the block only: the pages at its ends may hold other data,
    // and the filler reaches the first one at once anyway.
    const uintptr_t begin = (uintptr_t(ABlock) + kHugePageBytes - 1) & ~uintptr_t(kHugePageBytes - 1);
    const uintptr_t end = (uintptr_t(ABlock) + ABytes) & ~uintptr_t(kHugePageBytes - 1);
    if (!ABlock || end <= begin || end - begin < kLeastAheadBytes)
        return;
    m_shared = std::make_unique<TShared>();
    m_shared->Begin = reinterpret_cast<char*>(begin);
    m_shared->Bytes = end - begin;
    try {
        for (size_t i = 0; i < kPageHelpers; ++i)
            m_shared->Helpers.emplace_back([s = m_shared.get()] { s->Run(); });
    } catch (const std::system_error&) {
        // Fewer helpers or none: the filler faults the rest in itself.
    }
#else
    (void)ABlock;
    (void)ABytes;
#endif
}

TPagesAhead::~TPagesAhead()
{
    if (!m_shared)
        return;
    m_shared->Stop.store(true, std::memory_order_relaxed);
    for (std::thread& t : m_shared->Helpers)
        t.join();
}

} // namespace tarvok
