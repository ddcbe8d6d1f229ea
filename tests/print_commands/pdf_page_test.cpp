// One page of a PDF file as a JPEG for a picture frame: the page question and its answers,
// the resolution held under the picture cap, the temporary file, and files that cannot be
// read. The PDFs are written by the test.
#include "print_fixture.h"

#include "app/frame/pdf_doc.h"
#include "platform/gdi/jpeg_codec.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

namespace tarvok::testing {
namespace {

// Writes one page for each colour, so a page's colour tells its number. The painter is destroyed
// before the writer, which ends the document, so the file is complete when the function returns.
QString WritePdf(const QString& path, QPageSize size, const std::vector<QColor>& pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(size);
    QPainter p(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new writer already stands on its first page; calling newPage before the first colour
        // would leave a blank page in front and shift the numbers.
        if (i)
            writer.newPage();
        // The painter's origin lies inside the margins, so this rectangle may leave a white strip
        // at the left and top, but it covers the centre, which is where CentreOf looks.
        p.fillRect(QRect(QPoint(0, 0), writer.pageLayout().fullRectPixels(writer.resolution()).size()), pages[i]);
    }
    return path;
}

// JPEG is lossy, so callers hold the channels against limits instead of comparing with an exact
// colour.
QColor CentreOf(const QString& jpeg)
{
    QFile f(jpeg);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << jpeg.toStdString();
    TBitmap24 bmp;
    EXPECT_TRUE(DecodeJpeg(f.readAll(), bmp));
    return bmp.Image().pixelColor(bmp.Width() / 2, bmp.Height() / 2);
}

TEST(PdfPageAnswer, OnlyDigitsInRange)
{
    // The document has 5 pages here. 0 means the answer was refused, a value free for this because
    // pages count from 1. Spaces and signs are refused even around a valid number, and the last
    // answer does not fit an int.
    const std::pair<const char*, int> cases[] = {{"3", 3}, {"1", 1}, {"5", 5}, {"0", 0}, {"6", 0}, {"abc", 0},
                                                 {" 3", 0}, {"+3", 0}, {"3.0", 0}, {"-1", 0}, {"", 0},
                                                 {"99999999999", 0}};
    for (const auto& [answer, page] : cases)
        EXPECT_EQ(TPdfDoc::ParsePageAnswer(QString::fromLatin1(answer), 5), page) << answer;
}

TEST(PdfPageDpi, ThreeHundredUnlessThePagePassesThePictureCap)
{
    EXPECT_EQ(TPdfDoc::PageDpi(QSizeF(595, 842)), 300.0);   // A4
    for (const QSizeF big : {QSizeF(2384, 3370), QSizeF(200 * 72, 842)}) {   // A0, 200 inches wide
        const double dpi = TPdfDoc::PageDpi(big);
        EXPECT_LT(dpi, 300.0);
        EXPECT_GT(dpi, 0.0);
        // Page sizes are in points, 72 to the inch. Each side is rounded up before multiplying, as
        // a bitmap has whole pixels. At 300 dpi A0 would take 9934 x 14042, about 139 million
        // pixels.
        EXPECT_LE(std::ceil(big.width() / 72 * dpi) * std::ceil(big.height() / 72 * dpi), double(TBitmap24::kMaxPixels));
    }
    EXPECT_EQ(TPdfDoc::PageDpi(QSizeF(0, 842)), 0.0);
}

TEST_F(PrintCommands, PdfPageIsChosenUntilValidAndWrittenIntoAPrivateFolder)
{
    const QString pdf = WritePdf(Path(QStringLiteral("piec.pdf")), QPageSize(QPageSize::A6),
                                 {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan});
    // One answer for each time the question is put: three are refused with a message, and 3 ends
    // the asking.
    Prompter.TextAnswers = {QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("6"), QStringLiteral("3")};
    QString jpeg;
    {
        // The JPEG lasts as long as this object, so the block ends before its removal is checked.
        TPdfDoc doc;
        jpeg = doc.GetPageAsJpeg(pdf);
        EXPECT_TRUE(doc.Error.isEmpty());
        ASSERT_TRUE(jpeg.endsWith(QStringLiteral("_3.jpeg"))) << jpeg.toStdString();
        EXPECT_EQ(Prompter.TextPrompts.size(), 4);
        EXPECT_EQ(Prompter.TextPrompts[0], QStringLiteral("Wybierz stronę|Wybierz jedną stronę z zakresu: (1-5)|1"));
        EXPECT_EQ(Prompter.Informed, QStringList(3, QStringLiteral("Wprowadź poprawny nr strony.")));
        EXPECT_NE(QFileInfo(jpeg).absolutePath(), QFileInfo(pdf).absolutePath());
        // Page 3 is blue, the third colour; taking the answer as an index from 0 would give
        // yellow.
        const QColor c = CentreOf(jpeg);
        EXPECT_GT(c.blue(), 200);
        EXPECT_LT(c.red(), 40);
        // A6 at 300 dpi.
        TBitmap24 bmp;
        QFile f(jpeg);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(DecodeJpeg(f.readAll(), bmp));
        // A6 is 105 mm wide: 105 / 25.4 * 300 = 1240.2 pixels. The tolerance takes in page sizes
        // rounded to whole points.
        EXPECT_NEAR(bmp.Width(), 1240, 2);
    }
    EXPECT_FALSE(QFileInfo::exists(jpeg));

    // Cancelled: nothing, no message.
    Prompter.TextAnswers = {std::nullopt};
    TPdfDoc doc;
    // An empty path with an empty Error is a cancel; a file that cannot be read leaves a message
    // in Error.
    EXPECT_TRUE(doc.GetPageAsJpeg(pdf).isEmpty());
    EXPECT_TRUE(doc.Error.isEmpty());
}

TEST_F(PrintCommands, OnePagePdfAsksNothingAndLargePagesStayUnderTheCap)
{
    struct Case {
        const char* Name;
        QPageSize Size;
    };
    // ExactMatch keeps the 200 x 10 inch page from being taken for a standard size close to it.
    const Case cases[] = {{"a4.pdf", QPageSize(QPageSize::A4)},
                          {"a0.pdf", QPageSize(QPageSize::A0)},
                          {"wide.pdf", QPageSize(QSizeF(200, 10), QPageSize::Inch, QString(), QPageSize::ExactMatch)}};
    for (const Case& c : cases) {
        const QString pdf = WritePdf(Path(QString::fromLatin1(c.Name)), c.Size, {Qt::magenta});
        TPdfDoc doc;
        const QString jpeg = doc.GetPageAsJpeg(pdf);
        ASSERT_FALSE(jpeg.isEmpty()) << c.Name << doc.Error.toStdString();
        EXPECT_TRUE(jpeg.endsWith(QStringLiteral("_1.jpeg")));
        const QColor colour = CentreOf(jpeg);
        EXPECT_GT(colour.red(), 200) << c.Name;
        EXPECT_LT(colour.green(), 40) << c.Name;
    }
    EXPECT_TRUE(Prompter.TextPrompts.isEmpty());
}

TEST_F(PrintCommands, UnreadablePdfsGiveOurMessageAndAMissingOneNothing)
{
    // Two pages, so a damaged copy that opened after all would ask for a page and fail the last
    // check on the prompts.
    const QString good = WritePdf(Path(QStringLiteral("dobry.pdf")), QPageSize(QPageSize::A5), {Qt::red, Qt::blue});
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const auto write = [&](const char* name, const QByteArray& data) {
        QFile out(Path(QString::fromLatin1(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return out.fileName();
    };
    // Text that is no PDF, an empty file, and the first third of a valid one, which has lost the
    // cross-reference table at its end.
    for (const QString& bad : {write("tekst.pdf", "to nie jest PDF"), write("pusty.pdf", QByteArray()),
                               write("uciety.pdf", bytes.left(bytes.size() / 3))}) {
        TPdfDoc doc;
        EXPECT_TRUE(doc.GetPageAsJpeg(bad).isEmpty()) << bad.toStdString();
        EXPECT_TRUE(doc.Error.startsWith(QStringLiteral("Nie można odczytać pliku PDF: "))) << bad.toStdString();
    }
    // A small file with a user password (written with ghostscript).
    {
        TPdfDoc doc;
        EXPECT_TRUE(doc.GetPageAsJpeg(QStringLiteral(TARVOK_SOURCE_DIR "/tests/print_commands/data/locked.pdf")).isEmpty());
        EXPECT_TRUE(doc.Error.contains(QStringLiteral("hasłem"))) << doc.Error.toStdString();
    }
    TPdfDoc doc;
    EXPECT_TRUE(doc.GetPageAsJpeg(Path(QStringLiteral("brak.pdf"))).isEmpty());
    EXPECT_TRUE(doc.Error.isEmpty());
    EXPECT_TRUE(Prompter.TextPrompts.isEmpty());
}

} // namespace
} // namespace tarvok::testing
