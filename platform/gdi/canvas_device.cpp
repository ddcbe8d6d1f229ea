/*
 * Works out which device pixels a call may touch, choosing the rule by the kind of call. The boxes
 * for figures, paths, bitmaps and text are padded and so may be larger than what is painted; a
 * region fill gives its exact bounds.
 */
#include "platform/gdi/canvas_device.h"

#include "platform/gdi/text_measurer.h"

#include <cmath>
#include <numbers>

namespace tarvok {

namespace {

QRect Grow(const QRectF& r, double pen)
{
    // For pen 5, m is 4, so a span of 10 to 20 becomes 6 to 25.
    const double m = std::ceil(pen / 2) + 1;
    return r.adjusted(-m, -m, m + 1, m + 1).toAlignedRect();
}

QRect PointsBounds(const std::vector<QPointF>& pts, double pen)
{
    return pts.empty() ? QRect() : Grow(PointsExtent(pts), pen);
}

} // namespace

QRectF PointsExtent(const std::vector<QPointF>& pts)
{
    if (pts.empty())
        return QRectF();
    double l = pts[0].x(), r = l, t = pts[0].y(), b = t;
    for (const QPointF& p : pts) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

QRect CallBounds(const TDeviceCall& call)
{
    struct Visitor {
        // Five times the width leaves room for joins and ends: width 2 gives a margin of 6, though
        // half the line is 1.
        QRect operator()(const TFigureCall& c) const { return PointsBounds(c.Points, c.State.Pen.Width * 5); }
        QRect operator()(const TPathCall& c) const { return Grow(c.Path.BoundingRect(), c.State.Pen.Width * 5); }
        QRect operator()(const TFillCall& c) const { return c.Region.Bounds().ToQRect(); }
        QRect operator()(const TBitmapCall& c) const { return c.Transform.mapRect(QRectF(c.Dest.normalized())).toAlignedRect().adjusted(-1, -1, 1, 1); }
        QRect operator()(const TTextCall& c) const
        {
            if (!c.Style.Measurer)
                return QRect();
            const TSize ext = c.Style.Measurer->Extent(c.Style.Font, c.Text, c.Style.CharExtra);
            QTransform t;
            t.translate(c.At.x(), c.At.y());
            // Escapement is in tenths of a degree counter-clockwise, while QTransform turns
            // clockwise with y pointing down: 900 becomes -90.
            t.rotate(-(c.Style.Font.Escapement / 10.0));
            return (t * c.Transform).mapRect(QRectF(c.Shift.x(), c.Shift.y(), ext.cx, ext.cy)).toAlignedRect().adjusted(-2, -2, 2, 2);
        }
    };
    return std::visit(Visitor{}, call);
}

} // namespace tarvok
