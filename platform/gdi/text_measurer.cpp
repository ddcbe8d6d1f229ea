/*
 * Measures text as a row of equal boxes, with no font lookup. Metrics, extent and outline take
 * their sizes from the same scaling step, so they agree with each other for any given font.
 */
#include "platform/gdi/text_measurer.h"

#include "platform/gdi/font_mapping.h"
#include "platform/gdi/rounding.h"

#include <cstdlib>

namespace tarvok {

int32_t TFixedTextMeasurer::Scaled(const TLogFont& font, int32_t v) const
{
    if (m_config.ReferenceHeight <= 0)
        return v;
    // Widened before abs, since INT32_MIN has no positive int32_t counterpart. With a reference of
    // 16, a font height of -32 turns a width of 10 into 20.
    const int32_t h = font.Height == 0 ? kDefaultCharHeight : int32_t(std::min<int64_t>(std::abs(int64_t(font.Height)), INT32_MAX));
    return Round(double(v) * h / m_config.ReferenceHeight);
}

TTextMetrics TFixedTextMeasurer::Metrics(const TLogFont& font) const
{
    TTextMetrics m;
    m.Height = Scaled(font, m_config.Height);
    m.Ascent = Scaled(font, m_config.Ascent);
    // Taken as the remainder, so rounding cannot make ascent and descent miss the height.
    m.Descent = m.Height - m.Ascent;
    m.AveCharWidth = Scaled(font, m_config.CharWidth);
    return m;
}

TSize TFixedTextMeasurer::Extent(const TLogFont& font, const QString& text, int32_t charExtra) const
{
    const int32_t w = (Scaled(font, m_config.CharWidth) + charExtra) * int32_t(text.size());
    // A negative charExtra can outweigh the character width.
    return TSize{w > 0 ? w : 0, Scaled(font, m_config.Height)};
}

QPainterPath TFixedTextMeasurer::Outline(const TLogFont& font, const QString& text, int32_t charExtra) const
{
    QPainterPath path;
    const int32_t w = Scaled(font, m_config.CharWidth), h = Scaled(font, m_config.Height);
    if (w < 3 || h < 3)
        return path;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A space advances without a box; the others are inset by one pixel on each side.
        if (!text[i].isSpace())
            path.addRect(QRectF(double(i * (w + charExtra) + 1), 1, w - 2, h - 2));
    }
    return path;
}

} // namespace tarvok
