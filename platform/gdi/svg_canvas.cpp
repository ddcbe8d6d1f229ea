/*
 * Runs a paint callback on a canvas whose painter writes to an SVG generator backed by a byte
 * array, and returns that array.
 */
#include "platform/gdi/svg_canvas.h"

#include "platform/gdi/image_canvas.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace tarvok {

QByteArray RenderSvg(int Width, int Height, const std::function<void(TCanvas&)>& Paint, const QString& Title)
{
    if (Width <= 0 || Height <= 0)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(Width, Height));
    generator.setViewBox(QRect(0, 0, Width, Height));
    if (!Title.isEmpty())
        generator.setTitle(Title);
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    {
        // The block ends the canvas's life before the painter it draws on is ended.
        TPainterCanvas canvas(painter, QRect(0, 0, Width, Height));
        if (Paint)
            Paint(canvas);
    }
    // The generator completes the document when painting ends, so the bytes must not be returned
    // before this.
    painter.end();
    return bytes;
}

} // namespace tarvok
