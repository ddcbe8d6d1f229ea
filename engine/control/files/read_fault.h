// Why a byte reader stopped, as data: what kind of fault, in which field and with which
// values. The reader's English sentence is made from it (Text), and the application makes
// its own words from the same fields. The offset is the reader's and travels beside it.
#pragma once

#include <QString>
#include <cstdint>
#include <utility>

namespace tarvok {

enum class TReadFaultKind {
    None,
    EndsEarly,          // Field: the data ends before the field does
    NotFinite,          // Field: a float that is no finite number
    FloatOverflow,      // Field: an 80-bit float beyond the range of a 32-bit one
    BadExtended,        // Field: no valid 80-bit float
    ValueOutOfRange,    // Field, A: the value
    CountNegative,      // Field, A: the count
    CountTooLarge,      // Field, A: the count
    CountDoesNotFit,    // Field, A: the count; B: the bytes left
    LayerCountTooLarge, // Field, A: the count
    DrawingSizeOutOfRange, // A x B: the drawing's pixels
    SizeOutOfRange,     // A x B: a symbol's pixels
    LayerIdOutOfRange,  // A: the id
    LayerIdTwice,       // A: the id
    ShapesWithoutLayer, // A: the shape count
    UnknownClass,       // Name: the class name read
    RecordUnreadable,
    NoRecordLayout,     // Name: the shape's class; the version tag gives no layout for records
    NoShapeRecord,      // Name: the shape's class, which has no record
    PictureTooLarge,    // Field, A: the picture's bytes
    PictureDoesNotFit,  // Field, A: the picture's bytes; B: the bytes left
};
// How many kinds there are, None among them.
constexpr int kReadFaultKinds = int(TReadFaultKind::PictureDoesNotFit) + 1;

struct TReadFault {
    TReadFault() = default;
    explicit TReadFault(TReadFaultKind AKind, QString AField = QString(), int64_t AA = 0, int64_t AB = 0)
        : Kind(AKind), Field(std::move(AField)), A(AA), B(AB)
    {
    }
    // A fault about a shape class.
    static TReadFault OfClass(TReadFaultKind AKind, const QString& AName)
    {
        TReadFault f(AKind);
        f.Name = AName;
        return f;
    }

    TReadFaultKind Kind = TReadFaultKind::None;
    QString Field;  // the field being read, as the reader's callers name it
    QString Name;
    int64_t A = 0;
    int64_t B = 0;

    explicit operator bool() const { return Kind != TReadFaultKind::None; }
    // The reader's sentence for it ("<field>: <why>"); empty for None.
    QString Text() const;
};

} // namespace tarvok
