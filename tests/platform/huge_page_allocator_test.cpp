// The allocator of the per-shape arrays: arrays of a megabyte and more are mapped on huge
// pages of their own, smaller ones come from the heap, and a vector that grows across that
// line, shrinks back under it, or is copied keeps its elements.
#include "platform/sys/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

using namespace tarvok;

TEST(HugePageAllocator, VectorsKeepTheirElementsAcrossTheMappedSize)
{
    using TArray = std::vector<uint32_t, THugePageAllocator<uint32_t>>;
    const size_t mappedFrom = THugePageAllocator<uint32_t>::kMappedFrom / sizeof(uint32_t);
    TArray a;
    for (uint32_t i = 0; i < 3 * mappedFrom; ++i)
        a.push_back(i);
    for (size_t i = 0; i < a.size(); i += 4099)
        ASSERT_EQ(a[i], i);
    // A mapped block starts zeroed and holds what is written to its last element.
    TArray zeros(mappedFrom + 1);
    EXPECT_EQ(std::accumulate(zeros.begin(), zeros.end(), uint64_t(0)), 0u);
    zeros.back() = 7;
    EXPECT_EQ(zeros.back(), 7u);
    TArray copy = a;
    a.resize(10);
    a.shrink_to_fit();
    EXPECT_EQ(a.back(), 9u);
    EXPECT_EQ(copy.size(), 3 * mappedFrom);
    EXPECT_EQ(copy.back(), 3 * mappedFrom - 1);
    copy.assign(5, 1);
    EXPECT_EQ(std::accumulate(copy.begin(), copy.end(), uint64_t(0)), 5u);
}
