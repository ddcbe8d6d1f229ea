// Gradient fill styles; the stored byte is the position in this list.
#pragma once

#include <cstdint>

namespace tarvok {

enum class TGradientStyle : uint8_t {
    gsRadialC, gsRadialT, gsRadialB, gsRadialL, gsRadialR, gsRadialTL, gsRadialTR, gsRadialBL, gsRadialBR,
    gsLinearH, gsLinearV, gsReflectedH, gsReflectedV, gsDiagonalLF, gsDiagonalLB, gsDiagonalRF, gsDiagonalRB,
    gsArrowL, gsArrowR, gsArrowU, gsArrowD, gsDiamond, gsButterfly, gsNone
};
constexpr int kGradientStyleCount = 24;

} // namespace tarvok
