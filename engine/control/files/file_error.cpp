/*
 * Turns a TFileError into one English sentence and supplies the whole-file write that reports its
 * failure as such an error. Text picks the sentence by Code through the file-local helper and, for
 * a failure met inside a block, puts the insertion prefix before it. Faults from the byte reader
 * bring their own wording through Fault.Text(), to which the sentence adds the shape and offset
 * where these are set. Nothing is cached, so the text follows the fields as they stand at the
 * call.
 */
#include "engine/control/files/file_error.h"

#include "platform/sys/file_writer.h"

namespace tarvok {

namespace {

QString sentence(const TFileError& e)
{
    // Offset 0 is a real position, the first byte of the file, so only a negative offset leaves
    // the place out. The leading space lets the sentences append it directly after the preceding
    // text.
    const QString place = e.Offset >= 0 ? QStringLiteral(" at offset %1").arg(e.Offset) : QString();
    const QString damaged = QStringLiteral("The DXF file is damaged (line %1): ").arg(e.Line);
    switch (e.Code) {
    case TFileErrorCode::None:
        return QString();
    case TFileErrorCode::CannotOpen:
        // Both strings go into one arg call, which fills the two places at once. With chained
        // calls a path such as "a%2.dxf" would have its own "%2" replaced by the reason.
        return QStringLiteral("Cannot open \"%1\": %2.").arg(e.Subject, e.Reason);
    case TFileErrorCode::TooLarge:
        return e.Size >= 0 ? QStringLiteral("The drawing file is too large (%1 bytes).").arg(e.Size)
                           : QStringLiteral("The drawing file is too large.");
    case TFileErrorCode::CannotRead:
        return QStringLiteral("The drawing could not be read: %1.").arg(e.Reason);
    case TFileErrorCode::NotADrawing:
        return QStringLiteral("\"%1\" is not a drawing file.").arg(e.Subject);
    case TFileErrorCode::Incomplete:
        return QStringLiteral("Not a complete drawing file: %1%2.").arg(e.Fault.Text(), place);
    case TFileErrorCode::UnknownVersion:
        return QStringLiteral("Unknown drawing file version \"%1\"%2; the drawing was not read.").arg(e.Subject, place);
    case TFileErrorCode::Damaged: {
        // Shape number 0 counts as a shape; a negative number drops the whole part. With ShapeNo
        // 3, an empty class, a fault reading "-5 is negative" and Offset 120, the result is "The
        // drawing file is damaged: shape 3 (?): -5 is negative at offset 120." and then the
        // closing sentence.
        const QString where = e.ShapeNo >= 0
            ? QStringLiteral("shape %1 (%2): ").arg(e.ShapeNo).arg(e.ShapeClass.isEmpty() ? QStringLiteral("?") : e.ShapeClass)
            : QString();
        return QStringLiteral("The drawing file is damaged: %1%2%3. The shapes before it were kept.")
            .arg(where, e.Fault.Text(), place);
    }
    case TFileErrorCode::CannotWrite:
        return QStringLiteral("Cannot write \"%1\": %2.").arg(e.Subject, e.Reason);
    case TFileErrorCode::StreamNotWritten:
        return QStringLiteral("Writing the drawing failed: %1.").arg(e.Reason);
    case TFileErrorCode::ShapeNotSaved:
        // The reason ends this sentence as it stands: no full stop is added here, unlike in the
        // other sentences that quote a Reason.
        return QStringLiteral("Shape %1 (%2) cannot be saved: %3").arg(e.ShapeNo).arg(e.ShapeClass, e.Reason);
    case TFileErrorCode::PictureTooLarge:
        return QStringLiteral("The picture of %1 x %2 pixels is too large to export.").arg(e.Width).arg(e.Height);
    case TFileErrorCode::JpegNotMade:
        return QStringLiteral("The JPEG picture could not be made: %1.").arg(e.Reason);
    case TFileErrorCode::BlockCannotOpen:
        return QStringLiteral("Cannot open the block \"%1\": %2.").arg(e.Subject, e.Reason);
    case TFileErrorCode::BlockTooLarge:
        return e.Size >= 0 ? QStringLiteral("The block is too large (%1 bytes).").arg(e.Size)
                           : QStringLiteral("The block is too large.");
    case TFileErrorCode::BlockCannotRead:
        return QStringLiteral("The block cannot be read: %1.").arg(e.Reason);
    case TFileErrorCode::BlockNotADrawing:
        return QStringLiteral("The block is not a drawing file.");
    case TFileErrorCode::DrawingBusy:
        return QStringLiteral("The drawing is busy; the block was not inserted.");
    case TFileErrorCode::NoLayer:
        return QStringLiteral("The drawing has no layer; the block was not inserted.");
    case TFileErrorCode::NoShapeIds:
        return QStringLiteral("The drawing has no shape ids left for the block.");
    case TFileErrorCode::ShapeNotCopied:
        return QStringLiteral("The block cannot be inserted: a shape could not be copied.");
    case TFileErrorCode::DxfTooLarge:
        return QStringLiteral("The DXF file is too large (%1 bytes).").arg(e.Size);
    case TFileErrorCode::DxfCannotRead:
        return QStringLiteral("The DXF file cannot be read.");
    case TFileErrorCode::DxfEmpty:
        return QStringLiteral("The DXF file is empty.");
    case TFileErrorCode::DxfBinary:
        return QStringLiteral("Binary DXF files are not supported; save the drawing as text DXF.");
    case TFileErrorCode::DxfLineTooLong:
        return damaged + QStringLiteral("the line is longer than %1 bytes.").arg(e.Size);
    case TFileErrorCode::DxfGroupCodeNotNumber:
        return damaged + QStringLiteral("the group code \"%1\" is not a number.").arg(e.Subject);
    case TFileErrorCode::DxfEndsInGroup:
        return damaged + QStringLiteral("the file ends inside a group.");
    case TFileErrorCode::DxfEndsInPolyline:
        return damaged + QStringLiteral("the file ends inside a POLYLINE.");
    case TFileErrorCode::DxfNoSeqEnd:
        return QStringLiteral("Invalid DXF file: a POLYLINE ends without SEQEND (line %1).").arg(e.Line);
    case TFileErrorCode::DxfEndsBeforeEof:
        return damaged + QStringLiteral("the file ends before its EOF group.");
    case TFileErrorCode::DxfNothingToImport:
        return QStringLiteral("The DXF file holds nothing this program can import.");
    case TFileErrorCode::DxfNotImported:
        return QStringLiteral("The DXF file cannot be imported: %1.").arg(e.Reason);
    }
    // Reached only by a value that matches no enumerator. The switch has no default label, so
    // compilers that check enum switches can warn when a new code lacks a sentence.
    return QString();
}

} // namespace

QString TFileError::Text() const
{
    const QString s = sentence(*this);
    // The emptiness test keeps an error with code None empty even when InBlock is set, so the
    // prefix never stands alone.
    return InBlock && !s.isEmpty() ? QStringLiteral("The block cannot be inserted: ") + s : s;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, TFileError& error)
{
    QString reason;
    if (WriteFileGivingReason(path, bytes, reason))
        return true;
    // Assigning a fresh error resets every other field, such as InBlock or Line, to its default.
    // On success the caller's error is not touched, so the return value tells the outcome.
    error = TFileError(TFileErrorCode::CannotWrite, path, reason);
    return false;
}

} // namespace tarvok
