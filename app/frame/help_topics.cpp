#include "app/frame/help_topics.h"

#include "app/frame/app_title.h"
#include "app/frame/startup.h"
#include "platform/ui/prompter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tarvok {

void ShowHelpTopic(QWidget* parent, int topic)
{
    const QString file = ApplicationHelpFile();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        CurrentPrompter().Inform(parent, ApplicationTitle(),
                                 QStringLiteral("Pomoc nie jest dostępna: brak pliku pomocy%1 (temat %2).")
                                     .arg(file.isEmpty() ? QString() : QStringLiteral(" ") + file)
                                     .arg(topic));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        CurrentPrompter().Inform(parent, ApplicationTitle(),
                                 QStringLiteral("Nie można otworzyć pliku pomocy %1 (temat %2).").arg(file).arg(topic));
}

} // namespace tarvok
