#include "platform/sys/file_writer.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <iterator>
#include <limits>
#include <system_error>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace tarvok {

namespace {

struct TReasonText {
    int Code;
    const char* Text;
};

// The system's own words for these are English on Linux; a user reads them in Polish.
constexpr TReasonText kReasons[] = {
    {ENOSPC, "brak miejsca na dysku"},
    {EDQUOT, "przekroczony przydział miejsca na dysku"},
    {EACCES, "brak uprawnień"},
    {EPERM, "operacja niedozwolona"},
    {EROFS, "system plików jest tylko do odczytu"},
    {EIO, "błąd wejścia/wyjścia"},
    {ENOENT, "folder lub plik nie istnieje"},
    {EISDIR, "to jest folder"},
    {ENOTDIR, "część ścieżki nie jest folderem"},
    {EFBIG, "plik jest za duży"},
    {ENAMETOOLONG, "nazwa pliku jest za długa"},
    {EBUSY, "plik jest zajęty"},
};

// When the temporary cannot be made, the save's own message names no system reason ("the
// existing file is not writable"): ask the system whether the file, or else its folder,
// can be written, which gives one.
QString OpenFailureReason(const QString& fileName)
{
    const QFileInfo info(fileName);
    // Qt says this one in words of its own, which no system reason matches.
    if (info.isDir())
        return qt_error_string(EISDIR);
#ifdef Q_OS_UNIX
    const QString probe = info.exists() ? info.absoluteFilePath() : info.absolutePath();
    if (::access(QFile::encodeName(probe).constData(), W_OK) != 0)
        return qt_error_string(errno);
#else
    Q_UNUSED(fileName);
#endif
    return QString();
}

} // namespace

QString FileErrorReason(const QString& systemReason)
{
    for (const TReasonText& r : kReasons)
        if (systemReason == qt_error_string(r.Code))
            return QString::fromUtf8(r.Text);
    return systemReason.isEmpty() ? QStringLiteral("nieznany błąd") : systemReason;
}

TFileWriter::TFileWriter(const QString& fileName)
    : FFileName(fileName), FFile(fileName)
{
}

TFileWriter::~TFileWriter()
{
    if (FFile.isOpen())
        FFile.cancelWriting();
}

bool TFileWriter::Fail(const QString& systemReason)
{
    if (FError.isEmpty()) {
        FReason = FileErrorReason(systemReason.isEmpty() ? FFile.errorString() : systemReason);
        FError = QStringLiteral("Nie można zapisać pliku \"%1\": %2.").arg(QDir::toNativeSeparators(FFileName), FReason);
    }
    if (FFile.isOpen())
        FFile.cancelWriting();
    return false;
}

bool TFileWriter::Open()
{
    FError.clear();
    FReason.clear();
    // Unbuffered: a failure inside the device's own buffer loses its reason, and commit()
    // does not notice it. This writer gathers small writes itself.
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(OpenFailureReason(FFileName));
    return true;
}

bool TFileWriter::Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }

bool TFileWriter::Write(const char* data, qsizetype size)
{
    if (!FError.isEmpty() || !FFile.isOpen())
        return false;
    if (FPending.isEmpty() && size >= kChunkBytes)
        return WriteOut(data, size);
    FPending.append(data, size);
    return FPending.size() < kChunkBytes || WritePending();
}

bool TFileWriter::WritePending()
{
    const bool ok = WriteOut(FPending.constData(), FPending.size());
    FPending.clear();
    return ok;
}

bool TFileWriter::WriteOut(const char* data, qsizetype size)
{
    // A write that fills the disk returns what fitted and no error; the next one says why.
    for (qsizetype done = 0; done < size;) {
        const qint64 n = FFile.write(data + done, size - done);
        if (n <= 0)
            return Fail();
        done += qsizetype(n);
    }
    FWritten += size;
    StartWriteBack();
    return true;
}

void TFileWriter::StartWriteBack()
{
#ifdef Q_OS_LINUX
    // The sync before the rename would otherwise wait for every byte of a large file at
    // once: the disk is set to work on what is written while the rest is being made. Only
    // a hint; the sync still makes sure of it all.
    if (FWritten - FWriteBackFrom < kWriteBackBytes)
        return;
    if (::sync_file_range(FFile.handle(), FWriteBackFrom, FWritten - FWriteBackFrom, SYNC_FILE_RANGE_WRITE) == 0)
        FWriteBackFrom = FWritten;
    else
        FWriteBackFrom = std::numeric_limits<qint64>::max() / 2;   // not on this file system
#endif
}

namespace {

#ifdef Q_OS_UNIX
// Smaller files are freed in no time.
constexpr off_t kHeldFileBytes = off_t(8) << 20;

// The file a save replaces, held open across the rename: the system frees a replaced file's
// blocks before the rename returns, which for a large drawing is a good part of the save;
// held, they are freed when it is closed, on a thread of its own. -1 when there is none.
int holdReplacedFile(const QString& fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kHeldFileBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void releaseReplacedFile(int fd)
{
    if (fd < 0)
        return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}
#endif

} // namespace

void TFileWriter::Cancel()
{
    if (!FFile.isOpen())
        return;
    FFile.cancelWriting();
    FFile.commit(); // with writing cancelled this only removes the temporary file
}

bool TFileWriter::Commit()
{
    if (!FError.isEmpty() || !FFile.isOpen() || !WritePending())
        return false;
    // The device is unbuffered, so every failure was seen above; the checks stay because
    // commit() renames whatever a failed flush left (a short or empty file) over the target.
    if (!FFile.flush() || FFile.error() != QFileDevice::NoError)
        return Fail();
#ifdef Q_OS_UNIX
    const int replaced = holdReplacedFile(FFileName);
    const bool committed = FFile.commit();
    releaseReplacedFile(replaced);
    if (!committed)
        return Fail();
#else
    if (!FFile.commit())
        return Fail();
#endif
    return true;
}

namespace {

// The whole file in one go; on failure the writer's message (or its reason alone) in out.
bool writeWhole(const QString& fileName, const QByteArray& bytes, QString& out, const QString& (TFileWriter::*said)() const)
{
    TFileWriter writer(fileName);
    if (writer.Open() && writer.Write(bytes) && writer.Commit())
        return true;
    out = (writer.*said)();
    return false;
}

} // namespace

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error)
{
    return writeWhole(fileName, bytes, error, &TFileWriter::Error);
}

bool WriteFileGivingReason(const QString& fileName, const QByteArray& bytes, QString& reason)
{
    return writeWhole(fileName, bytes, reason, &TFileWriter::Reason);
}

} // namespace tarvok
