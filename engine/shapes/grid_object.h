// Grid settings of a drawing control; the setters only store, the control repaints.
#pragma once

#include "platform/gdi/colors.h"

#include <cstdint>

namespace tarvok {

// Plain value holder for grid settings: each setter overwrites one field without checking its
// range or touching the others, and the defaulted comparison tells whether two sets differ.
enum class TGridType : uint8_t { gPixel, gLine, gNone };

class TGridObject {
public:
    TColor GridColor() const { return FGridColor; }
    double GridHeight() const { return FGridHeight; }
    uint8_t GridPenSize() const { return FGridPenSize; }
    bool GridInZoom() const { return FGridInZoom; }
    bool GridShow() const { return FGridShow; }
    TGridType GridType() const { return FGridType; }
    double GridWidth() const { return FGridWidth; }

    void SetGridColor(TColor v) { FGridColor = v; }
    void SetGridHeight(double v) { FGridHeight = v; }
    void SetGridPenSize(uint8_t v) { FGridPenSize = v; }
    void SetGridInZoom(bool v) { FGridInZoom = v; }
    void SetGridShow(bool v) { FGridShow = v; }
    void SetGridType(TGridType v) { FGridType = v; }
    void SetGridWidth(double v) { FGridWidth = v; }

    // Compares member by member, the doubles exactly: a width of 20.0 against 20.0001 makes the
    // objects unequal, and a NaN width or height makes an object unequal even to itself.
    bool operator==(const TGridObject&) const = default;

private:
    TColor FGridColor = clSilver;
    double FGridHeight = 20.0;
    uint8_t FGridPenSize = 1;
    bool FGridInZoom = false;
    // Stored independently of FGridType: setting the type to gNone leaves this true.
    bool FGridShow = true;
    TGridType FGridType = TGridType::gLine;
    double FGridWidth = 20.0;
};

} // namespace tarvok
