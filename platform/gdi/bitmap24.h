// A 24-bit bitmap with direct access to each row, bytes in blue, green, red order as the
// bitmap routines expect. Backed by a QImage in Format_BGR888; copies share pixels until
// one of them writes (Qt's implicit sharing), so undo records and clipboards stay cheap.
#pragma once

#include "platform/gdi/colors.h"

#include <QImage>
#include <cstdint>

namespace tarvok {

// How a bitmap finds its transparent colour: taken from the bottom-left pixel, or given.
enum class TTransparentMode : uint8_t { tmAuto, tmFixed };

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

    // Transparency as the platform's bitmaps carry it. Writing a colour other than clDefault
    // fixes the mode; writing clDefault returns to the automatic colour.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on) { m_transparent = on; }
    TTransparentMode TransparentMode() const { return m_transparentMode; }
    void SetTransparentMode(TTransparentMode mode);
    // The colour as 0x00BBGGRR: the given one, or in tmAuto the bottom-left pixel
    // (white for an empty bitmap).
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c);
    // The stored value, clDefault while the mode is automatic.
    TColor StoredTransparentColor() const { return m_transparentColor; }

    // Pixel (x, y) as 0x00BBGGRR; 0 outside the bitmap.
    uint32_t Pixel(int x, int y) const;

    // Compares pixels only; transparency settings are not part of the picture.
    bool operator==(const TBitmap24& o) const { return m_image == o.m_image; }

private:
    QImage m_image;
    bool m_transparent = false;
    TTransparentMode m_transparentMode = TTransparentMode::tmAuto;
    TColor m_transparentColor = clDefault;
};

} // namespace tarvok
