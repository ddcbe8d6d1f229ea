// Reading and writing property values, typed and as text.
#include "util/property_list.h"

#include "util/float_text.h"
#include "util/property_names.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tarvok {

namespace {
// Being noreturn, a call to this ends the setter: the code after it can count on the checked
// value.
[[noreturn]] void InvalidValue()
{
    throw EPropertyException(QStringLiteral("Invalid property value."));
}

bool IsOrdinal(TTypeKind k)
{
    return k == tkInteger || k == tkChar || k == tkEnumeration || k == tkSet || k == tkWChar || k == tkInt64;
}

bool IsStringKind(TTypeKind k)
{
    return k == tkString || k == tkLString || k == tkWString || k == tkUString;
}
} // namespace

// Without property information or an instance the result is an invalid QVariant, which the typed
// getters turn into 0, null or an empty method.
QVariant TProperty::Read() const
{
    if (!FPropInfo || !FInstance)
        return QVariant();
    return FPropInfo->read(FInstance);
}

void TProperty::CheckWritable() const
{
    if (ReadOnly())
        throw EPropertyException(QStringLiteral("Property is read-only."));
}

void TProperty::Write(const QVariant& Value)
{
    // Checked before the instance, so a read-only property throws even when there is no object,
    // while a writable one without an object quietly ignores the value.
    CheckWritable();
    if (!FInstance)
        return;
    // QMetaProperty::write reports false when the value cannot be converted to the property's
    // type.
    if (!FPropInfo->write(FInstance, Value))
        InvalidValue();
}

// --- typed values

double TProperty::AsFloat() const
{
    return FTypeData.Kind == tkFloat && !Custom() ? Read().toDouble() : 0.0;
}

void TProperty::SetAsFloat(double Value)
{
    if (FTypeData.Kind != tkFloat || Custom() || IsSetElement())
        return;
    // A finite double such as 1e39 exceeds the float maximum of about 3.4e38 and is refused
    // instead of being narrowed. Infinities and NaN pass through.
    if (FTypeData.FloatType == ftSingle && std::isfinite(Value) && std::fabs(Value) > double(FLT_MAX))
        InvalidValue();
    Write(FTypeData.FloatType == ftSingle ? QVariant(float(Value)) : QVariant(Value));
}

qint64 TProperty::AsInteger() const
{
    // A set element has no integer of its own; AsBoolean picks its bit out of the owning set.
    if (Custom() || IsSetElement())
        return 0;
    if (IsOrdinal(FTypeData.Kind))
        return VariantToOrdinal(Read(), FTypeData);
    // An object reference reads as its address, 0 for null; SetAsInteger has no counterpart, since
    // tkClass is not an ordinal kind.
    if (FTypeData.Kind == tkClass)
        return qint64(reinterpret_cast<quintptr>(AsObject()));
    return 0;
}

void TProperty::SetAsInteger(qint64 Value)
{
    if (Custom() || IsSetElement() || !IsOrdinal(FTypeData.Kind))
        return;
    // Sets are tested against the named bits instead of MinValue and MaxValue, which describe
    // elements. With bits 0 and 2 named the mask is 5, so 4 is accepted and 2 is refused.
    if (FTypeData.Kind == tkSet) {
        qint64 mask = 0;
        for (int bit : FTypeData.ElementBits)
            mask |= qint64(1) << bit;
        if (Value & ~mask)
            InvalidValue();
    } else if (Value < FTypeData.MinValue || Value > FTypeData.MaxValue) {
        InvalidValue();
    }
    // Keys may leave gaps: with keys 1 and 4, the value 3 is in range yet has no name. The range
    // test has to come first, because NameOf narrows to int and would take 4294967297 for 1.
    if (FTypeData.Kind == tkEnumeration && !FTypeData.IsBoolean && FTypeData.NameOf(Value).isEmpty())
        InvalidValue();
    Write(OrdinalToVariant(Value, FTypeData));
}

