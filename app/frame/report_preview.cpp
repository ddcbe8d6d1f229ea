/*
 * Shows the prepared report page in a print preview widget and offers zooming, printing, export
 * and page setup. The constructor gives the printer the report's layout before the widget is built
 * on it, and the widget then calls back into Paint for the page. Paint records the scale it drew
 * for; zoom buttons and window resizes end in Rescaled, which compares that scale with the present
 * one. The report and the printer are held by reference and must outlive the dialog.
 */
#include "app/frame/report_preview.h"

#include "app/frame/print_dialogs.h"
#include "app/frame/report_form.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace tarvok {

TReportPreviewDlg::TReportPreviewDlg(TReportForm& report, QPrinter& printer, std::function<void()> print,
                                     std::function<void()> exportPdf, QWidget* parent)
    : QDialog(parent), FReport(report), FPrinter(printer), FPrint(std::move(print)), FExport(std::move(exportPdf))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    resize(900, 700);
    // Full-page mode puts the origin at the paper's corner, where Paint starts its paper
    // rectangle; PictureRect allows for the margins.
    FPrinter.setFullPage(true);
    FPrinter.setPageLayout(FReport.PageView.Layout());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    Preview = new QPrintPreviewWidget(&FPrinter, this);
    Preview->setObjectName(QStringLiteral("PreviewWidget"));
    layout->addWidget(Preview, 1);
    connect(Preview, &QPrintPreviewWidget::paintRequested, this, &TReportPreviewDlg::Paint);

    // Captures the local bar by reference, so it is usable only within this constructor; the
    // handlers given to it capture just this and live on in their actions.
    const auto add = [&](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    };
    add("PrintButton", QStringLiteral("Drukuj"), [this] { PrintClick(); });
    bar->addSeparator();
    add("ZoomInButton", QStringLiteral("Powiększ"), [this] {
        Preview->zoomIn();
        Rescaled();
    });
    add("ZoomOutButton", QStringLiteral("Pomniejsz"), [this] {
        Preview->zoomOut();
        Rescaled();
    });
    add("FitPageButton", QStringLiteral("Cała strona"), [this] {
        Preview->fitInView();
        Rescaled();
    });
    add("FitWidthButton", QStringLiteral("Szerokość strony"), [this] {
        Preview->fitToWidth();
        Rescaled();
    });
    bar->addSeparator();
    add("PageSetupButton", QStringLiteral("Ustawienia strony"), [this] { PageSetupClick(); });
    add("ExportButton", QStringLiteral("Eksport do PDF"), [this] { ExportClick(); });
    bar->addSeparator();
    add("CloseButton", QStringLiteral("Zamknij"), [this] { reject(); });
    // The report opens at zoom 1.
    Preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Preview->setZoomFactor(1.0);
}

// The page is shown at a small fraction of the printer's pixels. Shrunk that far while it
// is drawn, the picture keeps only every few pixels, and its thin lines break up or vanish;
// shrunk beforehand by averaging, every line stays in view.
void TReportPreviewDlg::Paint(QPrinter* printer)
{
    QPainter painter(printer);
    const int res = printer->resolution();
    const QRectF paper(QPointF(0, 0), printer->pageLayout().fullRectPixels(res).size());
    // Recorded before the early return below, because Rescaled needs it whichever way the page was
    // drawn.
    FPaintedScale = ShownScale();
    const QRectF target = FReport.PictureRect(paper, res / 25.4);
    const QSize shown = (target.size() * FPaintedScale).toSize();
    // A target 3300 printer pixels wide at scale 0.25 is shown 825 pixels wide: a 4000-pixel
    // picture is shrunk first, while an 800-pixel one is painted directly.
    if (target.isEmpty() || shown.isEmpty() || shown.width() >= FReport.Picture.width()) {
        FReport.PaintPage(painter, paper, res / 25.4);
        return;
    }
    // The shrunk copy is reused until the shown size or the picture's cache key changes, so a
    // plain repaint does not scale again.
    if (FShown.size() != shown || FShownOf != FReport.Picture.cacheKey()) {
        FShown = FReport.Picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        FShownOf = FReport.Picture.cacheKey();
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, FShown);
}

// Screen pixels per printer pixel, as the preview widget scales its pages.
double TReportPreviewDlg::ShownScale() const
{
    const int printerDpi = FPrinter.logicalDpiY();
    if (printerDpi <= 0)
        return 1;
    // At zoom 1 on a 96 dpi screen, a 1200 dpi printer gives 96 / 1200 = 0.08; a device pixel
    // ratio of 2 doubles it to 0.16.
    return Preview->zoomFactor() * Preview->logicalDpiY() / printerDpi * Preview->devicePixelRatioF();
}

// The pages are painted for one scale; a zoom that changed it noticeably paints them again.
void TReportPreviewDlg::Rescaled()
{
    // FPaintedScale is 0 until the first paint, when there is nothing to renew. Going from 0.08 to
    // 0.081 is a 1.25% change and is ignored; 0.08 to 0.1 repaints.
    if (FPaintedScale > 0 && std::abs(ShownScale() / FPaintedScale - 1) > 0.02)
        Preview->updatePreview();
}

void TReportPreviewDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A fitted page takes its new zoom once the preview widget has its new size.
    QTimer::singleShot(0, this, [this] { Rescaled(); });
}

void TReportPreviewDlg::PrintClick()
{
    // Calling an empty std::function would throw, so a dialog made without this callback ignores
    // the click.
    if (FPrint)
        FPrint();
}

void TReportPreviewDlg::PageSetupClick()
{
    if (!CurrentPrintDialogs().PageSetup(this, FPrinter))
        return;
    const QPageLayout layout = FPrinter.pageLayout();
    TReportPage& page = FReport.PageView;
    // The full rectangle follows the orientation, so landscape A4 gives 297 by 210, as PaperWidth
    // and PaperHeight expect.
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    page.PaperWidth = paper.width();
    page.PaperHeight = paper.height();
    page.Landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    page.LeftMargin = m.left();
    page.TopMargin = m.top();
    page.RightMargin = m.right();
    page.BottomMargin = m.bottom();
    // The old code may not fit the new paper, as 9 for A4 would not after choosing A3; 0 is none
    // of the listed codes.
    page.PaperSize = 0;
    FPrinter.setFullPage(true);
    FPrinter.setPageLayout(page.Layout());
    // Paint takes the paper size from the printer, so the new layout has to be set before this
    // asks for the page again.
    Preview->updatePreview();
}

void TReportPreviewDlg::ExportClick()
{
    if (FExport)
        FExport();
}

} // namespace tarvok
