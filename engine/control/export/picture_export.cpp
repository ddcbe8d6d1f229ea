// Picture export of the page: bitmap, JPEG and enhanced metafile files, and a bitmap of a
// requested size. Every export paints with the control's own routines but leaves out what
// only helps editing: grid, selection handles and link-point marks.
#include "engine/control/mycad.h"

#include "engine/control/files/records/picture_field.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/jpeg_codec.h"
#include "platform/gdi/rounding.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace tarvok {

namespace {

bool pictureSizeAllowed(int64_t w, int64_t h) { return w > 0 && h > 0 && w * h <= TBitmap24::kMaxPixels; }

// The control's pixel size; one that no window has sized yet is as large as its page at
// the zoom.
std::pair<int, int> exportSize(int width, int height, int pageWidth, int pageHeight)
{
    if (width > 0 && height > 0)
        return {width, height};
    return {pageWidth, pageHeight};
}

TFileError tooLarge(int64_t w, int64_t h)
{
    TFileError e(TFileErrorCode::PictureTooLarge);
    e.Width = w;
    e.Height = h;
    return e;
}

} // namespace

// The page as SaveToBmp paints it; null, with FileError() set, when it is too large.
QImage TMyCAD::RenderPagePicture(bool saveBackColor)
{
    FFileFailure = TFileError();
    const auto [w, h] = exportSize(FWidth, FHeight, mmToPixels(FPageWidth), mmToPixels(FPageHeight));
    // Refused before any pixel is allocated: a large page at a high zoom runs into
    // gigabytes.
    if (!pictureSizeAllowed(w, h)) {
        fileFailed(tooLarge(w, h));
        return {};
    }
    const QScopedValueRollback noLinkMarks(FShowHotLink, false);
    TImageCanvas canvas(w, h, clWhite);
    canvas.SetTextMeasurer(FTextMeasurer);
    if (saveBackColor)
        FillBackground(canvas);
    DrawBkBitmapSized(canvas, 0, 0, w, h);
    DrawAllShape(canvas, TRect(0, 0, w, h));
    return canvas.Image();
}

// The page at the current size: background colour (optional), background picture and
// shapes, without grid, handles or link-point marks. False, with FileError() saying
// why, for a picture beyond the bitmap size limit or a failed write; an old file stays.
bool TMyCAD::SaveToBmp(const QString& BmpFileName, bool saveBackColor)
{
    const QImage image = RenderPagePicture(saveBackColor);
    if (image.isNull())
        return false;
    const QByteArray bytes = EncodeBmp24(TBitmap24(image));
    return WriteWholeFile(BmpFileName, bytes, FFileFailure);
}

bool TMyCAD::SaveToJpg(const QString& JpgFileName, int Quality, bool saveBackColor)
{
    const QImage image = RenderPagePicture(saveBackColor);
    if (image.isNull())
        return false;
    QByteArray bytes;
    QString why;
    if (!EncodeJpeg(TBitmap24(image), bytes, std::clamp(Quality, 0, 100), &why))
        return fileFailed(TFileError(TFileErrorCode::JpegNotMade, QString(), why));
    return WriteWholeFile(JpgFileName, bytes, FFileFailure);
}

// The page fitted into NewWidth x NewHeight (the smaller factor against the page at
// zoom 1) on Bmp; the control's zoom and size never change. Nothing for a size <= 0.
bool TMyCAD::SaveToBmp(TBitmap24& Bmp, int NewWidth, int NewHeight, bool saveBackColor)
{
    FFileFailure = TFileError();
    if (NewWidth <= 0 || NewHeight <= 0)
        return false;
    if (!pictureSizeAllowed(NewWidth, NewHeight))
        return fileFailed(tooLarge(NewWidth, NewHeight));
    // The page at zoom 1 fitted into the bitmap. The painter is scaled rather than the
    // control zoomed, so the window's size and scroll bars never move for an export.
    const double zoom = FZoom > 0 ? FZoom : 1.0;
    const auto [w, h] = exportSize(FWidth, FHeight, mmToPixels(FPageWidth), mmToPixels(FPageHeight));
    const double w1 = std::max(1.0, double(w) / zoom), h1 = std::max(1.0, double(h) / zoom);
    const double fit = std::min(NewWidth / w1, NewHeight / h1);
    const QScopedValueRollback noLinkMarks(FShowHotLink, false);
    TImageCanvas canvas(NewWidth, NewHeight, clWhite);
    canvas.SetTextMeasurer(FTextMeasurer);
    if (saveBackColor)
        FillBackground(canvas);
    DrawBkBitmapSized(canvas, 0, 0, Round(w1 * fit), Round(h1 * fit));
    canvas.SetWorldTransform(QTransform::fromScale(fit / zoom, fit / zoom));
    DrawAllShape(canvas, TRect(0, 0, w, h));
    canvas.ResetWorldTransform();
    if (!Bmp.Assign(canvas.Image()))
        return fileFailed(tooLarge(NewWidth, NewHeight));
    return true;
}

// An enhanced metafile of the shapes, whatever the extension.
bool TMyCAD::SaveToWmf(const QString& WmfFileName)
{
    FFileFailure = TFileError();
    // Plain names, not a structured binding: clang before 16 cannot capture one in a lambda.
    const auto size = exportSize(FWidth, FHeight, mmToPixels(FPageWidth), mmToPixels(FPageHeight));
    const int w = size.first, h = size.second;
    if (w <= 0 || h <= 0)
        return fileFailed(tooLarge(w, h));
    const QScopedValueRollback noLinkMarks(FShowHotLink, false);
    const QByteArray bytes = RenderEmf(w, h, [&](TCanvas& canvas) {
        canvas.SetTextMeasurer(FTextMeasurer);
        DrawAllShape(canvas, TRect(0, 0, w, h));
    });
    if (bytes.isEmpty())
        return fileFailed(tooLarge(w, h));
    return WriteWholeFile(WmfFileName, bytes, FFileFailure);
}

} // namespace tarvok