QChar TProperty::AsChar() const
{
    if (Custom() || (FTypeData.Kind != tkChar && FTypeData.Kind != tkWChar))
        return QChar();
    return QChar(char16_t(VariantToOrdinal(Read(), FTypeData)));
}

void TProperty::SetAsChar(QChar Value)
{
    if (Custom() || (FTypeData.Kind != tkChar && FTypeData.Kind != tkWChar))
        return;
    // The range test in SetAsInteger refuses characters too wide for the type: U+20AC is 8364,
    // above the 255 of tkChar.
    SetAsInteger(Value.unicode());
}

bool TProperty::AsBoolean() const
{
    if (IsSetElement()) {
        const TProperty* set = OwnerProperty();
        if (!set || FSetElement >= int(set->TypeData().ElementBits.size()))
            return false;
        // The owner's whole value is read and shifted by the element's bit, since FSetElement is a
        // position in ElementBits and not itself a bit number.
        return (set->AsInteger() >> set->TypeData().ElementBits[size_t(FSetElement)]) & 1;
    }
    return IsOrdinal(FTypeData.Kind) && AsInteger() != 0;
}

void TProperty::SetAsBoolean(bool Value)
{
    if (IsSetElement()) {
        TProperty* set = OwnerProperty();
        if (!set || FSetElement >= int(set->TypeData().ElementBits.size()))
            return;
        const qint64 bit = qint64(1) << set->TypeData().ElementBits[size_t(FSetElement)];
        const qint64 old = set->AsInteger();
        // Reads the whole set, changes one bit and writes it back, so the other elements keep
        // their state. With bits 0, 1 and 3 named, switching on element 2 turns 1 into 9. Going
        // through the owner applies its mask and read-only checks.
        set->SetAsInteger(Value ? (old | bit) : (old & ~bit));
        return;
    }
    if (IsOrdinal(FTypeData.Kind))
        SetAsInteger(Value ? 1 : 0);
}

// A custom property's text is never taken for an object's address: text is no pointer.
QObject* TProperty::AsObject() const
{
    if (FTypeData.Kind != tkClass || Custom())
        return nullptr;
    const QVariant v = Read();
    // The variant holds a pointer, so constData is the address of that pointer and one dereference
    // yields the object.
    return v.isValid() ? *static_cast<QObject* const*>(v.constData()) : nullptr;
}

void TProperty::SetAsObject(QObject* Value)
{
    if (FTypeData.Kind != tkClass || Custom())
        return;
    // Null passes without the compatibility test and clears the reference.
    if (Value && !IsCompatibleObject(Value))
        InvalidValue();
    // moc requires QObject to be the first base of every meta-object class, so a pointer to
    // the object is the same bits whatever class of it the property is declared with.
    Write(QVariant(FTypeData.Type, &Value));
    // A refused value or write has thrown by now, so this step is skipped for it.
    AttachSubObject();
}

QVariant TProperty::AsVariant() const
{
    return FTypeData.Kind == tkVariant && !Custom() ? Read() : QVariant();
}

void TProperty::SetAsVariant(const QVariant& Value)
{
    if (FTypeData.Kind == tkVariant && !Custom())
        Write(Value);
}

// Null for other kinds; the accessors below turn that into 0, empty text or mkProcedure, so they
// can be called on properties of any kind.
const TMethodTypeInfo* TProperty::MethodInfo() const
{
    return FTypeData.Kind == tkMethod ? MethodTypeInfo(FTypeData.Type) : nullptr;
}

const TParamInfo* TProperty::Param(int Index) const
{
    const TMethodTypeInfo* info = MethodInfo();
    // An index out of range gives null here, which spares each parameter accessor its own bounds
    // test.
    return info && Index >= 0 && Index < int(info->Params.size()) ? &info->Params[size_t(Index)] : nullptr;
}

TMethodKind TProperty::MethodKind() const
{
    const TMethodTypeInfo* info = MethodInfo();
    return info ? info->Kind : mkProcedure;
}

