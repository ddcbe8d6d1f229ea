/*
 * Decides by name, and for the command line also by a look at the disk, which paths count as
 * drawings.
 */
#include "app/frame/command_line.h"

#include <QFileInfo>

namespace tarvok {

bool HasDrawingExtension(const QString& path)
{
    // The extension starts at the last dot after the last folder delimiter.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "a.b/plan" the dot belongs to the folder, so there is no extension.
    if (dot < 0 || dot < slash)
        return false;
    return path.mid(dot) == QLatin1String(".tvd");
}

QString JoinCommandLine(const QStringList& arguments)
{
    // With the program name alone this gives an empty string.
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString CommandLineDrawing(const QStringList& arguments)
{
    const QString path = JoinCommandLine(arguments);
    if (path.isEmpty() || !HasDrawingExtension(path))
        return QString();
    // A folder may be named "old.tvd" too, so the name alone is not enough.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return QString();
    return path;
}

QStringList DroppedDrawings(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (HasDrawingExtension(path))
            paths << QFileInfo(path).absoluteFilePath();
    }
    return paths;
}

} // namespace tarvok
