// Reading a picture file's contents into a 24-bit bitmap. The kind is told by the data
// itself (BMP, icon, JPEG, Windows or enhanced metafile), never by the file name, and every
// reader refuses damaged, truncated or oversized data with a message.
#pragma once

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/picture_error.h"

#include <QByteArray>
#include <QString>

namespace tarvok {

enum class TPictureKind { Unknown, Bmp, Icon, Jpeg, Wmf, Emf };

TPictureKind DetectPictureKind(const QByteArray& data);

struct TPictureResult {
    bool Ok = false;
    TBitmap24 Bitmap;
    TPictureKind Kind = TPictureKind::Unknown;
    // Why reading failed (also set when a failure was deliberately passed over), and the
    // same as the engine's sentence.
    TPictureError Fault;
    QString Error;
};

// Icons and other pictures with transparency are flattened onto white.
TPictureResult ReadPicture(const QByteArray& data);

} // namespace tarvok
