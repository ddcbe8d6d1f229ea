#include "platform/gdi/dib_image.h"

#include "platform/gdi/bitmap24.h"

#include <QByteArray>
#include <cstring>

namespace tarvok {

namespace {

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
    uint64_t colours = core ? 0 : U32(dib + 32);
    if (colours == 0 && info.BitCount <= 8)
        colours = uint64_t(1) << info.BitCount;
    uint64_t offBits = uint64_t(headerSize) + colours * (core ? 3 : 4);
    if (!core && headerSize == 40 && info.Compression == 3)
        offBits += 12;   // the three channel masks
    if (offBits >= size)
        return QImage();
    QByteArray file = FileHeader(14 + size, size_t(14 + offBits));
    file.append(dib, qsizetype(size));
    return DecodeFile(file);
}

} // namespace tarvok
