/*
 * Finds the program's and the user's folders through Qt, chooses where files kept beside the
 * program go, and joins and trims paths. ProgramFilesDir ties the folder functions together: it
 * tries the program's folder and turns to the user's data folder only when that one can't be
 * written. The program's own paths need a QCoreApplication object to exist first.
 */
#include "platform/sys/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvok {

QString ExecutableDir()
{
    return QCoreApplication::applicationDirPath();
}

QString ExecutablePath()
{
    return QCoreApplication::applicationFilePath();
}

QString UserDataDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

QString DocumentsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString UserCacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

bool EnsurePrivateDir(const QString& dir, QString& error)
{
    const QFileInfo info(dir);
    // The link test is separate because exists() and isDir() look at a link's target: a link to a
    // folder would pass as a folder.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        error = QStringLiteral("%1 nie jest folderem").arg(dir);
        return false;
    }
    if (!info.exists() && !QDir().mkpath(dir)) {
        error = QStringLiteral("nie można utworzyć folderu %1").arg(dir);
        return false;
    }
    // This also runs for a folder that was there before, so wider access is narrowed.
    if (!QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        error = QStringLiteral("nie można zastrzec folderu %1 dla właściciela").arg(dir);
        return false;
    }
    return true;
}

bool IsWritableDir(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

QString ChooseProgramFilesDir(const QString& exeDir, const QString& dataDir)
{
    // With no data folder to turn to, exeDir is the answer even when it is read-only.
    if (IsWritableDir(exeDir) || dataDir.isEmpty())
        return exeDir;
    return dataDir;
}

QString ProgramFilesDir()
{
    const QString exeDir = ExecutableDir();
    // Checked before UserDataDir is called, because that call creates the folder.
    if (IsWritableDir(exeDir))
        return exeDir;
    return ChooseProgramFilesDir(exeDir, UserDataDir());
}

QString JoinPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
    // cleanPath folds the dots: "/a/b" with "../c" gives "/a/c". An absolute name is returned
    // without dir.
    return QDir::cleanPath(QDir(dir).filePath(name));
}

QString WithTrailingSeparator(const QString& dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

QString WithoutTrailingSeparator(const QString& dir)
{
    if (dir.size() <= 1)
        return dir;
    const QChar last = dir.back();
    if (last != QLatin1Char('/') && last != QLatin1Char('\\'))
        return dir;
    // "C:\" and "/" stay roots.
    if (dir.size() == 3 && dir.at(1) == QLatin1Char(':'))
        return dir;
    return dir.left(dir.size() - 1);
}

} // namespace tarvok
