/*
 * Finds a picture's kind from its data and sends it to the matching decoder: BMP and icon data to
 * Qt's image reader, JPEG data to DecodeJpeg, metafiles to RenderMetafile. BMP data must first
 * pass a layout check, and for Qt's reader the declared size is tested before decoding. A step
 * that fails returns false and leaves its reason in a TPictureError, which ReadPicture turns into
 * text beside a cleared bitmap.
 */
#include "platform/gdi/picture_reader.h"

#include "platform/gdi/dib_image.h"
#include "platform/gdi/emf_player.h"
#include "platform/gdi/jpeg_codec.h"
#include "platform/gdi/metafile_picture.h"
#include "platform/gdi/wmf_player.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace tarvok {

namespace {

// Little-endian: bytes 34 12 give 0x1234. The uint8_t casts stop a byte of 0x80 or more from
// spreading its sign into the upper bits. The caller must have checked that off + 1 lies inside
// the data.
uint16_t U16(const QByteArray& d, int off)
{
    return uint16_t(uint8_t(d[off]) | (uint8_t(d[off + 1]) << 8));
}

uint32_t U32(const QByteArray& d, int off)
{
    return uint32_t(U16(d, off)) | (uint32_t(U16(d, off + 2)) << 16);
}

// The BMP reader fills missing rows in silently; a file must hold every row it declares.
bool CheckBmpLayout(const QByteArray& data, TPictureError& error)
{
    // 26 bytes are the 14-byte file header and the 12-byte core header, the least that lets every
    // field of the short form be read.
    if (data.size() < 26) {
        error = TPictureError(TPictureErrorCode::BmpTruncated);
        return false;
    }
    const uint32_t offBits = U32(data, 10);
    const uint32_t header = U32(data, 14);
    int64_t w, h;
    uint32_t bits, compression = 0;
    // The 12-byte core header holds 16-bit sizes and no compression field. The longer headers hold
    // signed 32-bit sizes and a compression value at offset 30, hence the demand for 34 bytes.
    if (header == 12) {
        w = U16(data, 18);
        h = U16(data, 20);
        bits = U16(data, 24);
    } else {
        if (header < 40 || data.size() < 34) {
            error = TPictureError(TPictureErrorCode::BmpHeaderDamaged);
            return false;
        }
        w = int32_t(U32(data, 18));
        h = int32_t(U32(data, 22));
        bits = U16(data, 28);
        compression = U32(data, 30);
    }
    // A negative height marks rows stored from the top down. In 64 bits even the lowest int32_t
    // can be negated.
    h = h < 0 ? -h : h;
    if (w <= 0 || h <= 0 || bits == 0 || bits > 32) {
        error = TPictureError(TPictureErrorCode::BmpHeaderDamaged);
        return false;
    }
    if (w * h > TBitmap24::kMaxPixels) {
        error = TPictureError(TPictureErrorCode::TooLarge, w, h);
        return false;
    }
    // Run-length rows have no fixed size; plain and bit-field rows do.
    const uint64_t need = compression == 0 || compression == 3
        ? uint64_t(offBits) + uint64_t((w * bits + 31) / 32 * 4) * uint64_t(h)
        : uint64_t(offBits) + 2;
    // Rows are padded to four bytes: 10 x 5 pixels of 24 bits take (240 + 31) / 32 * 4 = 32 bytes
    // a row, so with offBits 54 the file needs 54 + 160 = 214 bytes.
    if (need > uint64_t(data.size())) {
        error = TPictureError(TPictureErrorCode::BmpTruncated);
        return false;
    }
    TDibInfo info;
    info.Width = int(w);
    info.Height = int(h);
    info.BitCount = int(bits);
    info.Compression = compression;
    // The test on need has shown that offBits lies inside the data, so the size left after it
    // cannot wrap round.
    if (info.RunLength())
        return CheckRleRows(info, data.constData() + offBits, size_t(data.size()) - offBits, &error);
    return true;
}

// The image library refuses a picture whose pixels need more memory than its allocation
// limit (128 MB: 32 M pixels of 24-bit colour), giving only "Unable to read image data";
// its own rule is applied here first so that the reason can be told.
bool overQtLimit(QSize size, QImage::Format format)
{
    const int limitMb = QImageReader::allocationLimit();
    // A limit of 0 turns Qt's own check off, and an invalid format gives no pixel depth to reckon
    // with.
    if (limitMb <= 0 || format == QImage::Format_Invalid)
        return false;
    const int64_t bits = QImage::toPixelFormat(format).bitsPerPixel();
    const int64_t bytes = (int64_t(size.width()) * bits + 31) / 32 * 4 * size.height();
    // With a limit of 128, 6000 x 6000 pixels of 32 bits come to 144,000,000 bytes, above
    // 134,217,728, and are refused.
    return bytes > (int64_t(limitMb) << 20);
}

bool ReadWithQt(const QByteArray& data, const char* format, TBitmap24& out, TPictureError& error)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Keeps Qt from picking another handler by its own look at the bytes, so the decoder agrees
    // with the kind already detected.
    reader.setDecideFormatFromContent(false);
    // The header's size is checked before any pixel memory is taken.
    const QSize size = reader.size();
    if (size.isValid() && (int64_t(size.width()) * size.height() > TBitmap24::kMaxPixels
                           || overQtLimit(size, reader.imageFormat()))) {
        error = TPictureError(TPictureErrorCode::TooLarge, size.width(), size.height());
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        error = TPictureError::WithDetail(reader.error() == QImageReader::InvalidDataError ? TPictureErrorCode::Unreadable
                                                                                        : TPictureErrorCode::LibraryFailed,
                                          reader.errorString());
        return false;
    }
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        // The painter must be finished before flat is assigned to image, as the two then share the
        // same pixels.
        painter.end();
        image = flat;
    }
    if (!out.Assign(image)) {
        error = TPictureError(TPictureErrorCode::TooLargeToHold);
        return false;
    }
    return true;
}


} // namespace

