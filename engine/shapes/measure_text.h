// The measurement texts of closed shapes: an area in drawing units squared, written in the
// drawing's unit with its ratio and the screen's pixels per inch.
#pragma once

#include <QString>

namespace tarvok {

class TShapeHost;

// "Area=", the value right-aligned in nine characters with two decimals, and the unit
// suffix ("pixel(s)2", "mm2", "cm2", "dm2", "m2", "inch2"), with no blank before it.
QString AreaText(const TShapeHost& AHost, double UnitsSquared);

} // namespace tarvok
