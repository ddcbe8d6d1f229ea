/*
 * Works out from a Qt meta type or meta property how a value is classed, ranged and named, and
 * moves ordinals in and out of QVariants. TypeDataOf for a bare type sets the kind and range; the
 * property overload calls it first, then replaces both when the property is an enumeration or flag
 * type. NameOf and ValueOf work from that result, so for sets they depend on the ElementBits the
 * property overload collected. VariantToOrdinal and OrdinalToVariant are a pair that goes through
 * the value's raw bytes, chosen by its size.
 */
#include "util/property_types.h"

#include "util/property_methods.h"

#include <QObject>
#include <cstring>
#include <limits>

namespace tarvok {

namespace {
TNamedType NamedFromText(const QString& Text)
{
    if (Text == QLatin1String("TColor"))
        return TNamedType::Color;
    if (Text == QLatin1String("TCursor"))
        return TNamedType::Cursor;
    if (Text == QLatin1String("TFontCharset"))
        return TNamedType::FontCharset;
    if (Text == QLatin1String("TShortCut"))
        return TNamedType::ShortCut;
    if (Text == QLatin1String("TFontName"))
        return TNamedType::FontName;
    return TNamedType::None;
}

// The bounds are held as qint64, so T must be a type whose limits fit one: uint32_t gives 0 to
// 4294967295.
template <typename T>
void IntegerRange(TTypeData& d)
{
    d.MinValue = qint64(std::numeric_limits<T>::min());
    d.MaxValue = qint64(std::numeric_limits<T>::max());
}

// Enumerations and flags have type ids of their own and land in the default, so an int-based key
// of -1 reads back as -1 and not as 4294967295.
bool IsSigned(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::QChar:
    case QMetaType::Char16:
    case QMetaType::Bool:
        return false;
    default:
        return true;
    }
}
} // namespace

QString TTypeData::NameOf(qint64 Ordinal) const
{
    if (IsBoolean)
        return Ordinal == 0 ? QStringLiteral("False") : Ordinal == 1 ? QStringLiteral("True") : QString();
    // valueToKey gives null for a value without a key, which becomes an empty string; SetAsInteger
    // relies on that to refuse such values. The cast to int drops high bits, so the range has to
    // be checked beforehand.
    if (Kind == tkEnumeration && Enum.isValid())
        return QString::fromLatin1(Enum.valueToKey(int(Ordinal)));
    // For a set the ordinal is a position in ElementBits, not a bit number: with bits 0, 2 and 3
    // named, ordinal 1 is bit 2, the key of value 4.
    if (Kind == tkSet && Ordinal >= 0 && Ordinal < qint64(ElementBits.size()))
        return QString::fromLatin1(Enum.valueToKey(1 << ElementBits[size_t(Ordinal)]));
    return QString();
}

// Ordinal is left untouched when the name is not found, so a caller may preset a fallback in it.
bool TTypeData::ValueOf(const QString& Name, qint64& Ordinal) const
{
    if (IsBoolean) {
        for (int v = 0; v <= 1; ++v)
            if (Name.compare(NameOf(v), Qt::CaseInsensitive) == 0) {
                Ordinal = v;
                return true;
            }
        return false;
    }
    if (Kind == tkEnumeration && Enum.isValid()) {
        // Keys are walked one by one because keyToValue respects case. Two keys that share a value
        // are both accepted here, while NameOf answers with one of them.
        for (int i = 0; i < Enum.keyCount(); ++i)
            if (Name.compare(QLatin1String(Enum.key(i)), Qt::CaseInsensitive) == 0) {
                Ordinal = Enum.value(i);
                return true;
            }
    }
    if (Kind == tkSet) {
        for (size_t i = 0; i < ElementBits.size(); ++i)
            if (Name.compare(NameOf(qint64(i)), Qt::CaseInsensitive) == 0) {
                Ordinal = qint64(i);
                return true;
            }
    }
    return false;
}

TTypeData TypeDataOf(QMetaType Type, const QString& NamedType)
{
    TTypeData d;
    d.Type = Type;
    d.Name = QString::fromLatin1(Type.name());
    d.Named = NamedFromText(NamedType);
    // A recognised class-info name changes the shown type name; the kind and range below still
    // follow the C++ type, so an int marked "TColor" stays tkInteger with int bounds.
    if (d.Named != TNamedType::None)
        d.Name = NamedType;
    switch (Type.id()) {
    case QMetaType::Bool:
        d.Kind = tkEnumeration;
        d.IsBoolean = true;
        d.MaxValue = 1;
        return d;
    case QMetaType::Int: d.Kind = tkInteger; IntegerRange<int32_t>(d); return d;
    case QMetaType::UInt: d.Kind = tkInteger; IntegerRange<uint32_t>(d); return d;
    case QMetaType::Short: d.Kind = tkInteger; IntegerRange<int16_t>(d); return d;
    case QMetaType::UShort: d.Kind = tkInteger; IntegerRange<uint16_t>(d); return d;
    case QMetaType::SChar: d.Kind = tkInteger; IntegerRange<int8_t>(d); return d;
    case QMetaType::UChar: d.Kind = tkInteger; IntegerRange<uint8_t>(d); return d;
    // Plain char may be signed on some platforms; it is ranged 0 to 255 here, and VariantToOrdinal
    // reads tkChar unsigned to match.
    case QMetaType::Char: d.Kind = tkChar; IntegerRange<uint8_t>(d); return d;
    case QMetaType::QChar:
    case QMetaType::Char16: d.Kind = tkWChar; IntegerRange<uint16_t>(d); return d;
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: d.Kind = tkInt64; IntegerRange<int64_t>(d); return d;
    case QMetaType::Float: d.Kind = tkFloat; d.FloatType = ftSingle; return d;
    case QMetaType::Double: d.Kind = tkFloat; d.FloatType = ftDouble; return d;
    case QMetaType::QString: d.Kind = tkUString; return d;
    case QMetaType::QByteArray: d.Kind = tkLString; return d;
    case QMetaType::QVariant: d.Kind = tkVariant; return d;
    default: break;
    }
    // Asked before the flag tests, so a type with method information is classed as a method even
    // if it is a gadget as well.
    if (MethodTypeInfo(Type)) {
        d.Kind = tkMethod;
        return d;
    }
    if (Type.flags() & QMetaType::PointerToQObject) {
        d.Kind = tkClass;
        d.ClassType = Type.metaObject();
        return d;
    }
    if (Type.flags() & (QMetaType::IsGadget | QMetaType::PointerToGadget))
        d.Kind = tkRecord;
    return d;
}

