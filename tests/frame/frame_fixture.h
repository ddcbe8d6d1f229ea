// A main window over a private settings file, an in-memory secret store and a private
// desktop data folder; it records the drawings it is asked to open.
#pragma once

#include "app/frame/main_form.h"
#include "app/panels/layers_panel.h"
#include "app/panels/library_panel.h"
#include "app/panels/param_panel.h"
#include "app/panels/prop_panel.h"
#include "platform/sys/memory_secret_store.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace tarvok::testing {

class TRecordingMainForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    void OpenDrawingChild(const QString& path, bool symbolMode) override { Opened.emplace_back(path, symbolMode); }
    std::vector<std::pair<QString, bool>> Opened;
};

class FrameFixture {
public:
    QString Ini() const { return Dir.filePath("settings.ini"); }
    QString DataHome() const { return Dir.filePath("data"); }

    void WriteIni(const QByteArray& text)
    {
        QFile f(Ini());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }

    QByteArray IniText() const
    {
        QFile f(Ini());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    std::unique_ptr<TRecordingMainForm> MakeForm(QStringList arguments = {QStringLiteral("tarvokdraw")})
    {
        TMainFormSetup setup;
        setup.Store = std::make_unique<TSettingsStore>(Ini());
        auto secrets = std::make_unique<TMemorySecretStore>();
        Secrets = secrets.get();
        setup.Secrets = std::move(secrets);
        setup.Arguments = std::move(arguments);
        setup.ExecutablePath = QStringLiteral("/opt/tarvok/tarvokdraw");
        setup.DesktopDataHome = DataHome();
        setup.Context = {QStringLiteral("/opt/tarvok"), QString(), QDate(2024, 3, 5)};
        auto form = std::make_unique<TRecordingMainForm>(std::move(setup));
        // Wide enough for both dock sites at their standard width beside the drawing area.
        form->resize(1600, 1000);
        return form;
    }

    static void Show(TMainForm& form)
    {
        form.show();
        QApplication::processEvents();
    }

    QTemporaryDir Dir;
    TMemorySecretStore* Secrets = nullptr;
};

} // namespace tarvok::testing
