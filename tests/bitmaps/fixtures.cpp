/*
 * Builds small image files in memory for the bitmap tests: EMF, WMF, BMP, icon and JPEG, plus
 * helpers to patch bytes and read pixels. The metafile makers write through a temporary file,
 * because the library works on a path, and read it back before the folder is removed. Their
 * callers supply only the drawing records; header, end record and clean-up are done around the
 * callback. The two metafile samples draw the same picture, one in pixels and the other in finer
 * logical units.
 */
#include "fixtures.h"

#include "platform/gdi/jpeg_codec.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <uemf.h>
#include <uwmf.h>

namespace fixtures {

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

QByteArray MakeEmf(int w, int h, const std::function<void(TEmfBuilder&)>& body)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + "/fixture.emf").toLocal8Bit();
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    emf_start(path.constData(), 100000, 25000, &et);
    emf_htable_create(128, 128, &eht);
    // 960 pixels over 254 mm: 96 pixels per inch.
    const U_SIZEL device = sizel_set(960, 960);
    const U_SIZEL mm = sizel_set(254, 254);
    // Bounds are inclusive pixels, hence w - 1. The frame is in hundredths of a millimetre: 96
    // pixels give 96 * 2540 / 96 = 2540, which is 25.4 mm or one inch.
    const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(w - 1, h - 1));
    const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(w * 2540 / 96, h * 2540 / 96));
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, mm, 0)),
               et, 1);
    TEmfBuilder b;
    b.Handles = eht;
    // The final 1 makes emf_append free the record, so a caller must not use a record after
    // passing it in. The track pointer is valid only while the body runs.
    b.Append = [et](char* rec) { emf_append(reinterpret_cast<PU_ENHMETARECORD>(rec), et, 1); };
    body(b);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMREOF_set(0, nullptr, et)), et, 1);
    // Finishing completes the header and writes the file, so it comes after the end record and
    // before the file is read.
    emf_finish(et, eht);
    emf_free(&et);
    emf_htable_free(&eht);
    return ReadAll(QString::fromLocal8Bit(path));
}

QByteArray MakeWmf(float inchesW, float inchesH, const std::function<void(TWmfBuilder&)>& body)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + "/fixture.wmf").toLocal8Bit();
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    wmf_start(path.constData(), 100000, 25000, &wt);
    wmf_htable_create(128, 128, &wht);
    // This pair is allocated on the heap and is not taken over by the header record, so it is
    // freed separately below.
    U_PAIRF* size = U_PAIRF_set(inchesW, inchesH);
    // 1440 logical units per inch make 1440 / 96 = 15 units per pixel.
    wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(size, 1440)), wt, 1);
    std::free(size);
    TWmfBuilder b;
    b.Handles = wht;
    b.Append = [wt](char* rec) { wmf_append(reinterpret_cast<U_METARECORD*>(rec), wt, 1); };
    body(b);
    wmf_append(reinterpret_cast<U_METARECORD*>(U_WMREOF_set()), wt, 1);
    wmf_finish(wt);
    wmf_free(&wt);
    wmf_htable_free(&wht);
    return ReadAll(QString::fromLocal8Bit(path));
}

QByteArray SampleEmf()
{
    return MakeEmf(96, 48, [](TEmfBuilder& b) {
        uint32_t brush = 0, pen = 0;
        // Creating an object stores its new handle in brush, so it must come before the select
        // that uses the handle.
        b.Append(createbrushindirect_set(&brush, b.Handles, logbrush_set(U_BS_SOLID, colorref3_set(255, 0, 0), 0)));
        b.Append(selectobject_set(brush, b.Handles));
        b.Append(createpen_set(&pen, b.Handles, logpen_set(U_PS_SOLID, U_POINT { 1, 1 }, colorref3_set(0, 0, 255))));
        b.Append(selectobject_set(pen, b.Handles));
        b.Append(U_EMRRECTANGLE_set(rectl_set(point32_set(10, 10), point32_set(50, 30))));
        const U_POINT16 line[2] = { { 60, 5 }, { 90, 5 } };
        b.Append(U_EMRPOLYLINE16_set(rectl_set(point32_set(60, 5), point32_set(90, 5)), 2, line));
    });
}

QByteArray SampleWmf()
{
    // One inch by half an inch: 96 x 48 pixels; 15 logical units per pixel.
    return MakeWmf(1.0f, 0.5f, [](TWmfBuilder& b) {
        uint32_t brush = 0, pen = 0;
        b.Append(wcreatebrushindirect_set(&brush, b.Handles, U_WLOGBRUSH_set(U_BS_SOLID, colorref3_set(255, 0, 0), 0)));
        b.Append(wselectobject_set(brush, b.Handles));
        // A width of 15 units is one pixel, like the pen of the EMF sample.
        b.Append(wcreatepenindirect_set(&pen, b.Handles, U_PEN_set(U_PS_SOLID, 15, colorref3_set(0, 0, 255))));
        b.Append(wselectobject_set(pen, b.Handles));
        // Divided by 15 this is 10, 10, 50, 30, the rectangle of the EMF sample; the line below
        // likewise runs from (60, 5) to (90, 5).
        b.Append(U_WMRRECTANGLE_set(U_RECT16 { 150, 150, 750, 450 }));
        const U_POINT16 line[2] = { { 900, 75 }, { 1350, 75 } };
        b.Append(U_WMRPOLYLINE_set(2, line));
    });
}

QByteArray MakeBmp(const QImage& image)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buf, "BMP");
    return out;
}

QByteArray MakeIcon(const QImage& image)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    // Unlike the BMP above, the icon keeps its alpha channel.
    image.convertToFormat(QImage::Format_ARGB32).save(&buf, "ICO");
    return out;
}

QByteArray MakeJpeg(const QImage& image)
{
    QByteArray out;
    tarvok::EncodeJpeg(tarvok::TBitmap24(image), out);
    return out;
}

QByteArray MakeProgressiveJpeg(const QImage& image)
{
    // Three bytes per pixel in the order R, G, B, which is what JCS_RGB with 3 components expects.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    // The error handler must be in place before the compressor is created, since creation can
    // already report errors.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the progressive script
    // follows because it builds on the defaults.
    jpeg_set_defaults(&cinfo);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast only satisfies the library's non-const row type; the pixels are just read. Each
        // write advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer and its size are final only after jpeg_finish_compress. The bytes are copied
    // here, as the library allocated the buffer with malloc and leaves freeing it to the caller.
    const QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

QImage TwoColourImage(int w, int h)
{
    // Red on the left, blue on the right. An odd width gives blue the extra column: for 5, columns
    // 0 and 1 are red.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return img;
}

void PutU16(QByteArray& b, int off, uint16_t v)
{
    // Low byte first: 0x1234 is stored as 34 12. The bytes are overwritten in place, so off + 1
    // must lie inside the array.
    b[off] = char(v & 0xFF);
    b[off + 1] = char(v >> 8);
}

void PutU32(QByteArray& b, int off, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char((v >> (8 * i)) & 0xFF);
}

QColor PixelAt(const tarvok::TBitmap24& bmp, int x, int y)
{
    // Three bytes per pixel, stored blue first, so the order is turned round for QColor.
    const uint8_t* p = bmp.ScanLine(y) + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

} // namespace fixtures
