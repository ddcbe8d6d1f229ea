// A real main window, shown, over a private settings file and an in-memory secret store in
// the given folder, for tests that work through the editor's own windows.
#pragma once

#include "app/frame/main_form.h"
#include "platform/sys/memory_secret_store.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace tarvok::testing {

inline std::unique_ptr<TMainForm> ShownMainForm(const QTemporaryDir& dir, int width = 1400, int height = 900,
                                                QStringList arguments = {QStringLiteral("tarvokdraw")})
{
    TMainFormSetup setup;
    setup.Store = std::make_unique<TSettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
    setup.Secrets = std::make_unique<TMemorySecretStore>();
    setup.Arguments = std::move(arguments);
    setup.Context = {dir.path(), QString(), QDate(2024, 3, 5)};
    auto form = std::make_unique<TMainForm>(std::move(setup));
    form->resize(width, height);
    form->show();
    QApplication::processEvents();
    return form;
}

} // namespace tarvok::testing
