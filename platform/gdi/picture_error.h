// Why a picture could not be read, as a code with its values, never as a sentence to parse:
// the window words each code in Polish, and Text() gives the engine's own sentence for logs
// and tests.
#pragma once

#include <QString>
#include <cstdint>

namespace tarvok {

enum class TPictureErrorCode : uint8_t {
    None,
    FileEmpty,
    NotAPicture,             // none of the kinds the readers know
    UnsupportedType,         // FileName: its ending is none the loader offers to the readers
    FileTooLarge,            // FileName
    CannotOpen,              // FileName; Detail: the system's reason
    TooLarge,                // Width x Height
    TooLargeToHold,          // no size known: the bitmap could not take the picture
    TooLargeForRunLength,    // Width x Height: more pixels left unpainted than allowed
    JpegTooLarge,            // Width: the pixel cap
    MetafileTooLarge,        // Width x Height
    NoMemory,
    BmpTruncated,
    BmpHeaderDamaged,
    JpegTooShort,
    JpegTruncated,
    JpegCorrupt,             // Detail: the codec's reason
    NotEnhancedMetafile,
    NotWindowsMetafile,
    MetafileHeaderDamaged,
    MetafileNoSize,
    MetafileTruncated,       // Offset; AtEnd: no end record
    MetafileRecordDamaged,   // Offset
    MetafileTooComplex,
    Unreadable,              // the image library found the data invalid; Detail: its reason
    LibraryFailed,           // any other failure of the image library; Detail: its reason
};

struct TPictureError {
    TPictureErrorCode Code = TPictureErrorCode::None;
    int64_t Width = 0;
    int64_t Height = 0;
    int64_t Offset = -1;
    bool AtEnd = false;
    QString Detail;
    // The file the loader read, named in the sentence; empty for data read from memory.
    QString FileName;

    TPictureError() = default;
    explicit TPictureError(TPictureErrorCode ACode, int64_t AWidth = 0, int64_t AHeight = 0)
        : Code(ACode), Width(AWidth), Height(AHeight)
    {
    }
    static TPictureError WithDetail(TPictureErrorCode ACode, const QString& ADetail);
    static TPictureError AtOffset(TPictureErrorCode ACode, int64_t AOffset, bool AAtEnd = false);

    bool IsNone() const { return Code == TPictureErrorCode::None; }
    // The engine's English sentence; empty for none.
    QString Text() const;
};

// Sets *AError when there is one to set.
inline void SetPictureError(TPictureError* AError, const TPictureError& AValue)
{
    if (AError)
        *AError = AValue;
}

} // namespace tarvok
