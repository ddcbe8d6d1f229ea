/*
 * Writes INI text by hand, loads it through a new store and settings object, and compares the
 * fields with what the load must make of the text. The cases go from an absent file through
 * out-of-range, mistyped and damaged entries to an over-long binary value. Three outcomes are kept
 * apart: the value set at construction, the default the load gives when it finds nothing usable,
 * and the stored value, possibly held to a range. The fixture fixes the program folder and the
 * date, so defaults derived from them are predictable.
 */
#include "settings_fixture.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <functional>

using namespace tarvok;
using tarvok::testing::SettingsFixture;

namespace {

// One row of a default table: the field's name for the failure message, a getter, and the value
// wanted. QVariant lets texts, numbers, flags and byte arrays share one table.
struct Expect {
    const char* name;
    std::function<QVariant(const TSettings&)> get;
    QVariant want;
};

// Expands to the first two members of an Expect row, the field's name as text and its getter, so a
// row adds just the wanted value. The wanted literal is best written in the field's own type, such
// as 4.0f for a float and 170.0 for a double.
#define FIELD(f) #f, [](const TSettings& s) { return QVariant::fromValue(s.f); }

void CheckAll(const TSettings& s, const std::vector<Expect>& cases)
{
    // EXPECT rather than ASSERT, so one run reports every field that differs, each by its name.
    for (const auto& c : cases)
        EXPECT_EQ(c.get(s), c.want) << c.name;
}

} // namespace

// No INI file exists yet, so each value here comes from the load. Several derive from the
// fixture's context: the year in R-1/2024 from its date, and the library, block and data paths
// from /opt/tarvok.
TEST(SettingsLoad, EmptyKeyGivesEveryLoadDefault)
{
    SettingsFixture fx;
    auto s = fx.Load();
    // The short date depends on the machine's locale, so the expected text is built with the same
    // format instead of being spelled out.
    const QString today = QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat);
    CheckAll(*s, {
        {FIELD(UserName1), QString()},
        {FIELD(tableTitle), QString("Rysunek elektryczny")},
        {FIELD(tablePerformer), QString("Wykonał: , Data: " + today)},
        {FIELD(tableNumber), QString("R-1/2024")},
        {FIELD(tableInspector), QString("Sprawdził: ")},
        {FIELD(TabWidth), 170.0},
        {FIELD(TabHeight), 50.0},
        {FIELD(BorderThick), 0.3},
        {FIELD(DrawFilesDir), QString()},
        {FIELD(LibFilesDir), QString("/opt/tarvok/Biblioteki")},
        {FIELD(BlocksFilesDir), QString("/opt/tarvok/Bloki/")},
        {FIELD(DataFile), QString("/opt/tarvok/protokoly.mdb")},
        {FIELD(LastConnectionType), 0},
        {FIELD(SQLAddress), QString(".\\KELVARION")},
        {FIELD(SQLDatabase), QString("TARVOK")},
        {FIELD(SQLUser), QString("sa")},
        {FIELD(SQLPassword), QString()},
        {FIELD(JetDatabasePassword), QString()},
        {FIELD(ProtConnection), false},
        {FIELD(MeasCircuitShow), true},
        {FIELD(MeasResultShow), false},
        {FIELD(LeftSiteShow), true},
        {FIELD(RightSiteShow), true},
        {FIELD(LeftDockSiteWidth), 350},
        {FIELD(RightDockSiteWidth), 350},
        {FIELD(ToolBarVisible), true},
        {FIELD(StatusBarVisible), true},
        {FIELD(ShowTipOfTheDay), true},
        {FIELD(InitialZoom), 4.0f},
        {FIELD(Ratio), 100.0f},
        {FIELD(PrintScale), 1.0f},
        {FIELD(PreviewScale), 5.0f},
        {FIELD(GridScale), 1.0f},
        {FIELD(GridType), 1},
        {FIELD(GridOnOff), true},
        {FIELD(Snap), true},
        {FIELD(SnapShape), true},
        {FIELD(SnapFactor), 1},
        {FIELD(TheUnit), 2},
        {FIELD(PdfDocDpi), 300},
        // 1 at construction, 0 when the load finds nothing.
        {FIELD(InitialLineWidth), 0},
        {FIELD(InitialSymbolSize), 1},
        {FIELD(LibSymbolSize), 32},
        {FIELD(SymbolCaptionShow), true},
        {FIELD(TextLocation), 1},
        {FIELD(TextOffset), 10},
        {FIELD(DockLayout), QByteArray()},
        {FIELD(NumbersPrefix), QString("P")},
        {FIELD(NumbersStart), 1},
        {FIELD(NumbersStep), 1},
        {FIELD(NumbersPlaces), 3},
        {FIELD(LastProtID), -1},
        {FIELD(SymbolNumbering), true},
    });
    // The memory store answers that the passwords are not found, which is different from being
    // unavailable, so nothing is marked as kept for the run only.
    EXPECT_FALSE(s->SecretsKeptForRunOnly());
}

