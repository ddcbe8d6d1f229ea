// The text box's tail. Older layouts end after the glyph style; a box read from them keeps
// the lines, alignments and wrapping it was made with. The tail is read whole before any
// field of the box changes, so a damaged tail leaves no half-read text behind.
#include "engine/control/files/records/text_record.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/shapes/text_box.h"
#include "util/field_pairs.h"

namespace tarvok {

namespace {
constexpr auto kTextFields = [](auto& t, auto& s, auto&& f) {
    f(t.IsBorder, s.FIsBorder);
    f(t.IsSolid, s.FIsSolid);
    f(t.Lines, s.FLines);
    f(t.VAlignment, s.FVAlignment);
    f(t.HAlignment, s.FHAlignment);
    f(t.WordWrap, s.FWordWrap);
};
} // namespace

TTextTail TTextTail::Of(const TMyText& s)
{
    TTextTail t;
    CopyPairsToFirst(kTextFields, t, s);
    return t;
}

void TTextTail::ApplyTo(TMyText& s) const { CopyPairsToSecond(kTextFields, *this, s); }

bool ReadTextTail(TByteReader& r, TTextTail& out)
{
    TTextTail t = out;
    t.IsBorder = r.Bool("IsBorder");
    t.IsSolid = r.Bool("IsSolid");
    if (r.Layout && r.Layout->TextLines) {
        // Every line takes at least its four length bytes, so the count is bounded by the data.
        const int32_t n = r.Count("text line count", 4);
        t.Lines.clear();
        t.Lines.reserve(n);
        for (int32_t i = 0; i < n && !r.Failed(); ++i)
            t.Lines.append(r.CountedText("text line"));
        t.VAlignment = TVAlignment(r.Enum("VAlignment", 3));
        t.HAlignment = TAlignment(r.Enum("HAlignment", 3));
        t.WordWrap = r.Bool("WordWrap");
    }
    if (r.Failed())
        return false;
    out = std::move(t);
    return true;
}

void WriteTextTail(TByteWriter& w, const TTextTail& t)
{
    w.Bool(t.IsBorder);
    w.Bool(t.IsSolid);
    w.Int32(int32_t(t.Lines.size()));
    for (const QString& line : t.Lines)
        w.CountedText(line);
    w.Byte(uint8_t(t.VAlignment));
    w.Byte(uint8_t(t.HAlignment));
    w.Bool(t.WordWrap);
}

bool LoadTextTail(TMyShape& AShape, TByteReader& r)
{
    auto& text = static_cast<TMyText&>(AShape);
    TTextTail tail = TTextTail::Of(text);
    if (!ReadTextTail(r, tail))
        return false;
    tail.ApplyTo(text);
    return true;
}

bool SaveTextTail(const TMyShape& AShape, TByteWriter& w)
{
    WriteTextTail(w, TTextTail::Of(static_cast<const TMyText&>(AShape)));
    return true;
}

} // namespace tarvok
