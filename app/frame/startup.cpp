#include "app/frame/startup.h"

#include "app/database/database_module.h"
#include "app/frame/app_title.h"
#include "app/frame/ui_translation.h"
#include "platform/sys/file_writer.h"
#include "platform/sys/paths.h"
#include "platform/ui/help_service.h"

#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QPixmap>
#include <QTimer>

#include <optional>

namespace tarvok {

namespace {

// Long enough for the first layout and paint of the main window.
constexpr int kScreenshotDelayMs = 1000;

} // namespace

void InitApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvarion"));
    QCoreApplication::setApplicationName(QStringLiteral("TarvokDraw"));
    // No display name: the platform would add it to every window title, and the main
    // window's title already starts with the program's name.
    InstallPolishTranslation();
    SetApplicationHelpFile(JoinPath(ExecutableDir(), QStringLiteral("tarvokdraw.chm")));
}

TStartupOptions ParseStartupArguments(const QStringList& arguments)
{
    TStartupOptions options;
    options.Arguments = arguments;
    if (arguments.size() >= 3 && arguments.at(1) == QLatin1String("--screenshot")) {
        options.ScreenshotPath = arguments.at(2);
        options.Arguments.remove(1, 2);
    }
    return options;
}

TStartupWindows CreateStartupWindows(TMainFormSetup setup)
{
    TStartupWindows windows;
    windows.MainForm = std::make_unique<TMainForm>(std::move(setup));
    // The database dialog and the data module are made with the main window; connecting at
    // start waits until then.
    windows.MainForm->Database->DataModuleCreate();
    return windows;
}

bool SaveWindowScreenshot(QWidget& widget, const QString& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!widget.grab().save(&buffer, "PNG"))
        return false;
    QString why;
    return WriteFileAtomically(path, png, why);
}

int RunTarvokDraw(int argc, char** argv)
{
    std::optional<QApplication> app;
    if (!QApplication::instance())
        app.emplace(argc, argv);
    InitApplication();

    const TStartupOptions options = ParseStartupArguments(QCoreApplication::arguments());
    TStartupWindows windows = CreateStartupWindows(TMainFormSetup::ForDesktop(options.Arguments));
    TMainForm& form = *windows.MainForm;
    form.resize(1024, 768);
    form.showMaximized();
    // Without a drawing named on the command line the editor starts with a new one.
    if (!form.ActiveCADChild())
        form.OpenDrawingChild(QString(), false);

    if (!options.ScreenshotPath.isEmpty()) {
        QTimer::singleShot(kScreenshotDelayMs, &form, [&form, &options] {
            const bool saved = SaveWindowScreenshot(form, options.ScreenshotPath);
            if (!saved)
                qWarning().noquote() << "Could not save the screenshot to" << options.ScreenshotPath;
            // Ends without the close handlers: a screenshot run stores no settings.
            QCoreApplication::exit(saved ? 0 : 1);
        });
        return QCoreApplication::exec();
    }
    QCoreApplication::exec();
    return 0;
}

} // namespace tarvok
