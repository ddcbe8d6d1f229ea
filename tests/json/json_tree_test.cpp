// The value tree: building, ownership, member order, text forms and date-times.
#include "util/json_error.h"
#include "util/json_parser.h"
#include "util/json_value.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvok;

namespace {
// Names come in index order, which is also the order in which members are written.
QStringList NamesOf(const TJsonObject& o)
{
    QStringList names;
    for (int i = 0; i < o.MemberCount(); ++i)
        names << o.GetMemberName(i);
    return names;
}

// {"a":[1,{}],"b":"x","c":[]}
TJsonPtr Sample()
{
    // The root owns the whole tree. The raw pointers o and a are borrowed from it and stay usable
    // only while the root lives and those nodes are not replaced.
    TJsonPtr root(new TJsonObject);
    auto* o = static_cast<TJsonObject*>(root.get());
    // The array is made with two slots, which the next two calls fill by index; the returned
    // pointer refers to the node now held by the object.
    TJsonArray* a = o->SetArray(QStringLiteral("a"), 2);
    a->SetNumber(0, 1);
    a->SetObject(1);
    o->SetString(QStringLiteral("b"), QStringLiteral("x"));
    o->SetArray(QStringLiteral("c"), 0);
    return root;
}

// Takes a callable so that any tree operation can be checked. Only EJsonError is caught, and a
// call that does not throw gives the marker text, which then fails the comparison.
template <typename F>
QString ErrorOf(F f)
{
    try {
        f();
    } catch (const EJsonError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}
} // namespace

TEST(JsonTree, IndentedTextHasTheExactLayout)
{
    const TJsonPtr v = Sample();
    EXPECT_EQ(v->ToString(), QStringLiteral("{\"a\":[1,{}],\"b\":\"x\",\"c\":[]}"));
    // The arguments are: indent, use tabs, and how many characters per level; here two spaces,
    // below one tab. Lines end in CR LF whatever the platform, and an empty array or object still
    // puts its closing bracket on a line of its own.
    EXPECT_EQ(v->ToString(true, false, 2),
              QStringLiteral("{\r\n  \"a\": [\r\n    1,\r\n    {\r\n    }\r\n  ],\r\n  \"b\": \"x\",\r\n"
                             "  \"c\": [\r\n  ]\r\n}"));
    EXPECT_EQ(v->ToString(true, true, 1),
              QStringLiteral("{\r\n\t\"a\": [\r\n\t\t1,\r\n\t\t{\r\n\t\t}\r\n\t],\r\n\t\"b\": \"x\",\r\n"
                             "\t\"c\": [\r\n\t]\r\n}"));
    // A lone number has nothing to indent, so both forms are the same.
    EXPECT_EQ(TJsonNumber(5).ToString(true), QStringLiteral("5"));
    // Both forms read back to the same tree.
    EXPECT_EQ(TJsonParser().Parse(v->ToString(true, true, 3))->ToString(), v->ToString());
}

TEST(JsonTree, NumbersAsText)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1"}, {250, "250"}, {-0.5, "-0.5"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"}, {0.00001, "0.00001"}, {0.000015, "0.000015"}, {0.000001, "1E-6"},
        {123456789012345, "123456789012345"}, {1e15, "1E15"}, {-1.5e300, "-1.5E300"}, {1.25e-300, "1.25E-300"},
        {999999999999999.9, "1E15"}, {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    // Numbers are written with at most 15 significant digits: 0.1 + 0.2 becomes 0.3, and
    // 999999999999999.9 rounds up to 1E15. The exponent form starts at 1E15 and, for small values,
    // below 0.00001. A double that needs 17 digits therefore does not read back bit for bit.
    for (const auto& c : cases)
        EXPECT_EQ(TJsonNumber(c.value).ToString(), QLatin1String(c.text)) << c.text;
    // JSON has no spelling for NaN or infinity, so they end in an error and not in text that no
    // parser would take.
    EXPECT_EQ(ErrorOf([] { TJsonNumber(std::numeric_limits<double>::quiet_NaN()).ToString(); }),
              QStringLiteral("Number is not finite"));
    EXPECT_EQ(ErrorOf([] { TJsonNumber(std::numeric_limits<double>::infinity()).ToString(); }),
              QStringLiteral("Number is not finite"));
}

