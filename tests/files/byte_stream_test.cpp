// The bounded reader and the writer: 80-bit floats rounded once, counted texts whose
// length byte alone counts, trimmed fixed texts, and counts, enums and floats refused
// with the field and its offset.
#include "file_fixture.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/files/extended_float.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace tarvok;
using tarvok::testing::TBytes;

namespace {
std::array<uint8_t, 10> rawExtended(uint64_t m, unsigned signAndExponent)
{
    std::array<uint8_t, 10> b{};
    for (int i = 0; i < 8; ++i)
        b[size_t(i)] = uint8_t(m >> (8 * i));
    b[8] = uint8_t(signAndExponent);
    b[9] = uint8_t(signAndExponent >> 8);
    return b;
}
constexpr uint64_t kOne = uint64_t(1) << 63;   // the explicit integer bit
constexpr unsigned kBias = 16383;
} // namespace

TEST(ExtendedFloat, DecodesToTheNearestSingleTiesToEven)
{
    struct Case {
        const char* what;
        std::array<uint8_t, 10> bytes;
        TExtendedStatus status;
        float value;
    };
    const Case cases[] = {
        {"one", EncodeExtended(1.0), TExtendedStatus::Ok, 1.0f},
        {"minus two and a half", EncodeExtended(-2.5), TExtendedStatus::Ok, -2.5f},
        {"a tenth", EncodeExtended(0.1), TExtendedStatus::Ok, 0.1f},
        {"largest float", EncodeExtended(double(FLT_MAX)), TExtendedStatus::Ok, FLT_MAX},
        {"smallest denormal", EncodeExtended(std::ldexp(1.0, -149)), TExtendedStatus::Ok, std::ldexp(1.0f, -149)},
        {"half the smallest denormal ties to zero", EncodeExtended(std::ldexp(1.0, -150)), TExtendedStatus::Ok, 0.0f},
        {"above half the smallest denormal", EncodeExtended(std::ldexp(1.5, -150)), TExtendedStatus::Ok,
         std::ldexp(1.0f, -149)},
        // 1 + 2^-24 lies halfway between 1 and the next float: even wins, down to 1.
        {"tie down", rawExtended(kOne | (uint64_t(1) << 39), kBias), TExtendedStatus::Ok, 1.0f},
        {"tie up", rawExtended(kOne | (uint64_t(3) << 39), kBias), TExtendedStatus::Ok, 1.0f + std::ldexp(1.0f, -22)},
        // A bit below a double's precision breaks the tie; rounding through a double would
        // lose it and give 1.
        {"sticky bit", rawExtended(kOne | (uint64_t(1) << 39) | 1, kBias), TExtendedStatus::Ok,
         1.0f + std::ldexp(1.0f, -23)},
        {"zero", rawExtended(0, 0), TExtendedStatus::Ok, 0.0f},
        {"extended denormal", rawExtended(12345, 0), TExtendedStatus::Ok, 0.0f},
        {"far below a float", rawExtended(kOne, 1), TExtendedStatus::Ok, 0.0f},
        {"twice the largest float", EncodeExtended(2.0 * double(FLT_MAX)), TExtendedStatus::Overflow, 0},
        {"huge", rawExtended(kOne, 0x7FFE), TExtendedStatus::Overflow, 0},
        {"infinity", EncodeExtended(INFINITY), TExtendedStatus::NotFinite, 0},
        {"nan", EncodeExtended(NAN), TExtendedStatus::NotFinite, 0},
        {"integer bit clear", rawExtended(kOne >> 1, kBias), TExtendedStatus::Invalid, 0},
    };
    for (const Case& c : cases) {
        float v = -1;
        EXPECT_EQ(DecodeExtended(c.bytes.data(), v), c.status) << c.what;
        if (c.status == TExtendedStatus::Ok) {
            EXPECT_EQ(v, c.value) << c.what;
        }
    }
    float negZero = 1;
    DecodeExtended(EncodeExtended(-0.0).data(), negZero);
    EXPECT_TRUE(std::signbit(negZero));
}

TEST(ByteReader, CountedTextUsesOnlyTheLowByteOfItsLength)
{
    // 300 = 0x12C: the low byte says 44, and the next field follows those 44 bytes.
    TBytes b;
    b.i32(300).bytes(QByteArray(44, 'x')).i32(77);
    TByteReader r(b.data);
    EXPECT_EQ(r.CountedText("name"), QString(44, QLatin1Char('x')));
    EXPECT_EQ(r.Int32("next"), 77);
    EXPECT_FALSE(r.Failed());
}

