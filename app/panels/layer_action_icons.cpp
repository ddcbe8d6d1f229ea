/*
 * Paints the layer pictures with plain QPainter calls. Each picture is a lambda handed to
 * DrawnIcon, and a command's picture is picked by comparing its name with the cmd constants in
 * turn. Pictures about a sheet call Sheet first and paint their sign over it, so the order of
 * calls is the stacking order. Sheet and Arrowhead leave their pen and brush set in the painter,
 * so the steps after them choose their own. The on/off command borrows LayerImage's open eye,
 * whatever the state of a layer.
 */
#include "app/panels/layer_action_icons.h"
#include "app/frame/command_names.h"
#include "app/panels/drawn_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tarvok {

namespace {

// A layer: a sheet lying flat in the lower part of the image.
void Sheet(QPainter& p)
{
    p.setPen(QPen(QColor(90, 70, 0), 1));
    p.setBrush(QColor(255, 225, 120));
    // Both long edges are 9.5 wide and the lower one is shifted 4.5 to the left, which makes the
    // sheet look as if it lies flat.
    p.drawPolygon(QPolygonF({QPointF(5.5, 9.5), QPointF(15, 9.5), QPointF(10.5, 14.5), QPointF(1, 14.5)}));
}

// Fills the triangle with the brush the caller has set, so that must be chosen before the call.
// The pen is gone afterwards: a later line needs a new one.
void Arrowhead(QPainter& p, QPointF tip, QPointF left, QPointF right)
{
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({tip, left, right}));
}

} // namespace

QIcon LayerImage(bool visible)
{
    return DrawnIcon([visible](QPainter& p) {
        const QColor eye = visible ? QColor(0, 90, 0) : QColor(140, 140, 140);
        p.setPen(QPen(eye, 1.4));
        p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
        // Set after the outline, so that only the pupil gets this fill.
        p.setBrush(eye);
        p.drawEllipse(QRectF(6, 6, 4, 4));
        if (!visible) {
            p.setPen(QPen(QColor(180, 0, 0), 1.8));
            p.drawLine(2, 14, 14, 2);
        }
    });
}

QIcon LayerActionIcon(const QString& name)
{
    if (name == QLatin1String(cmd::LayersNewAction))
        return DrawnIcon([](QPainter& p) {
            Sheet(p);
            p.setPen(QPen(QColor(0, 130, 0), 2));
            p.drawLine(QPointF(11, 1), QPointF(11, 8));
            p.drawLine(QPointF(7.5, 4.5), QPointF(14.5, 4.5));
        });
    if (name == QLatin1String(cmd::LayersDeleteAction))
        return DrawnIcon([](QPainter& p) {
            Sheet(p);
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.drawLine(QPointF(8, 1.5), QPointF(14, 7.5));
            p.drawLine(QPointF(14, 1.5), QPointF(8, 7.5));
        });
    if (name == QLatin1String(cmd::LayersEditAction))
        return DrawnIcon([](QPainter& p) {
            Sheet(p);
            // A pencil writing on the sheet.
            p.setPen(QPen(QColor(30, 60, 160), 3, Qt::SolidLine, Qt::FlatCap));
            // The flat cap ends the shaft at (8.5, 7.5), close to the middle of the tip's base,
            // which is about as wide as the pen.
            p.drawLine(QPointF(14.5, 1.5), QPointF(8.5, 7.5));
            p.setBrush(Qt::black);
            Arrowhead(p, QPointF(6, 10), QPointF(7.2, 6.6), QPointF(9.4, 8.8));
        });
    if (name == QLatin1String(cmd::LayersOffOnAction))
        return LayerImage(true);
    if (name == QLatin1String(cmd::LayersRefreshAction))
        return DrawnIcon([](QPainter& p) {
            const QColor blue(30, 60, 160);
            p.setPen(QPen(blue, 1.8));
            p.setBrush(Qt::NoBrush);
            // Most of a circle, clockwise from the top, its end an arrowhead at the top.
            p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 300 * 16);
            p.setBrush(blue);
            Arrowhead(p, QPointF(12, 1), QPointF(13.5, 6.5), QPointF(8.5, 4.5));
        });
    if (name == QLatin1String(cmd::LayersOperateAllAction))
        // The current layer in front of another one.
        return DrawnIcon([](QPainter& p) {
            // A smoothed line one unit wide on whole coordinates would blur over two pixel rows;
            // without smoothing the edges stay sharp.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(Qt::black);
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(4, 1, 10, 8);
            p.setBrush(QColor(255, 220, 0));
            // Drawn second, so it covers the other sheet where they overlap, from x 4 to 11 and y
            // 6 to 9.
            p.drawRect(1, 6, 10, 8);
        });
    if (name == QLatin1String(cmd::LayersMoveToAction))
        return DrawnIcon([](QPainter& p) {
            Sheet(p);
            const QColor blue(30, 60, 160);
            p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::FlatCap));
            // The shaft ends at y 6, half a unit inside the head that starts at 5.5, so no gap
            // shows.
            p.drawLine(QPointF(8, 0.5), QPointF(8, 6));
            p.setBrush(blue);
            Arrowhead(p, QPointF(8, 10), QPointF(4.5, 5.5), QPointF(11.5, 5.5));
        });
    return {};
}

} // namespace tarvok
