// The parser: values, numbers, escapes, encodings, error positions and hostile input.
#include "util/json_error.h"
#include "util/json_parser.h"

#include "heap_requests.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;

namespace {
// Only EJsonError is caught; an exception of another type escapes and fails the calling test. Text
// that parses gives a marker string, so a missing error shows up in the comparison.
QString ErrorOf(const QString& text)
{
    try {
        TJsonParser().Parse(text);
    } catch (const EJsonError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

QString Compact(const QString& text)
{
    return TJsonParser().Parse(text)->ToString();
}

// A value of another type gives NaN, which equals nothing, itself included, so an EXPECT_EQ on the
// result fails.
double NumberOf(const QString& text)
{
    TJsonPtr v = TJsonParser().Parse(text);
    auto* n = dynamic_cast<TJsonNumber*>(v.get());
    return n ? n->Value() : std::nan("");
}

// An array of `items` small objects and a string of ten characters per item.
QString LargeDocument(int items)
{
    QString text = QStringLiteral("{\"items\":[");
    // Each item ends in a comma, so the empty object added after the loop is what keeps the array
    // valid. Two items give {"items":[{"id":0,"name":"n0"},{"id":1,"name":"n1"},{}],"long":"..."}
    // with twenty x's in the long string.
    for (int i = 0; i < items; ++i)
        text += QStringLiteral("{\"id\":%1,\"name\":\"n%1\"},").arg(i);
    return text + QStringLiteral("{}],\"long\":\"") + QString(10 * items, QLatin1Char('x')) + QStringLiteral("\"}");
}

// Parses the text, writes it back and parses it cut short before its end, checking each.
void RoundTrip(const QString& text)
{
    // The text must already be in the writer's compact form, without spaces, for the comparison
    // below to hold.
    const QString back = TJsonParser().Parse(text)->ToString();
    // Dropping two characters removes the closing quote and brace. The long string comes last, so
    // the parser has been through every item before it fails.
    const QString error = ErrorOf(text.left(text.size() - 2)); // unterminated at the very end
    EXPECT_EQ(back, text);
    EXPECT_TRUE(error.endsWith(QLatin1String("Unterminated string"))) << qPrintable(error);
}
} // namespace

TEST(JsonParse, MixedArrayKeepsEveryValueAndWritesCompactly)
{
    TJsonPtr v = TJsonParser().Parse(QStringLiteral("  [1, 2.5e2, -0.5, true, null, \"a\\u0041\"]  "));
    auto* a = dynamic_cast<TJsonArray*>(v.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ElementCount(), 6);
    // Pointers are compared, not values: true and null are single shared instances, and the tree
    // must hold those very objects.
    EXPECT_EQ(a->GetElement(3), TJsonTrue::Instance());
    EXPECT_EQ(a->GetElement(4), TJsonNull::Instance());
    EXPECT_EQ(v->ToString(), QStringLiteral("[1,250,-0.5,true,null,\"aA\"]"));
}

TEST(JsonParse, ObjectsKeepOrderAndDuplicateNames)
{
    TJsonPtr v = TJsonParser().Parse(QStringLiteral("{\"b\":{\"x\":[]},\"a\":1,\"a\":2}"));
    auto* o = dynamic_cast<TJsonObject*>(v.get());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->MemberCount(), 3);
    // With a duplicated name the last one wins: "a" sits at indexes 1 and 2, and both Find and
    // GetMember answer for index 2. The earlier one stays in the tree and is written back.
    EXPECT_EQ(o->Find(QStringLiteral("a")), 2);
    EXPECT_EQ(static_cast<TJsonNumber*>(o->GetMember(QStringLiteral("a")))->Value(), 2);
    EXPECT_EQ(o->GetMember(QStringLiteral("A")), nullptr); // names are case-sensitive
    // Queries walk down the tree one step at a time.
    auto* b = dynamic_cast<TJsonObject*>(o->GetMember(QStringLiteral("b")));
    ASSERT_NE(b, nullptr);
    auto* x = dynamic_cast<TJsonArray*>(b->GetMember(QStringLiteral("x")));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->ElementCount(), 0);
    EXPECT_EQ(v->ToString(), QStringLiteral("{\"b\":{\"x\":[]},\"a\":1,\"a\":2}"));
}

