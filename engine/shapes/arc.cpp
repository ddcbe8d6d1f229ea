// The three-point arc: creation by clicks, painting, outlines while it is dragged, turned
// or reshaped, handles and hit tests. Curves are computed in screen pixels by
// arc_geometry, so what is painted and what is hit are the same polyline.
#include "engine/shapes/arc.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/region.h"
#include "platform/gdi/vector_painter_device.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

// A click this close (pixels) to the drawn curve selects the arc.
constexpr double kArcHitDistance = 10;

double Hundredths(double v) { return std::round(v * 100) / 100; }

TArcPoint ToArcPoint(TMyPoint p) { return {Hundredths(p.X), Hundredths(p.Y)}; }

TRect Join(const TRect& a, const TRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Three points, the missing ones copied from the one before, as the curve routines need.
std::array<TArcPoint, 3> Padded(const std::vector<TArcPoint>& pts)
{
    std::array<TArcPoint, 3> out{};
    for (size_t i = 0; i < 3 && !pts.empty(); ++i)
        out[i] = i < pts.size() ? pts[i] : out[i - 1];
    return out;
}

bool InTriangle(TArcPoint p, TArcPoint a, TArcPoint b, TArcPoint c)
{
    auto side = [](TArcPoint u, TArcPoint v, TArcPoint w) {
        return (v.X - u.X) * (w.Y - u.Y) - (v.Y - u.Y) * (w.X - u.X);
    };
    const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    // A degenerate triangle (collinear points) holds nothing; its segment is hit by distance.
    return !(neg && pos) && (neg || pos);
}

} // namespace

TMyElliArc::TMyElliArc(TShapeHost* AOwner) : TMyShape(AOwner) { FArcMode = Host().ArcMode(); }

void TMyElliArc::copyArc(const TMyShape& Source)
{
    const auto* arc = dynamic_cast<const TMyElliArc*>(&Source);
    if (!arc || arc == this)
        return;
    FArcStyle = arc->FArcStyle;
    FArcMode = arc->FArcMode;
}

void TMyElliArc::Assign(const TMyShape& Source)
{
    TMyShape::Assign(Source);
    copyArc(Source);
}

void TMyElliArc::AssignWithoutRelation(const TMyShape& Source)
{
    TMyShape::AssignWithoutRelation(Source);
    copyArc(Source);
}

std::array<TArcPoint, 3> TMyElliArc::ScreenPoints() const
{
    std::vector<TArcPoint> pts;
    for (int i = 0; i < std::min(3, GetPointsCount()); ++i)
        pts.push_back(ToArcPoint(GetPointInZoom(i)));
    return Padded(pts);
}

const TMyElliArc::TOutlineMemo& TMyElliArc::OutlineMemo() const
{
    const std::array<TArcPoint, 3> P = ScreenPoints();
    auto same = [&](const TOutlineMemo& m) {
        for (size_t i = 0; i < 3; ++i)
            if (m.Points[i].X != P[i].X || m.Points[i].Y != P[i].Y)
                return false;
        return m.Mode == FArcMode && m.Style == FArcStyle;
    };
    if (!m_outline || !same(*m_outline)) {
        TOutlineMemo m;
        m.Points = P;
        m.Mode = FArcMode;
        m.Style = FArcStyle;
        m.Outline = ArcOutline(P, FArcMode, FArcStyle);
        if (!m.Outline.Points.empty()) {
            const TPoint f = m.Outline.Points.front();
            TRect b(f.X, f.Y, f.X, f.Y);
            for (const TPoint& q : m.Outline.Points)
                b = {std::min(b.Left, q.X), std::min(b.Top, q.Y), std::max(b.Right, q.X), std::max(b.Bottom, q.Y)};
            m.Box = b;
        }
        m_outline.Emplace(std::move(m));
    }
    return *m_outline;
}

const TArcOutline& TMyElliArc::Outline() const { return OutlineMemo().Outline; }

