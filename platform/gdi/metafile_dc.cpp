/*
 * Keeps the drawing state of a metafile being played and turns its figures, text and images into
 * calls on a TMetafileTarget. Coordinates arrive in logical units and Total() takes them to the
 * output; the open path and the clip are stored in output coordinates, so later mapping changes do
 * not move them. While a path is open, figures and lines collect in m_path until DrawPath,
 * SelectClipPath or AbortPath ends it; otherwise they go straight to Draw. Drawing and clipping
 * share one work budget, and once it is spent they do nothing more.
 */
#include "platform/gdi/metafile_dc.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Output coordinates beyond this are treated as garbage: nothing a picture draws lies there.
constexpr double kCoordLimit = double(1 << 30);
// Limits of the state a file can make the reader keep.
constexpr size_t kMaxObjects = 65536;
constexpr size_t kMaxSavedDcs = 4096;
constexpr int kMaxClipElements = 200000;

bool Finite(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22())
        && std::isfinite(t.dx()) && std::isfinite(t.dy());
}

bool Sane(const QRectF& r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom())
        && std::fabs(r.left()) < kCoordLimit && std::fabs(r.right()) < kCoordLimit && std::fabs(r.top()) < kCoordLimit
        && std::fabs(r.bottom()) < kCoordLimit;
}

// The geometric mean of the two axis scales: a mapping of 2 across and 8 down gives sqrt(16) = 4.
// Draw uses it for pen widths and Text for its cost estimate.
double Scale(const QTransform& t)
{
    return std::sqrt(std::fabs(t.determinant()));
}

// Qt's angle of a point on the ellipse: the parameter of the ellipse point on the ray from
// the centre through p, in degrees, counter-clockwise on the screen.
double EllipseAngle(QPointF c, double a, double b, QPointF p)
{
    // Dividing by the radii turns the ellipse into a unit circle, so p need not lie on the
    // outline; only its direction from the centre counts.
    const double dx = (p.x() - c.x()) / a;
    const double dy = -(p.y() - c.y()) / b;
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(dy, dx) * 180 / kPi;
}

} // namespace

// The budget grows with the output: 1000 x 1000 pixels give 16,777,216 + 64,000,000 units, about
// 64 full repaints plus a fixed share that keeps small pictures from running out early.
TMetafileDc::TMetafileDc(TMetafileTarget& target, QSize outputSize, const QTransform& deviceToOutput,
                     QSizeF devicePixelsPerMm)
    : m_target(target)
    , m_output(outputSize)
    , m_deviceToOutput(deviceToOutput)
    , m_devicePerMm(devicePixelsPerMm)
    , m_budget(double(1 << 24) + 64.0 * double(outputSize.width()) * double(outputSize.height()))
{
}

void TMetafileDc::ResetObjects(size_t count)
{
    m_objects.assign(std::min(count, kMaxObjects), TMfObject());
}

bool TMetafileDc::PutObject(size_t index, const TMfObject& obj)
{
    // Some writers declare fewer handles than they use; grow up to the limit.
    if (index >= kMaxObjects)
        return false;
    // Slots skipped by the growth hold default objects. An index past the limit was refused above,
    // so a wild handle cannot force a huge allocation.
    if (index >= m_objects.size())
        m_objects.resize(index + 1);
    m_objects[index] = obj;
    return true;
}

// Takes the lowest empty slot and returns its index, or -1 when none is free. The table does not
// grow here, so its size must come from ResetObjects or PutObject.
int TMetafileDc::InsertObject(const TMfObject& obj)
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].Kind == TMfObject::TKind::Empty) {
            m_objects[i] = obj;
            return int(i);
        }
    }
    return -1;
}

void TMetafileDc::DeleteObject(size_t index)
{
    if (index < m_objects.size())
        m_objects[index] = TMfObject();
}

// Copies the object's pen, brush or font into the state, so a later DeleteObject or PutObject on
// the same slot leaves the selection unchanged. Unknown indexes and other kinds are ignored.
void TMetafileDc::SelectObject(size_t index)
{
    if (index >= m_objects.size())
        return;
    const TMfObject& o = m_objects[index];
    switch (o.Kind) {
    case TMfObject::TKind::Pen:
        Dc.Pen = o.Pen;
        break;
    case TMfObject::TKind::Brush:
        Dc.Brush = o.Brush;
        break;
    case TMfObject::TKind::Font:
        Dc.Font = o.Font;
        break;
    default:
        break;
    }
}

