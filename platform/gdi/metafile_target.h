// What the metafile players draw on. The players keep the device context (objects,
// mapping, clipping, current position) and reduce every record to these three calls, so
// pointing the players at another surface means implementing this interface once.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <optional>

namespace tarvok {

struct TMfPen {
    bool Visible = true;
    QColor Color = Qt::black;
    double Width = 0;   // logical units; 0 draws one device pixel wide
    Qt::PenStyle Style = Qt::SolidLine;
    Qt::PenCapStyle Cap = Qt::RoundCap;
    Qt::PenJoinStyle Join = Qt::RoundJoin;
};

struct TMfBrush {
    bool Visible = true;
    QColor Color = Qt::white;
    Qt::BrushStyle Style = Qt::SolidPattern;   // a hatch style, or TexturePattern with Pattern
    QImage Pattern;
    std::optional<QColor> HatchBackground;     // set at draw time when the background is opaque
};

struct TMfFont {
    QString Face;
    double Height = 0;      // logical units; negative: character height, positive: cell height
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    double Escapement = 0;  // tenths of a degree, counter-clockwise on the screen
};

// Text alignment bits as the records carry them.
constexpr uint32_t kTaRight = 2;
constexpr uint32_t kTaCenter = 6;
constexpr uint32_t kTaHorizontalMask = 6;
constexpr uint32_t kTaBottom = 8;
constexpr uint32_t kTaBaseline = 24;
constexpr uint32_t kTaVerticalMask = 24;

struct TMfTextStyle {
    TMfFont Font;
    QColor Color = Qt::black;
    uint32_t Align = 0;
    std::optional<QColor> Background;   // opaque background behind the characters
};

// Logical-to-output transform and the clip (in output pixels; none: no clipping).
struct TMfDrawState {
    QTransform Transform;
    std::optional<QPainterPath> Clip;
};

class TMetafileTarget {
public:
    virtual ~TMetafileTarget() = default;
    // `path` is in logical units and carries its fill rule; an invisible pen or brush skips
    // the stroke or the fill.
    virtual void DrawPath(const TMfDrawState& state, const QPainterPath& path, const TMfPen& pen,
                          const TMfBrush& brush) = 0;
    // `reference` in logical units; the font height scales with the transform, the text is
    // never mirrored.
    virtual void DrawText(const TMfDrawState& state, const QPointF& reference, const QString& text,
                          const TMfTextStyle& style) = 0;
    // `target` in logical units, `source` in the image's pixels; both normalised.
    virtual void DrawImage(const TMfDrawState& state, const QRectF& target, const QImage& image,
                           const QRectF& source) = 0;
};

} // namespace tarvok
