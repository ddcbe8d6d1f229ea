// The drawing control's file operations: the signature check, loading from a file, a
// stream or bytes, and saving. Saves are atomic (a temporary file renamed over the old
// one), so a failed save never leaves a truncated drawing behind.
#include "engine/control/files/byte_stream.h"
#include "engine/control/mycad.h"
#include "engine/control/files/tvd_format.h"
#include "platform/sys/file_writer.h"
#include "platform/sys/huge_pages.h"

#include <QFile>

namespace tarvok {

namespace {
// The temporary file of a save as the writer's sink.
class TSaveFileSink final : public TByteSink {
public:
    explicit TSaveFileSink(TFileWriter& AFile) : FFile(AFile) {}
    bool Put(const char* AData, size_t ASize) override { return FFile.Write(AData, qsizetype(ASize)); }

private:
    TFileWriter& FFile;
};

// Larger inputs are refused before they are read into memory.
constexpr qint64 kMaxDrawingBytes = qint64(1) << 31;

bool hasSignature(const char* data, size_t size)
{
    if (size < size_t(kTvdSignatureBytes))
        return false;
    TByteReader r(data, size_t(kTvdSignatureBytes));
    return r.FixedText("signature", kTvdSignatureBytes) == QLatin1String(kTvdSignature);
}

bool readAllBounded(QIODevice& device, QByteArray& data, TFileError& error)
{
    if (!device.isSequential() && device.size() > kMaxDrawingBytes) {
        error = TFileError(TFileErrorCode::TooLarge);
        error.Size = device.size();
        return false;
    }
    data.clear();
    // A file of known size is read straight into one buffer of that size: no growing
    // copies, and each page of it is touched once.
    if (!device.isSequential()) {
        const qint64 expected = device.size() - device.pos();
        if (expected > 0) {
            data.resize(qsizetype(expected));
            AdviseHugePages(data.data(), size_t(expected));
            qint64 got = 0;
            while (got < expected) {
                const qint64 n = device.read(data.data() + got, expected - got);
                if (n < 0) {
                    error = TFileError(TFileErrorCode::CannotRead, QString(), device.errorString());
                    return false;
                }
                if (n == 0)
                    break;
                got += n;
            }
            // A file that shrank meanwhile gives what it has; one that grew, the rest below.
            data.resize(qsizetype(got));
            if (got < expected)
                return true;
        }
    }
    char chunk[1 << 16];
    for (;;) {
        const qint64 n = device.read(chunk, sizeof chunk);
        if (n < 0) {
            error = TFileError(TFileErrorCode::CannotRead, QString(), device.errorString());
            return false;
        }
        if (n == 0 && (device.atEnd() || !device.waitForReadyRead(0)))
            break;
        if (data.size() + n > kMaxDrawingBytes) {
            error = TFileError(TFileErrorCode::TooLarge);
            return false;
        }
        data.append(chunk, qsizetype(n));
    }
    return true;
}

} // namespace

// Whether the file begins with the drawing signature; false also for a file that
// cannot be opened or is shorter than the signature.
bool TMyCAD::IsVEXAFile(const QString& AFileName) const
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kTvdSignatureBytes);
    return hasSignature(head.constData(), size_t(head.size()));
}

bool TDrawingFile::Load(TMyCAD& cad, const char* data, size_t size, bool mayGiveBack)
{
    TStagedDrawing stage(&cad);
    const bool whole = Read(stage, data, size, mayGiveBack);
    Adopt(cad, stage);
    cad.FFileFailure = stage.Error;
    cad.FFileWarnings = std::move(stage.Repairs);
    return whole;
}

bool TMyCAD::fileFailed(TFileError AError)
{
    FFileFailure = std::move(AError);
    return false;
}

// False, leaving the drawing untouched, when the signature or the version tag is not
// a drawing's. A load that fails later keeps what was read whole, consistent.
bool TMyCAD::LoadFromFile(const QString& AFileName)
{
    FFileWarnings.clear();
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailed(TFileError(TFileErrorCode::CannotOpen, AFileName, file.errorString()));
    QByteArray data;
    TFileError error;
    if (!readAllBounded(file, data, error))
        return fileFailed(error);
    if (!hasSignature(data.constData(), size_t(data.size())))
        return fileFailed(TFileError(TFileErrorCode::NotADrawing, AFileName));
    // The buffer is ours alone and goes when the drawing is read.
    return TDrawingFile::Load(*this, data.constData(), size_t(data.size()), true);
}

// A whole drawing from the start of the stream, or from the bytes.
bool TMyCAD::LoadFromStream(QIODevice& AStream)
{
    FFileWarnings.clear();
    if (!AStream.isSequential() && !AStream.seek(0))
        return fileFailed(TFileError(TFileErrorCode::CannotRead, QString(), AStream.errorString()));
    QByteArray data;
    TFileError error;
    if (!readAllBounded(AStream, data, error))
        return fileFailed(error);
    return TDrawingFile::Load(*this, data.constData(), size_t(data.size()), true);
}

bool TMyCAD::LoadFromStream(const QByteArray& AData)
{
    FFileWarnings.clear();
    return TDrawingFile::Load(*this, AData.constData(), size_t(AData.size()));
}

// The whole drawing at the stream's position, or appended to the bytes.
bool TMyCAD::SaveToStream(QByteArray& AData)
{
    FFileFailure = TFileError();
    return TDrawingFile::Save(*this, AData, FFileFailure);
}

bool TMyCAD::SaveToStream(QIODevice& AStream)
{
    QByteArray bytes;
    if (!SaveToStream(bytes))
        return false;
    if (AStream.write(bytes) != bytes.size()) {
        return fileFailed(TFileError(TFileErrorCode::StreamNotWritten, QString(), AStream.errorString()));
    }
    return true;
}

// Written through a temporary file that replaces the old one only once complete, so
// a failed save leaves the old file as it was; Global_Changed is cleared only then.
bool TMyCAD::SaveToFile(const QString& AFileName)
{
    if (!SaveToFileold(AFileName))
        return false;
    Global_Changed = false;
    return true;
}

// The same, leaving Global_Changed as it is. The records go to the temporary file a chunk
// at a time as they are written, so a large drawing is never held whole a second time.
bool TMyCAD::SaveToFileold(const QString& AFileName)
{
    FFileFailure = TFileError();
    TFileWriter file(AFileName);
    const auto notWritten = [&] {
        return fileFailed(TFileError(TFileErrorCode::CannotWrite, AFileName, file.Reason()));
    };
    if (!file.Open())
        return notWritten();
    TSaveFileSink sink(file);
    TByteWriter w(sink);
    if (!TDrawingFile::Save(*this, w, FFileFailure))
        return FFileFailure ? false : notWritten();
    if (!w.Flush() || !file.Commit())
        return notWritten();
    return true;
}

} // namespace tarvok
