// What a drawing offers connection lines when it has no router of its own: a direct
// route, the segment search, and no splitting. The drawing control replaces them with its
// router; windowless drawings and shape tests live with these.
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_host.h"

#include <algorithm>

namespace tarvok {

void RouteLinkLineDirect(TMyLinkLine& ALine, TMyPoint StartPoint, TMyPoint EndPoint, Tdirections RouteType)
{
    // The ends come in screen units and ThePoints holds drawing units, so each point is divided by
    // the zoom: at zoom 2, (200, 100) is stored as (100, 50).
    const double zoom = ALine.Host().Zoom();
    const auto unzoomed = [zoom](TMyPoint p) { return TMyPoint{float(p.X / zoom), float(p.Y / zoom)}; };
    if (ALine.LinkLineDrawStyle() == TLinkLineDrawStyle::lldsFree) {
        ALine.ThePoints = {unzoomed(StartPoint), unzoomed(EndPoint)};
        // A free line leaves here with CenterPoint and TextOutPoint as they were.
        return;
    }
    TArrDirAndPoints legs;
    MakeOrthoRoute(StartPoint, EndPoint, legs, RouteType);
    TArrMyPoint points{unzoomed(StartPoint)};
    for (const TDirAndPoint& leg : legs)
        points.push_back(unzoomed(leg.Apoint));
    // Without legs the route would be the start alone; the end is added so that the line has at
    // least one segment.
    if (points.size() < 2)
        points.push_back(unzoomed(EndPoint));
    // The points go in before the centre is computed, and the text point then takes its X from
    // that centre.
    ALine.ThePoints = std::move(points);
    ALine.CenterPoint = ALine.ComputeCenterPoint(4);
    ALine.TextOutPoint = {ALine.CenterPoint.X, ALine.GetRightBottom().Y + 10};
}

int FindLinkLineSegment(const TShapeHost& AHost, TMyPoint& P, TMyLinkLine*& ALine, const TMyShape* Excluded)
{
    ALine = nullptr;
    const double hot = AHost.HotSize();
    // The span excludes its ends while the distance includes its limit: with a hot size of 4, a
    // vertical segment at X 100 from Y 10 to 50 catches (104, 30) but not (100, 50).
    const auto between = [](double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); };
    const auto within = [hot](double v, double c) { return c - hot <= v && v <= c + hot; };
    const int n = AHost.GetShapesCount();
    for (int no = 0; no < n; ++no) {
        auto* line = dynamic_cast<TMyLinkLine*>(AHost.GetShapeByNo(no));
        if (!line || line == Excluded)
            continue;
        const TArrMyPoint& pts = line->ThePoints;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const TMyPoint a = pts[i], b = pts[i + 1];
            if (TMyLinkLine::GetSegmentDirection(a, b) == 2) {
                if (between(P.Y, a.Y, b.Y) && within(P.X, a.X)) {
                    P.X = a.X;
                    ALine = line;
                    // The first hit wins, even if a later segment is nearer; the result is the
                    // index of the segment's first point.
                    return int(i);
                }
            } else if (between(P.X, a.X, b.X) && within(P.Y, a.Y)) {
                P.Y = a.Y;
                ALine = line;
                return int(i);
            }
        }
    }
    // On a miss P is unchanged and ALine is null.
    return -1;
}

void TShapeHost::RouteLinkLine(TCanvas*, TMyLinkLine& ALine, TMyShape*, TMyPoint StartPoint, TMyShape*,
                               TMyPoint EndPoint, Tdirections RouteType)
{
    RouteLinkLineDirect(ALine, StartPoint, EndPoint, RouteType);
}

int TShapeHost::FindLinkLineAtPoint(TMyPoint& P, TMyLinkLine*& ALine, const TMyShape* Excluded)
{
    return FindLinkLineSegment(*this, P, ALine, Excluded);
}

// Splitting adds a shape, which only the drawing's store can do.
bool TShapeHost::SplitLinkLineAtShape(TMyPoint, TMyLinkLine&, TMyShape&, int) { return false; }

void TShapeHost::AttachLinkLineEnd(TMyLinkLine& ALine, int AEnd, TPoint)
{
    // Any AEnd other than 0 means the end; the shape's LinkShapesNo still lists the line
    // afterwards.
    AEnd == 0 ? ALine.RemoveSrcLink() : ALine.RemoveDestLink();
}

} // namespace tarvok