void TMetafileDc::SelectStockObject(uint32_t stock)
{
    static const int kGreys[] = { 255, 192, 128, 64, 0 };
    // The top bit only marks a stock handle: 0x80000001 becomes 1, the grey 192 brush.
    const uint32_t i = stock & 0x7FFFFFFFu;
    if (i <= 4) {
        Dc.Brush = TMfBrush();
        Dc.Brush.Color = QColor(kGreys[i], kGreys[i], kGreys[i]);
    } else if (i == 5) {
        Dc.Brush = TMfBrush();
        Dc.Brush.Visible = false;
    } else if (i == 6 || i == 7) {
        Dc.Pen = TMfPen();
        Dc.Pen.Color = i == 6 ? Qt::white : Qt::black;
    } else if (i == 8) {
        Dc.Pen = TMfPen();
        Dc.Pen.Visible = false;
    } else if (i >= 10 && i <= 17 && i != 15) {
        Dc.Font = TMfFont();
    }
}

// Saves Dc alone; the object table, the open path and the budget are outside it and survive
// RestoreDc unchanged.
void TMetafileDc::SaveDc()
{
    if (m_saved.size() < kMaxSavedDcs)
        m_saved.push_back(Dc);
}

void TMetafileDc::RestoreDc(int which)
{
    const int64_t n = int64_t(m_saved.size());
    // A negative number counts back from the newest state, a positive one counts from 1 at the
    // oldest. With three saved, -1 gives index 2 and 1 gives index 0; 0 gives -1 and is ignored.
    const int64_t target = which < 0 ? n + which : int64_t(which) - 1;
    if (target < 0 || target >= n)
        return;
    Dc = m_saved[size_t(target)];
    // The restored state and all saved after it leave the stack.
    m_saved.resize(size_t(target));
}

void TMetafileDc::SetMapMode(int mode)
{
    if (mode >= kMmText && mode <= kMmAnisotropic)
        Dc.Map.Mode = mode;
}

void TMetafileDc::SetWindowExt(QSizeF s)
{
    // PageTransform divides by this extent, so a zero or non-finite one is ignored and the
    // previous extent stays.
    if (s.width() != 0 && s.height() != 0 && std::isfinite(s.width()) && std::isfinite(s.height()))
        Dc.Map.WindowExt = s;
}

void TMetafileDc::SetViewportExt(QSizeF s)
{
    if (s.width() != 0 && s.height() != 0 && std::isfinite(s.width()) && std::isfinite(s.height()))
        Dc.Map.ViewportExt = s;
}

void TMetafileDc::SetWorldTransform(const QTransform& t)
{
    // A singular matrix would flatten all drawing and leave DrawPath without an inverse, so the
    // previous transform is kept.
    if (Finite(t) && t.isInvertible())
        Dc.World = t;
}

void TMetafileDc::ModifyWorldTransform(const QTransform& t, int mode)
{
    if (mode == 1) {
        Dc.World = QTransform();
        return;
    }
    // Qt applies the left factor first: mode 2 puts t before the current world transform, mode 3
    // after it.
    if (mode == 2)
        SetWorldTransform(t * Dc.World);
    else if (mode == 3)
        SetWorldTransform(Dc.World * t);
}

QTransform TMetafileDc::PageTransform() const
{
    const TMfMapping& m = Dc.Map;
    double mmPerUnit = 0;
    switch (m.Mode) {
    case kMmLoMetric: mmPerUnit = 0.1; break;
    case kMmHiMetric: mmPerUnit = 0.01; break;
    case kMmLoEnglish: mmPerUnit = 0.254; break;
    case kMmHiEnglish: mmPerUnit = 0.0254; break;
    case kMmTwips: mmPerUnit = 25.4 / 1440; break;
    default: break;
    }
    double sx = 1, sy = 1;
    // At 4 device pixels per mm, kMmLoMetric gives sx = 0.4 and sy = -0.4.
    if (mmPerUnit > 0) {
        // The fixed modes count y upwards.
        sx = m_devicePerMm.width() * mmPerUnit;
        sy = -m_devicePerMm.height() * mmPerUnit;
    } else if (m.Mode == kMmIsotropic || m.Mode == kMmAnisotropic) {
        sx = m.ViewportExt.width() / m.WindowExt.width();
        sy = m.ViewportExt.height() / m.WindowExt.height();
        if (m.Mode == kMmIsotropic) {
            // Both axes take the smaller scale but keep their own signs: a 200 x 100 viewport over
            // a 100 x 100 window gives 2 and 1, so both become 1.
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    }
    // The offsets make the window origin land exactly on the viewport origin.
    return QTransform(sx, 0, 0, sy, m.ViewportOrg.x() - m.WindowOrg.x() * sx,
                      m.ViewportOrg.y() - m.WindowOrg.y() * sy);
}

QTransform TMetafileDc::Total() const
{
    // Applied left to right: world, then page, then device to output.
    return Dc.World * PageTransform() * m_deviceToOutput;
}

void TMetafileDc::IntersectClipRect(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r.normalized());
    CombineClip(Total().map(p), kRgnAnd);
}

