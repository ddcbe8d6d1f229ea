// Device-independent bitmaps as metafile records carry them (an information header, an
// optional colour table, the pixel rows), decoded through the BMP reader after the
// declared size has been checked against the pixel cap.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace tarvok {

struct TDibInfo {
    int Width = 0;
    int Height = 0;        // always positive
    bool TopDown = false;  // rows stored from the top
    int BitCount = 0;
    uint32_t Compression = 0;
};

// Reads and checks the header: false for a header that is too short, sizes that are not
// positive or beyond TBitmap24::kMaxPixels, or a bit count the reader does not know.
bool ReadDibInfo(const char* bmi, size_t bmiSize, TDibInfo& info);

// Header plus colour table at `bmi`, pixel rows at `bits`; a null image when anything is
// wrong (the caller skips the record).
QImage DecodeDib(const char* bmi, size_t bmiSize, const char* bits, size_t bitsSize);
// The same for a packed DIB, header, table and rows in one block.
QImage DecodePackedDib(const char* dib, size_t size);

} // namespace tarvok
