// The library folder as the panel opens it: the order of the files, panel captions, when
// two paths are one library, and the on-disk upgrade of older libraries.
#include "library_fixture.h"

#include "app/panels/lib_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvok::testing {
namespace {

// Must return void for ASSERT_TRUE to compile. The file is closed, and so flushed, when f goes out
// of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares the text of the tags, not the pointers. The reference points into a static table and
// stays valid; an unknown tag throws, which gtest reports as a failure of the calling test.
const TLibFixtureVersion& Version(const char* tag)
{
    for (const TLibFixtureVersion& v : LibFixtureVersions())
        if (QLatin1String(v.libTag) == QLatin1String(tag))
            return v;
    throw std::logic_error("no such version");
}

TEST(LibraryFolder, GroundPlanLibrariesComeLastAndTheRestInLocaleOrder)
{
    QTemporaryDir dir;
    // The names are created out of order, one has an extra dot before its suffix, and notatki.txt
    // is not a library and must be left out.
    for (const char* name : {"Rzuty.lib", "b.lib", "a.lib", "moje.symbole.lib", "notatki.txt", "Zrzuty_stare.lib"})
        WriteFile(dir.filePath(QLatin1String(name)), "x");
    EXPECT_EQ(LibFileNamesIn(dir.path()),
              (QStringList{"a.lib", "b.lib", "moje.symbole.lib", "Rzuty.lib", "Zrzuty_stare.lib"}));
    EXPECT_TRUE(LibFileNamesIn(dir.filePath("brak")).isEmpty());
    // QDir takes an empty path for the working directory, so the list has to be empty whatever
    // lies there.
    EXPECT_TRUE(LibFileNamesIn(QString()).isEmpty());
}

TEST(LibraryFolder, PanelCaptionIsTheNameBeforeItsFirstDot)
{
    // The dot in the folder x.y must not count: "bez" itself has none, and a name without a dot
    // gives an empty caption. In ".lib" nothing stands before the dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/x/moje.symbole.lib", "moje"}, {"/x/Gniazda.lib", "Gniazda"}, {"/x.y/bez", ""}, {"/x/.lib", ""}};
    for (const auto& [path, caption] : cases)
        EXPECT_EQ(LibPanelCaption(QString::fromUtf8(path)), QString::fromUtf8(caption)) << path;
}

// Needs a file system that tells letter case apart; elsewhere a.lib and A.lib would be one file.
TEST(LibraryFolder, SamePathsByFileNotByLetterCase)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.lib"), "x");
    WriteFile(dir.filePath("A.lib"), "y");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(dir.filePath("a.lib"), dir.filePath("sub/link.lib")));
    EXPECT_FALSE(SameLibFile(dir.filePath("a.lib"), dir.filePath("A.lib")));
    EXPECT_TRUE(SameLibFile(dir.filePath("a.lib"), dir.filePath("sub/../a.lib")));
    EXPECT_TRUE(SameLibFile(dir.filePath("a.lib"), dir.filePath("sub/link.lib")));
    // No nowa.lib exists, so there is no file to resolve and the two paths themselves must show
    // that they are the same.
    EXPECT_TRUE(SameLibFile(dir.filePath("nowa.lib"), dir.filePath("sub/../nowa.lib")));
}

// Every tag the plan upgrades ends as a current library whose entry reads back; a current
// one and one of a version the reader serves as it stands stay byte for byte.
TEST(LibraryFolder, UpgradePlanPerTag)
{
    const std::pair<const char*, bool> cases[] = {
        {"VEXALIBX.e", true}, {"VEXALIBX.h", true}, {"VEXALIBX.i", true}, {"VEXALIBX.j", false}, {"VEXALIBX.8", false}};
    for (const auto& [tag, upgraded] : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("stara.lib");
        const QByteArray before = OldLibrary(Version(tag));
        WriteFile(path, before);
        QString why;
        // Succeeds as well when there is nothing to upgrade; only the bytes read back tell the two
        // outcomes apart.
        ASSERT_TRUE(UpgradeLibFileOnDisk(path, why)) << tag << " " << why.toStdString();
        const QByteArray after = ReadFile(path);
        if (!upgraded) {
            EXPECT_EQ(after, before) << tag;
            continue;
        }
        EXPECT_EQ(after.left(10), QByteArray("VEXALIBX.j")) << tag;
        EXPECT_TRUE(IsVEXALibFile(path)) << tag;
        TLibManager lib;
        ASSERT_TRUE(lib.LoadFromFile(path)) << tag;
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
        // The last argument turns link points into entries of links, which is why one link is
        // expected below.
        ASSERT_TRUE(lib.GetCmbShape(QStringLiteral("Stary"), links, data, shapes, w, h, true)) << tag;
        EXPECT_EQ(w, 40);
        EXPECT_EQ(links.size(), 1u);
        EXPECT_EQ(data.GetValueByKey(QStringLiteral("Opis")), QStringLiteral("Gniazdo")) << tag;
    }
}

// Two kinds of damage are tried for each upgraded tag: an entry size that runs past the end of the
// file, and a sound size over content that stops short. In both cases the file must keep its
// bytes.
TEST(LibraryFolder, DamagedOldLibraryIsLeftAsItWas)
{
    for (const char* tag : {"VEXALIBX.e", "VEXALIBX.h", "VEXALIBX.i"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("zla.lib");
        QByteArray bytes = OldLibrary(Version(tag));
        // The entry claims more bytes than follow.
        PutI32(bytes, 10 + 1 + 5, 1 << 20);
        WriteFile(path, bytes);
        QString why;
        EXPECT_FALSE(UpgradeLibFileOnDisk(path, why)) << tag;
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(ReadFile(path), bytes) << tag;

        // A truncated entry body that still lies whole is refused by the upgrade itself.
        QByteArray cut = OldLibrary(Version(tag));
        // The 30 bytes come off the end of the link point's record, the last thing in the file.
        cut.truncate(cut.size() - 30);
        // The size field is at 16 and the body at 20, so the new size is the file length minus 20.
        // The entry then ends exactly at the end of the file and only its content is short.
        PutI32(cut, 10 + 1 + 5, int32_t(cut.size() - (10 + 1 + 5 + 4)));
        WriteFile(path, cut);
        EXPECT_FALSE(UpgradeLibFileOnDisk(path, why)) << tag;
        EXPECT_EQ(ReadFile(path), cut) << tag;
    }
}

} // namespace
} // namespace tarvok::testing
