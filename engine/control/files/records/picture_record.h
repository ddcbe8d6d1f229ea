// The picture shape's tail as the records store it: the bitmap, then (in the layouts that
// have them) the adjustments and the transparent colour and mode. The struct is the tail's
// byte codec; the record operations bind it to TMyImage's fields (picture_record.cpp).
#pragma once

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/colors.h"

namespace tarvok {

class TByteReader;
class TByteWriter;
class TMyImage;

struct TImageTail {
    TBitmap24 Bitmap;
    int32_t Brightness = 0;
    int32_t Contrast = 0;
    bool Transparent = false;
    bool Border = false;
    bool GrayScale = false;
    TColor TransparentColor = clDefault;
    TTransparentMode TransparentMode = TTransparentMode::tmAuto;

    // The stored fields of a picture (the bitmap shares its pixels), and back. Applying
    // assigns the fields as they are: the bitmap setter would move the rectangle to the
    // picture's pixel size, and the colour setter would change the mode.
    static TImageTail Of(const TMyImage& AImage);
    void ApplyTo(TMyImage& AImage) const;
};

// Reads the fields the reader's layout holds; the others keep the values `out` came with.
// On failure `out` is unchanged. Brightness and contrast outside -255 to 255 and a mode
// other than automatic or fixed are damage.
bool ReadImageTail(TByteReader& AStream, TImageTail& out);
void WriteImageTail(TByteWriter& AStream, const TImageTail& ATail);

} // namespace tarvok