// The performer's default contains the user name, so the name has to be loaded first; otherwise
// the text would begin "Wykonał: , Data: " as it does for an empty file. Only the start is
// compared, because the date after it follows the locale.
TEST(SettingsLoad, PerformerDefaultUsesTheNameJustLoaded)
{
    SettingsFixture fx;
    fx.WriteIni("[General]\nUserName1=Jan Kowalski\n");
    auto s = fx.Load();
    EXPECT_TRUE(s->tablePerformer.startsWith("Wykonał: Jan Kowalski, Data: ")) << s->tablePerformer.toStdString();
}

TEST(SettingsLoad, UnreachableKeyKeepsConstructionValues)
{
    SettingsFixture fx;
    // A folder where the settings file should be: nothing can be read or written.
    QDir().mkpath(fx.Ini);
    auto s = fx.Load();
    // These values tell a load that gave up from one that found no entries: the latter would give
    // line width 0, ratio 100, a table title and a visible tool bar.
    EXPECT_EQ(s->InitialLineWidth, 1);
    EXPECT_EQ(s->Ratio, 0.0f);
    EXPECT_TRUE(s->tableTitle.isEmpty());
    EXPECT_FALSE(s->ToolBarVisible);
    s->UserName1 = "x";
    // Saving must also cope with the unusable path and leave the folder in place.
    s->SaveToRegistry();
    EXPECT_TRUE(QFileInfo(fx.Ini).isDir());
}

// Two policies are checked. Table sizes and border thickness move to the nearest bound, so
// TabWidth=50 gives 100 and 300 gives 210. Zoom, preview and grid scales and the symbol size drop
// an unusable value for the default, so PreviewScale=1000 gives 5, not some upper bound.
TEST(SettingsLoad, StoredValuesAreHeldToTheirRanges)
{
    struct Case { const char* line; const char* name; std::function<double(const TSettings&)> get; double want; };
    const Case cases[] = {
        {"TabWidth=50", "TabWidth", [](auto& s) { return s.TabWidth; }, 100},
        {"TabWidth=300", "TabWidth", [](auto& s) { return s.TabWidth; }, 210},
        {"TabWidth=150.5", "TabWidth", [](auto& s) { return s.TabWidth; }, 150.5},
        {"TabHeight=10", "TabHeight", [](auto& s) { return s.TabHeight; }, 25},
        {"TabHeight=100", "TabHeight", [](auto& s) { return s.TabHeight; }, 100},
        {"BorderThick=0.05", "BorderThick", [](auto& s) { return s.BorderThick; }, 0.1},
        {"BorderThick=20", "BorderThick", [](auto& s) { return s.BorderThick; }, 10},
        // Refused where the editor would stop, held otherwise as stored.
        {"InitialZoom=0", "InitialZoom", [](auto& s) { return s.InitialZoom; }, 4},
        {"InitialZoom=-3", "InitialZoom", [](auto& s) { return s.InitialZoom; }, 4},
        {"InitialZoom=nan", "InitialZoom", [](auto& s) { return s.InitialZoom; }, 4},
        {"InitialZoom=1e30", "InitialZoom", [](auto& s) { return s.InitialZoom; }, 4},
        {"InitialZoom=32", "InitialZoom", [](auto& s) { return s.InitialZoom; }, 32},
        {"PreviewScale=0", "PreviewScale", [](auto& s) { return s.PreviewScale; }, 5},
        {"PreviewScale=1000", "PreviewScale", [](auto& s) { return s.PreviewScale; }, 5},
        {"PreviewScale=10", "PreviewScale", [](auto& s) { return s.PreviewScale; }, 10},
        {"GridScale=0", "GridScale", [](auto& s) { return s.GridScale; }, 1},
        {"GridScale=10", "GridScale", [](auto& s) { return s.GridScale; }, 10},
        {"LibSymbolSize=0", "LibSymbolSize", [](auto& s) { return s.LibSymbolSize; }, 32},
        {"LibSymbolSize=2000000000", "LibSymbolSize", [](auto& s) { return s.LibSymbolSize; }, 32},
        {"LibSymbolSize=8", "LibSymbolSize", [](auto& s) { return s.LibSymbolSize; }, 8},
        {"TextLocation=7", "TextLocation", [](auto& s) { return s.TextLocation; }, 7},
        {"GridType=2", "GridType", [](auto& s) { return s.GridType; }, 2},
        // Not held: written and read as they stand.
        {"TextOffset=-5000", "TextOffset", [](auto& s) { return s.TextOffset; }, -5000},
        {"PrintScale=1.5", "PrintScale", [](auto& s) { return s.PrintScale; }, 1.5},
    };
    // Each case gets its own folder and file, so the line under test is the only stored entry.
    for (const auto& c : cases) {
        SettingsFixture fx;
        fx.WriteIni(QByteArray("[General]\n") + c.line + "\n");
        auto s = fx.Load();
        // The getters widen int, float and double fields to double; both sides are narrowed to
        // float so that one tolerant comparison serves them all.
        EXPECT_FLOAT_EQ(float(c.get(*s)), float(c.want)) << c.line;
    }
}

