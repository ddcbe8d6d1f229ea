// Reading a picture file's contents into a 24-bit bitmap. The kind is told by the data
// itself (BMP, icon, JPEG, Windows or enhanced metafile), never by the file name, and every
// reader refuses damaged, truncated or oversized data with a message.
#pragma once

#include "platform/gdi/bitmap24.h"

#include <QByteArray>
#include <QString>

namespace tarvok {

enum class TPictureKind { Unknown, Bmp, Icon, Jpeg, Wmf, Emf };

TPictureKind DetectPictureKind(const QByteArray& data);

struct TPictureResult {
    bool Ok = false;
    TBitmap24 Bitmap;
    TPictureKind Kind = TPictureKind::Unknown;
    QString Error;   // why reading failed (also set when a failure was deliberately passed over)
};

// Icons and other pictures with transparency are flattened onto white.
TPictureResult ReadPicture(const QByteArray& data);

} // namespace tarvok
