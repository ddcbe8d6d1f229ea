/*
 * Words a byte reader's fault as a short phrase without a closing full stop, so that it can be set
 * inside a longer sentence. The file-local helper chooses the phrase from Kind and fills in A, B
 * or Name, and Text puts the field name before it. The offset is no part of the phrase.
 */
#include "engine/control/files/read_fault.h"

namespace tarvok {

namespace {

QString why(const TReadFault& f)
{
    switch (f.Kind) {
    case TReadFaultKind::None:
        return QString();
    case TReadFaultKind::EndsEarly:
        return QStringLiteral("the data ends early");
    case TReadFaultKind::NotFinite:
        return QStringLiteral("not a finite number");
    case TReadFaultKind::FloatOverflow:
        return QStringLiteral("beyond the range of a 32-bit float");
    case TReadFaultKind::BadExtended:
        return QStringLiteral("not a valid 80-bit float");
    case TReadFaultKind::ValueOutOfRange:
        return QStringLiteral("value %1 is out of range").arg(f.A);
    case TReadFaultKind::CountNegative:
        return QStringLiteral("%1 is negative").arg(f.A);
    case TReadFaultKind::CountTooLarge:
        return QStringLiteral("%1 is too large").arg(f.A);
    case TReadFaultKind::CountDoesNotFit:
        // Chaining is harmless here because the first value inserts only digits and perhaps a
        // minus sign, never a new place marker. A count of 500 with 120 bytes left reads "500 does
        // not fit in the 120 bytes left".
        return QStringLiteral("%1 does not fit in the %2 bytes left").arg(f.A).arg(f.B);
    case TReadFaultKind::LayerCountTooLarge:
        return QStringLiteral("%1 is more than a drawing holds").arg(f.A);
    case TReadFaultKind::DrawingSizeOutOfRange:
        return QStringLiteral("the drawing size %1 x %2 is out of range").arg(f.A).arg(f.B);
    case TReadFaultKind::SizeOutOfRange:
        return QStringLiteral("the size %1 x %2 is out of range").arg(f.A).arg(f.B);
    case TReadFaultKind::LayerIdOutOfRange:
        return QStringLiteral("layer id %1 is out of range").arg(f.A);
    case TReadFaultKind::LayerIdTwice:
        return QStringLiteral("layer id %1 is used twice").arg(f.A);
    case TReadFaultKind::ShapesWithoutLayer:
        return QStringLiteral("the drawing holds %1 shapes but no layer").arg(f.A);
    case TReadFaultKind::UnknownClass:
        return QStringLiteral("the shape class \"%1\" is unknown").arg(f.Name);
    case TReadFaultKind::RecordUnreadable:
        return QStringLiteral("the record could not be read");
    case TReadFaultKind::NoRecordLayout:
        return QStringLiteral("%1: the file's version tag gives no layout for shape records").arg(f.Name);
    case TReadFaultKind::NoShapeRecord:
        return QStringLiteral("%1: this class has no shape record").arg(f.Name);
    case TReadFaultKind::PictureTooLarge:
        return QStringLiteral("a picture of %1 bytes is too large").arg(f.A);
    case TReadFaultKind::PictureDoesNotFit:
        return QStringLiteral("a picture of %1 bytes does not fit in the %2 bytes left").arg(f.A).arg(f.B);
    }
    return QString();
}

} // namespace

QString TReadFault::Text() const
{
    const QString w = why(*this);
    // The condition covers both empty cases: without a field the phrase stands alone, and without
    // a phrase the result is empty even if Field is set. Field "ArcMode" with ValueOutOfRange and
    // A = 7 gives "ArcMode: value 7 is out of range".
    return Field.isEmpty() || w.isEmpty() ? w : Field + QStringLiteral(": ") + w;
}

} // namespace tarvok
