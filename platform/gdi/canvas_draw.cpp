// The drawing calls of TCanvas: figures, fills, bitmaps, text and the path bracket.
#include "platform/gdi/canvas.h"

#include "platform/gdi/figure_outline.h"
#include "platform/gdi/polygon_scan.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

constexpr uint8_t kNothing = TCanvasCall::UsesNothing;
constexpr uint8_t kPen = TCanvasCall::UsesPen;
constexpr uint8_t kBrush = TCanvasCall::UsesBrush;
constexpr uint8_t kText = TCanvasCall::UsesText;

// An identity or pure shift by whole pixels keeps a rectangle upright and on the pixel grid, so
// DeviceRegion can move it exactly instead of rounding its corners.
bool IsIntegerTranslation(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// Halves round upwards, so 2.5 gives 3 and -2.5 gives -2. The clamp comes before the cast because
// converting a double outside the int range is undefined; NaN would pass through the clamp, so it
// becomes 0.
int32_t PixelCoordinate(double v)
{
    const double r = std::floor(v + 0.5);
    return std::isnan(r) ? 0 : int32_t(std::clamp(r, double(-kMaxCoordinate), double(kMaxCoordinate)));
}

TPoint PixelOf(QPointF p) { return TPoint(PixelCoordinate(p.x()), PixelCoordinate(p.y())); }

// BoxFigure takes the kind as a plain int, since this enum is local to the file.
enum BoxKind { kRectangle, kEllipse, kArc, kChord, kPie };

} // namespace

std::vector<QPointF> TCanvas::Dev(std::span<const TPoint> pts) const
{
    std::vector<QPointF> out;
    out.reserve(pts.size());
    for (const TPoint& p : pts)
        out.push_back(Dev(p));
    return out;
}

// The result is in device pixels. Under any transform but a whole-pixel shift the corners are
// mapped, rounded and scanned as a polygon, which also covers turned rectangles. At a scale of
// 1.5, a right edge at 3 maps to 4.5 and lands on pixel 5.
TRegion TCanvas::DeviceRegion(const TRect& rect) const
{
    const TRect r = rect.Normalized();
    if (IsIntegerTranslation(m_full))
        return TRegion::FromRect(r).Translated(int32_t(m_full.dx()), int32_t(m_full.dy()));
    // The corners must follow the perimeter; swapping the last two would give a crossed, hourglass
    // shape.
    const TPoint corners[] = {PixelOf(Dev(r.Left, r.Top)), PixelOf(Dev(r.Right, r.Top)), PixelOf(Dev(r.Right, r.Bottom)),
                              PixelOf(Dev(r.Left, r.Bottom))};
    return TRegion::FromPolygon(corners, TFillRule::Alternate);
}

// Takes points already in device pixels. While a path is open they only extend m_path and nothing
// reaches the device; fill and rule are then ignored, because FinishPath settles both when the
// path is painted.
void TCanvas::Emit(TFigureKind kind, std::vector<QPointF> pts, bool fill, TFillRule rule)
{
    if (m_pathState == PathState::Open) {
        switch (kind) {
        case TFigureKind::Polyline: m_path.AddPolyline(pts); break;
        case TFigureKind::Polygon: m_path.AddPolygon(pts); break;
        case TFigureKind::PolyBezier: m_path.AddPolyBezier(pts); break;
        }
        return;
    }
    TFigureCall c;
    c.Kind = kind;
    c.Points = std::move(pts);
    c.FillRule = rule;
    c.State = State();
    // A clear pen or brush switches its half of the call off, and with both off the device is not
    // called.
    c.Stroke = !c.State.Pen.IsClear();
    c.Fill = fill && !c.State.Brush.IsClear();
    // Moved, not copied, into the device call: a long outline has thousands of points.
    if (c.Stroke || c.Fill)
        m_device.Execute(std::move(c));
}

void TCanvas::MoveTo(int32_t x, int32_t y)
{
    Record("MoveTo", {x, y}, kNothing);
    // The pen position is kept in logical units, inside and outside a path, so LineTo maps it with
    // the transform in force when the line is drawn.
    m_penPos = TPoint(x, y);
    if (m_pathState == PathState::Open)
        m_path.MoveTo(Dev(x, y));
}

