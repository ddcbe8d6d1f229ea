#include "engine/shapes/link_line.h"

#include "engine/shapes/shape_host.h"

#include <cmath>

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

namespace {
std::optional<TMyPoint> LinkPointOf(const TMyShape* s, int32_t ptId)
{
    if (!s || ptId < 0 || ptId >= s->GetLinkPointsCount())
        return std::nullopt;
    return s->LinkPoints[size_t(ptId)];
}
} // namespace

std::optional<TMyPoint> TMyLinkLine::StartLinkPoint() const { return LinkPointOf(GetStartShape(), FStartSpPtId); }
std::optional<TMyPoint> TMyLinkLine::EndLinkPoint() const { return LinkPointOf(GetEndShape(), FEndSpPtId); }

TMyPoint TMyLinkLine::GetStartPoint() const
{
    if (const auto p = StartLinkPoint())
        return PointToZoom(*p);
    return ThePoints.empty() ? TMyPoint{} : PointToZoom(ThePoints.front());
}

TMyPoint TMyLinkLine::GetEndPoint() const
{
    if (const auto p = EndLinkPoint())
        return PointToZoom(*p);
    return ThePoints.empty() ? TMyPoint{} : PointToZoom(ThePoints.back());
}

bool TMyLinkLine::isInDrawing() const { return Host().GetShapeByNo(ShapeNo) == this; }

void TMyLinkLine::moveEnd(bool AtStart, int32_t SpNo, int32_t SpPtId)
{
    const int32_t old = AtStart ? FStartSpNo : FEndSpNo;
    const int32_t other = AtStart ? FEndSpNo : FStartSpNo;
    AtStart ? SetStart(SpNo, SpPtId) : SetEnd(SpNo, SpPtId);
    // Outside the drawing the line's number names no line: no list may hold it.
    if (!isInDrawing())
        return;
    // A shape lists a line once however many of its ends sit on it.
    if (old >= 0 && old != other)
        if (TMyShape* s = Host().GetShapeByNo(old))
            s->RemoveLinkShapeNo(uint32_t(ShapeNo));
    if (SpNo >= 0)
        if (TMyShape* s = Host().GetShapeByNo(SpNo))
            s->AddLinkShapeNo(uint32_t(ShapeNo));
}

bool TMyLinkLine::createLink(bool AtStart, int AShapeId, int AShapeLinkPtID)
{
    TMyShape* target = Host().GetShapeByID(AShapeId);
    if (!target || AShapeLinkPtID < 0 || AShapeLinkPtID >= target->GetLinkPointsCount())
        return false;
    // The number written into the shape's list must name this line.
    if (!isInDrawing() || target == this)
        return false;
    moveEnd(AtStart, target->ShapeNo, AShapeLinkPtID);
    routeBetweenEnds();
    // The line and the shape it now ends on, not the whole drawing.
    Host().ShapeChanged(*target);
    Host().ShapeChanged(*this);
    return true;
}

bool TMyLinkLine::CreateSrcLink(int AShapeId, int AShapeLinkPtID) { return createLink(true, AShapeId, AShapeLinkPtID); }
bool TMyLinkLine::CreateDestLink(int AShapeId, int AShapeLinkPtID) { return createLink(false, AShapeId, AShapeLinkPtID); }

void TMyLinkLine::routeBetweenEnds()
{
    TMyPoint s = GetStartPoint();
    TMyPoint e = GetEndPoint();
    // A line without points has no free end to route to: it starts and ends on its link.
    if (ThePoints.empty()) {
        if (!StartLinkPoint())
            s = e;
        if (!EndLinkPoint())
            e = s;
    }
    TMyShape* startShape = StartLinkPoint() ? GetStartShape() : nullptr;
    TMyShape* endShape = EndLinkPoint() ? GetEndShape() : nullptr;
    Host().RouteLinkLine(nullptr, *this, startShape, s, endShape, e, dNone);
}

void TMyLinkLine::SetLinkLineDrawStyle(TLinkLineDrawStyle v)
{
    if (v == FLinkLineDrawStyle)
        return;
    FLinkLineDrawStyle = v;
    if (v == TLinkLineDrawStyle::lldsFree) {
        if (ThePoints.size() > 2)
            ThePoints = {ThePoints.front(), ThePoints.back()};
        return;
    }
    IsAutoMode = true;
    if (ThePoints.size() >= 2)
        routeBetweenEnds();
}

int TMyLinkLine::GetSegmentDirection(TMyPoint A, TMyPoint B)
{
    const double dx = std::fabs(double(B.X) - A.X);
    const double dy = std::fabs(double(B.Y) - A.Y);
    return dy > dx ? 2 : 1;
}

bool TMyLinkLine::IsCreateComplete(TMouseButton, TPoint) { return ThePoints.size() >= 2; }

void TMyLinkLine::Assign(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyLine::Assign(Source);
    // The route mode and the jump radius stay the copy's own.
    if (const auto* line = dynamic_cast<const TMyLinkLine*>(&Source)) {
        SetStart(line->FStartSpNo, line->FStartSpPtId);
        SetEnd(line->FEndSpNo, line->FEndSpPtId);
        FLinkLineDrawStyle = line->FLinkLineDrawStyle;
    }
}

void TMyLinkLine::AssignWithoutRelation(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyLine::AssignWithoutRelation(Source);
    // The ends are relations and stay; everything else of the line is taken.
    if (const auto* line = dynamic_cast<const TMyLinkLine*>(&Source)) {
        FLinkLineDrawStyle = line->FLinkLineDrawStyle;
        IsAutoMode = line->IsAutoMode;
        R = line->R;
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
        if (const int32_t n = mapped(FStartSpNo); n != FStartSpNo)
            FStartSpNo = n;
        if (FStartSpNo < 0)
            FStartSpPtId = -1;
    }
    if (FEndSpNo >= 0) {
        if (const int32_t n = mapped(FEndSpNo); n != FEndSpNo)
            FEndSpNo = n;
        if (FEndSpNo < 0)
            FEndSpPtId = -1;
    }
}

void TMyLinkLine::PrefetchRelations() const
{
    TMyLine::PrefetchRelations();
    // The ends' numbers lie in a cache line of their own, far from the base's relations.
    __builtin_prefetch(&FStartSpNo, 1);
    __builtin_prefetch(&FEndSpNo, 1);
}

} // namespace tarvok
