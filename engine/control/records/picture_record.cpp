/*
 * Moves a picture shape's tail between a byte stream and TImageTail. The reader's layout decides
 * which field groups are read, while the writer puts out all of them in the same order. The load
 * and save hooks leave the shape alone and end in failure.
 */
#include "engine/control/records/picture_record.h"

#include "engine/control/byte_stream.h"
#include "engine/control/records/picture_field.h"
#include "engine/control/records/record_layout.h"
#include "engine/control/records/record_tails.h"

namespace tarvok {

bool ReadImageTail(TByteReader& r, TImageTail& out)
{
    // Reads go into a copy, so a failure part way leaves the caller's values untouched.
    TImageTail t = out;
    if (!ReadBitmapFromStream(r, "picture", t.Bitmap))
        return false;
    if (r.Layout && r.Layout->PictureAdjustments) {
        t.Brightness = r.Int32("Brightness");
        t.Contrast = r.Int32("Contrast");
        t.Transparent = r.Bool("Transparent");
        t.Border = r.Bool("Border");
        t.GrayScale = r.Bool("GrayScale");
    }
    if (r.Layout && r.Layout->PictureTransparency) {
        t.TransparentColor = r.Int32("TransparentColor");
        // An int32 of which the low byte holds the ordinal.
        const size_t at = r.Pos();
        // A stored 0x101 gives mode 1 and passes; 0x102 gives 2 and fails at the field's start.
        const uint32_t mode = uint32_t(r.Int32("TransparentMode")) & 0xFFu;
        if (!r.Failed() && mode > 1)
            r.FailAt(at, QStringLiteral("TransparentMode: value %1 is out of range").arg(mode));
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

bool LoadImageTail(TMyShape&, TByteReader& r)
{
    // Taken before the read, so the refusal points at the tail's start; a tail that does not parse
    // returns before it.
    const size_t at = r.Pos();
    TImageTail tail;
    if (!ReadImageTail(r, tail))
        return false;
    return r.FailAt(at, QStringLiteral("TMyImage: this version cannot hold the bitmap of a picture yet"));
}

bool SaveImageTail(const TMyShape&, TByteWriter& w)
{
    return w.Fail(QStringLiteral("TMyImage: this version cannot save the bitmap of a picture yet"));
}

} // namespace tarvok