void TMetafileDc::ExcludeClipRect(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r.normalized());
    CombineClip(Total().map(p), kRgnDiff);
}

// Combines a path in output coordinates with the current clip. No path together with kRgnCopy
// removes the clip; with another mode it changes nothing. Whenever a check below fails, the old
// clip stays in force.
void TMetafileDc::CombineClip(const std::optional<QPainterPath>& outputPath, int mode)
{
    if (!outputPath) {
        if (mode == kRgnCopy)
            Dc.Clip.reset();
        return;
    }
    if (!Sane(outputPath->controlPointRect()))
        return;
    // Without a clip the whole output is visible, so the combination starts from its rectangle.
    QPainterPath everything;
    everything.addRect(QRectF(QPointF(0, 0), QSizeF(m_output)));
    const QPainterPath cur = Dc.Clip ? *Dc.Clip : everything;
    const QPainterPath& p = *outputPath;
    // Path combination grows with the product of the two outlines.
    if (!SpendPixels(int64_t(cur.elementCount()) * p.elementCount()))
        return;
    QPainterPath result;
    switch (mode) {
    case kRgnAnd: result = cur.intersected(p); break;
    case kRgnOr: result = cur.united(p); break;
    case kRgnXor: result = cur.united(p).subtracted(cur.intersected(p)); break;
    case kRgnDiff: result = cur.subtracted(p); break;
    case kRgnCopy: result = p; break;
    default: return;
    }
    // Each combination can add elements, and the result is the input of the next one, so the size
    // is capped here.
    if (result.elementCount() > kMaxClipElements)
        return;
    Dc.Clip = result;
}

// In an open path the shape is mapped now, with the mapping of this moment, and fill and stroke
// are ignored; DrawPath decides them later.
void TMetafileDc::Figure(const QPainterPath& logical, bool fill, bool stroke)
{
    if (m_pathOpen)
        m_path.addPath(Total().map(logical));
    else
        Draw(logical, fill, stroke);
}

void TMetafileDc::MoveTo(QPointF p)
{
    Dc.Position = p;
    if (m_pathOpen)
        m_path.moveTo(Total().map(p));
}

void TMetafileDc::LineTo(QPointF p)
{
    if (m_pathOpen) {
        // The position may have been set before BeginPath, so an empty path must first be started
        // there.
        if (m_path.elementCount() == 0)
            m_path.moveTo(Total().map(Dc.Position));
        m_path.lineTo(Total().map(p));
    } else {
        QPainterPath line(Dc.Position);
        line.lineTo(p);
        Draw(line, false, true);
    }
    Dc.Position = p;
}

void TMetafileDc::PolyTo(const std::vector<QPointF>& pts, bool bezier)
{
    if (pts.empty())
        return;
    QPainterPath path(Dc.Position);
    if (bezier) {
        size_t i = 0;
        for (; i + 2 < pts.size(); i += 3)
            path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        // Only whole groups of three make a curve. Of 7 points, two curves use 6, the position
        // becomes pts[5] and the last point is ignored.
        Dc.Position = i ? pts[i - 1] : Dc.Position;
    } else {
        for (const QPointF& p : pts)
            path.lineTo(p);
        Dc.Position = pts.back();
    }
    if (m_pathOpen) {
        const QPainterPath dev = Total().map(path);
        if (m_path.elementCount() == 0)
            m_path = dev;
        else
            for (int i = 1; i < dev.elementCount(); ++i) {
                // Element 0 is the move to the current position. Leaving it out continues the open
                // figure instead of starting a new one.
                const QPainterPath::Element e = dev.elementAt(i);
                if (e.type == QPainterPath::CurveToElement && i + 2 < dev.elementCount()) {
                    m_path.cubicTo(e, dev.elementAt(i + 1), dev.elementAt(i + 2));
                    // A curve takes three elements; with the loop's own step this passes its two
                    // remaining points.
                    i += 2;
                } else {
                    m_path.lineTo(e);
                }
            }
    } else {
        Draw(path, false, true);
    }
}

