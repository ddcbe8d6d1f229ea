// A settings object over a private INI file and an in-memory secret store.
#pragma once

#include "app/frame/settings.h"
#include "platform/sys/memory_secret_store.h"
#include "platform/sys/settings_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tarvok::testing {

class SettingsFixture {
public:
    SettingsFixture() : Ini(Dir.filePath("settings.ini")) {}

    TSettingsContext Context() const
    {
        return {QStringLiteral("/opt/tarvok"), QString(), QDate(2024, 3, 5)};
    }

    // A fresh store and settings object over the same file, as at the next start.
    std::unique_ptr<TSettings> Load()
    {
        Store = std::make_unique<TSettingsStore>(Ini);
        auto s = std::make_unique<TSettings>(*Store, Secrets, Context());
        s->LoadFromRegistry();
        return s;
    }

    // Writes the INI file by hand, as a user or another program would leave it.
    void WriteIni(const QByteArray& text)
    {
        QFile f(Ini);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }

    QByteArray IniText() const
    {
        QFile f(Ini);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QTemporaryDir Dir;
    QString Ini;
    TMemorySecretStore Secrets;
    std::unique_ptr<TSettingsStore> Store;
};

} // namespace tarvok::testing
