/*
 * Turns error codes and their values into Polish text for messages. PolishFileError gets a whole
 * sentence from Sentence, which chooses by code and fills in names, sizes and numbers; for a
 * damaged or incomplete drawing the middle of that sentence comes from PolishReadFault, and for a
 * faulty DXF line DxfDamaged supplies the frame around it. Reasons from the operating system go
 * through FileErrorReason first. UnreadableFileReason stands apart: it examines a path itself and
 * takes no error value. Nothing here keeps state between calls.
 */
#include "app/frame/file_error_text.h"

#include "platform/sys/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvok {

// The opening mark is the low one and the closing mark the high one, as Polish writes them.
QString PolishQuoted(const QString& s) { return QStringLiteral("„%1”").arg(s); }

namespace {

// What the operating system said, as far as a user needs it.
QString SystemReason(const QString& text) { return FileErrorReason(text); }

// Gives a clause without a capital or a full stop, because the callers set it after a colon. What
// A and B mean depends on the kind: a value, a length, a count, or the two sides of a size.
QString Fault(const TReadFault& f)
{
    // There is no default label, so a compiler that checks enum switches can report a kind added
    // later without a text here.
    switch (f.Kind) {
    case TReadFaultKind::None:
        // None shares the general text at the end with any value outside the enum, so the clause
        // is never empty.
        break;
    case TReadFaultKind::FloatOverflow:
        return QStringLiteral("liczba wykracza poza zakres liczb 32-bitowych");
    case TReadFaultKind::BadExtended:
        return QStringLiteral("liczba 80-bitowa ma niepoprawną postać");
    case TReadFaultKind::EndsEarly:
        return QStringLiteral("dane kończą się przedwcześnie");
    case TReadFaultKind::NotFinite:
        return QStringLiteral("liczba ma niepoprawną wartość");
    case TReadFaultKind::ValueOutOfRange:
        return QStringLiteral("wartość %1 jest spoza dopuszczalnego zakresu").arg(f.A);
    case TReadFaultKind::CountNegative:
        return QStringLiteral("długość %1 jest ujemna").arg(f.A);
    case TReadFaultKind::CountTooLarge:
        return QStringLiteral("długość %1 jest zbyt duża").arg(f.A);
    case TReadFaultKind::CountDoesNotFit:
        // A is the length that was read and B the bytes left: 500 and 120 give "długość 500
        // przekracza pozostałe 120 bajtów pliku".
        return QStringLiteral("długość %1 przekracza pozostałe %2 bajtów pliku").arg(f.A).arg(f.B);
    case TReadFaultKind::LayerCountTooLarge:
        return QStringLiteral("liczba warstw %1 jest większa, niż rysunek może mieć").arg(f.A);
    case TReadFaultKind::DrawingSizeOutOfRange:
        return QStringLiteral("rozmiar rysunku %1 x %2 jest spoza dopuszczalnego zakresu").arg(f.A).arg(f.B);
    case TReadFaultKind::SizeOutOfRange:
        return QStringLiteral("rozmiar %1 x %2 jest spoza dopuszczalnego zakresu").arg(f.A).arg(f.B);
    case TReadFaultKind::LayerIdOutOfRange:
        return QStringLiteral("numer warstwy %1 jest spoza dopuszczalnego zakresu").arg(f.A);
    case TReadFaultKind::LayerIdTwice:
        return QStringLiteral("numer warstwy %1 występuje dwukrotnie").arg(f.A);
    case TReadFaultKind::ShapesWithoutLayer:
        return QStringLiteral("rysunek zawiera obiekty (%1), ale nie ma żadnej warstwy").arg(f.A);
    case TReadFaultKind::UnknownClass:
        return QStringLiteral("nieznany rodzaj obiektu %1").arg(PolishQuoted(f.Name));
    case TReadFaultKind::RecordUnreadable:
        return QStringLiteral("nie można odczytać zapisu obiektu");
    case TReadFaultKind::NoRecordLayout:
        return QStringLiteral("wersja pliku nie określa zapisu obiektów");
    case TReadFaultKind::NoShapeRecord:
        return QStringLiteral("nieznany rodzaj obiektu");
    case TReadFaultKind::PictureTooLarge:
        return QStringLiteral("obraz o rozmiarze %1 bajtów jest zbyt duży").arg(f.A);
    case TReadFaultKind::PictureDoesNotFit:
        return QStringLiteral("obraz o rozmiarze %1 bajtów nie mieści się w pozostałych %2 bajtach pliku").arg(f.A).arg(f.B);
    }
    return QStringLiteral("dane mają niepoprawną postać");
}

QString DxfDamaged(const TFileError& e, const QString& why)
{
    return QStringLiteral("Plik DXF jest uszkodzony (wiersz %1): %2.").arg(e.Line).arg(why);
}

// Each text here is complete with its full stop, so clauses put into it must come without one.
// Which fields of the error are read depends on the code; for instance ShapeNo counts for a
// damaged drawing and Line for a DXF fault.
QString Sentence(const TFileError& e)
{
    switch (e.Code) {
    case TFileErrorCode::None:
        return QString();
    case TFileErrorCode::CannotOpen:
        return QStringLiteral("Nie można otworzyć pliku %1: %2.").arg(PolishQuoted(e.Subject), SystemReason(e.Reason));
    case TFileErrorCode::TooLarge:
        // A negative size means that the size is not known, and the sentence then leaves the
        // number out.
        return e.Size >= 0 ? QStringLiteral("Plik rysunku jest zbyt duży (%1 bajtów).").arg(e.Size)
                           : QStringLiteral("Plik rysunku jest zbyt duży.");
    case TFileErrorCode::CannotRead:
    // Reading a block and reading a drawing fail with the same words; InBlock may still add its
    // prefix in PolishFileError.
    case TFileErrorCode::BlockCannotRead:
        return QStringLiteral("Nie można odczytać pliku: %1.").arg(SystemReason(e.Reason));
    case TFileErrorCode::NotADrawing:
        return QStringLiteral("Plik %1 nie jest rysunkiem programu.").arg(PolishQuoted(e.Subject));
    case TFileErrorCode::Incomplete:
        return QStringLiteral("Plik rysunku jest niekompletny: %1.").arg(PolishReadFault(e.Fault, e.Offset));
    case TFileErrorCode::UnknownVersion:
        return QStringLiteral("Nieznana wersja pliku rysunku %1 (bajt %2 pliku); rysunek nie został wczytany.")
            .arg(PolishQuoted(e.Subject))
            .arg(e.Offset);
    case TFileErrorCode::Damaged: {
        // The text starts with its own space because it follows "uszkodzony" directly. Shape 7
        // without a class name gives " przy obiekcie nr 7 (?)"; a negative number means no shape
        // is known and adds nothing, so the colon comes right after the word.
        const QString where = e.ShapeNo >= 0
            ? QStringLiteral(" przy obiekcie nr %1 (%2)").arg(e.ShapeNo).arg(e.ShapeClass.isEmpty() ? QStringLiteral("?") : e.ShapeClass)
            : QString();
        // Both texts go into one arg call, which replaces the markers together, so a percent sign
        // inside the class name is not taken for a marker.
        return QStringLiteral("Plik rysunku jest uszkodzony%1: %2. Obiekty zapisane przed tym miejscem "
                              "zostały wczytane.")
            .arg(where, PolishReadFault(e.Fault, e.Offset));
    }
    case TFileErrorCode::CannotWrite:
        // Shares the wording with callers that hold only a path and a reason.
        return PolishWriteFailure(e.Subject, e.Reason);
    case TFileErrorCode::StreamNotWritten:
        return QStringLiteral("Zapis rysunku nie powiódł się: %1.").arg(SystemReason(e.Reason));
    case TFileErrorCode::ShapeNotSaved:
        return QStringLiteral("Obiektu nr %1 (%2) nie można zapisać.").arg(e.ShapeNo).arg(e.ShapeClass);
    case TFileErrorCode::PictureTooLarge:
        return QStringLiteral("Obraz o rozmiarze %1 x %2 pikseli jest zbyt duży, aby go zapisać. "
                              "Zmniejsz powiększenie rysunku.")
            .arg(e.Width)
            .arg(e.Height);
    case TFileErrorCode::JpegNotMade:
        return QStringLiteral("Nie udało się utworzyć obrazu JPEG.");
    case TFileErrorCode::BlockCannotOpen:
        return QStringLiteral("Nie można otworzyć pliku bloku %1: %2.").arg(PolishQuoted(e.Subject), SystemReason(e.Reason));
    case TFileErrorCode::BlockTooLarge:
        return e.Size >= 0 ? QStringLiteral("Plik bloku jest zbyt duży (%1 bajtów).").arg(e.Size)
                           : QStringLiteral("Plik bloku jest zbyt duży.");
    case TFileErrorCode::BlockNotADrawing:
        return QStringLiteral("Plik bloku nie jest rysunkiem programu.");
    case TFileErrorCode::DrawingBusy:
        return QStringLiteral("Rysunek jest zajęty inną operacją; blok nie został wstawiony.");
    case TFileErrorCode::NoLayer:
        return QStringLiteral("Rysunek nie ma żadnej warstwy; blok nie został wstawiony.");
    case TFileErrorCode::NoShapeIds:
        return QStringLiteral("W rysunku zabrakło wolnych numerów obiektów dla bloku.");
    case TFileErrorCode::ShapeNotCopied:
        return QStringLiteral("Bloku nie można wstawić: jednego z jego obiektów nie można dodać do rysunku.");
    case TFileErrorCode::DxfTooLarge:
        return QStringLiteral("Plik DXF jest zbyt duży (%1 bajtów).").arg(e.Size);
    case TFileErrorCode::DxfCannotRead:
    // Both codes get one sentence, and the reason in the error is not shown.
    case TFileErrorCode::DxfNotImported:
        return QStringLiteral("Nie można zaimportować pliku DXF. Rysunek nie został zmieniony.");
    case TFileErrorCode::DxfEmpty:
        return QStringLiteral("Plik DXF jest pusty.");
    case TFileErrorCode::DxfBinary:
        return QStringLiteral("Binarne pliki DXF nie są obsługiwane. Zapisz rysunek jako tekstowy plik DXF.");
    case TFileErrorCode::DxfLineTooLong:
        // Size is the longest line allowed here, in bytes, not the size of the file.
        return DxfDamaged(e, QStringLiteral("wiersz jest dłuższy niż %1 bajtów").arg(e.Size));
    case TFileErrorCode::DxfGroupCodeNotNumber:
        return DxfDamaged(e, QStringLiteral("kod grupy %1 nie jest liczbą").arg(PolishQuoted(e.Subject)));
    case TFileErrorCode::DxfEndsInGroup:
        return DxfDamaged(e, QStringLiteral("plik kończy się w środku grupy"));
    case TFileErrorCode::DxfEndsInPolyline:
        return DxfDamaged(e, QStringLiteral("plik kończy się w środku polilinii"));
    case TFileErrorCode::DxfNoSeqEnd:
        return DxfDamaged(e, QStringLiteral("polilinia nie kończy się znacznikiem SEQEND"));
    case TFileErrorCode::DxfEndsBeforeEof:
        return DxfDamaged(e, QStringLiteral("plik kończy się przed znacznikiem EOF"));
    case TFileErrorCode::DxfNothingToImport:
        return QStringLiteral("Plik DXF nie zawiera obiektów, które program potrafi zaimportować. "
                              "Rysunek nie został zmieniony.");
    }
    // Reached only by a code outside the enum, since each case above returns.
    return QStringLiteral("Nie można wykonać operacji na pliku.");
}

} // namespace

