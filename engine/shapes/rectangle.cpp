// The turned rectangle: creation from two opposite corners, its eight handles, hit test,
// cursors, resizing by a handle in its own frame, and its area and size texts.
#include "engine/shapes/rectangles.h"

#include "engine/shapes/measure_text.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_pixels.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/region.h"

namespace tarvok {

TMyRectangle::TMyRectangle(TShapeHost* AOwner) : TMyShape(AOwner) {}

// A source that is not a rectangle has no side-handle flags to give, so the cast yields null and
// this shape keeps its own.
void TMyRectangle::copySideHots(const TMyShape& Source)
{
    const auto* r = dynamic_cast<const TMyRectangle*>(&Source);
    if (!r || r == this)
        return;
    FAssociateSideResizing = r->FAssociateSideResizing;
    FShowSideHot = r->FShowSideHot;
    FShowHorizontalSideHot = r->FShowHorizontalSideHot;
    FShowVerticalSideHot = r->FShowVerticalSideHot;
}

void TMyRectangle::Assign(const TMyShape& Source)
{
    TMyShape::Assign(Source);
    copySideHots(Source);
}

void TMyRectangle::AssignWithoutRelation(const TMyShape& Source)
{
    TMyShape::AssignWithoutRelation(Source);
    copySideHots(Source);
}

// The first click stores corner 0 and the second adds the other three, in the order along the row,
// opposite, down the column; later clicks are ignored. With corner 0 at (10, 10) and zoom 2, a
// click at pixel (100, 60) becomes Q = (50, 30), and the corners are (10, 10), (50, 10), (50, 30),
// (10, 30). GetPoint and ResizedCorners depend on this order.
void TMyRectangle::AddPointByMouse(TPoint Apoint)
{
    const double zoom = Host().Zoom();
    if (ThePoints.empty()) {
        AddPoint(PointToMyPoint(Apoint));
        return;
    }
    if (ThePoints.size() != 1)
        return;
    // A second corner on the same row or column would give a rectangle without area.
    const TPoint p0 = ZoomedPixel(ThePoints[0], zoom);
    // Compared in screen pixels, not drawing units. A refused click leaves the single corner
    // stored, so a later click can still complete the shape.
    if (Apoint.X == p0.X || Apoint.Y == p0.Y)
        return;
    const TMyPoint P0 = ThePoints[0];
    const TMyPoint Q{float(Apoint.X / zoom), float(Apoint.Y / zoom)};
    // The corners share their coordinates exactly, so the new rectangle is truly upright.
    ThePoints.push_back({Q.X, P0.Y});
    ThePoints.push_back(Q);
    ThePoints.push_back({P0.X, Q.Y});
}

// Four points exist only once a second corner was accepted, so neither the button nor the release
// position matters here.
bool TMyRectangle::IsCreateComplete(TMouseButton, TPoint) { return GetPointsCount() == 4; }

namespace {
TMyPoint Middle(TMyPoint a, TMyPoint b)
{
    return {float(a.X + (double(b.X) - a.X) / 2), float(a.Y + (double(b.Y) - a.Y) / 2)};
}
} // namespace

// Ids 0 to 3 are the stored corners; 4 to 7 are derived on each call from the sides 0-1, 1-2, 3-2
// and 0-3, so they need no update after a resize. Other ids above 7 give the zero point. With
// fewer than four points there are no sides, and the base class answers for every id.
TMyPoint TMyRectangle::GetPoint(int PointID) const
{
    if (PointID < 4 || GetPointsCount() < 4)
        return TMyShape::GetPoint(PointID);
    const TArrMyPoint& p = ThePoints;
    // The middle of each side; on a turned rectangle the side's middle turns with it.
    switch (PointID) {
    case 4: return Middle(p[0], p[1]);
    case 5: return Middle(p[1], p[2]);
    case 6: return Middle(p[3], p[2]);
    case 7: return Middle(p[0], p[3]);
    default: return {};
    }
}

std::array<TMyPoint, 4> TMyRectangle::Corners() const { return {GetPoint(0), GetPoint(1), GetPoint(2), GetPoint(3)}; }

std::array<TMyPoint, 8> TMyRectangle::ZoomedHandles() const
{
    std::array<TMyPoint, 8> h;
    for (int i = 0; i < 8; ++i)
        h[size_t(i)] = GetPointInZoom(i);
    return h;
}

bool TMyRectangle::SideHandlesActive() const
{
    const TActionTools a = Host().ActionTool();
    return FShowSideHot && a != TActionTools::dtRotating && a != TActionTools::dtRotateSelecting;
}

// Besides returning the handle, this stores it in SelectedHotId, which ResizeByHot and
// DrawResizeOutline read later; a miss resets it to -1.
int TMyRectangle::InWhichHot(TPoint Apoint)
{
    SelectedHotId = -1;
    if (ThePoints.empty())
        return -1;
    const double zoom = Host().Zoom();
    const int hs = Host().HotSize();
    const bool sides = SideHandlesActive();
    for (int i = 0; i < 8; ++i) {
        if (i >= 4) {
            if (!sides)
                break;
            const bool vertical = i == 4 || i == 6;   // top and bottom middles
            if (vertical ? !FShowVerticalSideHot : !FShowHorizontalSideHot)
                continue;
        }
        // The loop goes on after a hit, so where handle squares overlap on a small rectangle the
        // highest id wins, a side handle before a corner.
        if (InHotSquare(Apoint, ZoomedPixel(GetPoint(i), zoom), hs))
            SelectedHotId = i;
    }
    return SelectedHotId;
}

bool TMyRectangle::IsClickedMe(TCanvas&, TPoint Apoint)
{
    if (GetPointsCount() < 3)
        return false;
    const double zoom = Host().Zoom();
    // Most clicks miss the box; only those inside it need the fill rule.
    if (!NearZoomedBox(ThePoints, zoom, Apoint, 1) || !ZoomedBounds(ThePoints, zoom).Contains(Apoint))
        return false;
    TArrPoint pts;
    pts.reserve(ThePoints.size());
    for (const TMyPoint& p : ThePoints)
        pts.push_back(ZoomedPixel(p, zoom));
    return TRegion::FromPolygon(pts, TFillRule::Alternate).Contains(Apoint);
}

// Asking for the cursor also changes SelectedHotId, through InWhichHot. Side handles take their
// cursor from their id; a corner takes it from where the mouse lies around the centre, so it stays
// right when turning has carried corner 0 to another quadrant.
TCursor TMyRectangle::GetMouseCursor(int X, int Y)
{
    const int h = InWhichHot({X, Y});
    if (h < 0)
        return crCross;
    if (h == 4 || h == 6)
        return crSizeNS;
    if (h == 5 || h == 7)
        return crSizeWE;
    // CenterPoint is in drawing units, so the mouse pixel is divided by the zoom before the two
    // are compared.
    const double zoom = Host().Zoom();
    const TMyPoint P{float(X / zoom), float(Y / zoom)};
    // Tested in this order, the later test winning on the axes through the centre.
    TCursor c = crCross;
    if (IsLeftAbove(CenterPoint, P))
        c = crSizeNWSE;
    if (IsLeftBelow(CenterPoint, P))
        c = crSizeNESW;
    if (IsRightAbove(CenterPoint, P))
        c = crSizeNESW;
    if (IsRightBelow(CenterPoint, P))
        c = crSizeNWSE;
    return c;
}

// Corners, M and T must share one coordinate space, drawing units or zoomed pixels; theta is the
// rectangle's angle. With no turn, corners (0, 0), (10, 0), (10, 6), (0, 6) and handle 2 moved to
// (14, 9) give dx = 4 and dy = 3: corner 3 becomes (0, 9), corner 1 becomes (14, 0), and corner 0
// stays. An unknown handle or a refused move gives nullopt.
std::optional<std::array<TMyPoint, 4>> TMyRectangle::ResizedCorners(const std::array<TMyPoint, 4>& Corners,
                                                                    TMyPoint M, double theta, int h, TMyPoint T)
{
    // Per handle: the anchor point and the two points that move with it.
    static constexpr int kAnchor[8][3] = {{0, 1, 3}, {1, 0, 2}, {2, 3, 1}, {3, 2, 0},
                                          {0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 0}};
    if (h < 0 || h > 7)
        return std::nullopt;
    // For a corner handle, m is the neighbour on the same row and takes dy, while q is the one in
    // the same column and takes dx. For a side handle, m and q are the two ends of that side, and
    // m is the anchor itself.
    const int a = kAnchor[h][0], m = kAnchor[h][1], q = kAnchor[h][2];
    // Everything is measured in the rectangle's own, unturned frame, on copies of the points.
    std::array<TMyPoint, 4> own;
    for (size_t i = 0; i < 4; ++i)
        own[i] = RotateMyPoint(Corners[i], M, -theta);
    const TMyRect b = MyPointsBounds(TArrMyPoint(own.begin(), own.end()));
    const TMyPoint LT{b.Left, b.Top}, RB{b.Right, b.Bottom}, RT{b.Right, b.Top}, LB{b.Left, b.Bottom};
    const TMyPoint A = own[size_t(a)];
    const TMyPoint Tp = RotateMyPoint(T, M, -theta);
    // The handle may not pass the opposite corner: the shape never turns inside out.
    const bool accepted = (IsLeftAbove(M, A) && IsLeftAbove(RB, Tp)) || (IsRightBelow(M, A) && IsRightBelow(LT, Tp))
                          || (IsRightAbove(M, A) && IsRightAbove(LB, Tp)) || (IsLeftBelow(M, A) && IsLeftBelow(RT, Tp));
    if (!accepted)
        return std::nullopt;
    // For a side handle the offset is measured from its anchor corner, not from the middle of the
    // side. Handle 5 at x = 10 dragged to (13, 4) gives dx = 3, and the 4 along the side is
    // dropped below.
    double dx = double(Tp.X) - A.X, dy = double(Tp.Y) - A.Y;
    const bool side = h >= 4;
    if (side) {
        // A side handle moves its side across, never along.
        if (a == 0 || a == 2)
            dx = 0;
        else
            dy = 0;
    }
    // Starting from the given corners keeps the ones that do not move bit for bit, without the
    // rounding of turning them there and back.
    std::array<TMyPoint, 4> out = Corners;
    // The dragged corner takes the target itself for the same reason, so it lands exactly under
    // the mouse.
    if (!side)
        out[size_t(a)] = T;
    TMyPoint pm = own[size_t(m)];
    pm.Y = float(pm.Y + dy);
    if (side)
        pm.X = float(pm.X + dx);
    out[size_t(m)] = RotateMyPoint(pm, M, theta);
    TMyPoint pq = own[size_t(q)];
    pq.X = float(pq.X + dx);
    if (side)
        pq.Y = float(pq.Y + dy);
    out[size_t(q)] = RotateMyPoint(pq, M, theta);
    return out;
}

// Uses the handle that InWhichHot selected last. A refused move leaves the corners as they were.
void TMyRectangle::ResizeByHot(TMyPoint, TMyPoint To)
{
    if (GetPointsCount() == 4) {
        const double zoom = Host().Zoom();
        const TMyPoint T{float(To.X / zoom), float(To.Y / zoom)};
        if (const auto c = ResizedCorners(Corners(), GetCenterPoint(), FAngle, SelectedHotId, T))
            ThePoints.assign(c->begin(), c->end());
    }
    // Moving one side shifts the middle of the rectangle, and the next resize turns its points
    // around this centre, so it must follow the new corners.
    CenterPoint = ComputeCenterPoint(4);
}

QString TMyRectangle::GetInfo()
{
    FInfo = AreaText(Host(), double(GetMyWidth()) * double(GetMyHeight()));
    return FInfo;
}

QString TMyRectangle::GetSizeText(TPoint From, TPoint To)
{
    const TShapeHost& host = Host();
    const TMyPoint F = PointToMyPoint(From), Tt = PointToMyPoint(To);
    // K is the corner level with From and straight above or below To, so s1 is the horizontal
    // extent of the drag and s2 the vertical one.
    const TMyPoint K{Tt.X, F.Y};
    const double s1 = PointDistance(F, K);
    const double s2 = PointDistance(Tt, K);
    // Dividing by the zoom makes the text independent of the magnification. At ratio 1, zoom 1 and
    // 96 pixels per inch, a drag 96 wide and 48 high reads 25.40 and 12.70 mm; at zoom 2 the same
    // drag reads half of that.
    const double g = host.Ratio() / host.Zoom();
    auto num = [](double v) { return QString::asprintf("%9.2f", v); };
    if (host.TheUNIT() == TUnits::pixel)
        return QStringLiteral("m=") + num(s1 * g) + QStringLiteral(" pixel(s)") + QLatin1Char('\r') + QStringLiteral("n=")
               + num(s2 * g) + QStringLiteral("pixel(s)");
    // Without a positive resolution 96 is used, which also keeps the divisions below from dividing
    // by zero.
    const double ppi = host.PPI() > 0 ? host.PPI() : 96;
    // Millimetres per unit, since the lengths are first converted to millimetres.
    double div = 1;
    const char* unit = "mm";
    switch (host.TheUNIT()) {
    case TUnits::pixel:
    case TUnits::mm: break;
    case TUnits::cm: div = 10, unit = "cm"; break;
    case TUnits::dm: div = 100, unit = "dm"; break;
    case TUnits::m: div = 1000, unit = "m"; break;
    case TUnits::inch: div = 25.4, unit = "in"; break;
    }
    const double v1 = g * (s1 * 25.4 / ppi) / div;
    const double v2 = g * (s2 * 25.4 / ppi) / div;
    // The first line has a blank before the unit, the second none.
    return QStringLiteral("m=") + num(v1) + QLatin1Char(' ') + QLatin1String(unit) + QLatin1Char('\r')
           + QStringLiteral("n=") + num(v2) + QLatin1String(unit);
}

} // namespace tarvok

