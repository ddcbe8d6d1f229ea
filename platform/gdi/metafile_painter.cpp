/*
 * Draws metafile figures, text and images through a QPainter that is held by reference and so has
 * to outlive the target. Each drawing call starts with Apply, which installs the clip and then the
 * logical transform, so it takes neither from the call before. Pens and fonts are built afresh
 * each time, because their size depends on the scale of the current transform. Text replaces that
 * transform with one of its own once its reference point is mapped.
 */
#include "platform/gdi/metafile_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

// The square root of the area factor gives one scale for both axes: 2 by 8 gives 4. The absolute
// value keeps a mirrored mapping, whose determinant is negative, from yielding NaN.
double TransformScale(const QTransform& t)
{
    return std::sqrt(std::fabs(t.determinant()));
}

QPen MakePen(const TMfPen& p, const QTransform& t)
{
    if (!p.Visible)
        return QPen(Qt::NoPen);
    QPen pen(p.Color);
    pen.setStyle(p.Style);
    pen.setCapStyle(p.Cap);
    pen.setJoinStyle(p.Join);
    // Anything thinner than a device pixel is drawn one pixel wide, as the recording surface did.
    if (p.Width * TransformScale(t) < 1.5) {
        // Being cosmetic keeps the pen at one pixel under any transform. A width of 3 at scale 0.4
        // is 1.2 pixels and lands here; at scale 0.5 it is 1.5 and keeps its width.
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(p.Width);
        pen.setCosmetic(false);
    }
    return pen;
}

QFont MakeFont(const TMfFont& f, double scale)
{
    QFont font(f.Face.isEmpty() ? QStringLiteral("Sans Serif") : f.Face);
    // Zero or a negative weight counts as unset and becomes 400; the clamp keeps the rest in the
    // range QFont accepts.
    font.setWeight(QFont::Weight(std::clamp(f.Weight <= 0 ? 400 : f.Weight, 1, 1000)));
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    double px = std::fabs(f.Height) * scale;
    if (f.Height == 0)
        px = 12;
    else if (f.Height > 0) {
        // A positive height is the whole cell; the font size is the character height inside it.
        QFont probe = font;
        // Measures at 100 pixels and scales by proportion: if the cell is 125 there, a wanted cell
        // of 50 gives a font size of 40.
        probe.setPixelSize(100);
        const QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        if (cell > 0)
            px = px * 100 / cell;
    }
    // The upper limit keeps the rounded value within int, the lower one keeps a tiny font from
    // reaching size 0, which QFont rejects.
    font.setPixelSize(std::max(1, int(std::lround(std::min(px, 100000.0)))));
    return font;
}

} // namespace

TPainterMetafileTarget::TPainterMetafileTarget(QPainter& painter)
    : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void TPainterMetafileTarget::Apply(const TMfDrawState& state)
{
    // QPainter reads a clip path through its current transform, so the identity must be set first
    // for a clip held in output pixels.
    m_painter.setTransform(QTransform());
    if (state.Clip)
        m_painter.setClipPath(*state.Clip);
    else
        m_painter.setClipping(false);
    m_painter.setTransform(state.Transform);
}

void TPainterMetafileTarget::DrawPath(const TMfDrawState& state, const QPainterPath& path, const TMfPen& pen,
                                      const TMfBrush& brush)
{
    Apply(state);
    if (brush.Visible) {
        // Qt leaves the gaps between hatch lines unpainted, so the background has to go down
        // before the hatch.
        if (brush.HatchBackground && brush.Style != Qt::SolidPattern && brush.Style != Qt::TexturePattern)
            m_painter.fillPath(path, *brush.HatchBackground);
        QBrush b = brush.Style == Qt::TexturePattern && !brush.Pattern.isNull() ? QBrush(brush.Pattern)
                                                                                : QBrush(brush.Color, brush.Style);
        m_painter.fillPath(path, b);
    }
    const QPen p = MakePen(pen, state.Transform);
    if (p.style() != Qt::NoPen)
        m_painter.strokePath(path, p);
}

void TPainterMetafileTarget::DrawText(const TMfDrawState& state, const QPointF& reference, const QString& text,
                                      const TMfTextStyle& style)
{
    if (text.isEmpty())
        return;
    Apply(state);
    // Text is laid out in output pixels at the mapped reference point, so a mapping that
    // flips an axis moves the text but never mirrors the glyphs.
    const QPointF at = state.Transform.map(reference);
    const QFont font = MakeFont(style.Font, TransformScale(state.Transform));
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(text);
    double x = 0;
    // Compare the whole masked field: centre (6) contains the bit of right (2), so a plain bit
    // test would confuse them.
    if ((style.Align & kTaHorizontalMask) == kTaCenter)
        x = -width / 2;
    else if ((style.Align & kTaHorizontalMask) == kTaRight)
        x = -width;
    double baseline = fm.ascent();
    if ((style.Align & kTaVerticalMask) == kTaBaseline)
        baseline = 0;
    else if ((style.Align & kTaVerticalMask) == kTaBottom)
        baseline = -fm.descent();
    QTransform local;
    local.translate(at.x(), at.y());
    // QPainter turns clockwise for positive angles, hence the minus: an escapement of 450 becomes
    // -45 degrees.
    local.rotate(-(style.Font.Escapement / 10.0));
    m_painter.setTransform(local);
    m_painter.setFont(font);
    if (style.Background)
        m_painter.fillRect(QRectF(x, baseline - fm.ascent(), width, fm.ascent() + fm.descent()), *style.Background);
    m_painter.setPen(style.Color);
    m_painter.drawText(QPointF(x, baseline), text);
}

void TPainterMetafileTarget::DrawImage(const TMfDrawState& state, const QRectF& target, const QImage& image,
                                       const QRectF& source)
{
    Apply(state);
    m_painter.drawImage(target, image, source);
}

} // namespace tarvok
