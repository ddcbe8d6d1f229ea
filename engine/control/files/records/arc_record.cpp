// The arc's tail: its mode and style.
#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/shapes/arc.h"

namespace tarvok {

bool LoadElliArcTail(TMyShape& AShape, TByteReader& r)
{
    const uint8_t mode = r.Enum("ArcMode", 2);
    const uint8_t style = r.Enum("ArcStyle", 3);
    // One check covers both reads, and the setters come after it, so a failed read leaves the
    // arc's mode and style unchanged.
    if (r.Failed())
        return false;
    auto& arc = static_cast<TMyElliArc&>(AShape);
    arc.SetArcMode(TArcMode(mode));
    arc.SetArcStyle(TArcStyle(style));
    return true;
}

// Mode goes before style, the order LoadElliArcTail reads them in. The cast is unchecked, so the
// shape must be a TMyElliArc.
bool SaveElliArcTail(const TMyShape& AShape, TByteWriter& w)
{
    const auto& arc = static_cast<const TMyElliArc&>(AShape);
    w.Byte(uint8_t(arc.ArcMode()));
    w.Byte(uint8_t(arc.ArcStyle()));
    return true;
}

} // namespace tarvok
