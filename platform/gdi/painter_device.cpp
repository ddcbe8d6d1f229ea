/*
 * Carries out device calls on a QPainter, mostly by working out the covered pixels itself and
 * painting them as plain rectangles, so that Qt's own rasteriser decides few edges. Execute sets
 * the clip and then hands the call to the method for its kind; figures and paths are flattened to
 * point lists and end in FillPolygons and Stroke. The clip's bounding box, kept beside the clip,
 * limits how much is computed. Points are rounded relative to the brush origin. The painter is
 * expected to stay in the state Reset gives it, because the clip is cached and coordinates are
 * taken as device pixels.
 */
#include "platform/gdi/painter_device.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/figure_outline.h"
#include "platform/gdi/pixel_grid.h"
#include "platform/gdi/polygon_scan.h"
#include "platform/gdi/text_measurer.h"
#include "platform/gdi/thin_line.h"
#include "platform/gdi/wide_stroke.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tarvok {

namespace {

using pixel_grid::OnGrid;
using pixel_grid::PixelAbout;

// Rounding relative to ref rather than to the device's zero ties the result to the drawing's
// origin.
std::vector<QPoint> Pixels(const std::vector<QPointF>& pts, QPoint ref)
{
    std::vector<QPoint> out;
    out.reserve(pts.size());
    for (const QPointF& p : pts)
        out.push_back(PixelAbout(p, ref));
    return out;
}

// Thin styled lines in pixel steps.
std::span<const int> ThinDashes(TPenStyle s)
{
    // These tables are static because the returned span only points at them; a local array would
    // be gone by the time the caller reads it.
    static constexpr std::array<int, 2> kDash = {18, 6};
    static constexpr std::array<int, 2> kDot = {3, 3};
    static constexpr std::array<int, 4> kDashDot = {9, 6, 3, 6};
    static constexpr std::array<int, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};
    static constexpr std::array<int, 2> kAlternate = {1, 1};
    switch (s) {
    case TPenStyle::psDash: return kDash;
    case TPenStyle::psDot: return kDot;
    case TPenStyle::psDashDot: return kDashDot;
    case TPenStyle::psDashDotDot: return kDashDotDot;
    case TPenStyle::psAlternate: return kAlternate;
    // An empty span means no dash pattern, so the line runs solid.
    default: return {};
    }
}

// Wide styled lines in units of the pen width.
QList<qreal> WideDashes(TPenStyle s)
{
    switch (s) {
    // Qt reads the entries as dash, gap, dash and so on, each multiplied by the pen width: at
    // width 4 this is 12 pixels drawn and 4 left out.
    case TPenStyle::psDash: return {3, 1};
    case TPenStyle::psDot: return {1, 1};
    case TPenStyle::psDashDot: return {3, 1, 1, 1};
    case TPenStyle::psDashDotDot: return {3, 1, 1, 1, 1, 1};
    case TPenStyle::psAlternate: return {1, 1};
    default: return {};
    }
}

// A line so long that its dashes would number more than this is drawn solid (it runs far
// beyond any screen), decided by the line alone so that every repaint decides alike.
constexpr double kMaxDashes = 20000;

// Counts repeats of the whole pattern, not single dashes. A line of 1000 pixels with the pattern
// 3, 1 at width 5 has a repeat of 20 pixels and gives 50. A closed figure also counts the edge
// from the last point back to the first. The divisor is at least 1, so an empty pattern cannot
// divide by zero.
double DashCount(const std::vector<QPointF>& pts, bool closed, const QList<qreal>& dashes, double width)
{
    double length = 0;
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        const QPointF d = pts[(i + 1) % n] - pts[i];
        length += std::hypot(d.x(), d.y());
    }
    double unit = 0;
    for (qreal d : dashes)
        unit += d;
    return length / std::max(unit * width, 1.0);
}

