// The streaming writer: the same text as the tree, and refusal of misplaced values.
#include "util/json_error.h"
#include "util/json_parser.h"
#include "util/json_writer.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvok;

namespace {
// {"a":1,"b":[true,null,"x\n",[]],"c":{},"d":"2024-01-05T13:07:09+02:00"}
void WriteSample(TJsonWriter& w)
{
    // Members are written with a name and array elements without one, so each call below fits the
    // container that is open at that moment.
    w.BeginObject();
    w.Write(QStringLiteral("a"), 1);
    w.BeginArray(QStringLiteral("b"));
    w.Write(true);
    w.WriteNull();
    // The literal must come out as a JSON string, not as true, and its line feed as a backslash
    // and an n.
    w.Write("x\n");
    w.BeginArray();
    w.EndArray();
    w.EndArray();
    w.BeginObject(QStringLiteral("c"));
    w.EndObject();
    // 120 is the offset in minutes: it is printed as +02:00 behind the unchanged time 13:07:09.
    w.Write(QStringLiteral("d"), QDateTime(QDate(2024, 1, 5), QTime(13, 7, 9)), 120);
    w.EndObject();
    // Throws while a container is still open, so an unbalanced sample fails here and not in a
    // later comparison.
    w.Check();
}

QByteArray Written(bool pretty, bool tabs, int tabSize)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TJsonWriter w(&buffer, pretty, tabs, tabSize);
    WriteSample(w);
    // Read while the writer still exists, so all of the text has to be in the buffer once Check
    // has returned.
    return buffer.data();
}

// Turns the refusal into its message, so a test can compare the exact reason. A call that passes
// gives a marker text that matches no expected message, and an exception of another type goes
// through to the test framework.
template <typename F>
QString WriteErrorOf(F f)
{
    try {
        f();
    } catch (const EJsonError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}
} // namespace

TEST(JsonWriter, WritesWhatTheTreeWrites)
{
    const QByteArray compact = Written(false, false, 2);
    EXPECT_EQ(compact, QByteArray("{\"a\":1,\"b\":[true,null,\"x\\n\",[]],\"c\":{},\"d\":\"2024-01-05T13:07:09+02:00\"}"));
    // The compact text, just checked against a literal, becomes the source of the tree, so both
    // pretty layouts compare two ways of writing the same values.
    const TJsonPtr tree = TJsonParser().ParseUtf8(compact);
    EXPECT_EQ(Written(true, false, 2), tree->ToUtf8(true, false, 2));
    EXPECT_EQ(Written(true, true, 1), tree->ToUtf8(true, true, 1));
}

TEST(JsonWriter, Utf16OutputIsLittleEndianWithoutMark)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The last argument switches the output from UTF-8 to UTF-16.
    TJsonWriter w(&buffer, false, false, 2, false);
    w.Write(QString::fromUtf8("é😀"));
    w.Check();
    // The length is given because the data holds zero bytes, at which the constructor would
    // otherwise stop. Quote, é, the pair D83D DE00 and quote are five units of two bytes, low byte
    // first, which makes ten.
    EXPECT_EQ(buffer.data(), QByteArray("\"\0\xE9\0\x3D\xD8\x00\xDE\"\0", 10));
}

TEST(JsonWriter, RefusesValuesOutOfPlace)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TJsonWriter top(&buffer);
    EXPECT_EQ(WriteErrorOf([&] { top.Check(); }), QStringLiteral("No JSON data"));
    top.Write(1.5);
    // A single number is already a complete document, so a second value at the top level is
    // refused as if an array were needed.
    EXPECT_EQ(WriteErrorOf([&] { top.Write(2.5); }), QStringLiteral("Can be used in JSON array only"));
    EXPECT_EQ(WriteErrorOf([&] { top.BeginObject(); }), QStringLiteral("Can be used in JSON array only"));
    EXPECT_EQ(WriteErrorOf([&] { top.Write(QStringLiteral("n"), 1); }), QStringLiteral("Can be used in JSON object only"));
    // The three refused calls must leave no trace: the document still counts as complete and its
    // text is unchanged.
    top.Check();
    EXPECT_EQ(buffer.data(), QByteArray("1.5"));

    QBuffer b2;
    b2.open(QIODevice::WriteOnly);
    TJsonWriter w(&b2);
    w.BeginObject();
    EXPECT_EQ(WriteErrorOf([&] { w.Write(true); }), QStringLiteral("Can be used in JSON array only"));
    // Closing calls are checked against the kind of container that is open, here an object.
    EXPECT_EQ(WriteErrorOf([&] { w.EndArray(); }), QStringLiteral("Can be used in JSON array only"));
    w.BeginArray(QStringLiteral("list"));
    EXPECT_EQ(WriteErrorOf([&] { w.WriteNull(QStringLiteral("x")); }), QStringLiteral("Can be used in JSON object only"));
    w.EndArray();
    // Back in the object once the nested array closed: members only.
    EXPECT_EQ(WriteErrorOf([&] { w.Write(5); }), QStringLiteral("Can be used in JSON array only"));
    EXPECT_EQ(WriteErrorOf([&] { w.Check(); }), QStringLiteral("Incorrect nested level"));
    EXPECT_EQ(WriteErrorOf([&] { w.Write(QStringLiteral("n"), std::numeric_limits<double>::infinity()); }),
              QStringLiteral("Number is not finite"));
    w.EndObject();
    // With nothing left open, closing once more is refused too, and the finished document stays
    // valid.
    EXPECT_EQ(WriteErrorOf([&] { w.EndObject(); }), QStringLiteral("Can be used in JSON object only"));
    w.Check();
    // Neither the name "n" of the infinite number nor a comma may remain from the refused calls.
    EXPECT_EQ(b2.data(), QByteArray("{\"list\":[]}"));
}

TEST(JsonWriter, AStreamWithDataMakesTheFirstValueAContinuation)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    buffer.write("[1");
    TJsonWriter w(&buffer);
    // The bytes already present are not parsed: their open bracket does not count as an open
    // array, so an unnamed value is refused.
    EXPECT_EQ(WriteErrorOf([&] { w.Write(2); }), QStringLiteral("Can be used in JSON array only"));
}

TEST(JsonWriter, WritesFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.json"));
    {
        // The block ends the writer's life before the file is opened for reading.
        TJsonWriter w(path, true, false, 2);
        WriteSample(w);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Written(true, false, 2));
    // The folder does not exist, and the constructor itself reports that, before any value is
    // written.
    EXPECT_THROW(TJsonWriter(dir.filePath(QStringLiteral("missing/out.json"))), EJsonError);
}
