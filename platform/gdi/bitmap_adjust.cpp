#include "platform/gdi/bitmap_adjust.h"

#include <array>
#include <cstdlib>

namespace tarvok {

namespace {

// Applies a byte map to every byte of every row.
void MapBytes(TBitmap24& bmp, const std::array<uint8_t, 256>& map)
{
    const int rowBytes = bmp.Width() * 3;
    for (int y = 0; y < bmp.Height(); ++y) {
        uint8_t* row = bmp.ScanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            row[i] = map[row[i]];
    }
}

} // namespace

uint8_t BrightnessByte(uint8_t v, int amount) noexcept
{
    // Amounts beyond the byte range all saturate; clamp first so the sum cannot overflow.
    const int a = amount < -256 ? -256 : (amount > 256 ? 256 : amount);
    return ClampByte(v + a);
}

uint8_t ContrastByte(uint8_t c, int amount) noexcept
{
    // 64-bit product: the amount is an unchecked integer; division truncates toward zero.
    const int64_t g = int64_t(std::abs(127 - int(c))) * amount / 255;
    const int64_t r = c > 127 ? c + g : c - g;
    return ClampByte(r < -1 ? -1 : (r > 256 ? 256 : static_cast<int>(r)));
}

void GrayScaleBitmap(TBitmap24& bmp, bool on)
{
    if (!on)
        return;
    for (int y = 0; y < bmp.Height(); ++y) {
        uint8_t* p = bmp.ScanLine(y);
        for (int x = 0; x < bmp.Width(); ++x, p += 3) {
            const uint8_t g = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
            p[0] = p[1] = p[2] = g;
        }
    }
}

void BrightnessBitmap(TBitmap24& bmp, int amount)
{
    if (amount == 0)
        return;
    std::array<uint8_t, 256> map {};
    for (int v = 0; v < 256; ++v)
        map[v] = BrightnessByte(static_cast<uint8_t>(v), amount);
    MapBytes(bmp, map);
}

void ContrastBitmap(TBitmap24& bmp, int amount)
{
    if (amount == 0)
        return;
    std::array<uint8_t, 256> map {};
    for (int v = 0; v < 256; ++v)
        map[v] = ContrastByte(static_cast<uint8_t>(v), amount);
    MapBytes(bmp, map);
}

} // namespace tarvok
