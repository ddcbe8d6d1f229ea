// Painting helpers that need no shape: text with a turned and scaled font (page head and
// foot of a print), the rubber-band pen of editing outlines, and printer colours. The
// shape's own painting members are declared in shape.h and live in shape_paint.cpp.
#pragma once

#include "platform/gdi/canvas.h"

#include <QString>

namespace tarvok {

// The logical font of a turned, scaled text: `base` (the canvas's current font) with the
// style, weight, character set and face of AFont, the escapement and orientation of
// `angle` (radians, clockwise on the screen), and the height -Round(AFont.Size() * scale),
// the point size taken as a pixel height.
TLogFont RotatedTextFont(TLogFont base, const TFont& AFont, double scale, double angle);

// Whether a text of that font and scale is drawn at all: a height that rounds to 0 would
// fall back to the platform's default height, so such texts are left out.
bool RotatedTextVisible(const TFont& AFont, double scale);

// Writes AText with its top-left cell corner at (x, y), transparent background, in the
// font's colour; nothing when the text is too small to be drawn.
void TextOutRotated(TCanvas& ACanvas, int x, int y, double scale, double angle, const TFont& AFont,
                    const QString& AText);
// Makes the same font current (no colour, no quality) and answers the text's unturned
// extent; (0, 0) when the text is too small to be drawn.
TSize GetRotatedTextExtent(TCanvas& ACanvas, const QString& AText, const TFont& AFont, double scale, double angle);

// Pixel coordinates far beyond any device; the float-to-int steps of painted bounds stay
// defined for every value (NaN goes to the low end).
constexpr double kPixelLimit = double(1 << 29);
int32_t ClampedFloor(double v);
int32_t ClampedCeil(double v);
// How far a pen of this width reaches beyond its line (a miter join five widths more),
// saturated at kPixelLimit / 2 so that a pixel plus or minus it stays in range.
int32_t PenGrow(int64_t pen, bool miter);
// The pixels of the box from (l, t) to (r, b) grown by d on every side, one more to the
// right and below; taken in 64 bits and kept within twice kPixelLimit, so that the box's
// own width and height stay in range too.
TRect GrownBox(int64_t l, int64_t t, int64_t r, int64_t b, int64_t d);

// Rubber-band outlines: clear brush, white dotted one-pixel pen in XOR, so that drawing an
// outline twice erases it.
void SetRubberBandPen(TCanvas& ACanvas);

// The grey a monochrome printer prints for a colour: (r + g + b) div 3 in every channel.
TColor MonochromeGrey(TColor AColor);

// Geometric pens with joins and end caps are always available here.
constexpr bool IsWinNT() { return true; }

} // namespace tarvok