TEST(ByteReader, RepeatedCountedTextSharesTheStringOfTheSameBytes)
{
    TBytes b;
    b.text("Arial").text("Arial").text("Arian").text("\xa3\xb9k").text("Arial").i32(10).bytes("abc");
    TByteReader r(b.data);
    const QString first = r.RepeatedCountedText("font name");
    const QString again = r.RepeatedCountedText("font name");
    EXPECT_EQ(first, QStringLiteral("Arial"));
    EXPECT_TRUE(again.isSharedWith(first));
    // Bytes of the same length that differ are another text, decoded as CountedText does.
    EXPECT_EQ(r.RepeatedCountedText("font name"), QStringLiteral("Arian"));
    EXPECT_EQ(r.RepeatedCountedText("font name"), QString::fromUtf8("\u0141\u0105k"));
    EXPECT_EQ(r.RepeatedCountedText("font name"), QStringLiteral("Arial"));
    EXPECT_FALSE(r.Failed());
    // Ten bytes announced, three left.
    EXPECT_EQ(r.RepeatedCountedText("font name"), QString());
    EXPECT_TRUE(r.Failed());
    EXPECT_TRUE(r.Error().startsWith(QLatin1String("font name: the data ends early"))) << r.Error().toStdString();
}

TEST(ByteReader, BytesGivenBackAreNotTakenForAKeptText)
{
    // "Arial", 9 MB, then five zero bytes where a font name stands: after the bytes before
    // it went back (and read as zeros) they must not pass for the kept "Arial".
    TBytes b;
    b.text("Arial").bytes(QByteArray(9 << 20, 'x')).text(QByteArray(5, '\0')).text("Arial");
    for (bool allowed : {false, true}) {
        QByteArray data(b.data.constData(), b.data.size());   // the reader's alone
        TByteReader r(data.constData(), size_t(data.size()));
        if (allowed)
            r.AllowGivingBack();
        EXPECT_EQ(r.RepeatedCountedText("font name"), QStringLiteral("Arial"));
        EXPECT_FALSE(r.GiveBackBefore(r.Pos()));   // too little to give back yet
        r.Skip("filler", 9 << 20);
        EXPECT_EQ(r.GiveBackBefore(r.Pos()), allowed);
        EXPECT_EQ(r.RepeatedCountedText("font name"), QString(5, QChar(0)));
        EXPECT_EQ(r.RepeatedCountedText("font name"), QStringLiteral("Arial"));
        EXPECT_FALSE(r.Failed());
#if defined(__linux__)
        // What was given back reads as zeros now.
        EXPECT_EQ(data.at(5 << 20), allowed ? '\0' : 'x');
#endif
    }
}

TEST(ByteReader, FixedTextTrimsBlanksAndControlBytes)
{
    TBytes b;
    b.bytes(QByteArray("  Quillon Workpiece") + QByteArray(45, '\0'));
    TByteReader r(b.data);
    EXPECT_EQ(r.FixedText("signature", 64), QStringLiteral("Quillon Workpiece"));
    EXPECT_EQ(r.Remaining(), 0u);

    // Kept between reads: the same 16 bytes give the same string, other bytes (a blank
    // more, trimmed to the same text) their own; a field past the end fails.
    TBytes classes;
    classes.bytes(QByteArray("TMyLine         ")).bytes(QByteArray("TMyLine         "));
    classes.bytes(QByteArray(" TMyLine        ")).bytes(QByteArray("TMyArc"));
    TByteReader k(classes.data);
    TByteReader::TKeptText kept;
    const QString first = k.FixedText("class", 16, kept);
    const QString again = k.FixedText("class", 16, kept);
    EXPECT_EQ(first, QStringLiteral("TMyLine"));
    EXPECT_TRUE(again.isSharedWith(first));
    const QString shifted = k.FixedText("class", 16, kept);
    EXPECT_EQ(shifted, QStringLiteral("TMyLine"));
    EXPECT_FALSE(shifted.isSharedWith(first));
    EXPECT_EQ(k.FixedText("class", 16, kept), QString());
    EXPECT_TRUE(k.Failed());
}

