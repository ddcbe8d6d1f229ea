/*
 * Moves a text box's tail between a byte stream and TTextTail. The two flags are read under every
 * layout, the lines, alignments and wrap flag only where the layout has them; the writer puts out
 * everything. The load and save hooks leave the shape alone and report failure.
 */
#include "engine/control/records/text_record.h"

#include "engine/control/byte_stream.h"
#include "engine/control/records/record_layout.h"
#include "engine/control/records/record_tails.h"

namespace tarvok {

bool ReadTextTail(TByteReader& r, TTextTail& out)
{
    TTextTail t = out;
    t.IsBorder = r.Bool("IsBorder");
    t.IsSolid = r.Bool("IsSolid");
    if (r.Layout && r.Layout->TextLines) {
        const int32_t n = r.Count("text line count", 4);
        // Lines that came in with out are replaced, not added to.
        t.Lines.clear();
        t.Lines.reserve(n);
        // Stops after the first failed line, whatever the count said.
        for (int32_t i = 0; i < n && !r.Failed(); ++i)
            t.Lines.append(r.CountedText("text line"));
        t.VAlignment = r.Enum("VAlignment", 3);
        t.HAlignment = TAlignment(r.Enum("HAlignment", 3));
        t.WordWrap = r.Bool("WordWrap");
    }
    if (r.Failed())
        return false;
    // Reached only when no read failed, so out changes whole or not at all.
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
    w.Byte(t.VAlignment);
    w.Byte(uint8_t(t.HAlignment));
    w.Bool(t.WordWrap);
}

bool LoadTextTail(TMyShape&, TByteReader& r)
{
    const size_t at = r.Pos();
    TTextTail tail;
    if (!ReadTextTail(r, tail))
        return false;
    return r.FailAt(at, QStringLiteral("TMyText: this version cannot hold the lines of a text box yet"));
}

bool SaveTextTail(const TMyShape&, TByteWriter& w)
{
    return w.Fail(QStringLiteral("TMyText: this version cannot save the lines of a text box yet"));
}

} // namespace tarvok