// Rows and columns count from 1. CR LF is one line break while a lone CR or LF is one each, so
// "\r\r\n\n x" puts x on row 4. A tab spans several columns: the text with \q has five characters,
// yet its error is at column 10. Text that ends too early is reported at its last character, as in
// "abc without its closing quote, column 4.
TEST(JsonParse, ErrorsNameTheirRowAndColumn)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "Error at 1, 1: No JSON value found"},
        {"   ", "Error at 1, 3: No JSON value found"},
        {"[1,]", "Error at 1, 4: Incorrect value "},
        {"01", "Error at 1, 2: Unexpected character"},
        {"[01]", "Error at 1, 3: ']' expected"},
        {"\"abc", "Error at 1, 4: Unterminated string"},
        {"\"abc\\", "Error at 1, 5: Unterminated string"},
        {"nul", "Error at 1, 1: Incorrect value nul"},
        {"[truex]", "Error at 1, 2: Incorrect value truex"},
        {"\n  x", "Error at 2, 3: Incorrect value x"},
        {"\r\n\r\n x", "Error at 3, 2: Incorrect value x"},
        {"\r\r\n\n x", "Error at 4, 2: Incorrect value x"},
        {"\t\"\\q\"", "Error at 1, 10: Incorrect escape sequence"},
        {"\"\\u12G4\"", "Error at 1, 6: Hexadecimal digit expected"},
        {"\"\\u12", "Error at 1, 5: Hexadecimal digit expected"},
        {"-", "Error at 1, 1: Number expected"},
        {"-a", "Error at 1, 2: Number expected"},
        {"1.", "Error at 1, 2: Digit expected"},
        {"1.e5", "Error at 1, 3: Digit expected"},
        {"1e+", "Error at 1, 3: Digit expected"},
        {"[1 2]", "Error at 1, 4: ']' expected"},
        {"{\"a\" 1}", "Error at 1, 6: ':' expected"},
        {"{\"a\":1 \"b\":2}", "Error at 1, 8: '}' expected"},
        {"{1:2}", "Error at 1, 2: String expected"},
        {"{\"a\":1,}", "Error at 1, 8: String expected"},
        {"1 2", "Error at 1, 3: Unexpected character"},
        {"1e400", "Error at 1, 1: Number out of range"},
        {"[-1e99999999999999999999]", "Error at 1, 2: Number out of range"},
    };
    // A bad word or an out-of-range number is reported where it starts, other errors where reading
    // stopped. In "01" the 0 is already a whole number, so the 1 is left over at column 2; inside
    // an array the same leftover reads as a missing bracket.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.message)) << c.text;
}

// EXPECT_EQ compares doubles exactly, so a result one bit off fails. A number too small for a
// double becomes zero, unlike 1e400, which is an error, and a zero mantissa stays zero whatever
// its exponent.
TEST(JsonParse, NumbersAreCorrectlyRounded)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0", 0.0},
        {"0.1", 0.1},
        {"-2.5e-3", -2.5e-3},
        {"1E2", 100.0},
        {"1e+2", 100.0},
        {"123456789012345678", 123456789012345678.0},
        {"0.30000000000000004", 0.30000000000000004},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1e-400", 0.0},
        {"0.0000e99999999999999", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberOf(QString::fromLatin1(c.text)), c.value) << c.text;
    // -0.0 == 0.0 is true, so the table above could not notice a lost minus sign; the sign bit
    // can.
    EXPECT_TRUE(std::signbit(NumberOf(QStringLiteral("-0"))));
    EXPECT_TRUE(std::signbit(NumberOf(QStringLiteral("-1e-400"))));
}

TEST(JsonParse, EscapesAndCharactersBeyondTheBasicPlane)
{
    TJsonPtr v = TJsonParser().Parse(QString::fromUtf8("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\ude00ż\x01\""));
    auto* s = dynamic_cast<TJsonString*>(v.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Value(), QString::fromUtf8("\"\\/\b\f\n\r\té😀ż\x01"));
    // Written back: only quote, backslash and control characters are escaped.
    EXPECT_EQ(v->ToString(), QString::fromUtf8("\"\\\"\\\\/\\b\\f\\n\\r\\té😀ż\\u0001\""));
    // The same text in UTF-8: two bytes for é and ż, four for the emoji, and an escape for the
    // control character.
    EXPECT_EQ(v->ToUtf8(), QByteArray("\"\\\"\\\\/\\b\\f\\n\\r\\t\xC3\xA9\xF0\x9F\x98\x80\xC5\xBC\\u0001\""));
    // A lone surrogate is one code unit of the text; it never breaks the reader.
    TJsonPtr lone = TJsonParser().Parse(QStringLiteral("\"\\ud800x\""));
    // The x after the unpaired half must neither be swallowed nor joined to it: the result is two
    // code units.
    EXPECT_EQ(static_cast<TJsonString*>(lone.get())->Value(), QString(QChar(0xD800)) + QLatin1Char('x'));
}

