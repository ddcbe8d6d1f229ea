// The main window's print commands: print and preview through the report, print many,
// the report's PDF export, and the two older commands kept out of the menus (a direct print
// through the drawing control and the small preview window).
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/formats/file_types.h"

#include "app/frame/app_title.h"
#include "app/frame/cad_error_text.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/preview_form.h"
#include "app/frame/print_dialogs.h"
#include "app/frame/report_form.h"
#include "app/frame/report_preview.h"
#include "engine/control/mycad.h"
#include "platform/sys/printer_device.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>

namespace tarvok {

namespace {

// How long the status bar tells where an exported PDF went.
constexpr int kPdfMessageMs = 60000;

// Before printing the title block is rebuilt with its current texts and nothing covers it.
void RefreshTitleBlock(TMDICADChild& child)
{
    // The order matters: the texts are read from the block before it is built again, or changes
    // typed there would be lost. Bringing it to the front comes last, because it has to act on the
    // new block.
    child.ReadTitleBlockTexts();
    child.BuildTitleBlock();
    child.BringTitleBlockToFront();
}

} // namespace

// Preview and print share one handler and tell it by name which of them was called. The print many
// command has its own handler, which calls the shared one for each drawing with a third name.
void TMainForm::BindPrintActions()
{
    BindAction(cmd::PrintPreviewAction, [this] { PrintPreviewActionExecute(QString::fromLatin1(cmd::PrintPreviewAction)); });
    BindAction(cmd::FilePrintAction, [this] { PrintPreviewActionExecute(QString::fromLatin1(cmd::FilePrintAction)); });
    BindAction(cmd::FielPrintManyAction, [this] { FielPrintManyActionExecute(); });
    BindAction(cmd::FilePrintOLDAction, [this] { FilePrintOLDActionExecute(); });
    BindAction(cmd::PrintPreviewOLDAction, [this] { PrintPreviewOLDActionExecute(); });
}

// One report serves printing, preview and export. It holds the drawing of the last Prepare call,
// so Prepare has to succeed before the report is printed or exported.
TReportForm& TMainForm::ReportForm()
{
    if (!FReportForm)
        FReportForm = std::make_unique<TReportForm>();
    return *FReportForm;
}

// The printer is made at first use and kept, so what the user chose for one print is still set at
// the next.
QPrinter& TMainForm::Printer()
{
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

TPreviewForm& TMainForm::PreviewForm()
{
    if (!FPreviewForm)
        FPreviewForm = new TPreviewForm(this);
    return *FPreviewForm;
}

// Prints the report as it was last prepared, as a job of its own. If AddPage fails, Finish is not
// called, and the job's LastError is shown either way.
bool TMainForm::PrintReport(QPrinter& printer)
{
    TReportPrintJob job(printer);
    if (job.AddPage(ReportForm()) && job.Finish())
        return true;
    CurrentPrompter().ShowError(this, ApplicationTitle(), job.LastError);
    return false;
}

// Prepares the report from the active drawing and then lets senderName decide: print it, add it to
// the running print many job, or, for any other name, show the preview.
void TMainForm::PrintPreviewActionExecute(const QString& senderName)
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    // RefreshPropPanels skips a drawing window that is not Ready, so the panels stay still while
    // the title block is rebuilt and the report is in use.
    child->Ready = false;
    const QPointer<TMDICADChild> guarded(child);
    // Sets Ready again on every way out, early returns included. The window may be closed while a
    // dialog is up, hence the guarded pointer.
    const auto ready = qScopeGuard([guarded] {
        if (guarded)
            guarded->Ready = true;
    });
    RefreshTitleBlock(*child);
    TReportForm& report = ReportForm();
    if (!report.Prepare(*child, *Settings)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), report.LastError);
        return;
    }
    if (senderName == QLatin1String(cmd::FilePrintAction)) {
        if (CurrentPrintDialogs().ChoosePrinter(this, Printer(), false))
            PrintReport(Printer());
    } else if (senderName == QLatin1String(cmd::FielPrintManyAction)) {
        // The job pointer is set only while FielPrintManyActionExecute runs; without it nothing is
        // added. A page that fails is reported, and the caller goes on with the next drawing.
        if (FPrintManyJob && !FPrintManyJob->AddPage(report))
            CurrentPrompter().ShowError(this, ApplicationTitle(), FPrintManyJob->LastError);
    } else {
        // The preview lives on the stack and reads the shared report, so Run has to be finished
        // with it before this function returns. Its print button asks for the printer again at
        // each use.
        TReportPreviewDlg preview(
            report, Printer(),
            [this] {
                if (CurrentPrintDialogs().ChoosePrinter(this, Printer(), false))
                    PrintReport(Printer());
            },
            [this, guarded] {
                // The drawing window can be gone while the preview is still open; the export is
                // then skipped.
                if (guarded)
                    ExportReportPdf(*guarded);
            },
            this);
        CurrentPrintDialogs().Run(preview);
    }
}

