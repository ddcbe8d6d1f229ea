// Gradient fills: the 256-entry colour ramp between two colours and, for each gradient
// style, the small image a filled shape stretches over its outline when painting.
#pragma once

#include "engine/shapes/gradient_style.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/colors.h"

#include <QSize>
#include <array>
#include <cstdint>

namespace tarvok {

// Entry i per channel k: b.k + i * (e.k - b.k) div 255 (truncating), as 0x00BBGGRR;
// entry 0 is the begin colour and entry 255 the end colour.
using TGradientRamp = std::array<uint32_t, 256>;
TGradientRamp MakeGradientRamp(TColor colorBegin, TColor colorEnd);

// The image size of a style (0 x 0 for gsNone and for values outside the enumeration).
QSize GradientBitmapSize(TGradientStyle style);

// The ramp index a style puts at pixel (x, y) of its image, x from the left and y from the
// top; -1 outside the image or for gsNone.
int GradientRampIndex(TGradientStyle style, int x, int y);

// Sizes `bmp` for the style and fills every pixel with its ramp entry; gsNone leaves it empty.
void FillGradientBitmap(TGradientStyle style, const TGradientRamp& ramp, TBitmap24& bmp);

// What a shape runs whenever its colours or style change: builds the ramp, empties GradBmp
// and lets the style's generator fill it. Mirroring for flipped shapes is the caller's step.
void MakeGradientBitmap(TColor colorBegin, TColor colorEnd, TGradientStyle style, TBitmap24& gradBmp);

// The same image, mirrored as asked, shared with every shape that asks for the same one:
// drawings repeat a few gradients over many shapes. Copies share the pixels until one of
// them is written to.
TBitmap24 SharedGradientBitmap(TColor colorBegin, TColor colorEnd, TGradientStyle style, bool mirrorH, bool mirrorV);

} // namespace tarvok
