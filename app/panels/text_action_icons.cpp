/*
 * Paints the pictures of the text formatting commands in code. TextActionIcon picks a helper by
 * command name, and each helper paints black strokes or a letter on a transparent pixmap from
 * Blank and returns it as an icon. All coordinates are pixels of a 16 by 16 square.
 */
#include "app/panels/text_action_icons.h"
#include "app/frame/command_names.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace tarvok {

namespace {

constexpr int kSize = 16;

QPixmap Blank()
{
    QPixmap pm(kSize, kSize);
    // A new pixmap has undefined content until it is filled; the transparent fill lets the button
    // behind show through.
    pm.fill(Qt::transparent);
    return pm;
}

QIcon Letter(const QString& text, bool bold, bool italic, bool underline)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    QFont f(QStringLiteral("Liberation Serif"));
    // A size in pixels keeps the letter fitting the fixed square whatever the screen's resolution.
    f.setPixelSize(14);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}

// Four text lines of the given lengths, aligned left, centred or right.
QIcon HorizontalLines(Qt::Alignment align)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(Qt::black);
    const int lengths[] = {12, 8, 12, 8};
    for (int i = 0; i < 4; ++i) {
        const int len = lengths[i];
        // Left starts at pixel 2 and right ends at pixel 13. A line of 8 therefore starts at 2, 6
        // or, centred, 4, while one of 12 fills pixels 2 to 13 in all three cases.
        const int x = align == Qt::AlignLeft ? 2 : align == Qt::AlignRight ? 14 - len : (kSize - len) / 2;
        // Both end points are painted, hence the - 1. The lines lie at heights 3, 6, 9 and 12.
        p.drawLine(x, 3 + 3 * i, x + len - 1, 3 + 3 * i);
    }
    return QIcon(pm);
}

// A frame with two text lines at its top, middle or bottom.
QIcon VerticalLines(int place)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(Qt::gray);
    // A one pixel outline reaches one pixel past the given size, to 14, which leaves a margin of
    // one pixel on every side.
    p.drawRect(1, 1, 13, 13);
    p.setPen(Qt::black);
    // The second line lies 2 below the first, so the lowest pair is at 10 and 12, still inside the
    // frame.
    const int top = place == 0 ? 3 : place == 1 ? 6 : 10;
    p.drawLine(4, top, 11, top);
    p.drawLine(5, top + 2, 10, top + 2);
    return QIcon(pm);
}

QIcon WrapArrow()
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(Qt::black);
    // A full line turns down at the right edge and runs back to an arrow head at (5, 8); the short
    // line at the bottom is the wrapped rest.
    p.drawLine(2, 3, 13, 3);
    p.drawLine(13, 3, 13, 8);
    p.drawLine(13, 8, 5, 8);
    p.drawLine(5, 8, 7, 6);
    p.drawLine(5, 8, 7, 10);
    p.drawLine(2, 12, 8, 12);
    return QIcon(pm);
}

} // namespace

QIcon TextActionIcon(const QString& name)
{
    if (name == QLatin1String(cmd::TextBoldAction))
        return Letter(QStringLiteral("B"), true, false, false);
    if (name == QLatin1String(cmd::TextItalicAction))
        return Letter(QStringLiteral("I"), false, true, false);
    if (name == QLatin1String(cmd::TextUnderlineAction))
        return Letter(QStringLiteral("U"), false, false, true);
    if (name == QLatin1String(cmd::TextHALeftAction))
        return HorizontalLines(Qt::AlignLeft);
    if (name == QLatin1String(cmd::TextHACenterAction))
        return HorizontalLines(Qt::AlignHCenter);
    if (name == QLatin1String(cmd::TextHARightAction))
        return HorizontalLines(Qt::AlignRight);
    if (name == QLatin1String(cmd::TextVATopAction))
        return VerticalLines(0);
    if (name == QLatin1String(cmd::TextVAMiddleAction))
        return VerticalLines(1);
    if (name == QLatin1String(cmd::TextVABottomAction))
        return VerticalLines(2);
    if (name == QLatin1String(cmd::TextWrapAction))
        return WrapArrow();
    if (name == QLatin1String(cmd::TextFontAction))
        return Letter(QStringLiteral("A"), false, false, false);
    // Any other name gives a null icon, which a caller can tell by isNull().
    return {};
}

} // namespace tarvok
