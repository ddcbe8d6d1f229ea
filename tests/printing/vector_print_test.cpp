// A direct print on a printer that writes PDF: the printer is given the drawing's texts,
// lines and fills as themselves (the words come back out of the file, the only pictures in
// it are the drawing's own, a page of lines stays small), and the sheet shows the shapes
// where the preview shows them.
#include "print_fixture.h"

#include "engine/shapes/picture.h"
#include "engine/shapes/text_box.h"
#include "engine/shapes/gradient.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <poppler-qt6.h>

#include <set>

namespace tarvok::printing {
namespace {

// Prints the drawing on a PDF printer at its high resolution; false when the run failed.
bool PrintToPdf(TMyCAD& cad, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TQtPrinterDevice device(printer);
    const bool ok = cad.Print(cad.VisibleLayerFilter(), 1.0, device);
    EXPECT_TRUE(ok) << cad.LastError().toStdString();
    return ok;
}

// What a poppler tool writes on its standard output, as UTF-8.
QString Tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The sizes of the pictures `pdfimages -list` finds, one entry per placement.
std::vector<QSize> ImagesOf(const QString& pdf)
{
    std::vector<QSize> out;
    const QStringList lines = Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    // Two lines of heading, then: page num type width height ...
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() > 4 && f[2] == QLatin1String("image"))
            out.emplace_back(f[3].toInt(), f[4].toInt());
    }
    return out;
}

TMyText& AddText(TPrintDrawing& d, TRect r, const QStringList& lines)
{
    auto& text = static_cast<TMyText&>(d.Add("TMyText", {{float(r.Left), float(r.Top)}, {float(r.Right), float(r.Bottom)}}));
    text.SetLines(lines);
    return text;
}

