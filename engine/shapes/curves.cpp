// The Bezier chain and the spline: creation click by click, painting, handles, hit tests,
// resizing by a handle, the outlines of dragging, turning and resizing, and the place of a
// point inserted into a spline.
#include "engine/shapes/curves.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/canvas.h"

#include <algorithm>
#include <cstring>

namespace tarvok {

namespace {

// A copy in unrounded screen units: the outline methods move and turn these points freely while
// the shape's own points stay as they are.
TArrMyPoint zoomedPoints(const TMyShape& s)
{
    TArrMyPoint out;
    out.reserve(size_t(s.GetPointsCount()));
    for (int i = 0; i < s.GetPointsCount(); ++i)
        out.push_back(s.GetPointInZoom(i));
    return out;
}

// Rounding comes last, after any move or turn, so that the fractions do not add up from step to
// step.
TArrPoint rounded(const TArrMyPoint& pts)
{
    TArrPoint out;
    out.reserve(pts.size());
    for (const TMyPoint& p : pts)
        out.push_back(MyPointToPoint(p));
    return out;
}

// The handle a click falls on: the last point whose square holds it, so that a point
// lying on an earlier one is taken.
int lastHotAt(const TMyShape& s, TPoint Apoint)
{
    const double zoom = s.Host().Zoom();
    const int hs = s.Host().HotSize();
    // Stays -1 when no square holds the click; the callers store that as "no handle".
    int hit = -1;
    for (int i = 0; i < s.GetPointsCount(); ++i)
        if (InHotSquare(Apoint, ZoomedPixel(s.GetPoint(i), zoom), hs))
            hit = i;
    return hit;
}

void drawChain(TCanvas& ACanvas, const TArrPoint& pts)
{
    // A chain holds 1 + 3k points, so one or two points left over at the end are not drawn: of 9
    // points the first 7 are used, and fewer than four draw nothing.
    const size_t n = BezierPrefix(pts.size());
    if (n > 0)
        ACanvas.PolyBezier(std::span<const TPoint>(pts.data(), n));
}

void drawPolyline(TCanvas& ACanvas, const TArrPoint& pts)
{
    if (pts.size() >= 2)
        ACanvas.Polyline(pts);
}

void hotBox(TCanvas& ACanvas, TPoint c, int s) { ACanvas.Rectangle(c.X - s, c.Y - s, c.X + s, c.Y + s); }

TRect unite(const TRect& a, const TRect& b)
{
    // The coordinates of an empty a must not stretch the result. Only a is tested, so b has to be
    // a real box.
    if (a.IsEmpty())
        return b;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Tells whether the last two points fall on one pixel at the current zoom, which is how a repeated
// click in one place shows. Comparing pixels ignores differences in the stored floats that are too
// small to see.
bool endsEqual(const TMyShape& s)
{
    const int n = s.GetPointsCount();
    if (n < 2)
        return false;
    const double zoom = s.Host().Zoom();
    return ZoomedPixel(s.GetPoint(n - 1), zoom) == ZoomedPixel(s.GetPoint(n - 2), zoom);
}

} // namespace

// ---- the Bezier chain ----

TArrPoint TMyPolyBezier::ZoomedPixels() const
{
    const double zoom = Host().Zoom();
    TArrPoint out;
    out.reserve(ThePoints.size());
    for (const TMyPoint& p : ThePoints)
        out.push_back(ZoomedPixel(p, zoom));
    return out;
}

void TMyPolyBezier::AddPointByMouse(TPoint Apoint)
{
    AddPoint(PointToMyPoint(Apoint));
    // Only a count of 1 + 3k completes a segment. The first segment takes four clicks; since a
    // completed segment also gets the point added below, each later one takes two: 4 becomes 5,
    // two clicks make 7, and that becomes 8.
    const size_t n = ThePoints.size();
    if (n < 4 || (n - 1) % 3 != 0)
        return;
    // This first drawing must come before the points change: it repeats the preview of the old
    // state, and the second one draws the new state. Without a canvas the points are still
    // changed.
    TCanvas* canvas = Host().ControlCanvas();
    if (canvas)
        DrawCreating(*canvas, Apoint, Apoint);
    // The click becomes the next segment's first control point; the joint moves halfway
    // between it and the control point before, so the chain stays smooth there.
    const TMyPoint click = ThePoints[n - 1];
    // With the control point before at (10, 0) and the click at (30, 20), the joint lands on (20,
    // 10), so both control points lie on one line through it at equal distances.
    const TMyPoint before = ThePoints[n - 2];
    ThePoints[n - 1] = {float((double(before.X) + click.X) / 2), float((double(before.Y) + click.Y) / 2)};
    ThePoints.push_back(click);
    if (canvas)
        DrawCreating(*canvas, Apoint, Apoint);
}

bool TMyPolyBezier::IsCreateComplete(TMouseButton, TPoint ReleasePoint)
{
    if (GetPointsCount() <= 3 || !endsEqual(*this))
        return false;
    // The last point only repeats the one before, so it is dropped. Four points left are exactly
    // one segment and need no padding.
    ThePoints.pop_back();
    const int n = GetPointsCount();
    if (n == 4)
        return true;
    if (n < 5)
        return false;
    // The release point is in screen pixels and the stored points are not, hence the division by
    // the zoom. Copies of it fill the last segment: five points left get two more, making 7.
    const double zoom = Host().Zoom();
    const TMyPoint mouse{float(ReleasePoint.X / zoom), float(ReleasePoint.Y / zoom)};
    while ((ThePoints.size() - 1) % 3 != 0)
        ThePoints.push_back(mouse);
    return true;
}

void TMyPolyBezier::DrawCreating(TCanvas& ACanvas, TPoint, TPoint To)
{
    // One placed point is padded with three copies of To, five points with two, so the last
    // segment always runs to the mouse. The result depends only on the points and To, so repeating
    // a call draws the same chain.
    const TArrPoint chain = BezierCreatingChain(ZoomedPixels(), To);
    if (!chain.empty())
        ACanvas.PolyBezier(chain);
}

void TMyPolyBezier::Draw(TCanvas& MyCanvas)
{
    const TArrPoint pts = ZoomedPixels();
    SetCanvasStyle(MyCanvas);
    // Only the chain may go between BeginPath and EndPath. The pen has to stay selected until the
    // path is stroked, so it is released after that, and the text waits until the path is
    // finished.
    MyCanvas.BeginPath();
    SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
    drawChain(MyCanvas, pts);
    MyCanvas.EndPath();
    if (FBrush.Style() == TBrushStyle::bsClear)
        MyCanvas.StrokePath();
    else
        MyCanvas.StrokeAndFillPath();
    MyCanvas.ReleaseGeometricPen();
    DrawInfoText(MyCanvas);
}

void TMyPolyBezier::DrawHots(TCanvas& ACanvas)
{
    if (!Host().HotShow())
        return;
    for (int i = 0; i < GetPointsCount(); ++i)
        DrawHot(ACanvas, GetPointInZoom(i));
    const int n = GetPointsCount();
    if (n > 4) {
        // The tangent bar through each joint, between its two control points.
        ACanvas.Pen().SetMode(TPenMode::pmCopy);
        ACanvas.Pen().SetStyle(TPenStyle::psSolid);
        ACanvas.Pen().SetWidth(1);
        ACanvas.Pen().SetColor(clGray);
        // Joints sit at indices 3, 6 and so on, with control points on either side. For 7 points
        // the loop runs once and joins points 2 and 4; the bound keeps i + 2 inside the chain.
        for (int i = 2; i < n - 2; i += 3) {
            const TPoint a = MyPointToPoint(GetPointInZoom(i)), b = MyPointToPoint(GetPointInZoom(i + 2));
            ACanvas.MoveTo(a.X, a.Y);
            ACanvas.LineTo(b.X, b.Y);
        }
    }
    DrawInfoMark(ACanvas, PointToZoom(TextOutPoint));
}

int TMyPolyBezier::InWhichHot(TPoint Apoint)
{
    // ResizeByHot and DrawResizeOutline work on the handle stored here, so this call has to come
    // before them. A miss stores -1.
    SelectedHotId = lastHotAt(*this, Apoint);
    return SelectedHotId;
}

bool TMyPolyBezier::IsClickedMe(TCanvas&, TPoint Apoint)
{
    // The chain never leaves the box of its control points.
    if (!NearZoomedBox(ThePoints, Host().Zoom(), Apoint, kCurveHitTolerance + 1))
        return false;
    // A chain with fewer than four points flattens to nothing, so it cannot be hit.
    return FirstNearIndex(FlattenBezierChain(ZoomedPixels()), QPointF(Apoint.X, Apoint.Y)) >= 0;
}

// Gives the points as they would be after dragging handle h, without changing the shape. The
// preview and the final resize both use it, so they agree. An h outside the chain returns the
// points unmoved.
TArrMyPoint TMyPolyBezier::ResizedZoomedPoints(int h, TMyPoint From, TMyPoint To) const
{
    TArrMyPoint p = zoomedPoints(*this);
    const int n = int(p.size());
    if (h < 0 || h >= n)
        return p;
    const double dx = double(To.X) - From.X, dy = double(To.Y) - From.Y;
    auto move = [&](int i) { p[size_t(i)] = {float(p[size_t(i)].X + dx), float(p[size_t(i)].Y + dy)}; };
    // Turns the opposite control point about the joint by the angle the drag covers as seen from
    // there. The bar through the joint stays straight while the partner keeps its own distance
    // from it.
    auto turn = [&](int partner, int joint) {
        const TMyPoint c = p[size_t(joint)];
        p[size_t(partner)] = RotateMyPoint(p[size_t(partner)], c, GetRotateAngle(From, To, false, c));
    };
    // The two points at either end have no partner across a joint and move alone. For the others h
    // % 3 tells the role: 2 is the control point before a joint, 1 the one after, 0 the joint
    // itself, which carries both neighbours along. With 7 points, dragging 2 turns 4 about 3, and
    // dragging 3 moves 2, 3 and 4. The test also keeps h - 2 and h + 2 in range.
    if (h <= 1 || h >= n - 2) {
        move(h);
    } else if (h % 3 == 2) {
        turn(h + 2, h + 1);
        move(h);
    } else if (h % 3 == 1) {
        turn(h - 2, h - 1);
        move(h);
    } else {
        move(h - 1);
        move(h);
        move(h + 1);
    }
    return p;
}

void TMyPolyBezier::ResizeByHot(TMyPoint From, TMyPoint To)
{
    const TArrMyPoint before = zoomedPoints(*this);
    const TArrMyPoint after = ResizedZoomedPoints(SelectedHotId, From, To);
    // Only points the drag changed are written back; the rest keep their stored values exactly,
    // with no trip through the zoom.
    for (size_t i = 0; i < after.size(); ++i)
        if (!(after[i] == before[i]))
            SetPointInZoom(int(i), after[i]);
    CenterPoint = ComputeCenterPoint(4);
}

void TMyPolyBezier::DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    const int h = SelectedHotId;
    const int n = GetPointsCount();
    if (h < 0 || h >= n)
        return;
    const TArrPoint pts = rounded(ResizedZoomedPoints(h, PointToMyPoint(From), PointToMyPoint(To)));
    int a = -1, b = -1;
    // Picks the two control points around the joint involved, so the preview shows its tangent
    // bar: for h = 3 the bar runs from 2 to 4. End handles have none.
    if (h > 1 && h < n - 2) {
        if (h % 3 == 2)
            a = h, b = h + 2;
        else if (h % 3 == 1)
            a = h, b = h - 2;
        else
            a = h - 1, b = h + 1;
    }
    if (a >= 0) {
        ACanvas.MoveTo(pts[size_t(a)].X, pts[size_t(a)].Y);
        ACanvas.LineTo(pts[size_t(b)].X, pts[size_t(b)].Y);
    }
    drawChain(ACanvas, pts);
}

void TMyPolyBezier::DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    const int dx = To.X - From.X, dy = To.Y - From.Y;
    TArrPoint pts;
    for (int i = 0; i < GetPointsCount(); ++i) {
        const TMyPoint p = GetPointInZoom(i);
        pts.emplace_back(Round(p.X + double(dx)), Round(p.Y + double(dy)));
    }
    drawChain(ACanvas, pts);
}

