// The two-point line: creation, copying, hit tests, handles, resizing by a handle and its
// length text, and the search for line ends that joins lines drawn end to end.
#include "engine/shapes/lines.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvok {

TMyLine::TMyLine(TShapeHost* AOwner) : TMyShape(AOwner)
{
    const TShapeHost& owner = Host();
    FArrowOffset = owner.ArrowOffset();
    FArrowLength = owner.ArrowLength();
    FArrowAngle = owner.ArrowAngle();
    FArrowStyle = owner.ArrowStyle();
}

void TMyLine::copyArrows(const TMyShape& Source, bool withMergeState)
{
    const auto* line = dynamic_cast<const TMyLine*>(&Source);
    if (!line || line == this)
        return;
    FArrowLength = line->FArrowLength;
    FArrowAngle = line->FArrowAngle;
    FArrowStyle = line->FArrowStyle;
    // The offset is part of the line's record: a copy that dropped it would draw (and save)
    // its heads elsewhere.
    FArrowOffset = line->FArrowOffset;
    if (withMergeState) {
        startMergeShapeId = line->startMergeShapeId;
        startMergeShapePointNo = line->startMergeShapePointNo;
        endMergeShapeId = line->endMergeShapeId;
        endMergeShapePointNo = line->endMergeShapePointNo;
    }
}

void TMyLine::Assign(const TMyShape& Source)
{
    TMyShape::Assign(Source);
    copyArrows(Source, false);
}

void TMyLine::AssignWithoutRelation(const TMyShape& Source)
{
    TMyShape::AssignWithoutRelation(Source);
    copyArrows(Source, true);
}

TArrPoint TMyLine::ZoomedPixels() const
{
    const double zoom = Host().Zoom();
    TArrPoint out;
    out.reserve(ThePoints.size());
    for (int i = 0; i < GetPointsCount(); ++i)
        out.push_back(ZoomedPixel(GetPoint(i), zoom));
    return out;
}

bool TMyLine::paintsAsLine() const
{
    // Connection lines paint their own way and keep their angle for scaling in their frame.
    if (m_paintsAsLine < 0) {
        const QString cls = ClassName();
        m_paintsAsLine = cls == QLatin1String("TMyLine") || cls == QLatin1String("TMyPolyLine")
                         || cls == QLatin1String("TMyFreeLine") || cls == QLatin1String("TMyRuleLine");
    }
    return m_paintsAsLine != 0;
}

float TMyLine::modelAngle() const
{
    if (GetPointsCount() < 2 || !paintsAsLine())
        return FAngle;
    // The direction is the same at every zoom, so the drawing's own points give it.
    float a = float(VectorAngle(ThePoints[1], ThePoints[0]));
    NormalizeAngle(a);
    return a;
}

void TMyLine::FinishCreate(TPoint PressPoint, TPoint ReleasePoint)
{
    TMyShape::FinishCreate(PressPoint, ReleasePoint);
    if (ClassName() == QLatin1String("TMyLine") && Host().MergeLineShape())
        RecordMergeEnd(false, ReleasePoint);
}

void TMyLine::RecordMergeEnd(bool AtStart, TPoint Apoint)
{
    int id = -1;
    int no = -1;
    FindLineEndInDrawing(Host(), Apoint, this, id, no);
    if (AtStart) {
        startMergeShapeId = id;
        startMergeShapePointNo = no;
    } else {
        endMergeShapeId = id;
        endMergeShapePointNo = no;
    }
}

bool TMyLine::IsCreateComplete(TMouseButton, TPoint) { return GetPointsCount() == 2; }

namespace {

// The hit rule of one segment in pixels: a band of the tolerance beside an upright
// segment, and for a slanted one the segment's own box, within which the line's height
// (or width, for a steep line) at the click may differ by the tolerance.
bool SegmentHit(TPoint A, TPoint B, TPoint P)
{
    constexpr int t = kLineHitTolerance;
    const int minX = std::min(A.X, B.X), maxX = std::max(A.X, B.X);
    const int minY = std::min(A.Y, B.Y), maxY = std::max(A.Y, B.Y);
    if (A.X == B.X)
        return TRect(minX - t, minY, maxX + t, maxY).Contains(P);
    if (A.Y == B.Y)
        return TRect(minX, minY - t, maxX, maxY + t).Contains(P);
    if (!TRect(minX, minY, maxX, maxY).Contains(P))
        return false;
    const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
    if (std::fabs(dx) > std::fabs(dy)) {
        const double y = A.Y + dy / dx * (double(P.X) - A.X);
        return y - t <= P.Y && P.Y <= y + t;
    }
    const double x = A.X + dx / dy * (double(P.Y) - A.Y);
    return x - t <= P.X && P.X <= x + t;
}

} // namespace

