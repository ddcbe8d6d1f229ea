// A background picture placed on a W x H area whose corner is at (dx, dy): at the corner,
// centred, stretched over it or tiled across it. The screen paint, exports and the print
// preview place the drawing's background picture this way; printing places a scaled copy.
#pragma once

#include "engine/shapes/cad_types.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/canvas.h"

namespace tarvok {

void DrawPlacedPicture(TCanvas& ACanvas, const TBitmap24& APicture, TBkBitmapMode AMode, int dx, int dy, int W, int H);

} // namespace tarvok