TEST(PrintOnPdf, TextsLinesAndFillsGoToThePrinterAsThemselves)
{
    TPrintDrawing d;
    d.cad.SetPrintABorder(true);
    d.cad.SetPageHead(QStringLiteral("Nagłówek strony"));
    d.cad.SetPageFoot(QStringLiteral("Stopka: źródło zasilania"));
    AddText(d, TRect(100, 100, 400, 160), {QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Rozdzielnica RG-1")});
    d.Box(TRect(100, 300, 300, 400), clRed);
    d.Add("TMyEllipse", {{350, 300}, {500, 300}, {500, 400}, {350, 400}}).Brush().SetStyle(TBrushStyle::bsSolid);
    d.Add("TMyLine", {{100, 500}, {600, 700}}).Pen().SetStyle(TPenStyle::psDash);
    d.Add("TMyPolyLine", {{100, 800}, {200, 850}, {300, 800}, {400, 900}}).Pen().SetWidth(3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("arkusz.pdf"));
    ASSERT_TRUE(PrintToPdf(d.cad, pdf));

    const QString text = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* words : {"Zażółć gęślą jaźń", "Rozdzielnica RG-1", "Nagłówek strony", "Stopka: źródło zasilania"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << " in:\n" << text.toStdString();
    EXPECT_TRUE(ImagesOf(pdf).empty());
    // Vectors, not a sheet of pixels at 1200 dpi.
    EXPECT_LT(QFileInfo(pdf).size(), 40 * 1024);
}

TEST(PrintOnPdf, APageOfLinesIsAFewKilobytes)
{
    TPrintDrawing d;
    for (int i = 0; i < 200; ++i) {
        const float x = 30 + float(i % 20) * 35, y = 30 + float(i / 20) * 100;
        d.Add("TMyLine", {{x, y}, {x + 30, y + 90}});
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("linie.pdf"));
    ASSERT_TRUE(PrintToPdf(d.cad, pdf));
    EXPECT_TRUE(ImagesOf(pdf).empty());
    EXPECT_LT(QFileInfo(pdf).size(), 16 * 1024);
}

TEST(PrintOnPdf, ThePicturesInTheFileAreTheDrawingsOwnAtTheirOwnSize)
{
    TPrintDrawing d;
    TBitmap24 background;
    ASSERT_TRUE(background.SetSize(40, 30));
    background.Fill(0xE0E0E0);
    d.cad.SetBkBitmap(background);
    d.cad.SetBkBitmapMode(TBkBitmapMode::LeftTop);
    QImage photo(24, 12, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    auto& picture = static_cast<TMyImage&>(d.Add("TMyImage", {{200, 200}, {296, 200}, {296, 248}, {200, 248}}));
    ASSERT_TRUE(picture.SetBitmap(photo));
    TMyShape& graded = d.Box(TRect(300, 400, 500, 500), clBlue);
    graded.SetGradientStyle(TGradientStyle::gsRadialC);
    graded.SetColorBegin(clWhite);
    graded.SetColorEnd(clBlue);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("obrazy.pdf"));
    ASSERT_TRUE(PrintToPdf(d.cad, pdf));

    std::set<std::pair<int, int>> sizes;
    for (const QSize& s : ImagesOf(pdf))
        sizes.insert({s.width(), s.height()});
    const QSize gradient = GradientBitmapSize(TGradientStyle::gsRadialC);
    const std::set<std::pair<int, int>> own = {{40, 30}, {24, 12}, {gradient.width(), gradient.height()}};
    EXPECT_EQ(sizes, own);
}

TEST(PrintOnPdf, ASmallTiledBackgroundGoesAsOneMosaicAtItsOwnResolution)
{
    TPrintDrawing d;
    QImage checks(4, 4, QImage::Format_RGB32);
    checks.fill(Qt::white);
    checks.setPixel(0, 0, qRgb(0, 0, 255));
    TBitmap24 tile(checks);
    d.cad.SetBkBitmap(tile);
    d.cad.SetBkBitmapMode(TBkBitmapMode::Tiled);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tlo.pdf"));
    ASSERT_TRUE(PrintToPdf(d.cad, pdf));
    // 1200 dpi: tiles of 50 device pixels, 199 by 281 of them over the sheet of 9921 by
    // 14032 pixels (its last ones reaching past it).
    const std::vector<QSize> images = ImagesOf(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0], QSize(4 * 199, 4 * 281));
    EXPECT_LT(QFileInfo(pdf).size(), 64 * 1024);
    // Still the tiles the preview shows, in their places: at 384 dpi a picture pixel is
    // four by four, read at its centre.
    const auto doc = Poppler::Document::load(pdf);
    ASSERT_TRUE(doc);
    const QImage sheet = doc->page(0)->renderToImage(384, 384).convertToFormat(QImage::Format_RGB32);
    const auto blue = [&](QPoint at) {
        const QRgb p = sheet.pixel(at * 4 + QPoint(2, 2));
        return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
    };
    for (const QPoint at : {QPoint(0, 0), QPoint(4, 8), QPoint(400, 600)})
        EXPECT_TRUE(blue(at)) << at.x() << "," << at.y();
    for (const QPoint at : {QPoint(1, 0), QPoint(2, 2), QPoint(401, 603)})
        EXPECT_FALSE(blue(at)) << at.x() << "," << at.y();
}

TEST(PrintOnPdf, SheetShowsTheShapesWhereThePreviewDoes)
{
    TPrintDrawing d;
    d.Box(TRect(100, 120, 300, 220), clRed);
    d.Add("TMyEllipse", {{400, 500}, {600, 500}, {600, 700}, {400, 700}});
    TMyShape& blue = d.Add("TMyEllipse", {{400, 500}, {600, 500}, {600, 700}, {400, 700}});
    blue.Pen().SetColor(clBlue);
    blue.Brush().SetStyle(TBrushStyle::bsSolid);
    blue.Brush().SetColor(clBlue);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("uklad.pdf"));
    ASSERT_TRUE(PrintToPdf(d.cad, pdf));
    const auto doc = Poppler::Document::load(pdf);
    ASSERT_TRUE(doc);
    // At 96 dpi the sheet has the preview's pixels at scale 1.
    const QImage sheet = doc->page(0)->renderToImage(96, 96).convertToFormat(QImage::Format_RGB32);
    const QImage preview = d.Preview(1.0);
    // The sheet is 793.7 pixels wide at 96 dpi: the renderer and the preview round it apart.
    ASSERT_LE(std::abs(sheet.width() - preview.width()), 1);
    ASSERT_LE(std::abs(sheet.height() - preview.height()), 1);
    for (const uint32_t rgb : {0xFF0000u, 0x0000FFu}) {
        const QRect printed = InkOf(sheet, rgb), previewed = InkOf(preview, rgb);
        ASSERT_FALSE(printed.isEmpty()) << std::hex << rgb;
        // Edge pixels of the sheet are blended: the full colour may start one pixel in.
        EXPECT_LE(std::abs(printed.left() - previewed.left()), 1) << std::hex << rgb;
        EXPECT_LE(std::abs(printed.top() - previewed.top()), 1) << std::hex << rgb;
        EXPECT_LE(std::abs(printed.right() - previewed.right()), 1) << std::hex << rgb;
        EXPECT_LE(std::abs(printed.bottom() - previewed.bottom()), 1) << std::hex << rgb;
    }
}

} // namespace
} // namespace tarvok::printing