TEST(JsonTree, ArraysGrowShrinkAndCheckIndexes)
{
    TJsonArray a(2);
    // A slot not yet set reads as the shared null, so GetElement has no null pointer to return
    // here.
    EXPECT_EQ(a.GetElement(0), TJsonNull::Instance()); // empty slot
    a.SetTrue(0);
    a.SetString(1, QStringLiteral("s"));
    // Growing keeps the existing elements and adds null slots; shrinking below drops elements from
    // the end.
    a.SetElementCount(3);
    EXPECT_EQ(a.ToString(), QStringLiteral("[true,\"s\",null]"));
    a.SetElementCount(1);
    EXPECT_EQ(a.ToString(), QStringLiteral("[true]"));
    // A null pointer is stored as the JSON null.
    a.SetJson(0, nullptr);
    EXPECT_EQ(a.ToString(), QStringLiteral("[null]"));
    // The array has one element by now, so index 1 is the first one out of range.
    EXPECT_EQ(ErrorOf([&] { a.GetElement(1); }), QStringLiteral("Incorrect index"));
    EXPECT_EQ(ErrorOf([&] { a.SetNumber(-1, 0); }), QStringLiteral("Incorrect index"));
    EXPECT_EQ(ErrorOf([&] { a.SetElementCount(-1); }), QStringLiteral("Value can't be negative"));
    EXPECT_EQ(ErrorOf([] { TJsonArray(-3); }), QStringLiteral("Value can't be negative"));
}

