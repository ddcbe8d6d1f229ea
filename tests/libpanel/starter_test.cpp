// The libraries that come with the program: built at build time beside the editor, copied
// into a library folder that does not exist yet, and usable at once.
#include "libpanel_fixture.h"

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/colors.h"

#include <QStatusBar>

namespace tarvok::testing {
namespace {

// The macro is a string literal set by the build, so it joins the path at compile time and the
// tests read the libraries from the build tree.
const QString kBuiltStarterDir = QStringLiteral(TARVOK_BINARY_DIR "/app/Biblioteki");

// Needs no window: the library is opened straight from its built file, and each entry is read back
// by name.
TEST(StarterLibrary, EverySymbolHasWireEndsAStemADescriptionAndAnIcon)
{
    TLibManager lib(QDir(kBuiltStarterDir).filePath(StarterLibraryFileName()));
    // An empty file name counts as a failed load. Stopping here reports the library's own error
    // instead of a list of absent names.
    ASSERT_FALSE(lib.LibFileName().isEmpty()) << lib.LastError().toStdString();
    QStringList names;
    for (int i = 0; i < lib.cmbShapesCount(); ++i)
        names << lib.GetCmbShapesNameByID(i);
    // Extra symbols would pass this loop; the row count of 12 in the next test rules them out.
    for (const char* expected : {"Gniazdo pojedyncze", "Gniazdo podwójne", "Gniazdo ze stykiem ochronnym",
                                 "Łącznik jednobiegunowy", "Łącznik świecznikowy", "Łącznik schodowy",
                                 "Oprawa oświetleniowa", "Rozdzielnica", "Puszka rozgałęźna", "Uziemienie",
                                 "Wyłącznik różnicowoprądowy", "Wyłącznik nadprądowy"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected;
    // Goes over the names found in the library, not the expected ones, so an added symbol must
    // meet the same rules.
    for (const QString& name : names) {
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
        ASSERT_TRUE(lib.GetCmbShape(name, links, data, shapes, w, h, true)) << name.toStdString();
        EXPECT_FALSE(links.empty()) << name.toStdString();
        EXPECT_FALSE(shapes.empty()) << name.toStdString();
        EXPECT_FALSE(data.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")).isEmpty()) << name.toStdString();
        EXPECT_EQ(data.GetValueByKey(QStringLiteral("Opis")), name);
        bool noNumber = false;
        for (const TUserDataRecord& r : data.UserDataRecord())
            noNumber = noNumber || r.Key == QLatin1String("Beznumeru");
        // Checked both ways: the earthing symbol must carry the key, and no other symbol may. Only
        // the key's presence counts, not its value.
        EXPECT_EQ(noNumber, name == QStringLiteral("Uziemienie")) << name.toStdString();
        // Every wire end lies on the symbol's box, where a wire meets it.
        for (const TMyPoint& p : links) {
            // Half a unit of slack on each side: in a box 40 wide, X may run from -0.5 to 40.5.
            EXPECT_GE(p.X, -0.5f);
            EXPECT_GE(p.Y, -0.5f);
            EXPECT_LE(p.X, w + 0.5f);
            EXPECT_LE(p.Y, h + 0.5f);
        }
        TBitmap24 icon;
        EXPECT_TRUE(lib.GetCmbShapeImage(name, icon, clWindow, 32)) << name.toStdString();
    }
}

TEST_F(LibPanelTest, StarterLibraryFillsAMissingFolderAndInserts)
{
    // The folder must be absent before the start, since one that exists is left unfilled.
    ASSERT_FALSE(QFileInfo::exists(LibDir));
    Start(kBuiltStarterDir);
    EXPECT_TRUE(QFileInfo::exists(LibPath(StarterLibraryFileName())));
    // The drawing wizard's socket and measuring-point libraries come too, ground plans last.
    ASSERT_EQ(Captions(), (QStringList{QStringLiteral("Gniazda"), QStringLiteral("Instalacje elektryczne"),
                                       QStringLiteral("Oswietlenie - rzuty")}));
    TLibCategoryPanel* panel = PanelOf(StarterLibraryFileName());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ListView->Model()->rowCount(), 12);
    // The same symbol is dropped twice to show the numbering: the second one must read F2.
    Drop(*panel, QStringLiteral("Wyłącznik nadprądowy"), {200, 200});
    Drop(*panel, QStringLiteral("Wyłącznik nadprądowy"), {300, 200});
    const auto symbols = Symbols();
    // Stops the test before symbols[1] is read from a shorter list.
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[1]->UserData().GetValueByKey(QStringLiteral("Symbol")), QStringLiteral("F2"));
    EXPECT_EQ(symbols[1]->LinkPoints.size(), 2u);
    EXPECT_MODEL_CONSISTENT(Child()->Cad());
    EXPECT_TRUE(Prompter.Errors.isEmpty());
}

TEST_F(LibPanelTest, AMissingFolderWithNothingToCopyIsSaidAndLeavesNoPanel)
{
    // Started without a source folder, so there is nothing to fill the absent library folder from.
    Start();
    EXPECT_TRUE(Panels().empty());
    EXPECT_EQ(Form->LibManager, nullptr);
    EXPECT_TRUE(Form->StatusBar->currentMessage().contains(QStringLiteral("nie istnieje")));
    EXPECT_FALSE(QFileInfo::exists(LibDir));
}

TEST_F(LibPanelTest, AnExistingFolderIsNotFilled)
{
    // Folder and library must be there before Start, which decides whether to copy.
    QDir().mkpath(LibDir);
    WriteEmpty(QStringLiteral("moja.lib"));
    Start(kBuiltStarterDir);
    // The whole list is compared, so one copied library more would fail here.
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("moja")});
    EXPECT_FALSE(QFileInfo::exists(LibPath(StarterLibraryFileName())));
}

} // namespace
} // namespace tarvok::testing
