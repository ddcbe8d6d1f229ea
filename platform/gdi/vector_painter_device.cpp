#include "platform/gdi/vector_painter_device.h"

#include "platform/gdi/text_measurer.h"

#include <QPainterPath>
#include <array>

namespace tarvok {

namespace {

QColor Rgb(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

// What a pen mode leaves on paper, what lies beneath taken as white paper: some modes give
// the pen's colour, its inverse, black or white, and the rest leave the paper as it is.
enum class TOnPaper : uint8_t { Nothing, Source, Inverse, Black, White };

TOnPaper OnPaper(TPenMode mode)
{
    using enum TOnPaper;
    // Indexed by the pen mode.
    static constexpr std::array<TOnPaper, 16> kModes = {
        Black,    // pmBlack
        White,    // pmWhite
        Nothing,  // pmNop
        Black,    // pmNot
        Source,   // pmCopy
        Inverse,  // pmNotCopy
        Source,   // pmMergePenNot
        Black,    // pmMaskPenNot
        Nothing,  // pmMergeNotPen
        Inverse,  // pmMaskNotPen
        Nothing,  // pmMerge
        Black,    // pmNotMerge
        Source,   // pmMask
        Inverse,  // pmNotMask
        Inverse,  // pmXor
        Source,   // pmNotXor
    };
    const auto i = size_t(mode);
    return i < kModes.size() ? kModes[i] : Source;
}

// The colour the mode leaves, or none when it leaves the paper untouched.
std::optional<QColor> ModeColor(TPenMode mode, uint32_t rgb)
{
    switch (OnPaper(mode)) {
    case TOnPaper::Nothing: return std::nullopt;
    case TOnPaper::Inverse: return Rgb(~rgb & 0xFFFFFFu);
    case TOnPaper::Black: return QColor(Qt::black);
    case TOnPaper::White: return QColor(Qt::white);
    case TOnPaper::Source: break;
    }
    return Rgb(rgb);
}

// The dash steps of the raster backend: thin lines in device pixels, wide ones in pen widths.
QList<qreal> Dashes(TPenStyle s, bool thin)
{
    switch (s) {
    case TPenStyle::psDash: return thin ? QList<qreal>{18, 6} : QList<qreal>{3, 1};
    case TPenStyle::psDot: return thin ? QList<qreal>{3, 3} : QList<qreal>{1, 1};
    case TPenStyle::psDashDot: return thin ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1};
    case TPenStyle::psDashDotDot: return thin ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1};
    case TPenStyle::psAlternate: return {1, 1};
    default: return {};
    }
}

// How far a miter may reach from its corner, in pen widths: the platform's limit of 10
// widths measured across the corner.
constexpr double kMiterLimit = 5;

QPen PenOf(const TPenState& p, const QColor& colour)
{
    static constexpr std::array<Qt::PenCapStyle, 3> kCaps = {Qt::RoundCap, Qt::SquareCap, Qt::FlatCap};
    static constexpr std::array<Qt::PenJoinStyle, 3> kJoins = {Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
    const bool thin = p.IsThin();
    QPen pen(colour);
    pen.setCosmetic(false);
    // A thin pen is one device pixel, as on the raster backend: a printer's finest line.
    pen.setWidthF(thin ? 1.0 : p.Width);
    // A thin cosmetic line covers its pixels and stops at its end; a geometric pen keeps
    // its own cap.
    pen.setCapStyle(thin && !p.Geometric ? Qt::FlatCap : kCaps[size_t(p.EndCap) % kCaps.size()]);
    pen.setJoinStyle(thin ? Qt::MiterJoin : kJoins[size_t(p.Join) % kJoins.size()]);
    pen.setMiterLimit(kMiterLimit);
    const QList<qreal> dashes = Dashes(p.Style, thin);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

QBrush BrushOf(const TBrushState& b, const QColor& colour)
{
    if (b.Bitmap && !b.Bitmap->Empty())
        return QBrush(b.Bitmap->Image());
    static constexpr std::array<Qt::BrushStyle, 8> kStyles = {
        Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const auto i = size_t(b.Style);
    return QBrush(colour, i < kStyles.size() ? kStyles[i] : Qt::SolidPattern);
}

QPainterPath Outline(const std::vector<QPointF>& pts, bool closed)
{
    QPainterPath path;
    if (pts.empty())
        return path;
    path.moveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

Qt::FillRule QtRule(TFillRule r) { return r == TFillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill; }

// The raster rules take pixel (x, y) as the point (x, y) for lines and polygon fills; its
// square runs from there to (x + 1, y + 1), so the figure lies half a pixel further on.
const QTransform kPixelCentres = QTransform::fromTranslate(0.5, 0.5);

} // namespace

TVectorPainterDevice::TVectorPainterDevice(QPainter& painter, const QRect& bounds) : m_painter(painter), m_bounds(bounds)
{
    // A PDF or a printer smooths its own edges; asked to antialias, some print engines
    // paint the figure into a picture instead.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Pictures go to the device as they are: no JPEG re-encoding and no smoothing.
    m_painter.setRenderHint(QPainter::LosslessImageRendering, true);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.resetTransform();
}

void TVectorPainterDevice::Execute(const TDeviceCall& call)
{
    std::visit([this](const auto& c) {
        using T = std::decay_t<decltype(c)>;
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

void TVectorPainterDevice::ApplyClip(const TDrawState& s)
{
    if (m_clipKnown && s.Clip == m_clip)
        return;
    m_clip = s.Clip;
    m_clipKnown = true;
    m_painter.resetTransform();
    if (!m_clip)
        m_painter.setClipRegion(QRegion(), Qt::NoClip);
    else
        m_painter.setClipRegion(m_clip->Pixels(m_bounds));
}

void TVectorPainterDevice::FillOutline(const QPainterPath& outline, const TDrawState& s, bool useMode)
{
    if (s.Brush.IsClear() || outline.isEmpty())
        return;
    const std::optional<QColor> colour = useMode ? ModeColor(s.Mode, s.Brush.Rgb) : Rgb(s.Brush.Rgb);
    if (!colour)
        return;
    // A mode that turns the fill into one colour turns a pattern brush into that colour too.
    TBrushState brush = s.Brush;
    if (useMode && OnPaper(s.Mode) != TOnPaper::Source && OnPaper(s.Mode) != TOnPaper::Inverse)
        brush.Bitmap.reset();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(BrushOf(brush, *colour));
    m_painter.setBrushOrigin(s.BrushOrigin);
    m_painter.drawPath(outline);
}

void TVectorPainterDevice::FillFigure(const QPainterPath& outline, const TDrawState& s)
{
    FillOutline(kPixelCentres.map(outline), s, true);
}

void TVectorPainterDevice::StrokeOutline(const QPainterPath& outline, const TDrawState& s)
{
    if (s.Pen.IsClear() || outline.isEmpty())
        return;
    const std::optional<QColor> colour = ModeColor(s.Mode, s.Pen.Rgb);
    if (!colour)
        return;
    m_painter.setPen(PenOf(s.Pen, *colour));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(kPixelCentres.map(outline));
}

void TVectorPainterDevice::Figure(const TFigureCall& c)
{
    switch (c.Kind) {
    case TFigureKind::Polyline:
        if (c.Stroke)
            StrokeOutline(Outline(c.Points, false), c.State);
        break;
    case TFigureKind::Polygon: {
        QPainterPath path = Outline(c.Points, true);
        path.setFillRule(QtRule(c.FillRule));
        if (c.Fill)
            FillFigure(path, c.State);
        if (c.Stroke)
            StrokeOutline(path, c.State);
        break;
    }
    case TFigureKind::PolyBezier: {
        if (c.Points.empty() || !c.Stroke)
            break;
        QPainterPath path(c.Points[0]);
        for (size_t i = 1; i + 2 < c.Points.size(); i += 3)
            path.cubicTo(c.Points[i], c.Points[i + 1], c.Points[i + 2]);
        StrokeOutline(path, c.State);
        break;
    }
    }
}

void TVectorPainterDevice::Path(const TPathCall& c)
{
    QPainterPath path = c.Path.ToQPainterPath();
    path.setFillRule(QtRule(c.FillRule));
    if (c.Fill)
        FillFigure(path, c.State);
    if (c.Stroke)
        StrokeOutline(path, c.State);
}

void TVectorPainterDevice::Fill(const TFillCall& c)
{
    if (c.State.Brush.IsClear())
        return;
    const QRegion pixels = c.Region.Pixels(m_bounds);
    if (pixels.isEmpty())
        return;
    // One outline for the whole region, so that a viewer shows no seams between its rows.
    QPainterPath path;
    path.addRegion(pixels);
    FillOutline(path, c.State, c.UseMode);
}

void TVectorPainterDevice::Bitmap(const TBitmapCall& c)
{
    if (c.Image.isNull() || c.Dest.width() == 0 || c.Dest.height() == 0)
        return;
    QImage src = c.Image;
    if (c.TransparentRgb) {
        src = src.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = Rgb(*c.TransparentRgb).rgb() & 0xFFFFFFu;
        for (int y = 0; y < src.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(src.scanLine(y));
            for (int x = 0; x < src.width(); ++x)
                if ((row[x] & 0xFFFFFFu) == key)
                    row[x] = 0;
        }
    }
    const bool flipX = c.Dest.width() < 0, flipY = c.Dest.height() < 0;
    if (flipX || flipY)
        src = src.mirrored(flipX, flipY);
    const QRectF dest(QPointF(std::min(c.Dest.left(), c.Dest.left() + c.Dest.width()),
                              std::min(c.Dest.top(), c.Dest.top() + c.Dest.height())),
                      QSizeF(std::abs(c.Dest.width()), std::abs(c.Dest.height())));
    m_painter.save();
    m_painter.setTransform(c.Transform);
    m_painter.drawImage(dest, src);
    m_painter.restore();
}

void TVectorPainterDevice::Text(const TTextCall& c)
{
    if (c.Text.isEmpty() || !c.Style.Measurer)
        return;
    const TTextMeasurer& m = *c.Style.Measurer;
    QTransform placed;
    placed.translate(c.At.x(), c.At.y());
    placed.rotate(-(c.Style.Font.Escapement / 10.0));
    placed = placed * c.Transform;
    if (c.Style.BkMode == TBkMode::Opaque) {
        const TSize ext = m.Extent(c.Style.Font, c.Text, c.Style.CharExtra);
        QPainterPath cell;
        cell.addRect(QRectF(c.Shift.x(), c.Shift.y(), ext.cx, ext.cy));
        TDrawState bk = c.State;
        bk.Brush = TBrushState{};
        bk.Brush.Rgb = c.Style.BkRgb;
        FillOutline(placed.map(cell), bk, false);
    }
    m_painter.save();
    m_painter.setTransform(placed);
    const QColor colour = Rgb(c.Style.Rgb);
    if (const std::optional<QFont> font = m.QtFont(c.Style.Font, c.Style.CharExtra)) {
        // The text itself, so that the device renders its glyphs and a PDF keeps the words.
        m_painter.setFont(*font);
        m_painter.setPen(colour);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawText(QPointF(c.Shift.x(), c.Shift.y() + m.Metrics(c.Style.Font).Ascent), c.Text);
    } else {
        m_painter.fillPath(m.Outline(c.Style.Font, c.Text, c.Style.CharExtra).translated(c.Shift), colour);
    }
    m_painter.restore();
}

TVectorPainterCanvas::TVectorPainterCanvas(QPainter& painter, const QRect& bounds)
    : detail::TVectorPainterSurface(painter, bounds), TCanvas(Surface)
{
}

bool DrawsVectors(const TCanvas& canvas) { return dynamic_cast<const TVectorPainterCanvas*>(&canvas) != nullptr; }

void FillPolygonOutline(TCanvas& canvas, std::span<const TPoint> pts, TFillRule rule)
{
    TCanvasStateSaver saver(canvas);
    canvas.ReleaseGeometricPen();
    // A clear pen leaves the fill alone, in the brush and the pen mode as a region fill.
    canvas.Pen().SetStyle(TPenStyle::psClear);
    canvas.SetPolyFillMode(rule);
    canvas.Polygon(pts);
}

} // namespace tarvok