TEST(JsonTree, ObjectMembersReplaceInPlaceAndDeleteMovesTheLast)
{
    TJsonObject o;
    o.SetNumber(QStringLiteral("a"), 1);
    o.SetNumber(QStringLiteral("b"), 2);
    o.SetNumber(QStringLiteral("c"), 3);
    // Setting an existing name replaces its value where it stands, so "a" stays first.
    o.SetFalse(QStringLiteral("a"));
    EXPECT_EQ(o.ToString(), QStringLiteral("{\"a\":false,\"b\":2,\"c\":3}"));
    // The last member moves into the gap: a, b, c becomes c, b. Deleting from anywhere but the end
    // changes the order, and an index kept for the last member goes stale.
    o.Delete(0);
    EXPECT_EQ(NamesOf(o), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
    o.Delete(QStringLiteral("zz")); // absent: nothing
    o.Delete(QStringLiteral("b"));
    EXPECT_EQ(NamesOf(o), QStringList{QStringLiteral("c")});
    o.SetMemberName(0, QStringLiteral("d"));
    o.SetMemberValue(0, nullptr);
    EXPECT_EQ(o.ToString(), QStringLiteral("{\"d\":null}"));
    EXPECT_EQ(o.GetMember(QStringLiteral("d")), TJsonNull::Instance());
    EXPECT_EQ(ErrorOf([&] { o.GetMemberName(1); }), QStringLiteral("Incorrect index"));
    EXPECT_EQ(ErrorOf([&] { o.Delete(-1); }), QStringLiteral("Incorrect index"));
    // Many members, then most deleted: the object stays whole.
    for (int i = 0; i < 100; ++i)
        o.SetNumber(QString::number(i), i);
    // Starts from 101 members, "d" and the hundred numbers. Taking the last one each time moves
    // nothing, so "d" and "0" remain in order.
    while (o.MemberCount() > 2)
        o.Delete(o.MemberCount() - 1);
    EXPECT_EQ(o.ToString(), QStringLiteral("{\"d\":null,\"0\":0}"));
    o.DeleteAll();
    EXPECT_EQ(o.ToString(), QStringLiteral("{}"));
}

TEST(JsonTree, ClonesAreDeepAndLiteralsAreShared)
{
    TJsonPtr original = Sample();
    TJsonPtr copy = original->Clone();
    // Changes are made in the copy at the top level and inside its nested array; the original must
    // show neither, which a shallow copy would fail.
    static_cast<TJsonObject*>(copy.get())->SetNull(QStringLiteral("b"));
    static_cast<TJsonArray*>(static_cast<TJsonObject*>(copy.get())->GetMember(QStringLiteral("a")))->SetNull(0);
    EXPECT_EQ(original->ToString(), QStringLiteral("{\"a\":[1,{}],\"b\":\"x\",\"c\":[]}"));
    EXPECT_EQ(copy->ToString(), QStringLiteral("{\"a\":[null,{}],\"b\":null,\"c\":[]}"));

    TJsonObject holder;
    holder.SetJson(QStringLiteral("t"), TJsonTrue::Instance());
    EXPECT_EQ(holder.GetMember(QStringLiteral("t")), TJsonTrue::Instance());
    {
        // Cloning a literal returns the shared instance itself, yet in an owning pointer. Its
        // release must recognise the literal and not delete it, or every tree holding true would
        // be left with a dangling pointer.
        TJsonPtr freed = TJsonTrue::Instance()->Clone();
        EXPECT_EQ(freed.get(), TJsonTrue::Instance());
    } // freeing a literal leaves the shared instance alone
    // The same rule for a container: emptying it must not free a literal it holds.
    holder.DeleteAll();
    EXPECT_EQ(TJsonTrue::Instance()->ToString(), QStringLiteral("true"));
}

TEST(JsonTree, DateTimesAreRecognisedAndWritten)
{
    TJsonString s(QStringLiteral("2024-01-05T13:07:09.12+01:00"));
    ASSERT_TRUE(s.IsDateTime());
    EXPECT_EQ(s.DateTime().time().msec(), 120);
    EXPECT_EQ(s.DateTime().date(), QDate(2024, 1, 5));
    // The clock time is kept as written, 13:07 and not 12:07 UTC; the zone is held apart, in
    // minutes.
    EXPECT_EQ(s.DateTime().time(), QTime(13, 7, 9, 120));
    EXPECT_EQ(s.DateTimeOffset(), 60);

    const struct {
        const char* text;
        bool isDateTime;
        int offset;
    } cases[] = {
        {"2024-01-05T13:07:09.12", false, 0},
        {"2024-01-05T13:07:09Z", true, 0},
        {"2024-01-05 13:07:09.123456z", true, 0},
        {"2024-01-05t13:07:09-05:30", true, -330},
        {"2024-02-30T00:00:00Z", false, 0},
        {"2024-01-05T24:00:00Z", false, 0},
        {"2024-01-05T13:07:09+24:00", false, 0},
        {"2024-01-05T13:07:09+01:60", false, 0},
        {"2024-01-05T13:07:09.Z", false, 0},
        {"2024-01-05x13:07:09Z", false, 0},
        {"2024-01-05T13:07:09+0100", false, 0},
        {"0000-01-05T13:07:09Z", false, 0},
    };
    // A string counts as a date-time only with a real date, a time below 24:00 and a zone, either
    // Z or a signed offset with a colon. The separator may be T, t or a space. An offset of -05:30
    // is -(5 * 60 + 30) = -330. Strings that do not qualify give offset 0 as well, so the offset
    // alone cannot tell them from UTC.
    for (const auto& c : cases) {
        TJsonString v(QString::fromLatin1(c.text));
        EXPECT_EQ(v.IsDateTime(), c.isDateTime) << c.text;
        EXPECT_EQ(v.DateTimeOffset(), c.offset) << c.text;
        EXPECT_EQ(v.DateTime().isValid(), c.isDateTime) << c.text;
    }

    TJsonArray a(3);
    const QDateTime when(QDate(2024, 1, 5), QTime(13, 7, 9, 120));
    a.SetDateTime(0, when, 60);
    a.SetDateTime(1, QDateTime(QDate(2024, 1, 5), QTime(13, 7, 9)), 0);
    a.SetDateTime(2, when, -90);
    // Milliseconds are written only when they are not zero, UTC appears as +00:00 and not Z, and
    // -90 minutes becomes -01:30.
    EXPECT_EQ(a.ToString(), QStringLiteral("[\"2024-01-05T13:07:09.120+01:00\",\"2024-01-05T13:07:09+00:00\","
                                           "\"2024-01-05T13:07:09.120-01:30\"]"));
    EXPECT_EQ(static_cast<TJsonString*>(a.GetElement(0))->DateTime().time(), when.time());
    // 1440 minutes would be +24:00, which the reader refuses too.
    EXPECT_EQ(ErrorOf([&] { a.SetDateTime(0, when, 24 * 60); }), QStringLiteral("Incorrect time zone offset"));
    EXPECT_EQ(ErrorOf([&] { a.SetDateTime(0, QDateTime(), 0); }), QStringLiteral("Incorrect date-time value"));
}

TEST(JsonTree, Utf8FilesRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tree.json"));
    TJsonObject o;
    o.SetString(QStringLiteral("opis"), QString::fromUtf8("Gniazdo ż"));
    o.ToUtf8File(path, true, false, 2);
    QFile f(path);
    // Opened without the Text flag, so the CR LF pairs reach the comparison unchanged.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file has no byte order mark and no line break after the last brace.
    EXPECT_EQ(f.readAll(), QByteArray("{\r\n  \"opis\": \"Gniazdo \xC5\xBC\"\r\n}"));
    EXPECT_EQ(TJsonParser().ParseUtf8File(path)->ToString(), o.ToString());
    // A missing folder is an error; it is not created.
    EXPECT_THROW(o.ToUtf8File(dir.filePath(QStringLiteral("no/such/dir.json"))), EJsonError);
}

TEST(JsonTree, LoneSurrogatesSurviveUtf8AsEscapes)
{
    // In a raw string the backslashes reach the parser, which sees escapes and not characters.
    const QString text = QStringLiteral(R"(["a\ud800b","\udc00","x\ud83d\ude00y"])");
    const TJsonPtr tree = TJsonParser().Parse(text);
    const QString lone = static_cast<TJsonString*>(static_cast<TJsonArray*>(tree.get())->GetElement(0))->Value();
    // One unpaired half between a and b, three code units in all.
    ASSERT_EQ(lone.size(), 3);
    // The lone halves are escaped; a whole pair is written as the character it is.
    const QByteArray utf8 = tree->ToUtf8();
    // UTF-8 cannot carry half a pair, and ParseUtf8 refuses such bytes, so escaping is what lets
    // this text be read again.
    EXPECT_EQ(utf8, QByteArray("[\"a\\uD800b\",\"\\uDC00\",\"x\xF0\x9F\x98\x80y\"]"));
    EXPECT_EQ(TJsonParser().ParseUtf8(utf8)->ToString(), tree->ToString());
    EXPECT_EQ(TJsonParser().ParseUtf8(tree->ToUtf8(true))->ToString(), tree->ToString());
}

TEST(JsonTree, TreesDeeperThanAnyStackAreClonedWrittenAndFreed)
{
    constexpr int kDepth = 200000;
    TJsonPtr root(new TJsonArray(0));
    TJsonArray* at = static_cast<TJsonArray*>(root.get());
    // Each step gives the current array two slots, the next array at 0 and the number i at 1, and
    // then moves inwards. The tree is built by hand because the parser limits nesting.
    for (int i = 1; i < kDepth; ++i) {
        at->SetElementCount(2);
        at->SetNumber(1, i);
        at = at->SetArray(0, 0);
    }
    // Cloning, writing and freeing must all work without one call per level, since 200000 nested
    // calls could exhaust the stack.
    const TJsonPtr copy = root->Clone();
    const QString compact = copy->ToString();
    ASSERT_EQ(compact.size(), root->ToString().size());
    EXPECT_TRUE(compact.startsWith(QStringLiteral("[[[[")));
    EXPECT_TRUE(compact.endsWith(QStringLiteral(",3],2],1]")));
    // The innermost array was never given slots, so it is written as [] next to the last number,
    // 199999.
    EXPECT_TRUE(compact.contains(QStringLiteral("[[],199999],199998]")));
    // Frees the original here; the copy owns its own nodes and is freed at the end of the test.
    root.reset();
}

TEST(JsonTree, StringBuilderGrowth)
{
    TStringBuilder sb;
    sb.Append(QLatin1Char('a'));
    // One character is needed and doubling zero gives nothing, so the capacity is twice the need.
    EXPECT_EQ(sb.Capacity(), 2);
    sb.Append(QStringView(u"bcdef")); // needs 6: doubling (4) is short, so twice the need
    EXPECT_EQ(sb.Capacity(), 12);
    sb.Append(QStringView(u"ghijklm")); // needs 13: doubling suffices
    EXPECT_EQ(sb.Capacity(), 24);
    EXPECT_EQ(sb.Text(), QStringLiteral("abcdefghijklm"));
    // A capacity below the length cuts the text to fit.
    sb.SetCapacity(3);
    EXPECT_EQ(sb.Text(), QStringLiteral("abc"));
    sb.Clear();
    // Clear drops the text but keeps the buffer's capacity.
    EXPECT_EQ(sb.Capacity(), 3);
    EXPECT_EQ(sb.Text(), QString());
}