TTypeData TypeDataOf(const QMetaObject& Class, const QMetaProperty& Property)
{
    // indexOfClassInfo also looks through the base classes, nearest first, so a derived class can
    // rename the type of an inherited property.
    const int info = Class.indexOfClassInfo(QByteArray("PropType:") + Property.name());
    TTypeData d = TypeDataOf(Property.metaType(), info >= 0 ? QString::fromLatin1(Class.classInfo(info).value()) : QString());
    if (Property.isEnumType()) {
        d.Enum = Property.enumerator();
        if (!d.Enum.isFlag()) {
            d.Kind = tkEnumeration;
            // The bounds start inverted so that the first key sets both: keys 3 and -1 end as -1
            // to 3.
            d.MinValue = std::numeric_limits<qint64>::max();
            d.MaxValue = std::numeric_limits<qint64>::min();
            for (int i = 0; i < d.Enum.keyCount(); ++i) {
                d.MinValue = qMin<qint64>(d.MinValue, d.Enum.value(i));
                d.MaxValue = qMax<qint64>(d.MaxValue, d.Enum.value(i));
            }
            // Without keys the inverted start values would remain, so the range falls back to 0.
            if (d.Enum.keyCount() == 0)
                d.MinValue = d.MaxValue = 0;
        } else {
            d.Kind = tkSet;
            // Elements are the single-bit values, in bit order; combined values are no elements.
            for (int bit = 0; bit < 31; ++bit)
                if (d.Enum.valueToKey(1 << bit))
                    d.ElementBits.push_back(bit);
            d.MinValue = d.ElementBits.empty() ? 0 : d.ElementBits.front();
            d.MaxValue = d.ElementBits.empty() ? 0 : d.ElementBits.back();
        }
    }
    return d;
}

const TTypeData& BooleanTypeData()
{
    // Built on the first call and kept, so the returned reference stays valid and may be held.
    static const TTypeData d = TypeDataOf(QMetaType::fromType<bool>());
    return d;
}

qint64 VariantToOrdinal(const QVariant& Value, const TTypeData& Type)
{
    const QMetaType t = Value.metaType();
    const qsizetype size = t.sizeOf();
    // An empty variant or a type wider than eight bytes reads as 0; this test also keeps the copy
    // below inside raw.
    if (!Value.isValid() || size <= 0 || size > 8 || !Value.constData())
        return 0;
    if (t.id() == QMetaType::Bool)
        return Value.toBool() ? 1 : 0;
    // Enumerations and flags come as their own types; their bytes are the integer.
    unsigned char raw[8] = {};
    std::memcpy(raw, Value.constData(), size_t(size));
    switch (size) {
    // A signed byte of -23 stays -23, but as tkChar it is 233, within the 0 to 255 range given to
    // that kind.
    case 1: return IsSigned(t) && Type.Kind != tkChar ? qint64(int8_t(raw[0])) : qint64(raw[0]);
    case 2: {
        int16_t s; std::memcpy(&s, raw, 2);
        return IsSigned(t) ? qint64(s) : qint64(uint16_t(s));
    }
    case 4: {
        int32_t s; std::memcpy(&s, raw, 4);
        return IsSigned(t) ? qint64(s) : qint64(uint32_t(s));
    }
    default: {
        int64_t s; std::memcpy(&s, raw, 8);
        return s;
    }
    }
}

// The value is narrowed to the type's size without a range check, so callers check first, as
// SetAsInteger does.
QVariant OrdinalToVariant(qint64 Value, const TTypeData& Type)
{
    const QMetaType t = Type.Type;
    if (t.id() == QMetaType::Bool)
        return QVariant(Value != 0);
    const qsizetype size = t.sizeOf();
    if (size <= 0 || size > 8)
        return QVariant();
    unsigned char raw[8] = {};
    switch (size) {
    // Signed and unsigned types share the same bits: 255 becomes int8_t -1, byte 0xFF, which an
    // unsigned char reads as 255 again.
    case 1: { const int8_t v = int8_t(Value); std::memcpy(raw, &v, 1); break; }
    case 2: { const int16_t v = int16_t(Value); std::memcpy(raw, &v, 2); break; }
    case 4: { const int32_t v = int32_t(Value); std::memcpy(raw, &v, 4); break; }
    default: { const int64_t v = Value; std::memcpy(raw, &v, 8); break; }
    }
    return QVariant(t, raw);
}

} // namespace tarvok
