// The tail of link points and junctions: the side of the square.
#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/shapes/link_points.h"

namespace tarvok {

bool LoadLinkPointTail(TMyShape& AShape, TByteReader& r)
{
    const uint8_t size = r.Byte("Size");
    if (r.Failed())
        return false;
    static_cast<TMyLinkPoint&>(AShape).SetSize(size);
    return true;
}

bool SaveLinkPointTail(const TMyShape& AShape, TByteWriter& w)
{
    w.Byte(static_cast<const TMyLinkPoint&>(AShape).Size());
    return true;
}

} // namespace tarvok