void TMyPolyBezier::DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle)
{
    // Turning the control points turns the whole curve with them, so nothing needs flattening
    // here.
    TArrMyPoint p = zoomedPoints(*this);
    for (TMyPoint& q : p)
        q = RotateMyPoint(q, Centre, AAngle);
    drawChain(ACanvas, rounded(p));
}

// ---- the spline ----

TMyBLine::TMyBLine(TShapeHost* AOwner) : TMyShape(AOwner), VertexList(102) {}

namespace {

// A digest of the points' bits, two lanes at a time: a curve of millions of points is
// read at memory speed, against the solve that would build its table again.
uint64_t pointsDigest(const TArrMyPoint& pts)
{
    // The count goes into the seed, and each coordinate is read as raw bits, so a NaN still
    // matches itself, which a float comparison would deny.
    uint64_t a = 0x9E3779B97F4A7C15ull ^ pts.size(), b = 0xC2B2AE3D27D4EB4Full;
    for (const TMyPoint& p : pts) {
        uint32_t x, y;
        std::memcpy(&x, &p.X, 4);
        std::memcpy(&y, &p.Y, 4);
        a = (a ^ x) * 0x100000001B3ull;
        b = (b ^ y) * 0x9FB21C651E98DF25ull;
    }
    // Rotates b by one bit before mixing, so none of its bits are lost.
    return a ^ (b >> 1) ^ (b << 63);
}

} // namespace

