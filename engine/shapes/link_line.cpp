#include "engine/shapes/link_line.h"

#include "engine/shapes/shape_host.h"

namespace tarvok {

TMyLinkLine::TMyLinkLine(TShapeHost* AOwner) : TMyLine(AOwner)
{
    FLinkLineDrawStyle = Host().LinkLineDrawStyle();
}

void TMyLinkLine::SetStart(int32_t SpNo, int32_t SpPtId)
{
    FStartSpNo = SpNo;
    FStartSpPtId = SpPtId;
}

void TMyLinkLine::SetEnd(int32_t SpNo, int32_t SpPtId)
{
    FEndSpNo = SpNo;
    FEndSpPtId = SpPtId;
}

TMyShape* TMyLinkLine::GetStartShape() const { return FStartSpNo >= 0 ? Host().GetShapeByNo(FStartSpNo) : nullptr; }
TMyShape* TMyLinkLine::GetEndShape() const { return FEndSpNo >= 0 ? Host().GetShapeByNo(FEndSpNo) : nullptr; }

void TMyLinkLine::Assign(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyLine::Assign(Source);
    if (const auto* line = dynamic_cast<const TMyLinkLine*>(&Source)) {
        SetStart(line->FStartSpNo, line->FStartSpPtId);
        SetEnd(line->FEndSpNo, line->FEndSpPtId);
        FLinkLineDrawStyle = line->FLinkLineDrawStyle;
    }
}

void TMyLinkLine::RenumberRelations(const std::vector<int32_t>& newNo)
{
    TMyLine::RenumberRelations(newNo);
    // An end whose shape went away becomes free, link point index included.
    auto mapped = [&newNo](int32_t old) {
        return old >= 0 && size_t(old) < newNo.size() ? newNo[size_t(old)] : -1;
    };
    if (FStartSpNo >= 0) {
        FStartSpNo = mapped(FStartSpNo);
        if (FStartSpNo < 0)
            FStartSpPtId = -1;
    }
    if (FEndSpNo >= 0) {
        FEndSpNo = mapped(FEndSpNo);
        if (FEndSpNo < 0)
            FEndSpPtId = -1;
    }
}

} // namespace tarvok
