// The connection line's tail: the line's arrows, the two ends (shape number and link point
// index, -1 for a free end) and, from the version that has it, the draw style. Whether an
// end really sits on its shape is checked once the whole drawing is read.
#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/shapes/link_line.h"

namespace tarvok {

bool LoadLinkLineTail(TMyShape& AShape, TByteReader& r)
{
    if (!LoadLineTail(AShape, r))
        return false;
    auto& line = static_cast<TMyLinkLine&>(AShape);
    const int32_t startNo = r.Int32("StartSpNo");
    const int32_t startPt = r.Int32("StartSpPtId");
    const int32_t endNo = r.Int32("EndSpNo");
    const int32_t endPt = r.Int32("EndSpPtId");
    const bool hasStyle = r.Layout && r.Layout->LinkLineDrawStyle;
    const uint8_t style = hasStyle ? r.Enum("LinkLineDrawStyle", 2) : uint8_t(line.LinkLineDrawStyle());
    if (r.Failed())
        return false;
    line.SetStart(startNo, startPt);
    line.SetEnd(endNo, endPt);
    line.SetStoredLinkLineDrawStyle(TLinkLineDrawStyle(style));
    return true;
}

bool SaveLinkLineTail(const TMyShape& AShape, TByteWriter& w)
{
    SaveLineTail(AShape, w);
    const auto& line = static_cast<const TMyLinkLine&>(AShape);
    w.Int32(line.StartSpNo());
    w.Int32(line.StartSpPtId());
    w.Int32(line.EndSpNo());
    w.Int32(line.EndSpPtId());
    w.Byte(uint8_t(line.LinkLineDrawStyle()));
    return true;
}

} // namespace tarvok