// Tells whether VertexList still fits the points and the zoom. The digest reads every point, so it
// comes last, after the cheap tests. As the points themselves are checked, code that changes them
// need not report it.
bool TMyBLine::keptHolds() const
{
    return m_kept && NoPoints == GetPointsCount() && m_keptZoom == Host().Zoom() && m_keptDigest == pointsDigest(ThePoints);
}

// The one place here that fills the kept table; the const methods only read it. The table is in
// zoomed units, so the zoom is recorded beside the digest.
void TMyBLine::NormalizeBeforePaint()
{
    if (keptHolds())
        return;
    NoPoints = BuildSplineVertices(zoomedPoints(*this), VertexList);
    m_keptZoom = Host().Zoom();
    m_keptDigest = pointsDigest(ThePoints);
    m_kept = true;
}

// The result refers either to the kept table or to AScratch, so the caller's scratch must outlive
// its use. N is set in both cases and has to be used instead of the table's size, which may be
// larger.
const std::vector<TSplineRow>& TMyBLine::vertices(std::vector<TSplineRow>& AScratch, int& N) const
{
    if (keptHolds()) {
        N = NoPoints;
        return VertexList;
    }
    N = BuildSplineVertices(zoomedPoints(*this), AScratch);
    return AScratch;
}

TArrPoint TMyBLine::SplineZoomedPixels() const
{
    std::vector<TSplineRow> scratch;
    int N = 0;
    const std::vector<TSplineRow>& V = vertices(scratch, N);
    return TraceSpline(V, N);
}

