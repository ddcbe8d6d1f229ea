// A block's pages faulted in ahead of its filler: what the filler wrote before the helpers
// started and while they ran stays as written, and what nobody wrote reads as zeros.
#include "platform/sys/huge_pages.h"
#include "platform/sys/pages_ahead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace tarvok;

namespace {
uint64_t pagesAheadWord(size_t i) { return i * 0x9E3779B97F4A7C15ull + 1; }

// The first word from `from` to `to` that is not what `want` says, or `to`.
template <class F>
size_t firstWrong(const uint64_t* words, size_t from, size_t to, F want)
{
    for (size_t i = from; i < to; ++i)
        if (words[i] != want(i))
            return i;
    return to;
}
} // namespace

TEST(PagesAhead, TheFillersWordsStayAndTheRestIsZero)
{
    const size_t bytes = 24 * kHugePageBytes;
    void* block = MapHugePageBlock(bytes);
    if (!block)
        GTEST_SKIP() << "the system maps no huge page blocks";
    auto* words = static_cast<uint64_t*>(block);
    const size_t n = bytes / sizeof(uint64_t);
    for (size_t i = 0; i < n / 4; ++i)
        words[i] = pagesAheadWord(i);
    {
        const TPagesAhead ahead(block, bytes);
        for (size_t i = n / 4; i < n / 2; ++i)
            words[i] = pagesAheadWord(i);
    }
    EXPECT_EQ(firstWrong(words, 0, n / 2, pagesAheadWord), n / 2);
    EXPECT_EQ(firstWrong(words, n / 2, n, [](size_t) { return uint64_t(0); }), n);
    UnmapHugePageBlock(block, bytes);

    // A block of a few pages, or none, is left to its filler.
    std::vector<char> small(4096, 'x');
    { const TPagesAhead none(small.data(), small.size()); }
    { const TPagesAhead none(nullptr, 0); }
    EXPECT_EQ(small.back(), 'x');
}
