/*
 * Takes the page measures, margins and document details from a drawing window, renders the drawing
 * into one picture, and puts that picture on a page of a PDF file or a printer. Prepare has to
 * succeed first, since both outputs read the page, picture and texts it leaves in the form. Both
 * use the same layout and the same painting method, differing only in resolution. Failures leave a
 * Polish text in LastError; an export stopped by the user is marked by a flag of its own.
 */
#include "app/frame/report_form.h"

#include "app/frame/cad_error_text.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/pdf_info.h"
#include "app/frame/settings.h"
#include "app/frame/title_block.h"
#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"
#include "platform/sys/file_writer.h"
#include "platform/sys/file_writer_device.h"

#include <QBuffer>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace tarvok {

namespace {

// Shows the wait cursor for the life of the object, so early returns restore it too. Both ends
// make the same test for a GUI application, because override cursors need one and each set must be
// matched by one restore.
struct TReportWaitCursor {
    TReportWaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TReportWaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

// The codes must agree with the cases in TReportPage::Layout. A style without its own code gets 9,
// and the layout is then found from the page's measures.
int PaperCode(TPageStyle style)
{
    switch (style) {
    case TPageStyle::A5: return 11;
    case TPageStyle::A4: return 9;
    case TPageStyle::A3: return 8;
    case TPageStyle::A2: return 66;
    default: return 9;
    }
}

QString Xml(const QString& text) { return text.toHtmlEscaped(); }

} // namespace

// Qt describes a sheet in its portrait form and turns it by the orientation, so the measures are
// swapped for landscape: a page 297 wide and 210 high becomes A4 turned on its side. The measures
// win over the paper code when the two disagree.
QPageLayout TReportPage::Layout() const
{
    const QSizeF portrait = Landscape ? QSizeF(PaperHeight, PaperWidth) : QSizeF(PaperWidth, PaperHeight);
    QPageSize size;
    switch (PaperSize) {
    case 11: size = QPageSize(QPageSize::A5); break;
    case 8: size = QPageSize(QPageSize::A3); break;
    case 66: size = QPageSize(QPageSize::A2); break;
    default: break;
    }
    // Paper code 9 stands for A4 and for every page without a code of its own.
    if (!size.isValid() || size.size(QPageSize::Millimeter) != portrait) {
        // A sheet that is not A4 becomes a custom size, for example 200 x 500 mm. ExactMatch keeps
        // Qt from replacing it with a standard size close to it.
        const QPageSize a4(QPageSize::A4);
        size = a4.size(QPageSize::Millimeter) == portrait ? a4
                                                          : QPageSize(portrait, QPageSize::Millimeter, QString(),
                                                                      QPageSize::ExactMatch);
    }
    QPageLayout layout(size, Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
    // With full page mode and no margins the origin is the corner of the sheet; the drawing's own
    // margins are applied in PictureRect.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// A dot counts only after the last slash of either kind: "a.b/plan" becomes "a.b/plan.pdf", while
// "a.b/plan.x" loses its ".x".
QString ChangeFileExt(const QString& path, const QString& ext)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + ext;
}

// Empty when the title block layer is missing or the shape named Title is not a text.
QString TitleBlockPdfTitle(const TMyCAD& cad)
{
    if (cad.GetLayerIdByName(kTitleBlockLayer) < 0)
        return QString();
    const auto* text = dynamic_cast<const TMyText*>(cad.GetShapeByName(QStringLiteral("Title")));
    if (!text)
        return QString();
    QString out;
    // The last line gets its line break too, so a title of one line still ends with one.
    for (const QString& line : text->Lines())
        out += line + QStringLiteral("\r\n");
    return out;
}

QByteArray PdfXmpMetadata(const TPdfExportSettings& s)
{
    // All four texts are passed in a single arg call, so a "%2" typed in the title is kept as text
    // and not filled with the author. Each is escaped first, because a bare "&" or "<" would make
    // the XML malformed.
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt></dc:description>\n"
        "   <xmp:CreatorTool>%4</xmp:CreatorTool>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>")
                            .arg(Xml(s.Title), Xml(s.Author), Xml(s.Subject), Xml(s.Creator));
    return xmp.toUtf8();
}

bool TReportForm::Prepare(TMDICADChild& child, const TSettings& settings)
{
    const TMyCAD& cad = child.Cad();
    PageView.PaperHeight = cad.PageHeight();
    PageView.PaperWidth = cad.PageWidth();
    PageView.PaperSize = PaperCode(cad.PageStyle());
    PageView.Landscape = cad.PageOrientation() == TPageOrientation::poLandscape;
    // Index 0 is the left or top margin and index 1 the right or bottom one.
    PageView.LeftMargin = child.PrinterOffsetX[0];
    PageView.RightMargin = child.PrinterOffsetX[1];
    PageView.TopMargin = child.PrinterOffsetY[0];
    PageView.BottomMargin = child.PrinterOffsetY[1];
    ReportName = QFileInfo(child.FileName).fileName();
    // Drops the picture of an earlier call before the new one is rendered.
    Picture = QImage();
    return frxReportBeforePrint(QStringLiteral("Picture"), child, settings);
}

bool TReportForm::frxReportBeforePrint(const QString& objectName, TMDICADChild& child, const TSettings& settings)
{
    // Only the object named Picture has work to do; other names succeed without touching anything.
    if (objectName != QLatin1String("Picture"))
        return true;
    const TReportWaitCursor wait;
    TMyCAD& cad = child.Cad();
    frxPDFExport.FileName = ChangeFileExt(child.FileName, QStringLiteral(".pdf"));
    frxPDFExport.Author = settings.UserName2;
    frxPDFExport.Creator = QStringLiteral("KELVARION");
    frxPDFExport.Title = TitleBlockPdfTitle(cad);
    if (!cad.PrintPreview(cad.VisibleLayerFilter(), settings.PreviewScale, Picture)) {
        LastError = QStringLiteral("Nie można przygotować wydruku rysunku. ") + PolishCadError(cad.LastFailure());
        return false;
    }
    LastError.clear();
    return true;
}

QRectF TReportForm::PictureRect(const QRectF& paper, double unitsPerMm) const
{
    QRectF area = paper.adjusted(PageView.LeftMargin * unitsPerMm, PageView.TopMargin * unitsPerMm,
                                 -PageView.RightMargin * unitsPerMm, -PageView.BottomMargin * unitsPerMm);
    // Margins that leave no room give the picture the whole sheet.
    if (!(area.width() > 0) || !(area.height() > 0))
        area = paper;
    if (Picture.isNull() || Picture.width() <= 0 || Picture.height() <= 0)
        return QRectF();
    const double k = std::min(area.width() / Picture.width(), area.height() / Picture.height());
    const QSizeF size(Picture.width() * k, Picture.height() * k);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void TReportForm::PaintPage(QPainter& painter, const QRectF& paper, double unitsPerMm) const
{
    const QRectF target = PictureRect(paper, unitsPerMm);
    if (target.isEmpty())
        return;
    // Without it the PDF writer stores the picture as a JPEG: blurred and several times larger.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, Picture);
}

bool TReportForm::WritePdf(QIODevice& out, const TExportProgress& progress)
{
    // Reports a step and asks whether to go on; without a callback the answer is yes. A refusal
    // sets only the flag and no error text, which lets the caller tell a cancel from a failure.
    const auto step = [&](int n, const QString& what) {
        if (!progress || progress(n, kExportSteps, what))
            return true;
        ExportCancelled = true;
        return false;
    };
    ExportCancelled = false;
    if (!step(0, QStringLiteral("Zapisywanie strony 1 z 1…")))
        return false;
    // The page goes to memory first: the author is set in the finished document.
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    {
        // The writer lives in this inner block so that it is finished and gone before the buffer's
        // bytes are taken.
        QPdfWriter writer(&page);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        writer.setTitle(frxPDFExport.Title);
        writer.setCreator(frxPDFExport.Creator);
        writer.setDocumentXmpMetadata(PdfXmpMetadata(frxPDFExport));
        const QPageLayout layout = PageView.Layout();
        // The layout has to be set before the painter begins, as that starts the first page.
        if (!writer.setPageLayout(layout)) {
            LastError = QStringLiteral("Rozmiar strony rysunku nie nadaje się do zapisu w pliku PDF.");
            return false;
        }
        QPainter painter;
        if (!painter.begin(&writer)) {
            LastError = QStringLiteral("Nie można rozpocząć zapisu pliku PDF.");
            return false;
        }
        // Resolution is in dots per inch and an inch is 25.4 mm, so 1200 dpi gives about 47.2
        // units per millimetre.
        const double unitsPerMm = writer.resolution() / 25.4;
        PaintPage(painter, QRectF(QPointF(0, 0), layout.fullRectPixels(writer.resolution()).size()), unitsPerMm);
        painter.end();
    }
    QByteArray pdf = page.buffer();
    page.close();
    if (!step(1, QStringLiteral("Zapisywanie informacji o dokumencie…")))
        return false;
    // The writer leaves the author out of the document information, where viewers read it,
    // and writes line breaks into the title that readers take for bare line feeds: the
    // library writes the three entries again from our own texts.
    QString reason;
    if (!SetPdfInfo(pdf,
                    {{"Title", frxPDFExport.Title}, {"Author", frxPDFExport.Author}, {"Creator", frxPDFExport.Creator}},
                    reason)) {
        LastError = QStringLiteral("Nie można zapisać informacji o dokumencie w pliku PDF: %1").arg(reason);
        return false;
    }
    if (!step(2, QStringLiteral("Zapisywanie pliku…")))
        return false;
    // A short count is a failure as well as -1, since a partly written PDF is of no use.
    if (out.write(pdf) != pdf.size()) {
        LastError = QStringLiteral("Nie można zapisać pliku PDF: %1").arg(out.errorString());
        return false;
    }
    return true;
}

// Opens the file, lets WritePdf fill it through a device, and commits it; a failure or a cancel in
// between ends in Cancel instead.
bool TReportForm::ExportPdf(const QString& path, const TExportProgress& progress)
{
    // Through the checked writer: the PDF writer ignores failed writes, and a full disk may
    // fail only the last buffered one, which a bare commit would not report.
    TFileWriter file(path);
    // Reads the file's reason at the moment of the call, so it is used before Cancel.
    const auto failed = [&] {
        LastError = QStringLiteral("Nie można zapisać pliku PDF „%1”: %2").arg(path, file.Reason());
        return false;
    };
    ExportCancelled = false;
    LastError.clear();
    if (!file.Open())
        return failed();
    TFileWriterDevice device(file);
    if (!WritePdf(device, progress)) {
        // A write the file refused is told with the file's own reason.
        if (!file.Error().isEmpty())
            failed();
        file.Cancel();
        return false;
    }
    if (!file.Commit())
        return failed();
    // The answer is ignored because the file is already committed and there is nothing left to
    // cancel.
    if (progress)
        progress(kExportSteps, kExportSteps, QStringLiteral("Zapisano plik „%1”.").arg(path));
    return true;
}

TReportPrintJob::TReportPrintJob(QPrinter& printer) : FPrinter(printer) {}

// Ends a job the caller has not finished; the result is then lost, so call Finish to learn it.
TReportPrintJob::~TReportPrintJob() { Finish(); }

// The first page starts the print job and later ones are added to it, so pages of different sizes
// can share one job.
bool TReportPrintJob::AddPage(const TReportForm& report)
{
    const QPageLayout layout = report.PageView.Layout();
    FPrinter.setFullPage(true);
    if (!FPainter.isActive()) {
        FPrinter.setPageLayout(layout);
        if (!FPainter.begin(&FPrinter)) {
            LastError = QStringLiteral("Nie można rozpocząć wydruku na drukarce „%1”.").arg(FPrinter.printerName());
            return false;
        }
    } else {
        // Set before newPage, because a layout takes effect from the next page and not on the one
        // already begun.
        FPrinter.setPageLayout(layout);
        if (!FPrinter.newPage()) {
            LastError = QStringLiteral("Drukarka nie przyjęła kolejnej strony.");
            return false;
        }
    }
    const int res = FPrinter.resolution();
    // Uses the layout the printer reports, which may differ from the one asked for.
    report.PaintPage(FPainter, QRectF(QPointF(0, 0), FPrinter.pageLayout().fullRectPixels(res).size()), res / 25.4);
    ++FPages;
    return true;
}

// With no active painter, as on a second call or after a failed start, it answers from the
// recorded error. Otherwise the painter is ended before the printer's state is read, since ending
// is what completes the job.
bool TReportPrintJob::Finish()
{
    if (!FPainter.isActive())
        return LastError.isEmpty();
    const bool ok = FPainter.end() && FPrinter.printerState() != QPrinter::Error;
    if (!ok)
        LastError = QStringLiteral("Drukarka zgłosiła błąd wydruku.");
    return ok;
}

} // namespace tarvok
