// Text on the raster backend. The painter blends a glyph that the device edge or a clip cuts
// differently from a whole one, and it rounds a glyph's place from the device coordinates,
// whose last bits change with the device origin. So on a raster image text is drawn into
// tiles of a grid fixed to the logical origin, each over a copy of the pixels beneath, and
// the visible part of each is copied back: a tile is given the same transform and the same
// cut in every repaint, so a partial repaint paints what a full one does. Only tiles that
// reach the visible pixels are drawn, so memory follows the visible area, not the text.
#include "platform/gdi/painter_device.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/pixel_grid.h"
#include "platform/gdi/text_measurer.h"

#include <QRawFont>

#include <cmath>
#include <vector>

namespace tarvok {

namespace {

// The text's transform about the logical origin (the device point ref), its translation on
// the 1/64 grid: the same numbers whatever the device origin.
QTransform Placed(const TTextCall& c)
{
    QTransform t;
    t.translate(c.At.x(), c.At.y());
    t.rotate(-(c.Style.Font.Escapement / 10.0));
    const QTransform f = t * c.Transform;
    const QPoint ref = c.State.BrushOrigin;
    return QTransform(f.m11(), f.m12(), f.m21(), f.m22(), pixel_grid::Snap(f.dx() - ref.x()),
                      pixel_grid::Snap(f.dy() - ref.y()));
}

// The glyphs of a run that can reach the pixels of area under the transform, so that a
// tile of a huge text draws the few glyphs it shows; those that cannot reach it add
// nothing to its pixels.
QGlyphRun GlyphsReaching(const QGlyphRun& run, QPointF baseline, const QTransform& placed, const QRectF& area)
{
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    const double grow = 2 + font.pixelSize() / 8.0;
    QList<quint32> keptGlyphs;
    QList<QPointF> keptAt;
    for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
        const QRectF box = font.boundingRect(glyphs[i]).translated(baseline + at[i]).adjusted(-grow, -grow, grow, grow);
        if (placed.mapRect(box).intersects(area)) {
            keptGlyphs.push_back(glyphs[i]);
            keptAt.push_back(at[i]);
        }
    }
    if (keptGlyphs.size() == glyphs.size())
        return run;
    QGlyphRun kept = run;
    kept.setGlyphIndexes(keptGlyphs);
    kept.setPositions(keptAt);
    return kept;
}

// Whether any glyph of the text can reach area under the transform (text not drawn from
// kept glyphs always can).
bool Reaches(const TTextCall& c, const QTransform& placed, const QRectF& area)
{
    const TTextMeasurer& m = *c.Style.Measurer;
    if (!m.QtFont(c.Style.Font, c.Style.CharExtra))
        return true;
    const auto runs = m.GlyphRuns(c.Style.Font, c.Text, c.Style.CharExtra);
    if (!runs)
        return true;
    const QPointF baseline(c.Shift.x(), c.Shift.y() + m.Metrics(c.Style.Font).Ascent);
    for (const QGlyphRun& run : *runs)
        if (!GlyphsReaching(run, baseline, placed, area).glyphIndexes().isEmpty())
            return true;
    return false;
}

// Glyphs at least this tall on the device are filled as polygons by the exact rules, not
// antialiased: at this size an edge pixel is not seen, and the painter would blend and
// rasterise a window's worth of glyph once per tile. Decided by the text and its
// transform alone, so that every repaint draws a text the same way.
constexpr double kOutlinePixels = 256;

struct TGlyphOutline {
    QPainterPath Path;
    QRectF Box;
};

// The outlines of a large text drawn from kept glyphs, about its transform's origin; none
// for smaller text or text drawn otherwise.
std::vector<TGlyphOutline> LargeOutlines(const TTextCall& c, const QTransform& placed)
{
    std::vector<TGlyphOutline> out;
    const TTextMeasurer& m = *c.Style.Measurer;
    if (!m.QtFont(c.Style.Font, c.Style.CharExtra))
        return out;
    const auto runs = m.GlyphRuns(c.Style.Font, c.Text, c.Style.CharExtra);
    if (!runs || runs->isEmpty())
        return out;
    const double scale = std::sqrt(std::abs(placed.determinant()));
    if (runs->front().rawFont().pixelSize() * scale < kOutlinePixels)
        return out;
    const QPointF baseline(c.Shift.x(), c.Shift.y() + m.Metrics(c.Style.Font).Ascent);
    for (const QGlyphRun& run : *runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
            QPainterPath path = font.pathForGlyph(glyphs[i]).translated(baseline + at[i]);
            if (path.isEmpty())
                continue;
            const QRectF box = path.boundingRect();
            out.push_back({std::move(path), box});
        }
    }
    return out;
}

// area: the target pixels that are kept; glyphs that cannot reach them may be left out.
void DrawGlyphs(QPainter& p, const TTextCall& c, const QTransform& placed, const QRectF& area)
{
    const TTextMeasurer& m = *c.Style.Measurer;
    p.setTransform(placed);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (const std::optional<QFont> font = m.QtFont(c.Style.Font, c.Style.CharExtra)) {
        const QPointF baseline(c.Shift.x(), c.Shift.y() + m.Metrics(c.Style.Font).Ascent);
        p.setPen(RgbColor(c.Style.Rgb));
        // Kept glyphs only for pictures: a printer or a PDF is given the text itself.
        const bool picture = p.device() && p.device()->devType() == QInternal::Image;
        if (const auto runs = picture ? m.GlyphRuns(c.Style.Font, c.Text, c.Style.CharExtra) : std::nullopt) {
            for (const QGlyphRun& run : *runs) {
                const QGlyphRun reaching = GlyphsReaching(run, baseline, placed, area);
                if (!reaching.glyphIndexes().isEmpty())
                    p.drawGlyphRun(baseline, reaching);
            }
        } else {
            p.setFont(*font);
            p.drawText(baseline, c.Text);
        }
    } else {
        p.fillPath(m.Outline(c.Style.Font, c.Text, c.Style.CharExtra).translated(c.Shift), RgbColor(c.Style.Rgb));
    }
}

