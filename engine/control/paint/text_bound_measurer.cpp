#include "engine/control/paint/text_bound_measurer.h"

#include <algorithm>
#include <map>

namespace tarvok {

namespace {
// Latin letters with their accents, digits and common punctuation: in any text font every
// such glyph advances less than the font's ascent plus descent. Tabs, other controls and
// other scripts (whose glyphs may come from a wider fallback font) are measured.
bool narrowGlyphs(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool narrow = (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0x24F) || (u >= 0x2010 && u <= 0x2027)
                            || u == 0x20AC;
        if (!narrow)
            return false;
    }
    return true;
}

// A line of such glyphs in a font of the metrics.
TSize narrowLineBound(const TTextMetrics& m, const QString& text, int32_t charExtra)
{
    // Twice the average width is there for measurers of wide fixed cells; two pixels for
    // the rounding of the sum of the advances and any kerning.
    const int64_t perChar = std::max<int64_t>(m.Height, 2 * int64_t(m.AveCharWidth));
    const int64_t w = int64_t(text.size()) * (perChar + charExtra) + 2;
    return TSize{int32_t(std::clamp<int64_t>(w, 0, INT32_MAX)), m.Height};
}
} // namespace

std::shared_ptr<const TTextMeasurer> TTextBoundMeasurer::For(const std::shared_ptr<const TTextMeasurer>& AExact)
{
    static std::mutex lock;
    // Holding the real measurers keeps their addresses from being reused as keys.
    static std::map<const TTextMeasurer*, std::pair<std::shared_ptr<const TTextMeasurer>, std::shared_ptr<const TTextMeasurer>>> made;
    const std::lock_guard hold(lock);
    auto& entry = made[AExact.get()];
    if (!entry.second) {
        entry.first = AExact;
        entry.second = std::make_shared<TTextBoundMeasurer>(AExact);
    }
    return entry.second;
}

TTextMetrics TTextBoundMeasurer::Metrics(const TLogFont& font) const
{
    {
        const std::lock_guard hold(m_lock);
        if (m_hasLast && m_lastFont == font)
            return m_lastMetrics;
    }
    const TTextMetrics m = m_exact->Metrics(font);
    const std::lock_guard hold(m_lock);
    m_lastFont = font;
    m_lastMetrics = m;
    m_hasLast = true;
    return m;
}

TSize TTextBoundMeasurer::Extent(const TLogFont& font, const QString& text, int32_t charExtra) const
{
    if (!narrowGlyphs(text))
        return m_exact->Extent(font, text, charExtra);
    return narrowLineBound(Metrics(font), text, charExtra);
}

std::optional<TSize> TTextBoundMeasurer::BoundOf(const TTextMetrics& m, const QString& text, int32_t charExtra)
{
    if (!narrowGlyphs(text))
        return std::nullopt;
    return narrowLineBound(m, text, charExtra);
}

} // namespace tarvok