QPainterPath TMetafileDc::ArcPath(QRectF box, QPointF start, QPointF end, TArcKind kind, bool counterClockwise)
{
    box = box.normalized();
    QPainterPath path;
    const double a = box.width() / 2, b = box.height() / 2;
    if (!(a > 0) || !(b > 0))
        return path;
    const QPointF c = box.center();
    const double s = EllipseAngle(c, a, b, start);
    const double e = EllipseAngle(c, a, b, end);
    double sweep = e - s;
    if (counterClockwise) {
        // From 170 to -170 degrees the difference is -340, which becomes 20 counter-clockwise.
        // Equal angles give 0 and become a full turn of 360, or -360 the other way.
        while (sweep <= 0)
            sweep += 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
    }
    if (kind == TArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(box, s, sweep);
        path.closeSubpath();
        return path;
    }
    path.arcMoveTo(box, s);
    path.arcTo(box, s, sweep);
    if (kind == TArcKind::Chord)
        path.closeSubpath();
    return path;
}

QPainterPath TMetafileDc::Arc(QRectF box, QPointF start, QPointF end, TArcKind kind) const
{
    // The direction holds on the output; a mapping that flips an axis turns it in logical units.
    const bool flipped = Total().determinant() < 0;
    // True when exactly neither or both hold: counter-clockwise on an upright mapping, or
    // clockwise on a flipped one such as kMmLoMetric.
    return ArcPath(box, start, end, kind, Dc.Clockwise == flipped);
}

void TMetafileDc::BeginPath()
{
    m_path = QPainterPath();
    m_pathOpen = true;
}

void TMetafileDc::AbortPath()
{
    m_path = QPainterPath();
    m_pathOpen = false;
}

void TMetafileDc::CloseFigure()
{
    if (m_pathOpen && m_path.elementCount() > 0)
        m_path.closeSubpath();
}

void TMetafileDc::DrawPath(bool fill, bool stroke)
{
    const QTransform t = Total();
    QPainterPath dev = m_path;
    // The path is used up even when nothing can be drawn, so the next figure goes to Draw again.
    m_path = QPainterPath();
    m_pathOpen = false;
    if (dev.elementCount() == 0 || !t.isInvertible())
        return;
    // Draw expects logical units, so the stored output path is mapped back; the pen and brush then
    // follow the mapping in force now.
    Draw(t.inverted().map(dev), fill, stroke);
}

void TMetafileDc::SelectClipPath(int mode)
{
    QPainterPath dev = m_path;
    m_path = QPainterPath();
    m_pathOpen = false;
    // The path is already in output coordinates, so it goes to CombineClip unmapped.
    dev.setFillRule(Dc.FillRule);
    CombineClip(dev, mode);
}

// Charges work to the budget and tells whether it may be done. The call that overdraws is itself
// refused, and from then on every call is. Negative amounts count as zero.
bool TMetafileDc::SpendPixels(int64_t pixels)
{
    if (m_exhausted)
        return false;
    m_budget -= double(std::max<int64_t>(pixels, 0));
    if (m_budget < 0)
        m_exhausted = true;
    return !m_exhausted;
}

QRectF TMetafileDc::OutputBounds(const QRectF& logical) const
{
    return Total().mapRect(logical);
}

