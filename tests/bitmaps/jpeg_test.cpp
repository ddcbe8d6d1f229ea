/*
 * Checks the JPEG writer and reader against each other, then feeds the reader files that are cut
 * short or whose headers claim impossible sizes. The damaged files are made from good ones by
 * finding a marker in the bytes and then cutting or patching there. A refused file has to give
 * false, and the truncation and scan tests also require an empty bitmap and an error text.
 */
#include "fixtures.h"
#include "platform/gdi/jpeg_codec.h"

#include <gtest/gtest.h>

using namespace tarvok;
using fixtures::PixelAt;

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Offset of the frame header's height field (after an SOF0 or SOF2 marker), -1 when absent.
int FrameSizeOffset(const QByteArray& jpeg)
{
    // The search starts after the two-byte start marker. A frame header is the marker (2 bytes),
    // its length (2) and the sample precision (1), so the height begins at i + 5 and the width at
    // i + 7.
    for (int i = 2; i + 9 < jpeg.size(); ++i)
        if (uint8_t(jpeg[i]) == 0xFF && (uint8_t(jpeg[i + 1]) == 0xC0 || uint8_t(jpeg[i + 1]) == 0xC2))
            return i + 5;
    return -1;
}

} // namespace

TEST(Jpeg, WrittenAtQualityEightyAndReadBack)
{
    const QImage image = fixtures::TwoColourImage(32, 16);
    QByteArray data;
    ASSERT_TRUE(EncodeJpeg(TBitmap24(image), data));
    ASSERT_GT(data.size(), 100);
    EXPECT_EQ(uint8_t(data[0]), 0xFF);
    EXPECT_EQ(uint8_t(data[1]), 0xD8);

    TBitmap24 back;
    QString error;
    ASSERT_TRUE(DecodeJpeg(data, back, &error)) << error.toStdString();
    ASSERT_EQ(back.Width(), 32);
    ASSERT_EQ(back.Height(), 16);
    // JPEG is lossy, so colours are compared with a tolerance, at points well away from the colour
    // edge at x = 16.
    EXPECT_TRUE(Near(PixelAt(back, 4, 8), Qt::red, 40));
    EXPECT_TRUE(Near(PixelAt(back, 27, 8), Qt::blue, 40));

    // A higher quality gives a larger file for the same picture.
    QByteArray fine;
    ASSERT_TRUE(EncodeJpeg(TBitmap24(image), fine, 100));
    EXPECT_GT(fine.size(), data.size());
}

TEST(Jpeg, EmptyBitmapIsNotWritten)
{
    QByteArray data;
    EXPECT_FALSE(EncodeJpeg(TBitmap24(), data));
    EXPECT_TRUE(data.isEmpty());
}

TEST(Jpeg, EveryTruncationFails)
{
    const QByteArray data = fixtures::MakeJpeg(fixtures::TwoColourImage(24, 24));
    // The longest prefix lacks only the last byte of the end marker, so even a file with its scan
    // data complete is refused.
    for (int n = 0; n < data.size(); ++n) {
        TBitmap24 out;
        QString error;
        EXPECT_FALSE(DecodeJpeg(data.left(n), out, &error)) << "prefix " << n;
        EXPECT_TRUE(out.Empty());
        EXPECT_FALSE(error.isEmpty());
    }
}

// Offset of the n-th (from 0) start-of-scan marker, -1 when absent.
int ScanOffset(const QByteArray& jpeg, int n)
{
    // The count n goes down only when both marker bytes match, because && skips the last operand
    // otherwise. Inside scan data a 0xFF byte is followed by a stuffed zero, so pixel data cannot
    // look like this marker.
    for (int i = 2; i + 1 < jpeg.size(); ++i)
        if (uint8_t(jpeg[i]) == 0xFF && uint8_t(jpeg[i + 1]) == 0xDA && n-- == 0)
            return i;
    return -1;
}

