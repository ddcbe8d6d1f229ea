// A 24-bit bitmap with direct access to each row, bytes in blue, green, red order as the
// bitmap routines expect. Backed by a QImage in Format_BGR888; copies share pixels until
// one of them writes (Qt's implicit sharing), so undo records and clipboards stay cheap.
#pragma once

#include <QImage>
#include <cstdint>

namespace tarvok {

class TBitmap24 {
public:
    // Largest pixel count a bitmap may hold (about 64 MiB of pixels); larger requests fail.
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;

    TBitmap24() = default;
    explicit TBitmap24(const QImage& image);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    bool Empty() const { return m_image.isNull() || m_image.width() == 0 || m_image.height() == 0; }

    // Resizes to w x h (contents undefined); false, and the bitmap left empty, when the size
    // is negative or beyond kMaxPixels. 0 x 0 gives an empty bitmap and true.
    bool SetSize(int w, int h);
    void Clear() { m_image = QImage(); }

    // Row y, Width()*3 bytes; nullptr outside 0..Height()-1.
    uint8_t* ScanLine(int y);
    const uint8_t* ScanLine(int y) const;

    void Fill(uint32_t rgb);   // 0x00BBGGRR

    const QImage& Image() const { return m_image; }
    // Takes any QImage, converted to 24 bits; false when it is larger than kMaxPixels.
    bool Assign(const QImage& image);

    bool operator==(const TBitmap24& o) const { return m_image == o.m_image; }

private:
    QImage m_image;
};

} // namespace tarvok
