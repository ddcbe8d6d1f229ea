/*
 * Draws enhanced and Windows metafiles into bitmaps and checks single pixels of the result. Most
 * tests build a metafile in memory through a fixture builder, some then patch bytes at known
 * offsets, and Render passes the bytes to RenderMetafile. Two outcomes are kept apart: a record
 * with wrong contents is skipped and the rest is still drawn, while broken record framing, an
 * excessive picture size or too much drawing refuses the whole file with an empty bitmap and an
 * error text.
 */
#include "fixtures.h"
#include "platform/gdi/metafile_picture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace tarvok;
using fixtures::PixelAt;

namespace {

// Drops the return value of RenderMetafile, so callers judge success by whether the bitmap is
// empty and by the error text. The text is overwritten on each call, which lets a test reuse one
// string for several renders.
TBitmap24 Render(const QByteArray& data, bool enhanced, QString* error = nullptr)
{
    TBitmap24 out;
    QString e;
    RenderMetafile(data, enhanced, out, &e);
    if (error)
        *error = e;
    return out;
}

// Offset of the first record of `type` after the header.
int FindEmfRecord(const QByteArray& emf, uint32_t type)
{
    int off = 0;
    while (off + 8 <= emf.size()) {
        uint32_t t, n;
        std::memcpy(&t, emf.constData() + off, 4);
        std::memcpy(&n, emf.constData() + off + 4, 4);
        if (t == type)
            return off;
        // A record's size includes its own type and size fields, 8 bytes together. A smaller value
        // cannot be right, and with 0 the walk would stay at the same offset for ever.
        if (n < 8)
            return -1;
        off += int(n);
    }
    return -1;
}

// The sample drawing: a red rectangle from (10, 10) to (50, 30) outlined in blue, and a
// blue line along y = 5 from x = 60 to 90, on a white 96 x 48 picture.
void ExpectSampleDrawing(const TBitmap24& bmp)
{
    // ASSERT leaves only this helper, not the calling test; it keeps the pixel checks below from
    // reading outside a bitmap of the wrong size.
    ASSERT_EQ(QSize(bmp.Width(), bmp.Height()), QSize(96, 48));
    EXPECT_EQ(PixelAt(bmp, 30, 20), QColor(Qt::red));
    EXPECT_EQ(PixelAt(bmp, 10, 20), QColor(Qt::blue));
    EXPECT_EQ(PixelAt(bmp, 70, 20), QColor(Qt::white));
    EXPECT_EQ(PixelAt(bmp, 75, 5), QColor(Qt::blue));
    EXPECT_EQ(PixelAt(bmp, 5, 40), QColor(Qt::white));
}

} // namespace

