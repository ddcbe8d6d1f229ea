// JPEG reading and writing through libjpeg. Reading refuses pictures beyond the bitmap
// pixel cap before any pixel buffer is allocated, and fails on truncated data; writing
// uses the quality the picture export promises (80).
#pragma once

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/picture_error.h"

#include <QByteArray>
#include <QString>

namespace tarvok {

constexpr int kJpegExportQuality = 80;

// Decodes a JPEG stream into `out` (24 bits). False, with the reason in `error`, on corrupt,
// truncated or oversized data; `out` is then empty.
bool DecodeJpeg(const QByteArray& data, TBitmap24& out, TPictureError* error = nullptr);
// The same with the reason as the engine's sentence.
bool DecodeJpeg(const QByteArray& data, TBitmap24& out, QString* error);

// Encodes `bmp` as a baseline JPEG. False for an empty bitmap or a library failure.
bool EncodeJpeg(const TBitmap24& bmp, QByteArray& out, int quality = kJpegExportQuality,
                QString* error = nullptr);

} // namespace tarvok
