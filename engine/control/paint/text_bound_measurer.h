// Text widths no line can exceed, without shaping it: what the kept bounds of a drawing
// start from, so that a paint shapes the text of the trees it reaches and no other. Lines
// of characters whose glyphs are known to be narrower than the font's line height are
// given that height per character; any other line is measured by the real measurer.
#pragma once

#include "platform/gdi/text_measurer.h"

#include <memory>
#include <mutex>
#include <optional>

namespace tarvok {

class TTextBoundMeasurer : public TTextMeasurer {
public:
    explicit TTextBoundMeasurer(std::shared_ptr<const TTextMeasurer> AExact) : m_exact(std::move(AExact)) {}

    // The one for that measurer, kept for the process: a shape's kept text extents name the
    // measurer they came from, so its address must never serve another.
    static std::shared_ptr<const TTextMeasurer> For(const std::shared_ptr<const TTextMeasurer>& AExact);

    TTextMetrics Metrics(const TLogFont& font) const override;
    // At least the width the real measurer gives, and its height.
    TSize Extent(const TLogFont& font, const QString& text, int32_t charExtra) const override;
    QPainterPath Outline(const TLogFont& font, const QString& text, int32_t charExtra) const override
    {
        return m_exact->Outline(font, text, charExtra);
    }
    std::optional<QFont> QtFont(const TLogFont& font, int32_t charExtra) const override
    {
        return m_exact->QtFont(font, charExtra);
    }
    bool Estimates() const override { return true; }
    // What Extent gives for a line in a font of these metrics; none for a line it gives the
    // real measurer.
    static std::optional<TSize> BoundOf(const TTextMetrics& AMetrics, const QString& AText, int32_t ACharExtra);

private:
    std::shared_ptr<const TTextMeasurer> m_exact;
    // A drawing's texts share a few fonts: the last one's metrics spare a lookup per line.
    mutable std::mutex m_lock;
    mutable TLogFont m_lastFont;
    mutable TTextMetrics m_lastMetrics;
    mutable bool m_hasLast = false;
};

} // namespace tarvok
