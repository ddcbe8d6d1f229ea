// The tail of the straight-line family (lines, polylines, free lines, polygons), which
// connection lines and dimension lines store first: the arrow heads.
#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/shapes/lines.h"

namespace tarvok {

bool LoadLineTail(TMyShape& AShape, TByteReader& r)
{
    auto& line = static_cast<TMyLine&>(AShape);
    const int32_t angle = r.Int32("ArrowAngle");
    const uint8_t length = r.Byte("ArrowLength");
    const uint8_t offset = r.Byte("ArrowOffset");
    const uint8_t style = r.Enum("ArrowStyle", 4);
    if (r.Failed())
        return false;
    line.SetArrowAngle(angle);
    line.SetArrowLength(length);
    line.SetArrowOffset(offset);
    line.SetArrowStyle(TArrowStyle(style));
    return true;
}

bool SaveLineTail(const TMyShape& AShape, TByteWriter& w)
{
    const auto& line = static_cast<const TMyLine&>(AShape);
    w.Int32(line.ArrowAngle());
    w.Byte(line.ArrowLength());
    w.Byte(line.ArrowOffset());
    w.Byte(uint8_t(line.ArrowStyle()));
    return true;
}

} // namespace tarvok