QBrush BrushOf(const TBrushState& b)
{
    // A bitmap that holds pixels wins over the style. The conversion to RGB32 drops alpha, so the
    // pattern paints opaquely.
    if (b.Bitmap && !b.Bitmap->Empty())
        return QBrush(b.Bitmap->Image().convertToFormat(QImage::Format_RGB32));
    // Indexed by the brush style, so the order here must follow that enum; a value past the end
    // paints solid.
    static constexpr std::array<Qt::BrushStyle, 8> kStyles = {
        Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const auto i = size_t(b.Style);
    return QBrush(RgbColor(b.Rgb), i < kStyles.size() ? kStyles[i] : Qt::SolidPattern);
}

// How far a miter may reach from its corner, in half widths: the platform's default limit
// of 10 widths.
constexpr double kMiterLimit = 5;

// True for a pure shift by whole pixels, such as 12 but not 12.5. Bitmap relies on this when it
// casts the shift to int, which would otherwise lose the fraction.
bool IsIntegerTranslation(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

} // namespace

QPainter::CompositionMode CompositionForMode(TPenMode mode)
{
    // Indexed by the pen mode; each is the platform's binary raster operation.
    static constexpr std::array<QPainter::CompositionMode, 16> kModes = {
        QPainter::RasterOp_ClearDestination,          // pmBlack
        QPainter::RasterOp_SetDestination,            // pmWhite
        QPainter::CompositionMode_Destination,        // pmNop
        QPainter::RasterOp_NotDestination,            // pmNot
        QPainter::CompositionMode_SourceOver,         // pmCopy
        QPainter::RasterOp_NotSource,                 // pmNotCopy
        QPainter::RasterOp_SourceOrNotDestination,    // pmMergePenNot
        QPainter::RasterOp_SourceAndNotDestination,   // pmMaskPenNot
        QPainter::RasterOp_NotSourceOrDestination,    // pmMergeNotPen
        QPainter::RasterOp_NotSourceAndDestination,   // pmMaskNotPen
        QPainter::RasterOp_SourceOrDestination,       // pmMerge
        QPainter::RasterOp_NotSourceAndNotDestination,// pmNotMerge
        QPainter::RasterOp_SourceAndDestination,      // pmMask
        QPainter::RasterOp_NotSourceOrNotDestination, // pmNotMask
        QPainter::RasterOp_SourceXorDestination,      // pmXor
        QPainter::RasterOp_NotSourceXorDestination,   // pmNotXor
    };
    // A negative value turns into a huge index in the cast, so one comparison catches both ends
    // and falls back to plain copying.
    const auto i = size_t(mode);
    return i < kModes.size() ? kModes[i] : QPainter::CompositionMode_SourceOver;
}

TPainterDevice::TPainterDevice(QPainter& painter, const QRect& bounds) : m_painter(painter), m_bounds(bounds)
{
    Reset();
}

// Besides setting the painter up, this drops the cached clip. It has to run again if other code
// has changed the painter's clip, or ApplyClip may skip a region that is no longer in force.
void TPainterDevice::Reset()
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.resetTransform();
    m_painter.setClipRegion(QRegion(), Qt::NoClip);
    m_clip.reset();
    // An empty m_clip also stands for "no clipping", so a separate flag is needed to say that
    // nothing has been applied yet.
    m_clipKnown = false;
}

void TPainterDevice::Execute(const TDeviceCall& call)
{
    std::visit([this](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        // Comes before any drawing, because the methods below ask Window() for their limits and
        // that answer depends on this clip.
        ApplyClip(c.State);
        if constexpr (std::is_same_v<T, TFigureCall>)
            Figure(c);
        else if constexpr (std::is_same_v<T, TPathCall>)
            Path(c);
        else if constexpr (std::is_same_v<T, TFillCall>)
            Fill(c);
        else if constexpr (std::is_same_v<T, TBitmapCall>)
            Bitmap(c);
        else
            Text(c);
    }, call);
}

void TPainterDevice::ApplyClip(const TDrawState& s)
{
    // Consecutive calls with an equal clip skip the conversion to a pixel region.
    if (m_clipKnown && s.Clip == m_clip)
        return;
    m_clip = s.Clip;
    m_clipKnown = true;
    if (!m_clip) {
        // Not setClipping(false): after it, the raster engine ignores the next clip region
        // set (Qt 6.4), and a gradient drawn later would spill out of its shape.
        m_painter.setClipRegion(QRegion(), Qt::NoClip);
        m_clipBounds = m_bounds;
        return;
    }
    const QRegion pixels = m_clip->Pixels(m_bounds);
    m_painter.setClipRegion(pixels);
    // Only the bounding box is kept, to limit computation. Pixels inside the box but outside an
    // irregular clip are still held back by the painter's region.
    m_clipBounds = pixels.boundingRect();
}

// Before the first clip is applied m_clipBounds has no meaning yet, so the whole device counts.
QRect TPainterDevice::Window() const { return m_clipKnown ? m_clipBounds : m_bounds; }

