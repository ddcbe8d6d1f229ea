// The report's preview window: the prepared page as it will print, with print, zoom, page
// setup and PDF export. The page setup changes the report's page (paper, orientation and
// margins) for this preview only; the next command takes them from the drawing again.
#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class QPrinter;
class QPrintPreviewWidget;

namespace tarvok {

class TReportForm;

class TReportPreviewDlg : public QDialog {
    Q_OBJECT
public:
    // print: prints the report (with its printer dialog); exportPdf: the quick export.
    TReportPreviewDlg(TReportForm& report, QPrinter& printer, std::function<void()> print,
                      std::function<void()> exportPdf, QWidget* parent = nullptr);

    QPrintPreviewWidget* Preview = nullptr;
    void PrintClick();
    void PageSetupClick();
    void ExportClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Paint(QPrinter* printer);
    double ShownScale() const;
    void Rescaled();
    TReportForm& FReport;
    QPrinter& FPrinter;
    std::function<void()> FPrint;
    std::function<void()> FExport;
    // The picture shrunk to the size the page is shown at, and the scale it was made for.
    QImage FShown;
    qint64 FShownOf = 0;
    double FPaintedScale = 0;
};

} // namespace tarvok
