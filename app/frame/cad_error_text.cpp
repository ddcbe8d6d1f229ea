/*
 * Turns a drawing control's error into a Polish sentence by switching on its code. Each case reads
 * just the fields its sentence needs, so the same field can mean different things: Number is a
 * place, an object's number or a limit. Library refusals are passed on to PolishLibError, and
 * printer failures prefer the reason that came with them.
 */
#include "app/frame/cad_error_text.h"

#include "app/frame/file_error_text.h"
#include "app/frame/lib_error_text.h"

#include <QLocale>

namespace tarvok {

namespace {

// A scale as a Polish reader writes it, with a decimal comma.
QString PolishScale(double scale) { return QLocale(QLocale::Polish, QLocale::Poland).toString(scale, 'g', 6); }

} // namespace

QString PolishCadError(const TCadError& e)
{
    switch (e.Code) {
    case TCadErrorCode::None:
        return QString();
    case TCadErrorCode::DrawingBusy:
        return QStringLiteral("Rysunek jest zajęty zmianą swoich obiektów; spróbuj ponownie.");
    case TCadErrorCode::NoLayer:
        return QStringLiteral("Rysunek nie ma żadnej warstwy; dodaj warstwę.");
    case TCadErrorCode::NoShape:
        return QStringLiteral("Brak obiektu do dodania.");
    case TCadErrorCode::NoSuchPlace:
        // Each arg call fills the lowest marker left, so order matters: Number 7 with Count 5
        // reads as place 7 in a drawing of 5 objects.
        return QStringLiteral("Miejsce nr %1 leży poza rysunkiem, który ma %2 obiektów.").arg(e.Number).arg(e.Count);
    case TCadErrorCode::IdNotUsable:
        return QStringLiteral("Numeru obiektu %1 nie można użyć w tym rysunku.").arg(e.Number);
    case TCadErrorCode::NoShapeIds:
        return QStringLiteral("W rysunku zabrakło wolnych numerów obiektów.");
    case TCadErrorCode::IdInUse:
        // A negative Number means the number is not known and is left out; 0 is still printed.
        return e.Number >= 0 ? QStringLiteral("Obiekt nie może wrócić do rysunku: jego numer %1 jest już zajęty.").arg(e.Number)
                             : QStringLiteral("Obiekt nie może wrócić do rysunku: jego numer jest już zajęty.");
    case TCadErrorCode::EmptyPicture:
        return QStringLiteral("Obraz jest pusty.");
    case TCadErrorCode::LayerExists:
        return QStringLiteral("Warstwa o nazwie %1 już istnieje.").arg(PolishQuoted(e.Name));
    case TCadErrorCode::TooManyLayers:
        // Number is the highest count allowed here, not the place of a layer.
        return QStringLiteral("Rysunek może mieć najwyżej %1 warstw.").arg(e.Number);
    case TCadErrorCode::SymbolRefused: {
        // An empty answer from the library wording must not reach the user as a blank message, so
        // a general sentence replaces it.
        const QString why = PolishLibError(e.Lib);
        return why.isEmpty() ? QStringLiteral("Nie można wstawić symbolu z biblioteki.") : why;
    }
    case TCadErrorCode::PrintScale:
        return QStringLiteral("Skala wydruku %1 nie jest liczbą dodatnią.").arg(PolishScale(e.Scale));
    // The printer layer words its own reasons in Polish.
    case TCadErrorCode::PrinterNotStarted:
        return e.Reason.isEmpty() ? QStringLiteral("Drukarka nie rozpoczęła wydruku.") : e.Reason;
    case TCadErrorCode::PrinterFailed:
        return e.Reason.isEmpty() ? QStringLiteral("Drukarka zgłosiła błąd wydruku.") : e.Reason;
    case TCadErrorCode::PreviewScale:
        return QStringLiteral("Skala podglądu %1 nie jest liczbą dodatnią.").arg(PolishScale(e.Scale));
    case TCadErrorCode::PageEmpty:
        // A scale of 0.001 is shown as 0,001.
        return QStringLiteral("Przy skali podglądu %1 strona rysunku nie ma ani jednego piksela.").arg(PolishScale(e.Scale));
    case TCadErrorCode::PreviewNoMemory:
        return QStringLiteral("Za mało pamięci na podgląd wydruku o rozmiarze %1 x %2 pikseli.").arg(e.Width).arg(e.Height);
    }
    // Reached only by a code without a case above. The switch has no default, so compilers can
    // warn when a new code is not worded.
    return QStringLiteral("Nieznany błąd rysunku.");
}

} // namespace tarvok
