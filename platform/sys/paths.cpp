#include "platform/sys/paths.h"

#include <QCoreApplication>
#include <QDir>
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

bool IsWritableDir(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

QString ChooseProgramFilesDir(const QString& exeDir, const QString& dataDir)
{
    if (IsWritableDir(exeDir) || dataDir.isEmpty())
        return exeDir;
    return dataDir;
}

QString ProgramFilesDir()
{
    const QString exeDir = ExecutableDir();
    if (IsWritableDir(exeDir))
        return exeDir;
    return ChooseProgramFilesDir(exeDir, UserDataDir());
}

QString JoinPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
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
