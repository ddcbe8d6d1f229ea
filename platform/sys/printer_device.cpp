/*
 * Gives a print run a painter, either on a QPrinter or on an image in memory. The caller sets the
 * orientation, calls BeginDoc, paints with the painter it returns and finishes with EndDoc. Each
 * device owns its painter, and a failed start leaves its reason in FError.
 */
#include "platform/sys/printer_device.h"

#include <QPageLayout>
#include <QPrinter>

#include <cmath>

namespace tarvok {

namespace {
// A point is 1/72 inch: 18 points at 600 dpi give 18 * 600 / 72 = 150 device units.
int PointsToDevice(qreal points, int dpi) { return int(std::lround(points * dpi / 72.0)); }
} // namespace

TQtPrinterDevice::TQtPrinterDevice(QPrinter& printer) : FPrinter(printer) { FPrinter.setFullPage(true); }

int TQtPrinterDevice::ResolutionX() const { return FPrinter.logicalDpiX(); }
int TQtPrinterDevice::ResolutionY() const { return FPrinter.logicalDpiY(); }

int TQtPrinterDevice::PhysicalOffsetX() const
{
    return PointsToDevice(FPrinter.pageLayout().minimumMargins().left(), ResolutionX());
}

int TQtPrinterDevice::PhysicalOffsetY() const
{
    return PointsToDevice(FPrinter.pageLayout().minimumMargins().top(), ResolutionY());
}

QSize TQtPrinterDevice::PaperPixels() const { return FPrinter.pageLayout().fullRectPixels(FPrinter.resolution()).size(); }

bool TQtPrinterDevice::Landscape() const { return FPrinter.pageLayout().orientation() == QPageLayout::Landscape; }

void TQtPrinterDevice::SetLandscape(bool landscape)
{
    FPrinter.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TQtPrinterDevice::Monochrome() const { return FPrinter.colorMode() == QPrinter::GrayScale; }

QPainter* TQtPrinterDevice::BeginDoc()
{
    FError.clear();
    // The printer belongs to the caller, who may have changed the mode since the constructor ran.
    // Full-page mode puts the painter's origin at the paper's corner.
    FPrinter.setFullPage(true);
    if (!FPainter.begin(&FPrinter)) {
        FError = QStringLiteral("Nie można rozpocząć wydruku na drukarce „%1”.").arg(FPrinter.printerName());
        return nullptr;
    }
    return &FPainter;
}

bool TQtPrinterDevice::EndDoc()
{
    // After a failed BeginDoc or a second EndDoc there is no document to end; FError is left as it
    // was.
    if (!FPainter.isActive())
        return false;
    const bool ok = FPainter.end();
    if (!ok || FPrinter.printerState() == QPrinter::Error) {
        FError = QStringLiteral("Drukarka zgłosiła błąd wydruku.");
        return false;
    }
    return true;
}

TImagePrinterDevice::TImagePrinterDevice(QSize paperPortrait, int dpiX, int dpiY, int offsetX, int offsetY)
    : FPaper(paperPortrait), FDpiX(dpiX), FDpiY(dpiY), FOffsetX(offsetX), FOffsetY(offsetY)
{
}

QPainter* TImagePrinterDevice::BeginDoc()
{
    FError.clear();
    // Tested before FPage is touched, so a refused start keeps the last page.
    if (FFailing) {
        FError = QStringLiteral("Nie można rozpocząć wydruku na drukarce.");
        return nullptr;
    }
    // The size is fixed here, so the orientation must be set before: a 100 x 200 sheet gives a 200
    // x 100 image in landscape.
    FPage = QImage(PaperPixels(), QImage::Format_RGB32);
    if (FPage.isNull()) {
        FError = QStringLiteral("Za mało pamięci na stronę wydruku.");
        return nullptr;
    }
    // A new QImage holds undefined pixels until it is filled.
    FPage.fill(Qt::white);
    if (!FPainter.begin(&FPage)) {
        FError = QStringLiteral("Nie można rozpocząć wydruku na drukarce.");
        return nullptr;
    }
    return &FPainter;
}

bool TImagePrinterDevice::EndDoc()
{
    if (!FPainter.isActive())
        return false;
    FPainter.end();
    ++FDocuments;
    return true;
}

} // namespace tarvok
