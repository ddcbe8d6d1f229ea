// A connection line finished by mouse: its ends go onto the link points under the press
// and the release, or its end onto a junction dot where it ends on another wire, and the
// line is routed between them as a wire built from code is.
#include "engine/control/mycad.h"
#include "engine/control/routing/connector_attach.h"

#include "engine/shapes/link_line.h"

namespace tarvok {

// The ends of a connection line drawn by mouse go onto the link points under them, or
// its end onto a new junction dot on the wire it ends on; the line is routed between
// its ends. True when the split already recorded the line as added.
bool TMyCAD::finishLinkLineByMouse(TMyLinkLine& N, TPoint ReleasePoint)
{
    if (!isStored(N) || N.ThePoints.empty())
        return false;
    // The start was put on its link point while the line was not yet in the drawing, so
    // that shape could not list it; it does now. What the moves showed as the end is
    // looked up again at the release.
    const int32_t sNo = N.StartSpNo(), sPt = N.StartSpPtId();
    N.SetStart(-1, -1);
    N.SetEnd(-1, -1);
    if (TMyShape* s = GetShapeByNo(sNo); s && s != &N && sPt >= 0 && sPt < s->GetLinkPointsCount())
        AttachLineEnd(*this, N, true, sNo, sPt);
    AttachLinkLineEnd(N, 1, ReleasePoint);

    const double z = FZoom;
    const auto toDrawing = [z](TMyPoint p) { return TMyPoint{float(p.X / z), float(p.Y / z)}; };
    if (N.StartLinkPoint())
        N.ThePoints.front() = toDrawing(N.GetStartPoint());
    if (N.EndLinkPoint())
        N.ThePoints.back() = toDrawing(N.GetEndPoint());

    // A free end released on another wire ends on a dot placed on that wire.
    TMyLinkLine* hit = nullptr;
    int segment = -1;
    TMyPoint onWire{};
    if (!N.EndLinkPoint()) {
        onWire = toDrawing(TMyPoint{float(ReleasePoint.X), float(ReleasePoint.Y)});
        segment = FindLinkLineAtPoint(onWire, hit, &N);
    }
    const TMyPoint end = segment >= 0 && hit ? TMyPoint{float(onWire.X * z), float(onWire.Y * z)} : N.GetEndPoint();
    RouteLinkLine(nullptr, N, N.StartLinkPoint() ? N.GetStartShape() : nullptr, N.GetStartPoint(),
                  N.EndLinkPoint() ? N.GetEndShape() : nullptr, end, dNone);
    if (segment < 0 || !hit)
        return false;
    return SplitLinkLineByJunction(N, end, segment, *hit);
}

} // namespace tarvok