TEST(Metafile, EnhancedSampleIsDrawn)
{
    QString error;
    const TBitmap24 bmp = Render(fixtures::SampleEmf(), true, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ExpectSampleDrawing(bmp);
}

TEST(Metafile, WindowsSampleIsDrawn)
{
    QString error;
    const TBitmap24 bmp = Render(fixtures::SampleWmf(), false, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ExpectSampleDrawing(bmp);
}

TEST(Metafile, TextEllipsesAndBitmapsAreDrawn)
{
    // A 2 x 2 bitmap, bottom row first: blue, white / red, green (top).
    const uint8_t px[16] = { 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0 };
    const QByteArray emf = fixtures::MakeEmf(96, 48, [&](fixtures::TEmfBuilder& b) {
        // A stock brush needs no create record before it is selected. The ellipse spans (60, 30)
        // to (80, 46), so the check at (70, 38) is its centre.
        b.Append(selectobject_set(U_BLACK_BRUSH, b.Handles));
        b.Append(U_EMRELLIPSE_set(rectl_set(point32_set(60, 30), point32_set(80, 46))));
        // Pixels are stored blue, green, red. A row is 2 * 3 = 6 bytes padded to 8, so two rows
        // make the 16 bytes given here. The positive height means the bottom row comes first.
        // Stretched to 20 x 20, each source pixel covers a 10 x 10 block, and the checks read the
        // blocks near their middle: (5, 5), (15, 5), (5, 15) and (15, 15).
        U_BITMAPINFOHEADER bih = bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 16, 0, 0, 0, 0);
        PU_BITMAPINFO bmi = bitmapinfo_set(bih, nullptr);
        b.Append(U_EMRSTRETCHDIBITS_set(rectl_set(point32_set(0, 0), point32_set(20, 20)), point32_set(0, 0),
                                        point32_set(20, 20), point32_set(0, 0), point32_set(2, 2), U_DIB_RGB_COLORS,
                                        U_SRCCOPY, bmi, 16, reinterpret_cast<char*>(const_cast<uint8_t*>(px))));
        // The bitmap info was only needed to build the record, so it is freed here; the record
        // itself has been handed over through Append.
        std::free(bmi);
        uint32_t font = 0;
        U_LOGFONT lf = logfont_set(-14, 0, 0, 0, U_FW_BOLD, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                                   U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, nullptr);
        // The writer stores the new object's number in font, so this has to come before the select
        // record that uses it.
        b.Append(extcreatefontindirectw_set(&font, b.Handles, reinterpret_cast<const char*>(&lf), nullptr));
        b.Append(selectobject_set(font, b.Handles));
        b.Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        size_t len = 0;
        uint16_t* text = U_Utf8ToUtf16le("WWW", 0, &len);
        uint32_t* dx = dx_set(-14, U_FW_BOLD, 3);
        auto* t = reinterpret_cast<PU_EMRTEXT>(emrtext_set(point32_set(25, 30), 3, 2, text, U_ETO_NONE, U_RCL_DEF, dx));
        b.Append(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, t));
        std::free(t);
        std::free(dx);
        std::free(text);
    });
    QString error;
    const TBitmap24 bmp = Render(emf, true, &error);
    ASSERT_FALSE(bmp.Empty()) << error.toStdString();
    EXPECT_EQ(PixelAt(bmp, 70, 38), QColor(Qt::black));
    EXPECT_EQ(PixelAt(bmp, 5, 5), QColor(Qt::red));
    EXPECT_EQ(PixelAt(bmp, 15, 5), QColor(Qt::green));
    EXPECT_EQ(PixelAt(bmp, 5, 15), QColor(Qt::blue));
    EXPECT_EQ(PixelAt(bmp, 15, 15), QColor(Qt::white));
    // Glyph shapes depend on the installed fonts, so the test counts dark pixels instead of
    // checking exact ones. The area starts at the text's origin (25, 30) and ends at x = 57, short
    // of the black ellipse at x = 60, which would otherwise be counted as text.
    int dark = 0;
    for (int y = 30; y < 48; ++y)
        for (int x = 25; x < 58; ++x)
            dark += PixelAt(bmp, x, y).lightness() < 100;
    EXPECT_GT(dark, 10);
}

TEST(Metafile, WindowsTextAndRegionsOfObjects)
{
    // A palette takes the first object slot, so the brush is object 1.
    const QByteArray wmf = fixtures::MakeWmf(1.0f, 0.5f, [](fixtures::TWmfBuilder& b) {
        // The page is 1440 x 720 units and comes out as 96 x 48 pixels, so 15 units make one
        // pixel. The ellipse therefore spans (60, 20) to (90, 46) with its centre at (75, 33), the
        // font is 240 / 15 = 16 pixels high, and the text starts at (5, 5).
        U_PLTNTRY entry = U_PLTNTRY_set(colorref3_set(1, 2, 3));
        U_PALETTE* pal = U_PLTENTRY_set(0x0300, 1, &entry);
        uint32_t palette = 0, brush = 0, font = 0;
        b.Append(wcreatepalette_set(&palette, b.Handles, pal));
        std::free(pal);
        b.Append(wcreatebrushindirect_set(&brush, b.Handles, U_WLOGBRUSH_set(U_BS_SOLID, colorref3_set(0, 128, 0), 0)));
        // If the player did not count the palette as an object, this number would select the wrong
        // slot and the ellipse would not come out green.
        b.Append(wselectobject_set(brush, b.Handles));
        b.Append(U_WMRELLIPSE_set(U_RECT16 { 900, 300, 1350, 690 }));
        U_FONT* uf = U_FONT_set(-240, 0, 0, 0, U_FW_BOLD, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                                U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, const_cast<char*>("Arial"));
        b.Append(wcreatefontindirect_set(&font, b.Handles, uf));
        std::free(uf);
        b.Append(wselectobject_set(font, b.Handles));
        b.Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        b.Append(U_WMRTEXTOUT_set(U_POINT16 { 75, 75 }, const_cast<char*>("WWW")));
    });
    QString error;
    const TBitmap24 bmp = Render(wmf, false, &error);
    ASSERT_FALSE(bmp.Empty()) << error.toStdString();
    EXPECT_EQ(PixelAt(bmp, 75, 33), QColor(0, 128, 0));
    // The ellipse's green has a lightness of 64 and would count as dark too, so the area stops at
    // x = 50, before the ellipse begins at 60.
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            dark += PixelAt(bmp, x, y).lightness() < 100;
    EXPECT_GT(dark, 10);
}

