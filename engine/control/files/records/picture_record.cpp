// The picture shape's tail. Older layouts hold the bitmap alone, or the bitmap and its
// adjustments; a picture read from them keeps the settings it was made with. The tail is
// read whole before any field of the shape changes, so a damaged tail leaves no half-read
// picture behind.
#include "engine/control/files/records/picture_record.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/picture_field.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/shapes/picture.h"
#include "util/field_pairs.h"

namespace tarvok {

namespace {
constexpr int32_t kAdjustLimit = 255;

int32_t readAdjustment(TByteReader& r, const char* what)
{
    const size_t at = r.Pos();
    const int32_t v = r.Int32(what);
    // The picture's setters never store more, so a larger value is not a picture's.
    if (!r.Failed() && (v < -kAdjustLimit || v > kAdjustLimit))
        r.FailAt(at, TReadFault(TReadFaultKind::ValueOutOfRange, QLatin1String(what), v));
    return v;
}

constexpr auto kImageFields = [](auto& t, auto& s, auto&& f) {
    f(t.Bitmap, s.FBitmap);
    f(t.Brightness, s.FBrightness);
    f(t.Contrast, s.FContrast);
    f(t.Transparent, s.FTransparent);
    f(t.Border, s.FBorder);
    f(t.GrayScale, s.FGrayScale);
    f(t.TransparentColor, s.FTransparentColor);
    f(t.TransparentMode, s.FTransparentMode);
};
} // namespace

TImageTail TImageTail::Of(const TMyImage& s)
{
    TImageTail t;
    CopyPairsToFirst(kImageFields, t, s);
    return t;
}

void TImageTail::ApplyTo(TMyImage& s) const { CopyPairsToSecond(kImageFields, *this, s); }

bool ReadImageTail(TByteReader& r, TImageTail& out)
{
    TImageTail t = out;
    if (!ReadBitmapFromStream(r, "picture", t.Bitmap))
        return false;
    if (r.Layout && r.Layout->PictureAdjustments) {
        t.Brightness = readAdjustment(r, "Brightness");
        t.Contrast = readAdjustment(r, "Contrast");
        t.Transparent = r.Bool("Transparent");
        t.Border = r.Bool("Border");
        t.GrayScale = r.Bool("GrayScale");
    }
    if (r.Layout && r.Layout->PictureTransparency) {
        t.TransparentColor = r.Int32("TransparentColor");
        // An int32 of which the low byte holds the ordinal.
        const size_t at = r.Pos();
        const uint32_t mode = uint32_t(r.Int32("TransparentMode")) & 0xFFu;
        if (!r.Failed() && mode > 1)
            r.FailAt(at, TReadFault(TReadFaultKind::ValueOutOfRange, QStringLiteral("TransparentMode"), mode));
        t.TransparentMode = TTransparentMode(mode & 1u);
    }
    if (r.Failed())
        return false;
    out = std::move(t);
    return true;
}

void WriteImageTail(TByteWriter& w, const TImageTail& t)
{
    WriteBitmapToStream(w, &t.Bitmap);
    w.Int32(t.Brightness);
    w.Int32(t.Contrast);
    w.Bool(t.Transparent);
    w.Bool(t.Border);
    w.Bool(t.GrayScale);
    w.Int32(t.TransparentColor);
    w.Int32(int32_t(t.TransparentMode));
}

bool LoadImageTail(TMyShape& AShape, TByteReader& r)
{
    auto& image = static_cast<TMyImage&>(AShape);
    TImageTail tail = TImageTail::Of(image);
    if (!ReadImageTail(r, tail))
        return false;
    tail.ApplyTo(image);
    return true;
}

bool SaveImageTail(const TMyShape& AShape, TByteWriter& w)
{
    WriteImageTail(w, TImageTail::Of(static_cast<const TMyImage&>(AShape)));
    return true;
}

} // namespace tarvok