// ---- outlines of creation, dragging, turning and resizing ----

namespace tarvok {

void TMyRectangle::Draw(TCanvas& MyCanvas)
{
    SetCanvasStyle(MyCanvas);
    if (GetPointsCount() >= 4) {
        const double zoom = Host().Zoom();
        TArrPoint pts;
        for (int i = 0; i < 4; ++i)
            pts.push_back(ZoomedPixel(GetPoint(i), zoom));
        // Repeating corner 0 closes the outline, hence five points; the last argument asks for the
        // fill as well.
        pts.push_back(pts.front());
        PowerDrawShape(MyCanvas, pts, 5, true);
    }
    // A text box writes its own text in place of the information text.
    if (!dynamic_cast<const TMyText*>(this))
        DrawInfoText(MyCanvas);
}

void TMyRectangle::DrawHots(TCanvas& ACanvas)
{
    if (Host().HotShow() && GetPointsCount() >= 4) {
        const std::array<TMyPoint, 8> h = ZoomedHandles();
        for (size_t i = 0; i < 4; ++i)
            DrawHot(ACanvas, h[i]);
        if (SideHandlesActive()) {
            if (FShowVerticalSideHot) {
                DrawHot(ACanvas, h[4]);
                DrawHot(ACanvas, h[6]);
            }
            if (FShowHorizontalSideHot) {
                DrawHot(ACanvas, h[5]);
                DrawHot(ACanvas, h[7]);
            }
        }
    }
    // Outside the test above, so the information mark is drawn even when handles are hidden.
    DrawInfoMark(ACanvas, PointToZoom(TextOutPoint));
}

void TMyRectangle::DrawRectOutline(TCanvas& ACanvas, const std::array<TPoint, 4>& c)
{
    ACanvas.MoveTo(c[0].X, c[0].Y);
    for (size_t i : {1u, 2u, 3u, 0u})
        ACanvas.LineTo(c[i].X, c[i].Y);
}

void TMyRectangle::DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To)
{
    ACanvas.Rectangle(From.X, From.Y, To.X, To.Y);
}