void TPainterDevice::FillPixels(const QRegion& pixels, const TDrawState& s, bool useMode)
{
    if (pixels.isEmpty())
        return;
    // Without useMode the pen mode is ignored and the brush is simply painted over what is there.
    m_painter.setCompositionMode(useMode ? CompositionForMode(s.Mode) : QPainter::CompositionMode_SourceOver);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(BrushOf(s.Brush));
    // Anchors hatches and bitmaps to the drawing's origin, so neighbouring fills continue the same
    // pattern instead of each starting its own.
    m_painter.setBrushOrigin(s.BrushOrigin);
    // The rectangles of a QRegion do not overlap, so each pixel is touched once. That matters for
    // modes such as xor, where a second pass would undo the first.
    m_painter.drawRects(pixels.begin(), pixels.rectCount());
}

// The pixels of an upright rectangle given as four corners, which most fills are.
static std::optional<QRect> UprightRectangle(const std::vector<TPoint>& p)
{
    if (p.size() != 4)
        return std::nullopt;
    // The corners may run round either way: the first edge is horizontal in one case and vertical
    // in the other. Any other order or slant goes through the general polygon scan.
    const bool across = p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
    const bool down = p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y;
    if (!across && !down)
        return std::nullopt;
    const int l = std::min(p[0].X, p[2].X), r = std::max(p[0].X, p[2].X);
    const int t = std::min(p[0].Y, p[2].Y), b = std::max(p[0].Y, p[2].Y);
    // The right and bottom edges are left out: corners (10, 20), (30, 20), (30, 50), (10, 50) give
    // 20 x 30 pixels, columns 10 to 29 and rows 20 to 49. Shapes sharing an edge therefore do not
    // overlap.
    return QRect(l, t, r - l, b - t);
}

void TPainterDevice::FillPolygons(const std::vector<std::vector<QPointF>>& polys, TFillRule rule, const TDrawState& s,
                                  bool useMode)
{
    if (s.Brush.IsClear())
        return;
    // All polygons are collected and scanned as one set, because the fill rule has to see them
    // together: filled one by one, an inner ring would be painted over instead of leaving a hole.
    std::vector<std::vector<TPoint>> ints;
    for (const auto& poly : polys) {
        std::vector<TPoint> p;
        p.reserve(poly.size());
        for (const QPointF& q : poly) {
            const QPoint px = PixelAbout(q, s.BrushOrigin);
            p.emplace_back(px.x(), px.y());
        }
        ints.push_back(std::move(p));
    }
    // The shortcut takes a lone polygon only, since with several the fill rule decides what
    // overlapping parts do.
    if (ints.size() == 1)
        if (const std::optional<QRect> r = UprightRectangle(ints[0])) {
            FillPixels(QRegion(r->intersected(Window())), s, useMode);
            return;
        }
    FillPixels(TRegion::FromPolyPolygon(ints, rule).Pixels(Window()), s, useMode);
}

