// The text measurer on the installed fonts (through the face mapping), with a small cache
// of fonts and their metrics, since painting measures the same few fonts over and over.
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

private:
    struct Entry {
        QFont Font;
        QFontMetrics Metrics;
    };
    Entry Lookup(const TLogFont& font) const;

    mutable std::mutex m_mutex;
    mutable QHash<QString, Entry> m_cache;
};

} // namespace tarvok