// The side of a tile: 1 MB of pixels at a time, few enough tiles over a window that text
// crossing many of them is not drawn too often.
constexpr int kTileSide = 512;

int TileFloor(int v) { return int(std::floor(double(v) / kTileSide)) * kTileSide; }

// A tile over memory each thread keeps for it (pixels of 32 bits), else a new image.
QImage ScratchTile(QSize size, QImage::Format format)
{
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return QImage(size, format);
    thread_local std::vector<uint32_t> pixels(size_t(kTileSide) * kTileSide);
    return QImage(reinterpret_cast<uchar*>(pixels.data()), size.width(), size.height(), size.width() * 4, format);
}

} // namespace

void TPainterDevice::Text(const TTextCall& c)
{
    if (c.Text.isEmpty() || !c.Style.Measurer)
        return;
    const TTextMeasurer& m = *c.Style.Measurer;
    const QPoint ref = c.State.BrushOrigin;
    const QTransform placed = Placed(c);
    const QTransform device = placed * QTransform::fromTranslate(ref.x(), ref.y());
    const TSize ext = m.Extent(c.Style.Font, c.Text, c.Style.CharExtra);
    const QRectF cell(c.Shift.x(), c.Shift.y(), ext.cx, ext.cy);
    if (c.Style.BkMode == TBkMode::Opaque) {
        // The cell by the exact polygon rules, so its edge pixels do not depend on the cut.
        const QPolygonF corners = device.map(QPolygonF(cell));
        TDrawState bk = c.State;
        bk.Brush = TBrushState{};
        bk.Brush.Rgb = c.Style.BkRgb;
        bk.Brush.Style = TBrushStyle::bsSolid;
        FillPolygons({std::vector<QPointF>(corners.begin(), corners.begin() + 4)}, TFillRule::Alternate, bk, false);
    }
    // Where glyphs may reach, about the logical origin: the cell grown by a line height for
    // overhangs and accents.
    const double h = std::max(ext.cy, 1);
    const QRectF limit(-kMaxCoordinate, -kMaxCoordinate, 2.0 * kMaxCoordinate, 2.0 * kMaxCoordinate);
    const QRect reach = placed.mapRect(cell.adjusted(-h, -h, h, h)).intersected(limit).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect window = Window().translated(-ref);
    const QRect shown = reach.intersected(window);
    if (shown.isEmpty())
        return;
    auto* image = m_painter.device() && m_painter.device()->devType() == QInternal::Image
                      ? static_cast<QImage*>(m_painter.device())
                      : nullptr;
    if (image) {
        if (const std::vector<TGlyphOutline> outlines = LargeOutlines(c, placed); !outlines.empty()) {
            std::vector<std::vector<QPointF>> polys;
            for (const TGlyphOutline& g : outlines) {
                if (!placed.mapRect(g.Box).adjusted(-2, -2, 2, 2).intersects(QRectF(window)))
                    continue;
                for (const QPolygonF& poly : g.Path.toSubpathPolygons(placed)) {
                    std::vector<QPointF> points;
                    points.reserve(size_t(poly.size()));
                    for (const QPointF& q : poly)
                        points.push_back(q + QPointF(ref));
                    polys.push_back(std::move(points));
                }
            }
            TDrawState fill = c.State;
            fill.Brush = TBrushState{};
            fill.Brush.Rgb = c.Style.Rgb;
            fill.Brush.Style = TBrushStyle::bsSolid;
            if (!polys.empty())
                FillPolygons(polys, TFillRule::Winding, fill, false);
            return;
        }
    }
    // Text wholly inside an uncut window is drawn straight: a tile over it would cut no
    // glyph and only move its pixels by whole steps.
    if (!image || (!m_clip && window.contains(reach))) {
        m_painter.save();
        DrawGlyphs(m_painter, c, device, QRectF(Window()));
        m_painter.restore();
        return;
    }
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int top = TileFloor(shown.top()); top <= shown.bottom(); top += kTileSide)
        for (int left = TileFloor(shown.left()); left <= shown.right(); left += kTileSide) {
            const QRect tileRect = QRect(left, top, kTileSide, kTileSide).intersected(reach);
            const QRect visible = tileRect.intersected(window);
            if (visible.isEmpty())
                continue;
            const QTransform onTile = placed * QTransform::fromTranslate(-tileRect.left(), -tileRect.top());
            const QRectF onTileArea(QPointF(0, 0), QSizeF(tileRect.size()));
            if (!Reaches(c, onTile, onTileArea))
                continue;
            // Pixels of the tile outside the window are not shown and do not change the
            // ones inside: only the visible ones are taken from beneath. The tile's memory
            // is kept from one text to the next.
            QImage tile = ScratchTile(tileRect.size(), image->format());
            {
                QPainter p(&tile);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(visible.topLeft() - tileRect.topLeft(), *image, visible.translated(ref));
                p.setRenderHint(QPainter::Antialiasing, false);
                DrawGlyphs(p, c, onTile, onTileArea);
            }
            m_painter.drawImage(visible.topLeft() + ref, tile, visible.translated(-tileRect.topLeft()));
        }
    m_painter.restore();
}

} // namespace tarvok