void TCanvas::LineTo(int32_t x, int32_t y)
{
    Record("LineTo", {x, y}, kPen);
    const TPoint from = m_penPos;
    m_penPos = TPoint(x, y);
    if (m_pathState == PathState::Open) {
        // The line continues the open figure only if that figure ends exactly at the pen position.
        // After another figure was added, or the transform changed since the last point, a new
        // figure starts there, so no stray connecting line appears. The exact comparison works
        // because the same point mapped by the same transform gives the same doubles.
        const QPointF a = Dev(from);
        if (!m_path.HasOpenFigure() || m_path.LastPoint() != a)
            m_path.MoveTo(a);
        m_path.LineTo(Dev(x, y));
        return;
    }
    Emit(TFigureKind::Polyline, {Dev(from), Dev(x, y)}, false, TFillRule::Alternate);
}

// The pen position stays where it was, so a following LineTo does not continue from the last
// point. Fewer than two points are recorded but draw nothing.
void TCanvas::Polyline(std::span<const TPoint> pts)
{
    Record("Polyline", {}, kPen, pts);
    if (pts.size() >= 2)
        Emit(TFigureKind::Polyline, Dev(pts), false, TFillRule::Alternate);
}

void TCanvas::Polygon(std::span<const TPoint> pts)
{
    Record("Polygon", {}, kPen | kBrush, pts);
    if (pts.size() >= 2)
        Emit(TFigureKind::Polygon, Dev(pts), true, m_fillRule);
}

// The polygons go out as one path, so the fill rule works across them: under Alternate, a square
// inside another leaves a hole, which separate Polygon calls would fill. Polygons of fewer than
// two points are skipped in the drawing but still recorded.
void TCanvas::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons)
{
    std::vector<TPoint> all;
    for (const auto& p : polygons)
        all.insert(all.end(), p.begin(), p.end());
    Record("PolyPolygon", {int32_t(polygons.size())}, kPen | kBrush, all);
    TPath path;
    for (const auto& p : polygons)
        if (p.size() >= 2)
            path.AddPolygon(Dev(p));
    if (path.IsEmpty())
        return;
    if (m_pathState == PathState::Open) {
        for (const auto& p : polygons)
            if (p.size() >= 2)
                m_path.AddPolygon(Dev(p));
        return;
    }
    TPathCall c;
    c.Path = std::move(path);
    c.FillRule = m_fillRule;
    c.State = State();
    c.Stroke = !c.State.Pen.IsClear();
    c.Fill = !c.State.Brush.IsClear();
    if (c.Stroke || c.Fill)
        m_device.Execute(c);
}

void TCanvas::PolyBezier(std::span<const TPoint> pts)
{
    Record("PolyBezier", {}, kPen, pts);
    // One start point and three per segment make 4, 7 or 10 points valid; 6 are ignored. The size
    // test is needed too: a single point leaves remainder 0, and for an empty list the unsigned
    // subtraction wraps round.
    if (pts.size() >= 4 && (pts.size() - 1) % 3 == 0)
        Emit(TFigureKind::PolyBezier, Dev(pts), false, TFillRule::Alternate);
}

