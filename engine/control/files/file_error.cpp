#include "engine/control/files/file_error.h"

namespace tarvok {

QString TFileError::Text() const
{
    const QString place = Offset >= 0 ? QStringLiteral(" at offset %1").arg(Offset) : QString();
    switch (Code) {
    case TFileErrorCode::None:
        return QString();
    case TFileErrorCode::CannotOpen:
        return QStringLiteral("Cannot open \"%1\": %2.").arg(Subject, Reason);
    case TFileErrorCode::TooLarge:
        return Size >= 0 ? QStringLiteral("The drawing file is too large (%1 bytes).").arg(Size)
                         : QStringLiteral("The drawing file is too large.");
    case TFileErrorCode::CannotRead:
        return QStringLiteral("The drawing could not be read: %1.").arg(Reason);
    case TFileErrorCode::NotADrawing:
        return QStringLiteral("\"%1\" is not a drawing file.").arg(Subject);
    case TFileErrorCode::Incomplete:
        return QStringLiteral("Not a complete drawing file: %1%2.").arg(Reason, place);
    case TFileErrorCode::UnknownVersion:
        return QStringLiteral("Unknown drawing file version \"%1\"%2; the drawing was not read.").arg(Subject, place);
    case TFileErrorCode::Damaged: {
        const QString where = ShapeNo >= 0
            ? QStringLiteral("shape %1 (%2): ").arg(ShapeNo).arg(ShapeClass.isEmpty() ? QStringLiteral("?") : ShapeClass)
            : QString();
        return QStringLiteral("The drawing file is damaged: %1%2%3. The shapes before it were kept.")
            .arg(where, Reason, place);
    }
    }
    return QString();
}

} // namespace tarvok
