/*
 * Converts an area from squared drawing units to the drawing's unit and formats it as a labelled
 * text.
 */
#include "engine/shapes/measure_text.h"

#include "engine/shapes/shape_host.h"

namespace tarvok {

QString AreaText(const TShapeHost& AHost, double A)
{
    const double ratio = AHost.Ratio();
    // A PPI of zero or less falls back to 96, so the division below stays defined.
    const double ppi = AHost.PPI() > 0 ? AHost.PPI() : 96;
    // Drawing units are screen pixels at zoom 1, ratio times the real size.
    const double k = ratio * ratio / (ppi * ppi);
    // At ratio 1 and 96 pixels per inch, an area of 9216 is 1 square inch, hence 645.16 mm2.
    const double mm2 = k * A * 25.4 * 25.4;
    double value = 0;
    const char* suffix = "";
    switch (AHost.TheUNIT()) {
    case TUnits::pixel: value = A * ratio * ratio, suffix = "pixel(s)2"; break;
    case TUnits::mm: value = mm2, suffix = "mm2"; break;
    case TUnits::cm: value = mm2 / 100, suffix = "cm2"; break;
    case TUnits::dm: value = mm2 / 10000, suffix = "dm2"; break;
    case TUnits::m: value = mm2 / 1000000, suffix = "m2"; break;
    case TUnits::inch: value = k * A, suffix = "inch2"; break;
    }
    return QStringLiteral("Area=") + QString::asprintf("%9.2f", value) + QLatin1String(suffix);
}

} // namespace tarvok
