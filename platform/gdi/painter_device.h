// The raster backend: executes canvas calls on a QPainter with antialiasing off. Thin
// lines, wide solid pens, polygon fills and regions are rasterised by our own exact rules
// (and handed to the painter as pixel runs), wide dashed pens by Qt's stroker; the pen mode becomes the raster
// operation, so XOR and not-XOR drawing work on raster images (QImage RGB32). Pixels do
// not depend on the window: a partial repaint paints what a full repaint paints there.
#pragma once

#include "platform/gdi/canvas_device.h"

#include <QPainter>

namespace tarvok {

// The raster operation of a pen mode.
QPainter::CompositionMode CompositionForMode(TPenMode mode);

class TPainterDevice : public TCanvasDevice {
public:
    // bounds: the device pixels the painter may draw on.
    TPainterDevice(QPainter& painter, const QRect& bounds);

    QRect Bounds() const override { return m_bounds; }
    void Execute(const TDeviceCall& call) override;
    // Forget what was set on the painter (after someone else used it).
    void Reset();

private:
    void Figure(const TFigureCall& c);
    void Path(const TPathCall& c);
    void Fill(const TFillCall& c);
    void Bitmap(const TBitmapCall& c);
    void Text(const TTextCall& c);

    void ApplyClip(const TDrawState& s);
    QRect Window() const;
    void FillPolygons(const std::vector<std::vector<QPointF>>& polys, TFillRule rule, const TDrawState& s,
                      bool useMode = true);
    void FillPixels(const QRegion& pixels, const TDrawState& s, bool useMode);
    void Stroke(const std::vector<QPointF>& pts, bool closed, const TDrawState& s);

    QPainter& m_painter;
    QRect m_bounds;
    std::shared_ptr<const TRegion> m_clip;   // held so that its address stays a valid key
    bool m_clipKnown = false;
    QRect m_clipBounds;
};

} // namespace tarvok
