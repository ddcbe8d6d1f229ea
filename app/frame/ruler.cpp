#include "app/frame/ruler.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {
// The drawing works at 96 pixels per inch at zoom 1.
constexpr double kPixelsPerCm = 96.0 / 2.54;
// Free pixels at least between two numbers.
constexpr int kRulerLabelGap = 4;
// At most this many ticks whatever the zoom.
constexpr long kMaxRulerTicks = 20000;

// The centimetres a ruler of `length` pixels from `start` shows, one either side.
std::pair<long, long> RulerVisibleCm(double cm, int start, int length)
{
    return {long(std::floor(start / cm)) - 1, long(std::ceil((start + length) / cm)) + 1};
}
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

std::vector<TRulerLabel> TRuler::Labels() const
{
    std::vector<TRulerLabel> labels;
    const bool horiz = FOrientation == Qt::Horizontal;
    const int length = horiz ? width() : height();
    const int depth = horiz ? height() : width();
    const double cm = kPixelsPerCm * FScale;
    const auto [first, last] = RulerVisibleCm(cm, FStart, length);
    if (last - first > kMaxRulerTicks)
        return labels;
    const QFontMetrics fm(font());
    // The widest number is at one end of the range shown (the one furthest from 0).
    const int widest = std::max(fm.horizontalAdvance(QString::number(first)),
                                fm.horizontalAdvance(QString::number(last)));
    const int room = (horiz ? widest : fm.height()) + kRulerLabelGap;
    // Numbered every 1, 2, 5, 10, 20, 50... centimetres: the first that leaves the room.
    long every = 1;
    for (long decade = 1; every * cm < room && decade <= kMaxRulerTicks; decade *= 10)
        for (const long m : {1, 2, 5})
            if ((every = m * decade) * cm >= room)
                break;
    for (long i = first - (first % every + every) % every; i <= last; i += every) {
        const int at = int(std::lround(i * cm)) - FStart;
        TRulerLabel label;
        label.Cm = i;
        label.Text = QString::number(i);
        const int w = fm.horizontalAdvance(label.Text);
        label.Box = horiz ? QRect(at + 2, depth / 2 - 2 - fm.ascent(), w, fm.height())
                          : QRect(2, at + 1, w, fm.height());
        labels.push_back(std::move(label));
    }
    return labels;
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
    if (last - first > kMaxRulerTicks)
        return;
    for (long i = first; i <= last; ++i) {
        const int at = int(std::lround(i * step)) - FStart;
        const bool whole = i % sub == 0;
        const int tick = whole ? depth / 2 : (sub == 10 && i % 5 == 0 ? depth / 3 : depth / 5);
        if (horiz)
            p.drawLine(at, depth - 1, at, depth - 1 - tick);
        else
            p.drawLine(depth - 1, at, depth - 1 - tick, at);
    }
    for (const TRulerLabel& label : Labels())
        p.drawText(label.Box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.Text);
}

} // namespace tarvok
