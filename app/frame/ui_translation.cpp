/*
 * Looks for Qt's Polish catalogue in two folders and installs it through a named QTranslator that
 * belongs to the application.
 */
#include "app/frame/ui_translation.h"

#include "platform/sys/paths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarvok {

bool InstallPolishTranslation()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator*>(QStringLiteral("PolishQtTranslation")))
        return true;
    auto* translator = new QTranslator(app);
    // Later calls find the translator by this name and stop early; the application as parent keeps
    // it alive while it is in use.
    translator->setObjectName(QStringLiteral("PolishQtTranslation"));
    // Qt's own folder first; a copy beside the program serves an installation that ships
    // its own Qt.
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               JoinPath(ExecutableDir(), QStringLiteral("translations"))};
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_pl"), folder) && QCoreApplication::installTranslator(translator))
            return true;
    }
    qWarning() << "Qt's Polish translation (qtbase_pl.qm) was not found; standard dialogs stay in English";
    // Left in place, it would be found by the next call, which would then report success with
    // nothing installed.
    delete translator;
    return false;
}

} // namespace tarvok
