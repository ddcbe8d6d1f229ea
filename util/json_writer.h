// Writes one JSON document straight to a stream or file, without building a tree. The writer
// remembers the kind of every open container, so a nameless value inside an object or a
// member inside an array is refused wherever it comes: the output is always valid JSON.
// Misuse raises EJsonError.
#pragma once

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

namespace tarvok {

class TFileWriter;

class TJsonWriter {
public:
    // Writes to a stream it does not own, UTF-8 or UTF-16 little-endian, no byte-order mark.
    // A stream that already holds data makes the first value a continuation.
    TJsonWriter(QIODevice* Stream, bool PrettyPrint = false, bool UseTabChar = false, int TabSize = 2,
                bool Utf8 = true);
    // Writes the file, always UTF-8, beside the old one; the old file is replaced when the
    // document is complete, and an error there raises.
    explicit TJsonWriter(const QString& FileName, bool PrettyPrint = false, bool UseTabChar = false,
                         int TabSize = 2);
    ~TJsonWriter();
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    // Array elements, or the single top-level value.
    void BeginArray();
    void BeginObject();
    void WriteNull();
    void Write(bool Value);
    void Write(double Value);
    void Write(int Value) { Write(double(Value)); }
    void Write(const QString& Value);
    void Write(const char* Value) { Write(QString::fromUtf8(Value)); }
    void Write(const QDateTime& Value, int Offset);

    // Object members.
    void BeginArray(const QString& Name);
    void BeginObject(const QString& Name);
    void WriteNull(const QString& Name);
    void Write(const QString& Name, bool Value);
    void Write(const QString& Name, double Value);
    void Write(const QString& Name, int Value) { Write(Name, double(Value)); }
    void Write(const QString& Name, const QString& Value);
    void Write(const QString& Name, const char* Value) { Write(Name, QString::fromUtf8(Value)); }
    void Write(const QString& Name, const QDateTime& Value, int Offset);

    void EndArray();
    void EndObject();

    // Raises unless exactly one complete document was written.
    void Check() const;

private:
    void ValuePart();
    void MemberPart(const QString& Name);
    void ContainerPart();
    void Open(char Bracket, bool Array);
    void Close(char Bracket, bool Array);
    void Separator();
    void LineStart();
    void Emit(const QString& Text);
    void Emit(char c) { Emit(QString(QLatin1Char(c))); }
    bool StreamHasData() const;
    void Done();

    QIODevice* FStream = nullptr;
    std::unique_ptr<TFileWriter> FOwnedFile; // set when the writer owns its file
    QBuffer FNoStream;                       // stands for the owned file, which starts empty
    bool FUtf8 = true;
    bool FPrettyPrint = false;
    bool FUseTabChar = false;
    int FTabSize = 2;
    int FNestedLevel = 0;
    std::vector<bool> FOpenArrays; // per open container: array (true) or object
    bool FInArray = false;
    bool FInObject = false;
    bool FFirstItem = true;
    bool FEmpty = true;
    bool FWritten = false; // any byte written by this writer
};

} // namespace tarvok
