// Per-byte colour adjustments of 24-bit bitmaps, used by picture shapes before painting:
// grey scale, brightness and contrast, with the integer arithmetic the stored settings
// were tuned against (truncating division, results clamped to a byte).
#pragma once

#include "platform/gdi/bitmap24.h"

#include <cstdint>

namespace tarvok {

// 0 below 0, 255 above 255, the value otherwise.
constexpr uint8_t ClampByte(int v) noexcept
{
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Every pixel becomes grey (B + G + R) div 3; nothing when `on` is false.
void GrayScaleBitmap(TBitmap24& bmp, bool on);
// Every byte v becomes ClampByte(v + amount); nothing when amount is 0.
void BrightnessBitmap(TBitmap24& bmp, int amount);
// Every byte c: g = |127 - c| * amount div 255, c + g above 127, c - g otherwise, clamped.
// A positive amount pushes bytes away from 127, a negative one pulls them towards it.
void ContrastBitmap(TBitmap24& bmp, int amount);

// The byte maps behind the two adjustments, for callers that fold them into one pass.
uint8_t BrightnessByte(uint8_t v, int amount) noexcept;
uint8_t ContrastByte(uint8_t c, int amount) noexcept;

} // namespace tarvok