void TMyElliArc::StrokeCurve(TCanvas& ACanvas, const std::array<TArcPoint, 3>& P) const
{
    // A rubber band is drawn twice per mouse move, once to erase and once anew: the
    // second outline of the same points is the first one again.
    auto same = [&](const TOutlineMemo& m) {
        for (size_t i = 0; i < 3; ++i)
            if (m.Points[i].X != P[i].X || m.Points[i].Y != P[i].Y)
                return false;
        return m.Mode == FArcMode && m.Style == FArcStyle;
    };
    if (!m_rubberBand || !same(*m_rubberBand)) {
        TOutlineMemo m;
        m.Points = P;
        m.Mode = FArcMode;
        m.Style = FArcStyle;
        m.Outline = ArcOutline(P, FArcMode, FArcStyle);
        m_rubberBand.Emplace(std::move(m));
    }
    ACanvas.Polyline(m_rubberBand->Outline.Points);
}

TMyPoint TMyElliArc::GetCenterPoint() const
{
    if (FArcMode == TArcMode::amEllipse || ThePoints.empty())
        return CenterPoint;
    std::vector<TArcPoint> pts;
    for (int i = 0; i < std::min(3, GetPointsCount()); ++i)
        pts.push_back({double(ThePoints[size_t(i)].X), double(ThePoints[size_t(i)].Y)});
    const std::array<TArcPoint, 3> P = Padded(pts);
    if (const std::optional<TArcPoint> c = CircleCentre(P[0], P[1], P[2]))
        return {float(c->X), float(c->Y)};
    return {float(std::min(P[0].X, P[2].X) + std::fabs(P[2].X - P[0].X) / 2),
            float(std::min(P[0].Y, P[2].Y) + std::fabs(P[2].Y - P[0].Y) / 2)};
}

bool TMyElliArc::IsCreateComplete(TMouseButton, TPoint)
{
    const int n = GetPointsCount();
    // A click on the point before it adds nothing: the arc needs three distinct clicks.
    if (n == 2) {
        if (ThePoints[1] == ThePoints[0])
            ThePoints.pop_back();
        return false;
    }
    if (n != 3)
        return false;
    if (ThePoints[2] == ThePoints[1]) {
        ThePoints.pop_back();
        return false;
    }
    return true;
}

void TMyElliArc::FlipHoriz()
{
    TMyShape::FlipHoriz();
    if (GetPointsCount() >= 3)
        std::swap(ThePoints[0], ThePoints[2]);
}

void TMyElliArc::FlipVert()
{
    TMyShape::FlipVert();
    if (GetPointsCount() >= 3)
        std::swap(ThePoints[0], ThePoints[2]);
}

void TMyElliArc::ResizeByHot(TMyPoint From, TMyPoint To)
{
    MovePointInZoom(SelectedHotId, double(To.X) - From.X, double(To.Y) - From.Y);
    CenterPoint = ComputeCenterPoint(4);
}

int TMyElliArc::InWhichHot(TPoint Apoint)
{
    SelectedHotId = -1;
    const double zoom = Host().Zoom();
    const int hs = Host().HotSize();
    for (int i = 0; i < GetPointsCount(); ++i)
        if (InHotSquare(Apoint, ZoomedPixel(GetPoint(i), zoom), hs))
            SelectedHotId = i;
    return SelectedHotId;
}

bool TMyElliArc::IsClickedMe(TCanvas&, TPoint Apoint)
{
    if (ThePoints.empty())
        return false;
    const std::array<TArcPoint, 3> P = ScreenPoints();
    const TArcPoint m{double(Apoint.X), double(Apoint.Y)};
    if (InTriangle(m, P[0], P[1], P[2]))
        return true;
    // The triangle lies inside the curve's box: a click far from the box misses at once.
    const TOutlineMemo& memo = OutlineMemo();
    const int reach = int(kArcHitDistance) + 1;
    if (Apoint.X < memo.Box.Left - reach || Apoint.X > memo.Box.Right + reach || Apoint.Y < memo.Box.Top - reach
        || Apoint.Y > memo.Box.Bottom + reach)
        return false;
    // Near any stroke of the drawn outline: its vertices lie under a pixel apart along a
    // curve, and a straight arc is hit along its whole length, not only at its ends.
    const TArcOutline& o = memo.Outline;
    for (size_t i = 0; i < o.Points.size(); ++i) {
        const TArcPoint a{double(o.Points[i].X), double(o.Points[i].Y)};
        const TArcPoint b = i + 1 < o.Points.size() ? TArcPoint{double(o.Points[i + 1].X), double(o.Points[i + 1].Y)} : a;
        if (DistanceToSegment(m, a, b) < kArcHitDistance)
            return true;
    }
    return false;
}

