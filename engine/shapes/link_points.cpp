#include "engine/shapes/link_points.h"

#include "engine/shapes/shape_host.h"

namespace tarvok {

void TMyLinkPoint::AddPointByMouse(TPoint Apoint)
{
    if (!ThePoints.empty())
        return;
    const double half = FSize * Host().Zoom() / 2;
    const double x = Apoint.X;
    const double y = Apoint.Y;
    AddPoint({float(x - half), float(y - half)});
    AddPoint({float(x + half), float(y - half)});
    AddPoint({float(x + half), float(y + half)});
    AddPoint({float(x - half), float(y + half)});
}

void TMyLineLinkLine::AddPointByMouse(TPoint Apoint)
{
    TMyLinkPoint::AddPointByMouse(Apoint);
    if (GetPointsCount() == 4)
        LinkPoints = {GetCenterPoint()};
}

} // namespace tarvok
