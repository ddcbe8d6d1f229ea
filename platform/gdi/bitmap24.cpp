/*
 * Holds either no image or a 24-bit one, plus a transparent colour that is worked out on demand.
 * SetSize and Assign enforce the pixel limit and the format, which the row and pixel reads rely
 * on. TransparentColor reads through Pixel, and Pixel through ScanLine's row check. Mode and
 * stored colour change together in SetTransparentColor, which SetTransparentMode also goes
 * through.
 */
#include "platform/gdi/bitmap24.h"

namespace tarvok {

TBitmap24::TBitmap24(const QImage& image)
{
    Assign(image);
}

bool TBitmap24::SetSize(int w, int h)
{
    // The product is taken in 64 bits, since 65536 x 65536 would overflow a 32-bit int. 8192 x
    // 8192 is exactly the limit and passes.
    if (w < 0 || h < 0 || int64_t(w) * int64_t(h) > kMaxPixels) {
        m_image = QImage();
        return false;
    }
    if (w == 0 || h == 0) {
        m_image = QImage();
        return true;
    }
    if (m_image.width() == w && m_image.height() == h)
        return true;
    m_image = QImage(w, h, QImage::Format_BGR888);
    return !m_image.isNull();
}

uint8_t* TBitmap24::ScanLine(int y)
{
    if (y < 0 || y >= m_image.height())
        return nullptr;
    return m_image.scanLine(y);
}

const uint8_t* TBitmap24::ScanLine(int y) const
{
    if (y < 0 || y >= m_image.height())
        return nullptr;
    return m_image.constScanLine(y);
}

void TBitmap24::Fill(uint32_t rgb)
{
    if (!m_image.isNull())
        m_image.fill(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
}

bool TBitmap24::Assign(const QImage& image)
{
    if (image.isNull()) {
        m_image = QImage();
        return true;
    }
    if (int64_t(image.width()) * image.height() > kMaxPixels) {
        m_image = QImage();
        return false;
    }
    m_image = image.format() == QImage::Format_BGR888 ? image : image.convertToFormat(QImage::Format_BGR888);
    return !m_image.isNull();
}

void TBitmap24::SetTransparentMode(TTransparentMode mode)
{
    if (mode == m_transparentMode)
        return;
    // Freezes the colour reported now, so later changes to the bottom-left pixel no longer affect
    // it.
    if (mode == TTransparentMode::tmFixed)
        SetTransparentColor(TransparentColor());
    else
        SetTransparentColor(clDefault);
}

TColor TBitmap24::TransparentColor() const
{
    if (m_transparentColor != clDefault)
        return static_cast<TColor>(ColorToRGB(m_transparentColor));
    if (Empty())
        return clWhite;
    return static_cast<TColor>(Pixel(0, Height() - 1));
}

void TBitmap24::SetTransparentColor(TColor c)
{
    if (c == m_transparentColor)
        return;
    m_transparentMode = c == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    m_transparentColor = c;
}

uint32_t TBitmap24::Pixel(int x, int y) const
{
    const uint8_t* row = ScanLine(y);
    if (!row || x < 0 || x >= Width())
        return 0;
    const uint8_t* p = row + 3 * x;
    // Row bytes 33 66 99 (hex) give 0x00336699: red comes last in memory but lowest in the value.
    return RGB(p[2], p[1], p[0]);
}

} // namespace tarvok
