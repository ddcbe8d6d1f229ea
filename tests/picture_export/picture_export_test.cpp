// Picture export of the page: sizes at each zoom, background colour and picture, the
// fitted bitmap, and what must never reach a picture (link-point marks, handles).
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/jpeg_codec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvok::testing {
namespace {

// A file that can't be opened reads as empty, so the caller's own size or decode check fails, not
// this helper.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An A4 portrait drawing with one black rectangle carrying a link point at its corner.
struct Page {
    TMyCAD cad;
    // Removes itself and the exported files when the page goes out of scope, so each test starts
    // with an empty directory.
    QTemporaryDir dir;
    TMyShape* rect = nullptr;
    Page()
    {
        cad.NewLayer("Warstwa 1", true);
        cad.SetPageStyle(TPageStyle::A4);
        cad.SetColorOfBackGround(TColor(0x00FFFF00)); // aqua as 0x00BBGGRR
        const int id = cad.AddShapeByCode(TDrawTool::SpRectangle, "r", {{100, 100}, {200, 100}, {200, 150}, {100, 150}}, 0,
                                          QString());
        rect = cad.GetShapeByID(id);
        // The cross would be painted around (300, 300), well clear of the outline, which ends at
        // (200, 150).
        rect->LinkPoints = {{300, 300}};
        // Selected so that there are handles to leave out; unselected, the check for them would
        // prove nothing.
        cad.SelectShapeByCode(id, true);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST(PictureExport, BitmapFollowsTheZoomAndKeepsIt)
{
    Page p;
    // A4 is 210 x 297 mm, at 96 dpi 793.7 x 1122.5 pixels, rounded to 794 x 1123.
    ASSERT_EQ(p.cad.PixelWidth(), 794);
    ASSERT_EQ(p.cad.PixelHeight(), 1123);
    ASSERT_TRUE(p.cad.SaveToBmp(p.Path("a.bmp"), false)) << p.cad.FileError().toStdString();
    QImage one(p.Path("a.bmp"));
    EXPECT_EQ(one.size(), QSize(794, 1123));

    p.cad.SetZoom(2);
    const QSize two(p.cad.PixelWidth(), p.cad.PixelHeight());
    // One pixel of slack, since the zoom may be applied before rounding: 2 * 793.7 gives 1587, not
    // 1588.
    EXPECT_NEAR(two.width(), 2 * 794, 1);
    EXPECT_NEAR(two.height(), 2 * 1123, 1);
    ASSERT_TRUE(p.cad.SaveToBmp(p.Path("b.bmp"), false));
    EXPECT_EQ(QImage(p.Path("b.bmp")).size(), two);
    EXPECT_EQ(p.cad.Zoom(), 2.0);
    EXPECT_EQ(QSize(p.cad.PixelWidth(), p.cad.PixelHeight()), two);
}

TEST(PictureExport, BackgroundColourOnlyWhenAskedAndNoEditingMarks)
{
    Page p;
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        const QImage img = p.cad.RenderPagePicture(back);
        ASSERT_FALSE(img.isNull());
        // The mask drops alpha. QRgb has red in the high byte and TColor has blue there, so
        // 0x00FFFF00 reads back as 0x00FFFF.
        EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, back ? 0x00FFFFu : 0xFFFFFFu);
        // The rectangle's outline, drawn with the default black pen.
        EXPECT_EQ(img.pixel(150, 100) & 0xFFFFFF, 0u);
        // Neither the link-point cross nor the selected shape's handles are painted.
        const QRgb blank = img.pixel(5, 5);
        // Walks both diagonals through the link point and compares with a blank pixel of the same
        // picture, so one check serves both backgrounds.
        for (int d = -4; d <= 4; ++d) {
            EXPECT_EQ(img.pixel(300 + d, 300 + d), blank);
            EXPECT_EQ(img.pixel(300 + d, 300 - d), blank);
        }
        // Starts at 2 to stay off the outline's own corner pixels: (98, 98) to (96, 96) lie
        // outside the rectangle.
        for (int d = 2; d <= 4; ++d)
            EXPECT_EQ(img.pixel(100 - d, 100 - d), blank) << "a handle at the corner";
    }
    // The control still shows its marks afterwards.
    EXPECT_TRUE(p.cad.ShowHotLink());
    EXPECT_TRUE(CheckInvariants(p.cad).isEmpty());
}

TEST(PictureExport, TiledBackgroundPictureCoversThePage)
{
    Page p;
    TBitmap24 tile;
    ASSERT_TRUE(tile.SetSize(10, 10));
    tile.Fill(0x000000FF); // red
    p.cad.SetBkBitmap(tile);
    p.cad.SetBkBitmapMode(TBkBitmapMode::Tiled);
    const QImage img = p.cad.RenderPagePicture(false);
    // The first, the last and an inner pixel. 794 x 1123 is no multiple of 10, so (793, 1122) lies
    // in a tile cut off by both edges. The picture shows although the colour flag is false.
    for (QPoint at : {QPoint(0, 0), QPoint(793, 1122), QPoint(400, 1000)})
        EXPECT_EQ(img.pixel(at) & 0xFFFFFF, 0xFF0000u) << at.x() << "," << at.y();
}

TEST(PictureExport, FittedBitmapScalesWithoutTouchingTheControl)
{
    Page p;
    p.cad.SetZoom(2);
    const QSize before(p.cad.PixelWidth(), p.cad.PixelHeight());
    TBitmap24 bmp;
    // The zoom of 2 must not enter the scale, which comes from the page height and the 400 pixels.
    ASSERT_TRUE(p.cad.SaveToBmp(bmp, 400, 400, true));
    EXPECT_EQ(bmp.Width(), 400);
    EXPECT_EQ(bmp.Height(), 400);
    EXPECT_EQ(p.cad.Zoom(), 2.0);
    EXPECT_EQ(QSize(p.cad.PixelWidth(), p.cad.PixelHeight()), before);
    // Factor 400 / 1123: the page's right edge at 794 * f = 283, the rectangle's top edge
    // at 100 * f = 36.
    const double f = 400.0 / 1123;
    const QImage img = bmp.Image();
    // With f = 0.356 this is (53, 36), on the top edge; the next probe, (53, 45), is inside the
    // rectangle, whose bottom edge is at about 53.
    EXPECT_EQ(img.pixel(int(150 * f), qRound(100 * f)) & 0xFFFFFF, 0u);
    EXPECT_NE(img.pixel(int(150 * f), qRound(125 * f)) & 0xFFFFFF, 0u);

    TBitmap24 untouched;
    EXPECT_FALSE(p.cad.SaveToBmp(untouched, 0, 400, true));
    EXPECT_FALSE(p.cad.SaveToBmp(untouched, 400, -1, true));
    EXPECT_TRUE(untouched.Empty());
}

TEST(PictureExport, JpegAndMetafileReadBack)
{
    Page p;
    ASSERT_TRUE(p.cad.SaveToJpg(p.Path("a.jpg"), kJpegExportQuality, true));
    TBitmap24 back;
    ASSERT_TRUE(DecodeJpeg(ReadAll(p.Path("a.jpg")), back));
    // JPEG is lossy, so only the size is compared, not the pixels.
    EXPECT_EQ(back.Width(), 794);
    EXPECT_EQ(back.Height(), 1123);

    auto* t = static_cast<TMyText*>(p.cad.GetShapeByID(
        p.cad.AddShapeByCode(TDrawTool::SpText, "t", {{300, 500}, {500, 500}, {500, 540}, {300, 540}}, 0, QString())));
    ASSERT_NE(t, nullptr);
    t->SetLines({QStringLiteral("Gniazdo łazienki")});
    // The metafile is an enhanced one whatever the name says.
    ASSERT_TRUE(p.cad.SaveToWmf(p.Path("a.wmf")));
    const QByteArray emf = ReadAll(p.Path("a.wmf"));
    // Checked first so that the signature at bytes 40 to 43 is there to be read.
    ASSERT_GE(emf.size(), 88);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    const QString conv = QStandardPaths::findExecutable("emf2svg-conv");
    // The checks above have already run, so only the conversion is skipped.
    if (conv.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    QProcess run;
    run.start(conv, {"-i", p.Path("a.wmf"), "-o", p.Path("a.svg")});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString svg = QString::fromUtf8(ReadAll(p.Path("a.svg")));
    // Finding the whole string shows that the text was stored as characters, with the "ł" that
    // Latin-1 lacks.
    EXPECT_TRUE(svg.contains(QStringLiteral("Gniazdo łazienki"))) << svg.left(400).toStdString();
}

TEST(PictureExport, OversizedPageIsRefusedBeforeAnyPixelAndNoFileIsLeft)
{
    Page p;
    p.cad.SetPageStyle(TPageStyle::A0);
    p.cad.SetZoom(16);
    // Makes sure the page really is over the limit. Widened before multiplying, as the product,
    // about 3.7 billion, overflows a 32-bit int.
    ASSERT_GT(int64_t(p.cad.PixelWidth()) * p.cad.PixelHeight(), TBitmap24::kMaxPixels);
    EXPECT_FALSE(p.cad.SaveToBmp(p.Path("big.bmp"), false));
    EXPECT_TRUE(p.cad.FileError().contains("too large")) << p.cad.FileError().toStdString();
    EXPECT_FALSE(p.cad.SaveToJpg(p.Path("big.jpg"), 80, false));
    // Covers both refused exports: not even an empty file may remain.
    EXPECT_TRUE(QDir(p.dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace tarvok::testing