// ---- painting ----

void TMyElliArc::Draw(TCanvas& MyCanvas)
{
    SetCanvasStyle(MyCanvas);
    if (!ThePoints.empty()) {
        const TArcOutline& o = Outline();
        if (o.Closed && MyCanvas.Brush().Style() != TBrushStyle::bsClear) {
            if (DrawsVectors(MyCanvas))
                FillPolygonOutline(MyCanvas, o.Points, TFillRule::Alternate);
            else
                MyCanvas.FillRegion(TRegion::FromPolygon(o.Points, TFillRule::Alternate));
        }
        MyCanvas.BeginPath();
        SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
        MyCanvas.Polyline(o.Points);
        MyCanvas.EndPath();
        MyCanvas.StrokePath();
        MyCanvas.ReleaseGeometricPen();
    }
    DrawInfoText(MyCanvas);
}

TRect TMyElliArc::GetPaintedBounds(const TCanvas& ACanvas) const
{
    TRect r = TMyShape::GetPaintedBounds(ACanvas);
    if (ThePoints.empty())
        return r;
    // Culling asks for every arc of the drawing; a small circle's box spares the sweep of
    // the arcs no paint draws.
    TRect box;
    if (FArcMode == TArcMode::amEllipse || !CircleArcBox(ScreenPoints(), box)) {
        const TOutlineMemo& memo = OutlineMemo();
        if (memo.Outline.Points.empty())
            return r;
        box = memo.Box;
    }
    int pen = std::max(1, FPen.Width());
    if (ACanvas.IsPrinter())
        pen = std::max(1, Round(double(FPen.Width()) * Host().Zoom()));
    const int grow = PenGrow(pen, FPenStyleJoinType == TPenStyleJoinType::psjtMITER);
    return Join(r, GrownBox(box.Left, box.Top, box.Right, box.Bottom, grow));
}

void TMyElliArc::DrawHots(TCanvas& ACanvas)
{
    if (Host().HotShow())
        for (int i = 0; i < GetPointsCount(); ++i)
            DrawHot(ACanvas, GetPointInZoom(i));
    DrawInfoMark(ACanvas, PointToZoom(TextOutPoint));
}

void TMyElliArc::DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    if (ThePoints.empty())
        return;
    // The shape's own outline moved by whole pixels is the outline of the moved points.
    const int dx = To.X - From.X, dy = To.Y - From.Y;
    TArrPoint moved = Outline().Points;
    for (TPoint& p : moved)
        p = {p.X + dx, p.Y + dy};
    ACanvas.Polyline(moved);
}

void TMyElliArc::DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle)
{
    if (ThePoints.empty())
        return;
    SetRubberBandPen(ACanvas);
    // Both curves turn with their points: the shape's own outline, turned, is the outline
    // of the turned points.
    TArrPoint turned = Outline().Points;
    for (TPoint& p : turned) {
        const TMyPoint q = RotateMyPoint({float(p.X), float(p.Y)}, Centre, AAngle);
        p = {Round(q.X), Round(q.Y)};
    }
    ACanvas.Polyline(turned);
}

void TMyElliArc::DrawResizeOutline(TCanvas& ACanvas, TPoint, TPoint To)
{
    if (ThePoints.empty())
        return;
    std::array<TArcPoint, 3> P = ScreenPoints();
    if (SelectedHotId >= 0 && SelectedHotId < std::min(3, GetPointsCount()))
        P[size_t(SelectedHotId)] = {double(To.X), double(To.Y)};
    StrokeCurve(ACanvas, P);
}

void TMyElliArc::DrawCreating(TCanvas& ACanvas, TPoint, TPoint To)
{
    const int n = GetPointsCount();
    if (n == 0 || n > 2)
        return;
    DrawHot(ACanvas, GetPointInZoom(0));
    if (n == 1)
        return;
    DrawHot(ACanvas, GetPointInZoom(1));
    std::array<TArcPoint, 3> P = ScreenPoints();
    const TPoint p1 = MyPointToPoint(GetPointInZoom(1));
    if (FArcMode == TArcMode::amEllipse && (To.X == p1.X || To.Y == p1.Y))
        return;
    P[2] = {double(To.X), double(To.Y)};
    SetRubberBandPen(ACanvas);
    StrokeCurve(ACanvas, P);
}

} // namespace tarvok