bool TMyLine::GetSegmentAtPoint(int& Index, TPoint Apoint) const
{
    Index = -1;
    const double zoom = Host().Zoom();
    const int n = GetPointsCount();
    if (n < 2)
        return false;
    TPoint a = ZoomedPixel(GetPoint(0), zoom);
    for (int i = 1; i < n; ++i) {
        const TPoint b = ZoomedPixel(GetPoint(i), zoom);
        if (SegmentHit(a, b, Apoint)) {
            Index = i;
            return true;
        }
        a = b;
    }
    return false;
}

bool TMyLine::IsClickedMe(TCanvas&, TPoint Apoint)
{
    if (!NearZoomedBox(ThePoints, Host().Zoom(), Apoint, kLineHitTolerance + 1))
        return false;
    int index = -1;
    return GetSegmentAtPoint(index, Apoint);
}

int TMyLine::InWhichHot(TPoint Apoint)
{
    SelectedHotId = -1;
    const double zoom = Host().Zoom();
    const int hs = Host().HotSize();
    // The last handle hit wins, so a closing point lying on the first point is taken.
    for (int i = 0; i < GetPointsCount(); ++i)
        if (InHotSquare(Apoint, ZoomedPixel(GetPoint(i), zoom), hs))
            SelectedHotId = i;
    return SelectedHotId;
}

void TMyLine::ResizeByHot(TMyPoint From, TMyPoint To)
{
    MovePointInZoom(SelectedHotId, double(To.X) - From.X, double(To.Y) - From.Y);
    CenterPoint = ComputeCenterPoint(4);
}

QString TMyLine::GetInfo()
{
    const QString cls = ClassName();
    if (cls != QLatin1String("TMyLine") && cls != QLatin1String("TMyRuleLine"))
        return QString();
    const double zoom = Host().Zoom();
    FInfo = GetSizeText(ZoomedPixel(GetPoint(0), zoom), ZoomedPixel(GetPoint(1), zoom));
    return FInfo;
}

// ---- line ends ----

int FindLineEnd(const TMyShape& ALine, TPoint Apoint)
{
    const int n = ALine.GetPointsCount();
    if (n == 0)
        return -1;
    const TShapeHost& host = ALine.Host();
    const int hs = host.HotSize();
    if (InHotSquare(Apoint, ZoomedPixel(ALine.GetPoint(0), host.Zoom()), hs))
        return 0;
    if (InHotSquare(Apoint, ZoomedPixel(ALine.GetPoint(n - 1), host.Zoom()), hs))
        return n - 1;
    return -1;
}

namespace {

// Exact classes only: polygons, free lines, dimension and connection lines never join;
// nor a line inside a group, a hidden one or one on a hidden layer.
bool findLineEnd(const TShapeHost& AHost, const TMyShape* s, TPoint Apoint, const TMyShape* Except, int& ShapeId,
                 int& PointNo)
{
    if (!s || s == Except)
        return false;
    const QString cls = s->ClassName();
    if (cls != QLatin1String("TMyLine") && cls != QLatin1String("TMyPolyLine"))
        return false;
    if (s->HasParentShape() || !s->Visible() || !AHost.IsVisibleLayerByID(s->LayerId))
        return false;
    const int no = FindLineEnd(*s, Apoint);
    if (no < 0)
        return false;
    ShapeId = s->ShapeId;
    PointNo = no;
    return true;
}

} // namespace

bool FindLineEndInDrawing(const TShapeHost& AHost, TPoint Apoint, const TMyShape* Except, int& ShapeId, int& PointNo)
{
    ShapeId = -1;
    PointNo = -1;
    for (int i = 0; i < AHost.GetShapesCount(); ++i)
        if (findLineEnd(AHost, AHost.GetShapeByNo(i), Apoint, Except, ShapeId, PointNo))
            return true;
    return false;
}

bool FindLineEndInDrawing(const TShapeHost& AHost, TPoint Apoint, const TMyShape* Except,
                          const std::vector<uint32_t>& ARoots, int& ShapeId, int& PointNo)
{
    ShapeId = -1;
    PointNo = -1;
    for (uint32_t no : ARoots)
        if (findLineEnd(AHost, AHost.GetShapeByNo(int(no)), Apoint, Except, ShapeId, PointNo))
            return true;
    return false;
}

} // namespace tarvok

// ---- outlines of dragging, turning and resizing ----

namespace tarvok {

void TMyLine::DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    const int n = GetPointsCount();
    if (n < 2)
        return;
    const double dx = double(To.X) - From.X, dy = double(To.Y) - From.Y;
    auto shifted = [&](int i) {
        const TMyPoint p = GetPointInZoom(i);
        return TPoint(Round(p.X + dx), Round(p.Y + dy));
    };
    TPoint a = shifted(0);
    for (int i = 1; i < n; ++i) {
        const TPoint b = shifted(i);
        ACanvas.MoveTo(a.X, a.Y);
        ACanvas.LineTo(b.X, b.Y);
        a = b;
    }
}

