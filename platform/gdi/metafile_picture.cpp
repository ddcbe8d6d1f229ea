/*
 * Turns metafile bytes into a 24-bit picture in stages, each of which can end the work: read the
 * size from the header, check it, allocate a canvas, play the records onto it and copy the result
 * out. Memory for the canvas is taken only after the size has passed its limit.
 */
#include "platform/gdi/metafile_picture.h"

#include "platform/gdi/emf_player.h"
#include "platform/gdi/metafile_painter.h"
#include "platform/gdi/wmf_player.h"

#include <QImage>
#include <QPainter>

namespace tarvok {

bool RenderMetafile(const QByteArray& data, bool enhanced, TBitmap24& out, TPictureError* error)
{
    // Cleared first, so that a failure before the final Assign leaves no earlier picture behind.
    out.Clear();
    QSize size;
    if (enhanced) {
        TEmfInfo info;
        if (!ReadEmfInfo(data, info, error))
            return false;
        size = EmfPictureSize(info);
    } else {
        TWmfInfo info;
        if (!ReadWmfInfo(data, info, error))
            return false;
        size = WmfPictureSize(info);
    }
    if (size.isEmpty()) {
        SetPictureError(error, TPictureError(TPictureErrorCode::MetafileNoSize));
        return false;
    }
    // Widened before multiplying, as 65536 x 65536 would overflow an int.
    if (int64_t(size.width()) * size.height() > kMaxMetafilePixels) {
        SetPictureError(error, TPictureError(TPictureErrorCode::MetafileTooLarge, size.width(), size.height()));
        return false;
    }
    QImage canvas(size, QImage::Format_RGB32);
    if (canvas.isNull()) {
        SetPictureError(error, TPictureError(TPictureErrorCode::NoMemory));
        return false;
    }
    canvas.fill(Qt::white);
    bool ok;
    {
        // The inner block ends the painter before the canvas is read, and destroys the target
        // before the painter it refers to.
        QPainter painter(&canvas);
        TPainterMetafileTarget target(painter);
        ok = enhanced ? PlayEmf(data, target, size, error) : PlayWmf(data, target, size, error);
    }
    if (!ok)
        return false;
    return out.Assign(canvas);
}

bool RenderMetafile(const QByteArray& data, bool enhanced, TBitmap24& out, QString* error)
{
    // The address of a TPictureError selects the other overload, which does the work.
    TPictureError why;
    const bool ok = RenderMetafile(data, enhanced, out, &why);
    if (error)
        *error = why.Text();
    return ok;
}

} // namespace tarvok
