// Turning, stretching and mirroring of 24-bit bitmaps. Gradient fills and picture shapes
// turn their image with the shape; at high zoom only the part that reaches the device is
// computed (RotateBitmapPart), pixel for pixel the same as the whole result.
#pragma once

#include "platform/gdi/bitmap24.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvok {

// Nearest-neighbour stretch of `source` to w x h; white where the source is empty.
// Empty when w or h is not positive or w * h exceeds TBitmap24::kMaxPixels.
TBitmap24 StretchBitmap(const TBitmap24& source, int w, int h);

// Size of RotateBitmap's result: Round(|H sin a| + |W cos a|) by Round(|W sin a| + |H cos a|);
// W x H itself for the angle 0. Empty for non-positive sizes or a non-finite angle.
QSize RotatedBitmapSize(int W, int H, double angle);

// `source` stretched to W x H and turned by -angle (radians; counter-clockwise on the screen
// for a positive angle) about its centre moved by (ox, oy), in a bitmap just large enough
// to hold it; uncovered pixels are white. The source's transparency is switched off; the
// result carries the flag and colour the source had (angle 0: also its mode; otherwise the
// colour is fixed). Empty when the result would exceed TBitmap24::kMaxPixels.
TBitmap24 RotateBitmap(TBitmap24& source, int W, int H, double angle, int ox = 0, int oy = 0);

// The part of RotateBitmap's result inside `area` (in the result's own pixels, origin at its
// top-left), computed with the same per-pixel formula without building the whole result:
// painting at a high zoom passes the device clip moved by the image's top-left corner.
// `origin` receives the top-left of the returned part within the whole result. The
// transparent colour is always fixed to the one the whole result reports.
TBitmap24 RotateBitmapPart(TBitmap24& source, int W, int H, double angle, int ox, int oy, const QRect& area,
                           QPoint* origin = nullptr);

// Mirrors in place, left to right when `horizontal`, top to bottom when `vertical`;
// both together turn the picture by half a turn. Transparency settings are kept.
void MirrorBitmap(TBitmap24& bmp, bool horizontal, bool vertical);

} // namespace tarvok
