/*
 * Keeps one help file path for the process and opens it through the current URL opener. Contents
 * and topic requests share OpenHelpFile, where the topic number changes only the wording of the
 * messages; failures go to the current prompter.
 */
#include "platform/ui/help_service.h"

#include "platform/ui/prompter.h"
#include "platform/ui/url_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tarvok {

namespace {

QString& HelpFile()
{
    // A local static is built on first use, so the path can be set or read at any point of
    // start-up.
    static QString path;
    return path;
}

// topic: 0 for the table of contents.
void OpenHelpFile(QWidget* parent, const QString& caption, int topic)
{
    const QString path = HelpFile();
    const QString asked = topic > 0 ? QStringLiteral(" (temat %1)").arg(topic) : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // The two-argument arg() fills both places in one pass, so a "%2" inside the path stays as
        // it is. For topic 12 the path is followed by " (temat 12)".
        CurrentPrompter().Inform(parent, caption,
                                 QStringLiteral("Pomoc nie jest dostępna: brak pliku pomocy %1%2.")
                                     .arg(QDir::toNativeSeparators(path), asked));
        return;
    }
    if (!CurrentUrlOpener().OpenUrl(QUrl::fromLocalFile(path)))
        CurrentPrompter().ShowError(parent, caption,
                                    QStringLiteral("Nie można otworzyć pliku pomocy %1%2: na tym pulpicie nie ma programu "
                                                   "do jego wyświetlania.")
                                        .arg(QDir::toNativeSeparators(path), asked));
}

} // namespace

void SetApplicationHelpFile(const QString& path)
{
    HelpFile() = path;
}

QString ApplicationHelpFile()
{
    return HelpFile();
}

void ShowHelpContents(QWidget* parent, const QString& caption)
{
    OpenHelpFile(parent, caption, 0);
}

void ShowHelpTopic(QWidget* parent, const QString& caption, int topic)
{
    OpenHelpFile(parent, caption, topic);
}

} // namespace tarvok
