#include "platform/gdi/bitmap24.h"

namespace tarvok {

TBitmap24::TBitmap24(const QImage& image)
{
    Assign(image);
}

bool TBitmap24::SetSize(int w, int h)
{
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

} // namespace tarvok
