// The text box's tail as the records store it. The text box class does not hold these
// fields yet, so its records are neither read nor written: a drawing with a text box is
// refused with a message rather than loaded or saved without its text. Binding the
// struct to the class's members is all that remains (text_record.cpp).
#pragma once

#include "engine/shapes/cad_types.h"

#include <QStringList>

namespace tarvok {

class TByteReader;
class TByteWriter;

struct TTextTail {
    bool IsBorder = false;
    bool IsSolid = true;
    QStringList Lines;
    uint8_t VAlignment = 1;   // vaTop 0, vaMiddle 1, vaBottom 2
    TAlignment HAlignment = TAlignment::taCenter;
    bool WordWrap = false;
    bool operator==(const TTextTail&) const = default;
};

// Reads the fields the reader's layout holds; the others keep the values `out` came with.
bool ReadTextTail(TByteReader& AStream, TTextTail& out);
void WriteTextTail(TByteWriter& AStream, const TTextTail& ATail);

} // namespace tarvok
