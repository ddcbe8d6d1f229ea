// Type details of published properties, read from Qt's meta-object system: the kind of a
// property (as an inspector groups them), its ordinal range, enumeration names, float size
// or class. Plain ints that hold colours, cursors, charsets or shortcuts, and strings that
// hold font names, are told apart by a class-info entry "PropType:<property>" naming the type
// ("TColor", "TCursor", "TFontCharset", "TShortCut", "TFontName"), since C++ sees only int.
#pragma once

#include <QMetaEnum>
#include <QMetaProperty>
#include <QMetaType>
#include <QString>
#include <vector>

namespace tarvok {

enum TTypeKind {
    tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar,
    tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray, tkUString
};

enum TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// Integer and string types that carry names of their own.
enum class TNamedType { None, Color, Cursor, FontCharset, ShortCut, FontName };

struct TTypeData {
    TTypeKind Kind = tkUnknown;
    QMetaType Type;
    QString Name;
    TNamedType Named = TNamedType::None;
    bool IsBoolean = false;
    qint64 MinValue = 0; // of the element type for sets
    qint64 MaxValue = 0;
    QMetaEnum Enum; // enumerations and sets
    // Sets: the bit of each element, in ordinal order (the named single-bit values).
    std::vector<int> ElementBits;
    TFloatType FloatType = ftDouble;
    const QMetaObject* ClassType = nullptr;

    // The name of an ordinal (enumerations), or of the set element at that position.
    QString NameOf(qint64 Ordinal) const;
    // The ordinal of a name, ignoring case; false when the type has no such name.
    bool ValueOf(const QString& Name, qint64& Ordinal) const;
};

// Type data of a C++ type; NamedType is the class-info name ("TColor", ...) or empty.
TTypeData TypeDataOf(QMetaType Type, const QString& NamedType = QString());
// Type data of a property of a class, class-info names included.
TTypeData TypeDataOf(const QMetaObject& Class, const QMetaProperty& Property);
// The Boolean type of set elements.
const TTypeData& BooleanTypeData();

// Raw ordinal values of ordinal types held in a QVariant, and back.
qint64 VariantToOrdinal(const QVariant& Value, const TTypeData& Type);
QVariant OrdinalToVariant(qint64 Value, const TTypeData& Type);

} // namespace tarvok
