/*
 * Implements the nodes of a JSON tree: reading and replacing children, copying, and turning a tree
 * into text, bytes or a file. The typed setters of arrays and objects end in Put, which frees the
 * value it replaces; getters return borrowed pointers that must not be used once their value is
 * replaced or removed. Numbers and strings copy and print themselves, while arrays and objects
 * pass both jobs to TJsonTreeWalk. Values given as const TJson* are cloned, so apart from the
 * literals two trees share no node.
 */
#include "util/json_value.h"

#include "platform/sys/file_writer.h"
#include "util/json_error.h"
#include "util/json_text.h"
#include "util/json_tree_walk.h"

namespace tarvok {

namespace {
// The builder of a whole document starts large: most documents then never regrow.
constexpr qsizetype kDocumentCapacity = 65536;

[[noreturn]] void IncorrectIndex()
{
    throw EJsonError(QStringLiteral("Incorrect index"));
}

TJsonPtr CloneOrEmpty(const TJson* Value)
{
    return Value ? Value->Clone() : TJsonPtr();
}

// Lets getters return a pointer that is never null for an existing slot. The slot itself stays
// empty.
TJson* OrNull(const TJsonPtr& Value)
{
    return Value ? Value.get() : TJsonNull::Instance();
}

TJsonPtr DateTimeString(const QDateTime& Value, int Offset)
{
    return TJsonPtr(new TJsonString(JsonDateTimeText(Value, Offset)));
}
} // namespace

// Replacing or dropping any non-empty TJsonPtr comes through here, so a whole subtree goes with
// it.
void TJsonFree::operator()(TJson* Value) const noexcept
{
    TJsonTreeWalk::Free(Value);
}

// The fallback for values that fit on one line: the layout arguments make no difference to them.
// Arrays and objects override it.
void TJson::Write(TStringBuilder& Out, QChar, int, int) const
{
    Write(Out);
}

QString TJson::ToString(bool PrettyPrint, bool UseTabChar, int TabSize) const
{
    TStringBuilder sb(kDocumentCapacity);
    // The clamp matters because the tree walk takes a negative TabSize as a request for compact
    // text. TabSize counts characters of either kind, so UseTabChar with a TabSize of 2 gives two
    // tabs per level.
    if (PrettyPrint)
        Write(sb, UseTabChar ? QLatin1Char('\t') : QLatin1Char(' '), 0, qMax(0, TabSize));
    else
        Write(sb);
    return sb.Text();
}

QByteArray TJson::ToUtf8(bool PrettyPrint, bool UseTabChar, int TabSize) const
{
    return ToString(PrettyPrint, UseTabChar, TabSize).toUtf8();
}

void TJson::ToUtf8File(const QString& FileName, bool PrettyPrint, bool UseTabChar, int TabSize) const
{
    // The whole text is built before the file is touched, so a number without JSON text raises its
    // error with nothing written.
    const QByteArray bytes = ToUtf8(PrettyPrint, UseTabChar, TabSize);
    QString why;
    if (!WriteFileAtomically(FileName, bytes, why))
        throw EJsonError(why);
}

// The literals are never freed before the program ends: every tree may still point at them.
TJsonPtr TJsonLiteral::Clone() const
{
    // The "copy" is the same shared object. The const has to go because TJsonPtr holds a plain
    // TJson*; the deleter later passes over it by IsLiteral.
    return TJsonPtr(const_cast<TJsonLiteral*>(this));
}

TJsonNull* TJsonNull::Instance()
{
    static TJsonNull instance;
    return &instance;
}

TJsonFalse* TJsonFalse::Instance()
{
    static TJsonFalse instance;
    return &instance;
}

TJsonTrue* TJsonTrue::Instance()
{
    static TJsonTrue instance;
    return &instance;
}

TJsonPtr TJsonNumber::Clone() const
{
    return TJsonPtr(new TJsonNumber(FValue));
}

void TJsonNumber::Write(TStringBuilder& Out) const
{
    Out.Append(JsonNumberText(FValue));
}

// The text is parsed anew on each call and nothing is cached, so SetValue has no state to refresh.
bool TJsonString::IsDateTime() const
{
    return ParseJsonDateTime(FValue, nullptr, nullptr);
}

QDateTime TJsonString::DateTime() const
{
    QDateTime dt;
    ParseJsonDateTime(FValue, &dt, nullptr);
    return dt;
}

// A result of 0 is ambiguous: it stands for UTC as well as for text that is no date-time.
// IsDateTime tells the two apart.
int TJsonString::DateTimeOffset() const
{
    int offset = 0;
    ParseJsonDateTime(FValue, nullptr, &offset);
    return offset;
}

TJsonPtr TJsonString::Clone() const
{
    return TJsonPtr(new TJsonString(FValue));
}

void TJsonString::Write(TStringBuilder& Out) const
{
    AppendJsonString(Out, FValue);
}

// --- arrays

TJsonArray::TJsonArray(int ElementCount)
{
    SetElementCount(ElementCount);
}

void TJsonArray::SetElementCount(int Value)
{
    // Tested before the cast, which would turn -1 into a huge size.
    if (Value < 0)
        throw EJsonError(QStringLiteral("Value can't be negative"));
    FElements.resize(size_t(Value));
}

void TJsonArray::CheckIndex(int Index) const
{
    if (Index < 0 || size_t(Index) >= FElements.size())
        IncorrectIndex();
}

TJson* TJsonArray::GetElement(int Index) const
{
    CheckIndex(Index);
    return OrNull(FElements[size_t(Index)]);
}

// Takes ownership even when the index is wrong: the exception then destroys Value on its way out,
// so a node built by the caller is not leaked.
void TJsonArray::Put(int Index, TJsonPtr Value)
{
    CheckIndex(Index);
    FElements[size_t(Index)] = std::move(Value);
}

void TJsonArray::SetNull(int Index) { Put(Index, TJsonPtr(TJsonNull::Instance())); }
void TJsonArray::SetFalse(int Index) { Put(Index, TJsonPtr(TJsonFalse::Instance())); }
void TJsonArray::SetTrue(int Index) { Put(Index, TJsonPtr(TJsonTrue::Instance())); }
void TJsonArray::SetNumber(int Index, double Value) { Put(Index, TJsonPtr(new TJsonNumber(Value))); }
void TJsonArray::SetString(int Index, const QString& Value) { Put(Index, TJsonPtr(new TJsonString(Value))); }

void TJsonArray::SetDateTime(int Index, const QDateTime& Value, int Offset)
{
    // Checked ahead of Put so that a wrong index is reported before a wrong date or offset.
    CheckIndex(Index);
    Put(Index, DateTimeString(Value, Offset));
}

TJsonArray* TJsonArray::SetArray(int Index, int ElementCount)
{
    CheckIndex(Index);
    // A negative count raises here, before Put, and leaves the old element in place. The returned
    // pointer is borrowed; the slot owns the array.
    auto* a = new TJsonArray(ElementCount);
    Put(Index, TJsonPtr(a));
    return a;
}

TJsonObject* TJsonArray::SetObject(int Index)
{
    CheckIndex(Index);
    auto* o = new TJsonObject;
    Put(Index, TJsonPtr(o));
    return o;
}

void TJsonArray::SetJson(int Index, const TJson* Value)
{
    CheckIndex(Index);
    // The clone is finished before Put frees the old element, so Value may point into that
    // element, or even be this array.
    Put(Index, CloneOrEmpty(Value));
}

TJsonPtr TJsonArray::Clone() const
{
    return TJsonTreeWalk::Clone(*this);
}

void TJsonArray::Write(TStringBuilder& Out) const
{
    // The -1 selects compact text; the indent arguments are then unused.
    TJsonTreeWalk::Write(*this, Out, QLatin1Char(' '), 0, -1);
}

void TJsonArray::Write(TStringBuilder& Out, QChar IndentChar, int Indent, int TabSize) const
{
    TJsonTreeWalk::Write(*this, Out, IndentChar, Indent, qMax(0, TabSize));
}

// --- objects

int TJsonObject::Find(const QString& Name) const
{
    // Runs from the back without letting the unsigned index wrap: three members are visited as 2,
    // 1, 0, and an empty object skips the loop. In {"a":1,"b":2,"a":3} the name "a" gives index 2.
    for (size_t i = FMembers.size(); i-- > 0;)
        if (FMembers[i].FName == Name)
            return int(i);
    return -1;
}

TJson* TJsonObject::GetMember(const QString& Name) const
{
    const int i = Find(Name);
    // Three cases: nullptr for no such member, the null literal for an empty one, else the stored
    // value.
    return i < 0 ? nullptr : OrNull(FMembers[size_t(i)].FValue);
}

void TJsonObject::Append(QString Name, TJsonPtr Value)
{
    // Room for a few members first, then doubling: most objects of a document are small, and
    // their memory, not the parsing, is what a large document costs.
    if (FMembers.size() == FMembers.capacity())
        FMembers.reserve(qMax<size_t>(4, FMembers.capacity() * 2));
    // No search for Name here, so a caller that must not create a duplicate has to look first, as
    // Put does.
    FMembers.push_back({std::move(Name), std::move(Value)});
}

// With duplicate names only the last one is changed; the earlier ones keep their values. Each call
// costs a search through the members.
void TJsonObject::Put(const QString& Name, TJsonPtr Value)
{
    const int i = Find(Name);
    if (i >= 0)
        FMembers[size_t(i)].FValue = std::move(Value);
    else
        Append(Name, std::move(Value));
}

void TJsonObject::SetNull(const QString& Name) { Put(Name, TJsonPtr(TJsonNull::Instance())); }
void TJsonObject::SetFalse(const QString& Name) { Put(Name, TJsonPtr(TJsonFalse::Instance())); }
void TJsonObject::SetTrue(const QString& Name) { Put(Name, TJsonPtr(TJsonTrue::Instance())); }
void TJsonObject::SetNumber(const QString& Name, double Value) { Put(Name, TJsonPtr(new TJsonNumber(Value))); }
void TJsonObject::SetString(const QString& Name, const QString& Value) { Put(Name, TJsonPtr(new TJsonString(Value))); }
void TJsonObject::SetDateTime(const QString& Name, const QDateTime& Value, int Offset)
{
    Put(Name, DateTimeString(Value, Offset));
}

TJsonArray* TJsonObject::SetArray(const QString& Name, int ElementCount)
{
    auto* a = new TJsonArray(ElementCount);
    Put(Name, TJsonPtr(a));
    return a;
}

// Starts a new, empty object even when the member already holds one; the old one is freed with its
// contents.
TJsonObject* TJsonObject::SetObject(const QString& Name)
{
    auto* o = new TJsonObject;
    Put(Name, TJsonPtr(o));
    return o;
}

void TJsonObject::SetJson(const QString& Name, const TJson* Value)
{
    Put(Name, CloneOrEmpty(Value));
}

void TJsonObject::CheckIndex(int Index) const
{
    if (Index < 0 || size_t(Index) >= FMembers.size())
        IncorrectIndex();
}

QString TJsonObject::GetMemberName(int Index) const
{
    CheckIndex(Index);
    return FMembers[size_t(Index)].FName;
}

void TJsonObject::SetMemberName(int Index, const QString& Value)
{
    CheckIndex(Index);
    // The new name is not compared with the others, so this can create a duplicate, of which Find
    // then gives the later.
    FMembers[size_t(Index)].FName = Value;
}

TJson* TJsonObject::GetMemberValue(int Index) const
{
    CheckIndex(Index);
    return OrNull(FMembers[size_t(Index)].FValue);
}

void TJsonObject::SetMemberValue(int Index, const TJson* Value)
{
    CheckIndex(Index);
    FMembers[size_t(Index)].FValue = CloneOrEmpty(Value);
}

void TJsonObject::Delete(int Index)
{
    CheckIndex(Index);
    const size_t i = size_t(Index);
    // Filling the gap from the end avoids shifting the rest: deleting index 1 of a, b, c, d leaves
    // a, d, c. A loop that deletes by rising index must therefore look at the same index again.
    // The last member itself is just popped, never moved onto itself.
    if (i + 1 != FMembers.size())
        FMembers[i] = std::move(FMembers.back());
    FMembers.pop_back();
    // Gives memory back once less than half is used: with a capacity of 16, at 7 members but not
    // yet at 8.
    if (FMembers.size() < FMembers.capacity() / 2)
        FMembers.shrink_to_fit();
}

void TJsonObject::Delete(const QString& Name)
{
    const int i = Find(Name);
    // Removes one member at most; an earlier duplicate of the name survives. An absent name is no
    // error.
    if (i >= 0)
        Delete(i);
}

void TJsonObject::DeleteAll()
{
    FMembers.clear();
    // clear() alone would keep the storage.
    FMembers.shrink_to_fit();
}

TJsonPtr TJsonObject::Clone() const
{
    return TJsonTreeWalk::Clone(*this);
}

void TJsonObject::Write(TStringBuilder& Out) const
{
    TJsonTreeWalk::Write(*this, Out, QLatin1Char(' '), 0, -1);
}

void TJsonObject::Write(TStringBuilder& Out, QChar IndentChar, int Indent, int TabSize) const
{
    TJsonTreeWalk::Write(*this, Out, IndentChar, Indent, qMax(0, TabSize));
}

} // namespace tarvok
