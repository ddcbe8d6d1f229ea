/*
 * Places and paints the small squares that carry connection points. A square is stored as four
 * corners, clockwise from the top left, and is placed once, by a press or by PlaceAt; later calls
 * leave it alone. Painting goes through ZoomedCorners, where corners 0 and 2 give a diagonal or
 * the box of an ellipse. The junction also keeps its centre in LinkPoints, and when its drop
 * splits a connection line it is rebuilt at the split point.
 */
#include "engine/shapes/link_points.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/shape_host.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

namespace tarvok {

namespace {
// The fill of a selected junction; fixed, unlike the hot colour of handles.
constexpr TColor kJunctionHotFill = static_cast<TColor>(0x00FF00);
} // namespace

void TMyLinkPoint::AddPointByMouse(TPoint Apoint)
{
    if (!ThePoints.empty())
        return;
    // The press is in zoomed pixels, so the half side is scaled as well: Size 8 at zoom 2 reaches
    // 8 pixels each way, a 16 pixel square that is 8 drawing units wide.
    const double half = FSize * Host().Zoom() / 2;
    const double x = Apoint.X;
    const double y = Apoint.Y;
    AddPoint({float(x - half), float(y - half)});
    AddPoint({float(x + half), float(y - half)});
    AddPoint({float(x + half), float(y + half)});
    AddPoint({float(x - half), float(y + half)});
}

void TMyLinkPoint::PlaceAt(TMyPoint C)
{
    if (!ThePoints.empty())
        return;
    const double half = FSize / 2.0;
    const double x = C.X, y = C.Y;
    ThePoints = {{float(x - half), float(y - half)},
                 {float(x + half), float(y - half)},
                 {float(x + half), float(y + half)},
                 {float(x - half), float(y + half)}};
}

void TMyLinkPoint::DrawCreating(TCanvas& ACanvas, TPoint From, TPoint)
{
    ACanvas.Ellipse(From.X, From.Y, From.X + FSize, From.Y + FSize);
}

bool TMyLinkPoint::ZoomedCorners(TPoint (&c)[4]) const
{
    // On false the array is left unfilled, so callers must return before reading it.
    if (ThePoints.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        c[i] = MyPointToPoint(PointToZoom(ThePoints[size_t(i)]));
    return true;
}

void TMyLinkPoint::Draw(TCanvas& MyCanvas)
{
    TPoint c[4];
    if (!ZoomedCorners(c))
        return;
    SetCanvasStyle(MyCanvas);
    MyCanvas.Brush().SetColor(MyCanvas.Pen().Color());
    MyCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    MyCanvas.MoveTo(c[0].X, c[0].Y);
    MyCanvas.LineTo(c[2].X, c[2].Y);
    MyCanvas.MoveTo(c[1].X, c[1].Y);
    MyCanvas.LineTo(c[3].X, c[3].Y);
}

int TMyLinkPoint::InWhichHot(TPoint)
{
    SelectedHotId = -1;
    return -1;
}

void TMyLinkPoint::Assign(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyRectangle::Assign(Source);
    // The size is copied only from another link point or junction; any other source leaves FSize
    // as it was.
    if (const auto* p = dynamic_cast<const TMyLinkPoint*>(&Source))
        FSize = p->FSize;
}

void TMyLinkPoint::AssignWithoutRelation(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyRectangle::AssignWithoutRelation(Source);
    if (const auto* p = dynamic_cast<const TMyLinkPoint*>(&Source))
        FSize = p->FSize;
}

void TMyLineLinkLine::AddPointByMouse(TPoint Apoint)
{
    TMyLinkPoint::AddPointByMouse(Apoint);
    if (GetPointsCount() == 4)
        LinkPoints = {GetCenterPoint()};
}

void TMyLineLinkLine::PlaceAt(TMyPoint C)
{
    if (!ThePoints.empty())
        return;
    TMyLinkPoint::PlaceAt(C);
    // Exactly the point given, so that lines ending there sit on the link point.
    LinkPoints = {C};
}

void TMyLineLinkLine::Draw(TCanvas& MyCanvas)
{
    TPoint c[4];
    if (!ZoomedCorners(c))
        return;
    SetCanvasStyle(MyCanvas);
    MyCanvas.Brush().SetColor(MyCanvas.Pen().Color());
    MyCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    MyCanvas.Ellipse(c[0].X, c[0].Y, c[2].X, c[2].Y);
}

void TMyLineLinkLine::DrawHots(TCanvas& ACanvas)
{
    TPoint c[4];
    if (!ZoomedCorners(c))
        return;
    SetCanvasStyle(ACanvas);
    ACanvas.Brush().SetColor(kJunctionHotFill);
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Pen().SetColor(clBlack);
    ACanvas.Ellipse(c[0].X, c[0].Y, c[2].X, c[2].Y);
}

void TMyLineLinkLine::FinishCreate(TPoint, TPoint)
{
    if (ThePoints.size() < 4)
        return;
    TShapeHost& host = Host();
    TMyPoint c = GetCenterPoint();
    TMyLinkLine* line = nullptr;
    const int segment = host.FindLinkLineAtPoint(c, line, nullptr);
    if (segment < 0 || !line)
        return;
    // The split takes the centre c and the segment index found above; if it fails, the square and
    // its link point stay as placed.
    if (!host.SplitLinkLineAtShape(c, *line, *this, segment))
        return;
    // PlaceAt does nothing while points exist, so the old square must be cleared first; the
    // junction's PlaceAt then resets LinkPoints to c as well.
    ClearPoints();
    PlaceAt(c);
}

bool AppendSymbolLinkPoint(const TMyShape& AShape, TArrMyPoint& Out)
{
    // The class name is compared because a dynamic_cast would also accept the junction, which
    // derives from TMyLinkPoint.
    if (AShape.ClassName() != QLatin1String("TMyLinkPoint"))
        return false;
    Out.push_back(AShape.ComputeCenterPoint(4));
    return true;
}

} // namespace tarvok
