// Windows metafiles (with or without the placeable header): the facts that size the
// picture and a player that draws the common records on a metafile target. Records are
// framed and read through libuemf; every count and bitmap is checked against the record's
// own length. Unknown records are skipped; data that ends before the end record is refused.
#pragma once

#include "platform/gdi/metafile_target.h"
#include "platform/gdi/picture_error.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

namespace tarvok {

struct TWmfInfo {
    bool Placeable = false;
    QRect Box;              // logical units: the placeable box, or the first window origin and extent
    int UnitsPerInch = 1440;
    uint16_t Objects = 0;
    size_t RecordsStart = 0;
};

bool LooksLikeWmf(const QByteArray& data);
bool ReadWmfInfo(const QByteArray& data, TWmfInfo& info, TPictureError* error = nullptr);
// The picture's size in pixels at 96 pixels per inch.
QSize WmfPictureSize(const TWmfInfo& info);
// Plays the records with the box mapped onto (0, 0, outputSize).
bool PlayWmf(const QByteArray& data, TMetafileTarget& target, const QSize& outputSize, TPictureError* error = nullptr);

} // namespace tarvok
