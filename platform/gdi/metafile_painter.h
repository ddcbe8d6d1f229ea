// The metafile players' drawing surface over a QPainter (aliased, as the records were
// recorded for a surface without antialiasing).
#pragma once

#include "platform/gdi/metafile_target.h"

class QPainter;

namespace tarvok {

class TPainterMetafileTarget final : public TMetafileTarget {
public:
    explicit TPainterMetafileTarget(QPainter& painter);

    void DrawPath(const TMfDrawState& state, const QPainterPath& path, const TMfPen& pen,
                  const TMfBrush& brush) override;
    void DrawText(const TMfDrawState& state, const QPointF& reference, const QString& text,
                  const TMfTextStyle& style) override;
    void DrawImage(const TMfDrawState& state, const QRectF& target, const QImage& image,
                   const QRectF& source) override;

private:
    void Apply(const TMfDrawState& state);
    QPainter& m_painter;
};

} // namespace tarvok