TEST(Metafile, AnEmptyWideTextPaintsOnlyItsOpaqueBox)
{
    // Found by fuzzing: a wide text of no characters copied from a null buffer.
    QFile fuzzed(QStringLiteral(TARVOK_SOURCE_DIR "/tests/bitmaps/data/emf_empty_wide_text.emf"));
    ASSERT_TRUE(fuzzed.open(QIODevice::ReadOnly));
    const QByteArray found = fuzzed.readAll();
    // The result is ignored on purpose: the point is that both players return from these bytes,
    // including the one for the other format.
    for (const bool enhanced : { true, false })
        Render(found, enhanced);

    const QByteArray emf = fixtures::MakeEmf(96, 48, [&](fixtures::TEmfBuilder& b) {
        b.Append(U_EMRSETBKCOLOR_set(colorref_set(0, 255, 0)));
        const U_RECTL box = rectl_set(point32_set(10, 10), point32_set(40, 30));
        // The writer gets real addresses although the text has no characters, so that it can build
        // the record at all.
        uint16_t none = 0;
        uint32_t noDx = 0;
        auto* t = reinterpret_cast<PU_EMRTEXT>(emrtext_set(point32_set(12, 12), 0, 2, &none, U_ETO_OPAQUE, box, &noDx));
        // Inside the lambda a failed ASSERT leaves only the lambda; the metafile would then be
        // finished without the text record.
        ASSERT_NE(t, nullptr);
        b.Append(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, t));
        std::free(t);
    });
    QString error;
    const TBitmap24 bmp = Render(emf, true, &error);
    ASSERT_FALSE(bmp.Empty()) << error.toStdString();
    EXPECT_EQ(PixelAt(bmp, 20, 20), QColor(Qt::green));
    EXPECT_EQ(PixelAt(bmp, 60, 20), QColor(Qt::white));
}

TEST(Metafile, RecordsThatLieAboutTheirContentsAreSkipped)
{
    QByteArray emf = fixtures::SampleEmf();
    const int line = FindEmfRecord(emf, U_EMR_POLYLINE16);
    ASSERT_GT(line, 0);
    // The count follows the type (4 bytes), the size (4) and the bounding box (16), hence offset
    // 24. The record's size field stays correct, so the player can still step to the next record.
    fixtures::PutU32(emf, line + 24, 0xFFFFFFFFu);   // the point count
    const int rect = FindEmfRecord(emf, U_EMR_CREATEBRUSHINDIRECT);
    ASSERT_GT(rect, 0);
    QString error;
    const TBitmap24 bmp = Render(emf, true, &error);
    ASSERT_FALSE(bmp.Empty()) << error.toStdString();
    // The rectangle is still drawn while the damaged line leaves the paper white, so skipping one
    // record does not end the drawing.
    EXPECT_EQ(PixelAt(bmp, 30, 20), QColor(Qt::red));
    EXPECT_EQ(PixelAt(bmp, 75, 5), QColor(Qt::white));
}

