#include "fixtures.h"
#include "platform/gdi/picture_loader.h"
#include "platform/gdi/picture_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvok;
using fixtures::PixelAt;

namespace {

struct TFixture {
    const char* Name;
    QByteArray Data;
    TPictureKind Kind;
};

std::vector<TFixture> AllFixtures()
{
    const QImage img = fixtures::TwoColourImage(8, 6);
    return {
        { "bmp", fixtures::MakeBmp(img), TPictureKind::Bmp },
        { "ico", fixtures::MakeIcon(fixtures::TwoColourImage(16, 16)), TPictureKind::Icon },
        { "jpeg", fixtures::MakeJpeg(img), TPictureKind::Jpeg },
        { "emf", fixtures::SampleEmf(), TPictureKind::Emf },
        { "wmf", fixtures::SampleWmf(), TPictureKind::Wmf },
    };
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    // The file object closes and so flushes the file when this function returns, before the caller
    // hands the path to the loader. The folder must outlive the use of the path, since
    // QTemporaryDir removes it when destroyed.
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}

} // namespace

TEST(PictureReader, KindComesFromTheContents)
{
    for (const TFixture& f : AllFixtures())
        EXPECT_EQ(DetectPictureKind(f.Data), f.Kind) << f.Name;
    EXPECT_EQ(DetectPictureKind(QByteArray()), TPictureKind::Unknown);
    // Well-formed signatures of formats that are not read here must count as unknown, just like
    // empty data.
    EXPECT_EQ(DetectPictureKind(QByteArray("\x89PNG\r\n\x1a\n", 8)), TPictureKind::Unknown);
    EXPECT_EQ(DetectPictureKind(QByteArray("GIF89a")), TPictureKind::Unknown);
    const TPictureResult r = ReadPicture(QByteArray("not a picture"));
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.isEmpty());
}

TEST(PictureReader, ReadsEachFixture)
{
    for (const TFixture& f : AllFixtures()) {
        const TPictureResult r = ReadPicture(f.Data);
        ASSERT_TRUE(r.Ok) << f.Name << ": " << r.Error.toStdString();
        EXPECT_FALSE(r.Bitmap.Empty()) << f.Name;
    }
    const TPictureResult bmp = ReadPicture(fixtures::MakeBmp(fixtures::TwoColourImage(8, 6)));
    EXPECT_EQ(QSize(bmp.Bitmap.Width(), bmp.Bitmap.Height()), QSize(8, 6));
    EXPECT_EQ(PixelAt(bmp.Bitmap, 1, 1), QColor(Qt::red));
    EXPECT_EQ(PixelAt(bmp.Bitmap, 6, 5), QColor(Qt::blue));
}

TEST(PictureReader, IconIsFlattenedOntoWhite)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    // The left half is transparent black. If alpha were dropped instead of blended onto white, it
    // would come out black and the check at (2, 5) would fail.
    icon.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            icon.setPixel(x, y, qRgba(255, 0, 0, 255));
    const TPictureResult r = ReadPicture(fixtures::MakeIcon(icon));
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(QSize(r.Bitmap.Width(), r.Bitmap.Height()), QSize(16, 16));
    EXPECT_EQ(PixelAt(r.Bitmap, 2, 5), QColor(Qt::white));
    EXPECT_EQ(PixelAt(r.Bitmap, 12, 5), QColor(Qt::red));
}

TEST(PictureReader, EveryTruncationFails)
{
    for (const TFixture& f : AllFixtures())
        for (int n = 0; n < f.Data.size(); ++n) {
            // Even a file short of its last byte is refused, so a partly read picture is not
            // passed on.
            const TPictureResult r = ReadPicture(f.Data.left(n));
            EXPECT_FALSE(r.Ok) << f.Name << " prefix " << n << " of " << f.Data.size();
            EXPECT_TRUE(r.Bitmap.Empty());
        }
}

TEST(PictureReader, MutatedBytesNeverCrash)
{
    for (const TFixture& f : AllFixtures())
        for (int i = 0; i < f.Data.size(); ++i)
            for (const uint8_t flip : { 0xFF, 0x80, 0x01 }) {
                QByteArray data = f.Data;
                data[i] = char(uint8_t(data[i]) ^ flip);
                const TPictureResult r = ReadPicture(data);
                // Some changed bytes still give a readable picture, so only the rule is checked
                // that Ok and a filled bitmap go together.
                EXPECT_EQ(r.Ok, !r.Bitmap.Empty()) << f.Name << " byte " << i;
            }
}