void TMetafileDc::Draw(const QPainterPath& logical, bool fill, bool stroke)
{
    if (m_exhausted || logical.elementCount() == 0)
        return;
    const QTransform t = Total();
    // The control points enclose the curves, so this box is a cheap upper bound of the shape.
    QRectF bounds = t.mapRect(logical.controlPointRect());
    if (!Sane(bounds))
        return;
    TMfPen pen = Dc.Pen;
    pen.Visible = stroke && pen.Visible;
    TMfBrush brush = Dc.Brush;
    brush.Visible = fill && brush.Visible;
    if (!pen.Visible && !brush.Visible)
        return;
    // Even a zero-width pen counts as one output pixel.
    const double penPixels = pen.Visible ? std::max(1.0, pen.Width * Scale(t)) : 0;
    bounds.adjust(-penPixels, -penPixels, penPixels, penPixels);
    const QRectF area = bounds.intersected(QRectF(QPointF(0, 0), QSizeF(m_output)));
    // Only the visible part costs pixels, but each path element costs 16 more. A 100 x 50
    // rectangle inside the output without a pen costs 5000 + 16 * 5 = 5080; one wholly outside
    // still pays the 80.
    if (!SpendPixels(int64_t(area.width() * area.height()) + 16 * int64_t(logical.elementCount())))
        return;
    // A dash pattern along an outline far larger than the picture only costs time.
    if (pen.Style != Qt::SolidLine && bounds.width() + bounds.height() > 64.0 * (m_output.width() + m_output.height()))
        pen.Style = Qt::SolidLine;
    if (brush.Visible && brush.Style != Qt::SolidPattern && brush.Style != Qt::TexturePattern && Dc.BkOpaque)
        brush.HatchBackground = Dc.BkColor;
    QPainterPath path = logical;
    path.setFillRule(Dc.FillRule);
    m_target.DrawPath(TMfDrawState { t, Dc.Clip }, path, pen, brush);
}

void TMetafileDc::FillRect(const QRectF& r, const QColor& c)
{
    // Draw takes its brush from Dc, so the fill colour is put there for one call and the old state
    // is restored. Calling Draw and not Figure paints at once even while a path is open.
    const TMfPen pen = Dc.Pen;
    const TMfBrush brush = Dc.Brush;
    Dc.Brush = TMfBrush();
    Dc.Brush.Color = c;
    QPainterPath p;
    p.addRect(r.normalized());
    Draw(p, true, false);
    Dc.Pen = pen;
    Dc.Brush = brush;
}

void TMetafileDc::Text(QPointF reference, const QString& text, const QRectF* opaqueRect)
{
    if (m_exhausted)
        return;
    // The background rectangle is painted first, under the text, and also when the text is empty.
    if (opaqueRect)
        FillRect(*opaqueRect, Dc.BkColor);
    if (text.isEmpty())
        return;
    const QTransform t = Total();
    // With the lowest alignment bit set, the text starts at the current position and the given
    // reference is ignored.
    const QPointF at = (Dc.TextAlign & 1) ? Dc.Position : reference;
    const QPointF dev = t.map(at);
    if (!Sane(QRectF(dev, QSizeF(1, 1))))
        return;
    // Serves only the cost estimate, which takes each character as a square of the font height and
    // stops at the output's area. Ten characters of 20 pixels cost 4000 + 64; a height of 0 counts
    // as 12.
    const double h = Dc.Font.Height == 0 ? 12 : std::fabs(Dc.Font.Height) * Scale(t);
    const double area = std::min(double(text.size()) * h * h, double(m_output.width()) * m_output.height());
    if (!SpendPixels(int64_t(area) + 64))
        return;
    TMfTextStyle style;
    style.Font = Dc.Font;
    style.Color = Dc.TextColor;
    style.Align = Dc.TextAlign;
    if (Dc.BkOpaque)
        style.Background = Dc.BkColor;
    m_target.DrawText(TMfDrawState { t, Dc.Clip }, at, text, style);
}

void TMetafileDc::Image(const QRectF& target, const QImage& image, const QRectF& source)
{
    if (m_exhausted || image.isNull() || target.width() == 0 || target.height() == 0)
        return;
    const QRectF bounds = OutputBounds(target.normalized());
    if (!Sane(bounds))
        return;
    const QRectF area = bounds.intersected(QRectF(QPointF(0, 0), QSizeF(m_output)));
    if (!SpendPixels(int64_t(area.width() * area.height())))
        return;
    // A negative extent mirrors the picture.
    const bool mx = target.width() < 0, my = target.height() < 0;
    const QImage img = (mx || my) ? image.mirrored(mx, my) : image;
    // Mirroring moves the wanted pixels, so the source rectangle must move with them: in an image
    // 100 wide, columns 10 to 40 end up at 60 to 90, and 100 - 40 = 60 is the new left edge.
    QRectF src = source;
    if (mx)
        src.moveLeft(image.width() - source.right());
    if (my)
        src.moveTop(image.height() - source.bottom());
    m_target.DrawImage(TMfDrawState { Total(), Dc.Clip }, target.normalized(), img, src);
}

} // namespace tarvok
