#include "app/frame/ruler.h"

#include <QPainter>
#include <cmath>

namespace tarvok {

namespace {
// The drawing works at 96 pixels per inch at zoom 1.
constexpr double kPixelsPerCm = 96.0 / 2.54;
} // namespace

TRuler::TRuler(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), FOrientation(orientation)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    setFont(f);
}

void TRuler::SetScale(double v)
{
    if (!(v > 0) || v == FScale)
        return;
    FScale = v;
    update();
}

void TRuler::SetStart(int v)
{
    if (v == FStart)
        return;
    FStart = v;
    update();
}

void TRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    const bool horiz = FOrientation == Qt::Horizontal;
    const int length = horiz ? width() : height();
    const int depth = horiz ? height() : width();
    const double cm = kPixelsPerCm * FScale;
    // Millimetre ticks only when they stay apart.
    const int sub = cm >= 40 ? 10 : (cm >= 10 ? 2 : 1);
    const double step = cm / sub;
    const long first = long(std::floor(FStart / step));
    const long last = long(std::ceil((FStart + length) / step));
    // At most a few thousand ticks whatever the zoom.
    if (last - first > 20000)
        return;
    for (long i = first; i <= last; ++i) {
        const int at = int(std::lround(i * step)) - FStart;
        const bool whole = i % sub == 0;
        const int tick = whole ? depth / 2 : (sub == 10 && i % 5 == 0 ? depth / 3 : depth / 5);
        if (horiz)
            p.drawLine(at, depth - 1, at, depth - 1 - tick);
        else
            p.drawLine(depth - 1, at, depth - 1 - tick, at);
        if (whole) {
            const QString label = QString::number(i / sub);
            if (horiz)
                p.drawText(at + 2, depth / 2 - 2, label);
            else
                p.drawText(2, at + 10, label);
        }
    }
}

} // namespace tarvok
