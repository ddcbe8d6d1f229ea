// The picture field of drawing, library and shape records: an int64 byte count, then a
// complete BMP file (count 0 or less: no picture, no bytes). Pictures are written as
// 24-bit BMP files of our own encoder and read through the checked BMP reader.
#pragma once

#include "platform/gdi/bitmap24.h"

#include <QByteArray>

namespace tarvok {

class TByteReader;
class TByteWriter;

// The largest byte count accepted: a picture of TBitmap24::kMaxPixels at 32 bits plus
// headers and a full palette.
inline constexpr int64_t kMaxPictureFieldBytes = TBitmap24::kMaxPixels * 4 + 4096;

// False, with the reader's error, when the field is damaged (a count beyond the data or
// the cap). A field whose bytes are not a readable BMP leaves `out` empty and the reading
// goes on after them.
bool ReadBitmapFromStream(TByteReader& AStream, const char* what, TBitmap24& out);
// Count 0 for no bitmap or an empty one.
void WriteBitmapToStream(TByteWriter& AStream, const TBitmap24* ABitmap);

// A complete 24-bit BMP file of the bitmap (bottom-up rows, 96 pixels per inch); empty
// for an empty bitmap.
QByteArray EncodeBmp24(const TBitmap24& ABitmap);

} // namespace tarvok
