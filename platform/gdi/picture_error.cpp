/*
 * Builds picture errors that carry a detail or a byte offset, and words an error as an English
 * sentence. Text() first gets the bare reason from readerText(), then joins the file name to it in
 * an order that depends on the code. Which fields are read also depends on the code, so whoever
 * creates an error must fill those its sentence uses.
 */
#include "platform/gdi/picture_error.h"

namespace tarvok {

TPictureError TPictureError::WithDetail(TPictureErrorCode ACode, const QString& ADetail)
{
    TPictureError e(ACode);
    e.Detail = ADetail;
    return e;
}

TPictureError TPictureError::AtOffset(TPictureErrorCode ACode, int64_t AOffset, bool AAtEnd)
{
    // Width and Height stay 0. AtEnd changes the wording of MetafileTruncated only.
    TPictureError e(ACode);
    e.Offset = AOffset;
    e.AtEnd = AAtEnd;
    return e;
}

namespace {

QString readerText(const TPictureError& e)
{
    using C = TPictureErrorCode;
    // There is no default case, so a compiler that checks enum switches can point out a new code
    // without a sentence.
    switch (e.Code) {
    case C::None: return QString();
    case C::FileEmpty: return QStringLiteral("the file is empty");
    case C::NotAPicture: return QStringLiteral("not a BMP, icon, JPEG or metafile picture");
    case C::UnsupportedType: return QStringLiteral("unsupported picture type");
    case C::FileTooLarge: return QStringLiteral("picture file too large");
    case C::CannotOpen: return QStringLiteral("cannot open");
    case C::TooLarge: return QStringLiteral("picture too large (%1 x %2 pixels)").arg(e.Width).arg(e.Height);
    case C::TooLargeToHold: return QStringLiteral("picture too large");
    case C::TooLargeForRunLength:
        return QStringLiteral("picture too large for its run-length data (%1 x %2 pixels)").arg(e.Width).arg(e.Height);
    // Width holds the pixel cap here, not a picture's width: 1000 reads "more than 1000 pixels".
    case C::JpegTooLarge: return QStringLiteral("JPEG picture too large (more than %1 pixels)").arg(e.Width);
    case C::MetafileTooLarge:
        return QStringLiteral("metafile picture too large (%1 x %2 pixels)").arg(e.Width).arg(e.Height);
    case C::NoMemory: return QStringLiteral("not enough memory for the picture");
    case C::BmpTruncated: return QStringLiteral("BMP data truncated");
    case C::BmpHeaderDamaged: return QStringLiteral("BMP header damaged");
    case C::JpegTooShort: return QStringLiteral("JPEG data too short");
    case C::JpegTruncated: return QStringLiteral("JPEG data truncated or damaged: its scans end early");
    case C::JpegCorrupt: return QStringLiteral("corrupt JPEG data: %1").arg(e.Detail);
    case C::NotEnhancedMetafile: return QStringLiteral("not an enhanced metafile");
    case C::NotWindowsMetafile: return QStringLiteral("not a Windows metafile");
    case C::MetafileHeaderDamaged: return QStringLiteral("metafile header damaged");
    case C::MetafileNoSize: return QStringLiteral("metafile has no size");
    case C::MetafileTruncated:
        // Offset 120 with AtEnd set gives "metafile truncated at byte 120 (no end record)".
        return e.AtEnd ? QStringLiteral("metafile truncated at byte %1 (no end record)").arg(e.Offset)
                       : QStringLiteral("metafile truncated at byte %1").arg(e.Offset);
    case C::MetafileRecordDamaged: return QStringLiteral("metafile record damaged at byte %1").arg(e.Offset);
    case C::MetafileTooComplex: return QStringLiteral("metafile too complex to draw");
    case C::Unreadable:
    // The detail is the whole sentence, so an empty one makes Text() empty as well. Use IsNone(),
    // not the text, to tell whether there is an error.
    case C::LibraryFailed: return e.Detail;
    }
    return QString();
}

} // namespace

QString TPictureError::Text() const
{
    const QString why = readerText(*this);
    // Data read from memory has no file name and gets the bare reason.
    if (FileName.isEmpty() || why.isEmpty())
        return why;
    // The loader's own checks name the file after the reason; a reader's reason follows it.
    switch (Code) {
    // For a file a.txt this gives "unsupported picture type: a.txt", while BmpTruncated on a.bmp
    // falls to the default and gives "a.bmp: BMP data truncated".
    case TPictureErrorCode::UnsupportedType:
    case TPictureErrorCode::FileTooLarge: return QStringLiteral("%1: %2").arg(why, FileName);
    // Built without the bare reason, to put the name inside the sentence and add the system's
    // detail. Both values go into one arg() call, so a "%2" within a file name is not taken for a
    // place to fill.
    case TPictureErrorCode::CannotOpen: return QStringLiteral("cannot open %1: %2").arg(FileName, Detail);
    default: return QStringLiteral("%1: %2").arg(FileName, why);
    }
}

} // namespace tarvok
