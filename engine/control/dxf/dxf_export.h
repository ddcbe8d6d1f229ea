// DXF export of a drawing: a HEADER naming the release, the code page and the extents (so
// that readers decode the Polish letters and map the picture upright), then every shape
// that has a DXF counterpart as LINE, POLYLINE, ARC, CIRCLE or TEXT entities on layer "0".
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tarvok {

class TMyCAD;

// Drawing pixels at 96 per inch to millimetres.
inline constexpr double kDxfPixelsPerMm = 96.0 / 25.4;

// A point in DXF units (millimetres, Y up).
struct TDxfPoint {
    double X = 0;
    double Y = 0;
};

// Radius and angles (degrees, counterclockwise) of the circular arc from P0 through P1 to
// P2 about Centre, all in DXF space. The arc DXF draws runs counterclockwise from start to
// end; the angles are chosen so that this sweep passes P1, whichever way the arc was drawn.
void GetRA1A2By3Points(TDxfPoint P0, TDxfPoint P1, double& EndAngle, double& StartAngle, double& Radius,
                       TDxfPoint Centre, TDxfPoint P2);

// The angle of P about C in degrees, in [-90, 270).
double DxfPointAngle(TDxfPoint P, TDxfPoint C);

struct TDxfExportResult {
    QByteArray Bytes;
    // Shapes of a written class that gave no entity (no points, zero size, a value that is
    // not a finite number).
    int Skipped = 0;
};

// Every shape class the export has a row for, by exact name, and whether it is written:
// a class without a DXF counterpart has a row that says so.
struct TDxfClassRow {
    QString Class;
    bool Written = false;
};
std::vector<TDxfClassRow> DxfExportClassRows();

// The whole file; texts as TEXT entities or, with TextOutlines, as polylines of their glyphs.
TDxfExportResult BuildDxf(TMyCAD& ACad, bool TextOutlines);

} // namespace tarvok