TEST(Metafile, WindowsRecordsWithLengthsPastTheirEndAreSkipped)
{
    // Each damaged record comes before a rectangle (10, 10)..(50, 30) that must still be
    // drawn; the getters must never be reached with the lying length (a crash or a read
    // outside the record under a sanitizer).
    const auto patch16 = [](char* rec, int at, int16_t v) { std::memcpy(rec + at, &v, 2); };
    // Each case holds a function and not a finished record, because the record is handed over to
    // the builder and so must be made when the case runs. The length -16634 has the same bits as
    // 48902 unsigned, so the two text lengths cover a value that is negative when read as signed
    // and one that is merely too large.
    const struct {
        const char* Name;
        std::function<char*()> Make;
    } cases[] = {
        { "text length -16634", [&] { char* r = U_WMRTEXTOUT_set(U_POINT16 { 75, 75 }, const_cast<char*>("WWW")); patch16(r, 6, -16634); return r; } },
        { "text length +16390", [&] { char* r = U_WMRTEXTOUT_set(U_POINT16 { 75, 75 }, const_cast<char*>("WWW")); patch16(r, 6, 16390); return r; } },
        { "extended text length -16634", [&] {
              char* r = U_WMREXTTEXTOUT_set(U_POINT16 { 75, 75 }, 3, U_ETO_OPAQUE, const_cast<char*>("WWW"), nullptr, U_RECT16 { 0, 0, 90, 90 });
              patch16(r, 10, -16634);
              return r; } },
        { "extended text length +16390", [&] {
              char* r = U_WMREXTTEXTOUT_set(U_POINT16 { 75, 75 }, 3, 0, const_cast<char*>("WWW"), nullptr, U_RECT16 {});
              patch16(r, 10, 16390);
              return r; } },
        { "polyline of 30000 points", [&] {
              const U_POINT16 pts[2] = { { 0, 0 }, { 300, 300 } };
              char* r = U_WMRPOLYLINE_set(2, pts);
              patch16(r, 6, 30000);
              return r; } },
        { "polypolygon counts past the end", [&] {
              const U_POINT16 pts[3] = { { 0, 0 }, { 300, 0 }, { 300, 300 } };
              const uint16_t counts[1] = { 3 };
              char* r = U_WMRPOLYPOLYGON_set(1, counts, pts);
              patch16(r, 8, 20000);
              return r; } },
    };
    for (const auto& c : cases) {
        const QByteArray wmf = fixtures::MakeWmf(1.0f, 0.5f, [&](fixtures::TWmfBuilder& b) {
            b.Append(c.Make());
            // At 15 units a pixel this is the rectangle (10, 10) to (50, 30). No pen or brush is
            // selected, so its outline is black, which the check at (10, 20) on its left edge
            // relies on.
            b.Append(U_WMRRECTANGLE_set(U_RECT16 { 150, 150, 750, 450 }));
        });
        QString error;
        const TBitmap24 bmp = Render(wmf, false, &error);
        ASSERT_FALSE(bmp.Empty()) << c.Name << ": " << error.toStdString();
        EXPECT_EQ(PixelAt(bmp, 10, 20), QColor(Qt::black)) << c.Name;
        EXPECT_EQ(PixelAt(bmp, 75, 5), QColor(Qt::white)) << c.Name;
    }
}

TEST(Metafile, UnknownRecordsAreSkipped)
{
    const QByteArray emf = fixtures::MakeEmf(96, 48, [](fixtures::TEmfBuilder& b) {
        // A record type beyond the format's list, and a comment.
        auto* rec = static_cast<char*>(std::calloc(1, 16));
        // The type and the size in bytes; the size matches the 16 allocated, so the framing is
        // right and only the type is unknown.
        const uint32_t head[2] = { 0x7777, 16 };
        std::memcpy(rec, head, 8);
        b.Append(rec);
        b.Append(textcomment_set("hello"));
        b.Append(U_EMRRECTANGLE_set(rectl_set(point32_set(10, 10), point32_set(50, 30))));
    });
    QString error;
    const TBitmap24 bmp = Render(emf, true, &error);
    ASSERT_FALSE(bmp.Empty()) << error.toStdString();
    EXPECT_EQ(PixelAt(bmp, 30, 20), QColor(Qt::white));   // the default brush is white
    EXPECT_EQ(PixelAt(bmp, 10, 20), QColor(Qt::black));
}

TEST(Metafile, DamagedFramingIsRefused)
{
    const QByteArray good = fixtures::SampleEmf();
    const int rect = FindEmfRecord(good, U_EMR_RECTANGLE);
    ASSERT_GT(rect, 0);
    // Sizes 0 and 6 are smaller than the 8 bytes of type and size. 0x7FFFFFF0 reaches far past the
    // end of the file, which counts as truncated and not as damaged. 26 is large enough but not a
    // multiple of four, as the format requires.
    const struct {
        uint32_t Size;
        const char* Expect;
    } cases[] = { { 0, "damaged" }, { 6, "damaged" }, { 0x7FFFFFF0u, "truncated" }, { 26, "damaged" } };
    for (const auto& c : cases) {
        QByteArray emf = good;
        fixtures::PutU32(emf, rect + 4, c.Size);
        QString error;
        EXPECT_TRUE(Render(emf, true, &error).Empty()) << c.Size;
        EXPECT_TRUE(error.contains(QLatin1String(c.Expect))) << c.Size << ": " << error.toStdString();
    }
    QByteArray wmf = fixtures::SampleWmf();
    // The placeable header takes 22 bytes and the standard header 18, so the first record starts
    // at offset 40 with its length. A length of 0 would never move on to the next record.
    fixtures::PutU32(wmf, 22 + 18, 0);   // the first record's length
    QString error;
    EXPECT_TRUE(Render(wmf, false, &error).Empty());
    EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
}