TEST(SettingsLoad, ValuesOfTheWrongKindTakeTheirDefault)
{
    SettingsFixture fx;
    // The entries fail in different ways: nan and inf are numbers but not finite, 1e300 fits a
    // double but not a float, 1.5 is not whole, and 99999999999 exceeds a 32-bit int. The
    // @ByteArray form is Qt's notation for bytes, so it is not taken as a text.
    fx.WriteIni("[General]\n"
                "InitialZoom=abc\n"
                "TabWidth=nan\n"
                "TabHeight=inf\n"
                "Ratio=1e300\n"
                "GridType=1.5\n"
                "LeftDockSiteWidth=wide\n"
                "RightDockSiteWidth=99999999999\n"
                "TextLocation=\n"
                "UserName1=@ByteArray(Jan)\n"
                "UserName2=a, b\n"
                "DockLayout=not a layout\n"
                "Snap=maybe\n"
                "GridOnOff=false\n"
                "PrintScaled=true\n"
                "ToolBarVisible=2\n"
                "StatusBarVisible=1\n"
                "SymbolCaptionShow=0\n"
                "LibFilesDir=/data/libs/\n"
                "BlocksFilesDir=/data/blocks/\n"
                "NumbersStart= 12 \n");
    auto s = fx.Load();
    EXPECT_EQ(s->InitialZoom, 4.0f);
    EXPECT_EQ(s->TabWidth, 170.0);
    EXPECT_EQ(s->TabHeight, 50.0);
    EXPECT_EQ(s->Ratio, 100.0f);
    EXPECT_EQ(s->GridType, 1);
    EXPECT_EQ(s->LeftDockSiteWidth, 350);
    EXPECT_EQ(s->RightDockSiteWidth, 350);
    EXPECT_EQ(s->TextLocation, 1);
    EXPECT_EQ(s->UserName1, QString());
    EXPECT_EQ(s->UserName2, QString()); // a list, not a text
    EXPECT_TRUE(s->DockLayout.isEmpty());
    EXPECT_TRUE(s->Snap);
    EXPECT_FALSE(s->GridOnOff);
    EXPECT_TRUE(s->PrintScaled);
    EXPECT_FALSE(s->ToolBarVisible); // shown only when exactly 1
    EXPECT_TRUE(s->StatusBarVisible);
    EXPECT_TRUE(s->SymbolCaptionShow); // every load sets it
    // The two folders differ on purpose: the library path loses its trailing separator, the blocks
    // path keeps it.
    EXPECT_EQ(s->LibFilesDir, QString("/data/libs"));
    EXPECT_EQ(s->BlocksFilesDir, QString("/data/blocks/"));
    EXPECT_EQ(s->NumbersStart, 12);
}

TEST(SettingsLoad, DamagedLinesSpoilOnlyThemselves)
{
    SettingsFixture fx;
    // The damage is an unclosed section header, a key that is not valid UTF-8 and an entry without
    // a key. Good entries stand before and after it.
    fx.WriteIni("[General]\nUserName1=Jan\n[broken\n\xff\xfe=3\n=4\n[General]\nTheUnit=3\n");
    auto s = fx.Load();
    EXPECT_EQ(s->UserName1, QString("Jan"));
    // The default is 2, so 3 proves that reading went on past the damaged lines.
    EXPECT_EQ(s->TheUnit, 3);
    EXPECT_EQ(s->TabWidth, 170.0);
}

TEST(SettingsLoad, OverLongDockLayoutIsRefusedWhole)
{
    SettingsFixture fx;
    {
        // The scope ends this settings object before the next Load replaces the store it was built
        // on.
        auto s = fx.Load();
        s->DockLayout = QByteArray(TSettings::kMaxBinaryBytes, 'x');
        s->SaveToRegistry();
    }
    EXPECT_EQ(fx.Load()->DockLayout.size(), TSettings::kMaxBinaryBytes);
    {
        auto s = fx.Load();
        // One byte over the limit, against exactly the limit above, pins down the boundary.
        s->DockLayout = QByteArray(TSettings::kMaxBinaryBytes + 1, 'x');
        s->SaveToRegistry();
    }
    // Not stored rather than stored cut: the next start takes the default layout.
    EXPECT_TRUE(fx.Load()->DockLayout.isEmpty());
    // The layout of the allowed size saved earlier is gone as well, so a refused value does not
    // leave an outdated one behind.
    EXPECT_FALSE(fx.IniText().contains("DockLayout"));

    SettingsFixture raw;
    // This value never went through a save, so it shows that the load checks the length itself.
    raw.WriteIni("[General]\nDockLayout=@ByteArray(" + QByteArray(TSettings::kMaxBinaryBytes + 10, 'y') + ")\n");
    EXPECT_TRUE(raw.Load()->DockLayout.isEmpty());
}
