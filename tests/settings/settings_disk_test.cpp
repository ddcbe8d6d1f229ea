// The settings file on a full disk and in a folder that cannot be written: the save is
// reported with the path and the reason, the old file keeps its bytes, and the values
// stay pending so that a later save can still store them.
#include "settings_fixture.h"

#include "common/shown_main_form.h"
#include "common/small_disk.h"
#include "platform/ui/prompter.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(SettingsDisk, AFullOrReadOnlyDiskIsReportedAndKeepsTheOldFile)
{
    SettingsFixture fx;
    TSmallDisk disk;
    const std::string why = disk.Mount(fx.Dir.filePath(QStringLiteral("disk")));
    if (!why.empty())
        GTEST_SKIP() << why << "; the settings saves onto a full disk were not tried";
    const QString ini = disk.File(QStringLiteral("settings.ini"));
    {
        TSettingsStore store(ini);
        store.WriteString(QStringLiteral("UserName1"), QStringLiteral("Elektro-Serwis"));
        ASSERT_TRUE(store.Flush()) << store.Error().toStdString();
    }
    const QByteArray old = Bytes(ini);

    TSettingsStore store(ini);
    // More than is left, less than Qt's own write buffer: where Qt's settings object alone
    // reports success and leaves an empty file.
    store.WriteString(QStringLiteral("UserStreet"), QString(6000, QLatin1Char('u')));
    store.WriteBinary(QStringLiteral("DockLayout"), QByteArray(500, '\x7f'));
    ASSERT_TRUE(disk.FillLeaving(4096));
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.Error().contains(ini)) << store.Error().toStdString();
    EXPECT_TRUE(store.Error().contains(QStringLiteral("brak miejsca na dysku"))) << store.Error().toStdString();
    EXPECT_EQ(Bytes(ini), old);
    EXPECT_EQ(store.ReadString(QStringLiteral("UserStreet"))->size(), 6000);

    // Room again: what was pending is stored.
    ASSERT_TRUE(QFile::remove(disk.File(QStringLiteral("filler"))));
    ASSERT_TRUE(store.Flush()) << store.Error().toStdString();
    EXPECT_EQ(TSettingsStore(ini).ReadString(QStringLiteral("UserStreet"))->size(), 6000);
    EXPECT_EQ(TSettingsStore(ini).ReadBinary(QStringLiteral("DockLayout"), 1000), QByteArray(500, '\x7f'));

    const QByteArray stored = Bytes(ini);
    ASSERT_TRUE(disk.RemountReadOnly());
    store.WriteString(QStringLiteral("UserZip"), QStringLiteral("00-950"));
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.Error().contains(QStringLiteral("tylko do odczytu"))) << store.Error().toStdString();
    EXPECT_EQ(Bytes(ini), stored);
}

// As root the folder is a filesystem mounted read-only (root writes into any folder);
// otherwise a folder without the write right.
TEST(SettingsDisk, AReadOnlyFolderIsReportedWhenTheWindowCloses)
{
    QTemporaryDir dir;
    TSmallDisk disk;
    const bool root = geteuid() == 0;
    if (root) {
        const std::string why = disk.Mount(dir.path());
        if (!why.empty())
            GTEST_SKIP() << why;
    }
    auto form = ShownMainForm(dir);
    TScriptedPrompter prompter;
    SetCurrentPrompter(&prompter);
    if (root)
        ASSERT_TRUE(disk.RemountReadOnly());
    else
        ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    form->close();
    if (!root)
        ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    SetCurrentPrompter(nullptr);
    ASSERT_EQ(prompter.Errors.size(), 1);
    EXPECT_TRUE(prompter.Errors[0].contains(QStringLiteral("ustawień"))) << prompter.Errors[0].toStdString();
    EXPECT_TRUE(prompter.Errors[0].contains(dir.filePath(QStringLiteral("settings.ini")))) << prompter.Errors[0].toStdString();
}

} // namespace
