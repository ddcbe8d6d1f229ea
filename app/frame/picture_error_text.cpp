/*
 * Turns the error code of a picture reader into a Polish sentence for the user. A private function
 * picks the wording as a lower-case phrase without a full stop, filling in sizes or a file reason
 * where the code carries them. The public function then makes a sentence of it, and an empty
 * phrase, meaning no error, stays empty.
 */
#include "app/frame/picture_error_text.h"

#include "platform/sys/file_writer.h"

namespace tarvok {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a new code
// without a case. Such a code would get the general wording at the end.
QString polishReason(const TPictureError& e)
{
    using C = TPictureErrorCode;
    const auto fixed = [](const char* text) { return QString::fromUtf8(text); };
    switch (e.Code) {
    case C::None: return QString();
    case C::TooLarge:
    case C::MetafileTooLarge: return QStringLiteral("obraz jest zbyt duży (%1 x %2 pikseli)").arg(e.Width).arg(e.Height);
    case C::TooLargeForRunLength:
        return QStringLiteral("obraz jest zbyt duży jak na swoje dane (%1 x %2 pikseli)").arg(e.Width).arg(e.Height);
    // Width serves here as the pixel limit in the message, not as the width of a picture; Height
    // is not used.
    case C::JpegTooLarge: return QStringLiteral("obraz JPEG jest zbyt duży (ponad %1 pikseli)").arg(e.Width);
    case C::TooLargeToHold: return fixed("obraz jest zbyt duży");
    case C::FileTooLarge: return fixed("plik obrazu jest zbyt duży");
    case C::NoMemory: return fixed("zabrakło pamięci na obraz");
    case C::BmpTruncated: return fixed("dane obrazu BMP są niekompletne");
    case C::BmpHeaderDamaged: return fixed("nagłówek obrazu BMP jest uszkodzony");
    case C::JpegTooShort: return fixed("dane obrazu JPEG są niekompletne");
    case C::JpegTruncated: return fixed("dane obrazu JPEG są niekompletne lub uszkodzone");
    case C::JpegCorrupt: return fixed("dane obrazu JPEG są uszkodzone");
    case C::MetafileNoSize: return fixed("metaplik nie określa rozmiaru obrazu");
    case C::MetafileHeaderDamaged: return fixed("nagłówek metapliku jest uszkodzony");
    case C::NotEnhancedMetafile:
    case C::NotWindowsMetafile: return fixed("plik nie jest metaplikiem");
    case C::FileEmpty: return fixed("plik jest pusty");
    case C::NotAPicture: return fixed("plik nie jest obrazem BMP, ikoną, obrazem JPEG ani metaplikiem");
    case C::UnsupportedType: return fixed("ten rodzaj pliku nie jest obsługiwany (tylko BMP, ICO, JPG, WMF, EMF)");
    case C::CannotOpen: return QStringLiteral("nie można otworzyć pliku: %1").arg(FileErrorReason(e.Detail));
    // The image library's refusal of data it finds invalid, also when a picture is over its
    // memory limit.
    case C::Unreadable: return fixed("nie można odczytać danych obrazu");
    // These codes are listed so that their sharing of the general wording is explicit.
    case C::MetafileTruncated:
    case C::MetafileRecordDamaged:
    case C::MetafileTooComplex:
    case C::LibraryFailed: break;
    }
    return fixed("dane obrazu mają niepoprawną postać");
}

} // namespace

QString PolishPictureError(const TPictureError& AError)
{
    // The empty phrase must be returned before its first character is touched, as an empty string
    // has none. Otherwise "plik jest pusty" becomes "Plik jest pusty."
    QString polish = polishReason(AError);
    if (polish.isEmpty())
        return polish;
    polish[0] = polish[0].toUpper();
    return polish + QLatin1Char('.');
}

} // namespace tarvok
