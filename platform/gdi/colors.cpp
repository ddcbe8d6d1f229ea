/*
 * Resolves stored colour values to plain 0x00BBGGRR and converts between them and QColor, with
 * system colours taken from a fixed table.
 */
#include "platform/gdi/colors.h"

#include <array>

namespace tarvok {

namespace {
// Classic defaults of the platform's system colour indexes 0..30, as 0x00BBGGRR.
constexpr std::array<uint32_t, 31> kSystemColours = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0,
};
} // namespace

uint32_t ColorToRGB(TColor c) noexcept
{
    const uint32_t u = static_cast<uint32_t>(c);
    // The low byte is the index: 0x8000000F is entry 15, 0xF0F0F0. An index above 30 gives black.
    if ((u & 0xFF000000u) == 0x80000000u) {
        const uint32_t idx = u & 0xFFu;
        return idx < kSystemColours.size() ? kSystemColours[idx] : 0;
    }
    if (c == clNone)
        return clWhite;
    if (c == clDefault)
        return clBlack;
    return u & 0x00FFFFFFu;
}

QColor ToQColor(TColor c)
{
    const uint32_t rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Alpha is dropped, and the result is a plain colour, not a system one.
TColor FromQColor(const QColor& c) noexcept
{
    return static_cast<TColor>(RGB(c.red(), c.green(), c.blue()));
}

} // namespace tarvok
