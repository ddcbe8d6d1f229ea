// Why a drawing file could not be read, as data: what kind of failure, where in the file
// and about what. The engine's English sentence is made from it (Text), and the
// application makes its own words from the same fields, never from the sentence. Also
// what a load that read the file whole had to mend in it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

namespace tarvok {

enum class TFileErrorCode {
    None,
    CannotOpen,      // Subject: the path; Reason: what the system said
    TooLarge,        // Size: the file's bytes, -1 when the size showed only while reading
    CannotRead,      // Reason: what the system said
    NotADrawing,     // Subject: the path; the signature is not a drawing's
    Incomplete,      // the header breaks off; Reason and Offset from the byte reader
    UnknownVersion,  // Subject: the version tag; Offset: where the tag stands
    Damaged,         // the body breaks off; Reason, Offset and the shape being read
};

struct TFileError {
    TFileError() = default;
    explicit TFileError(TFileErrorCode ACode, QString ASubject = QString(), QString AReason = QString(),
                        int64_t AOffset = -1)
        : Code(ACode), Offset(AOffset), Subject(std::move(ASubject)), Reason(std::move(AReason))
    {
    }

    TFileErrorCode Code = TFileErrorCode::None;
    int64_t Offset = -1;   // the byte of the file the reading stopped at; -1 none
    QString Subject;
    QString Reason;
    int64_t Size = -1;
    int ShapeNo = -1;      // the shape being read when the body broke off; -1 none
    QString ShapeClass;

    explicit operator bool() const { return Code != TFileErrorCode::None; }
    // The engine's sentence for it; empty for None.
    QString Text() const;
};

// One kind of mend a drawing load made to a file it read to the end: how many, and the
// first cases in words (offsets and numbers, for the curious).
struct TFileRepair {
    enum TKind { CurrentLayer, ShapeIds, Relations, PenWidths };
    TKind Kind = CurrentLayer;
    int Count = 0;
    QStringList Details;
};

} // namespace tarvok
