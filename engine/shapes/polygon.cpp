// The closed polygon: created click by click until a click near its first point closes it,
// hit inside its outline by the alternate fill rule, its closing point moving with point 0.
#include "engine/shapes/lines.h"

#include "engine/shapes/measure_text.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/region.h"

#include <cmath>

namespace tarvok {

bool TMyPolygon::IsCreateComplete(TMouseButton, TPoint ReleasePoint)
{
    const int n = GetPointsCount();
    if (n < 4)
        return false;
    const double hs = Host().HotSize();
    auto near = [&](int i) {
        const TMyPoint p = GetPointInZoom(i);
        return std::fabs(ReleasePoint.X - double(p.X)) < hs && std::fabs(ReleasePoint.Y - double(p.Y)) < hs;
    };
    if (!near(0) && !near(n - 2))
        return false;
    ThePoints.back() = ThePoints.front();
    return true;
}

void TMyPolygon::Draw(TCanvas& MyCanvas)
{
    SetCanvasStyle(MyCanvas);
    const TArrPoint pts = ZoomedPixels();
    PowerDrawShape(MyCanvas, pts, int(pts.size()), true);
    DrawInfoText(MyCanvas);
}

void TMyPolygon::DrawHots(TCanvas& ACanvas)
{
    if (!Host().HotShow())
        return;
    // The closing point repeats the first and has no handle of its own.
    for (int i = 0; i + 1 < GetPointsCount(); ++i)
        DrawHot(ACanvas, GetPointInZoom(i));
    DrawInfoMark(ACanvas, PointToZoom(TextOutPoint));
}

void TMyPolygon::ResizeByHot(TMyPoint From, TMyPoint To)
{
    const int h = SelectedHotId;
    const int last = GetPointsCount() - 1;
    const double dx = double(To.X) - From.X, dy = double(To.Y) - From.Y;
    if (MovePointInZoom(h, dx, dy) && last > 0) {
        // The outline stays closed: the first and the closing point move together.
        if (h == 0)
            MovePointInZoom(last, dx, dy);
        else if (h == last)
            MovePointInZoom(0, dx, dy);
    }
    CenterPoint = ComputeCenterPoint(4);
}

bool TMyPolygon::IsClickedMe(TCanvas&, TPoint Apoint)
{
    if (GetPointsCount() < 3)
        return false;
    // Most clicks miss the polygon's box; only those inside it need the fill rule.
    const double zoom = Host().Zoom();
    if (!NearZoomedBox(ThePoints, zoom, Apoint, 1) || !ZoomedBounds(ThePoints, zoom).Contains(Apoint))
        return false;
    const TArrPoint pts = ZoomedPixels();
    return TRegion::FromPolygon(pts, TFillRule::Alternate).Contains(Apoint);
}

void TMyPolygon::DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    const TPoint d(To.X - From.X, To.Y - From.Y);
    const int h = SelectedHotId;
    const int n = GetPointsCount();
    DrawResizeSegments(ACanvas, d, h);
    if (n < 3 || h < 0 || h >= n)
        return;
    // The closing point and the first are one corner: both of its sides follow the mouse.
    const double zoom = Host().Zoom();
    auto segment = [&](int moving, int fixed) {
        const TPoint p = ZoomedPixel(GetPoint(moving), zoom);
        const TPoint q = ZoomedPixel(GetPoint(fixed), zoom);
        ACanvas.MoveTo(p.X + d.X, p.Y + d.Y);
        ACanvas.LineTo(q.X, q.Y);
    };
    if (h == n - 1)
        segment(0, 1);
    else if (h == 0)
        segment(n - 1, n - 2);
}

QString TMyPolygon::GetInfo()
{
    FInfo = AreaText(Host(), double(CoveredPixels()));
    return FInfo;
}

} // namespace tarvok
