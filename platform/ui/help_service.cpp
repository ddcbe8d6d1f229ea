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
    static QString path;
    return path;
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
    const QString path = HelpFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        CurrentPrompter().Inform(parent, caption,
                                 QStringLiteral("Pomoc nie jest dostępna: nie znaleziono pliku pomocy %1.")
                                     .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!CurrentUrlOpener().OpenUrl(QUrl::fromLocalFile(path)))
        CurrentPrompter().ShowError(parent, caption,
                                    QStringLiteral("Nie można otworzyć pliku pomocy %1: na tym pulpicie nie ma programu do "
                                                   "jego wyświetlania.")
                                        .arg(QDir::toNativeSeparators(path)));
}

void ShowHelpTopic(QWidget* parent, const QString& caption, int /*topic*/)
{
    ShowHelpContents(parent, caption);
}

} // namespace tarvok
