// A real main window whose update check and remote help talk to the tests' own HTTPS
// server, start programs through a recording starter and ask a scripted prompter.
#pragma once

#include "https_test_server.h"
#include "test_keys.h"

#include "app/frame/main_form.h"
#include "platform/sys/memory_secret_store.h"
#include "platform/sys/process_starter.h"
#include "platform/ui/prompter.h"
#include "platform/ui/url_opener.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tarvok::testing {

class TRecordingStarter : public TProcessStarter {
public:
    struct TCall {
        QString Program;
        QStringList Arguments;
        QByteArray Content; // of the program file when it was started
    };
    std::vector<TCall> Detached;
    std::vector<TCall> Started;
    // Start runs this program (with the arguments given) in place of the one asked for;
    // empty: nothing runs.
    QString Substitute;

    bool StartDetached(const QString& program, const QStringList& arguments, const QString&, QString&) override
    {
        QFile file(program);
        file.open(QIODevice::ReadOnly);
        Detached.push_back({program, arguments, file.readAll()});
        return true;
    }
    void Start(QProcess& process, const QString& program, const QStringList& arguments) override
    {
        Started.push_back({program, arguments, {}});
        if (!Substitute.isEmpty())
            TSystemProcessStarter().Start(process, Substitute, arguments);
    }
};

class TRecordingOpener : public TUrlOpener {
public:
    QList<QUrl> Opened;
    bool Succeeds = true;
    bool OpenUrl(const QUrl& url) override
    {
        Opened << url;
        return Succeeds;
    }
};

// Runs the event loop until done() holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

class OnlineFixture : public ::testing::Test {
protected:
    OnlineFixture()
    {
        SetCurrentPrompter(&Prompter);
        SetCurrentUrlOpener(&Opener);
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }
    ~OnlineFixture() override
    {
        SetCurrentPrompter(nullptr);
        SetCurrentUrlOpener(nullptr);
        QLocale::setDefault(FLocale);
    }

    QString CacheDir() const { return Dir.filePath(QStringLiteral("cache")); }
    QString InstallerPath() const { return CacheDir() + QStringLiteral("/TarvokDrawSetup.run"); }

    TOnlineSetup Online()
    {
        TOnlineSetup online;
        online.VersionUrl = Server.Url(QStringLiteral("/download/lastver.php?soft=TarvokDraw"));
        online.InstallerName = QStringLiteral("TarvokDrawSetup.run");
        online.InstallerUrl = Server.Url(QStringLiteral("/pub/TarvokDrawSetup.run"));
        online.UpdatePublicKeyPem = Key.Public;
        online.WebPage = QUrl(QStringLiteral("https://www.example.org/tarvokdraw"));
        // Time-outs a loaded two-core machine answers well within; a test of a deadline sets
        // its own.
        online.VersionLimits = {5000, 5000, 64 * 1024, 3};
        online.SignatureLimits = online.VersionLimits;
        online.InstallerLimits = {5000, 5000, 256 * 1024, 3};
        online.CacheDir = CacheDir();
        online.Network = &Network;
        online.Starter = Starter;
        return online;
    }

    std::unique_ptr<TMainForm> MakeForm(TOnlineSetup online)
    {
        TMainFormSetup setup;
        setup.Store = std::make_unique<TSettingsStore>(Dir.filePath(QStringLiteral("settings.ini")));
        setup.Secrets = std::make_unique<TMemorySecretStore>();
        setup.Arguments = {QStringLiteral("tarvokdraw")};
        setup.Context = {Dir.path(), QString(), QDate(2024, 3, 5)};
        setup.Online = std::move(online);
        auto form = std::make_unique<TMainForm>(std::move(setup));
        form->resize(1200, 800);
        form->show();
        QApplication::processEvents();
        return form;
    }

    void ServeVersion(const QByteArray& ini)
    {
        Server.Route(QStringLiteral("/download/lastver.php?soft=TarvokDraw"), {THttpsTestServer::Ok(ini)});
    }

    QTemporaryDir Dir;
    THttpsTestServer Server;
    TTrustingNetwork Network{Server.CertificatePem()};
    TPemPair Key = MakeSigningKey();
    TScriptedPrompter Prompter;
    TRecordingOpener Opener;
    std::shared_ptr<TRecordingStarter> Starter = std::make_shared<TRecordingStarter>();

private:
    QLocale FLocale;
};

} // namespace tarvok::testing