int TProperty::ParamCount() const
{
    const TMethodTypeInfo* info = MethodInfo();
    return info ? int(info->Params.size()) : 0;
}

int TProperty::ParamFlags(int Index) const
{
    const TParamInfo* p = Param(Index);
    return p ? p->Flags : 0;
}

QString TProperty::ParamNames(int Index) const
{
    const TParamInfo* p = Param(Index);
    return p ? p->Name : QString();
}

QString TProperty::ParamTypes(int Index) const
{
    const TParamInfo* p = Param(Index);
    return p ? p->TypeName : QString();
}

QString TProperty::Parameters(int Index) const
{
    const TParamInfo* p = Param(Index);
    return p ? ParameterText(*p) : QString();
}

QString TProperty::ResultType() const
{
    const TMethodTypeInfo* info = MethodInfo();
    // Kinds other than the two function kinds report no result type, even if the method
    // information holds text for one.
    return info && (info->Kind == mkFunction || info->Kind == mkClassFunction) ? info->ResultType : QString();
}

QString TProperty::MethodDeclaration() const
{
    const TMethodTypeInfo* info = MethodInfo();
    return info ? MethodDeclarationText(*info) : QString();
}

// Event types derive from TMethod and add nothing, so the value is reached through its base.
TMethod TProperty::AsMethod() const
{
    if (FTypeData.Kind != tkMethod || Custom())
        return TMethod();
    const QVariant v = Read();
    // The exact type test is what makes the cast valid: a variant of another type would be read as
    // a TMethod it does not contain.
    return v.isValid() && v.metaType() == FTypeData.Type ? *static_cast<const TMethod*>(v.constData()) : TMethod();
}

void TProperty::SetAsMethod(const TMethod& Value)
{
    if (FTypeData.Kind != tkMethod || Custom())
        return;
    CheckWritable();
    // The current value is read to get a variant of the exact event type. Its TMethod part is then
    // overwritten and the whole written back, so the property receives its declared type and not a
    // bare TMethod.
    QVariant v = Read();
    if (!v.isValid() || v.metaType() != FTypeData.Type)
        return;
    *static_cast<TMethod*>(v.data()) = Value;
    Write(v);
}