void TMyBLine::Draw(TCanvas& MyCanvas)
{
    // Works whether or not NormalizeBeforePaint has run: without a valid kept table the curve is
    // solved into a scratch one. The spline is stroked only and never filled.
    const TArrPoint line = SplineZoomedPixels();
    SetCanvasStyle(MyCanvas);
    MyCanvas.BeginPath();
    SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
    drawPolyline(MyCanvas, line);
    MyCanvas.EndPath();
    MyCanvas.StrokePath();
    MyCanvas.ReleaseGeometricPen();
    DrawInfoText(MyCanvas);
}

TRect TMyBLine::GetPaintedBounds(const TCanvas& ACanvas) const
{
    // The curve can swing outside the box of its points, so the box of the traced line is joined
    // to the base class's bounds.
    TRect r = TMyShape::GetPaintedBounds(ACanvas);
    const TArrPoint line = SplineZoomedPixels();
    if (line.empty())
        return r;
    // On a printer the pen grows with the zoom: width 2 at zoom 3 counts as 6. Elsewhere the width
    // is taken as it is, and never below 1.
    int pen = std::max(1, FPen.Width());
    if (ACanvas.IsPrinter())
        pen = std::max(1, Round(double(FPen.Width()) * Host().Zoom()));
    const int grow = PenGrow(pen, FPenStyleJoinType == TPenStyleJoinType::psjtMITER);
    int l = line[0].X, t = line[0].Y, rt = l, b = t;
    for (const TPoint& p : line) {
        l = std::min(l, p.X);
        t = std::min(t, p.Y);
        rt = std::max(rt, p.X);
        b = std::max(b, p.Y);
    }
    return unite(r, GrownBox(l, t, rt, b, grow));
}

