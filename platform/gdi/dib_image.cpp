/*
 * Turns device-independent bitmaps into QImages by putting a BMP file header in front of their
 * bytes and letting Qt's BMP reader decode the result. Both decoders call ReadDibInfo first, so
 * bad sizes and layouts are refused before any picture memory is taken. Run-length data then
 * passes through CheckRleRows, which follows the codes without painting. DecodeDib gets header and
 * rows in two buffers, while DecodePackedDib has to work out where the rows start in its single
 * block. A failure at any step gives a null image.
 */
#include "platform/gdi/dib_image.h"

#include "platform/gdi/bitmap24.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

namespace tarvok {

namespace {

// Copies instead of casting, so p may have any alignment. The caller must have made sure that four
// bytes are there.
uint32_t U32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t U16(const char* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Puts the low byte first whatever the host's order, so 0x0102 goes out as 02 01 00 00.
void PutU32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

QImage DecodeFile(const QByteArray& file)
{
    QImage img;
    if (!img.loadFromData(file, "BMP"))
        return QImage();
    return img;
}

// A BMP file header in front of the DIB; offBits is where the rows start in the file.
QByteArray FileHeader(size_t total, size_t offBits)
{
    QByteArray b("BM");
    PutU32(b, uint32_t(total));
    PutU32(b, 0);
    PutU32(b, uint32_t(offBits));
    return b;
}

} // namespace

// Expects sizes that ReadDibInfo has accepted, which keeps w * h small enough for 64 bits. The
// error may be null, as it is in both decoders.
bool CheckRleRows(const TDibInfo& info, const char* rows, size_t size, TPictureError* error)
{
    const int64_t w = info.Width, h = info.Height;
    const bool four = info.Compression == 2;
    const auto* p = reinterpret_cast<const uint8_t*>(rows);
    size_t at = 0;
    int64_t x = 0, y = 0, painted = 0;
    bool ended = false;
    // Pixels a run paints in the current row; the reader clips at the row's end.
    const auto paint = [&](int64_t n) {
        // With w = 10 and x = 8, a run of 5 adds 2 to painted but moves x on to 13, so further
        // runs in that row add nothing.
        const int64_t in = std::min(n, std::max<int64_t>(w - x, 0));
        painted += in;
        x += n;
    };
    while (!ended && y < h) {
        // A single byte left over cannot form a code pair. The loop stops and the test for
        // completeness below decides.
        if (size - at < 2)
            break;
        const uint8_t count = p[at], code = p[at + 1];
        at += 2;
        if (count > 0) {
            paint(count);
            continue;
        }
        switch (code) {
        case 0:   // end of line
            x = 0;
            ++y;
            break;
        case 1:   // end of bitmap
            ended = true;
            break;
        case 2:   // delta: skip right and down
            if (size - at < 2) {
                SetPictureError(error, TPictureError(TPictureErrorCode::BmpTruncated));
                return false;
            }
            // The column is held inside the row, while y may pass h, which ends the loop.
            x = std::min<int64_t>(x + p[at], w - 1);
            y += p[at + 1];
            at += 2;
            break;
        default: {   // absolute: `code` pixels follow, padded to a 16-bit boundary
            // Five pixels take 3 bytes in RLE4, padded to 4, and 5 bytes in RLE8, padded to 6.
            size_t bytes = four ? (size_t(code) + 1) / 2 : size_t(code);
            bytes += bytes & 1;
            if (size - at < bytes) {
                SetPictureError(error, TPictureError(TPictureErrorCode::BmpTruncated));
                return false;
            }
            paint(code);
            at += bytes;
            break;
        }
        }
    }
    // A stream may stop after its last row without an end-of-bitmap code.
    const bool complete = ended || y >= h || (y == h - 1 && x >= w);
    if (!complete) {
        SetPictureError(error, TPictureError(TPictureErrorCode::BmpTruncated));
        return false;
    }
    if (w * h - painted > kMaxUnpaintedRlePixels) {
        SetPictureError(error, TPictureError(TPictureErrorCode::TooLargeForRunLength, w, h));
        return false;
    }
    return true;
}

// Fields are filled in along the way, so info is meaningful only when the result is true.
bool ReadDibInfo(const char* bmi, size_t bmiSize, TDibInfo& info)
{
    if (!bmi || bmiSize < 12)
        return false;
    const uint32_t headerSize = U32(bmi);
    int64_t w = 0, h = 0;
    if (headerSize == 12) {
        w = U16(bmi + 4);
        h = U16(bmi + 6);
        info.BitCount = U16(bmi + 10);
        info.Compression = 0;
    } else {
        if (headerSize < 40 || bmiSize < 40 || headerSize > bmiSize)
            return false;
        int32_t sw, sh;
        std::memcpy(&sw, bmi + 4, 4);
        std::memcpy(&sh, bmi + 8, 4);
        w = sw;
        h = sh;
        info.BitCount = U16(bmi + 14);
        info.Compression = U32(bmi + 16);
    }
    info.TopDown = h < 0;
    // The height is negated in 64 bits, so even the lowest 32-bit value has a positive
    // counterpart.
    if (h < 0)
        h = -h;
    if (w <= 0 || h <= 0 || w * h > TBitmap24::kMaxPixels)
        return false;
    switch (info.BitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        return false;
    }
    // Run-length and bit-field layouts the BMP reader knows; embedded JPEG/PNG it does not.
    if (info.Compression > 3)
        return false;
    info.Width = int(w);
    info.Height = int(h);
    return true;
}

QImage DecodeDib(const char* bmi, size_t bmiSize, const char* bits, size_t bitsSize)
{
    TDibInfo info;
    if (!ReadDibInfo(bmi, bmiSize, info) || !bits || bitsSize == 0)
        return QImage();
    if (info.RunLength() && !CheckRleRows(info, bits, bitsSize))
        return QImage();
    // The rows follow directly after the bmiSize bytes, so their offset in the file is 14 +
    // bmiSize.
    const size_t total = 14 + bmiSize + bitsSize;
    if (total > size_t(INT32_MAX))
        return QImage();
    QByteArray file = FileHeader(total, 14 + bmiSize);
    file.append(bmi, qsizetype(bmiSize));
    file.append(bits, qsizetype(bitsSize));
    return DecodeFile(file);
}

QImage DecodePackedDib(const char* dib, size_t size)
{
    TDibInfo info;
    if (!ReadDibInfo(dib, size, info) || size > size_t(INT32_MAX) - 14)
        return QImage();
    const uint32_t headerSize = U32(dib);
    const bool core = headerSize == 12;
    // Zero colours with at most 8 bits per pixel means a full table, so 4 bits give 16 entries.
    uint64_t colours = core ? 0 : U32(dib + 32);
    if (colours == 0 && info.BitCount <= 8)
        colours = uint64_t(1) << info.BitCount;
    // A 40-byte header with 256 colours puts the rows at 40 + 256 * 4 = 1064, a core header at 12
    // + 256 * 3 = 780. The sum is made in 64 bits, so a huge colour count cannot wrap past the
    // test against size.
    uint64_t offBits = uint64_t(headerSize) + colours * (core ? 3 : 4);
    // Longer headers hold the masks within themselves, so the extra bytes apply to the 40-byte
    // header alone.
    if (!core && headerSize == 40 && info.Compression == 3)
        offBits += 12;   // the three channel masks
    if (offBits >= size)
        return QImage();
    if (info.RunLength() && !CheckRleRows(info, dib + offBits, size_t(size - offBits)))
        return QImage();
    QByteArray file = FileHeader(14 + size, size_t(14 + offBits));
    file.append(dib, qsizetype(size));
    return DecodeFile(file);
}

} // namespace tarvok
