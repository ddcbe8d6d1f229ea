/*
 * Checks the choice of the folder for program files and the string handling of paths. The folder
 * tests rest on a real temporary folder, the separator tests on literal strings alone.
 */
#include "platform/sys/paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvok;

TEST(Paths, FilesBesideTheProgramMoveToTheDataFolderWhenItIsReadOnly)
{
    QTemporaryDir exe;
    EXPECT_EQ(ChooseProgramFilesDir(exe.path(), "/data"), exe.path());
    // A folder that cannot be written (here: one that is not there).
    EXPECT_EQ(ChooseProgramFilesDir(exe.filePath("gone"), "/data"), QString("/data"));
    // With no data folder to fall back on, the first folder is returned although it cannot be
    // written.
    EXPECT_EQ(ChooseProgramFilesDir(exe.filePath("gone"), QString()), exe.filePath("gone"));
}

TEST(Paths, JoiningAndTrailingSeparators)
{
    EXPECT_EQ(JoinPath("/opt/tarvok", "Biblioteki"), QString("/opt/tarvok/Biblioteki"));
    EXPECT_EQ(JoinPath("/opt/tarvok/", "Bloki"), QString("/opt/tarvok/Bloki"));
    EXPECT_EQ(JoinPath("", "x"), QString("x"));
    EXPECT_EQ(WithTrailingSeparator("/a"), QString("/a/"));
    EXPECT_EQ(WithTrailingSeparator("/a/"), QString("/a/"));
    // A root keeps its separator: "C:" without it would mean the current folder of that drive.
    const std::pair<const char*, const char*> strip[] = {
        {"/a/b/", "/a/b"}, {"/a/b", "/a/b"}, {"C:\\libs\\", "C:\\libs"}, {"/", "/"}, {"C:\\", "C:\\"}, {"", ""},
    };
    for (auto [in, out] : strip)
        EXPECT_EQ(WithoutTrailingSeparator(in), QString(out)) << in;
}