void TMyBLine::DrawHots(TCanvas& ACanvas)
{
    if (!Host().HotShow())
        return;
    for (int i = 0; i < GetPointsCount(); ++i)
        DrawHot(ACanvas, GetPointInZoom(i));
    DrawInfoMark(ACanvas, PointToZoom(TextOutPoint));
}

void TMyBLine::DrawCreatingHot(TCanvas& ACanvas, int PointID) const
{
    if (PointID < 0 || PointID >= GetPointsCount())
        return;
    // Drawn with the rubber-band pen, so that the preview's handles go with the preview
    // instead of piling up under the moving mouse.
    hotBox(ACanvas, MyPointToPoint(GetPointInZoom(PointID)), Host().HotSize());
}

bool TMyBLine::SeparateFirstPoints()
{
    if (GetPointsCount() < 2 || !(ThePoints[1] == ThePoints[0]))
        return false;
    // The shift is made in zoomed units, so it is one screen pixel each way at any zoom. It
    // changes the stored point, not just the preview.
    const TMyPoint p = GetPointInZoom(1);
    SetPointInZoom(1, {p.X + 1, p.Y + 1});
    return true;
}

void TMyBLine::DrawCreating(TCanvas& ACanvas, TPoint, TPoint To)
{
    const int n = GetPointsCount();
    if (n == 0)
        return;
    if (n == 1) {
        DrawCreatingHot(ACanvas, 0);
        return;
    }
    // Has to run before the copy is taken, so that the preview includes the shifted point.
    SeparateFirstPoints();
    TArrMyPoint v = zoomedPoints(*this);
    const TMyPoint cur = PointToMyPoint(To);
    // With IsPath set the last point is replaced by the mouse position, otherwise the mouse adds
    // one: three points give a preview of three or of four.
    if (IsPath)
        v.back() = cur;
    else
        v.push_back(cur);
    const TMyPoint before = v[v.size() - 2];
    // A mouse exactly level with or straight above or below the previous point draws neither
    // handles nor curve.
    if (cur.X == before.X || cur.Y == before.Y)
        return;
    // The handles of the points the preview keeps: drawn alike by the preview and by the
    // click's erasing of it, they go together.
    for (size_t i = 0; i + 1 < v.size(); ++i)
        hotBox(ACanvas, MyPointToPoint(v[i]), Host().HotSize());
    drawPolyline(ACanvas, SplinePixels(v));
}

bool TMyBLine::IsCreateComplete(TMouseButton, TPoint)
{
    // Four points with the last one repeated leave three once the repeat is dropped, the fewest a
    // finished spline can have here.
    if (GetPointsCount() < 4 || !endsEqual(*this))
        return false;
    ThePoints.pop_back();
    return true;
}

void TMyBLine::ResizeByHot(TMyPoint From, TMyPoint To)
{
    // Nothing needs to mark the kept table as stale: the moved point changes the digest, so the
    // next use solves again.
    MovePointInZoom(SelectedHotId, double(To.X) - From.X, double(To.Y) - From.Y);
    CenterPoint = ComputeCenterPoint(4);
}

