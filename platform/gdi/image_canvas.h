// Canvases over raster surfaces: TImageCanvas owns a QImage (RGB32), the off-screen bitmap
// of painting and the picture of bitmap export; TPainterCanvas draws through a painter that
// someone else owns (a widget, a printer page).
#pragma once

#include "platform/gdi/canvas.h"
#include "platform/gdi/painter_device.h"

#include <QImage>
#include <QPainter>
#include <optional>

namespace tarvok {

namespace detail {

// Paints on its image through a painter that is opened at the first call and closed
// whenever the image is read, so that a copy of the image never changes afterwards.
class TImageDevice : public TCanvasDevice {
public:
    explicit TImageDevice(QImage image);
    ~TImageDevice() override;
    QRect Bounds() const override { return m_image.rect(); }
    void Execute(const TDeviceCall& call) override;
    const QImage& Image();
    void SetImage(QImage image);

private:
    void End();
    QImage m_image;
    QPainter m_painter;
    std::optional<TPainterDevice> m_device;
};

struct TImageSurface {
    explicit TImageSurface(QImage image) : Surface(std::move(image)) {}
    TImageDevice Surface;
};

struct TPainterSurface {
    TPainterSurface(QPainter& p, const QRect& bounds) : Surface(p, bounds) {}
    TPainterDevice Surface;
};

} // namespace detail

class TImageCanvas : private detail::TImageSurface, public TCanvas {
public:
    // A width x height RGB32 image filled with the colour.
    TImageCanvas(int width, int height, TColor fill = clWhite);
    // Paints on the given image (converted to RGB32).
    explicit TImageCanvas(QImage image);

    int Width() const;
    int Height() const;
    // The pixels painted so far.
    const QImage& Image() { return Surface.Image(); }
    // A new image of the size, filled with the colour; the canvas state stays.
    void SetSize(int width, int height, TColor fill = clWhite);
};

class TPainterCanvas : private detail::TPainterSurface, public TCanvas {
public:
    // bounds: the device pixels of the painter that may be drawn.
    TPainterCanvas(QPainter& painter, const QRect& bounds);
};

} // namespace tarvok
