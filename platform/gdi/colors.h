// Colour values as the drawing files store them: a raw 32-bit value, 0x00BBGGRR for plain
// colours, or a system colour (high byte 0x80) resolved only when painting. The raw value
// is kept untouched so that every file round-trips.
#pragma once

#include <QColor>
#include <cstdint>

namespace tarvok {

using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours: 0x80000000 | the platform's colour index.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

// The plain 0x00BBGGRR value of any colour (system colours take the classic defaults).
uint32_t ColorToRGB(TColor c) noexcept;
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c) noexcept;
inline int GetRValue(uint32_t rgb) { return rgb & 0xFF; }
inline int GetGValue(uint32_t rgb) { return (rgb >> 8) & 0xFF; }
inline int GetBValue(uint32_t rgb) { return (rgb >> 16) & 0xFF; }
// The colour of a plain 0x00BBGGRR value, as device records hold it.
inline QColor RgbColor(uint32_t rgb) { return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)); }
inline uint32_t RGB(int r, int g, int b)
{
    return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) | (static_cast<uint32_t>(b & 0xFF) << 16);
}

} // namespace tarvok