TEST(Metafile, EndlessDrawingIsCutOff)
{
    const QByteArray emf = fixtures::MakeEmf(96, 48, [](fixtures::TEmfBuilder& b) {
        // Each record is valid and small, yet covers the whole picture; only the sum of the work
        // is too much, so a limit per record would not stop it.
        for (int i = 0; i < 20000; ++i)
            b.Append(U_EMRRECTANGLE_set(rectl_set(point32_set(-100000, -100000), point32_set(100000, 100000))));
    });
    QString error;
    EXPECT_TRUE(Render(emf, true, &error).Empty());
    EXPECT_TRUE(error.contains("too complex")) << error.toStdString();
}

TEST(Metafile, MutatedBytesNeverCrash)
{
    for (const bool enhanced : { true, false }) {
        const QByteArray good = enhanced ? fixtures::SampleEmf() : fixtures::SampleWmf();
        for (int i = 0; i < good.size(); ++i)
            for (const uint8_t flip : { 0xFF, 0x80, 0x01 }) {
                // Starts from the good bytes again, so exactly one byte differs per run: inverted,
                // with its top bit flipped or with its lowest bit flipped. Nothing is asserted
                // about the outcome, since some changes still leave a valid picture.
                QByteArray data = good;
                data[i] = char(uint8_t(data[i]) ^ flip);
                TBitmap24 out;
                RenderMetafile(data, enhanced, out);
            }
    }
}

// A metafile's size is a number in its header: a file of a hundred bytes must not cost
// hundreds of megabytes, while a whole A0 sheet at 96 pixels per inch still loads.
TEST(Metafile, PictureSizeIsCappedAtWhatASheetNeeds)
{
    QString error;
    // An A0 sheet is 1189 x 841 mm; 1189 / 25.4 * 96 gives 4494 pixels and 841 / 25.4 * 96 gives
    // 3179, about 14.3 million in all.
    const TBitmap24 sheet = Render(fixtures::MakeEmf(4494, 3179, [](fixtures::TEmfBuilder&) {}), true, &error);
    EXPECT_EQ(sheet.Width(), 4494) << error.toStdString();
    EXPECT_EQ(sheet.Height(), 3179);

    // One row more than 4096 x 4096, about 16.8 million pixels. Its longest side is shorter than
    // that of the sheet above, which loads, so the limit cannot be on the longest side alone.
    const QByteArray tooLargeEmf = fixtures::MakeEmf(4096, 4097, [](fixtures::TEmfBuilder&) {});
    // A placeable Windows metafile of 20000 x 20000 units at 144 units per inch: 13889 pixels a side.
    QByteArray tooLargeWmf = fixtures::SampleWmf();
    fixtures::PutU16(tooLargeWmf, 10, 20000);
    fixtures::PutU16(tooLargeWmf, 12, 20000);
    fixtures::PutU16(tooLargeWmf, 14, 144);
    uint16_t sum = 0;
    // The header's checksum is the exclusive or of the ten 16-bit words before it. It is computed
    // after the patches, so that the header stays consistent and the size is the reason for the
    // refusal.
    for (int i = 0; i < 20; i += 2)
        sum ^= uint16_t(uint8_t(tooLargeWmf[i]) | uint8_t(tooLargeWmf[i + 1]) << 8);
    fixtures::PutU16(tooLargeWmf, 20, sum);
    for (const auto& [bytes, enhanced] : { std::pair { tooLargeEmf, true }, std::pair { tooLargeWmf, false } }) {
        ASSERT_LT(bytes.size(), 200);
        EXPECT_TRUE(Render(bytes, enhanced, &error).Empty()) << enhanced;
        EXPECT_TRUE(error.contains("too large")) << enhanced << ": " << error.toStdString();
    }
}
