// The report that prints, previews and exports a drawing: one page the size of the drawing's
// page with its window's margins, holding one picture, the drawing rendered at the preview
// scale, fitted inside the margins and centred. The same preparation fills in what the PDF
// export writes (file name, title, author, creator, subject). A print job takes one page
// per prepared report, so print many writes all its drawings as pages of one job.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <functional>

class QIODevice;
class QPrinter;

namespace tarvok {

class TMDICADChild;
class TMyCAD;
class TSettings;

struct TReportPage {
    double PaperWidth = 297;   // millimetres, as the page lies
    double PaperHeight = 210;
    int PaperSize = 9;         // the report's paper code: 11 A5, 9 A4, 8 A3, 66 A2, else 9
    bool Landscape = true;
    double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0; // millimetres
    // Full page: the margins belong to the picture, not to the printer.
    QPageLayout Layout() const;
};

struct TPdfExportSettings {
    QString FileName;
    QString Author;
    QString Creator;
    QString Title;
    QString Subject = QStringLiteral("Rysunek TARVOK+");
};

// Told before each step of a PDF export: the step (from 0), how many steps there are and
// what is being done (Polish, for a progress window); false stops the export there.
using TExportProgress = std::function<bool(int step, int steps, const QString& what)>;

class TReportForm {
public:
    TReportPage PageView;
    TPdfExportSettings frxPDFExport;
    QString ReportName;
    QImage Picture;
    QString LastError; // Polish, for the user

    // Page settings from the drawing and its window, the report name, then the picture
    // (the before-print step). False, with LastError, when the picture cannot be made.
    bool Prepare(TMDICADChild& child, const TSettings& settings);
    // The before-print event of a report object: only "Picture" is filled in, from the
    // drawing of the window.
    bool frxReportBeforePrint(const QString& objectName, TMDICADChild& child, const TSettings& settings);

    // Where the picture goes on a sheet of `paper` device units at `unitsPerMm`.
    QRectF PictureRect(const QRectF& paper, double unitsPerMm) const;
    void PaintPage(QPainter& painter, const QRectF& paper, double unitsPerMm) const;
    // One PDF page, PDF 1.4, with the export settings (the author in the document
    // information too); false (LastError) on a write error. progress: see ExportPdf.
    bool WritePdf(QIODevice& out, const TExportProgress& progress = {});
    // Writes through a temporary file beside the target, so a failed or stopped export keeps
    // an old PDF. progress is told of the page, the document information and the file, and
    // may stop the export (then false, with ExportCancelled set and no LastError).
    bool ExportPdf(const QString& path, const TExportProgress& progress = {});
    bool ExportCancelled = false;
    static constexpr int kExportSteps = 3;
};

// The XMP packet of an exported PDF: title, author, subject and creator tool.
QByteArray PdfXmpMetadata(const TPdfExportSettings& settings);
// The PDF title from the title block: the lines of the text "Title" on the layer
// "Tabelka", each followed by CR LF; empty without either.
QString TitleBlockPdfTitle(const TMyCAD& cad);
// The path with its extension (after the last dot of the file name) replaced.
QString ChangeFileExt(const QString& path, const QString& ext);

class TReportPrintJob {
public:
    explicit TReportPrintJob(QPrinter& printer);
    ~TReportPrintJob();
    TReportPrintJob(const TReportPrintJob&) = delete;
    TReportPrintJob& operator=(const TReportPrintJob&) = delete;
    // The report's page as the next sheet; the first one starts the job.
    bool AddPage(const TReportForm& report);
    // Ends the job; false when the printer reported a failure.
    bool Finish();
    int Pages() const { return FPages; }
    QString LastError;

private:
    QPrinter& FPrinter;
    QPainter FPainter;
    int FPages = 0;
};

} // namespace tarvok