QString PolishFileError(const TFileError& error)
{
    const QString s = Sentence(error);
    // The prefix goes before the sentence of the inner failure. The empty check keeps None empty
    // even when InBlock is set, so callers can take an empty result as no failure.
    return error.InBlock && !s.isEmpty() ? QStringLiteral("Bloku nie można wstawić. ") + s : s;
}

QString PolishReadFault(const TReadFault& fault, qint64 offset)
{
    // Offset 0 is a real place, the first byte; only a negative one drops the bracket.
    // CountNegative with A = -3 at offset 128 gives "długość -3 jest ujemna (bajt 128 pliku)".
    const QString place = offset >= 0 ? QStringLiteral(" (bajt %1 pliku)").arg(offset) : QString();
    return Fault(fault) + place;
}

QString PolishWriteFailure(const QString& path, const QString& reason)
{
    // The path is shown with the platform's own separators, whatever form the caller used.
    return QStringLiteral("Nie można zapisać pliku \"%1\": %2.").arg(QDir::toNativeSeparators(path), SystemReason(reason));
}

// The tests run from the plainest cause to the least specific, and the first that fits gives the
// clause, which has no full stop.
QString UnreadableFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("plik nie istnieje");
    // Asked before opening, so that a folder gets its own text and not the system's error for it.
    if (info.isDir())
        return QStringLiteral("to jest folder, nie plik");
    QFile file(path);
    // The file is really opened, since only that shows whether reading can start; the QFile closes
    // it again when it goes out of scope.
    if (file.open(QIODevice::ReadOnly))
        return QString();
    // Either sign is enough: the permissions seen beforehand or the error that the attempt left.
    if (!info.isReadable() || file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("brak uprawnień do odczytu");
    // Any other cause, such as a device error, is told in the system's words after
    // FileErrorReason.
    return SystemReason(file.errorString());
}

} // namespace tarvok