// Builds the outline in logical units and maps its points afterwards, so a turning or skewing
// world transform acts on the finished shape. The box may come with its edges in any order. The
// points x3, y3 and x4, y4 matter only to arcs, chords and pies; the other callers pass zeros.
void TCanvas::BoxFigure(const char* op, int kind, int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3,
                        int32_t x4, int32_t y4)
{
    if (kind == kRectangle || kind == kEllipse)
        Record(op, {l, t, r, b}, kPen | kBrush);
    else
        Record(op, {l, t, r, b, x3, y3, x4, y4}, kind == kArc ? kPen : kPen | kBrush);
    const TRect box = TRect(l, t, r, b).Normalized();
    // In 64 bits: a box across the whole integer range is wider than an int holds.
    if (int64_t(box.Right) - box.Left < 1 || int64_t(box.Bottom) - box.Top < 1)
        return;
    const TPenState pen = ResolvedPen(1.0);
    // A psInsideFrame pen wider than 1 draws the outline inset by half its width, 2.5 for a width
    // of 5, so that the stroke centred on it keeps within the box.
    const double inset = (pen.Style == TPenStyle::psInsideFrame && pen.Width > 1) ? pen.Width / 2.0 : 0.0;
    const QRectF o = OutlineBox(box, inset);
    // kFlatness is in device pixels while the outline is still logical, so it is divided by the
    // scale: at scale 4 the curve must be four times finer. The lower limit avoids dividing by
    // zero.
    const double tolerance = kFlatness / std::max(WorldScale(), 1e-6);
    std::vector<QPointF> pts;
    switch (kind) {
    case kRectangle: pts = RectangleOutline(o); break;
    case kEllipse: pts = EllipseOutline(o, tolerance); break;
    case kArc: pts = ArcOutline(o, QPointF(x3, y3), QPointF(x4, y4), TArcClosure::Open, tolerance); break;
    case kChord: pts = ArcOutline(o, QPointF(x3, y3), QPointF(x4, y4), TArcClosure::Chord, tolerance); break;
    default: pts = ArcOutline(o, QPointF(x3, y3), QPointF(x4, y4), TArcClosure::Pie, tolerance); break;
    }
    for (QPointF& p : pts)
        p = m_full.map(p);
    Emit(kind == kArc ? TFigureKind::Polyline : TFigureKind::Polygon, std::move(pts), kind != kArc, TFillRule::Alternate);
}

void TCanvas::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) { BoxFigure("Rectangle", kRectangle, l, t, r, b, 0, 0, 0, 0); }
void TCanvas::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) { BoxFigure("Ellipse", kEllipse, l, t, r, b, 0, 0, 0, 0); }

void TCanvas::Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    BoxFigure("Arc", kArc, l, t, r, b, x3, y3, x4, y4);
}

void TCanvas::Chord(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    BoxFigure("Chord", kChord, l, t, r, b, x3, y3, x4, y4);
}

void TCanvas::Pie(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    BoxFigure("Pie", kPie, l, t, r, b, x3, y3, x4, y4);
}

// Takes the current state but replaces its brush with the given one, leaving the canvas brush
// alone. FillRect and FrameRect pass useMode false to copy the brush; FillRegion passes true to
// apply the pen mode.
void TCanvas::FillWithBrush(const TRegion& deviceRegion, const TBrush& brush, bool useMode)
{
    TDrawState s = State();
    s.Brush = ResolvedBrush(brush);
    if (!s.Brush.IsClear())
        m_device.Execute(TFillCall{deviceRegion, useMode, std::move(s)});
}

void TCanvas::FillRect(const TRect& r)
{
    Record("FillRect", {r.Left, r.Top, r.Right, r.Bottom}, kBrush);
    if (!r.Normalized().IsEmpty())
        FillWithBrush(DeviceRegion(r), m_brush, false);
}

void TCanvas::FrameRect(const TRect& r)
{
    Record("FrameRect", {r.Left, r.Top, r.Right, r.Bottom}, kBrush);
    const TRect n = r.Normalized();
    if (n.IsEmpty())
        return;
    TRegion frame = DeviceRegion(n);
    // The frame is one logical unit wide: for 0,0,10,10 the part 1,1,9,9 is cut out. A rectangle 2
    // units wide has no inner part and is filled whole.
    const TRect inner(n.Left + 1, n.Top + 1, n.Right - 1, n.Bottom - 1);
    if (!inner.IsEmpty())
        frame = TRegion::Combine(frame, DeviceRegion(inner), TCombineMode::Diff);
    FillWithBrush(frame, m_brush, false);
}

void TCanvas::FillRegion(const TRegion& region)
{
    Record("FillRegion", {}, kBrush);
    // Regions are shifted by the origin only; the world transform does not apply to them.
    // PathToRegion subtracts the same origin, so its result fills the place where the path was.
    FillWithBrush(region.Translated(m_origin.X, m_origin.Y), m_brush, true);
}

void TCanvas::FillRegion(const TRegion& region, const TBrush& brush)
{
    Record("FillRegion", {}, kBrush, {}, QString(), &brush);
    FillWithBrush(region.Translated(m_origin.X, m_origin.Y), brush, true);
}