// Takes one of three ways. Thin pens and wide undashed pens are turned into pixel runs by their
// own rasterisers, while wide dashed pens go through Qt's path stroker. In each case the result is
// filled with the pen's colour as a brush, under the pen mode.
void TPainterDevice::Stroke(const std::vector<QPointF>& pts, bool closed, const TDrawState& s)
{
    const TPenState& pen = s.Pen;
    if (pen.IsClear() || pts.empty())
        return;
    m_painter.setCompositionMode(CompositionForMode(s.Mode));
    if (pen.IsThin()) {
        const std::vector<QPoint> px = Pixels(pts, s.BrushOrigin);
        // The end pixel is drawn only for a geometric pen with a round or square cap; other thin
        // lines stop just before it.
        const bool includeLast = pen.Geometric && pen.EndCap != TPenEndCap::Flat;
        std::vector<QRect> runs;
        RasterizeThinLine(px, closed, includeLast, ThinDashes(pen.Style), Window(), runs);
        if (runs.empty())
            return;
        // No pen here, or Qt would add an outline around every run and thicken the line.
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(RgbColor(pen.Rgb));
        m_painter.drawRects(runs.data(), int(runs.size()));
        return;
    }
    const QList<qreal> dashes = WideDashes(pen.Style);
    // A dotted pen of width 5 repeats every 10 pixels, so it turns solid beyond 200000 pixels of
    // length.
    const bool dashed = !dashes.isEmpty() && DashCount(pts, closed, dashes, pen.Width) <= kMaxDashes;
    // Taken about the logical origin on the 1/64 grid, as thin lines and fills are.
    const QPointF ref(s.BrushOrigin);
    if (!dashed) {
        std::vector<QPointF> rel;
        rel.reserve(pts.size());
        for (const QPointF& p : pts)
            rel.push_back(OnGrid(p - ref));
        std::vector<QRect> runs;
        const TWidePen wide{pen.Width, pen.Join, pen.EndCap, kMiterLimit};
        // The points are relative to the origin, so the window is shifted by minus the origin to
        // match them; the origin is passed along as well because the runs are painted in device
        // pixels.
        RasterizeWideLine(rel, closed, wide, Window().translated(-s.BrushOrigin), s.BrushOrigin, runs);
        if (runs.empty())
            return;
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(RgbColor(pen.Rgb));
        m_painter.drawRects(runs.data(), int(runs.size()));
        return;
    }
    // Dashes are cut and outlined by Qt's stroker. Pixel (x, y) is the point (x, y); Qt
    // samples pixel centres, half a pixel further on. The outline is snapped to the
    // painter's own 1/64-pixel grid before it is moved onto the device, so that rounding
    // noise of the joins and caps, and the painter truncating negative and positive
    // coordinates differently, cannot flip edge pixels between repaints.
    QPainterPath path;
    path.moveTo(OnGrid(pts[0] - ref) + QPointF(0.5, 0.5));
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(OnGrid(pts[i] - ref) + QPointF(0.5, 0.5));
    if (closed)
        path.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(pen.Width);
    // Both tables follow the order of the pen's enums and are indexed without a check, so a new
    // cap or join needs an entry here.
    static constexpr std::array<Qt::PenCapStyle, 3> kCaps = {Qt::RoundCap, Qt::SquareCap, Qt::FlatCap};
    static constexpr std::array<Qt::PenJoinStyle, 3> kJoins = {Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
    stroker.setCapStyle(kCaps[size_t(pen.EndCap)]);
    stroker.setJoinStyle(kJoins[size_t(pen.Join)]);
    stroker.setMiterLimit(kMiterLimit);
    stroker.setDashPattern(dashes);
    QPainterPath outline = stroker.createStroke(path);
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        // Moves each point in place and leaves the element types alone, so curves remain curves.
        // The origin is added only after snapping, so the snapping does not depend on where the
        // drawing sits.
        outline.setElementPositionAt(i, pixel_grid::Snap(e.x) + ref.x(), pixel_grid::Snap(e.y) + ref.y());
    }
    // Caps and joins can make parts of the outline overlap; the odd-even rule would punch holes
    // there.
    outline.setFillRule(Qt::WindingFill);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(RgbColor(pen.Rgb));
    m_painter.drawPath(outline);
}

void TPainterDevice::Figure(const TFigureCall& c)
{
    switch (c.Kind) {
    case TFigureKind::Polyline:
        // A polyline is open and is only stroked; its Fill flag is not consulted.
        if (c.Stroke)
            Stroke(c.Points, false, c.State);
        break;
    case TFigureKind::Polygon:
        // The fill goes first so that the outline lies on top of it.
        if (c.Fill)
            FillPolygons({c.Points}, c.FillRule, c.State);
        if (c.Stroke)
            Stroke(c.Points, true, c.State);
        break;
    case TFigureKind::PolyBezier: {
        if (c.Points.empty())
            break;
        // One start point is followed by three points per curve: 7 points make two curves. One or
        // two points left over at the end are ignored, and a lone start point is stroked as a
        // single point.
        std::vector<QPointF> flat{c.Points[0]};
        for (size_t i = 1; i + 2 < c.Points.size(); i += 3)
            FlattenBezier(flat.back(), c.Points[i], c.Points[i + 1], c.Points[i + 2], kFlatness, flat);
        if (c.Stroke)
            Stroke(flat, false, c.State);
        break;
    }
    }
}

void TPainterDevice::Path(const TPathCall& c)
{
    const std::vector<TPolyline> figures = c.Path.Figures(kFlatness);
    if (c.Fill) {
        std::vector<std::vector<QPointF>> polys;
        // Open figures are filled too: only their points are passed on, and a polygon's last point
        // is joined to its first.
        for (const TPolyline& f : figures)
            polys.push_back(f.Points);
        FillPolygons(polys, c.FillRule, c.State);
    }
    // Each figure is stroked by itself, so that open and closed ones can be mixed in one path.
    if (c.Stroke)
        for (const TPolyline& f : figures)
            Stroke(f.Points, f.Closed, c.State);
}

