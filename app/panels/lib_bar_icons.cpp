/*
 * Draws the library bar's pictures: LibBarIcon compares the name with four commands and hands
 * DrawnIcon the painting lambda of the one that matches. The lambdas copy the ink colour, so they
 * do not depend on the local variable. The two numbering pictures get their figures from Digit,
 * which leaves its font and pen set in the painter.
 */
#include "app/panels/lib_bar_icons.h"
#include "app/frame/command_names.h"
#include "app/panels/drawn_icon.h"

#include <QFont>
#include <QPainter>

namespace tarvok {

namespace {

void Digit(QPainter& p, const QRectF& box, const QString& text, const QColor& colour)
{
    QFont font(QStringLiteral("Arial"));
    // The height alone sets the size, cut to a whole number, so a box must be at least 1 high; the
    // width only centres the text.
    font.setPixelSize(int(box.height()));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QIcon LibBarIcon(const QString& name)
{
    const QColor ink(40, 60, 120);
    if (name == QLatin1String(cmd::LibViewIconsAction))
        return DrawnIcon([ink](QPainter& p) {
            // Four symbols in a grid.
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(200, 215, 245));
            for (const QPointF at : {QPointF(1.5, 1.5), QPointF(9.5, 1.5), QPointF(1.5, 9.5), QPointF(9.5, 9.5)})
                p.drawRect(QRectF(at, QSizeF(5, 5)));
        });
    if (name == QLatin1String(cmd::LibViewListAction))
        return DrawnIcon([ink](QPainter& p) {
            // Rows of a list, each a small symbol and its name.
            for (const double y : {2.5, 7.5, 12.5}) {
                // Set anew for each row, because the line below leaves a wider pen behind.
                p.setPen(QPen(ink, 1));
                p.setBrush(QColor(200, 215, 245));
                // Centred on y: for 7.5 the box runs from 6 to 9 and the line meets its middle.
                p.drawRect(QRectF(1.5, y - 1.5, 3, 3));
                p.setPen(QPen(ink, 1.5));
                p.drawLine(QPointF(7, y), QPointF(15, y));
            }
        });
    if (name == QLatin1String(cmd::SetSymbolInfoAction))
        return DrawnIcon([ink](QPainter& p) {
            // A symbol given its number.
            p.setPen(QPen(ink, 1.2));
            p.setBrush(QColor(255, 240, 190));
            p.drawEllipse(QRectF(1.5, 5.5, 9, 9));
            // Drawn last, as its box overlaps the circle's upper right part.
            Digit(p, QRectF(8, 0, 8, 9), QStringLiteral("1"), QColor(0, 120, 0));
        });
    if (name == QLatin1String(cmd::MeasCountingAction))
        return DrawnIcon([ink](QPainter& p) {
            // Numbers counted in order.
            Digit(p, QRectF(0, 0, 7, 8), QStringLiteral("1"), ink);
            // Each box is 4.5 further right and 4 lower than the one before, so the third ends at
            // (16, 16).
            Digit(p, QRectF(4.5, 4, 7, 8), QStringLiteral("2"), ink);
            Digit(p, QRectF(9, 8, 7, 8), QStringLiteral("3"), ink);
        });
    return QIcon();
}

} // namespace tarvok