TEST(JsonParse, EncodingsOfBytes)
{
    TJsonParser p;
    // A leading byte order mark is skipped and is not part of the text.
    EXPECT_EQ(p.ParseUtf8(QByteArray("\xEF\xBB\xBF[\"\xC4\x85\"]"))->ToString(), QString::fromUtf8("[\"ą\"]"));
    // B9 and 9C are ą and ś in Windows-1250, so that is the code page these bytes are read with.
    EXPECT_EQ(p.ParseAnsi(QByteArray("[\"\xB9\x9C\"]"))->ToString(), QString::fromUtf8("[\"ąś\"]"));
    // One parser serves all these calls, so a failed parse must leave it fit for the next.
    auto errorOfUtf8 = [&p](const QByteArray& bytes) {
        try {
            p.ParseUtf8(bytes);
        } catch (const EJsonError& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(errorOfUtf8(QByteArray("\xEF\xBB\xBF")), QStringLiteral("Error at 1, 1: No JSON value found"));
    // C3 opens a two-byte sequence, but 28 is not a continuation byte. Encoding errors carry no
    // row or column.
    EXPECT_EQ(errorOfUtf8(QByteArray("[\"\xC3\x28\"]")), QStringLiteral("Incorrect UTF-8 encoding"));
    // ED A0 80 would decode to the surrogate D800, which UTF-8 does not allow.
    EXPECT_EQ(errorOfUtf8(QByteArray("\"\xED\xA0\x80\"")), QStringLiteral("Incorrect UTF-8 encoding"));
    // Only the first mark is skipped; the second counts as text. The literal is split before the 1
    // because \xBF1 would be read as one longer hex escape.
    EXPECT_EQ(errorOfUtf8(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "1")), QString::fromUtf8("Error at 1, 1: Incorrect value \xEF\xBB\xBF" "1"));
}

TEST(JsonParse, FilesAreReadWhole)
{
    const QString missing = QStringLiteral("/nonexistent-dir/none.json");
    // A file that cannot be opened gives the same exception type as malformed text, so one handler
    // covers both.
    EXPECT_THROW(TJsonParser().ParseUtf8File(missing), EJsonError);
    EXPECT_THROW(TJsonParser().ParseAnsiFile(missing), EJsonError);
}

TEST(JsonParse, NestingIsLimited)
{
    const int limit = TJsonParser::kMaxDepth;
    const QString deepest = QString(limit, QLatin1Char('[')) + QString(limit, QLatin1Char(']'));
    // Exactly kMaxDepth levels still parse; the limit is inclusive.
    EXPECT_EQ(Compact(deepest), deepest);
    // The error points at the first bracket beyond the limit, hence column limit + 1.
    EXPECT_EQ(ErrorOf(QString(limit + 1, QLatin1Char('[')) + QString(limit + 1, QLatin1Char(']'))),
              QStringLiteral("Error at 1, %1: Nesting too deep").arg(limit + 1));
    // None of these brackets is closed, yet the depth is what must be reported: the parser has to
    // stop at the limit and not descend until the stack runs out.
    EXPECT_TRUE(ErrorOf(QString(200000, QLatin1Char('['))).endsWith(QLatin1String("Nesting too deep")));
    QString objects;
    for (int i = 0; i < 100000; ++i)
        objects += QLatin1String("{\"a\":");
    // Objects count towards the same kind of limit as arrays.
    EXPECT_TRUE(ErrorOf(objects).endsWith(QLatin1String("Nesting too deep")));
}

TEST(JsonParse, LargeDocumentsAskTheHeapInProportionToTheirSize)
{
    // Copying that grows with the document (a buffer grown by a fixed step, an array or a
    // string copied on every append, a tree copied on the way out) makes eight times the
    // document ask the heap for some sixty times the bytes; linear work asks for eight times
    // the blocks, and for eight times the bytes give or take a doubling of the largest
    // buffers. The time itself is BM_Json_RoundTrip's.
    if (!tarvok::testing::HeapRequestsAreCounted())
        GTEST_SKIP() << "this build cannot count the heap's calls";
    const int items = 12500;
    const QString small = LargeDocument(items);
    const QString large = LargeDocument(8 * items);
    // Both texts are built before counting starts, so only parsing, writing and the failed parse
    // are measured.
    const tarvok::testing::THeapRequests smallHeap = tarvok::testing::HeapRequestsDuring([&] { RoundTrip(small); });
    const tarvok::testing::THeapRequests largeHeap = tarvok::testing::HeapRequestsDuring([&] { RoundTrip(large); });
    const QString figures = QStringLiteral("%1 items: %2 blocks, %3 bytes; %4 items: %5 blocks, %6 bytes")
                                .arg(items).arg(smallHeap.Count).arg(smallHeap.Bytes)
                                .arg(8 * items).arg(largeHeap.Count).arg(largeHeap.Bytes);
    // A floor of 50000 blocks for 12500 items shows that the counter really saw the work.
    EXPECT_GT(smallHeap.Count, 4 * items) << qPrintable(figures); // every item is a few blocks
    // The large text has eight times the items, so nine leaves a little slack for blocks that do
    // not scale exactly.
    EXPECT_LT(largeHeap.Count, 9 * smallHeap.Count) << qPrintable(figures);
    EXPECT_LT(largeHeap.Bytes, 16 * smallHeap.Bytes) << qPrintable(figures);
}