// The offset is added after rounding to pixels, so all corners shift by the same whole amount and
// the outline keeps its shape during the drag. The stored points are not changed.
void TMyRectangle::DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    if (GetPointsCount() < 4)
        return;
    const double zoom = Host().Zoom();
    const int dx = To.X - From.X, dy = To.Y - From.Y;
    std::array<TPoint, 4> c;
    for (int i = 0; i < 4; ++i) {
        const TPoint p = ZoomedPixel(GetPoint(i), zoom);
        c[size_t(i)] = {p.X + dx, p.Y + dy};
    }
    DrawRectOutline(ACanvas, c);
}

// The corners are already zoomed when they are turned, so Centre must be given in zoomed
// coordinates too.
void TMyRectangle::DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle)
{
    if (GetPointsCount() < 4)
        return;
    std::array<TPoint, 4> c;
    for (int i = 0; i < 4; ++i)
        c[size_t(i)] = MyPointToPoint(RotateMyPoint(GetPointInZoom(i), Centre, AAngle));
    DrawRectOutline(ACanvas, c);
}

void TMyRectangle::DrawResizeOutline(TCanvas& ACanvas, TPoint, TPoint To)
{
    if (GetPointsCount() < 4)
        return;
    // The preview computes in zoomed pixels where ResizeByHot uses drawing units: corners, centre
    // and mouse are all zoomed, and the angle is the same at any zoom. A move that ResizedCorners
    // refuses draws no outline.
    const std::array<TMyPoint, 4> zoomed{GetPointInZoom(0), GetPointInZoom(1), GetPointInZoom(2), GetPointInZoom(3)};
    const auto c = ResizedCorners(zoomed, GetCenterPointInZoom(), FAngle, SelectedHotId, PointToMyPoint(To));
    if (!c)
        return;
    std::array<TPoint, 4> px;
    for (size_t i = 0; i < 4; ++i)
        px[i] = MyPointToPoint((*c)[i]);
    DrawRectOutline(ACanvas, px);
}

} // namespace tarvok
