/*
 * Pins down the conversions from double to int32_t and the integer division: where ties go, what
 * comes out when no integer fits, and which way a negative quotient is cut.
 */
#include "platform/gdi/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvok;

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case { double in; int32_t out; };
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {0.0, 0}, {-1.2, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(Rounding, IsTotalOnValuesWithoutAnInteger)
{
    EXPECT_EQ(Round(std::nan("")), 0);
    EXPECT_EQ(Round(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Round(-std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::min());
    // Far past int32_t, where a plain cast would be undefined behaviour; the result is held at the
    // nearer limit.
    EXPECT_EQ(Round(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Trunc(-1e20), std::numeric_limits<int32_t>::min());
}

TEST(Rounding, DivisionTruncatesTowardZero)
{
    EXPECT_EQ(TruncDiv(7, 2), 3);
    EXPECT_EQ(TruncDiv(-7, 2), -3);
    EXPECT_EQ(TruncDiv(7, -2), -3);
    EXPECT_EQ(TruncDiv(5, 0), 0);
    // The true quotient, 2147483648, is one past the largest int32_t, so it saturates.
    EXPECT_EQ(TruncDiv(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Trunc(-2.7), -2);
}
