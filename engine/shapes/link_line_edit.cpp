// Editing a connection line with the mouse: its handles (points, and the middles of the
// segments of an orthogonal route), the cursor over them, reshaping by a handle so that
// the route stays orthogonal and attached ends stay on their link points, moving it, and
// the routed rubber band while it is drawn. Mouse points and handles are zoomed pixels.
#include "engine/shapes/link_line.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_pixels.h"

namespace tarvok {

namespace {
bool horizontal(TMyPoint A, TMyPoint B) { return TMyLinkLine::GetSegmentDirection(A, B) == 1; }

// The middle of segment A-B along its direction, on the segment's first coordinate across.
TMyPoint segmentMiddle(TMyPoint A, TMyPoint B)
{
    if (horizontal(A, B))
        return {float((double(A.X) + B.X) / 2), A.Y};
    return {A.X, float((double(A.Y) + B.Y) / 2)};
}

TMyPoint zoomed(TMyPoint p, double zoom) { return {float(p.X * zoom), float(p.Y * zoom)}; }
} // namespace

int TMyLinkLine::HandleCount() const
{
    const int n = GetPointsCount();
    if (n == 0)
        return 0;
    return FLinkLineDrawStyle == TLinkLineDrawStyle::lldsFree ? n : 2 * n - 1;
}

int TMyLinkLine::InWhichHot(TPoint Apoint)
{
    if (Host().ShapeTool() == TDrawTool::SpRotateSelecting)
        return -1;
    SelectedHotId = -1;
    const double zoom = Host().Zoom();
    const int hs = Host().HotSize();
    const int n = GetPointsCount();
    // Later matches win: a segment's middle over a point, the last point over the first.
    for (int i = 0; i < n; ++i)
        if (InHotSquare(Apoint, ZoomedPixel(ThePoints[size_t(i)], zoom), hs))
            SelectedHotId = i;
    if (FLinkLineDrawStyle != TLinkLineDrawStyle::lldsFree)
        for (int i = 0; i + 1 < n; ++i)
            if (InHotSquare(Apoint, ZoomedPixel(segmentMiddle(ThePoints[size_t(i)], ThePoints[size_t(i) + 1]), zoom), hs))
                SelectedHotId = n + i;
    return SelectedHotId;
}

void TMyLinkLine::DrawHots(TCanvas& ACanvas)
{
    // Shown whatever the drawing's HotShow says: a wire without handles cannot be reshaped.
    Locked() ? SetLockedHotCanvas(ACanvas) : SetHotCanvas(ACanvas);
    const double zoom = Host().Zoom();
    const int h = Host().HotSize();
    const int n = GetPointsCount();
    const auto square = [&ACanvas, h](TPoint c) { ACanvas.Rectangle(c.X - h, c.Y - h, c.X + h, c.Y + h); };
    const bool free = FLinkLineDrawStyle == TLinkLineDrawStyle::lldsFree;
    for (int i = 0; i < n; ++i) {
        const TPoint c = ZoomedPixel(ThePoints[size_t(i)], zoom);
        if (free || i == 0 || i == n - 1) {
            square(c);
        } else {
            const TPoint diamond[] = {{c.X - h, c.Y}, {c.X, c.Y - h}, {c.X + h, c.Y}, {c.X, c.Y + h}};
            ACanvas.Polygon(diamond);
        }
    }
    if (!free) {
        const TPenStyle was = ACanvas.Pen().Style();
        ACanvas.Pen().SetStyle(TPenStyle::psClear);
        for (int i = 0; i + 1 < n; ++i)
            square(ZoomedPixel(segmentMiddle(ThePoints[size_t(i)], ThePoints[size_t(i) + 1]), zoom));
        ACanvas.Pen().SetStyle(was);
    }
    DrawInfoMark(ACanvas, PointToZoom(TextOutPoint));
}

TCursor TMyLinkLine::GetMouseCursor(int X, int Y)
{
    // Asked while the line is drawn or reshaped too: the handle in use stays the same, and
    // a line being drawn, always under the mouse at its end, has no handles yet.
    const int keep = SelectedHotId;
    const TActionTools action = Host().ActionTool();
    const bool editing = action == TActionTools::dtDrawing || action == TActionTools::dtResizing;
    const int hot = action == TActionTools::dtDrawing ? -1 : InWhichHot(TPoint(X, Y));
    if (editing)
        SelectedHotId = keep;
    const int n = GetPointsCount();
    if (hot >= 0 && hot < n)
        return crSizeAll;
    if (hot >= n && hot < 2 * n - 1)
        return horizontal(ThePoints[size_t(hot - n)], ThePoints[size_t(hot - n) + 1]) ? crSizeNS : crSizeWE;
    if (editing) {
        const double zoom = Host().Zoom();
        TMyPoint P{float(X / zoom), float(Y / zoom)};
        TMyLinkLine* other = nullptr;
        if (FindLinkLineSegment(Host(), P, other, this) >= 0)
            return crOverLinkLine;
    }
    return crCross;
}

bool TMyLinkLine::ReshapedPoints(int AHandle, TMyPoint d, bool StartAttached, bool EndAttached, TArrMyPoint& W,
                                 int& AFirst, int& ALast) const
{
    const int n = GetPointsCount();
    if (n < 2 || AHandle < 0 || AHandle >= 2 * n - 1)
        return false;
    const double zoom = Host().Zoom();
    W.clear();
    W.reserve(size_t(n) + 2);
    for (const TMyPoint& p : ThePoints)
        W.push_back(zoomed(p, zoom));
    const auto shift = [](TMyPoint& p, double dx, double dy) {
        p.X = float(p.X + dx);
        p.Y = float(p.Y + dy);
    };
    if (AHandle < n) {
        size_t h = size_t(AHandle);
        if (StartAttached && h == 1) {
            const TMyPoint m = segmentMiddle(W[0], W[1]);
            W.insert(W.begin() + 1, 2, m);
            h = 3;
        }
        if (EndAttached && W.size() >= 2 && h == W.size() - 2) {
            const TMyPoint m = segmentMiddle(W[h], W[h + 1]);
            W.insert(W.begin() + std::ptrdiff_t(h) + 1, 2, m);
        }
        // The neighbours keep their legs orthogonal: each follows across its leg.
        if (h + 1 < W.size())
            horizontal(W[h], W[h + 1]) ? shift(W[h + 1], 0, d.Y) : shift(W[h + 1], d.X, 0);
        if (h >= 1)
            horizontal(W[h], W[h - 1]) ? shift(W[h - 1], 0, d.Y) : shift(W[h - 1], d.X, 0);
        shift(W[h], d.X, d.Y);
        AFirst = int(h) - 2;
        ALast = int(h) + 2;
    } else {
        size_t s = size_t(AHandle - n);
        if (StartAttached && s == 0) {
            const TMyPoint q = segmentMiddle(W[0], segmentMiddle(W[0], W[1]));
            W.insert(W.begin() + 1, 2, q);
            s = 2;
        }
        if (EndAttached && s + 2 == W.size()) {
            const TMyPoint q = segmentMiddle(W[s + 1], segmentMiddle(W[s], W[s + 1]));
            W.insert(W.begin() + std::ptrdiff_t(s) + 1, 2, q);
        }
        if (horizontal(W[s], W[s + 1])) {
            shift(W[s], 0, d.Y);
            shift(W[s + 1], 0, d.Y);
        } else {
            shift(W[s], d.X, 0);
            shift(W[s + 1], d.X, 0);
        }
        AFirst = int(s) - 1;
        ALast = int(s) + 2;
    }
    AFirst = std::max(AFirst, 0);
    ALast = std::min(ALast, int(W.size()) - 1);
    return true;
}

void TMyLinkLine::ResizeByHot(TMyPoint From, TMyPoint To)
{
    const int n = GetPointsCount();
    const int id = SelectedHotId;
    // A handle from an earlier press that no longer fits the points changes nothing.
    if (n < 2 || id < 0 || id >= HandleCount())
        return;
    const TMyPoint d{float(double(To.X) - From.X), float(double(To.Y) - From.Y)};
    const double zoom = Host().Zoom();
    const auto endPixel = [&](int i) {
        const TMyPoint p = zoomed(ThePoints[size_t(i)], zoom);
        return TPoint(Round(double(p.X) + d.X), Round(double(p.Y) + d.Y));
    };
    if (id == 0)
        Host().AttachLinkLineEnd(*this, 0, endPixel(0));
    else if (id == n - 1)
        Host().AttachLinkLineEnd(*this, 1, endPixel(n - 1));
    if (FLinkLineDrawStyle == TLinkLineDrawStyle::lldsFree) {
        MovePointInZoom(id, d.X, d.Y);
    } else {
        if (id != 0 && id != n - 1 && (d.X != 0 || d.Y != 0))
            IsAutoMode = false;
        TArrMyPoint W;
        int first = 0, last = 0;
        if (!ReshapedPoints(id, d, bool(StartLinkPoint()), bool(EndLinkPoint()), W, first, last))
            return;
        for (TMyPoint& p : W)
            p = {float(p.X / zoom), float(p.Y / zoom)};
        ThePoints = std::move(W);
    }
    PinAttachedEnds();
    CenterPoint = ComputeCenterPoint(4);
}

void TMyLinkLine::DrawResizeOutline(TCanvas& ACanvas, TPoint From, TPoint To)
{
    if (FLinkLineDrawStyle == TLinkLineDrawStyle::lldsFree) {
        TMyLine::DrawResizeOutline(ACanvas, From, To);
        return;
    }
    TArrMyPoint W;
    int first = 0, last = 0;
    const TMyPoint d{float(To.X - From.X), float(To.Y - From.Y)};
    if (!ReshapedPoints(SelectedHotId, d, bool(StartLinkPoint()), bool(EndLinkPoint()), W, first, last))
        return;
    std::vector<TPoint> px;
    for (int i = first; i <= last; ++i)
        px.push_back({Round(W[size_t(i)].X), Round(W[size_t(i)].Y)});
    if (px.size() >= 2)
        ACanvas.Polyline(px);
}

void TMyLinkLine::PinAttachedEnds()
{
    const size_t n = ThePoints.size();
    if (n == 0)
        return;
    // The end goes onto its link point; its neighbour follows across the first leg, so
    // that the leg stays horizontal or vertical.
    const auto pin = [this, n](size_t end, size_t next, TMyPoint link) {
        TMyPoint& e = ThePoints[end];
        if (n >= 2 && FLinkLineDrawStyle != TLinkLineDrawStyle::lldsFree) {
            TMyPoint& q = ThePoints[next];
            if (horizontal(e, q))
                q.Y = link.Y;
            else
                q.X = link.X;
        }
        e = link;
    };
    if (const auto s = StartLinkPoint())
        pin(0, 1, *s);
    if (const auto e = EndLinkPoint(); e && n >= 2)
        pin(n - 1, n - 2, *e);
    else if (e)
        ThePoints[0] = *e;
}

void TMyLinkLine::MoveBy(double dx, double dy)
{
    TMyShape::MoveBy(dx, dy);
    if ((dx == 0 && dy == 0) || ThePoints.empty())
        return;
    // A line dragged on its own takes the link points under its ends or comes loose; moved
    // with other shapes (or with the whole drawing) it keeps its ends.
    if (Host().GetSelectedShapesCount() > 1 || Host().ActionTool() == TActionTools::dtDragWhole)
        return;
    const double zoom = Host().Zoom();
    Host().AttachLinkLineEnd(*this, 0, ZoomedPixel(ThePoints.front(), zoom));
    Host().AttachLinkLineEnd(*this, 1, ZoomedPixel(ThePoints.back(), zoom));
    PinAttachedEnds();
    CenterPoint = ComputeCenterPoint(4);
}

void TMyLinkLine::DrawCreating(TCanvas& ACanvas, TPoint From, TPoint To)
{
    const TMyPoint start = StartLinkPoint() ? GetStartPoint() : TMyPoint{float(From.X), float(From.Y)};
    if (FLinkLineDrawStyle == TLinkLineDrawStyle::lldsFree) {
        SetRubberBandPen(ACanvas);
        ACanvas.MoveTo(Round(start.X), Round(start.Y));
        ACanvas.LineTo(To.X, To.Y);
        return;
    }
    // The route is the preview: drawing it again with the same points erases it.
    Host().RouteLinkLine(&ACanvas, *this, StartLinkPoint() ? GetStartShape() : nullptr, start, nullptr,
                         {float(To.X), float(To.Y)}, dNone);
}

} // namespace tarvok
