// The print commands of the main window: the report's page from the drawing, the PDF export
// with its metadata and picture, printing with and without the printer dialog, print many,
// the two older commands, and the preview windows offscreen.
#include "print_fixture.h"

#include "app/frame/pdf_info.h"
#include "app/frame/preview_form.h"
#include "app/frame/report_form.h"
#include "app/frame/report_preview.h"
#include "app/frame/title_block.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

namespace tarvok::testing {
namespace {

// -1 when the file is missing or cannot be read, so a failed load never matches an expected count.
int PageCount(const QString& pdf)
{
    auto doc = Poppler::Document::load(pdf);
    return doc ? doc->numPages() : -1;
}

TEST_F(PrintCommands, ReportPageFollowsTheDrawingAndItsWindow)
{
    struct Case {
        TPageStyle Style;
        bool Landscape;
        int PaperSize;
        QSizeF Mm;
    };
    // Landscape sizes are given with the sides already swapped, as A4 with 297 x 210. A0 and B4
    // expect the same PaperSize as A4, so their real size is carried by PaperWidth and PaperHeight
    // alone.
    const Case cases[] = {
        {TPageStyle::A3, false, 8, {297, 420}},  {TPageStyle::A4, true, 9, {297, 210}},
        {TPageStyle::A5, false, 11, {148, 210}}, {TPageStyle::A2, true, 66, {594, 420}},
        {TPageStyle::A0, false, 9, {841, 1189}}, {TPageStyle::B4, false, 9, {257, 364}},
    };
    Form->RunAction(QStringLiteral("FileNewAction"));
    TMDICADChild* child = Form->ActiveCADChild();
    ASSERT_TRUE(child);
    // The pairs are left and right, then top and bottom. The four values differ, so a margin put
    // on the wrong side shows.
    child->PrinterOffsetX = {5, 7};
    child->PrinterOffsetY = {3, 4};
    // One report serves all the cases, so each Prepare has to replace the size and orientation
    // left by the one before.
    TReportForm report;
    for (const Case& c : cases) {
        child->Cad().SetPageOrientation(c.Landscape ? TPageOrientation::poLandscape : TPageOrientation::poPortrait);
        child->Cad().SetPageStyle(c.Style);
        ASSERT_TRUE(report.Prepare(*child, *Form->Settings)) << report.LastError.toStdString();
        EXPECT_EQ(report.PageView.PaperSize, c.PaperSize) << int(c.Style);
        EXPECT_EQ(QSizeF(report.PageView.PaperWidth, report.PageView.PaperHeight), c.Mm) << int(c.Style);
        // Checked apart from the paper fields because the layout has an orientation of its own: a
        // landscape size turned once more would come out portrait here.
        const QSizeF laid = report.PageView.Layout().fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(laid.width(), c.Mm.width(), 0.5) << int(c.Style);
        EXPECT_NEAR(laid.height(), c.Mm.height(), 0.5) << int(c.Style);
        EXPECT_EQ(report.PageView.LeftMargin, 5);
        EXPECT_EQ(report.PageView.RightMargin, 7);
        EXPECT_EQ(report.PageView.TopMargin, 3);
        EXPECT_EQ(report.PageView.BottomMargin, 4);
    }
    // A custom landscape page stays as wide as it is.
    child->Cad().SetPageWidth(400);
    child->Cad().SetPageHeight(300);
    ASSERT_TRUE(report.Prepare(*child, *Form->Settings));
    // The last case of the table set portrait, so 400 x 300 is wider than high by its two numbers
    // alone and the layout must not swap them.
    const QSizeF laid = report.PageView.Layout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(laid.width(), 400, 0.5);
    EXPECT_NEAR(laid.height(), 300, 0.5);
    EXPECT_EQ(report.ReportName, child->FileName);
}

TEST_F(PrintCommands, PictureFitsInsideMarginsCentredAndMarginsPastThePageAreIgnored)
{
    TReportForm report;
    report.Picture = QImage(100, 200, QImage::Format_RGB32);
    report.PageView.LeftMargin = 10;
    report.PageView.RightMargin = 30;
    // At a factor of 1.0 the margins count one for one. They leave 200 - 10 - 30 = 160 across, the
    // height lets the 100 x 200 picture keep its size, and centring puts it at 10 + (160 - 100) /
    // 2 = 40.
    const QRectF r = report.PictureRect(QRectF(0, 0, 200, 200), 1.0);
    EXPECT_EQ(r, QRectF(40, 0, 100, 200));
    report.PageView.LeftMargin = 150;
    report.PageView.RightMargin = 150;
    // Margins of 150 + 150 exceed the width of 200 and leave no room, so the picture is centred on
    // the whole page: (200 - 100) / 2 = 50.
    EXPECT_EQ(report.PictureRect(QRectF(0, 0, 200, 200), 1.0), QRectF(50, 0, 100, 200));
    report.Picture = QImage();
    EXPECT_TRUE(report.PictureRect(QRectF(0, 0, 200, 200), 1.0).isEmpty());
}

TEST(ReportHelpers, FileExtensionAndTitleFromTheTitleBlock)
{
    EXPECT_EQ(ChangeFileExt(QStringLiteral("/a.b/plan.tvd"), QStringLiteral(".pdf")), QStringLiteral("/a.b/plan.pdf"));
    // The dot in the folder's name is not an extension; with none in the file name, the new one is
    // appended.
    EXPECT_EQ(ChangeFileExt(QStringLiteral("/a.b/plan"), QStringLiteral(".pdf")), QStringLiteral("/a.b/plan.pdf"));
    EXPECT_EQ(ChangeFileExt(QStringLiteral("plan.x.tvd"), QStringLiteral(".pdf")), QStringLiteral("plan.x.pdf"));

    TMyCAD cad;
    auto title = std::make_unique<TMyText>(&cad);
    title->SetName(QStringLiteral("Title"));
    title->SetLines({QStringLiteral("Plan"), QStringLiteral("parter")});
    ASSERT_TRUE(cad.AddShape(std::move(title), false, false));
    EXPECT_EQ(TitleBlockPdfTitle(cad), QString());   // no layer "Tabelka"
    cad.NewLayer(kTitleBlockLayer, true);
    // The text was there before the layer, so the layer's presence is what turns the title on.
    // Each line ends in CR LF, the last one too.
    EXPECT_EQ(TitleBlockPdfTitle(cad), QStringLiteral("Plan\r\nparter\r\n"));
}

TEST_F(PrintCommands, PreviewExportsAPdfBesideTheDrawingWithItsMetadata)
{
    TMDICADChild* child = Open(WriteDrawing(QStringLiteral("plan.tvd")));
    ASSERT_TRUE(child);
    auto* title = dynamic_cast<TMyText*>(child->Cad().GetShapeByName(QStringLiteral("Title")));
    ASSERT_TRUE(title);
    title->SetLines({QStringLiteral("Instalacja"), QStringLiteral("oświetlenia")});
    // These start at values that fail the checks below: an ASSERT inside the handler leaves only
    // the handler, and the test itself goes on after RunAction.
    int pages = -1;
    bool progressShown = false;
    QString progressTitle;
    // The handler plays the user in the preview, so it has to be set before the action that brings
    // the preview up.
    Dialogs.OnRun = [&](QDialog& d) {
        auto* preview = dynamic_cast<TReportPreviewDlg*>(&d);
        ASSERT_TRUE(preview);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Podgląd wydruku"));
        d.show();
        QApplication::processEvents();
        // The page count is known only once the preview has had the report painted, which this
        // call does at once.
        preview->Preview->updatePreview();
        pages = preview->Preview->pageCount();
        // The progress window is up while the export runs.
        QTimer::singleShot(0, &d, [&] {
            if (auto* progress = Form->findChild<QProgressDialog*>(QStringLiteral("PdfExportProgress"))) {
                progressTitle = progress->windowTitle();
                progressShown = progress->isVisible();
            }
        });
        // The timer set above can fire during this call only if the export lets events through. If
        // it did not, nobody would look while the progress window is up and progressShown would
        // stay false.
        preview->ExportClick();
    };
    Form->RunAction(QStringLiteral("PrintPreviewAction"));
    EXPECT_EQ(Dialogs.Runs, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(child->Ready);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(progressTitle, QStringLiteral("Eksport do PDF"));
    const QString pdf = Path(QStringLiteral("plan.pdf"));
    EXPECT_EQ(Form->StatusBar->currentMessage(), QStringLiteral("Zapisano plik PDF: ") + QDir::toNativeSeparators(pdf));
    ASSERT_EQ(Dialogs.Opened, QStringList{pdf});
    auto doc = ReadPdf(pdf);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->numPages(), 1);
    const QSizeF points = doc->page(0)->pageSizeF();
    // A4 in points: 210 mm gives 595.3 and 297 mm gives 841.9.
    EXPECT_NEAR(points.width(), 210 / 25.4 * 72, 1);
    EXPECT_NEAR(points.height(), 297 / 25.4 * 72, 1);
    EXPECT_EQ(doc->info(QStringLiteral("Title")), QStringLiteral("Instalacja\r\noświetlenia\r\n"));
    EXPECT_EQ(doc->info(QStringLiteral("Creator")), QStringLiteral("KELVARION"));
    // In the document information itself, where viewers look, not only in the packet.
    EXPECT_EQ(doc->info(QStringLiteral("Author")), QStringLiteral("Jan Próba"));
    // The packet is UTF-8; Poppler hands its bytes over one per character.
    const QString xmp = QString::fromUtf8(doc->metadata().toLatin1());
    EXPECT_TRUE(xmp.contains(QStringLiteral("<rdf:li>Jan Próba</rdf:li>"))) << xmp.toStdString();
    EXPECT_TRUE(xmp.contains(QStringLiteral("Rysunek TARVOK+")));
    // Lossless: the picture is not stored as a JPEG.
    QFile raw(pdf);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // DCTDecode is the PDF name of the JPEG filter. It stands uncompressed in the picture's
    // dictionary, so searching the raw bytes is enough.
    EXPECT_FALSE(raw.readAll().contains("/DCTDecode"));
}

TEST_F(PrintCommands, PdfPageIsTheControlsOwnPaint)
{
    TMDICADChild* child = Open(WriteDrawing(QStringLiteral("plan.tvd")));
    ASSERT_TRUE(child);
    TMyCAD& cad = child->Cad();
    // The settings from here to the printer offsets make the two pictures comparable pixel by
    // pixel: no grid, a white ground, no page border, zoom 1, and no margins, which would shrink
    // and shift the picture on the page.
    cad.GridOperation().SetGridShow(false);
    cad.SetColorOfBackGround(clWhite);
    cad.SetPrintABorder(false);   // the page border belongs to the print only
    cad.SetZoom(1.0);
    child->PrinterOffsetX = {0, 0};
    child->PrinterOffsetY = {0, 0};
    Dialogs.OnRun = [](QDialog& d) { static_cast<TReportPreviewDlg&>(d).ExportClick(); };
    Form->RunAction(QStringLiteral("PrintPreviewAction"));
    auto doc = ReadPdf(Path(QStringLiteral("plan.pdf")));
    ASSERT_TRUE(doc);
    cad.WorkingShapes.clear();
    // The bitmap's own resolution: its pixels across the page's width in points.
    const QSizeF points = doc->page(0)->pageSizeF();
    // Worked out for each direction by itself, as the page is not a whole number of pixels either
    // way. For example, 794 pixels over 595 points make about 96 dpi.
    const QImage pdf = doc->page(0)
                           ->renderToImage(cad.PixelWidth() * 72.0 / points.width(), cad.PixelHeight() * 72.0 / points.height())
                           .convertToFormat(QImage::Format_RGB32);
    // Paints the control into MytmpBitmap, so it must come before the bitmap is read as the
    // picture to compare with.
    cad.DrawOffscreen(TRect(0, 0, cad.PixelWidth(), cad.PixelHeight()));
    const QImage screen = cad.MytmpBitmap()->Image();
    ASSERT_EQ(pdf.size(), screen.size());
    int differ = 0, red = 0;
    for (int y = 0; y < pdf.height(); ++y)
        for (int x = 0; x < pdf.width(); ++x) {
            const QRgb a = pdf.pixel(x, y), b = screen.pixel(x, y);
            // A pixel counts as different when one channel is more than 24 off, which lets slight
            // resampling pass.
            if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 || std::abs(qBlue(a) - qBlue(b)) > 24)
                ++differ;
            // The mask drops the alpha byte of QRgb. Pure red is counted because two blank
            // pictures would agree with each other and pass the comparison alone.
            if ((a & 0xFFFFFF) == 0xFF0000)
                ++red;
        }
    // The page is 793.7 pixels wide at this resolution: one-pixel lines come back resampled.
    EXPECT_LT(differ, pdf.width() * pdf.height() / 100);
    EXPECT_GT(red, 90 * 50);   // the red box; the blue one is on a hidden layer
}

TEST_F(PrintCommands, ExportOfADrawingWithoutAFileAsksWhereAndAnExistingPdfIsKeptOnNo)
{
    Form->RunAction(QStringLiteral("FileNewAction"));
    Dialogs.OnRun = [](QDialog& d) { static_cast<TReportPreviewDlg&>(d).ExportClick(); };
    // The chosen name has no extension, and the file is then looked for as wybrany.pdf. This is
    // the one answer queued, so the second export finds none and counts as cancelled.
    Prompter.FileAnswers.push_back({true, Path(QStringLiteral("wybrany")), 0});
    Form->RunAction(QStringLiteral("PrintPreviewAction"));
    ASSERT_EQ(Prompter.FileQuestions.size(), 1u);
    EXPECT_TRUE(Prompter.FileQuestions[0].Save);
    EXPECT_EQ(PageCount(Path(QStringLiteral("wybrany.pdf"))), 1);
    Form->RunAction(QStringLiteral("PrintPreviewAction"));   // cancelled: nothing more
    // Still the one PDF of the first export; the cancelled one opened nothing.
    EXPECT_EQ(Dialogs.Opened.size(), 1u);

    TMDICADChild* child = Open(WriteDrawing(QStringLiteral("plan.tvd")));
    ASSERT_TRUE(child);
    const QString pdf = Path(QStringLiteral("plan.pdf"));
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stary");
    // Closing puts the text on disk before the export looks at the file, and lets the same object
    // be opened for reading afterwards.
    old.close();
    Prompter.Answers.push_back(TPromptAnswer::No);
    Form->RunAction(QStringLiteral("PrintPreviewAction"));
    ASSERT_EQ(Prompter.Asked.size(), 1);
    EXPECT_TRUE(Prompter.Asked[0].contains(QStringLiteral("już istnieje")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Answering No leaves the old file byte for byte, although it is no PDF at all.
    EXPECT_EQ(old.readAll(), QByteArray("stary"));
}

TEST_F(PrintCommands, ExportTellsEachStepAndAStopKeepsTheOldPdf)
{
    TReportForm report;
    report.Picture = QImage(40, 30, QImage::Format_RGB32);
    report.Picture.fill(Qt::red);
    report.frxPDFExport.Author = QStringLiteral("Łukasz Żółć");
    const QString pdf = Path(QStringLiteral("kroki.pdf"));
    QStringList told;
    // The callback hears the step about to be done and returns whether to go on. Comparing the
    // step with the number of messages so far proves that steps start at 0 and come in order, with
    // none skipped or repeated.
    ASSERT_TRUE(report.ExportPdf(pdf, [&](int step, int steps, const QString& what) {
        EXPECT_EQ(steps, TReportForm::kExportSteps);
        EXPECT_EQ(step, told.size());
        told << what;
        return true;
    })) << report.LastError.toStdString();
    // One call more than there are steps: the last comes when the work is done and names the
    // finished file.
    ASSERT_EQ(told.size(), TReportForm::kExportSteps + 1);
    EXPECT_EQ(told.front(), QStringLiteral("Zapisywanie strony 1 z 1…"));
    EXPECT_TRUE(told.back().contains(pdf));
    // pdfinfo reads the document information dictionary.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // pdfinfo pads its labels with blanks, which the + in the pattern takes up.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Author: +Łukasz Żółć\n"))));
    ASSERT_EQ(PageCount(pdf), 1);

    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    // Stops at each step in turn; the closing call after the last step is not among them.
    for (int stop = 0; stop < TReportForm::kExportSteps; ++stop) {
        // Another colour than the file holds, so a stopped export that still replaced it would
        // change its bytes.
        report.Picture.fill(Qt::blue);
        EXPECT_FALSE(report.ExportPdf(pdf, [&](int step, int, const QString&) { return step != stop; })) << stop;
        EXPECT_TRUE(report.ExportCancelled);
        // A stop by the user is told by ExportCancelled and leaves LastError empty, so it is not
        // reported as a failure.
        EXPECT_TRUE(report.LastError.isEmpty()) << report.LastError.toStdString();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), before) << stop;
        old.close();
    }
    // Hidden files are listed too, so a temporary file left behind by one of the stops would be
    // counted beside kroki.pdf.
    EXPECT_EQ(QDir(Dir.path()).entryList({QStringLiteral("kroki*")}, QDir::Files | QDir::Hidden).size(), 1);
}

TEST(PdfInfo, SetsEntriesInTheDictionaryAndLeavesBytesThatAreNoPdfAlone)
{
    // It starts like a PDF but has nothing to find a dictionary by. SetPdfInfo edits the array it
    // is given, hence the copy to compare with.
    QByteArray junk("%PDF-1.4 nothing more");
    const QByteArray kept = junk;
    QString reason;
    EXPECT_FALSE(SetPdfInfo(junk, {{"Author", QStringLiteral("A")}}, reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(junk, kept);

    // A file without a dictionary of its own gets one; an entry already there is replaced.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and then the writer, so the buffer holds the finished
        // document when it is read below.
        QPdfWriter writer(&out);
        QPainter p(&writer);
        p.drawLine(0, 0, 100, 100);
    }
    QByteArray pdf = out.data();
    ASSERT_TRUE(SetPdfInfo(pdf, {{"Author", QStringLiteral("Pierwszy")}}, reason)) << reason.toStdString();
    // Works on the result of the first call, so the second Author has to win over the one already
    // set.
    ASSERT_TRUE(SetPdfInfo(pdf, {{"Author", QStringLiteral("Józef Ślęczek")}, {"Subject", QStringLiteral("Rysunek")}}, reason));
    const auto doc = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->info(QStringLiteral("Author")), QStringLiteral("Józef Ślęczek"));
    EXPECT_EQ(doc->info(QStringLiteral("Subject")), QStringLiteral("Rysunek"));
    // Qt's own Producer entry is still there: setting some entries keeps the others.
    EXPECT_EQ(doc->info(QStringLiteral("Producer")).left(2), QStringLiteral("Qt"));
    EXPECT_EQ(doc->numPages(), 1);
}

TEST_F(PrintCommands, UnwritablePdfFolderIsReported)
{
    TReportForm report;
    report.Picture = QImage(10, 10, QImage::Format_RGB32);
    report.Picture.fill(Qt::white);
    // The folder brak does not exist, and the export reports that instead of creating it.
    EXPECT_FALSE(report.ExportPdf(Path(QStringLiteral("brak/plan.pdf"))));
    EXPECT_TRUE(report.LastError.startsWith(QStringLiteral("Nie można zapisać pliku PDF")));
}

TEST_F(PrintCommands, PrintAsksForThePrinterAndPrintsOnePage)
{
    ASSERT_TRUE(Open(WriteDrawing(QStringLiteral("plan.tvd"), TPageStyle::A3)));
    // First the dialog is cancelled: it counts as shown, but no output may appear.
    Dialogs.Accept = false;
    Form->RunAction(QStringLiteral("FilePrintAction"));
    EXPECT_EQ(Dialogs.Chosen, 1);
    EXPECT_FALSE(QFileInfo::exists(Dialogs.Output));
    Dialogs.Accept = true;
    Form->RunAction(QStringLiteral("FilePrintAction"));
    EXPECT_EQ(Dialogs.Chosen, 2);
    auto doc = ReadPdf(Dialogs.Output);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->numPages(), 1);
    // 420 mm is 1190.6 points, the height of A3, so the printed page follows the drawing's size
    // and does not fall back to A4.
    EXPECT_NEAR(doc->page(0)->pageSizeF().height(), 420 / 25.4 * 72, 1);
    EXPECT_TRUE(Prompter.Errors.isEmpty());
}

