/*
 * Turns a refusal of the drawing control into one English sentence. The code picks the sentence,
 * and the other fields of the error only fill its gaps. Nothing is stored, so the text follows the
 * fields as they stand at each call.
 */
#include "engine/control/cad_error.h"

namespace tarvok {

// A field the caller left unset shows its default. The two-argument constructor sets just Code and
// Number, so Count, Width, Scale and the rest must be assigned before the text is asked for.
QString TCadError::Text() const
{
    // There is no default label, so a compiler that checks enum switches can point out a code
    // without a sentence.
    switch (Code) {
    case TCadErrorCode::None:
        return QString();
    case TCadErrorCode::DrawingBusy:
        return QStringLiteral("The drawing is busy changing its shapes.");
    case TCadErrorCode::NoLayer:
        // The words of the control's own message box, which shows it too.
        return QStringLiteral("Error!There is no Layer!");
    case TCadErrorCode::NoShape:
        return QStringLiteral("There is no shape to add.");
    case TCadErrorCode::NoSuchPlace:
        // Each arg fills the lowest place marker left, so the order matters: Number 7 and Count 5
        // give "Shape number 7 is outside the drawing of 5 shapes."
        return QStringLiteral("Shape number %1 is outside the drawing of %2 shapes.").arg(Number).arg(Count);
    case TCadErrorCode::IdNotUsable:
        return QStringLiteral("Shape id %1 cannot be used in this drawing.").arg(Number);
    case TCadErrorCode::NoShapeIds:
        return QStringLiteral("The drawing has no shape id left.");
    case TCadErrorCode::IdInUse:
        // Zero counts as a real id here; only a negative Number drops it from the sentence.
        return Number >= 0 ? QStringLiteral("A shape cannot come back: its id %1 is in use.").arg(Number)
                           : QStringLiteral("A shape cannot come back: its id is in use.");
    case TCadErrorCode::EmptyPicture:
        return QStringLiteral("The picture is empty.");
    case TCadErrorCode::LayerExists:
        return QStringLiteral("A layer named \"%1\" exists already.").arg(Name);
    case TCadErrorCode::TooManyLayers:
        return QStringLiteral("A drawing holds at most %1 layers.").arg(Number);
    case TCadErrorCode::SymbolRefused:
        return Lib.Text();
    case TCadErrorCode::PrintScale:
        return QStringLiteral("The print scale %1 is not a positive number.").arg(Scale);
    case TCadErrorCode::PrinterNotStarted:
        return Reason.isEmpty() ? QStringLiteral("The printer did not start.")
                                : QStringLiteral("The printer did not start: %1").arg(Reason);
    case TCadErrorCode::PrinterFailed:
        return Reason.isEmpty() ? QStringLiteral("The printer reported a failure.")
                                : QStringLiteral("The printer reported a failure: %1").arg(Reason);
    case TCadErrorCode::PreviewScale:
        return QStringLiteral("The preview scale %1 is not a positive number.").arg(Scale);
    case TCadErrorCode::PageEmpty:
        return QStringLiteral("The page has no pixel at the preview scale %1.").arg(Scale);
    case TCadErrorCode::PreviewNoMemory:
        return QStringLiteral("Not enough memory for the print preview of %1 x %2 pixels.").arg(Width).arg(Height);
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return QStringLiteral("Unknown failure.");
}

} // namespace tarvok
