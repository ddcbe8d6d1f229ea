// The text measurer on the installed fonts (through the face mapping), with a small cache
// of fonts and their metrics, since painting measures the same few fonts over and over, and
// one of line widths: a paint measures each caption for its bounds, its place and its cell,
// and a zoom step back measures them all again at the zoom they had.
#pragma once

#include "platform/gdi/text_measurer.h"

#include <QFontMetrics>
#include <QHash>
#include <mutex>

namespace tarvok {

class TQtTextMeasurer : public TTextMeasurer {
public:
    TTextMetrics Metrics(const TLogFont& font) const override;
    TSize Extent(const TLogFont& font, const QString& text, int32_t charExtra) const override;
    QPainterPath Outline(const TLogFont& font, const QString& text, int32_t charExtra) const override;
    std::optional<QFont> QtFont(const TLogFont& font, int32_t charExtra) const override;
    std::optional<QList<QGlyphRun>> GlyphRuns(const TLogFont& font, const QString& text, int32_t charExtra) const override;

private:
    struct Entry {
        QFont Font;
        QFontMetrics Metrics;
    };
    struct Key {
        QString Face;
        int32_t Height, Width, Weight;
        uint32_t Flags;   // italic, underline, strike-out, quality, pitch, charset
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.Face, k.Height, k.Width, k.Weight, k.Flags);
        }
    };
    struct LineKey {
        Key Font;
        QString Text;
        friend bool operator==(const LineKey&, const LineKey&) = default;
        friend size_t qHash(const LineKey& k, size_t seed = 0) { return qHashMulti(seed, k.Font, k.Text); }
    };
    struct RunKey {
        LineKey Line;
        int32_t Extra;
        friend bool operator==(const RunKey&, const RunKey&) = default;
        friend size_t qHash(const RunKey& k, size_t seed = 0) { return qHashMulti(seed, k.Line, k.Extra); }
    };
    static Key KeyOf(const TLogFont& font);
    Entry Lookup(const TLogFont& font) const;
    Entry LookupLocked(const Key& key, const TLogFont& font) const;

    mutable std::mutex m_mutex;
    mutable QHash<Key, Entry> m_cache;
    // Width without character spacing and height of each line measured lately.
    mutable QHash<LineKey, TSize> m_lines;
    // The glyphs of each line drawn lately: shaping is most of what drawing a short line
    // costs, and a paint draws the same captions as the one before.
    mutable QHash<RunKey, QList<QGlyphRun>> m_runs;
};

} // namespace tarvok
