// Painting of a connection line: its cleaned route, where a horizontal leg hops over the
// vertical legs of wires that cross it, then the arrow heads and the information text.
#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_paint.h"

#include "engine/shapes/link_crossings.h"
#include "engine/shapes/shape_host.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

// The ends of the route that carry a head, as (tip, other end) in screen units: the last
// point's head first, as plain lines draw them.
template <typename F>
void ForEachRouteHead(const TMyLinkLine& l, const TArrMyPoint& route, F&& f)
{
    const size_t n = route.size();
    if (n < 2)
        return;
    const TArrowStyle style = l.ArrowStyle();
    if (style == TArrowStyle::ALeft || style == TArrowStyle::ADouble)
        f(l.PointToZoom(route[n - 1]), l.PointToZoom(route[n - 2]));
    if (style == TArrowStyle::ARight || style == TArrowStyle::ADouble)
        f(l.PointToZoom(route[0]), l.PointToZoom(route[1]));
}

} // namespace

int TMyLinkLine::JumpRadiusInZoom() const { return Round(double(R) * Host().Zoom()); }

void TMyLinkLine::drawJumpingSegment(TCanvas& ACanvas, TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const
{
    const TShapeHost& host = Host();
    const double zoom = host.Zoom();
    Xs.clear();
    if (const TLinkCrossings* index = host.LinkCrossings())
        index->Collect(P, Q, Xs);
    else
        CollectLinkCrossings(host, P, Q, Xs);
    const TMyPoint zp = PointToZoom(P);
    const TMyPoint zq = PointToZoom(Q);
    const TMyPoint left = zq.X >= zp.X ? zp : zq;
    const TMyPoint right = zq.X >= zp.X ? zq : zp;
    const double d = JumpRadiusInZoom();
    const double y = zp.Y;
    TMyPoint c = left;
    for (const float x0 : Xs) {
        const double x = double(x0) * zoom;
        // A hop must fit strictly between the pen and the leg's right end; one that does
        // not is passed over, so close crossings share a single hop.
        const TMyPoint a{float(x - d), c.Y};
        const TMyPoint b{float(x + d), c.Y};
        if (!(right.X > b.X && a.X > c.X))
            continue;
        DrawSegment(ACanvas, c, a);
        // The upper half circle around the crossing, counter-clockwise from its right end.
        ACanvas.Arc(Round(x - d), Round(y - d), Round(x + d), Round(y + d), Round(x + d), Round(y), Round(x - d - 1),
                    Round(y + 1));
        c = b;
    }
    DrawSegment(ACanvas, c, right);
}

void TMyLinkLine::Draw(TCanvas& MyCanvas)
{
    const TArrMyPoint route = CleanedRoute();
    const bool jumps = Host().CrossLine();
    SetCanvasStyle(MyCanvas);
    SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
    std::vector<float> xs;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        if (jumps && GetSegmentDirection(route[i], route[i + 1]) == 1)
            drawJumpingSegment(MyCanvas, route[i], route[i + 1], xs);
        else
            DrawSegment(MyCanvas, PointToZoom(route[i]), PointToZoom(route[i + 1]));
    }
    SetArrowCanvas(MyCanvas);
    ForEachRouteHead(*this, route, [&](TMyPoint tip, TMyPoint other) { DrawArrow(MyCanvas, tip, other); });
    SetCanvasStyle(MyCanvas);
    SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
    DrawInfoText(MyCanvas);
    MyCanvas.ReleaseGeometricPen();
}

TRect TMyLinkLine::GetPaintedBounds(const TCanvas& ACanvas) const
{
    TRect r = TMyLine::GetPaintedBounds(ACanvas);
    const TArrMyPoint route = CleanedRoute();
    if (route.empty())
        return r;
    // The painted route may differ from the stored points until the normalising step has
    // run (an attached end rebuilt onto its link point); hops rise above their leg.
    TMyRect b = MyPointsBounds(route);
    const double zoom = Host().Zoom();
    const int grow = PenReach(ACanvas);
    const int rise = Host().CrossLine() ? JumpRadiusInZoom() + 1 : 0;
    const auto clampPx = [](double v) { return int32_t(std::clamp(v, -double(1 << 29), double(1 << 29))); };
    r = r.United(TRect(clampPx(std::floor(b.Left * zoom)) - grow, clampPx(std::floor(b.Top * zoom)) - grow - rise,
                        clampPx(std::ceil(b.Right * zoom)) + 1 + grow, clampPx(std::ceil(b.Bottom * zoom)) + 1 + grow));
    ForEachRouteHead(*this, route, [&](TMyPoint tip, TMyPoint other) {
        for (const TPoint& p : ArrowPixels(tip, other))
            r = r.United(GrownBox(p.X, p.Y, p.X, p.Y, grow));
    });
    return r;
}

} // namespace tarvok
