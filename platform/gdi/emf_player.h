// Enhanced metafiles: the header facts that size the picture, and a player that draws the
// common records (lines, polygons, rectangles, ellipses, arcs, paths, text, fills, pens,
// brushes, fonts, clipping and device-independent bitmaps) on a metafile target. Records
// the player does not draw are skipped; a file that ends before its end-of-file record,
// or whose records run past the data, is refused.
#pragma once

#include "platform/gdi/metafile_target.h"
#include "platform/gdi/picture_error.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

namespace tarvok {

struct TEmfInfo {
    QRect Bounds;        // device pixels, inclusive
    QRect Frame;         // 0.01 mm, inclusive
    QSize DevicePixels;  // reference device
    QSize DeviceMm;
    uint32_t Bytes = 0;
    uint16_t Handles = 0;
};

// True when the data starts like an enhanced metafile.
bool LooksLikeEmf(const QByteArray& data);
bool ReadEmfInfo(const QByteArray& data, TEmfInfo& info, TPictureError* error = nullptr);
// The picture's size in pixels at 96 pixels per inch, from its frame (or bounds).
QSize EmfPictureSize(const TEmfInfo& info);
// Plays the records with the frame mapped onto (0, 0, outputSize).
bool PlayEmf(const QByteArray& data, TMetafileTarget& target, const QSize& outputSize, TPictureError* error = nullptr);

} // namespace tarvok
