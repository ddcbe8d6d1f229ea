// The text box's tail as the records store it: frame and glyph style, then (in the layouts
// that have them) the lines, both alignments and word wrapping. The struct is the tail's
// byte codec; the record operations bind it to TMyText's fields (text_record.cpp).
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/text_layout.h"

#include <QStringList>

namespace tarvok {

class TByteReader;
class TByteWriter;
class TMyText;

struct TTextTail {
    bool IsBorder = false;
    bool IsSolid = true;
    QStringList Lines;
    TVAlignment VAlignment = TVAlignment::vaMiddle;
    TAlignment HAlignment = TAlignment::taCenter;
    bool WordWrap = false;
    bool operator==(const TTextTail&) const = default;

    // The stored fields of a text box, and back (the character spacing is not stored).
    static TTextTail Of(const TMyText& AText);
    void ApplyTo(TMyText& AText) const;
};

// Reads the fields the reader's layout holds; the others keep the values `out` came with.
// On failure `out` is unchanged.
bool ReadTextTail(TByteReader& AStream, TTextTail& out);
void WriteTextTail(TByteWriter& AStream, const TTextTail& ATail);

} // namespace tarvok