// Dest is passed on without normalising, because a negative width or height asks for a mirrored
// image; only a zero size is dropped. The transparent colour is resolved to a plain value first,
// so a system colour works too.
void TCanvas::Bitmap(const char* op, const TRect& dest, const TBitmap24& bitmap, std::optional<TColor> transparent)
{
    Record(op, {dest.Left, dest.Top, dest.Right, dest.Bottom}, kNothing);
    if (bitmap.Empty() || dest.Width() == 0 || dest.Height() == 0)
        return;
    TBitmapCall c;
    c.Dest = QRect(dest.Left, dest.Top, dest.Width(), dest.Height());
    c.Transform = m_full;
    c.Image = bitmap.Image();
    if (transparent)
        c.TransparentRgb = ColorToRGB(*transparent);
    c.State = State();
    m_device.Execute(c);
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap24& bitmap)
{
    Bitmap("Draw", TRect(x, y, x + bitmap.Width(), y + bitmap.Height()), bitmap, std::nullopt);
}

void TCanvas::DrawTransparent(int32_t x, int32_t y, const TBitmap24& bitmap, TColor transparent)
{
    Bitmap("DrawTransparent", TRect(x, y, x + bitmap.Width(), y + bitmap.Height()), bitmap, transparent);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap24& bitmap) { Bitmap("StretchDraw", dest, bitmap, std::nullopt); }

void TCanvas::StretchDrawTransparent(const TRect& dest, const TBitmap24& bitmap, TColor transparent)
{
    Bitmap("StretchDrawTransparent", dest, bitmap, transparent);
}

// Gives the offset from the reference point to the cell's top left, along the unturned line. For a
// width of 50, an ascent of 12 and TA_CENTER with TA_BASELINE it is (-25, -12). Left and top need
// no measuring.
QPoint TCanvas::TextShift(const TLogFont& font, const QString& text) const
{
    if (m_textAlign == (TA_LEFT | TA_TOP))
        return QPoint();
    int32_t dx = 0, dy = 0;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8),
    // so the masked values must be compared whole, not tested bit by bit.
    const uint32_t h = m_textAlign & TA_CENTER, v = m_textAlign & TA_BASELINE;
    if (h == TA_RIGHT || h == TA_CENTER) {
        const int32_t w = m_measurer->Extent(font, text, m_charExtra).cx;
        dx = h == TA_RIGHT ? -w : -w / 2;
    }
    if (v == TA_BASELINE)
        dy = -m_measurer->Metrics(font).Ascent;
    else if (v == TA_BOTTOM)
        dy = -m_measurer->Metrics(font).Height;
    return QPoint(dx, dy);
}

void TCanvas::TextOut(int32_t x, int32_t y, const QString& text)
{
    Record("TextOut", {x, y}, kText, {}, text);
    if (text.isEmpty())
        return;
    const TLogFont lf = LogFont();
    const QPoint shift = TextShift(lf, text);
    if (m_pathState == PathState::Open) {
        // Qt applies the later rotate first, so the shifted outline turns about the reference
        // point and then moves to x, y; m_full comes last. Qt turns clockwise on a downward y
        // axis, hence the minus: an escapement of 900 becomes -90 degrees.
        QTransform t;
        t.translate(x, y);
        t.rotate(-(lf.Escapement / 10.0));
        m_path.AddQtPath(m_measurer->Outline(lf, text, m_charExtra).translated(shift), t * m_full);
        return;
    }
    TTextCall c;
    c.At = QPoint(x, y);
    c.Shift = shift;
    c.Transform = m_full;
    c.Text = text;
    c.Style = TextState();
    c.State = State();
    m_device.Execute(c);
}

TSize TCanvas::TextExtent(const QString& text) const
{
    Record("TextExtent", {}, kText, {}, text);
    return m_measurer->Extent(LogFont(), text, m_charExtra);
}

TTextMetrics TCanvas::TextMetrics() const
{
    Record("TextMetrics", {}, kText);
    return m_measurer->Metrics(LogFont());
}

