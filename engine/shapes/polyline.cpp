// The open polyline: drawn click by click and finished by a double click, whose second
// press adds the last point once more.
#include "engine/shapes/lines.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_pixels.h"

namespace tarvok {

TMyPolyLine::TMyPolyLine(TShapeHost* AOwner) : TMyLine(AOwner)
{
    // Polylines, free lines and polygons start without heads, whatever the drawing's setting.
    FArrowStyle = TArrowStyle::ANone;
}

bool TMyPolyLine::IsCreateComplete(TMouseButton, TPoint)
{
    const int n = GetPointsCount();
    if (n < 3)
        return false;
    const double zoom = Host().Zoom();
    if (!(ZoomedPixel(ThePoints[size_t(n - 1)], zoom) == ZoomedPixel(ThePoints[size_t(n - 2)], zoom)))
        return false;
    ThePoints.pop_back();
    return true;
}

void TMyPolyLine::AppendPoint(TPoint Apoint)
{
    const TShapeHost& host = Host();
    const int W = host.PixelWidth();
    const int H = host.PixelHeight();
    TPoint p = Apoint;
    switch (host.XYMode()) {
    case TXYMode::Mode0: break;
    case TXYMode::Mode1: p.Y = H - p.Y; break;
    case TXYMode::Mode2: p = {W - p.X, H - p.Y}; break;
    case TXYMode::Mode3: p.X = W - p.X; break;
    }
    AddPoint(PointToMyPoint(p));
}

} // namespace tarvok