TEST(PictureReader, HostileSizesAreRefused)
{
    QByteArray bmp = fixtures::MakeBmp(fixtures::TwoColourImage(8, 6));
    // In a BMP the 14-byte file header and the 4-byte size of the info header come first, so the
    // width is at 18 and the height at 22.
    fixtures::PutU32(bmp, 18, 100000);
    fixtures::PutU32(bmp, 22, 100000);
    QByteArray bmpZero = fixtures::MakeBmp(fixtures::TwoColourImage(8, 6));
    fixtures::PutU32(bmpZero, 18, 0);

    // A frame of ten metres square.
    QByteArray emf = fixtures::SampleEmf();
    // The frame's right and bottom edges, in hundredths of a millimetre: 1000000 is 10 metres.
    fixtures::PutU32(emf, 32, 1000000);
    fixtures::PutU32(emf, 36, 1000000);
    // Empty bounds (right and bottom below left and top) and an empty frame.
    QByteArray emfNoSize = fixtures::SampleEmf();
    // Offsets 8 to 20 hold the bounds and 24 to 36 the frame. Bounds include their last pixel, so
    // right equal to left would still be one pixel wide; right and bottom at 16 and 20 are
    // therefore set to -1, and the rest to 0.
    for (int off = 8; off < 40; off += 4)
        fixtures::PutU32(emfNoSize, off, off == 16 || off == 20 ? 0xFFFFFFFFu : 0u);

    // A placeable box of 32767 units at one unit per inch.
    QByteArray wmf = fixtures::SampleWmf();
    fixtures::PutU16(wmf, 10, 32767);
    fixtures::PutU16(wmf, 12, 32767);
    fixtures::PutU16(wmf, 14, 1);
    QByteArray wmfEmptyBox = fixtures::SampleWmf();
    fixtures::PutU16(wmfEmptyBox, 10, 0);

    for (const QByteArray& data : { bmp, bmpZero, emf, emfNoSize, wmf, wmfEmptyBox }) {
        const TPictureResult r = ReadPicture(data);
        EXPECT_FALSE(r.Ok) << int(r.Kind);
        EXPECT_FALSE(r.Error.isEmpty());
        EXPECT_TRUE(r.Bitmap.Empty());
    }
    EXPECT_TRUE(ReadPicture(emf).Error.contains("too large")) << ReadPicture(emf).Error.toStdString();
}

TEST(PictureLoader, MissingFileGivesARedCross)
{
    const TPictureResult r = LoadPictureAsBitmap("/nonexistent/folder/picture.bmp");
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(QSize(r.Bitmap.Width(), r.Bitmap.Height()), QSize(32, 32));
    EXPECT_EQ(PixelAt(r.Bitmap, 0, 0), QColor(Qt::white));
    EXPECT_EQ(PixelAt(r.Bitmap, 15, 15), QColor(Qt::red));
    EXPECT_EQ(PixelAt(r.Bitmap, 2, 29), QColor(Qt::red));
    EXPECT_EQ(PixelAt(r.Bitmap, 15, 2), QColor(Qt::white));
}

TEST(PictureLoader, NameEndingDecidesWhatIsOffered)
{
    QTemporaryDir dir;
    const QByteArray jpeg = fixtures::MakeJpeg(fixtures::TwoColourImage(8, 8));
    const QByteArray wmf = fixtures::SampleWmf();
    // The ending decides whether a file is accepted and the contents decide how it is read: the
    // same JPEG bytes load as .JPG but not as .png, and a Windows metafile named .emf loads. Ok
    // and Empty are separate columns because a broken icon gives Ok with an empty bitmap, which
    // ReadPicture would not.
    const struct {
        const char* Name;
        QByteArray Data;
        bool Ok;
        bool Empty;
    } cases[] = {
        { "a.jpeg", jpeg, true, false },
        { "b.JPG", jpeg, true, false },
        { "c.png", jpeg, false, true },
        { "d.emf", wmf, true, false },          // read by what it holds
        { "e.ico", QByteArray("junk"), true, true }, // icons that fail leave an empty picture
        { "f.bmp", QByteArray("BM junk"), false, true },
        { "g.wmf", QByteArray(), false, true },
    };
    for (const auto& c : cases) {
        const TPictureResult r = LoadPictureAsBitmap(WriteFile(dir, c.Name, c.Data));
        EXPECT_EQ(r.Ok, c.Ok) << c.Name << ": " << r.Error.toStdString();
        EXPECT_EQ(r.Bitmap.Empty(), c.Empty) << c.Name;
        // The error has to name the file whenever there is no picture, even for the icon case that
        // reports Ok.
        if (!c.Ok || c.Empty) {
            EXPECT_TRUE(r.Error.contains(QLatin1String(c.Name))) << c.Name << ": " << r.Error.toStdString();
        }
    }
}