// Drops any earlier path. Figures are stored in device pixels as they are drawn, so later changes
// of the transform do not move them. The state runs from None to Open, to Closed at EndPath, and
// back to None once the path is used or aborted.
void TCanvas::BeginPath()
{
    Record("BeginPath", {}, kNothing);
    m_path.Clear();
    m_pathState = PathState::Open;
}

void TCanvas::EndPath()
{
    if (m_pathState == PathState::Open)
        m_pathState = PathState::Closed;
    Record("EndPath", {}, kNothing);
}

void TCanvas::AbortPath()
{
    m_path.Clear();
    m_pathState = PathState::None;
    Record("AbortPath", {}, kNothing);
}

void TCanvas::CloseFigure()
{
    Record("CloseFigure", {}, kNothing);
    if (m_pathState == PathState::Open)
        m_path.CloseFigure();
}

// Ends a bracket that is still open, so EndPath may be left out. The path is used up even if a
// clear pen or brush means nothing is painted; with no path the call is only recorded.
void TCanvas::FinishPath(const char* op, bool fill, bool stroke)
{
    if (m_pathState == PathState::Open)
        m_pathState = PathState::Closed;
    Record(op, {}, (stroke ? kPen : kNothing) | (fill ? kBrush : kNothing));
    if (m_pathState == PathState::None)
        return;
    TPathCall c;
    c.Path = std::move(m_path);
    if (fill)
        c.Path.CloseAllFigures();   // filling closes open figures, for the outline too
    c.FillRule = m_fillRule;
    c.State = State();
    c.Stroke = stroke && !c.State.Pen.IsClear();
    c.Fill = fill && !c.State.Brush.IsClear();
    // A moved-from path has no dependable content, so it is cleared before the next bracket can
    // use it.
    m_path.Clear();
    m_pathState = PathState::None;
    if ((c.Stroke || c.Fill) && !c.Path.IsEmpty())
        m_device.Execute(c);
}

void TCanvas::StrokePath() { FinishPath("StrokePath", false, true); }
void TCanvas::FillPath() { FinishPath("FillPath", true, false); }
void TCanvas::StrokeAndFillPath() { FinishPath("StrokeAndFillPath", true, true); }

// Works on an open or closed path and keeps its state, so drawing or painting can go on
// afterwards.
void TCanvas::FlattenPath()
{
    Record("FlattenPath", {}, kNothing);
    if (m_pathState != PathState::None)
        m_path = m_path.Flattened(kFlatness);
}

// Maps the points back through the current transform, not the one they were drawn with, and rounds
// them to whole units. The path is kept. Without a path, or with a transform that cannot be
// inverted, such as a scale of 0, the result is empty.
TPathData TCanvas::GetPath() const
{
    TPathData data;
    if (m_pathState == PathState::None)
        return data;
    bool invertible = false;
    const QTransform back = m_full.inverted(&invertible);
    if (!invertible)
        return data;
    data.Points.reserve(m_path.Points().size());
    for (const QPointF& p : m_path.Points()) {
        const QPointF q = back.map(p);
        data.Points.emplace_back(Round(q.x()), Round(q.y()));
    }
    data.Types = m_path.Types();
    return data;
}

// Uses up the path, open or closed, and applies the canvas fill rule to all its figures together.
TRegion TCanvas::PathToRegion()
{
    Record("PathToRegion", {}, kNothing);
    if (m_pathState == PathState::None)
        return TRegion();
    std::vector<std::vector<TPoint>> polys;
    for (const TPolyline& f : m_path.Figures(kFlatness)) {
        std::vector<TPoint> poly;
        poly.reserve(f.Points.size());
        for (const QPointF& p : f.Points) {
            const TPoint d = PixelOf(p);
            // Taking off the origin makes the region relative to it: with an origin at 100, device
            // x 120 is stored as 20, and FillRegion adds the 100 again.
            poly.emplace_back(d.X - m_origin.X, d.Y - m_origin.Y);
        }
        polys.push_back(std::move(poly));
    }
    m_path.Clear();
    m_pathState = PathState::None;
    return TRegion::FromPolyPolygon(polys, m_fillRule);
}

} // namespace tarvok