void TPainterDevice::Fill(const TFillCall& c)
{
    // Tested here because FillPixels itself does not check for a clear brush.
    if (c.State.Brush.IsClear())
        return;
    FillPixels(c.Region.Pixels(Window()), c.State, c.UseMode);
}

void TPainterDevice::Bitmap(const TBitmapCall& c)
{
    if (c.Image.isNull() || c.Dest.width() == 0 || c.Dest.height() == 0)
        return;
    // QImage shares its pixels until written to, so this copy is cheap, and the colour key below
    // changes src without touching the caller's image.
    QImage src = c.Image;
    if (c.TransparentRgb) {
        src = src.convertToFormat(QImage::Format_ARGB32);
        // Alpha is masked off on both sides, so only red, green and blue decide a match. Matching
        // pixels become 0, fully transparent, and leave the destination as it was.
        const QRgb key = RgbColor(*c.TransparentRgb).rgb() & 0xFFFFFFu;
        for (int y = 0; y < src.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(src.scanLine(y));
            for (int x = 0; x < src.width(); ++x)
                if ((row[x] & 0xFFFFFFu) == key)
                    row[x] = 0;
        }
    }
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Scaling, rotation and fractional shifts are left to Qt. The transform is set between save
    // and restore because the rest of the class draws in device pixels.
    if (!IsIntegerTranslation(c.Transform)) {
        m_painter.save();
        m_painter.setTransform(c.Transform);
        m_painter.drawImage(QRectF(c.Dest), src);
        m_painter.restore();
        return;
    }
    // Device rectangle, mirrored when the destination runs backwards.
    const int dx = int(c.Transform.dx()), dy = int(c.Transform.dy());
    const bool flipX = c.Dest.width() < 0, flipY = c.Dest.height() < 0;
    // A negative size runs back from the start: left 100 with width -40 covers 60 to 99. The
    // rectangle is made positive here and the direction is remembered in flipX and flipY.
    const QRect dest = QRect(QPoint(std::min(c.Dest.left(), c.Dest.left() + c.Dest.width()) + dx,
                                    std::min(c.Dest.top(), c.Dest.top() + c.Dest.height()) + dy),
                             QSize(std::abs(c.Dest.width()), std::abs(c.Dest.height())));
    // At equal size and unmirrored there is nothing to resample.
    if (!flipX && !flipY && dest.size() == src.size()) {
        m_painter.drawImage(dest.topLeft(), src);
        return;
    }
    // Stretch by nearest pixel, computed for the visible pixels only: the same source pixel
    // lands on a device pixel however the drawing is cut, and a huge stretch costs no more
    // than the window.
    const QRect vis = dest.intersected(Window());
    if (vis.isEmpty())
        return;
    QImage part(vis.size(), src.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Both images use the same 32-bit layout so that pixels can be copied as whole QRgb values.
    // Alpha is kept where the source has it, which includes a colour key applied above.
    const QImage s32 = src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int64_t sw = s32.width(), sh = s32.height(), dw = dest.width(), dh = dest.height();
    // The source column for each visible column is worked out once and reused for every row.
    std::vector<int> cols(size_t(vis.width()));
    for (int x = 0; x < vis.width(); ++x) {
        // The index counts from the edge of the whole destination, not of the visible part, which
        // keeps the choice of source pixel independent of the clip. Mirroring counts from the
        // other end.
        int64_t i = vis.left() + x - dest.left();
        if (flipX)
            i = dw - 1 - i;
        // Maps the centre of a destination pixel to the source pixel it falls in. Stretching 4
        // columns to 8, index 3 gives 7 * 4 / 16 = 1 and index 7 gives 15 * 4 / 16 = 3. The 64-bit
        // products leave room for very large stretches.
        cols[size_t(x)] = int(std::min<int64_t>(((2 * i + 1) * sw) / (2 * dw), sw - 1));
    }
    for (int y = 0; y < vis.height(); ++y) {
        int64_t j = vis.top() + y - dest.top();
        if (flipY)
            j = dh - 1 - j;
        const int sy = int(std::min<int64_t>(((2 * j + 1) * sh) / (2 * dh), sh - 1));
        const auto* in = reinterpret_cast<const QRgb*>(s32.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < vis.width(); ++x)
            out[x] = in[cols[size_t(x)]];
    }
    // Only the visible part was built, so it is placed at the corner of that part rather than of
    // the full destination.
    m_painter.drawImage(vis.topLeft(), part);
}

} // namespace tarvok