TPictureKind DetectPictureKind(const QByteArray& data)
{
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        return TPictureKind::Bmp;
    if (data.size() >= 3 && uint8_t(data[0]) == 0xFF && uint8_t(data[1]) == 0xD8 && uint8_t(data[2]) == 0xFF)
        return TPictureKind::Jpeg;
    // An icon directory starts with a zero word, a type of 1 and the number of images, which must
    // not be zero: 00 00 01 00 02 00 is an icon file with two images.
    if (data.size() >= 6 && U16(data, 0) == 0 && U16(data, 2) == 1 && U16(data, 4) > 0)
        return TPictureKind::Icon;
    if (LooksLikeEmf(data))
        return TPictureKind::Emf;
    if (LooksLikeWmf(data))
        return TPictureKind::Wmf;
    return TPictureKind::Unknown;
}

TPictureResult ReadPicture(const QByteArray& data)
{
    TPictureResult r;
    r.Kind = DetectPictureKind(data);
    switch (r.Kind) {
    case TPictureKind::Bmp:
        // The && keeps Qt from seeing a BMP that failed the layout check, and keeps that check's
        // reason in Fault.
        r.Ok = CheckBmpLayout(data, r.Fault) && ReadWithQt(data, "bmp", r.Bitmap, r.Fault);
        break;
    case TPictureKind::Icon:
        r.Ok = ReadWithQt(data, "ico", r.Bitmap, r.Fault);
        break;
    case TPictureKind::Jpeg:
        r.Ok = DecodeJpeg(data, r.Bitmap, &r.Fault);
        break;
    case TPictureKind::Emf:
    case TPictureKind::Wmf:
        r.Ok = RenderMetafile(data, r.Kind == TPictureKind::Emf, r.Bitmap, &r.Fault);
        break;
    case TPictureKind::Unknown:
        r.Fault = TPictureError(data.isEmpty() ? TPictureErrorCode::FileEmpty : TPictureErrorCode::NotAPicture);
        break;
    }
    if (!r.Ok)
        r.Bitmap.Clear();
    r.Error = r.Fault.Text();
    return r;
}

} // namespace tarvok