int TMyBLine::InWhichHot(TPoint Apoint)
{
    SelectedHotId = lastHotAt(*this, Apoint);
    return SelectedHotId;
}

namespace {
std::vector<QPointF> toF(const TArrPoint& pts)
{
    std::vector<QPointF> out;
    out.reserve(pts.size());
    for (const TPoint& p : pts)
        out.emplace_back(p.X, p.Y);
    return out;
}
} // namespace

bool TMyBLine::IsClickedMe(TCanvas&, TPoint Apoint)
{
    if (ThePoints.empty())
        return false;
    // The curve keeps within the box of its control vertices: the solve is cheap beside
    // tracing the curve, and the mouse passes over most shapes far away from them.
    std::vector<TSplineRow> scratch;
    int N = 0;
    const std::vector<TSplineRow>& V = vertices(scratch, N);
    float l = V[0].X, r = l, t = V[0].Y, b = t;
    // Runs to N + 1 to include both phantom ends, which also pull on the curve. The table may be
    // longer than that, and entries beyond are not part of this curve.
    for (int i = 0; i <= N + 1; ++i) {
        l = std::min(l, V[size_t(i)].X);
        r = std::max(r, V[size_t(i)].X);
        t = std::min(t, V[size_t(i)].Y);
        b = std::max(b, V[size_t(i)].Y);
    }
    // The extra pixel covers the rounding of the traced points.
    const double m = kCurveHitTolerance + 1;
    if (Apoint.X < l - m || Apoint.X > r + m || Apoint.Y < t - m || Apoint.Y > b + m)
        return false;
    return FirstNearIndex(toF(SplineZoomedPixels()), QPointF(Apoint.X, Apoint.Y)) >= 0;
}

// Finds the point before which a new one belongs. False means there is no curve; true with Index
// -1 means the click is not near it, or lies past the last point's place.
bool TMyBLine::GetInsertIndex(TPoint Apoint, int& Index) const
{
    Index = -1;
    const std::vector<QPointF> q = toF(SplineZoomedPixels());
    if (q.empty())
        return false;
    const int k = FirstNearIndex(q, QPointF(Apoint.X, Apoint.Y));
    if (k < 0)
        return true;
    for (int i = 0; i < GetPointsCount(); ++i) {
        const TMyPoint p = GetPointInZoom(i);
        // Click and points are both placed by the first piece near them, so their indices compare
        // fairly. If the points come at pieces 0, 290 and 590 and the click at 100, Index is 1. A
        // point not found counts as 0 and is never chosen.
        const int c = std::max(0, FirstNearIndex(q, QPointF(p.X, p.Y)));
        if (k < c) {
            Index = i;
            break;
        }
    }
    return true;
}

void TMyBLine::DrawDragOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    TArrMyPoint p = zoomedPoints(*this);
    const double dx = double(To.X) - From.X, dy = double(To.Y) - From.Y;
    for (TMyPoint& q : p)
        q = {float(q.X + dx), float(q.Y + dy)};
    // The moved copy is solved in a table of its own, so the kept one stays valid during the drag.
    drawPolyline(ACanvas, SplinePixels(p));
}

void TMyBLine::DrawRotateOutline(TCanvas& ACanvas, TMyPoint Centre, double AAngle)
{
    TArrMyPoint p = zoomedPoints(*this);
    for (TMyPoint& q : p)
        q = RotateMyPoint(q, Centre, AAngle);
    drawPolyline(ACanvas, SplinePixels(p));
}

void TMyBLine::DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    TArrMyPoint p = zoomedPoints(*this);
    const int h = SelectedHotId;
    if (h < 0 || h >= int(p.size()))
        return;
    // One moved point shifts the control vertices of its neighbours too, so the whole spline is
    // solved again for the preview.
    p[size_t(h)] = {float(p[size_t(h)].X + double(To.X - From.X)), float(p[size_t(h)].Y + double(To.Y - From.Y))};
    drawPolyline(ACanvas, SplinePixels(p));
}

} // namespace tarvok
