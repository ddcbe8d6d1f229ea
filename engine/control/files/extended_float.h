// The 10-byte x87 extended float of the oldest drawing records: a 64-bit significand with
// an explicit integer bit, a 15-bit exponent biased by 16383 and a sign bit, little-endian.
// Decoded by our own routine straight to a 32-bit float, rounded once (to nearest, ties to
// even), so no value depends on a compiler's long double.
#pragma once

#include <array>
#include <cstdint>

namespace tarvok {

enum class TExtendedStatus : uint8_t {
    Ok,
    NotFinite,   // infinity or NaN
    Overflow,    // finite, but beyond the range of a 32-bit float
    Invalid,     // an encoding the x87 refuses (integer bit clear with a non-zero exponent)
};

// Values below the smallest 32-bit float round to (signed) zero, as the x87 does with
// underflow masked.
TExtendedStatus DecodeExtended(const uint8_t* bytes, float& out) noexcept;

// The exact 10-byte form of a double; every double has one. Fixtures of old records use it.
std::array<uint8_t, 10> EncodeExtended(double v) noexcept;

} // namespace tarvok
