/*
 * Holds the property setters that do more than a plain store: they check the value, write a second
 * place or copy part by part. A refused value leaves the old one standing and nothing is reported,
 * so only the getter tells whether it took.
 */
#include "engine/control/mycad_props.h"

#include "engine/shapes/shape.h"

namespace tarvok {

void TMyCADProps::SetArrowAngle(int v)
{
    if (v >= 0 && v <= 359)
        FArrowAngle = v;
}

void TMyCADProps::SetArrowLength(int v)
{
    // Tested as int before the narrowing: 286 cut to eight bits would be 30 and pass.
    if (v >= 10 && v <= 80)
        FArrowLength = uint8_t(v);
}

void TMyCADProps::SetColorOfHot(TColor v)
{
    FColorOfHot = v;
    HotColor = v;
}

void TMyCADProps::SetGridOperation(const TGridObject& v)
{
    FGridOperation.SetGridColor(v.GridColor());
    FGridOperation.SetGridHeight(v.GridHeight());
    FGridOperation.SetGridWidth(v.GridWidth());
    FGridOperation.SetGridPenSize(v.GridPenSize());
    FGridOperation.SetGridShow(v.GridShow());
    FGridOperation.SetGridType(v.GridType());
}

void TMyCADProps::SetRotateConstraintDegree(int v)
{
    if (v >= 0)
        FRotateConstraintDegree = v;
}

void TMyCADProps::SetSnapPixels(uint8_t v)
{
    if (v < FGridOperation.GridWidth() && v < FGridOperation.GridHeight())
        FSnapPixels = v;
}

void TMyCADProps::SetPreZoom(double v)
{
    if (v != FPreZoom)
        FPreZoom = v;
}

} // namespace tarvok