// Writes the prepared report to a PDF and opens it. Returns true only once the file is saved; a
// refused question, a stopped export and an error all give false.
bool TMainForm::ExportReportPdf(TMDICADChild& child)
{
    TReportForm& report = ReportForm();
    QString path = report.frxPDFExport.FileName;
    bool replaceAsked = false;
    // A drawing without a file has no folder of its own: the PDF would land wherever the
    // program happens to run.
    if (!child.HasFileName || !QFileInfo(child.FileName).isAbsolute()) {
        TFileQuestion q;
        q.Save = true;
        q.Title = QStringLiteral("Eksport do PDF");
        q.Folder = LastFolder;
        // Only the name is taken from the report's path; the folder offered is LastFolder.
        q.FileName = QFileInfo(path).fileName();
        q.Filters = {QStringLiteral("PDF (*.pdf)")};
        const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
        if (!answer.Accepted || answer.Path.isEmpty())
            return false;
        path = answer.Path;
        // "plan" becomes "plan.pdf", while "plan.txt" has a suffix already and keeps it.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".pdf");
        replaceAsked = true;
    }
    if (!replaceAsked && QFileInfo::exists(path) &&
        !CurrentPrompter().AskYesNo(this, ApplicationTitle(),
                                    QStringLiteral("Plik „%1” już istnieje.\nCzy chcesz go zastąpić?").arg(path)))
        return false;
    // The page is written, the document information set and the file saved while a
    // progress window says which; it can stop the export, the old file then kept.
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    // When the preview is open it is the active modal widget, so the progress window belongs to it
    // and stays in front of it.
    QProgressDialog progress(over);
    progress.setObjectName(QStringLiteral("PdfExportProgress"));
    progress.setWindowTitle(QStringLiteral("Eksport do PDF"));
    progress.setLabelText(QStringLiteral("Przygotowanie eksportu do pliku „%1”…").arg(QFileInfo(path).fileName()));
    progress.setCancelButtonText(QStringLiteral("Anuluj"));
    progress.setWindowModality(Qt::WindowModal);
    // By default QProgressDialog resets and hides itself on reaching its maximum. With both
    // switched off, the last step stays readable until close() below.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Without this Qt holds the window back for a while and may not show a short export at all.
    progress.setMinimumDuration(0);
    progress.setRange(0, TReportForm::kExportSteps);
    progress.setValue(0);
    progress.show();
    // The steps block the event loop: the window is painted once it is on the screen, and
    // again at each step, or it would stay an empty frame until the export is over.
    QElapsedTimer mapped;
    mapped.start();
    // Waits until the window is exposed, handling events for up to 20 ms a turn. After about 500
    // ms the export goes ahead regardless, so a window that does not appear cannot hold it up.
    while (progress.windowHandle() && !progress.windowHandle()->isExposed() && mapped.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    progress.repaint();
    // Runs at each export step. The maximum is set before the value, so the value fits the range;
    // handling events lets a click on the cancel button arrive, and returning false then asks the
    // export to stop.
    const bool ok = report.ExportPdf(path, [&progress](int step, int steps, const QString& what) {
        progress.setMaximum(steps);
        progress.setLabelText(what);
        progress.setValue(step);
        QCoreApplication::processEvents();
        progress.repaint();
        return !progress.wasCanceled();
    });
    progress.close();
    const QString shown = QDir::toNativeSeparators(path);
    if (!ok) {
        // Stopping is the user's own choice, so it gets a status bar message for one minute and no
        // error box.
        if (report.ExportCancelled) {
            StatusBar->showMessage(QStringLiteral("Eksport do PDF przerwany; plik „%1” nie został zapisany.").arg(shown),
                                   kPdfMessageMs);
            return false;
        }
        CurrentPrompter().ShowError(this, ApplicationTitle(), report.LastError);
        return false;
    }
    StatusBar->showMessage(QStringLiteral("Zapisano plik PDF: %1").arg(shown), kPdfMessageMs);
    CurrentPrintDialogs().OpenDocument(path);
    return true;
}

// Prints several drawings as one job: each file is opened in a window, added as a page through
// PrintPreviewActionExecute and closed again, and Finish ends the job after the last one.
void TMainForm::FielPrintManyActionExecute()
{
    TFileQuestion q;
    q.Folder = LastFolder;
    q.FileName = QStringLiteral("*.tvd");
    q.Filters = {DrawingOpenFilter()};
    QStringList paths = CurrentPrompter().AskFileNames(this, q);
    // An answer made only of empty names counts as no choice, and the printer question is then not
    // asked.
    paths.removeAll(QString());
    if (paths.isEmpty() || !CurrentPrintDialogs().ChoosePrinter(this, Printer(), true))
        return;
    TReportPrintJob job(Printer());
    FPrintManyJob = &job;
    // The guard is declared after the job and so is destroyed first: the member is cleared before
    // the job it points to goes away.
    const auto done = qScopeGuard([this] { FPrintManyJob = nullptr; });
    for (const QString& path : paths) {
        const TOpenedDrawing opened = OpenDrawingWindow(path, false, TDrawingSource::File);
        // Only a drawing read from its file has that file's name.
        opened.Child->HasFileName = !opened.Refused;
        // The shared handler works on the active drawing window, not on opened.Child, so the
        // window just opened has to be the active one.
        if (ActiveCADChild())
            PrintPreviewActionExecute(QString::fromLatin1(cmd::FielPrintManyAction));
        // Every window this command opened goes again, also one whose file was refused.
        if (QWidget* sub = opened.Child->parentWidget()) {
            // Cleared first, so that closing finds no unsaved change. The parent is closed because
            // it is the frame around the drawing window.
            opened.Child->Modified = false;
            sub->close();
        }
    }
    if (!job.Finish())
        CurrentPrompter().ShowError(this, ApplicationTitle(), job.LastError);
    RefreshPropPanels();
}

// Prints through the drawing control, without the report. The printer is chosen before the active
// drawing is looked up, and the title block is refreshed before anything is printed.
void TMainForm::FilePrintOLDActionExecute()
{
    QPrinter& printer = Printer();
    if (!CurrentPrintDialogs().ChoosePrinter(this, printer, false))
        return;
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    RefreshTitleBlock(*child);
    TMyCAD& cad = child->Cad();
    const TMyCAD::TLayerFilter layers = cad.VisibleLayerFilter();
    const bool drawingLandscape = cad.PageOrientation() == TPageOrientation::poLandscape;
    const bool printerLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    const QString mismatch = QStringLiteral("Orientacja strony nie jest zgodna z orientacją drukarki.\n");
    // Asks only when the page and the printer differ. The answer can turn the printer but not the
    // drawing; after a "no" the print goes on with the orientations as they are.
    if (drawingLandscape && !printerLandscape) {
        if (CurrentPrompter().AskYesNo(this, ApplicationTitle(), mismatch + QStringLiteral("Czy zmieć orientację drukarki na poziomą?")))
            printer.setPageOrientation(QPageLayout::Landscape);
    } else if (!drawingLandscape && printerLandscape) {
        if (CurrentPrompter().AskYesNo(this, ApplicationTitle(), mismatch + QStringLiteral("Czy zmieć orientację drukarki na pionową?")))
            printer.setPageOrientation(QPageLayout::Portrait);
    }
    TQtPrinterDevice device(printer);
    // A device that reports a resolution of 0 would otherwise cause a division by zero in the
    // scale below.
    const double rx = std::max(device.ResolutionX(), 1), ry = std::max(device.ResolutionY(), 1);
    // The share of the sheet left between the unprintable edges, taken from the tighter direction.
    // With 4800 dots and an offset of 120 across, (4800 - 240) / 4800 is 0.95; with 6800 and 68
    // down it is 0.98, so 0.95 is used.
    double scale = std::min((rx - 2.0 * device.PhysicalOffsetX()) / rx, (ry - 2.0 * device.PhysicalOffsetY()) / ry);
    // The user's factor comes on top of the fit: 0.95 with a PrintScale of 0.5 prints at 0.475.
    if (Settings->PrintScaled)
        scale *= Settings->PrintScale;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = cad.Print(layers, scale, device);
    // Each override cursor must be taken off once. This is done before the error box, which would
    // otherwise show the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        CurrentPrompter().ShowError(this, ApplicationTitle(), QStringLiteral("Wydruk nie powiódł się. ") + PolishCadError(cad.LastFailure()));
    cad.Repaint();
    RefreshPropPanels();
}

void TMainForm::PrintPreviewOLDActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    RefreshTitleBlock(*child);
    CurrentPrintDialogs().Run(PreviewForm());
}

} // namespace tarvok
