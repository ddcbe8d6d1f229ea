// The ellipse inscribed in a turned rectangle: painted and outlined as a 73-point polygon
// in 5-degree steps, hit anywhere inside its rectangle, measured by its true area.
#include "engine/shapes/rectangles.h"

#include "engine/shapes/measure_text.h"
#include "engine/shapes/shape_host.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

#include <cmath>

namespace tarvok {

// Traces the ellipse by a running angle from half axes scaled by the zoom, and turns each point by
// FAngle about the zoomed centre before rounding it once to a pixel. Painting and the drag outline
// both take these pixels, so they agree in shape, while the creation preview is an unturned
// ellipse between two corners. Step 72 comes back to step 0, which closes the outline for
// Polyline.
TArrPoint TMyEllipse::OutlinePixels() const
{
    const double zoom = Host().Zoom();
    const TMyPoint c = GetCenterPointInZoom();
    const double a = zoom * GetMyWidth() / 2;
    const double b = zoom * GetMyHeight() / 2;
    const double theta = FAngle;
    const double ct = std::cos(theta), st = std::sin(theta);
    TArrPoint pts;
    pts.reserve(73);
    for (int i = 0; i <= 72; ++i) {
        const double t = i * kPi / 36;
        const double u = std::sin(t) * a;
        const double v = std::cos(t) * b;
        pts.emplace_back(Round(u * ct - v * st + c.X), Round(u * st + v * ct + c.Y));
    }
    return pts;
}

void TMyEllipse::Draw(TCanvas& MyCanvas)
{
    SetCanvasStyle(MyCanvas);
    if (!ThePoints.empty()) {
        const TArrPoint pts = OutlinePixels();
        PowerDrawShape(MyCanvas, pts, int(pts.size()), true);
    }
    DrawInfoText(MyCanvas);
}

void TMyEllipse::DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To)
{
    ACanvas.Ellipse(From.X, From.Y, To.X, To.Y);
}

void TMyEllipse::DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    if (ThePoints.empty())
        return;
    TArrPoint pts = OutlinePixels();
    const int dx = To.X - From.X, dy = To.Y - From.Y;
    for (TPoint& p : pts)
        p = {p.X + dx, p.Y + dy};
    ACanvas.BeginPath();
    ACanvas.Polyline(pts);
    ACanvas.EndPath();
    ACanvas.StrokeAndFillPath();
}

QString TMyEllipse::GetInfo()
{
    // The half axes are in drawing units, so the area passed on does not vary with the zoom: 100
    // by 50 gives pi * 50 * 25, about 3927.
    FInfo = AreaText(Host(), kPi * (double(GetMyWidth()) / 2) * (double(GetMyHeight()) / 2));
    return FInfo;
}

} // namespace tarvok
