#include "engine/control/files/extended_float.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace tarvok {

TExtendedStatus DecodeExtended(const uint8_t* bytes, float& out) noexcept
{
    uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | bytes[i];
    const unsigned se = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    const bool negative = (se & 0x8000u) != 0;
    const int e = int(se & 0x7FFFu);
    out = 0;
    if (e == 0x7FFF)
        return TExtendedStatus::NotFinite;
    if (e == 0) {
        // Zero and the denormals: all of them lie far below the smallest float.
        out = negative ? -0.0f : 0.0f;
        return TExtendedStatus::Ok;
    }
    if ((m >> 63) == 0)
        return TExtendedStatus::Invalid;

    // value = 1.f x 2^exp2 with 1.f = m / 2^63. Keep 24 bits for a normal float, fewer
    // where the result is a float denormal (whose last bit weighs 2^-149).
    const int exp2 = e - 16383;
    if (exp2 > 128)
        return TExtendedStatus::Overflow;
    int keep = 24;
    if (exp2 < -126)
        keep = 24 - (-126 - exp2);
    const int drop = 64 - keep;
    uint64_t r = 0;
    if (drop < 64) {
        r = m >> drop;
        const uint64_t rest = m & ((uint64_t(1) << drop) - 1);
        const uint64_t half = uint64_t(1) << (drop - 1);
        if (rest > half || (rest == half && (r & 1)))
            ++r;
    } else if (drop == 64) {
        // Only the rounding bit is left: m is at least 2^63, a tie exactly at 2^63.
        r = m > (uint64_t(1) << 63) ? 1 : 0;
    }
    // r x 2^(exp2 + 1 - keep) is exact in a double and, by the rounding above, in a float
    // unless it overflows.
    const double v = std::ldexp(double(r), exp2 + 1 - keep);
    if (v > double(FLT_MAX))
        return TExtendedStatus::Overflow;
    out = float(negative ? -v : v);
    return TExtendedStatus::Ok;
}

std::array<uint8_t, 10> EncodeExtended(double v) noexcept
{
    std::array<uint8_t, 10> b{};
    unsigned se = std::signbit(v) ? 0x8000u : 0u;
    uint64_t m = 0;
    if (std::isnan(v)) {
        se |= 0x7FFFu;
        m = uint64_t(3) << 62;
    } else if (std::isinf(v)) {
        se |= 0x7FFFu;
        m = uint64_t(1) << 63;
    } else if (v != 0) {
        int k = 0;
        const double f = std::frexp(std::fabs(v), &k);   // f in [0.5, 1)
        m = uint64_t(std::ldexp(f, 64));
        se |= unsigned(k - 1 + 16383);
    }
    for (int i = 0; i < 8; ++i)
        b[size_t(i)] = uint8_t(m >> (8 * i));
    b[8] = uint8_t(se);
    b[9] = uint8_t(se >> 8);
    return b;
}

} // namespace tarvok
