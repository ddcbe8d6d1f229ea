/*
 * Writes a JSON document piece by piece to a caller's stream or to a file of its own, without
 * building a tree. Each call first checks that it fits the current container, then writes the
 * comma and line break due before the item, then the item itself. Begin and End calls must pair
 * up, since the nesting level and the kinds of the open containers decide what is allowed next. A
 * file is committed when the level is back at zero; with a stream, Check tells whether the
 * document is complete.
 */
#include "util/json_writer.h"

#include "platform/sys/file_writer.h"
#include "util/json_error.h"
#include "util/json_text.h"

namespace tarvok {

TJsonWriter::TJsonWriter(QIODevice* Stream, bool PrettyPrint, bool UseTabChar, int TabSize, bool Utf8)
    : FStream(Stream), FUtf8(Utf8), FPrettyPrint(PrettyPrint), FUseTabChar(UseTabChar), FTabSize(qMax(0, TabSize))
{
    if (!FStream || !FStream->isWritable())
        throw EJsonError(QStringLiteral("The stream is not open for writing"));
}

TJsonWriter::TJsonWriter(const QString& FileName, bool PrettyPrint, bool UseTabChar, int TabSize)
    : FUtf8(true), FPrettyPrint(PrettyPrint), FUseTabChar(UseTabChar), FTabSize(qMax(0, TabSize))
{
    auto file = std::make_unique<TFileWriter>(FileName);
    if (!file->Open())
        throw EJsonError(file->Error());
    // Output goes to FOwnedFile; FNoStream only gives StreamHasData an object to ask, so it needs
    // no null test.
    FStream = &FNoStream;
    FOwnedFile = std::move(file);
}

TJsonWriter::~TJsonWriter() = default;

// Data already present in a stream with a size counts as a document begun, so a new root value or
// container is then refused.
bool TJsonWriter::StreamHasData() const
{
    // A sequential stream has no size: what this writer has put there is all it knows.
    return FWritten || (!FStream->isSequential() && FStream->size() > 0);
}

void TJsonWriter::Emit(const QString& Text)
{
    QByteArray bytes;
    if (FUtf8) {
        bytes = Text.toUtf8();
    } else {
        // Two bytes per UTF-16 unit, low byte first and no byte-order mark: U+20AC becomes AC 20.
        bytes.resize(Text.size() * 2);
        char* out = bytes.data();
        for (QChar c : Text) {
            *out++ = char(c.unicode() & 0xFF);
            *out++ = char(c.unicode() >> 8);
        }
    }
    if (FOwnedFile) {
        if (!FOwnedFile->Write(bytes))
            throw EJsonError(FOwnedFile->Error());
    } else if (FStream->write(bytes) != bytes.size())
        throw EJsonError(QStringLiteral("Cannot write JSON data: %1").arg(FStream->errorString()));
    // Reached only when the full count of bytes was accepted; a short write raises above.
    FWritten = true;
}

void TJsonWriter::LineStart()
{
    if (!FPrettyPrint)
        return;
    // The very first line of the document gets no break in front of it.
    if (FEmpty) {
        FEmpty = false;
        return;
    }
    QString line = QStringLiteral("\r\n");
    if (FUseTabChar)
        line += QString(FNestedLevel, QLatin1Char('\t'));
    else
        line += QString(qsizetype(FNestedLevel) * FTabSize, QLatin1Char(' '));
    Emit(line);
}

// Called once before each item in a container. For 1 and 2 in an array, the first call only clears
// FFirstItem and the second writes the comma.
void TJsonWriter::Separator()
{
    if (FFirstItem)
        FFirstItem = false;
    else
        Emit(',');
    LineStart();
}

void TJsonWriter::ValuePart()
{
    // A second root value does not get through here: by then there is data and no open array, so
    // the next test raises.
    if (!StreamHasData())
        return; // the value alone is the whole document
    if (!FInArray)
        throw EJsonError(QStringLiteral("Can be used in JSON array only"));
    if (FNestedLevel <= 0)
        throw EJsonError(QStringLiteral("Incorrect nested level"));
    Separator();
}

void TJsonWriter::MemberPart(const QString& Name)
{
    if (!FInObject)
        throw EJsonError(QStringLiteral("Can be used in JSON object only"));
    if (FNestedLevel <= 0)
        throw EJsonError(QStringLiteral("Incorrect nested level"));
    Separator();
    Emit(JsonStringText(Name) + (FPrettyPrint ? QStringLiteral(": ") : QStringLiteral(":")));
}

void TJsonWriter::ContainerPart()
{
    // A nameless container is allowed as the root of an empty document or as an array element.
    // Inside an object it needs a name, which goes through MemberPart.
    if ((FNestedLevel > 0 || StreamHasData()) && !FInArray)
        throw EJsonError(QStringLiteral("Can be used in JSON array only"));
    Separator();
}

void TJsonWriter::Open(char Bracket, bool Array)
{
    Emit(Bracket);
    ++FNestedLevel;
    // Remembers the kind of each open container, because FInArray and FInObject describe just the
    // innermost one.
    FOpenArrays.push_back(Array);
    FInArray = Array;
    FInObject = !Array;
    FFirstItem = true;
}

void TJsonWriter::Close(char Bracket, bool Array)
{
    if (Array ? !FInArray : !FInObject)
        throw EJsonError(Array ? QStringLiteral("Can be used in JSON array only")
                               : QStringLiteral("Can be used in JSON object only"));
    if (FNestedLevel <= 0)
        throw EJsonError(QStringLiteral("Incorrect nested level"));
    // Lowered before LineStart so that the bracket is indented like the line that opened the
    // container.
    --FNestedLevel;
    FOpenArrays.pop_back();
    LineStart();
    Emit(Bracket);
    // Back to the kind of the enclosing container; at the root both flags become false, which bars
    // further items.
    FInArray = !FOpenArrays.empty() && FOpenArrays.back();
    FInObject = !FOpenArrays.empty() && !FOpenArrays.back();
    // The container just closed was itself an item of its parent, so the next sibling needs a
    // comma.
    FFirstItem = false;
    Done();
}

// The owned file replaces the old one only once its document is whole; a writer given up
// half way leaves the old file as it was.
void TJsonWriter::Done()
{
    // Nothing to do inside an open container, or when the stream belongs to the caller.
    if (FNestedLevel != 0 || !FOwnedFile)
        return;
    if (!FOwnedFile->Commit())
        throw EJsonError(FOwnedFile->Error());
}

void TJsonWriter::BeginArray()
{
    ContainerPart();
    Open('[', true);
}

void TJsonWriter::BeginObject()
{
    ContainerPart();
    Open('{', false);
}

void TJsonWriter::BeginArray(const QString& Name)
{
    MemberPart(Name);
    Open('[', true);
}

void TJsonWriter::BeginObject(const QString& Name)
{
    MemberPart(Name);
    Open('{', false);
}

void TJsonWriter::EndArray() { Close(']', true); }
void TJsonWriter::EndObject() { Close('}', false); }

void TJsonWriter::WriteNull()
{
    ValuePart();
    Emit(QStringLiteral("null"));
    Done();
}

void TJsonWriter::Write(bool Value)
{
    ValuePart();
    Emit(Value ? QStringLiteral("true") : QStringLiteral("false"));
    Done();
}

void TJsonWriter::Write(double Value)
{
    const QString text = JsonNumberText(Value); // fails before anything is written
    ValuePart();
    Emit(text);
    Done();
}

void TJsonWriter::Write(const QString& Value)
{
    ValuePart();
    Emit(JsonStringText(Value));
    Done();
}

void TJsonWriter::Write(const QDateTime& Value, int Offset)
{
    // Made before ValuePart, so a bad date or offset leaves no stray comma in the output.
    const QString text = JsonStringText(JsonDateTimeText(Value, Offset));
    ValuePart();
    Emit(text);
    Done();
}

// The named writes need no Done: MemberPart requires an open object, so the level can't be zero
// here.
void TJsonWriter::WriteNull(const QString& Name)
{
    MemberPart(Name);
    Emit(QStringLiteral("null"));
}

void TJsonWriter::Write(const QString& Name, bool Value)
{
    MemberPart(Name);
    Emit(Value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TJsonWriter::Write(const QString& Name, double Value)
{
    // Converted first: were it done after MemberPart, a value that is not finite would leave a
    // name without a value.
    const QString text = JsonNumberText(Value);
    MemberPart(Name);
    Emit(text);
}

void TJsonWriter::Write(const QString& Name, const QString& Value)
{
    MemberPart(Name);
    Emit(JsonStringText(Value));
}

void TJsonWriter::Write(const QString& Name, const QDateTime& Value, int Offset)
{
    const QString text = JsonStringText(JsonDateTimeText(Value, Offset));
    MemberPart(Name);
    Emit(text);
}

// Raises for containers still open and for a document never begun. It writes nothing, so it can be
// called at any time.
void TJsonWriter::Check() const
{
    if (FNestedLevel != 0)
        throw EJsonError(QStringLiteral("Incorrect nested level"));
    if (!StreamHasData())
        throw EJsonError(QStringLiteral("No JSON data"));
}

} // namespace tarvok
