// A path as the platform keeps it: points with a type each (move, line, Bézier, with a
// close-figure flag on the last point of a closed figure). A canvas records its figures
// into one while a path is open; the path can then be stroked, filled, flattened into
// straight segments, or read back point by point.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvok {

constexpr uint8_t PT_CLOSEFIGURE = 0x01;
constexpr uint8_t PT_LINETO = 0x02;
constexpr uint8_t PT_BEZIERTO = 0x04;
constexpr uint8_t PT_MOVETO = 0x06;

// Largest flattening error of curves, in device pixels.
constexpr double kFlatness = 0.25;

// One figure of a flattened path.
struct TPolyline {
    std::vector<QPointF> Points;
    bool Closed = false;
};

class TPath {
public:
    void Clear();
    bool IsEmpty() const { return m_points.empty(); }

    void MoveTo(QPointF p);
    // A line or curve with no figure open starts one at the current point.
    void LineTo(QPointF p);
    void BezierTo(QPointF c1, QPointF c2, QPointF p);
    // Marks the open figure closed; the next point starts a new figure.
    void CloseFigure();
    // Closes every figure of more than one point.
    void CloseAllFigures();

    void AddPolyline(std::span<const QPointF> pts);
    void AddPolygon(std::span<const QPointF> pts);
    // 1 + 3k points: a start and k (control, control, end) triples; extra points are ignored.
    void AddPolyBezier(std::span<const QPointF> pts);
    // Every subpath of a Qt path, mapped by the transform; closed subpaths stay closed.
    void AddQtPath(const QPainterPath& path, const QTransform& t);

    bool HasOpenFigure() const { return m_figureOpen; }
    QPointF LastPoint() const { return m_points.empty() ? QPointF() : m_points.back(); }

    // Curves replaced by straight segments no farther than tolerance from them.
    TPath Flattened(double tolerance = kFlatness) const;
    // The figures as polylines (curves flattened).
    std::vector<TPolyline> Figures(double tolerance = kFlatness) const;
    QPainterPath ToQPainterPath() const;
    QRectF BoundingRect() const;
    TPath Mapped(const QTransform& t) const;

    const std::vector<QPointF>& Points() const { return m_points; }
    const std::vector<uint8_t>& Types() const { return m_types; }

    friend bool operator==(const TPath&, const TPath&) = default;

private:
    std::vector<QPointF> m_points;
    std::vector<uint8_t> m_types;
    bool m_figureOpen = false;
};

// Appends the points of a cubic Bézier after p0 (p0 itself not included).
void FlattenBezier(QPointF p0, QPointF c1, QPointF c2, QPointF p3, double tolerance, std::vector<QPointF>& out);

// A path read back: integer points and their types.
struct TPathData {
    std::vector<TPoint> Points;
    std::vector<uint8_t> Types;
};

} // namespace tarvok
