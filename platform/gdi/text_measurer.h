// The one way text is measured and laid out: every text extent, metric, glyph outline and
// drawn text of a canvas comes from its measurer. The real measurer uses the installed
// fonts; tests give a canvas fixed metrics instead, so that layouts do not depend on fonts.
#pragma once

#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_types.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <memory>
#include <optional>

namespace tarvok {

class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;

    virtual TTextMetrics Metrics(const TLogFont& font) const = 0;
    // Unrotated width and height of one line; charExtra is added after every character.
    virtual TSize Extent(const TLogFont& font, const QString& text, int32_t charExtra) const = 0;
    // Glyph outlines of one unrotated line, the top-left of its cell at (0, 0).
    virtual QPainterPath Outline(const TLogFont& font, const QString& text, int32_t charExtra) const = 0;
    // The Qt font that draws what this measurer measures, or none when the measurer stands
    // for no real font (its outlines are filled instead).
    virtual std::optional<QFont> QtFont(const TLogFont& font, int32_t charExtra) const = 0;
    // Whether the extents are quick estimates (no shaping): what is measured with it is not
    // worth keeping per shape.
    virtual bool Estimates() const { return false; }
    // The glyphs QtFont draws for one unrotated line, placed about its baseline at (0, 0),
    // kept by a measurer that can keep them: drawn as they are, they paint what drawing the
    // text in QtFont at the baseline paints, without shaping it again. None (always for
    // underlined or struck-out text): draw the text.
    virtual std::optional<QList<QGlyphRun>> GlyphRuns(const TLogFont& font, const QString& text, int32_t charExtra) const
    {
        (void)font;
        (void)text;
        (void)charExtra;
        return std::nullopt;
    }
};

// The measurer on the installed fonts, shared by every canvas that is given no other.
std::shared_ptr<const TTextMeasurer> DefaultTextMeasurer();

// Every character is one box of the same size. With ReferenceHeight 0 the sizes are fixed;
// otherwise they scale with the font's character height (|Height|, the default 11 for 0),
// so that Height equal to ReferenceHeight gives the configured sizes.
class TFixedTextMeasurer : public TTextMeasurer {
public:
    struct Config {
        int32_t CharWidth = 10;
        int32_t Height = 16;
        int32_t Ascent = 13;
        int32_t ReferenceHeight = 0;
    };
    TFixedTextMeasurer() = default;
    explicit TFixedTextMeasurer(Config c) : m_config(c) {}

    TTextMetrics Metrics(const TLogFont& font) const override;
    TSize Extent(const TLogFont& font, const QString& text, int32_t charExtra) const override;
    QPainterPath Outline(const TLogFont& font, const QString& text, int32_t charExtra) const override;
    std::optional<QFont> QtFont(const TLogFont&, int32_t) const override { return std::nullopt; }

private:
    int32_t Scaled(const TLogFont& font, int32_t v) const;
    Config m_config;
};

} // namespace tarvok
