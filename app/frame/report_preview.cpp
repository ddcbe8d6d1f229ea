#include "app/frame/report_preview.h"

#include "app/frame/print_dialogs.h"
#include "app/frame/report_form.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvok {

TReportPreviewDlg::TReportPreviewDlg(TReportForm& report, QPrinter& printer, std::function<void()> print,
                                     std::function<void()> exportPdf, QWidget* parent)
    : QDialog(parent), FReport(report), FPrinter(printer), FPrint(std::move(print)), FExport(std::move(exportPdf))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    resize(900, 700);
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

    const auto add = [&](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    };
    add("PrintButton", QStringLiteral("Drukuj"), [this] { PrintClick(); });
    bar->addSeparator();
    add("ZoomInButton", QStringLiteral("Powiększ"), [this] { Preview->zoomIn(); });
    add("ZoomOutButton", QStringLiteral("Pomniejsz"), [this] { Preview->zoomOut(); });
    add("FitPageButton", QStringLiteral("Cała strona"), [this] { Preview->fitInView(); });
    add("FitWidthButton", QStringLiteral("Szerokość strony"), [this] { Preview->fitToWidth(); });
    bar->addSeparator();
    add("PageSetupButton", QStringLiteral("Ustawienia strony"), [this] { PageSetupClick(); });
    add("ExportButton", QStringLiteral("Eksport do PDF"), [this] { ExportClick(); });
    bar->addSeparator();
    add("CloseButton", QStringLiteral("Zamknij"), [this] { reject(); });
    // The report opens at zoom 1.
    Preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Preview->setZoomFactor(1.0);
}

void TReportPreviewDlg::Paint(QPrinter* printer)
{
    QPainter painter(printer);
    const int res = printer->resolution();
    FReport.PaintPage(painter, QRectF(QPointF(0, 0), printer->pageLayout().fullRectPixels(res).size()), res / 25.4);
}

void TReportPreviewDlg::PrintClick()
{
    if (FPrint)
        FPrint();
}

void TReportPreviewDlg::PageSetupClick()
{
    if (!CurrentPrintDialogs().PageSetup(this, FPrinter))
        return;
    const QPageLayout layout = FPrinter.pageLayout();
    TReportPage& page = FReport.PageView;
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    page.PaperWidth = paper.width();
    page.PaperHeight = paper.height();
    page.Landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    page.LeftMargin = m.left();
    page.TopMargin = m.top();
    page.RightMargin = m.right();
    page.BottomMargin = m.bottom();
    page.PaperSize = 0;
    FPrinter.setFullPage(true);
    FPrinter.setPageLayout(page.Layout());
    Preview->updatePreview();
}

void TReportPreviewDlg::ExportClick()
{
    if (FExport)
        FExport();
}

} // namespace tarvok
