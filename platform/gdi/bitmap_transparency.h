// Turning a 24-bit bitmap into the image a painter draws: as it is, or with every pixel of
// the transparent colour left out when the bitmap is transparent.
#pragma once

#include "platform/gdi/bitmap24.h"

#include <QImage>

namespace tarvok {

// The bitmap's pixels ready for QPainter::drawImage. A transparent bitmap gives an ARGB
// image whose pixels of TransparentColor() are fully clear; any other gives the pixels as
// they are (shared, no copy).
QImage PaintImage(const TBitmap24& bmp);

} // namespace tarvok
