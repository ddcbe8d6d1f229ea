// The record walk both metafile players share. Every record is checked against the bytes
// left before it is touched, then copied into a zeroed, word-aligned buffer of its own with
// spare bytes behind it, so a handler that reads a damaged record's fields past its declared
// size reads zeros instead of the next record or beyond the data.
#pragma once

#include "platform/gdi/metafile_dc.h"
#include "platform/gdi/metafile_styles.h"
#include "platform/gdi/picture_error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace tarvok::metafile {

// `recordBytes(p)` gives the size the record at p declares (p has at least `headerBytes`
// bytes), or nullopt when that size is impossible. `play(record, bytes)` draws one record
// and returns false at the end record. The walk stops with an error on a cut or damaged
// record, or when the drawing has used up the objects it may make.
template <class RecordBytes, class Play>
bool WalkMetafileRecords(const QByteArray& data, size_t off, size_t end, size_t headerBytes, size_t spare,
                         TMetafileDc& dc, RecordBytes recordBytes, Play play, TPictureError* error)
{
    std::vector<uint32_t> buffer;
    while (true) {
        if (end < off || end - off < headerBytes) {
            SetPictureError(error, TPictureError::AtOffset(TPictureErrorCode::MetafileTruncated, int64_t(off), true));
            return false;
        }
        const char* p = data.constData() + off;
        const std::optional<uint64_t> bytes = recordBytes(p);
        if (!bytes || *bytes < headerBytes) {
            SetPictureError(error, TPictureError::AtOffset(TPictureErrorCode::MetafileRecordDamaged, int64_t(off)));
            return false;
        }
        if (*bytes > end - off) {
            SetPictureError(error, TPictureError::AtOffset(TPictureErrorCode::MetafileTruncated, int64_t(off)));
            return false;
        }
        buffer.assign(size_t((*bytes + spare + 3) / 4), 0);
        std::memcpy(buffer.data(), p, size_t(*bytes));
        off += size_t(*bytes);
        if (!play(reinterpret_cast<const char*>(buffer.data()), size_t(*bytes)))
            break;
        if (dc.Exhausted()) {
            SetPictureError(error, TPictureError(TPictureErrorCode::MetafileTooComplex));
            return false;
        }
    }
    return true;
}

} // namespace tarvok::metafile
