// The JSON value tree. Every value is owned by exactly one container or by its creator through
// a TJsonPtr; the three literals exist once for the whole program, and freeing one through a
// TJsonPtr leaves the shared instance alone. Empty slots of arrays and objects read as null.
#pragma once

#include "util/string_builder.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace tarvok {

class TJson;
struct TJsonTreeWalk;
class TJsonArray;
class TJsonObject;

struct TJsonFree {
    void operator()(TJson* Value) const noexcept;
};
using TJsonPtr = std::unique_ptr<TJson, TJsonFree>;

class TJson {
public:
    TJson(const TJson&) = delete;
    TJson& operator=(const TJson&) = delete;
    virtual ~TJson() = default;

    virtual TJsonPtr Clone() const = 0;
    // Compact text.
    virtual void Write(TStringBuilder& Out) const = 0;
    // Indented text; Indent is the count of IndentChar already in front of this value.
    virtual void Write(TStringBuilder& Out, QChar IndentChar, int Indent, int TabSize) const;
    virtual bool IsLiteral() const { return false; }

    QString ToString(bool PrettyPrint = false, bool UseTabChar = false, int TabSize = 2) const;
    QByteArray ToUtf8(bool PrettyPrint = false, bool UseTabChar = false, int TabSize = 2) const;
    // Creates or replaces the file (no byte-order mark); the old file stays whole when
    // writing fails. Raises EJsonError on failure.
    void ToUtf8File(const QString& FileName, bool PrettyPrint = false, bool UseTabChar = false, int TabSize = 2) const;

protected:
    TJson() = default;
};

class TJsonLiteral : public TJson {
public:
    TJsonPtr Clone() const override;
    bool IsLiteral() const override { return true; }
    using TJson::Write;
    void Write(TStringBuilder& Out) const override { Out.Append(QLatin1StringView(FText)); }

protected:
    explicit TJsonLiteral(const char* Text) : FText(Text) {}

private:
    const char* FText;
};

class TJsonNull final : public TJsonLiteral {
public:
    static TJsonNull* Instance();

private:
    TJsonNull() : TJsonLiteral("null") {}
};

class TJsonFalse final : public TJsonLiteral {
public:
    static TJsonFalse* Instance();

private:
    TJsonFalse() : TJsonLiteral("false") {}
};

class TJsonTrue final : public TJsonLiteral {
public:
    static TJsonTrue* Instance();

private:
    TJsonTrue() : TJsonLiteral("true") {}
};

class TJsonNumber final : public TJson {
public:
    explicit TJsonNumber(double Value = 0) : FValue(Value) {}
    double Value() const noexcept { return FValue; }
    void SetValue(double Value) noexcept { FValue = Value; }

    TJsonPtr Clone() const override;
    using TJson::Write;
    // Raises EJsonError when the value is not finite.
    void Write(TStringBuilder& Out) const override;

private:
    double FValue;
};

class TJsonString final : public TJson {
public:
    explicit TJsonString(QString Value = QString()) : FValue(std::move(Value)) {}
    const QString& Value() const noexcept { return FValue; }
    void SetValue(const QString& Value) { FValue = Value; }

    bool IsDateTime() const;
    // The date and time as written (invalid when the value is no date-time).
    QDateTime DateTime() const;
    // Minutes east of UTC; 0 for "Z" or when the value is no date-time.
    int DateTimeOffset() const;

    TJsonPtr Clone() const override;
    using TJson::Write;
    void Write(TStringBuilder& Out) const override;

private:
    QString FValue;
};

class TJsonArray final : public TJson {
public:
    // That many empty (null) elements; raises EJsonError for a negative count.
    explicit TJsonArray(int ElementCount = 0);

    int ElementCount() const noexcept { return int(FElements.size()); }
    // Shrinking frees the dropped elements from the end; new slots are empty.
    void SetElementCount(int Value);

    // The null literal for an empty slot. Index errors raise "Incorrect index".
    TJson* GetElement(int Index) const;
    void SetElement(int Index, const TJson* Element) { SetJson(Index, Element); }

    void SetNull(int Index);
    void SetFalse(int Index);
    void SetTrue(int Index);
    void SetNumber(int Index, double Value);
    void SetString(int Index, const QString& Value);
    void SetDateTime(int Index, const QDateTime& Value, int Offset);
    TJsonArray* SetArray(int Index, int ElementCount);
    TJsonObject* SetObject(int Index);
    // A clone of Value; a null pointer leaves the slot empty.
    void SetJson(int Index, const TJson* Value);

    TJsonPtr Clone() const override;
    void Write(TStringBuilder& Out) const override;
    void Write(TStringBuilder& Out, QChar IndentChar, int Indent, int TabSize) const override;

private:
    friend class TJsonParser;
    friend struct TJsonTreeWalk;
    void Put(int Index, TJsonPtr Value);
    void CheckIndex(int Index) const;

    std::vector<TJsonPtr> FElements;
};

struct TJsonMember {
    QString FName;
    TJsonPtr FValue; // empty reads as null
};

class TJsonObject final : public TJson {
public:
    TJsonObject() = default;
    ~TJsonObject() override { DeleteAll(); }

    int MemberCount() const noexcept { return int(FMembers.size()); }
    // Index of the last member of exactly that name, -1 when none.
    int Find(const QString& Name) const;
    // The value of the member Find gives (null literal when empty), nullptr when absent.
    TJson* GetMember(const QString& Name) const;
    void SetMember(const QString& Name, const TJson* Value) { SetJson(Name, Value); }

    // Each replaces the value of the member Find gives, in place, or appends a member.
    void SetNull(const QString& Name);
    void SetFalse(const QString& Name);
    void SetTrue(const QString& Name);
    void SetNumber(const QString& Name, double Value);
    void SetString(const QString& Name, const QString& Value);
    void SetDateTime(const QString& Name, const QDateTime& Value, int Offset);
    TJsonArray* SetArray(const QString& Name, int ElementCount);
    TJsonObject* SetObject(const QString& Name);
    void SetJson(const QString& Name, const TJson* Value);

    QString GetMemberName(int Index) const;
    void SetMemberName(int Index, const QString& Value);
    TJson* GetMemberValue(int Index) const;
    void SetMemberValue(int Index, const TJson* Value);

    // Moves the last member into the freed place, so the order of members changes.
    void Delete(int Index);
    void Delete(const QString& Name);
    void DeleteAll();

    TJsonPtr Clone() const override;
    void Write(TStringBuilder& Out) const override;
    void Write(TStringBuilder& Out, QChar IndentChar, int Indent, int TabSize) const override;

private:
    friend class TJsonParser;
    friend struct TJsonTreeWalk;
    void Put(const QString& Name, TJsonPtr Value);
    void Append(QString Name, TJsonPtr Value);
    void CheckIndex(int Index) const;

    std::vector<TJsonMember> FMembers;
};

} // namespace tarvok