TEST_F(PrintCommands, PrintManyPrintsEachFileOnceWithOneDialogAndClosesEveryWindow)
{
    // The windows are compared with this count, not with zero, as some may be open before the
    // command runs.
    const auto before = Form->CADChildren().size();
    QStringList files = {WriteDrawing(QStringLiteral("a.tvd")), WriteDrawing(QStringLiteral("b.tvd"), TPageStyle::A3),
                         WriteDrawing(QStringLiteral("c.tvd"))};
    Prompter.FileListAnswers.push_back(files);
    Form->RunAction(QStringLiteral("FielPrintManyAction"));
    Settle();
    ASSERT_EQ(Prompter.FileQuestions.size(), 1u);
    EXPECT_EQ(Prompter.FileQuestions[0].Filters, QStringList{QStringLiteral("TARVOK+ (*.tvd)")});
    // One dialog for three files, and SetupOnly shows that it was asked for settings and not to
    // print by itself.
    EXPECT_EQ(Dialogs.Chosen, 1);
    EXPECT_EQ(Dialogs.SetupOnly, 1);
    EXPECT_EQ(PageCount(Dialogs.Output), 3);
    EXPECT_EQ(Form->CADChildren().size(), before);

    // A damaged file: its message, its window closed too, the others printed.
    QFile bad(Path(QStringLiteral("b.tvd")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // 300 bytes of x are no drawing, so opening this file fails while the ones before and after it
    // are good.
    bad.write(QByteArray(300, 'x'));
    bad.close();
    Prompter.FileListAnswers.push_back(files);
    Form->RunAction(QStringLiteral("FielPrintManyAction"));
    Settle();
    EXPECT_EQ(Prompter.Informed.size(), 1);
    EXPECT_EQ(PageCount(Dialogs.Output), 3);
    EXPECT_EQ(Form->CADChildren().size(), before);

    // Print shows its printer dialog again afterwards.
    ASSERT_TRUE(Open(files[0]));
    Form->RunAction(QStringLiteral("FilePrintAction"));
    // Three in all: one for each of the two runs of print many and one for this print.
    EXPECT_EQ(Dialogs.Chosen, 3);
}

TEST_F(PrintCommands, DirectPrintAsksAboutOrientationAndPrintsAnyway)
{
    TMDICADChild* child = Open(WriteDrawing(QStringLiteral("plan.tvd")));
    ASSERT_TRUE(child);
    child->Cad().SetPageOrientation(TPageOrientation::poLandscape);
    // No turns down the change of orientation, not the print: one page still comes out.
    Prompter.Answers.push_back(TPromptAnswer::No);
    Form->RunAction(QStringLiteral("FilePrintOLDAction"));
    ASSERT_EQ(Prompter.Asked.size(), 1);
    EXPECT_TRUE(Prompter.Asked[0].endsWith(QStringLiteral("na poziomą?")));
    EXPECT_EQ(PageCount(Dialogs.Output), 1);
    EXPECT_TRUE(Prompter.Errors.isEmpty());
    // The printer was given the drawing itself: the title block's words, no sheet of pixels.
    auto doc = ReadPdf(Dialogs.Output);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->page(0)->text(QRectF()).contains(QStringLiteral("Nr rysunku")));
    EXPECT_LT(QFileInfo(Dialogs.Output).size(), 100 * 1024);
}

// What the drawing control says about a print or preview it refused reaches the user in
// Polish, with the value that was wrong.
TEST_F(PrintCommands, RefusedPrintAndPreviewAreToldInPolish)
{
    TMDICADChild* child = Open(WriteDrawing(QStringLiteral("plan.tvd")));
    ASSERT_TRUE(child);
    Form->Settings->PrintScaled = true;
    Form->Settings->PrintScale = 0.0f;
    Form->RunAction(QStringLiteral("FilePrintOLDAction"));
    ASSERT_EQ(Prompter.Errors.size(), 1);
    // The command's own sentence comes first, then the reason with the refused value in it.
    EXPECT_EQ(Prompter.Errors[0], QStringLiteral("Wydruk nie powiódł się. Skala wydruku 0 nie jest liczbą dodatnią."));

    TReportForm report;
    // PrintScale is still 0 here, so a message about the preview scale shows that Prepare goes by
    // the preview's own setting. The value is written with a decimal comma.
    Form->Settings->PreviewScale = -2.5f;
    EXPECT_FALSE(report.Prepare(*child, *Form->Settings));
    EXPECT_EQ(report.LastError, QStringLiteral("Nie można przygotować wydruku rysunku. Skala podglądu -2,5 nie jest liczbą dodatnią."));
}

TEST_F(PrintCommands, OldPreviewShowsThePage)
{
    ASSERT_TRUE(Open(WriteDrawing(QStringLiteral("plan.tvd"))));
    bool shown = false;
    Dialogs.OnRun = [&](QDialog& d) {
        auto* form = dynamic_cast<TPreviewForm*>(&d);
        ASSERT_TRUE(form);
        d.show();
        QApplication::processEvents();
        const QPixmap page = form->Image1->pixmap();
        ASSERT_FALSE(page.isNull());
        // The page is fitted to the width of the scroll area less 60 pixels, give or take 20.
        EXPECT_NEAR(page.width(), form->ScrollBox1->viewport()->width() - 60, 20);
        const QImage image = page.toImage().convertToFormat(QImage::Format_RGB32);
        // Looks for the drawing's red box. Limits are used instead of pure red because the page is
        // scaled, and both loops end at the first hit.
        for (int y = 0; y < image.height() && !shown; ++y)
            for (int x = 0; x < image.width() && !shown; ++x)
                shown = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
        d.hide();
    };
    Form->RunAction(QStringLiteral("PrintPreviewOLDAction"));
    EXPECT_TRUE(shown);
}

TEST_F(PrintCommands, CommandsNeedADrawingWindowExceptPrintMany)
{
    // Closes the parent, the window around each drawing, and not the drawing's widget itself.
    for (TMDICADChild* c : Form->CADChildren())
        c->parentWidget()->close();
    Settle();
    ASSERT_TRUE(Form->CADChildren().isEmpty());
    // The enabled states are brought up to date before they are read, now that no drawing is left.
    Form->UpdateActions();
    for (const char* name : {"PrintPreviewAction", "FilePrintAction", "PrintPreviewOLDAction"})
        EXPECT_FALSE(Form->Action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(Form->Action(QStringLiteral("FielPrintManyAction"))->isEnabled());
    EXPECT_EQ(Form->Action(QStringLiteral("FilePrintAction"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(Form->Action(QStringLiteral("FilePrintOLDAction"))->shortcut().isEmpty());
    Form->RunAction(QStringLiteral("PrintPreviewAction"));   // no window: nothing happens
    // The action was run by name although it is disabled, and it still must not bring up a dialog.
    EXPECT_EQ(Dialogs.Runs, 0);
}

} // namespace
} // namespace tarvok::testing