QByteArray WithEnd(QByteArray data)
{
    // With an end marker the cut file closes formally, so the reader has to notice the lost scan
    // data itself and not just run out of bytes.
    return data.append("\xFF\xD9", 2);
}

TEST(Jpeg, ScansThatEndEarlyAreRefusedWhateverTheWarning)
{
    const QImage image = fixtures::TwoColourImage(64, 64);
    const QByteArray progressive = fixtures::MakeProgressiveJpeg(image);
    const QByteArray baseline = fixtures::MakeJpeg(image);
    TBitmap24 whole;
    ASSERT_TRUE(DecodeJpeg(progressive, whole));
    EXPECT_TRUE(Near(PixelAt(whole, 60, 30), Qt::blue, 40));

    // The first scan alone, claiming a page-sized picture: a few hundred bytes.
    QByteArray huge = WithEnd(progressive.left(ScanOffset(progressive, 1)));
    const int at = FrameSizeOffset(huge);
    ASSERT_GT(at, 0);
    // Height and width are stored high byte first, so 0x20 followed by 0 is 0x2000 = 8192. At
    // three bytes a pixel such a picture would take about 200 MB.
    huge[at] = huge[at + 2] = char(0x20);   // 8192 x 8192
    huge[at + 1] = huge[at + 3] = 0;
    ASSERT_LT(huge.size(), 1024);

    // The standard script for a colour picture has ten scans, numbered 0 to 9 here, so cutting at
    // scan 9 loses only the last refinement.
    const struct {
        const char* Name;
        QByteArray Data;
    } cases[] = {
        { "progressive, cut before its second scan", WithEnd(progressive.left(ScanOffset(progressive, 1))) },
        { "progressive, cut before its last scan", WithEnd(progressive.left(ScanOffset(progressive, 9))) },
        { "progressive, cut inside its third scan", WithEnd(progressive.left(ScanOffset(progressive, 3) + 20)) },
        { "progressive, 8192 x 8192 claimed", huge },
        { "baseline, cut inside its scan", WithEnd(baseline.left(ScanOffset(baseline, 0) + 40)) },
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.Data.size(), 4) << c.Name;
        TBitmap24 out;
        QString error;
        EXPECT_FALSE(DecodeJpeg(c.Data, out, &error)) << c.Name;
        EXPECT_TRUE(out.Empty()) << c.Name;
        EXPECT_FALSE(error.isEmpty()) << c.Name;
    }
}

TEST(Jpeg, HostileHeaders)
{
    const QByteArray good = fixtures::MakeJpeg(fixtures::TwoColourImage(16, 16));
    const int at = FrameSizeOffset(good);
    ASSERT_GT(at, 0);
    // 60000 is within libjpeg's own limit of 65500 per side and 65535 is beyond it, so the two
    // large sizes fall on either side of that limit.
    struct {
        uint16_t H, W;
        const char* Expect;
    } const cases[] = { { 60000, 60000, "too large" }, { 0xFFFF, 0xFFFF, "" }, { 0, 16, "" }, { 16, 0, "" } };
    for (const auto& c : cases) {
        QByteArray data = good;
        data[at] = char(c.H >> 8);
        data[at + 1] = char(c.H & 0xFF);
        data[at + 2] = char(c.W >> 8);
        data[at + 3] = char(c.W & 0xFF);
        TBitmap24 out;
        QString error;
        EXPECT_FALSE(DecodeJpeg(data, out, &error)) << c.H << "x" << c.W;
        EXPECT_TRUE(error.contains(QLatin1String(c.Expect))) << error.toStdString();
    }
    TBitmap24 out;
    // The escape \xE0 ends before the g, which is no hex digit, so the length is 4 + 7 = 11. The
    // letters "ga" stand where the segment length belongs and read as 0x6761 = 26465, far past the
    // data.
    EXPECT_FALSE(DecodeJpeg(QByteArray("\xFF\xD8\xFF\xE0garbage", 11), out));
    EXPECT_FALSE(DecodeJpeg(QByteArray(), out));
}
