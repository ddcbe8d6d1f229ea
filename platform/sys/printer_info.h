// What the drawing window needs to know of the current printer: where its printable area
// starts (in its own device units) and its resolution. Tests and machines without a printer
// use a fixed description.
#pragma once

namespace tarvok {

class TPrinterInfo {
public:
    virtual ~TPrinterInfo() = default;
    // Offset of the printable area from the paper's corner, device units.
    virtual int PhysicalOffsetX() const = 0;
    virtual int PhysicalOffsetY() const = 0;
    // Device units per inch along each axis.
    virtual int ResolutionX() const = 0;
    virtual int ResolutionY() const = 0;
};

// A printer with fixed facts; the default one has no offset.
class TFixedPrinterInfo : public TPrinterInfo {
public:
    TFixedPrinterInfo(int offsetX = 0, int offsetY = 0, int dpiX = 600, int dpiY = 600)
        : FOffsetX(offsetX), FOffsetY(offsetY), FDpiX(dpiX), FDpiY(dpiY) {}
    int PhysicalOffsetX() const override { return FOffsetX; }
    int PhysicalOffsetY() const override { return FOffsetY; }
    int ResolutionX() const override { return FDpiX; }
    int ResolutionY() const override { return FDpiY; }

private:
    int FOffsetX, FOffsetY, FDpiX, FDpiY;
};

// The printer the drawing windows ask; a fixed one with no offset until one is set.
TPrinterInfo& CurrentPrinterInfo();
void SetCurrentPrinterInfo(TPrinterInfo* info); // null: back to the default

// A page margin in whole millimetres from an offset in device units at `dpi` units per
// inch, half a millimetre added and rounded up. 0 for no resolution; a negative offset counts as none.
int DeviceOffsetToMillimetres(int offset, int dpi);

} // namespace tarvok