void TMyLine::DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle)
{
    TArrPoint pts;
    pts.reserve(ThePoints.size());
    for (int i = 0; i < GetPointsCount(); ++i)
        pts.push_back(MyPointToPoint(RotateMyPoint(GetPointInZoom(i), Centre, AAngle)));
    for (size_t i = 1; i < pts.size(); ++i) {
        ACanvas.MoveTo(pts[i].X, pts[i].Y);
        ACanvas.LineTo(pts[i - 1].X, pts[i - 1].Y);
    }
}

void TMyLine::DrawResizeSegments(TCanvas& ACanvas, TPoint d, int h) const
{
    const int n = GetPointsCount();
    if (h < 0 || h >= n)
        return;
    const double zoom = Host().Zoom();
    const TPoint p = ZoomedPixel(GetPoint(h), zoom);
    const TPoint moved(p.X + d.X, p.Y + d.Y);
    if (h >= 1) {
        const TPoint q = ZoomedPixel(GetPoint(h - 1), zoom);
        ACanvas.MoveTo(moved.X, moved.Y);
        ACanvas.LineTo(q.X, q.Y);
    }
    if (h + 1 < n) {
        const TPoint q = ZoomedPixel(GetPoint(h + 1), zoom);
        ACanvas.MoveTo(moved.X, moved.Y);
        ACanvas.LineTo(q.X, q.Y);
    }
}

void TMyLine::DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    DrawResizeSegments(ACanvas, TPoint(To.X - From.X, To.Y - From.Y), SelectedHotId);
}

} // namespace tarvok

// ---- painting ----

namespace tarvok {

std::array<TPoint, 3> TMyLine::ArrowPixels(TMyPoint Tip, TMyPoint Other) const
{
    // The tip stands back from the end by the offset in screen pixels; the barbs grow
    // with the zoom.
    const TMyPoint tip = PointTowards(Tip, Other, FArrowOffset).A;
    const float h = float(FArrowAngle * kPi / 180);
    const int32_t L = Round(FArrowLength * Host().Zoom());
    const TMyPointPair barbs = ArrowHeadPoints(tip, Other, L, h);
    return {MyPointToPoint(tip), MyPointToPoint(barbs.A), MyPointToPoint(barbs.B)};
}

void TMyLine::DrawArrow(TCanvas& ACanvas, TMyPoint Tip, TMyPoint Other)
{
    const std::array<TPoint, 3> head = ArrowPixels(Tip, Other);
    ACanvas.Pen().SetStyle(TPenStyle::psSolid);
    ACanvas.Polygon(head);
}

namespace {
// The ends that carry a head: (tip, other end) pairs, the last point's head first.
template <typename F>
void ForEachHead(const TMyLine& l, F&& f)
{
    const int n = l.GetPointsCount();
    if (n < 2)
        return;
    const TArrowStyle style = l.ArrowStyle();
    if (style == TArrowStyle::ALeft || style == TArrowStyle::ADouble)
        f(l.GetPointInZoom(n - 1), l.GetPointInZoom(n - 2));
    if (style == TArrowStyle::ARight || style == TArrowStyle::ADouble)
        f(l.GetPointInZoom(0), l.GetPointInZoom(1));
}
} // namespace

void TMyLine::Draw(TCanvas& MyCanvas)
{
    SetCanvasStyle(MyCanvas);
    SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
    for (int i = 0; i + 1 < GetPointsCount(); ++i)
        DrawSegment(MyCanvas, GetPointInZoom(i), GetPointInZoom(i + 1));
    SetArrowCanvas(MyCanvas);
    ForEachHead(*this, [&](TMyPoint tip, TMyPoint other) { DrawArrow(MyCanvas, tip, other); });
    SetCanvasStyle(MyCanvas);
    DrawInfoText(MyCanvas);
    MyCanvas.ReleaseGeometricPen();
}

TRect TMyLine::GetPaintedBounds(const TCanvas& ACanvas) const
{
    TRect r = TMyShape::GetPaintedBounds(ACanvas);
    // The heads are stroked with the line's own pen and join.
    const int grow = PenReach(ACanvas);
    ForEachHead(*this, [&](TMyPoint tip, TMyPoint other) {
        for (const TPoint& p : ArrowPixels(tip, other))
            r = r.United(GrownBox(p.X, p.Y, p.X, p.Y, grow));
    });
    return r;
}

void TMyLine::DrawHots(TCanvas& ACanvas)
{
    if (!Host().HotShow())
        return;
    for (int i = 0; i < GetPointsCount(); ++i)
        DrawHot(ACanvas, GetPointInZoom(i));
    DrawInfoMark(ACanvas, PointToZoom(TextOutPoint));
}

void TMyLine::DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To)
{
    SetRubberBandPen(ACanvas);
    ACanvas.MoveTo(From.X, From.Y);
    ACanvas.LineTo(To.X, To.Y);
}

} // namespace tarvok
