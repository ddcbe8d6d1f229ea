#include "platform/gdi/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace tarvok {

namespace {

// A hostile progressive stream can hold thousands of scans, each one a full pass over the
// coefficients; real pictures have at most a few dozen.
constexpr int kMaxScans = 500;

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the setjmp in the calling function. Only plain C state lives between the two.
struct TErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    bool Truncated;
};

void OnErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

void OnEmitMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    // Level -1 is a warning about corrupt data. Data that ends inside a scan shows as the
    // end of the input or as a marker where the scan's data should go on; either way the
    // picture is missing rows or detail and must not pass for whole.
    const int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        err->Truncated = true;
}

void OnProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
        std::snprintf(err->Message, sizeof err->Message, "too many scans (more than %d)", kMaxScans);
        std::longjmp(err->Jump, 1);
    }
}

void InstallErrors(jpeg_error_mgr* pub)
{
    jpeg_std_error(pub);
    pub->error_exit = OnErrorExit;
    pub->emit_message = OnEmitMessage;
    pub->output_message = [](j_common_ptr) {};
}

// Adobe writers store CMYK inverted; this converts one such pixel row to blue, green, red.
void CmykRowToBgr(const uint8_t* src, uint8_t* dst, int w, bool inverted)
{
    for (int x = 0; x < w; ++x, src += 4, dst += 3) {
        int c = src[0], m = src[1], y = src[2], k = src[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        dst[0] = uint8_t(y * k / 255);
        dst[1] = uint8_t(m * k / 255);
        dst[2] = uint8_t(c * k / 255);
    }
}

enum class TDecodeStatus { Ok, Failed, TooLarge, Truncated };

void SetJpegError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A progressive picture is whole only when every coefficient of every component has been
// refined to its last bit. A file cut after its first scans (a proper end marker and no
// warning) leaves them unset and would decode as a grey or blurred picture.
bool ProgressionComplete(const jpeg_decompress_struct& cinfo)
{
    if (!cinfo.progressive_mode)
        return true;
    if (!cinfo.coef_bits)
        return false;
    for (int c = 0; c < cinfo.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (cinfo.coef_bits[c][k] != 0)
                return false;
    return true;
}

// Runs between setjmp and libjpeg only: `out` lives in the caller, and the CMYK row comes
// from libjpeg's own pool, so a jump out of the library skips no C++ destructor.
TDecodeStatus DecodeInto(const QByteArray& data, TBitmap24& out, TErrorManager& err)
{
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&progress, 0, sizeof progress);
    cinfo.err = &err.Pub;
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&cinfo);
        return TDecodeStatus::Failed;
    }
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    const int64_t w = cinfo.image_width, h = cinfo.image_height;
    if (w <= 0 || h <= 0 || w * h > TBitmap24::kMaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return TDecodeStatus::TooLarge;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // A progressive file is read whole here, so a damaged one is refused before the
    // picture's memory is taken.
    jpeg_start_decompress(&cinfo);
    if (err.Truncated || !ProgressionComplete(cinfo) || !out.SetSize(int(w), int(h))) {
        const bool truncated = err.Truncated || !ProgressionComplete(cinfo);
        jpeg_destroy_decompress(&cinfo);
        return truncated ? TDecodeStatus::Truncated : TDecodeStatus::TooLarge;
    }
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                            JDIMENSION(w * 4), 1)
                              : nullptr;
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        uint8_t* row = out.ScanLine(int(cinfo.output_scanline));
        JSAMPROW rows[1] = { cmyk ? cmykRow[0] : row };
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1 || err.Truncated)
            break;
        if (cmyk)
            CmykRowToBgr(cmykRow[0], row, int(w), inverted);
    }
    const bool whole = !err.Truncated && cinfo.output_scanline == cinfo.output_height;
    // Finishing reads on to the end marker; a picture cut short has none to find.
    if (whole)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return whole && !err.Truncated ? TDecodeStatus::Ok : TDecodeStatus::Truncated;
}

} // namespace

bool DecodeJpeg(const QByteArray& data, TBitmap24& out, TPictureError* error)
{
    out.Clear();
    if (data.size() < 4) {
        SetPictureError(error, TPictureError(TPictureErrorCode::JpegTooShort));
        return false;
    }
    TErrorManager err {};
    InstallErrors(&err.Pub);
    switch (DecodeInto(data, out, err)) {
    case TDecodeStatus::Ok:
        return true;
    case TDecodeStatus::TooLarge:
        SetPictureError(error, TPictureError(TPictureErrorCode::JpegTooLarge, TBitmap24::kMaxPixels));
        break;
    case TDecodeStatus::Truncated:
        SetPictureError(error, TPictureError(TPictureErrorCode::JpegTruncated));
        break;
    case TDecodeStatus::Failed:
        SetPictureError(error, TPictureError::WithDetail(TPictureErrorCode::JpegCorrupt, QString::fromLatin1(err.Message)));
        break;
    }
    out.Clear();
    return false;
}

bool DecodeJpeg(const QByteArray& data, TBitmap24& out, QString* error)
{
    TPictureError why;
    const bool ok = DecodeJpeg(data, out, &why);
    if (error)
        *error = why.Text();
    return ok;
}

bool EncodeJpeg(const TBitmap24& bmp, QByteArray& out, int quality, QString* error)
{
    out.clear();
    if (bmp.Empty()) {
        SetJpegError(error, QStringLiteral("empty picture"));
        return false;
    }
    TErrorManager err {};
    InstallErrors(&err.Pub);
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = &err.Pub;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        SetJpegError(error, QStringLiteral("JPEG writing failed: %1").arg(QString::fromLatin1(err.Message)));
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(bmp.Width());
    cinfo.image_height = JDIMENSION(bmp.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = { const_cast<uint8_t*>(bmp.ScanLine(int(cinfo.next_scanline))) };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    out = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return true;
}

} // namespace tarvok
