// Every file the editor writes goes through here: the bytes go to a temporary file beside
// the target, every write and the final flush are checked, and only then is the temporary
// renamed over the target. Any failure leaves the old file exactly as it was and gives a
// Polish message naming the path and the reason.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tarvok {

class TFileWriter {
public:
    explicit TFileWriter(const QString& fileName);
    ~TFileWriter(); // an uncommitted file is dropped; the target stays untouched
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    bool Open();
    // Small writes are gathered and written in chunks; false once anything failed.
    bool Write(const QByteArray& bytes);
    bool Write(const char* data, qsizetype size);
    // Writes what is gathered, checks that nothing failed on the way, then renames over
    // the target.
    bool Commit();
    void Cancel();

    const QString& FileName() const { return FFileName; }
    // Empty until something failed.
    const QString& Error() const { return FError; }
    // The reason alone (Polish where the system's is a known one), for a message of the caller's.
    const QString& Reason() const { return FReason; }

private:
    static constexpr qsizetype kChunkBytes = 64 * 1024;
    // How much is written before the disk is asked to start on it.
    static constexpr qint64 kWriteBackBytes = qint64(8) << 20;

    // systemReason: why, when the file's own error string does not say it.
    bool Fail(const QString& systemReason = QString());
    bool WritePending();
    bool WriteOut(const char* data, qsizetype size);
    void StartWriteBack();

    QString FFileName;
    QSaveFile FFile;
    QByteArray FPending;
    qint64 FWritten = 0;
    qint64 FWriteBackFrom = 0;
    QString FError;
    QString FReason;
};

// The whole file in one go; on failure returns false with the message in error.
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error);
// The same, with only the reason on failure (as TFileWriter::Reason), for callers that
// word the message themselves.
bool WriteFileGivingReason(const QString& fileName, const QByteArray& bytes, QString& reason);

// The reason a file operation failed, in Polish where the system's reason is a known one.
QString FileErrorReason(const QString& systemReason);

} // namespace tarvok
