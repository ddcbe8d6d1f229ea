// The only float-to-integer conversions the engine uses: rounding to nearest with halves
// to even (the platform's Round), and integer division that truncates toward zero.
// Both are total: NaN gives 0, values beyond the 32-bit range saturate.
#pragma once

#include <cstdint>

namespace tarvok {

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int32_t Round(double v) noexcept;
int64_t Round64(double v) noexcept;

// Integer division truncating toward zero; a zero divisor gives 0 instead of a trap.
int32_t TruncDiv(int32_t a, int32_t b) noexcept;
int64_t TruncDiv64(int64_t a, int64_t b) noexcept;

// Trunc of a float toward zero, saturating like Round.
int32_t Trunc(double v) noexcept;

} // namespace tarvok
