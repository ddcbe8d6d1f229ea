/*
 * Runs the update command of a real main window against the local HTTPS server, from the version
 * file through the question to the download, the signature check and the start. Routes and the
 * prompter's answers must be set before RunAction, which returns only when the command has ended.
 * The tests then look at the messages shown, the programs handed to the starter, the files left in
 * the cache folder and whether the window is still open. The starter only records detached starts,
 * so no installer really runs.
 */
#include "online_fixture.h"

#include "common/small_disk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

// 102400 + 16 = 102416 bytes, well under the fixture's 256 KiB cap. The different tail makes a
// lost end show when contents are compared.
const QByteArray kInstaller = QByteArray(100 * 1024, 'I') + "end of installer";

class HelpUpdate : public OnlineFixture {
protected:
    // Setting a route again replaces the earlier one, so a loop can call this for each case.
    void ServeInstaller(const QByteArray& installerResponse, const QByteArray& signatureResponse)
    {
        Server.Route(QStringLiteral("/pub/TarvokDrawSetup.run"), {installerResponse});
        Server.Route(QStringLiteral("/pub/TarvokDrawSetup.run.sig"), {signatureResponse});
    }
    QStringList CacheEntries() const
    {
        // Hidden files are listed too, so a partial download under a dot name would also be seen.
        // A folder that does not exist gives an empty list.
        return QDir(CacheDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(HelpUpdate, AnswersFromTheVersionFile)
{
    auto form = MakeForm(Online());
    const QString current = QStringLiteral("Twoja wersja programu jest aktualna.\nZainstalowana wersja to: 8,22.\n"
                                           "W internecie dostępna jest wersja: ");
    // The installed version is 822, shown as 8,22. An equal number is up to date; a missing
    // section or an HTML page reads as 0, which is lower and so also counts as up to date. Only
    // 823 is higher and leads to the question.
    struct Case {
        QByteArray Ini;
        QString Informed; // empty: the update is offered
    } cases[] = {
        {"[TARVOKDRAW]\r\nVersion=822\r\n", current + "8,22."},
        {"[TARVOKDRAW]\nVersion=0\n", current + "0."},
        {"[OTHER]\nVersion=900\n", current + "0."},
        {"<html><body>Service down</body></html>", current + "0."},
        {"[TARVOKDRAW]\nVersion=823\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ini.constData());
        // Clears the messages of the case before. The object keeps its address, so the pointer
        // registered by the fixture stays good.
        Prompter = {};
        Prompter.Answers = {TPromptAnswer::No};
        ServeVersion(c.Ini);
        form->RunAction(QStringLiteral("HelpUpdateAct"));
        EXPECT_TRUE(Prompter.Errors.isEmpty()) << qPrintable(Prompter.Errors.join('\n'));
        if (c.Informed.isEmpty()) {
            ASSERT_EQ(Prompter.Asked.size(), 1);
            EXPECT_TRUE(Prompter.Asked[0].contains(QStringLiteral("W internecie dostępna jest wersja: 8,23.")));
            EXPECT_TRUE(Prompter.Informed.isEmpty());
        } else {
            EXPECT_EQ(Prompter.Informed, QStringList{c.Informed});
            EXPECT_TRUE(Prompter.Asked.isEmpty());
        }
    }
    // Saying No fetched nothing more and started nothing.
    for (const QString& target : Server.Requests)
        EXPECT_TRUE(target.startsWith(QStringLiteral("/download/"))) << qPrintable(target);
    EXPECT_TRUE(Starter->Detached.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(HelpUpdate, ConnectionErrorsAreShownWithTheirCode)
{
    TOnlineSetup online = Online();
    // The setup has to be changed before MakeForm, which hands it over to the window.
    online.VersionUrl = QUrl(QStringLiteral("https://127.0.0.1:%1/download/lastver.php").arg(ClosedPort()));
    auto form = MakeForm(online);
    form->RunAction(QStringLiteral("HelpUpdateAct"));
    EXPECT_EQ(Prompter.Errors, QStringList{QStringLiteral("Wystąpił błąd połączenie internetowego: brak połączenia (2)")});
    EXPECT_TRUE(Prompter.Informed.isEmpty());
}

TEST_F(HelpUpdate, ASignedInstallerIsStartedFromThePrivateFolderAndTheEditorCloses)
{
    ServeVersion("[TARVOKDRAW]\nVersion=900\n");
    ServeInstaller(THttpsTestServer::Ok(kInstaller), THttpsTestServer::Ok(SignData(kInstaller, Key.PrivateKey)));
    // One left from an earlier try with the same name.
    QDir().mkpath(CacheDir());
    // If the download kept this file or appended to it, the content recorded at the start would
    // differ from kInstaller.
    QFile old(InstallerPath());
    old.open(QIODevice::WriteOnly);
    old.write("stale");
    old.close();

    auto form = MakeForm(Online());
    Prompter.Answers = {TPromptAnswer::Yes};
    form->RunAction(QStringLiteral("HelpUpdateAct"));

    EXPECT_TRUE(Prompter.Errors.isEmpty()) << qPrintable(Prompter.Errors.join('\n'));
    ASSERT_EQ(Starter->Detached.size(), 1u);
    EXPECT_EQ(Starter->Detached[0].Program, InstallerPath());
    EXPECT_TRUE(Starter->Detached[0].Arguments.isEmpty());
    // The starter reads the file at the moment of the call, so this compares the bytes that would
    // have run, not those served.
    EXPECT_EQ(Starter->Detached[0].Content, kInstaller);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The mask keeps the group and other bits, and none may be left. The folder was made above
    // with default permissions, so the update has to close one that already exists.
    EXPECT_EQ(QFileInfo(CacheDir()).permissions() & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(InstallerPath()).isExecutable());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(HelpUpdate, AnInstallerThatFailsTheCheckIsRemovedAndNeverStarted)
{
    // A sound key pair, but not the one whose public half the window was given: its signature is
    // well formed and still must not pass.
    const TPemPair stranger = MakeSigningKey();
    // Each case spoils one thing and keeps the rest right. The installer cut short sends 5000 of
    // the 102416 bytes announced, beside a signature of the whole. The one over the cap has a
    // valid signature, so only its 300 KiB against the 256 KiB allowed can stop it.
    struct Case {
        const char* Name;
        QByteArray Installer;
        QByteArray Signature;
    } cases[] = {
        {"signed by another key", THttpsTestServer::Ok(kInstaller), THttpsTestServer::Ok(SignData(kInstaller, stranger.PrivateKey))},
        {"signature of other bytes", THttpsTestServer::Ok(kInstaller + "x"), THttpsTestServer::Ok(SignData(kInstaller, Key.PrivateKey))},
        {"no signature on the server", THttpsTestServer::Ok(kInstaller), THttpsTestServer::Status(404, "Not Found", "<html/>")},
        {"empty signature", THttpsTestServer::Ok(kInstaller), THttpsTestServer::Ok({})},
        {"installer cut short", THttpsTestServer::WithLength(kInstaller.left(5000), kInstaller.size()),
         THttpsTestServer::Ok(SignData(kInstaller, Key.PrivateKey))},
        {"installer over the cap", THttpsTestServer::Ok(QByteArray(300 * 1024, 'B')),
         THttpsTestServer::Ok(SignData(QByteArray(300 * 1024, 'B'), Key.PrivateKey))},
    };
    ServeVersion("[TARVOKDRAW]\nVersion=900\n");
    // One window serves all the cases, so a failed update must leave the command able to run
    // again.
    auto form = MakeForm(Online());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Prompter = {};
        Prompter.Answers = {TPromptAnswer::Yes};
        ServeInstaller(c.Installer, c.Signature);
        form->RunAction(QStringLiteral("HelpUpdateAct"));
        EXPECT_EQ(Prompter.Errors.size(), 1);
        // Checked inside the loop, because the next case downloads under the same name and could
        // hide a file left behind.
        EXPECT_TRUE(CacheEntries().isEmpty()) << qPrintable(CacheEntries().join(' '));
    }
    EXPECT_TRUE(Starter->Detached.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(HelpUpdate, AnInstallerThatDoesNotFitOnTheDiskIsNeverStarted)
{
    TSmallDisk disk;
    // An empty string means the disk is mounted; otherwise it holds the reason, which goes into
    // the skip message.
    const std::string why = disk.Mount(CacheDir());
    if (!why.empty())
        GTEST_SKIP() << why << "; the full-disk download was not tried";
    // 12 KiB: the whole installer stays in the file's write buffer until the end.
    const QByteArray installer(12 * 1024, 'S');
    ServeVersion("[TARVOKDRAW]\nVersion=900\n");
    ServeInstaller(THttpsTestServer::Ok(installer), THttpsTestServer::Ok(SignData(installer, Key.PrivateKey)));
    // 4096 free bytes cannot take 12288. As the data sits in the write buffer, the error may
    // appear only when the file is flushed, and it must still stop the start.
    ASSERT_TRUE(disk.FillLeaving(4096));

    auto form = MakeForm(Online());
    Prompter.Answers = {TPromptAnswer::Yes};
    form->RunAction(QStringLiteral("HelpUpdateAct"));

    EXPECT_TRUE(Starter->Detached.empty());
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].contains(QStringLiteral("brak miejsca na dysku"))) << qPrintable(Prompter.Errors[0]);
    EXPECT_FALSE(QFileInfo::exists(InstallerPath()));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(HelpUpdate, AServerThatDripsEndsTheCheckAtItsDeadline)
{
    // One byte every 200 ms keeps any stall time-out from firing; 100 of them would take 20 s,
    // over ten times the deadline: a loaded machine's delays come nowhere near the bound.
    const QByteArray answer = THttpsTestServer::Ok("[TARVOKDRAW]\nVersion=900\n" + QByteArray(100, ';'));
    TRoute drip{answer};
    // The index of the blank line plus its 4 bytes is the length of the headers, so these go out
    // at once and the body then drips. By the 1.5 s deadline about 7 bytes of it have come, since
    // 1500 / 200 = 7.5.
    drip.DripAfter = int(answer.indexOf("\r\n\r\n")) + 4;
    drip.DripEveryMs = 200;
    drip.DripBytes = 100;
    Server.Route(QStringLiteral("/download/lastver.php?soft=TarvokDraw"), drip);
    TOnlineSetup online = Online();
    online.VersionLimits.TotalTimeoutMs = 1500;
    auto form = MakeForm(online);
    QElapsedTimer clock;
    clock.start();
    form->RunAction(QStringLiteral("HelpUpdateAct"));
    // The bound is 10000 ms, half of the full drip.
    EXPECT_LT(clock.elapsed(), 100 * 200 / 2) << "the check waited for the drip instead of its deadline";
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].endsWith(QStringLiteral("(16)"))) << qPrintable(Prompter.Errors[0]);
    EXPECT_TRUE(Prompter.Asked.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(HelpUpdate, TheInstallerDownloadShowsItsProgressAndAnulujStopsIt)
{
    ServeVersion("[TARVOKDRAW]\nVersion=900\n");
    const QByteArray answer = THttpsTestServer::Ok(kInstaller);
    TRoute drip{answer};
    // The first 2048 bytes of the body go out with the headers, so the progress window soon has
    // something to report while the rest stays slow.
    drip.DripAfter = int(answer.indexOf("\r\n\r\n")) + 4 + 2048;
    drip.DripEveryMs = 200;
    drip.DripBytes = 200;   // 40 s in all, then the server closes
    Server.Route(QStringLiteral("/pub/TarvokDrawSetup.run"), drip);
    // The signature is good, so only the cancelling can keep the installer from being started.
    Server.Route(QStringLiteral("/pub/TarvokDrawSetup.run.sig"), {THttpsTestServer::Ok(SignData(kInstaller, Key.PrivateKey))});
    auto form = MakeForm(Online());
    Prompter.Answers = {TPromptAnswer::Yes};

    // The progress window, once it shows bytes received, is cancelled by its button.
    QString label, button;
    QTimer watcher;
    // RunAction does not return while the download runs, so the click has to come from a timer
    // that fires in the event loop behind the progress window.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // Once a button has been pressed its text is set, and later ticks do nothing.
        if (!dialog || !button.isEmpty())
            return;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral("Pobrano")))
                label = l->text();
        // Waits for a label that reports received bytes, so the cancelling falls in the middle of
        // the transfer and not before it.
        if (label.isEmpty())
            return;
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            // The text is read before the click, which may close the dialog.
            button = b->text();
            b->click();
        }
    });
    watcher.start(20);
    QElapsedTimer clock;
    clock.start();
    form->RunAction(QStringLiteral("HelpUpdateAct"));
    watcher.stop();

    EXPECT_EQ(button, QStringLiteral("Anuluj"));
    EXPECT_TRUE(label.startsWith(QStringLiteral("Pobieranie instalatora"))) << qPrintable(label);
    // The bound is 20000 ms, half of the 40 s drip.
    EXPECT_LT(clock.elapsed(), 200 * 200 / 2) << "the download went on after Anuluj";
    // Cancelling is the user's choice and must not be reported as an error.
    EXPECT_TRUE(Prompter.Errors.isEmpty()) << qPrintable(Prompter.Errors.join('\n'));
    EXPECT_TRUE(Starter->Detached.empty());
    EXPECT_TRUE(CacheEntries().isEmpty()) << qPrintable(CacheEntries().join(' '));
    EXPECT_TRUE(form->isVisible());
}
