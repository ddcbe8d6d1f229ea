#include "platform/gdi/qt_text_measurer.h"

#include "platform/gdi/font_mapping.h"

#include <QTextLayout>
#include <algorithm>

namespace tarvok {

namespace {
constexpr qsizetype kCacheLimit = 256;
// Far more lines than a screen shows; a drawing that shows more starts the cache again.
constexpr qsizetype kLineCacheLimit = 1 << 15;
// The widths of the lines of a large drawing's texts: a text is measured when it is made
// (an import makes them all), and a paint of them all measures each twice again (its
// bounds, its place); a cache of fewer lines than the drawing has is emptied before any
// line is asked for again. A width is small, and the key shares the text with its shape.
constexpr qsizetype kWidthCacheLimit = 1 << 19;

} // namespace

TQtTextMeasurer::Key TQtTextMeasurer::KeyOf(const TLogFont& font)
{
    return Key{font.FaceName, font.Height, font.Width, font.Weight,
               uint32_t(font.Italic) | uint32_t(font.Underline) << 1 | uint32_t(font.StrikeOut) << 2
                   | uint32_t(font.Quality) << 8 | uint32_t(font.PitchAndFamily) << 16 | uint32_t(font.CharSet) << 24};
}

TQtTextMeasurer::Entry TQtTextMeasurer::LookupLocked(const Key& key, const TLogFont& font) const
{
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return it.value();
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    const QFont f = QFontFromLogFont(font, 0);
    Entry e{f, QFontMetrics(f)};
    m_cache.insert(key, e);
    return e;
}

TQtTextMeasurer::Entry TQtTextMeasurer::Lookup(const TLogFont& font) const
{
    const Key key = KeyOf(font);
    std::lock_guard lock(m_mutex);
    return LookupLocked(key, font);
}

TTextMetrics TQtTextMeasurer::Metrics(const TLogFont& font) const
{
    const Entry e = Lookup(font);
    TTextMetrics m;
    m.Ascent = e.Metrics.ascent();
    m.Descent = e.Metrics.descent();
    m.Height = m.Ascent + m.Descent;
    m.InternalLeading = std::max(0, m.Height - e.Font.pixelSize());
    m.AveCharWidth = e.Metrics.averageCharWidth();
    return m;
}

TSize TQtTextMeasurer::Extent(const TLogFont& font, const QString& text, int32_t charExtra) const
{
    LineKey key{KeyOf(font), text};
    TSize line;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_lines.constFind(key); it != m_lines.constEnd()) {
            line = it.value();
        } else {
            const Entry e = LookupLocked(key.Font, font);
            line = TSize{e.Metrics.horizontalAdvance(text), e.Metrics.ascent() + e.Metrics.descent()};
            if (m_lines.size() >= kWidthCacheLimit)
                m_lines.clear();
            m_lines.insert(std::move(key), line);
        }
    }
    const int64_t w = int64_t(line.cx) + int64_t(charExtra) * text.size();
    return TSize{int32_t(std::clamp<int64_t>(w, 0, INT32_MAX)), line.cy};
}

QPainterPath TQtTextMeasurer::Outline(const TLogFont& font, const QString& text, int32_t charExtra) const
{
    const Entry e = Lookup(font);
    QFont f = e.Font;
    if (charExtra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
    QPainterPath path;
    path.addText(QPointF(0, e.Metrics.ascent()), f, text);
    return path;
}

std::optional<QFont> TQtTextMeasurer::QtFont(const TLogFont& font, int32_t charExtra) const
{
    QFont f = Lookup(font).Font;
    if (charExtra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
    return f;
}

std::optional<QList<QGlyphRun>> TQtTextMeasurer::GlyphRuns(const TLogFont& font, const QString& text,
                                                            int32_t charExtra) const
{
    // Glyphs drawn as runs draw their underline and strike-out lines to other lengths than
    // drawn text does: such text is drawn as text.
    if (font.Underline || font.StrikeOut)
        return std::nullopt;
    RunKey key{{KeyOf(font), text}, charExtra};
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_runs.constFind(key); it != m_runs.constEnd())
            return it.value();
    }
    // One line, laid out as drawing the text lays it out, moved onto its baseline.
    QTextLayout layout(text, *QtFont(font, charExtra));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid() || layout.lineCount() != 1)
        return std::nullopt;
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> at = run.positions();
        for (QPointF& p : at)
            p.ry() -= line.ascent();
        run.setPositions(at);
    }
    std::lock_guard lock(m_mutex);
    if (m_runs.size() >= kLineCacheLimit)
        m_runs.clear();
    m_runs.insert(std::move(key), runs);
    return runs;
}

std::shared_ptr<const TTextMeasurer> DefaultTextMeasurer()
{
    static const std::shared_ptr<const TTextMeasurer> instance = std::make_shared<TQtTextMeasurer>();
    return instance;
}

} // namespace tarvok
