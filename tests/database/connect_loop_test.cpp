// The connect loop with a scripted dialog: what each way out leaves in the settings.
#include "connect_loop_script.h"
#include "data_module_fixture.h"

#include "app/database/connect_loop.h"

#include <QApplication>
#include <QWidget>

using namespace tarvok;
using namespace tarvok::testing;

TEST(ConnectLoop, CancellingKeepsEverySettingEvenTheChangedCheckBox)
{
    TDataModuleFixture fx;
    fx.Settings.ProtConnection = false;
    TScriptedDBOpenDlg dlg;
    // The empty entry makes Execute return false at the first showing and leaves the values from
    // Fill as they were, so the loop returns 0.
    dlg.Script = {std::nullopt};
    EXPECT_EQ(ConnectProtocolDatabase(fx.Data, dlg, false), 0);
    EXPECT_FALSE(fx.Settings.ProtConnection);
    ASSERT_EQ(dlg.Shown.size(), 1u);
    // The dialog is filled from the stored settings before the user sees it, so the first Fill
    // already carries the stored path.
    EXPECT_EQ(dlg.Shown[0].File, fx.Settings.DataFile);
}

TEST(ConnectLoop, AFailureStoresOnlyTheCheckBoxAndShowsTheDialogAgainWithTheValuesTried)
{
    TDataModuleFixture fx;
    const QString before = fx.Settings.DataFile;
    TConnectValues tried;
    tried.Type = 0;
    // Nothing in this test creates the file, so the attempt with these values has to fail.
    tried.File = fx.Dir.filePath(QStringLiteral("none.sqlite"));
    tried.AutoOpen = true;
    TScriptedDBOpenDlg dlg;
    // The first showing returns the tried values and the attempt fails with one message; the
    // second showing is cancelled, which ends the loop with 0. That makes two fills and one error.
    dlg.Script = {tried, std::nullopt};
    EXPECT_EQ(ConnectProtocolDatabase(fx.Data, dlg, false), 0);
    EXPECT_TRUE(fx.Settings.ProtConnection);
    EXPECT_EQ(fx.Settings.DataFile, before);
    ASSERT_EQ(dlg.Shown.size(), 2u);
    // The second fill takes the values just tried, not the stored ones, so the user can correct a
    // typing error instead of starting again.
    EXPECT_EQ(dlg.Shown[1].File, tried.File);
    EXPECT_EQ(fx.Prompter.Errors.size(), 1);
    EXPECT_FALSE(fx.Data.Connected());
}

TEST(ConnectLoop, StoredSettingsAreTriedFirstAndTheDialogFollowsAFailure)
{
    TProtocolDb db(TBackend::Sqlite);
    // Prepare returns the reason it could not set the database up; an empty string means it is
    // ready.
    ASSERT_TRUE(db.Prepare().isEmpty());
    TDataModuleFixture fx;
    fx.Settings.LastConnectionType = 0;
    fx.Settings.DataFile = db.Target.Target;
    TScriptedDBOpenDlg dlg;
    // With true as the last argument the stored settings are tried before any dialog. The script
    // is empty and a showing would count as cancelled, so a result of 1 can only come from those
    // settings.
    EXPECT_EQ(ConnectProtocolDatabase(fx.Data, dlg, true), 1);
    EXPECT_TRUE(dlg.Shown.empty());
    EXPECT_TRUE(fx.Data.Connected());

    // A second fixture starts unconnected and with its own settings, so the success above cannot
    // help this half.
    TDataModuleFixture broken;
    broken.Settings.DataFile = broken.Dir.filePath(QStringLiteral("gone.sqlite"));
    TConnectValues fixed;
    fixed.File = db.Target.Target;
    TScriptedDBOpenDlg again;
    again.Script = {fixed};
    EXPECT_EQ(ConnectProtocolDatabase(broken.Data, again, true), 1);
    EXPECT_EQ(again.Shown.size(), 1u);
    // The path that worked in the dialog replaces the stored one that failed.
    EXPECT_EQ(broken.Settings.DataFile, db.Target.Target);
}

