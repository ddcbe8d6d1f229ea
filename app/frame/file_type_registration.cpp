/*
 * Writes the two files that tie the drawing extension to the editor on a freedesktop desktop.
 * RegisterDrawingFileType stops early when the type is known; otherwise it writes the MIME
 * package, has the database rebuilt, and then writes the desktop entry. Both files use
 * kDrawingMimeType, and that shared name is what links the extension to the program.
 */
#include "app/frame/file_type_registration.h"

#include "app/frame/app_title.h"
#include "platform/sys/file_writer.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace tarvok {

namespace {

bool WriteText(const QString& path, const QByteArray& text)
{
    // The subfolders may not exist yet in a new data folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString why;
    return WriteFileAtomically(path, text, why);
}

QByteArray XmlEscaped(const QString& s)
{
    // Characters such as "&" and "<" in the title would otherwise break the XML.
    return s.toHtmlEscaped().toUtf8();
}

QByteArray MimePackage()
{
    const QString comment = QStringLiteral("Rysunek programu ") + ApplicationTitle();
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"") +
           kDrawingMimeType +
           "\">\n"
           "    <comment>" +
           XmlEscaped(comment) +
           "</comment>\n"
           "    <glob pattern=\"*.tvd\" case-sensitive=\"true\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

QByteArray DesktopEntry(const QString& executablePath)
{
    // "%f" stands for the path of one file to open. NoDisplay keeps the entry out of the menus
    // while it still serves the type.
    return QByteArray("[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=") +
           ApplicationTitle().toUtf8() +
           "\n"
           "Comment=" +
           QString(QStringLiteral("Rysunek programu ") + ApplicationTitle()).toUtf8() +
           "\n"
           "Exec=" +
           DesktopExecArgument(executablePath).toUtf8() +
           " %f\n"
           "MimeType=" +
           kDrawingMimeType +
           ";\n"
           "Terminal=false\n"
           "NoDisplay=true\n";
}

// The database is rebuilt by the desktop's own tool when it is there; without it the
// package file is still picked up by the next rebuild.
void RefreshMimeDatabase(const QString& dataHome)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        return;
    QProcess p;
    // The arguments go as a list without a shell, so a folder name with spaces needs no quoting.
    p.start(tool, {JoinPath(dataHome, QStringLiteral("mime"))});
    // Blocks the caller for at most ten seconds; the result of the tool is not looked at.
    p.waitForFinished(10000);
}

} // namespace

TFileTypePaths FileTypePaths(const QString& dataHome)
{
    return {JoinPath(dataHome, QStringLiteral("mime/packages/tarvokdraw.xml")),
            JoinPath(dataHome, QStringLiteral("applications/tarvokdraw.desktop"))};
}

bool IsDrawingTypeRegistered(const QString& dataHome)
{
    // The package file is checked first because the database may not have been rebuilt since it
    // was written.
    if (QFileInfo::exists(FileTypePaths(dataHome).MimePackage))
        return true;
    // Matching by extension needs only the name, so "x.tvd" does not have to exist. An unknown
    // extension yields the default type, which counts as not registered.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.tvd"), QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault();
}

bool RegisterDrawingFileType(const QString& dataHome, const QString& executablePath)
{
    if (dataHome.isEmpty() || IsDrawingTypeRegistered(dataHome))
        return false;
    const TFileTypePaths paths = FileTypePaths(dataHome);
    bool wrote = false;
    // The rebuild makes sense only after a new package is in place. The desktop entry below is
    // tried even if this write fails.
    if (WriteText(paths.MimePackage, MimePackage())) {
        wrote = true;
        RefreshMimeDatabase(dataHome);
    }
    if (WriteText(paths.DesktopEntry, DesktopEntry(executablePath)))
        wrote = true;
    return wrote;
}

QString DesktopExecArgument(const QString& argument)
{
    // Two levels of escaping: inside the double quotes '"', '`', '$' and '\' take a
    // backslash; then the value's own string rule doubles every backslash and turns a line
    // break into "\n". A literal '%' is written twice.
    QString quoted;
    // This pass must come first, because the next one doubles the backslashes it adds. For
    // example, a$b becomes a\$b here and a\\$b below, and a single backslash ends up as four.
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // The outer quotes are added outside both passes, so they are not escaped themselves.
    QString out = QStringLiteral("\"");
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('%'))
            out += QStringLiteral("%%");
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace tarvok
