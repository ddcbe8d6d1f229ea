/*
 * Builds the Polish sentence for a library error from its code and values, in layers.
 * PolishLibError asks Sentence for the text and puts the upgrade notice in front when the error
 * arose while upgrading; Sentence picks the wording by code and, for damaged data, asks Damage for
 * the middle part. Place and File supply fragments that fit into those sentences, so the wording
 * of one layer depends on the grammar of the next.
 */
#include "app/frame/lib_error_text.h"

#include "app/frame/file_error_text.h"
#include "platform/sys/file_writer.h"

namespace tarvok {

namespace {

// A negative offset means that no place is known and adds nothing; 0 is a real position and gives
// " (bajt 0 pliku)". The leading space lets the result be appended straight to a phrase.
QString Place(int64_t offset) { return offset >= 0 ? QStringLiteral(" (bajt %1 pliku)").arg(offset) : QString(); }

// Opens a sentence, hence the capital letter; without a path the subject becomes "Dane", as the
// library then has no file to name.
QString File(const QString& path) { return path.isEmpty() ? QStringLiteral("Dane") : QStringLiteral("Plik ") + PolishQuoted(path); }

// What was damaged, as the middle of a sentence.
QString Damage(const TLibError& e)
{
    // Each phrase starts in lower case and has no full stop, because Sentence sets it after a
    // colon and closes the sentence itself.
    switch (e.Damage) {
    case TLibDamage::Reader:
        // The offset goes to PolishReadFault with the fault, so Place is not added here as it is
        // in other cases.
        return PolishReadFault(e.Fault, e.Offset);
    case TLibDamage::EntrySize:
        // Entry and shape numbers count from 0 in the error and from 1 in the text, so EntryNo 0
        // is shown as "nr 1".
        return QStringLiteral("rozmiar %1 symbolu nr %2 (%3) przekracza pozostałe %4 bajtów pliku")
                   .arg(e.Size)
                   .arg(e.EntryNo + 1)
                   .arg(PolishQuoted(e.Symbol))
                   .arg(e.Left) +
            Place(e.Offset);
    case TLibDamage::UnknownClass:
        return QStringLiteral("nieznany rodzaj obiektu %1").arg(PolishQuoted(e.ShapeClass)) + Place(e.Offset);
    case TLibDamage::ShapeUnreadable:
        return QStringLiteral("nie można odczytać obiektu nr %1").arg(e.ShapeNo + 1);
    // With ShapeNo 4 and Offset 120 this gives "obiekt nr 5 ma punkty spoza dopuszczalnego zakresu
    // (bajt 120 pliku)".
    case TLibDamage::PointsOutOfRange:
        return QStringLiteral("obiekt nr %1 ma punkty spoza dopuszczalnego zakresu").arg(e.ShapeNo + 1) + Place(e.Offset);
    }
    // Reached only by a value that no case above handles; the switch has no default, so a compiler
    // can warn about an enumerator left out.
    return QStringLiteral("dane mają niepoprawną postać");
}

QString Sentence(const TLibError& e)
{
    switch (e.Code) {
    case TLibErrorCode::None:
        // PolishLibError relies on this empty text to tell that there is nothing to report.
        return QString();
    case TLibErrorCode::CannotOpen:
        return QStringLiteral("Nie można otworzyć pliku %1: %2.").arg(PolishQuoted(e.Subject), FileErrorReason(e.Reason));
    case TLibErrorCode::TooLarge:
        return QStringLiteral("Plik biblioteki %1 jest zbyt duży (%2 bajtów).").arg(PolishQuoted(e.Subject)).arg(e.Size);
    case TLibErrorCode::CannotRead:
        return QStringLiteral("Nie można odczytać pliku %1: %2.").arg(PolishQuoted(e.Subject), FileErrorReason(e.Reason));
    case TLibErrorCode::NotALibrary:
        // An empty tag stands for a file too short to hold one, so the message speaks of the
        // length; otherwise the unknown tag is quoted.
        return e.Tag.isEmpty()
            ? QStringLiteral("%1 nie jest biblioteką symboli: jest krótszy niż znacznik biblioteki.").arg(File(e.Subject))
            : QStringLiteral("%1 nie jest biblioteką symboli: nieznany znacznik wersji %2.").arg(File(e.Subject), PolishQuoted(e.Tag));
    case TLibErrorCode::OldFormat:
        return QStringLiteral("%1 jest biblioteką w starym formacie %2, którego symboli nie można odczytać.")
            .arg(File(e.Subject), PolishQuoted(e.Tag));
    case TLibErrorCode::NotOldFormat:
        return QStringLiteral("%1 nie jest biblioteką w starym formacie.").arg(File(e.Subject));
    case TLibErrorCode::Damaged:
        return e.Subject.isEmpty() ? QStringLiteral("Biblioteka symboli jest uszkodzona: %1.").arg(Damage(e))
                                   : QStringLiteral("Biblioteka symboli %1 jest uszkodzona: %2.").arg(PolishQuoted(e.Subject), Damage(e));
    case TLibErrorCode::SymbolDamaged:
        return QStringLiteral("Symbol %1 w bibliotece jest uszkodzony: %2.").arg(PolishQuoted(e.Symbol), Damage(e));
    case TLibErrorCode::NoLayout:
        return QStringLiteral("Znacznik wersji biblioteki %1 nie określa zapisu symboli.").arg(PolishQuoted(e.Tag));
    case TLibErrorCode::NoSuchSymbol:
        return QStringLiteral("Biblioteka nie zawiera symbolu %1.").arg(PolishQuoted(e.Symbol));
    case TLibErrorCode::ShapeNotCopied:
        return QStringLiteral("Nie można skopiować obiektu rodzaju %1 z symbolu %2.").arg(e.ShapeClass, PolishQuoted(e.Symbol));
    case TLibErrorCode::IconTooLarge:
        return QStringLiteral("Nie można narysować ikony symbolu o rozmiarze %1 pikseli.").arg(e.Number);
    case TLibErrorCode::OldFormatLocked:
        return QStringLiteral("Biblioteki w starym formacie nie można zmienić ani zapisać.");
    case TLibErrorCode::NothingToStore:
        return QStringLiteral("Brak obiektów do zapisania w bibliotece.");
    case TLibErrorCode::ShapeNotStorable:
        return QStringLiteral("Obiektu rodzaju %1 nie można zapisać w bibliotece.").arg(e.ShapeClass);
    case TLibErrorCode::NoSuchPosition:
        return QStringLiteral("Żaden symbol biblioteki nie zaczyna się w miejscu %1.").arg(e.Number);
    case TLibErrorCode::CannotWrite:
        // PolishWriteFailure supplies the whole text here, so nothing is wrapped around it.
        return PolishWriteFailure(e.Subject, e.Reason);
    case TLibErrorCode::SymbolEmpty:
        return QStringLiteral("Symbol %1 nie zawiera żadnych obiektów do wstawienia.").arg(PolishQuoted(e.Symbol));
    case TLibErrorCode::DrawingBusy:
        return QStringLiteral("Rysunek jest zajęty inną operacją.");
    case TLibErrorCode::NoLayer:
        return QStringLiteral("Rysunek nie ma żadnej warstwy.");
    case TLibErrorCode::NoShapeIds:
        return QStringLiteral("W rysunku zabrakło wolnych numerów obiektów.");
    case TLibErrorCode::SymbolNotCopied:
        return QStringLiteral("Nie można skopiować symbolu %1.").arg(PolishQuoted(e.Symbol));
    }
    return QStringLiteral("Nieznany błąd biblioteki symboli.");
}

} // namespace

QString PolishLibError(const TLibError& error)
{
    const QString s = Sentence(error);
    // The empty check keeps the code None silent even when Upgrading is set; otherwise the user
    // would see the upgrade notice with no reason after it.
    if (error.Upgrading && !s.isEmpty())
        return QStringLiteral("Nie można przekształcić biblioteki do bieżącej wersji. ") + s;
    return s;
}

} // namespace tarvok
