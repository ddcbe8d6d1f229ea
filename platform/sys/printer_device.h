// The printer a print run paints on: its resolution, the offset of its printable area, the
// paper in device pixels, orientation, colour mode and a painter for one document. The
// painter works in paper coordinates (device pixels from the paper's corner), so what is
// drawn lands where it is meant on the sheet whatever the printer's unprintable margins.
// TQtPrinterDevice drives a QPrinter; TImagePrinterDevice paints a page into an image, for
// tests and for machines without a printer queue.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

class QPrinter;

namespace tarvok {

class TPrinterDevice {
public:
    virtual ~TPrinterDevice() = default;
    // Device units per inch along each axis.
    virtual int ResolutionX() const = 0;
    virtual int ResolutionY() const = 0;
    // Where the printable area starts on the paper, device units.
    virtual int PhysicalOffsetX() const = 0;
    virtual int PhysicalOffsetY() const = 0;
    // The whole sheet in device pixels, in the current orientation.
    virtual QSize PaperPixels() const = 0;
    virtual bool Landscape() const = 0;
    virtual void SetLandscape(bool landscape) = 0;
    virtual bool Monochrome() const = 0;
    // Starts a document of one page; null when the printer will not start (the reason in
    // LastError). The painter stays valid until EndDoc.
    virtual QPainter* BeginDoc() = 0;
    // Ends the document; false when the printer reported a failure.
    virtual bool EndDoc() = 0;
    virtual QString LastError() const = 0;
};

class TQtPrinterDevice : public TPrinterDevice {
public:
    // Sets the printer to full-page mode for the time it is used.
    explicit TQtPrinterDevice(QPrinter& printer);
    int ResolutionX() const override;
    int ResolutionY() const override;
    int PhysicalOffsetX() const override;
    int PhysicalOffsetY() const override;
    QSize PaperPixels() const override;
    bool Landscape() const override;
    void SetLandscape(bool landscape) override;
    bool Monochrome() const override;
    QPainter* BeginDoc() override;
    bool EndDoc() override;
    QString LastError() const override { return FError; }

private:
    QPrinter& FPrinter;
    QPainter FPainter;
    QString FError;
};

class TImagePrinterDevice : public TPrinterDevice {
public:
    // A sheet of paperPortrait pixels (portrait sides) at dpi, with the printable area
    // starting offsetX, offsetY pixels in.
    TImagePrinterDevice(QSize paperPortrait, int dpiX, int dpiY, int offsetX = 0, int offsetY = 0);
    int ResolutionX() const override { return FDpiX; }
    int ResolutionY() const override { return FDpiY; }
    int PhysicalOffsetX() const override { return FOffsetX; }
    int PhysicalOffsetY() const override { return FOffsetY; }
    QSize PaperPixels() const override { return FLandscape ? FPaper.transposed() : FPaper; }
    bool Landscape() const override { return FLandscape; }
    void SetLandscape(bool landscape) override { FLandscape = landscape; }
    bool Monochrome() const override { return FMonochrome; }
    void SetMonochrome(bool mono) { FMonochrome = mono; }
    // A printer that refuses to start, as a printer that is off or missing does.
    void SetFailing(bool failing) { FFailing = failing; }
    QPainter* BeginDoc() override;
    bool EndDoc() override;
    QString LastError() const override { return FError; }
    // The last page printed (white where nothing was drawn).
    const QImage& Page() const { return FPage; }
    int Documents() const { return FDocuments; }

private:
    QSize FPaper;
    int FDpiX, FDpiY, FOffsetX, FOffsetY;
    bool FLandscape = false;
    bool FMonochrome = false;
    bool FFailing = false;
    int FDocuments = 0;
    QImage FPage;
    QPainter FPainter;
    QString FError;
};

} // namespace tarvok
