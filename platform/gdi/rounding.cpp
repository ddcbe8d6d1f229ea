/*
 * The float conversions round in double first and then go through one saturating cast, so a value
 * the integer type cannot hold never reaches static_cast; the divisions stay in integers
 * throughout.
 */
#include "platform/gdi/rounding.h"

#include <cmath>
#include <limits>

namespace tarvok {

namespace {
template <typename I>
I saturate(double r) noexcept
{
    if (std::isnan(r))
        return 0;
    // The int64_t maximum becomes 2^63 as a double, one above the real limit, so the test must
    // include equality: 2^63 itself would overflow the cast.
    if (r >= static_cast<double>(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    if (r <= static_cast<double>(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    return static_cast<I>(r);
}
} // namespace

int32_t Round(double v) noexcept
{
    // nearbyint honours the default rounding mode, which is round-half-even.
    return saturate<int32_t>(std::nearbyint(v));
}

int64_t Round64(double v) noexcept
{
    return saturate<int64_t>(std::nearbyint(v));
}

int32_t Trunc(double v) noexcept
{
    return saturate<int32_t>(std::trunc(v));
}

int32_t TruncDiv(int32_t a, int32_t b) noexcept
{
    if (b == 0)
        return 0;
    // The quotient 2147483648 is one more than int32_t holds.
    if (a == std::numeric_limits<int32_t>::min() && b == -1)
        return std::numeric_limits<int32_t>::max();
    return a / b;
}

int64_t TruncDiv64(int64_t a, int64_t b) noexcept
{
    if (b == 0)
        return 0;
    if (a == std::numeric_limits<int64_t>::min() && b == -1)
        return std::numeric_limits<int64_t>::max();
    return a / b;
}

} // namespace tarvok