namespace {
// The invokable method (slot or Q_INVOKABLE) of that name that the object's class publishes.
QString PublishedMethod(const QObject* Object, const QString& Name)
{
    if (!Object || Name.isEmpty())
        return QString();
    // methodCount and method cover inherited methods too. Signals and non-public methods are
    // passed over, and the name is returned as declared: "button1click" finds "Button1Click".
    const QMetaObject* cls = Object->metaObject();
    for (int i = 0; i < cls->methodCount(); ++i) {
        const QMetaMethod m = cls->method(i);
        if (m.methodType() != QMetaMethod::Signal && m.access() == QMetaMethod::Public
            && QString::fromLatin1(m.name()).compare(Name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.name());
    }
    return QString();
}
} // namespace

// --- text

QString TProperty::GetStringValue() const
{
    // Custom properties come first because their text is made by a callback; without one they read
    // as empty.
    if (FPropData)
        return FPropData->GetProc ? FPropData->GetProc(FInstance, *this) : QString();
    if (IsSetElement())
        return AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    switch (FTypeData.Kind) {
    case tkInteger: {
        const qint64 v = AsInteger();
        switch (FTypeData.Named) {
        case TNamedType::Color: return ColorToString(v);
        case TNamedType::Cursor: return CursorToString(v);
        case TNamedType::ShortCut: return ShortCutToText(v);
        case TNamedType::FontCharset: return CharsetToString(v);
        default: return QString::number(v);
        }
    }
    case tkInt64: return QString::number(AsInteger());
    case tkChar:
    case tkWChar: return QString(AsChar());
    case tkEnumeration: return FTypeData.NameOf(AsInteger());
    case tkFloat: {
        const double v = AsFloat();
        // Infinities and NaN are kept away from FloatToText; QString::number writes them as "inf"
        // and "nan".
        return std::isfinite(v) ? FloatToText(v) : QString::number(v);
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: return Read().toString();
    case tkSet: {
        const qint64 v = AsInteger();
        QStringList names;
        // Names follow bit order whatever order they were set in: the value 5 with bits 0 and 2
        // named A and C gives "[A,C]". Bits without a name do not appear.
        for (size_t i = 0; i < FTypeData.ElementBits.size(); ++i)
            if ((v >> FTypeData.ElementBits[i]) & 1)
                names << FTypeData.NameOf(qint64(i));
        return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case tkClass: {
        QObject* o = AsObject();
        // References to components read as their object name, which SetStringValue can look up
        // again; other objects read as a decimal address.
        if (IsComponentClass())
            return o ? o->objectName() : QString();
        return QString::number(reinterpret_cast<quintptr>(o));
    }
    case tkMethod: {
        const TMethod m = AsMethod();
        // A handler is named when it belongs to the root and the root's class publishes it, the
        // same condition SetStringValue puts on a name; anything else reads as empty.
        return FRoot && m.Data == FRoot ? PublishedMethod(FRoot, m.Code) : QString();
    }
    default: return QString();
    }
}

QObject* TProperty::FindComponent(const QString& Name) const
{
    if (!FRoot)
        return nullptr;
    // Looks at direct children of the root, not deeper ones, and the first match wins. Unnamed
    // children are skipped so that an empty name cannot match one.
    for (QObject* child : FRoot->children())
        if (!child->objectName().isEmpty() && child->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

void TProperty::SetStringValue(const QString& Value)
{
    if (FPropData) {
        CheckWritable();
        FPropData->SetProc(FInstance, *this, Value);
        return;
    }
    // Handled before CheckWritable because the write goes to the owning set, whose own check
    // applies.
    if (IsSetElement()) {
        // ValueOf leaves v at 1 for text it does not know, so "False" in any case switches the
        // element off and other text switches it on.
        qint64 v = 1;
        SetAsBoolean(!(BooleanTypeData().ValueOf(Value, v) && v == 0));
        return;
    }
    CheckWritable();
    switch (FTypeData.Kind) {
    case tkInteger:
    case tkInt64: {
        qint64 v = 0;
        bool ok = false;
        switch (FTypeData.Named) {
        case TNamedType::Color: ok = StringToColor(Value, v); break;
        case TNamedType::Cursor: ok = StringToCursor(Value, v); break;
        case TNamedType::ShortCut: ok = TextToShortCut(Value, v); break;
        case TNamedType::FontCharset: ok = StringToCharset(Value, v); break;
        default: ok = TextToInteger(Value, v); break;
        }
        // This refuses unreadable text; the range is left to SetAsInteger. "300" for an unsigned
        // char parses here and is refused there.
        if (!ok)
            InvalidValue();
        SetAsInteger(v);
        return;
    }
    case tkChar:
    case tkWChar:
        // Takes the first UTF-16 unit and ignores the rest; empty text stores character 0.
        SetAsChar(Value.isEmpty() ? QChar(0) : Value[0]);
        return;
    case tkEnumeration: {
        qint64 v = 0;
        if (!FTypeData.ValueOf(Value, v) || v < FTypeData.MinValue || v > FTypeData.MaxValue)
            InvalidValue();
        SetAsInteger(v);
        return;
    }
    case tkFloat: {
        double v = 0;
        if (!TextToFloat(Value, v))
            InvalidValue();
        SetAsFloat(v);
        return;
    }
    case tkString:
    case tkWString:
    case tkUString: Write(QVariant(Value)); return;
    // Encoded as UTF-8, which is also how QVariant decodes a byte array when GetStringValue asks
    // for a string.
    case tkLString: Write(QVariant(Value.toUtf8())); return;
    case tkSet: {
        if (Value.size() < 3)
            return;
        QStringView body(Value);
        // Each bracket is optional, so "A,C" means the same as "[A,C]".
        if (body.startsWith(QLatin1Char('[')))
            body = body.mid(1);
        if (body.endsWith(QLatin1Char(']')))
            body.chop(1);
        qint64 bits = 0;
        for (QStringView name : body.split(QLatin1Char(','))) {
            qint64 ordinal = 0;
            if (!FTypeData.ValueOf(name.toString(), ordinal))
                InvalidValue();
            // The ordinal is a position and has to be mapped to its bit: C as the second element,
            // on bit 2, adds 4. A repeated name changes nothing, since bits are combined with OR.
            // The set is written once, after every name was recognised.
            bits |= qint64(1) << FTypeData.ElementBits[size_t(ordinal)];
        }
        SetAsInteger(bits);
        return;
    }
    case tkClass: {
        // Sub-objects belong to their owner and are changed through their own properties.
        if (!IsComponentClass())
            InvalidValue();
        // Stays null for empty text, which clears the reference.
        QObject* component = nullptr;
        if (!Value.isEmpty()) {
            component = FindComponent(Value);
            // A name that matches nothing is refused rather than clearing the reference.
            if (!component || !IsCompatibleObject(component))
                InvalidValue();
        }
        SetAsObject(component);
        return;
    }
    case tkMethod: {
        if (Value.isEmpty()) {
            SetAsMethod(TMethod());
            return;
        }
        // Without a root no name is found, so non-empty text is refused.
        const QString name = PublishedMethod(FRoot, Value);
        if (name.isEmpty())
            InvalidValue();
        // Stores the declared spelling together with the root, the pair GetStringValue needs to
        // show the handler.
        SetAsMethod(TMethod{FRoot, name});
        return;
    }
    default: return;
    }
}

QString TProperty::DisplayValue() const
{
    // Differs from GetStringValue for sub-objects: the class name in brackets, such as "(QTimer)",
    // replaces the address, and null shows as empty text.
    if (FTypeData.Kind == tkClass && !Custom()) {
        QObject* o = AsObject();
        if (!o)
            return QString();
        if (IsComponentClass())
            return o->objectName();
        return QLatin1Char('(') + QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(')');
    }
    return GetStringValue();
}

void TProperty::ValuesList(QStringList& Values) const
{
    Values.clear();
    // Named types are settled before the kind, so a colour held in a plain int still offers its
    // names.
    switch (FTypeData.Named) {
    case TNamedType::Color: Values = ColorNames(); return;
    case TNamedType::Cursor: Values = CursorNames(); return;
    case TNamedType::FontCharset: Values = CharsetNames(); return;
    case TNamedType::ShortCut: Values = ShortCutNames(); return;
    case TNamedType::FontName:
        // Font names need the application's font database.
        if (IsStringKind(FTypeData.Kind) && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            Values = QFontDatabase::families();
        return;
    default: break;
    }
    if (FTypeData.Kind == tkEnumeration) {
        if (FTypeData.IsBoolean) {
            Values << FTypeData.NameOf(0) << FTypeData.NameOf(1);
            return;
        }
        // By value, from the minimum up; keys are walked rather than the range, which may be wide.
        std::vector<std::pair<int, QString>> keys;
        for (int i = 0; i < FTypeData.Enum.keyCount(); ++i)
            keys.emplace_back(FTypeData.Enum.value(i), QString::fromLatin1(FTypeData.Enum.key(i)));
        // Keys that share a value keep their declaration order, because the sort is stable: B=2,
        // A=1, C=1 is listed as A, C, B.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& k : keys)
            Values << k.second;
    } else if (FTypeData.Kind == tkClass && FRoot) {
        // Offers the named direct children of a compatible class, the candidates FindComponent
        // searches when a name is typed.
        for (QObject* child : FRoot->children())
            if (!child->objectName().isEmpty() && IsCompatibleObject(child))
                Values << child->objectName();
    }
}

} // namespace tarvok
