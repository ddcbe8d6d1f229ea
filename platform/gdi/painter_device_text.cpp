// Text on the raster backend. The painter blends a glyph that the device edge or a clip cuts
// differently from a whole one, so on a raster image a line of text that is cut is drawn
// into a tile holding every glyph that reaches the visible pixels whole, over a copy of the
// pixels beneath, and the tile is copied back. The glyph placement is taken about the
// logical origin on the 1/64 grid. Both make a partial repaint paint what a full one does.
#include "platform/gdi/painter_device.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/pixel_grid.h"
#include "platform/gdi/text_measurer.h"

#include <cmath>

namespace tarvok {

namespace {

QColor Rgb(uint32_t v) { return QColor(GetRValue(v), GetGValue(v), GetBValue(v)); }

// The text's transform with its translation taken about ref on the 1/64 grid.
QTransform Placed(const TTextCall& c)
{
    QTransform t;
    t.translate(c.At.x(), c.At.y());
    t.rotate(-c.Style.Font.Escapement / 10.0);
    const QTransform f = t * c.Transform;
    const QPoint ref = c.State.BrushOrigin;
    return QTransform(f.m11(), f.m12(), f.m21(), f.m22(), pixel_grid::Snap(f.dx() - ref.x()) + ref.x(),
                      pixel_grid::Snap(f.dy() - ref.y()) + ref.y());
}

void DrawGlyphs(QPainter& p, const TTextCall& c, const QTransform& placed)
{
    const TTextMeasurer& m = *c.Style.Measurer;
    p.setTransform(placed);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (const std::optional<QFont> font = m.QtFont(c.Style.Font, c.Style.CharExtra)) {
        const QPointF baseline(c.Shift.x(), c.Shift.y() + m.Metrics(c.Style.Font).Ascent);
        p.setPen(Rgb(c.Style.Rgb));
        // Kept glyphs only for pictures: a printer or a PDF is given the text itself.
        const bool picture = p.device() && p.device()->devType() == QInternal::Image;
        if (const auto runs = picture ? m.GlyphRuns(c.Style.Font, c.Text, c.Style.CharExtra) : std::nullopt) {
            for (const QGlyphRun& run : *runs)
                p.drawGlyphRun(baseline, run);
        } else {
            p.setFont(*font);
            p.drawText(baseline, c.Text);
        }
    } else {
        p.fillPath(m.Outline(c.Style.Font, c.Text, c.Style.CharExtra).translated(c.Shift), Rgb(c.Style.Rgb));
    }
}

} // namespace

void TPainterDevice::Text(const TTextCall& c)
{
    if (c.Text.isEmpty() || !c.Style.Measurer)
        return;
    const TTextMeasurer& m = *c.Style.Measurer;
    const QTransform placed = Placed(c);
    const TSize ext = m.Extent(c.Style.Font, c.Text, c.Style.CharExtra);
    const QRectF cell(c.Shift.x(), c.Shift.y(), ext.cx, ext.cy);
    if (c.Style.BkMode == TBkMode::Opaque) {
        // The cell by the exact polygon rules, so its edge pixels do not depend on the cut.
        const QPolygonF corners = placed.map(QPolygonF(cell));
        TDrawState bk = c.State;
        bk.Brush = TBrushState{};
        bk.Brush.Rgb = c.Style.BkRgb;
        bk.Brush.Style = TBrushStyle::bsSolid;
        FillPolygons({std::vector<QPointF>(corners.begin(), corners.begin() + 4)}, TFillRule::Alternate, bk, false);
    }
    // Where glyphs may reach: the cell grown by a line height for overhangs and accents.
    const double h = std::max(ext.cy, 1);
    const QRectF limit(-kMaxCoordinate, -kMaxCoordinate, 2.0 * kMaxCoordinate, 2.0 * kMaxCoordinate);
    const QRect reach = placed.mapRect(cell.adjusted(-h, -h, h, h)).intersected(limit).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect window = Window();
    if (!reach.intersects(window))
        return;
    auto* image = m_painter.device() && m_painter.device()->devType() == QInternal::Image
                      ? static_cast<QImage*>(m_painter.device())
                      : nullptr;
    if (!image || (!m_clip && window.contains(reach))) {
        m_painter.save();
        DrawGlyphs(m_painter, c, placed);
        m_painter.restore();
        return;
    }
    // The tile: the visible pixels grown by more than a glyph's size, within reach.
    const double scale = std::sqrt(std::abs(placed.determinant()));
    const int margin = int(std::ceil(std::min(3 * h * scale, double(kMaxCoordinate)))) + 4;
    const QRect tileRect = reach.intersected(window.adjusted(-margin, -margin, margin, margin));
    QImage tile = image->copy(tileRect);
    {
        QPainter p(&tile);
        p.setRenderHint(QPainter::Antialiasing, false);
        DrawGlyphs(p, c, placed * QTransform::fromTranslate(-tileRect.left(), -tileRect.top()));
    }
    const QRect visible = tileRect.intersected(window);
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.drawImage(visible.topLeft(), tile, visible.translated(-tileRect.topLeft()));
    m_painter.restore();
}

} // namespace tarvok
