// Loading a picture file for a picture shape: a missing file gives a small red cross to
// show where the picture should be; the name's ending decides whether the file is offered
// to the readers at all.
#pragma once

#include "platform/gdi/picture_reader.h"

#include <QString>

namespace tarvok {

// Files larger than this are refused before they are read.
constexpr qint64 kMaxPictureFileBytes = qint64(256) << 20;

// Accepts names ending in BMP, ICO, JPG, PEG (so .jpeg), WMF or EMF, case-insensitively; any
// other ending is refused with a message. The contents are read by their own kind. An icon
// that cannot be read gives an empty bitmap (Ok, with the reason in Error), as icons always
// have; other unreadable files fail.
TPictureResult LoadPictureAsBitmap(const QString& fileName);

// The 32 x 32 white picture with a red cross that stands for a missing file.
TBitmap24 MissingPictureBitmap();

} // namespace tarvok
