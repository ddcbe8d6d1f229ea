// Why a drawing file could not be read or written, a block inserted, a picture or DXF file
// exported or a DXF file imported, as data: what kind of failure, where in the file and
// about what. The engine's English sentence is made from it (Text), and the application
// makes its own words from the same fields, never from the sentence. Also what a load
// that read the file whole had to mend in it.
#pragma once

#include "engine/control/files/read_fault.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

namespace tarvok {

enum class TFileErrorCode {
    None,
    // reading a drawing (or a block, with InBlock set)
    CannotOpen,      // Subject: the path; Reason: what the system said
    TooLarge,        // Size: the file's bytes, -1 when the size showed only while reading
    CannotRead,      // Reason: what the system said
    NotADrawing,     // Subject: the path; the signature is not a drawing's
    Incomplete,      // the header breaks off; Fault and Offset from the byte reader
    UnknownVersion,  // Subject: the version tag; Offset: where the tag stands
    Damaged,         // the body breaks off; Fault, Offset and the shape being read
    // writing a drawing, a block or an export
    CannotWrite,     // Subject: the path; Reason: the file writer's (Polish where the system's is a known one)
    StreamNotWritten, // Reason: what the system said
    ShapeNotSaved,   // ShapeNo, ShapeClass; Reason: the record writer's
    PictureTooLarge, // Width x Height: the picture's pixels
    JpegNotMade,     // Reason: the codec's
    // inserting a block (the reading codes above, with InBlock, say why it did not read)
    BlockCannotOpen, // Subject: the path; Reason: what the system said
    BlockTooLarge,   // Size: the file's bytes, -1 when the size showed only while reading
    BlockCannotRead, // Reason: what the system said
    BlockNotADrawing,
    DrawingBusy,
    NoLayer,
    NoShapeIds,
    ShapeNotCopied,  // a shape of the block could not be added
    // importing a DXF file (CannotOpen for one that does not open)
    DxfTooLarge,     // Size: the file's bytes
    DxfCannotRead,
    DxfEmpty,
    DxfBinary,
    DxfLineTooLong,  // Line; Size: the longest line allowed, in bytes
    DxfGroupCodeNotNumber, // Line; Subject: the group-code line
    DxfEndsInGroup,  // Line
    DxfEndsInPolyline, // Line
    DxfNoSeqEnd,     // Line: where the POLYLINE's vertices end without SEQEND
    DxfEndsBeforeEof, // Line
    DxfNothingToImport,
    DxfNotImported,  // Reason: why the drawing refused the shapes
};
// How many codes there are, None among them.
constexpr int kFileErrorCodes = int(TFileErrorCode::DxfNotImported) + 1;

struct TFileError {
    TFileError() = default;
    explicit TFileError(TFileErrorCode ACode, QString ASubject = QString(), QString AReason = QString(),
                        int64_t AOffset = -1)
        : Code(ACode), Offset(AOffset), Subject(std::move(ASubject)), Reason(std::move(AReason))
    {
    }
    // A byte reader's fault at its offset.
    static TFileError Read(TFileErrorCode ACode, const TReadFault& AFault, int64_t AOffset)
    {
        TFileError e(ACode, QString(), QString(), AOffset);
        e.Fault = AFault;
        return e;
    }
    // A DXF failure at a line of the file.
    static TFileError AtLine(TFileErrorCode ACode, int64_t ALine, QString ASubject = QString())
    {
        TFileError e(ACode, std::move(ASubject));
        e.Line = ALine;
        return e;
    }

    TFileErrorCode Code = TFileErrorCode::None;
    int64_t Offset = -1;   // the byte of the file the reading stopped at; -1 none
    QString Subject;
    QString Reason;
    TReadFault Fault;
    int64_t Size = -1;
    int64_t Width = -1;
    int64_t Height = -1;
    int64_t Line = -1;     // the DXF file's line, from 1
    int ShapeNo = -1;      // the shape being read or written; -1 none
    QString ShapeClass;
    // The failure came up reading a block that was to be inserted.
    bool InBlock = false;

    explicit operator bool() const { return Code != TFileErrorCode::None; }
    // The engine's sentence for it; empty for None.
    QString Text() const;
};

// Writes the whole file through a temporary one (see platform/sys/file_writer.h); false,
// with CannotWrite in error, leaves an old file as it was.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, TFileError& error);

// One kind of mend a drawing load made to a file it read to the end: how many, and the
// first cases in words (offsets and numbers, for the curious).
struct TFileRepair {
    enum TKind { CurrentLayer, ShapeIds, Relations, PenWidths };
    TKind Kind = CurrentLayer;
    int Count = 0;
    QStringList Details;
};

} // namespace tarvok