TEST(ConnectLoop, ASuccessfulServerLoginKeepsThePasswordInTheSecretStoreOnly)
{
    TProtocolDb db(TBackend::PostgreSql);
    if (const QString skip = db.Prepare(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    TDataModuleFixture fx;
    // The driver must be the one the database was prepared with, and it has to be set before the
    // loop makes its first attempt.
    fx.Data.ServerDriver = db.Driver;
    TConnectValues v;
    v.Type = 1;
    v.Server = db.Target.Target;
    v.Database = db.Target.Database;
    v.User = db.Target.User;
    v.Password = db.Target.Password;
    v.AutoOpen = true;
    TScriptedDBOpenDlg dlg;
    dlg.Script = {v};
    ASSERT_EQ(ConnectProtocolDatabase(fx.Data, dlg, false), 1) << fx.Prompter.Errors.join('\n').toStdString();
    EXPECT_EQ(fx.Settings.LastConnectionType, 1);
    EXPECT_EQ(fx.Settings.SQLAddress, v.Server);
    EXPECT_EQ(fx.Settings.SQLDatabase, v.Database);
    EXPECT_EQ(fx.Settings.SQLUser, v.User);
    EXPECT_TRUE(fx.Settings.ProtConnection);
    // The settings have to be written out first, because the checks below read the secret store
    // and the file on disk.
    fx.Settings.SaveToRegistry();
    EXPECT_EQ(fx.Secrets.Secrets().value(QStringLiteral("SQLPassword")), v.Password);
    QFile ini(fx.Dir.filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // This guards the next check: an empty or unrelated file would also lack the password.
    EXPECT_TRUE(text.contains("SQLAddress"));
    EXPECT_FALSE(text.contains("Se;cr")) << text.toStdString();
}

namespace {

bool WaitWindowShowing()
{
    // The window is found by its object name among the top-level widgets. One that is hidden but
    // not yet destroyed is still listed there, hence the visibility test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("WaitForm") && w->isVisible())
            return true;
    return false;
}

// Notes, for each message and each showing of the dialog, whether the wait window was
// still over the screen.
struct TWaitWatchingPrompter : TScriptedPrompter {
    std::vector<bool> WaitShowing;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override
    {
        // Noted before the base class handles the message, so the entry shows the screen as it was
        // when the message arrived.
        WaitShowing.push_back(WaitWindowShowing());
        TScriptedPrompter::ShowError(parent, caption, text);
    }
};

struct TWaitWatchingDlg : TScriptedDBOpenDlg {
    std::vector<bool> WaitShowing;
    bool Execute() override
    {
        // Noted before the script is read, so a cancelled showing leaves an entry too.
        WaitShowing.push_back(WaitWindowShowing());
        return TScriptedDBOpenDlg::Execute();
    }
};

} // namespace

TEST(ConnectLoop, TheWaitWindowIsGoneBeforeTheFailureIsShownAndTheDialogComesBack)
{
    TDataModuleFixture fx;
    TWaitWatchingPrompter prompter;
    SetCurrentPrompter(&prompter);
    fx.Data.ShowWaitForm = true;
    TConnectValues tried;
    tried.Type = 0;
    tried.File = fx.Dir.filePath(QStringLiteral("none.sqlite"));
    TWaitWatchingDlg dlg;
    // Two failures and a cancel give two messages and three showings, so the vectors compared
    // below check the counts as well as the flags. The second failure follows a dialog that has
    // come back, which tests the wait window on a repeated attempt too.
    dlg.Script = {tried, tried, std::nullopt};
    EXPECT_EQ(ConnectProtocolDatabase(fx.Data, dlg, false), 0);
    EXPECT_EQ(prompter.WaitShowing, (std::vector<bool>{false, false}));
    EXPECT_EQ(dlg.WaitShowing, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(WaitWindowShowing());
}
