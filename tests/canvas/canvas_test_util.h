// Small helpers of the canvas tests: pictures as text, and a busy background that makes
// any wrongly drawn pixel visible.
#pragma once

#include "platform/gdi/image_canvas.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <ostream>

namespace tarvok::test {

// One line per row: '.' white, '#' black, 'x' anything else.
inline QStringList Picture(const QImage& image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            row += p == 0xFFFFFF ? QLatin1Char('.') : p == 0 ? QLatin1Char('#') : QLatin1Char('x');
        }
        rows << row;
    }
    return rows;
}

// A background where every pixel differs from its neighbours.
inline QImage Noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    uint32_t v = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v = v * 1103515245u + 12345u;
            image.setPixel(x, y, 0xFF000000u | (v >> 8));
        }
    return image;
}

inline TImageCanvas WhiteCanvas(int w, int h)
{
    return TImageCanvas(w, h, clWhite);
}

} // namespace tarvok::test

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
