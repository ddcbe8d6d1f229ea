// The picture shape's tail as the records store it. The picture class does not hold its
// bitmap and adjustments yet, so its records are neither read nor written: a drawing with
// a picture is refused with a message rather than loaded or saved without it. Binding
// the struct to the class's members is all that remains (picture_record.cpp).
#pragma once

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/colors.h"

namespace tarvok {

class TByteReader;
class TByteWriter;

struct TImageTail {
    TBitmap24 Bitmap;
    int32_t Brightness = 0;
    int32_t Contrast = 0;
    bool Transparent = false;
    bool Border = false;
    bool GrayScale = false;
    TColor TransparentColor = clDefault;
    TTransparentMode TransparentMode = TTransparentMode::tmAuto;
};

// Reads the fields the reader's layout holds; the others keep the values `out` came with.
bool ReadImageTail(TByteReader& AStream, TImageTail& out);
void WriteImageTail(TByteWriter& AStream, const TImageTail& ATail);

} // namespace tarvok
