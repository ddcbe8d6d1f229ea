/*
 * Turns a TLibError into an English sentence in steps. Text calls sentence, which chooses the
 * wording by Code and asks damage for the inner phrase when a library or symbol is damaged; Text
 * then adds a preamble if the failure came up during an upgrade. Whoever makes the error has to
 * fill the fields its code uses, since an unset one is printed with its default: TooLarge without
 * a Size reads "-1 bytes". About and ForSymbol fill the common text fields.
 */
#include "engine/control/library/lib_error.h"

namespace tarvok {

namespace {

// Gives a phrase without a closing stop, because sentence sets it after "is damaged: " and adds
// the stop. Damage starts out as Reader, so an error whose kind was not set is described from
// Fault.
QString damage(const TLibError& e)
{
    switch (e.Damage) {
    case TLibDamage::Reader:
        // Offset 0 is a real place, the first byte; a negative one means no place is known, and
        // the phrase leaves it out.
        return e.Offset >= 0 ? QStringLiteral("%1 at offset %2").arg(e.Fault.Text()).arg(e.Offset) : e.Fault.Text();
    case TLibDamage::EntrySize:
        return QStringLiteral("the size %1 of symbol %2 (\"%3\") does not fit the %4 bytes that follow at offset %5")
            .arg(e.Size).arg(e.EntryNo).arg(e.Symbol).arg(e.Left).arg(e.Offset);
    case TLibDamage::UnknownClass:
        return QStringLiteral("the shape class \"%1\" at offset %2 is unknown").arg(e.ShapeClass).arg(e.Offset);
    case TLibDamage::ShapeUnreadable:
        return QStringLiteral("shape %1 could not be read").arg(e.ShapeNo);
    case TLibDamage::PointsOutOfRange:
        return QStringLiteral("shape %1 (offset %2) has points out of range").arg(e.ShapeNo).arg(e.Offset);
    }
    // Reached for a value that is none of the listed kinds. The switch has no default, so a
    // compiler that checks enum switches can point out a new kind without a phrase.
    return QString();
}

// The quotes are part of the result, so the sentences that use it put none around their %1.
QString what(const QString& path) { return path.isEmpty() ? QStringLiteral("The data") : QStringLiteral("\"%1\"").arg(path); }

QString sentence(const TLibError& e)
{
    switch (e.Code) {
    case TLibErrorCode::None:
        return QString();
    case TLibErrorCode::CannotOpen:
        // One arg call with both texts replaces in a single pass, so a path holding "%2" keeps it
        // and the reason still lands in its own place.
        return QStringLiteral("Cannot open the symbol library \"%1\": %2.").arg(e.Subject, e.Reason);
    case TLibErrorCode::TooLarge:
        return QStringLiteral("The symbol library \"%1\" is too large (%2 bytes).").arg(e.Subject).arg(e.Size);
    case TLibErrorCode::CannotRead:
        return QStringLiteral("The symbol library \"%1\" could not be read: %2.").arg(e.Subject, e.Reason);
    case TLibErrorCode::NotALibrary:
        return e.Tag.isEmpty()
            ? QStringLiteral("%1 is not a symbol library: it is shorter than the library tag.").arg(what(e.Subject))
            : QStringLiteral("%1 is not a symbol library: unknown version tag \"%2\".").arg(what(e.Subject), e.Tag);
    case TLibErrorCode::OldFormat:
        return QStringLiteral("%1 is a library of the old format \"%2\", whose symbols cannot be read.")
            .arg(what(e.Subject), e.Tag);
    case TLibErrorCode::NotOldFormat:
        return QStringLiteral("\"%1\" is not a library of the old format.").arg(e.Subject);
    case TLibErrorCode::Damaged:
        // The space before the name belongs to the inserted piece, so without a subject the text
        // closes up to "The symbol library is damaged".
        return QStringLiteral("The symbol library%1 is damaged: %2.")
            .arg(e.Subject.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(e.Subject), damage(e));
    case TLibErrorCode::SymbolDamaged:
        return QStringLiteral("The symbol \"%1\" in the library is damaged: %2.").arg(e.Symbol, damage(e));
    case TLibErrorCode::NoLayout:
        return QStringLiteral("The library's version tag \"%1\" gives no layout for its symbols.").arg(e.Tag);
    case TLibErrorCode::NoSuchSymbol:
        return QStringLiteral("The library holds no symbol named \"%1\".").arg(e.Symbol);
    case TLibErrorCode::ShapeNotCopied:
        return QStringLiteral("A shape of class %1 in the symbol \"%2\" cannot be copied.").arg(e.ShapeClass, e.Symbol);
    case TLibErrorCode::IconTooLarge:
        return QStringLiteral("An icon of %1 pixels cannot be drawn.").arg(e.Number);
    case TLibErrorCode::OldFormatLocked:
        return QStringLiteral("A library of the old format cannot be changed or saved.");
    case TLibErrorCode::NothingToStore:
        return QStringLiteral("There is no shape to store.");
    case TLibErrorCode::ShapeNotStorable:
        // A reason ends this sentence as it stands: no stop is added after it, unlike in
        // CannotWrite.
        return e.Reason.isEmpty() ? QStringLiteral("A shape of class %1 cannot be stored in a library.").arg(e.ShapeClass)
                                  : QStringLiteral("A shape of class %1 cannot be stored: %2").arg(e.ShapeClass, e.Reason);
    case TLibErrorCode::NoSuchPosition:
        return QStringLiteral("No symbol starts at position %1 of the library.").arg(e.Number);
    case TLibErrorCode::CannotWrite:
        return QStringLiteral("Cannot write \"%1\": %2.").arg(e.Subject, e.Reason);
    case TLibErrorCode::SymbolEmpty:
        return QStringLiteral("The symbol \"%1\" holds nothing to insert.").arg(e.Symbol);
    case TLibErrorCode::DrawingBusy:
        return QStringLiteral("The drawing is busy changing its shapes.");
    case TLibErrorCode::NoLayer:
        return QStringLiteral("The drawing has no layer for the symbol.");
    case TLibErrorCode::NoShapeIds:
        return QStringLiteral("The drawing has no shape ids left.");
    case TLibErrorCode::SymbolNotCopied:
        return QStringLiteral("The symbol \"%1\" cannot be copied.").arg(e.Symbol);
    }
    return QString();
}

} // namespace

QString TLibError::Text() const
{
    const QString s = sentence(*this);
    // The preamble needs a sentence to introduce, so None stays empty even with Upgrading set. The
    // plus binds tighter than the choice, so the preamble is joined in the first branch alone.
    return Upgrading && !s.isEmpty() ? QStringLiteral("The library cannot be brought to the current version: ") + s : s;
}

TLibError TLibError::About(TLibErrorCode ACode, const QString& ASubject, const QString& AReason)
{
    TLibError e(ACode);
    e.Subject = ASubject;
    e.Reason = AReason;
    return e;
}

// Damage and Offset keep their defaults here, so for SymbolDamaged the caller has to set the
// damage fields before Text is asked.
TLibError TLibError::ForSymbol(TLibErrorCode ACode, const QString& ASymbol)
{
    TLibError e(ACode);
    e.Symbol = ASymbol;
    return e;
}

} // namespace tarvok
