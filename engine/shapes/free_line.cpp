// The freehand stroke: complete as soon as it has a second point, hit and handled as a
// whole through its frame.
#include "engine/shapes/lines.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/canvas.h"

namespace tarvok {

bool TMyFreeLine::IsCreateComplete(TMouseButton, TPoint) { return GetPointsCount() > 1; }

TRect TMyFreeLine::ZoomedFrame() const { return ZoomedBounds(ThePoints, Host().Zoom()); }

bool TMyFreeLine::IsClickedMe(TCanvas&, TPoint Apoint)
{
    return NearZoomedBox(ThePoints, Host().Zoom(), Apoint, 1) && ZoomedFrame().Contains(Apoint);
}

void TMyFreeLine::DrawHots(TCanvas& ACanvas)
{
    if (!Host().HotShow() || ThePoints.empty())
        return;
    // A stroke has too many points for handles: its frame shows that it is selected.
    const TRect f = ZoomedFrame();
    ACanvas.Pen().SetColor(clRed);
    ACanvas.Pen().SetStyle(TPenStyle::psSolid);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetMode(TPenMode::pmCopy);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.Rectangle(f.Left, f.Top, f.Right, f.Bottom);
}

void TMyFreeLine::DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To)
{
    // The stroke shows in its own pen while it is drawn.
    ACanvas.Pen().Assign(Pen());
    ACanvas.MoveTo(From.X, From.Y);
    ACanvas.LineTo(To.X, To.Y);
}

void TMyFreeLine::DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    if (ThePoints.empty())
        return;
    const TRect f = ZoomedFrame();
    const int dx = To.X - From.X, dy = To.Y - From.Y;
    const TPoint corners[5] = {{f.Left + dx, f.Top + dy},
                               {f.Right + dx, f.Top + dy},
                               {f.Right + dx, f.Bottom + dy},
                               {f.Left + dx, f.Bottom + dy},
                               {f.Left + dx, f.Top + dy}};
    ACanvas.Polyline(corners);
}

} // namespace tarvok
