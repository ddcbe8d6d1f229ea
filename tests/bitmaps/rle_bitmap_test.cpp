// Run-length BMPs (RLE8, RLE4): real streams decode, and a stream that is cut short or that
// paints far fewer pixels than its header declares is refused before the picture's memory is
// taken.
#include "common/fresh_memory.h"
#include "fixtures.h"
#include "platform/gdi/dib_image.h"
#include "platform/gdi/picture_reader.h"

#include <gtest/gtest.h>

using namespace tarvok;
using fixtures::PixelAt;
using tarvok::testing::FreshMegabytes;

namespace {

QColor PaletteColour(int i)
{
    return QColor(i * 40, 200 - i * 20, i * 20);
}

QByteArray U32(uint32_t v)
{
    QByteArray b(4, '\0');
    fixtures::PutU32(b, 0, v);
    return b;
}

// The information header and a 16-entry colour table.
QByteArray InfoHeader(int w, int h, int bits, uint32_t compression, int rowBytes)
{
    QByteArray b = U32(40) + U32(uint32_t(w)) + U32(uint32_t(h));
    b += QByteArray("\x01\x00", 2);
    b += char(bits);
    b += '\0';
    b += U32(compression) + U32(uint32_t(rowBytes)) + U32(2835) + U32(2835) + U32(16) + U32(0);
    for (int i = 0; i < 16; ++i) {
        const QColor c = PaletteColour(i);
        b += char(c.blue());
        b += char(c.green());
        b += char(c.red());
        b += '\0';
    }
    return b;
}

QByteArray RleBmp(int w, int h, int bits, const QByteArray& rows)
{
    const QByteArray info = InfoHeader(w, h, bits, bits == 8 ? 1 : 2, int(rows.size()));
    const int off = 14 + int(info.size());
    return QByteArray("BM") + U32(uint32_t(off + rows.size())) + U32(0) + U32(uint32_t(off)) + info + rows;
}

QByteArray Bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (const int x : v)
        b += char(x);
    return b;
}

} // namespace

TEST(RleBitmap, EncodedAbsoluteAndDeltaRunsDecode)
{
    // Rows bottom-up. RLE8 4 x 3: a run of four 1s; absolute 2,3,0 (padded) then one 1; a
    // delta of one pixel then two 2s, then the end of the bitmap.
    const QByteArray rle8 = RleBmp(4, 3, 8, Bytes({ 4, 1, 0, 0, 0, 3, 2, 3, 0, 0, 1, 1, 0, 0,
                                                    0, 2, 1, 0, 2, 2, 0, 1 }));
    const TPictureResult r8 = ReadPicture(rle8);
    ASSERT_TRUE(r8.Ok) << r8.Error.toStdString();
    EXPECT_EQ(PixelAt(r8.Bitmap, 3, 2), PaletteColour(1));
    EXPECT_EQ(PixelAt(r8.Bitmap, 1, 1), PaletteColour(3));
    EXPECT_EQ(PixelAt(r8.Bitmap, 3, 1), PaletteColour(1));
    EXPECT_EQ(PixelAt(r8.Bitmap, 2, 0), PaletteColour(2));

    // RLE4 5 x 2, ending with the last row's end of line and no end-of-bitmap code.
    const QByteArray rle4 = RleBmp(5, 2, 4, Bytes({ 5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 2, 0x66, 0, 0 }));
    const TPictureResult r4 = ReadPicture(rle4);
    ASSERT_TRUE(r4.Ok) << r4.Error.toStdString();
    EXPECT_EQ(PixelAt(r4.Bitmap, 1, 1), PaletteColour(2));
    EXPECT_EQ(PixelAt(r4.Bitmap, 4, 1), PaletteColour(1));
    EXPECT_EQ(PixelAt(r4.Bitmap, 2, 0), PaletteColour(5));
    EXPECT_EQ(PixelAt(r4.Bitmap, 4, 0), PaletteColour(6));
}

TEST(RleBitmap, StreamsThatDoNotBackTheirSizeAreRefusedQuickly)
{
    QByteArray endOfLines;
    for (int y = 0; y < 4096; ++y)
        endOfLines += Bytes({ 0, 0 });
    const struct {
        const char* Name;
        QByteArray Data;
        const char* Error;
    } cases[] = {
        // 8192 x 4096 is under the pixel cap and loads with the reader alone (185 MB).
        { "rle8 end of bitmap only", RleBmp(8192, 4096, 8, Bytes({ 0, 1 })), "too large" },
        { "rle4 end of bitmap only", RleBmp(8192, 4096, 4, Bytes({ 0, 1 })), "too large" },
        { "rle8 empty rows", RleBmp(8192, 4096, 8, endOfLines), "too large" },
        { "rle8 deltas", RleBmp(8192, 4096, 8, Bytes({ 0, 2, 255, 255, 0, 2, 255, 255 }) + endOfLines), "too large" },
        { "stream ends in the first row", RleBmp(4, 3, 8, Bytes({ 4, 1, 0, 0, 2, 1 })), "truncated" },
        { "absolute run cut", RleBmp(4, 3, 8, Bytes({ 0, 4, 1, 2 })), "truncated" },
        { "delta cut", RleBmp(4, 3, 8, Bytes({ 4, 1, 0, 2, 1 })), "truncated" },
    };
    for (const auto& c : cases) {
        // Refused before the pixels are made: those of 8192 x 4096 would take 100 MB.
        TPictureResult r;
        EXPECT_LT(FreshMegabytes([&] { r = ReadPicture(c.Data); }), 24) << c.Name;
        EXPECT_FALSE(r.Ok) << c.Name;
        EXPECT_TRUE(r.Bitmap.Empty()) << c.Name;
        EXPECT_TRUE(r.Error.contains(QLatin1String(c.Error))) << c.Name << ": " << r.Error.toStdString();
    }
}

TEST(RleBitmap, MetafileDibsAreCheckedTheSameWay)
{
    const QByteArray eob = Bytes({ 0, 1 });
    const QByteArray hostile = InfoHeader(8192, 4096, 8, 1, 2);
    EXPECT_TRUE(DecodeDib(hostile.constData(), size_t(hostile.size()), eob.constData(), 2).isNull());
    const QByteArray packed = hostile + eob;
    EXPECT_TRUE(DecodePackedDib(packed.constData(), size_t(packed.size())).isNull());

    const QByteArray rows = Bytes({ 2, 3, 0, 0, 2, 4, 0, 1 });
    const QByteArray small = InfoHeader(2, 2, 8, 1, int(rows.size()));
    const QImage img = DecodeDib(small.constData(), size_t(small.size()), rows.constData(), size_t(rows.size()));
    ASSERT_EQ(img.size(), QSize(2, 2));
    EXPECT_EQ(QColor(img.pixel(0, 1)), PaletteColour(3));
    EXPECT_EQ(QColor(img.pixel(1, 0)), PaletteColour(4));
}
