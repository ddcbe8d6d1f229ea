#include "platform/sys/printer_info.h"

#include <cmath>

namespace tarvok {

namespace {
TFixedPrinterInfo gDefaultPrinter;
TPrinterInfo* gPrinter = nullptr;
} // namespace

TPrinterInfo& CurrentPrinterInfo() { return gPrinter ? *gPrinter : gDefaultPrinter; }

void SetCurrentPrinterInfo(TPrinterInfo* info) { gPrinter = info; }

int DeviceOffsetToMillimetres(int offset, int dpi)
{
    if (dpi <= 0)
        return 0;
    if (offset < 0)
        offset = 0;
    // Device units are 1/dpi inch; an inch is 25.4 mm.
    const double mm = double(offset) * 25.4 / double(dpi);
    return int(std::ceil(mm + 0.5));
}

} // namespace tarvok
