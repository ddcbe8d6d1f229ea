/*
 * Turns a bitmap into a length-prefixed BMP file in a record and back. Writing encodes the whole
 * file in memory first, because the byte count goes ahead of the bytes. Reading checks the count,
 * takes that many bytes and only then looks at what they are, so a bad picture does not disturb
 * the fields after it.
 */
#include "engine/control/files/records/picture_field.h"

#include "engine/control/files/byte_stream.h"
#include "platform/gdi/picture_reader.h"

#include <cstring>

namespace tarvok {

namespace {
// Low byte first, whatever the machine's own byte order: 3780 (0x0EC4) is stored as C4 0E.
void put16(char* p, uint16_t v)
{
    p[0] = char(v);
    p[1] = char(v >> 8);
}
void put32(char* p, uint32_t v)
{
    put16(p, uint16_t(v));
    put16(p + 2, uint16_t(v >> 16));
}
constexpr uint32_t kPixelsPerMetre96 = 3780;   // 96 pixels per inch
} // namespace

QByteArray EncodeBmp24(const TBitmap24& bmp)
{
    if (bmp.Empty())
        return {};
    const int w = bmp.Width();
    const int h = bmp.Height();
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives (15 + 3) & ~3 = 16.
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    const size_t pixels = stride * size_t(h);
    const size_t total = 14 + 40 + pixels;
    // The zero fill supplies the row padding and the header fields not set below.
    QByteArray out(qsizetype(total), '\0');
    char* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, uint32_t(total));
    put32(p + 10, 14 + 40);
    put32(p + 14, 40);
    put32(p + 18, uint32_t(w));
    put32(p + 22, uint32_t(h));
    put16(p + 26, 1);
    put16(p + 28, 24);
    put32(p + 30, 0);   // no compression
    put32(p + 34, uint32_t(pixels));
    put32(p + 38, kPixelsPerMetre96);
    put32(p + 42, kPixelsPerMetre96);
    // The bitmap's rows are already blue, green, red: copied bottom row first.
    char* dst = p + 54;
    for (int y = h - 1; y >= 0; --y, dst += stride)
        std::memcpy(dst, bmp.ScanLine(y), size_t(w) * 3);
    return out;
}

void WriteBitmapToStream(TByteWriter& w, const TBitmap24* bmp)
{
    if (!bmp || bmp->Empty()) {
        w.Int64(0);
        return;
    }
    const QByteArray file = EncodeBmp24(*bmp);
    w.Int64(int64_t(file.size()));
    w.Bytes(file);
}

bool ReadBitmapFromStream(TByteReader& r, const char* what, TBitmap24& out)
{
    out.Clear();
    const size_t at = r.Pos();
    const int64_t count = r.Int64(what);
    if (r.Failed())
        return false;
    // Zero or negative is a valid "no picture"; `out` was already cleared.
    if (count <= 0)
        return true;
    // Both limits are tested before the count becomes a size, and the fault is placed at the count
    // itself.
    if (count > kMaxPictureFieldBytes)
        return r.FailAt(at, TReadFault(TReadFaultKind::PictureTooLarge, QLatin1String(what), count));
    if (uint64_t(count) > r.Remaining())
        return r.FailAt(at, TReadFault(TReadFaultKind::PictureDoesNotFit, QLatin1String(what), count, int64_t(r.Remaining())));
    const QByteArray bytes = r.RawBytes(what, size_t(count));
    // Only BMP files belong here; anything else, or a damaged BMP, leaves no picture.
    if (DetectPictureKind(bytes) != TPictureKind::Bmp)
        return true;
    TPictureResult picture = ReadPicture(bytes);
    if (picture.Ok)
        out = picture.Bitmap;
    return true;
}

} // namespace tarvok
