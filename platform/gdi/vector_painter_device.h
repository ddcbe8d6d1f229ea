// The vector backend: executes canvas calls on a painter as what they are (lines, curves
// and outlines as strokes, fills as filled outlines, text as text, bitmaps as pictures), for
// painters that render on their own terms: a printer page or a PDF. Nothing is rasterised
// here, so a printer draws at its own resolution and a PDF keeps its lines and its text.
// Raster operations have no counterpart on such devices: a pen mode draws what it would
// leave on white paper (the pen's colour, its inverse, black, white or nothing).
#pragma once

#include "platform/gdi/canvas.h"
#include "platform/gdi/canvas_device.h"

#include <QPainter>
#include <memory>
#include <span>

namespace tarvok {

class TVectorPainterDevice : public TCanvasDevice {
public:
    // bounds: the device units of the painter that may be drawn (the painter's own
    // coordinates, with no transform of its own).
    TVectorPainterDevice(QPainter& painter, const QRect& bounds);

    QRect Bounds() const override { return m_bounds; }
    void Execute(const TDeviceCall& call) override;

private:
    void Figure(const TFigureCall& c);
    void Path(const TPathCall& c);
    void Fill(const TFillCall& c);
    void Bitmap(const TBitmapCall& c);
    void Text(const TTextCall& c);

    void ApplyClip(const TDrawState& s);
    void FillOutline(const QPainterPath& outline, const TDrawState& s, bool useMode);
    // A figure's fill, placed by the raster rules' pixel centres as its outline is.
    void FillFigure(const QPainterPath& outline, const TDrawState& s);
    void StrokeOutline(const QPainterPath& outline, const TDrawState& s);

    QPainter& m_painter;
    QRect m_bounds;
    std::shared_ptr<const TRegion> m_clip;
    bool m_clipKnown = false;
};

namespace detail {
struct TVectorPainterSurface {
    TVectorPainterSurface(QPainter& p, const QRect& bounds) : Surface(p, bounds) {}
    TVectorPainterDevice Surface;
};
} // namespace detail

// A canvas over a painter that someone else owns and that renders vectors itself.
class TVectorPainterCanvas : private detail::TVectorPainterSurface, public TCanvas {
public:
    TVectorPainterCanvas(QPainter& painter, const QRect& bounds);
};

// Whether the canvas draws through the vector backend. Such a device scales a picture
// itself (hand it the picture at its own size) and fills an outline itself (hand it the
// polygon, not the region's rows of pixels).
bool DrawsVectors(const TCanvas& canvas);

// The polygon's inside painted with the canvas brush in the pen mode, what FillRegion of
// the polygon's region paints, given to the device as the polygon.
void FillPolygonOutline(TCanvas& canvas, std::span<const TPoint> pts, TFillRule rule);

} // namespace tarvok