TEST(ByteReader, KeptFixedTextsServeMixedValuesFromTheirOwnBytes)
{
    // Class names in any order: each value read again gives its first string; the copy of
    // the bytes is what they are compared with, so bytes given back (zeros now) do not
    // pass for a kept value, and values past the kept ones still read as they stand.
    const auto field = [](const QByteArray& text) { return text + QByteArray(16 - text.size(), ' '); };
    TBytes b;
    b.bytes(field("TMyLine")).bytes(field("TMyText")).bytes(field("TMyLine")).bytes(QByteArray(9 << 20, 'x'));
    b.bytes(QByteArray(16, '\0')).bytes(field("TMyText"));
    for (int i = 0; i < int(TByteReader::TKeptTexts::kMaxKept) + 3; ++i)
        b.bytes(field("TMyShape" + QByteArray::number(i)));
    b.bytes(field("TMyLine")).bytes(QByteArray(15, ' '));
    for (bool allowed : {false, true}) {
        QByteArray data(b.data.constData(), b.data.size());   // the reader's alone
        TByteReader r(data.constData(), size_t(data.size()));
        if (allowed)
            r.AllowGivingBack();
        TByteReader::TKeptTexts kept;
        const QString line = r.FixedText("class", 16, kept);
        const QString text = r.FixedText("class", 16, kept);
        EXPECT_EQ(line, QStringLiteral("TMyLine"));
        EXPECT_EQ(text, QStringLiteral("TMyText"));
        EXPECT_TRUE(r.FixedText("class", 16, kept).isSharedWith(line));
        r.Skip("filler", 9 << 20);
        EXPECT_EQ(r.GiveBackBefore(r.Pos()), allowed);
        EXPECT_EQ(r.FixedText("class", 16, kept), QString());   // sixteen zero bytes, trimmed
        EXPECT_TRUE(r.FixedText("class", 16, kept).isSharedWith(text));
        for (int i = 0; i < int(TByteReader::TKeptTexts::kMaxKept) + 3; ++i)
            EXPECT_EQ(r.FixedText("class", 16, kept), QStringLiteral("TMyShape%1").arg(i));
        EXPECT_TRUE(r.FixedText("class", 16, kept).isSharedWith(line));
        EXPECT_FALSE(r.Failed());
        EXPECT_EQ(r.FixedText("class", 16, kept), QString());   // fifteen bytes left
        EXPECT_TRUE(r.Failed());
    }
}

TEST(ByteReader, RefusesDamagedFieldsWithTheirOffset)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::function<void(TByteReader&)> read;
        const char* error;
    };
    TBytes nan, inf, negative, huge, fits, zero;
    nan.i32(1).f32(NAN);
    inf.i32(1).f64(-INFINITY);
    negative.i32(1).i32(-3);
    huge.i32(1).i32(1000).bytes(QByteArray(100, 0));
    fits.i32(1).i32(25).bytes(QByteArray(100, 0));
    zero.i32(1).i32(TByteReader::kZeroSizeBudget + 1);
    const Case cases[] = {
        {"nan", nan.data, [](TByteReader& r) { r.Int32("a"); r.Single("X"); }, "X: not a finite number at offset 4"},
        {"infinity", inf.data, [](TByteReader& r) { r.Int32("a"); r.Double("Ratio"); }, "Ratio: not a finite number at offset 4"},
        {"negative count", negative.data, [](TByteReader& r) { r.Int32("a"); r.Count("point count", 8); },
         "point count: -3 is negative at offset 4"},
        {"count beyond the data", huge.data, [](TByteReader& r) { r.Int32("a"); r.Count("point count", 8); },
         "point count: 1000 does not fit in the 100 bytes left at offset 4"},
        {"zero-size elements beyond the budget", zero.data, [](TByteReader& r) { r.Int32("a"); r.Count("points", 0); },
         "is too large at offset 4"},
        {"enum out of range", QByteArray("\x01\x07", 2), [](TByteReader& r) { r.Byte("a"); r.Enum("pen style", 7); },
         "pen style: value 7 is out of range at offset 1"},
        {"short data", QByteArray("\x01\x02\x03", 3), [](TByteReader& r) { r.Int32("ShapeId"); },
         "ShapeId: the data ends early at offset 0"},
    };
    for (const Case& c : cases) {
        TByteReader r(c.bytes);
        c.read(r);
        EXPECT_TRUE(r.Failed()) << c.what;
        EXPECT_TRUE(r.Error().contains(QLatin1String(c.error))) << c.what << ": " << r.Error().toStdString();
    }
    TByteReader ok(fits.data);
    ok.Int32("a");
    EXPECT_EQ(ok.Count("point count", 4), 25);
    EXPECT_FALSE(ok.Failed());
}

TEST(ByteReader, TheFirstFailureSticks)
{
    TBytes b;
    b.u8(9).i32(5);
    TByteReader r(b.data);
    r.Enum("TheUNIT", 6);
    EXPECT_EQ(r.Int32("width"), 0);
    EXPECT_EQ(r.CountedText("name"), QString());
    EXPECT_EQ(r.Error(), QStringLiteral("TheUNIT: value 9 is out of range at offset 0"));
}

