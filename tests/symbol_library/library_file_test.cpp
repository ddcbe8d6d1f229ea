// The library file: symbols written by our writer and read back, normalisation into the
// unit box, link points as points, the tag tests, every older version read and upgraded,
// and icons.
#include "library_fixture.h"

#include "engine/control/mycad.h"
#include "engine/shapes/rectangles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tarvok;
using namespace tarvok::testing;

namespace {
// Collects what GetCmbShape hands back through its reference arguments. The sizes start at -1, so
// a size that was never set does not pass for a real one.
struct TRead {
    TArrMyPoint links;
    TUserData data;
    TShapeList shapes;
    int w = -1, h = -1;
};

// With convert set, link point shapes come back as plain points in links; without it they stay
// among the shapes.
TRead read(TLibManager& lib, const QString& name, bool convert)
{
    TRead r;
    EXPECT_TRUE(lib.GetCmbShape(name, r.links, r.data, r.shapes, r.w, r.h, convert)) << lib.LastError().toStdString();
    return r;
}

QStringList classes(const TShapeList& shapes)
{
    QStringList out;
    for (const auto& s : shapes)
        out << s->ClassName();
    return out;
}

// Opening for writing empties an existing file, so a path can be used again, and the file is
// closed on return. A failed open ends this helper alone; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(LibraryFile, NewLibraryIsTheTagAlone)
{
    TLibManager lib;
    // The tag is the whole stream: no count or other header follows it, and an empty library can
    // be told by these ten bytes.
    EXPECT_EQ(lib.LibStream(), QByteArray("VEXALIBX.j"));
    EXPECT_EQ(lib.cmbShapesCount(), 0);
    EXPECT_TRUE(lib.GetCmbShapesNameByID(0).isEmpty());
    EXPECT_TRUE(lib.GetCmbShapesNameByID(-1).isEmpty());
    EXPECT_FALSE(lib.Modified());
}

TEST(LibraryFile, SymbolsSurviveAFileRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Oświetlenie.lib"));
    // Declared outside the inner block because it must outlive the writing library: the end of the
    // test looks at its shapes again.
    TMyCAD source;
    {
        TLibManager lib;
        AppendSampleSymbols(lib, source);
        ASSERT_TRUE(lib.SaveToFile(path)) << lib.LastError().toStdString();
    }
    // A separate object that knows nothing but the path, so what is checked below has really come
    // from the file.
    TLibManager lib(path);
    ASSERT_EQ(lib.LibFileName(), path);
    ASSERT_EQ(lib.cmbShapesCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lib.GetCmbShapesNameByID(i), SampleSymbolNames()[i]);

    // The group's entry: box (100, 50)..(140, 70) at nominal 40 x 20 is the same size, at the origin.
    TRead g = read(lib, SampleSymbolNames()[0], false);
    EXPECT_EQ(g.w, 40);
    EXPECT_EQ(g.h, 20);
    EXPECT_EQ(classes(g.shapes), QStringList({"TMyCombine", "TMyRectangle", "TMyRectangle", "TMyLinkPoint"}));
    EXPECT_EQ(g.shapes[1]->ThePoints, TArrMyPoint({{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    EXPECT_EQ(g.shapes[2]->ThePoints, TArrMyPoint({{20, 0}, {40, 0}, {40, 20}, {20, 20}}));
    EXPECT_EQ(g.shapes[2]->Brush().Color(), clRed);
    EXPECT_EQ(g.shapes[2]->Info(), QStringLiteral("prawy"));
    // The group relations of the source drawing travel as stored numbers.
    EXPECT_EQ(g.shapes[0]->ChildShapesNo, TMyShapeNo({1, 2}));
    EXPECT_EQ(g.data.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QStringLiteral("S0"));
    EXPECT_EQ(g.data.GetValueByKey(QStringLiteral("Opis")), QStringLiteral("Gniazdo podwójne"));
    // An entry keeps no shape names. An inserted symbol is named after its new id, and the source
    // shapes still have theirs at the end of the test.
    for (const auto& s : g.shapes)
        EXPECT_TRUE(s->Name().isEmpty());

    // With conversion the link point becomes the centre of its box, (98..102, 58..62).
    TRead gl = read(lib, SampleSymbolNames()[0], true);
    EXPECT_EQ(classes(gl.shapes), QStringList({"TMyCombine", "TMyRectangle", "TMyRectangle"}));
    // The centre is (100, 60); less the corner of the entry's box, (100, 50), this leaves (0, 10).
    EXPECT_EQ(gl.links, TArrMyPoint({{0, 10}}));

    // A junction is a shape, not a link point; its own link points are stored as they stood.
    TRead t = read(lib, SampleSymbolNames()[1], true);
    EXPECT_EQ(classes(t.shapes), QStringList({"TMyPolyLine", "TMyLineLinkLine"}));
    EXPECT_TRUE(t.links.empty());
    EXPECT_EQ(t.shapes[1]->LinkPoints, TArrMyPoint({{15, 15}}));
    EXPECT_EQ(t.shapes[0]->MultiInfo(), QStringList({QStringLiteral("Łącznik"), QStringLiteral("świecznikowy ŻÓŁW")}));
    EXPECT_EQ(t.shapes[0]->UserData().GetValueByKey(QStringLiteral("Uwagi")), QStringLiteral("zażółć gęślą jaźń"));

    TRead l = read(lib, SampleSymbolNames()[2], true);
    EXPECT_EQ(l.shapes[0]->ThePoints, TArrMyPoint({{0, 0}, {20, 10}}));
    EXPECT_EQ(l.data.GetValueByKey(QStringLiteral("Beznumeru")), QStringLiteral("1"));

    // The writer left the source drawing as it was.
    EXPECT_EQ(source.MyShapes()[1]->ThePoints, TArrMyPoint({{100, 50}, {120, 50}, {120, 70}, {100, 70}}));
    EXPECT_FALSE(source.MyShapes()[1]->Name().isEmpty());
    EXPECT_MODEL_CONSISTENT(source);
}

TEST(LibraryFile, EntriesAreNormalisedToTheirNominalSize)
{
    TMyCAD source;
    TMyShape* r = source.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    r->ThePoints = {{100, 50}, {140, 50}, {140, 70}, {100, 70}};
    r->TextOutPoint = {120, 80};
    TMyShape* lonely = source.CreateAddShapeByName(QStringLiteral("TMyLinkPoint"), nullptr);
    lonely->ThePoints = {{3, 4}, {5, 6}};
    TLibManager lib;
    // The box is 40 x 20 and the nominal size 20 x 10, so points move to the origin and are
    // halved. The text point (120, 80) lies 20 right and 30 below the corner and becomes (10, 15),
    // outside the box but scaled alike.
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("R"), {r}, {}, 20, 10));
    // Only link points: the box is (0, 0, 0, 0) with W = H = 1, so the points are stored as they are.
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("P"), {lonely}, {}, 2, 3));

    TRead a = read(lib, QStringLiteral("R"), false);
    EXPECT_EQ(a.shapes[0]->ThePoints, TArrMyPoint({{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    EXPECT_EQ(a.shapes[0]->TextOutPoint, (TMyPoint{10, 15}));
    TRead p = read(lib, QStringLiteral("P"), false);
    // The scale is the nominal size itself, 2 across and 3 down: (3, 4) becomes (6, 12) and (5, 6)
    // becomes (10, 18). The centre of the two is the (8, 15) expected below.
    EXPECT_EQ(p.shapes[0]->ThePoints, TArrMyPoint({{6, 12}, {10, 18}}));
    TRead pl = read(lib, QStringLiteral("P"), true);
    EXPECT_TRUE(pl.shapes.empty());
    EXPECT_EQ(pl.links, TArrMyPoint({{8, 15}}));
}

TEST(LibraryFile, LongNamesAreCutToOneByteLength)
{
    TMyCAD source;
    TMyShape* r = source.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    r->ThePoints = {{0, 0}, {1, 1}};
    TLibManager lib;
    const QString longName(300, QChar(u'ż'));
    ASSERT_TRUE(lib.AppendNewShape(longName, {r}, {}, 1, 1));
    ASSERT_EQ(lib.cmbShapesCount(), 1);
    // The limit counts characters: this letter takes two bytes in UTF-8, and still 255 of them are
    // kept.
    EXPECT_EQ(lib.GetCmbShapesNameByID(0), longName.left(255));
    TLibManager again;
    // Reading the stream again shows that the stored length agrees with the shortened name;
    // otherwise the reader would go astray in what follows.
    EXPECT_TRUE(again.LoadFromBytes(lib.LibStream()));
}

TEST(LibraryFile, TagTestsOfFiles)
{
    QTemporaryDir dir;
    struct Row {
        const char* tag;
        bool lib, xe, xh, xi, old;
    };
    // The general test leaves out "i" and "e", which are recognised by their own tests alone,
    // while "h" passes both. The last two rows show that case matters and that a tag one character
    // short matches nothing.
    const Row rows[] = {
        {"VEXALIBX.j", true, false, false, false, false}, {"VEXALIBX.i", false, false, false, true, false},
        {"VEXALIBX.h", true, false, true, false, false},  {"VEXALIBX.e", false, true, false, false, false},
        {"VEXALIBX.a", true, false, false, false, false}, {"VEXALIBX.9", true, false, false, false, false},
        {"VEXALIBX.8", true, false, false, false, false}, {"VEXALIBX.7", true, false, false, false, false},
        {"VEXALIBX.6", true, false, false, false, false}, {"VEXALIBX.3", true, false, false, false, false},
        {"VEXALIBX.2", true, false, false, false, false}, {"VEXALIB2.1", false, false, false, false, true},
        {"vexalibx.j", false, false, false, false, false}, {"VEXALIBX.", false, false, false, false, false},
    };
    for (const Row& r : rows) {
        // The same file is rewritten for every row, so each test call has to read the tag afresh.
        const QString path = dir.filePath(QStringLiteral("t.lib"));
        writeFile(path, QByteArray(r.tag));
        SCOPED_TRACE(r.tag);
        EXPECT_EQ(IsVEXALibFile(path), r.lib);
        EXPECT_EQ(IsVEXALibFileXE(path), r.xe);
        EXPECT_EQ(IsVEXALibFileXH(path), r.xh);
        EXPECT_EQ(IsVEXALibFileXI(path), r.xi);
        EXPECT_EQ(IsOldVEXALibFile(path), r.old);
    }
    EXPECT_FALSE(IsVEXALibFile(dir.filePath(QStringLiteral("missing.lib"))));
}

// Each version's own layout: coordinates as 10-byte floats in "3" (records of "XP.4"),
// none in "2", pairs in entries from "8" on, in records from "8" on.
TEST(LibraryFile, EveryOlderVersionReadsAndUpgrades)
{
    for (const TLibFixtureVersion& v : LibFixtureVersions()) {
        SCOPED_TRACE(v.libTag);
        const QByteArray bytes = OldLibrary(v);
        TLibManager lib;
        ASSERT_TRUE(lib.LoadFromBytes(bytes)) << lib.LastError().toStdString();
        // Loading converts nothing: the stream stays byte for byte as given until an upgrade is
        // asked for.
        EXPECT_EQ(lib.LibStream(), bytes);
        ASSERT_EQ(lib.cmbShapesCount(), 1);

        // Run on the library as loaded, after the upgrade and after a further reading, so all
        // three must give the same symbol. A failed assertion inside leaves this lambda alone.
        auto check = [&](TLibManager& l) {
            TRead r = read(l, QStringLiteral("Stary"), true);
            ASSERT_EQ(classes(r.shapes), QStringList({"TMyRectangle"}));
            EXPECT_EQ(r.w, 40);
            EXPECT_EQ(r.h, 20);
            const bool coords = v.points != TCoords::None;
            // A version without coordinates still yields both points, at zero. The text point
            // below is expected in either case.
            EXPECT_EQ(r.shapes[0]->ThePoints, coords ? TArrMyPoint({{0, 0}, {40, 10}}) : TArrMyPoint({{0, 0}, {0, 0}}));
            EXPECT_EQ(r.shapes[0]->TextOutPoint, (TMyPoint{20, 15}));
            // The centre of the link point's box; with all coordinates zero the centre is zero
            // too.
            EXPECT_EQ(r.links, coords ? TArrMyPoint({{20, 10}}) : TArrMyPoint({{0, 0}}));
            EXPECT_EQ(r.shapes[0]->UserData().GetValueByKey(QStringLiteral("Klucz")),
                      v.recordUserData ? QStringLiteral("Wartość") : QString());
            EXPECT_EQ(r.data.GetValueByKey(QStringLiteral("Opis")), v.entryUserData ? QStringLiteral("Gniazdo") : QString());
            // What a version does not store reads as a default, 0 here and an empty text for the
            // keys above.
            EXPECT_EQ(r.shapes[0]->Tag(), v.tagAndAngle ? 42 : 0);
        };
        check(lib);
        // The readers kept for the upgrades read the same.
        TRead twin;
        ASSERT_TRUE(lib.GetCmbShapeforX8(QStringLiteral("Stary"), twin.links, twin.data, twin.shapes, twin.w, twin.h, true));
        EXPECT_EQ(twin.data.GetCount(), v.entryUserData ? 1 : 0);

        // The one call takes any of these versions to the current layout, whatever its tag was.
        ASSERT_TRUE(lib.Upgradefromxitoxj()) << lib.LastError().toStdString();
        EXPECT_EQ(lib.Tag(), QStringLiteral("VEXALIBX.j"));
        // A library that already has the current tag stays unmodified. The tag is wrapped in a
        // byte array so that the text is compared and not the pointer.
        EXPECT_EQ(lib.Modified(), QByteArray(v.libTag) != "VEXALIBX.j");
        check(lib);
        TLibManager reread;
        // Reads the upgraded bytes into a fresh object, which proves that the stream is complete
        // in itself.
        ASSERT_TRUE(reread.LoadFromBytes(lib.LibStream()));
        check(reread);
    }
}

// Saving an older library (or adding to it) would mix layouts under the current tag, so
// both bring it to the current layout first; the file name constructor does so at once.
TEST(LibraryFile, OlderLibrariesAreNeverSavedInMixedLayouts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stara.lib"));
    const TLibFixtureVersion& v8 = LibFixtureVersions()[6];
    // The version is picked by position, so this guards against a change in the order of the
    // table.
    ASSERT_STREQ(v8.libTag, "VEXALIBX.8");
    writeFile(path, OldLibrary(v8));

    TLibManager loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    TMyCAD source;
    TMyShape* r = source.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    r->ThePoints = {{0, 0}, {4, 2}};
    // Adding brings the library to the current layout before the new entry is written behind the
    // old one, so both share one layout under the new tag.
    ASSERT_TRUE(loaded.AppendNewShape(QStringLiteral("Nowy"), {r}, {}, 4, 2));
    EXPECT_EQ(loaded.Tag(), QStringLiteral("VEXALIBX.j"));
    ASSERT_TRUE(loaded.SaveToFile(path));

    TLibManager opened(path);
    // The file was saved in the current layout, so the constructor finds nothing to upgrade and
    // nothing is waiting to be saved.
    EXPECT_FALSE(opened.Modified());
    ASSERT_EQ(opened.cmbShapesCount(), 2);
    TRead old = read(opened, QStringLiteral("Stary"), true);
    EXPECT_EQ(old.data.GetValueByKey(QStringLiteral("Opis")), QStringLiteral("Gniazdo"));
    EXPECT_EQ(old.shapes[0]->ThePoints, TArrMyPoint({{0, 0}, {40, 10}}));
    EXPECT_EQ(read(opened, QStringLiteral("Nowy"), true).shapes[0]->ThePoints, TArrMyPoint({{0, 0}, {4, 2}}));

    writeFile(path, OldLibrary(LibFixtureVersions()[9]));   // VEXALIBX.3
    TLibManager upgraded(path);
    EXPECT_EQ(upgraded.Tag(), QStringLiteral("VEXALIBX.j"));
    // Here the constructor did upgrade, and the flag tells that the library now differs from what
    // was loaded.
    EXPECT_TRUE(upgraded.Modified());
    // The rectangle and the link point, which stays a shape because no conversion is asked for.
    EXPECT_EQ(read(upgraded, QStringLiteral("Stary"), false).shapes.size(), 2u);
}

TEST(LibraryFile, OldFormatIsHeldButNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bardzo_stara.lib"));
    writeFile(path, QByteArray("VEXALIB2.1") + QByteArray(40, '\x07'));
    TLibManager lib;
    // The ordinary loader refuses this tag and names it in the message. The loader for old files
    // takes it, but marks the library as old and finds no symbols in it.
    EXPECT_FALSE(lib.LoadFromFile(path));
    EXPECT_TRUE(lib.LastError().contains(QStringLiteral("VEXALIB2.1")));
    ASSERT_TRUE(lib.LoadFromOldFile(path));
    EXPECT_TRUE(lib.IsOldLib);
    EXPECT_EQ(lib.cmbShapesCount(), 0);
    // A held old library can be neither saved nor added to, as its contents were never read into
    // symbols.
    EXPECT_FALSE(lib.SaveToFile(dir.filePath(QStringLiteral("x.lib"))));
    EXPECT_FALSE(lib.AppendNewShape(QStringLiteral("A"), {}, {}, 1, 1));
    TLibManager current;
    EXPECT_FALSE(current.LoadFromOldFile(dir.filePath(QStringLiteral("missing.lib"))));
}

TEST(LibraryIcon, PlacementCentresTheSymbol)
{
    struct Row {
        int w, h;
        double square, zoom;
        int dx, dy;
    };
    // The longer side is fitted into the square less 2 pixels: 30 / 40 = 0.75. The rest is halved
    // on both sides, so a height of 24 * 0.75 = 18 leaves 14 and Dy is 7. In the last row 62 / 20
    // = 3.1 makes the width 31, and half of the remaining 33, 16.5, rounds to the even 16.
    const Row rows[] = {
        {40, 24, 32, 0.75, 1, 7},
        {40, 36, 32, 0.75, 1, 2},   // 2.5 rounds to even
        {40, 28, 32, 0.75, 1, 6},   // 5.5 rounds to even
        {0, 0, 32, 30, 1, 1},       // a size of 0 counts as 1
        {10, 20, 64, 3.1, 16, 1},
    };
    for (const Row& r : rows) {
        const TLibIconPlacement p = LibIconPlacement(r.w, r.h, r.square);
        EXPECT_DOUBLE_EQ(p.Zoom, r.zoom) << r.w << "x" << r.h;
        EXPECT_EQ(p.Dx, r.dx) << r.w << "x" << r.h;
        EXPECT_EQ(p.Dy, r.dy) << r.w << "x" << r.h;
        EXPECT_EQ(p.Side, int(r.square));
    }
}

TEST(LibraryIcon, DrawsTheShapesButNotTheLinkPoints)
{
    TMyCAD source;
    TMyShape* r = source.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    r->ThePoints = {{0, 0}, {40, 0}, {40, 24}, {0, 24}};
    r->Brush().SetColor(clRed);
    TMyShape* link = source.CreateAddShapeByName(QStringLiteral("TMyLinkPoint"), nullptr);
    link->ThePoints = {{16, 8}, {24, 8}, {24, 16}, {16, 16}};   // over the icon's centre
    // At zoom 0.75 and offset (1, 7) this box covers 13 to 19 both ways, so were it drawn, pixel
    // (16, 16) would be blue and not red.
    link->Brush().SetColor(clBlue);
    TLibManager lib;
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("R"), {r, link}, {}, 40, 24));
    TBitmap24 icon;
    ASSERT_TRUE(lib.GetCmbShapeImage(QStringLiteral("R"), icon, clWhite, 32));
    ASSERT_EQ(icon.Image().width(), 32);
    ASSERT_EQ(icon.Image().height(), 32);
    EXPECT_EQ(icon.Image().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(icon.Image().pixelColor(16, 2), QColor(Qt::white));   // above the symbol (rows 7..25)
    EXPECT_EQ(icon.Image().pixelColor(0, 0), QColor(Qt::white));
    // Drawing an icon must leave the library's own drawing at zoom 1, or later use of it would
    // start from the icon's scale.
    EXPECT_DOUBLE_EQ(lib.mcad().Zoom(), 1.0);

    EXPECT_FALSE(lib.GetCmbShapeImage(QStringLiteral("brak"), icon, clWhite, 32));
    // A failed call clears the bitmap, so the picture from the earlier call cannot be taken for
    // this symbol's.
    EXPECT_TRUE(icon.Image().isNull());
    // A side of 1e9 pixels is refused with false although the symbol exists.
    EXPECT_FALSE(lib.GetCmbShapeImage(QStringLiteral("R"), icon, clWhite, 1e9));
}

// Small damaged libraries whose symbols lie near the ends of the integer range (turned
// text, gradients and patterns placed far out): each draws its icon and is inserted
// without an overflow, and the drawing stays consistent.
TEST(LibraryFile, SymbolsPlacedAtTheEndsOfTheIntegerRangeDrawTheirIcons)
{
    const char* const libraries[] = {
    "564558414c4942582e6a054e61706973f400000028000000141b00000000000001000000544d795465787420202020202020202000000000000004000004000000000000ffffffff0000000000000000040000000000006120003bd7dd00803f000000000100803f00008000003f00000000803f00000000090000000000000000000000000000000000000000000000ffff7f800006000000536861706530ffffff00000000000d0000004d5320538f95a500406000007601080000800000000060604780000000000004000054797065203117020000005132000400000400ffffff01000000000044000000000000140000000000000001000001000001000100000000010200",
    "564558414c4942582e6a054e61700873f400000028000000140000000000000001000000544d795465787420202020202020202000000000f8fffffffbffffff00000000fffffff700000000000000000400000040002c000000706f7300803f000000000000803f00810001078000763f0000de00000000000000000000009f00000000000000000000000000000000ffffff000006000000536861706531ffffff00000000000d0000004d53205300000100536572696601080000800000008000000060006000006e4d676465694d69756d0e020000005131000000000100ffffff7f0000000000000100000000020a000000000a00fcff000000010101f60100000000010200",
    "564558414c4942582e6a054e61706973f400000028000000141b00000000000001000000544d795465787420202020202020202000000000000004000004000000000000ffffffff00000000000000000400000000000000000000000000803f000000000100803f003f8000000000000000803f00000000090000000000000000706f73747363720000000000000000ffffff000006000000536861706530ffffff00000000000d0000004d532053616e5b2053657269660108000080000000006060b980000000000000000000000000000017020000005132000400000400ffffff7f000000000000010000000000140000000000000001000001000001000100000000010200",
    "564558414c4942582e6a054e61706973f400000028000000140000000000000001000000544d795465787420202020202020202000000000040000000400000000000000ffffffff00000000000000000400000000000000000000000000803f000000000000803f0000803f000000600000000000000000000000001702000000000000000000000000000000000000ffffff000006000000536861706534ffffff00000000000d0000004d532053616e7320536572696601080000800000008000000060006000000000000000000000000017020000005131000400000400ffffff7f00000000d8000100000000020a000000000a000000000000010101320100000000010200",
    };
    for (const char* hex : libraries) {
        SCOPED_TRACE(hex);
        TLibManager lib;
        // A library may also be rejected while loading, which is an acceptable outcome, so such a
        // one is passed over and not counted as a failure.
        if (!lib.LoadFromBytes(QByteArray::fromHex(hex)))
            continue;
        TMyCAD cad;
        // All symbols of a library go into the same drawing, so damage done by one would still
        // show after the next.
        for (int i = 0; i < lib.cmbShapesCount(); ++i) {
            const QString name = lib.GetCmbShapesNameByID(i);
            TBitmap24 icon;
            // The results of drawing and inserting are not looked at, because either may fail for
            // such input. What has to hold is that the drawing is consistent afterwards.
            lib.GetCmbShapeImage(name, icon, clWhite, 32);
            cad.AddUserDefineShapefromLib(lib, name, 100, 100);
            // The check returns its findings as a list, empty when all is well. The second call
            // runs only on failure, to print them.
            EXPECT_TRUE(CheckInvariants(cad).isEmpty()) << CheckInvariants(cad).join(QLatin1Char('\n')).toStdString();
        }
    }
}
