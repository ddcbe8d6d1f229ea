// Device-independent bitmaps as metafile records carry them (an information header, an
// optional colour table, the pixel rows), decoded through the BMP reader after the
// declared size has been checked against the pixel cap.
#pragma once

#include "platform/gdi/picture_error.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace tarvok {

struct TDibInfo {
    int Width = 0;
    int Height = 0;        // always positive
    bool TopDown = false;  // rows stored from the top
    int BitCount = 0;
    uint32_t Compression = 0;

    bool RunLength() const { return (Compression == 1 && BitCount == 8) || (Compression == 2 && BitCount == 4); }
};

// Reads and checks the header: false for a header that is too short, sizes that are not
// positive or beyond TBitmap24::kMaxPixels, or a bit count the reader does not know.
bool ReadDibInfo(const char* bmi, size_t bmiSize, TDibInfo& info);

// Run-length rows (RLE8, RLE4) cost a few bytes for a whole image: the reader takes the full
// picture's memory before it decodes a byte, and leaves every pixel the stream skips (end of
// line, delta, end of bitmap) unpainted. The stream is walked without decoding: false with
// a message when it ends before its last row without an end-of-bitmap code, or when it leaves
// more than kMaxUnpaintedRlePixels pixels unpainted, so that a tiny file cannot ask for more
// memory than a tiny metafile may.
inline constexpr int64_t kMaxUnpaintedRlePixels = int64_t(1) << 24;
bool CheckRleRows(const TDibInfo& info, const char* rows, size_t size, TPictureError* error = nullptr);

// Header plus colour table at `bmi`, pixel rows at `bits`; a null image when anything is
// wrong (the caller skips the record).
QImage DecodeDib(const char* bmi, size_t bmiSize, const char* bits, size_t bitsSize);
// The same for a packed DIB, header, table and rows in one block.
QImage DecodePackedDib(const char* dib, size_t size);

} // namespace tarvok