TEST(ByteWriter, CutsCountedTextsTo255BytesAndEncodesCp1250)
{
    QByteArray out;
    TByteWriter w(out);
    w.CountedText(QString(300, QLatin1Char('a')));
    w.CountedText(QStringLiteral("Łódź €"));
    w.FixedText(QStringLiteral("XP.j"), 6);
    w.FixedText(QStringLiteral("abcdefgh"), 3);
    w.Single(NAN);
    TByteReader r(out);
    EXPECT_EQ(r.Int32("length"), 255);
    r.Skip("text", 255);
    EXPECT_EQ(r.Int32("length"), 6);
    EXPECT_EQ(r.RawBytes("text", 6), QByteArray("\xA3\xF3\x64\x9F\x20\x80"));
    EXPECT_EQ(r.RawBytes("fixed", 6), QByteArray("XP.j  "));
    EXPECT_EQ(r.RawBytes("fixed", 3), QByteArray("abc"));
    EXPECT_EQ(r.Single("nan written as"), 0.0f);
    EXPECT_EQ(r.Remaining(), 0u);
}

namespace {
// A sink that keeps what it is given, in the pieces it was given, and refuses from the
// `refuseAt`-th piece on.
struct TPieces final : TByteSink {
    std::vector<QByteArray> Got;
    size_t RefuseAt = SIZE_MAX;
    size_t Offered = 0;
    bool Put(const char* data, size_t n) override
    {
        if (Offered++ >= RefuseAt)
            return false;
        Got.emplace_back(data, qsizetype(n));
        return true;
    }
    QByteArray All() const
    {
        QByteArray all;
        for (const QByteArray& p : Got)
            all += p;
        return all;
    }
};

// Every kind of field, texts the code page cannot hold or that are cut to their fields,
// and runs of raw bytes shorter and longer than a chunk.
void writeFields(TByteWriter& w, int round)
{
    const QString texts[] = {QString(), QStringLiteral("Łódź €"), QString(300, QChar(0x0119)),
                             QString::fromUtf16(u"a\U0001F50Cb漢"), QString(QChar(0xDC00)) + QStringLiteral("z")};
    for (const QString& t : texts) {
        w.CountedText(t);
        w.FixedText(t, 16);
        w.FixedText(t, 300);
        w.Text(t, 256 + 7);
    }
    w.Byte(uint8_t(round));
    w.Bool(true);
    w.Int32(-round);
    w.Int64(int64_t(round) << 40);
    w.Double(round % 2 ? NAN : 1.25);
    w.Single(round % 3 ? INFINITY : -0.5f);
    w.Bytes(QByteArray(round * 997 % 5000, char(round)));
    if (round % 50 == 7)
        w.Bytes(QByteArray(qsizetype(TByteWriter::kChunkBytes) + round, 'q'));
}
} // namespace

TEST(ByteWriter, AStreamedWriterGivesTheBytesOfOneAppendingToAnArray)
{
    QByteArray expected("earlier");
    TByteWriter a(expected);
    TPieces sink;
    {
        TByteWriter s(sink);
        for (int round = 0; round < 400; ++round) {
            writeFields(a, round);
            writeFields(s, round);
            ASSERT_EQ(s.Size() + 7, a.Size()) << round;
        }
        EXPECT_TRUE(s.Flush());
        EXPECT_FALSE(s.SinkFailed());
    }
    ASSERT_GT(expected.size(), qsizetype(4 * TByteWriter::kChunkBytes));
    EXPECT_EQ(sink.All(), expected.mid(7));
    // Chunks of a bounded size, but for a run too long for one that went on whole.
    for (const QByteArray& piece : sink.Got)
        EXPECT_TRUE(piece.size() <= qsizetype(TByteWriter::kChunkBytes) || piece.count('q') == piece.size());
    EXPECT_GT(sink.Got.size(), 4u);
}

TEST(ByteWriter, AfterTheSinkRefusesNothingMoreIsOfferedAndFlushSaysSo)
{
    TPieces sink;
    sink.RefuseAt = 1;
    {
        TByteWriter w(sink);
        for (int round = 0; round < 200; ++round)
            writeFields(w, round);
        EXPECT_TRUE(w.SinkFailed());
        EXPECT_FALSE(w.Flush());
        EXPECT_FALSE(w.Failed());   // a record that cannot be written is another failure
    }
    EXPECT_EQ(sink.Offered, 2u);
    ASSERT_EQ(sink.Got.size(), 1u);
    EXPECT_EQ(sink.Got[0].size(), qsizetype(TByteWriter::kChunkBytes));
}

TEST(ByteWriter, BytesStillGatheredGoToTheSinkWhenTheWriterGoes)
{
    TPieces sink;
    {
        TByteWriter w(sink);
        w.Int32(0x01020304);
        w.CountedText(QStringLiteral("ab"));
        EXPECT_EQ(w.Size(), 10u);
        EXPECT_TRUE(sink.Got.empty());
    }
    EXPECT_EQ(sink.All(), QByteArray("\x04\x03\x02\x01\x02\0\0\0ab", 10));
}
