/*
 * Colour-keys a bitmap into an ARGB image, pixel by pixel; bitmaps that are empty or not
 * transparent skip this and hand over their own image.
 */
#include "platform/gdi/bitmap_transparency.h"

namespace tarvok {

QImage PaintImage(const TBitmap24& bmp)
{
    if (!bmp.Transparent() || bmp.Empty())
        return bmp.Image();
    const uint32_t key = ColorToRGB(bmp.TransparentColor());
    const uint8_t kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    QImage out(bmp.Width(), bmp.Height(), QImage::Format_ARGB32);
    if (out.isNull())
        return bmp.Image();
    for (int y = 0; y < bmp.Height(); ++y) {
        const uint8_t* src = bmp.ScanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < bmp.Width(); ++x, src += 3) {
            // Scan lines store blue, green, red in that order, and a pixel is cleared only on an
            // exact match of all three.
            const bool clear = src[0] == kb && src[1] == kg && src[2] == kr;
            dst[x] = clear ? qRgba(0, 0, 0, 0) : qRgb(src[2], src[1], src[0]);
        }
    }
    return out;
}

} // namespace tarvok
