// Damaged drawing files: every prefix of a small valid file and a table of mutations
// (counts, sizes, enums, floats, tags, classes and relations). A cut or unreadable file
// fails with a message, a file read to its end with bad ids or relations loads mended with
// a note; none crashes or hangs, and each leaves a consistent drawing.
#include "file_fixture.h"

#include "engine/control/files/tvd_format.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

#include <functional>

using namespace tarvok;
using namespace tarvok::testing;

namespace {
// Six shapes: a rectangle in a group, a link point and a junction joined by a line, and a
// loose line. The drawing has no user data, so the settings sit at fixed offsets.
void buildSmall(TMyCAD& cad)
{
    // The two-letter layer name and the one-letter shape names fix the byte offsets below. A
    // longer name shifts each field after it, and the constants would have to move with it.
    cad.SetLayerNameByID(QStringLiteral("L0"), 0);
    TMyShape* a = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    a->SetName(QStringLiteral("A"));
    a->ThePoints = {{0, 0}, {10, 10}};
    a->UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("X1"));
    TMyShape* b = cad.CreateAddShapeByName(QStringLiteral("TMyLinkPoint"), nullptr);
    b->SetName(QStringLiteral("B"));
    b->LinkPoints = {{1, 1}, {2, 2}};
    TMyShape* c = cad.CreateAddShapeByName(QStringLiteral("TMyGroup"), nullptr);
    c->SetName(QStringLiteral("C"));
    // A relation is written by hand on both sides: the group lists shape 0 here, and shape 0 names
    // parent 2 on the next line. With one side alone, the load would treat the relation as broken
    // and drop it.
    c->ChildShapesNo = {0};
    a->ParentShapeNo = 2;
    auto* d = static_cast<TMyLinkLine*>(cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
    d->SetName(QStringLiteral("D"));
    d->ThePoints = {{1, 1}, {5, 5}};
    TMyShape* e = cad.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr);
    e->SetName(QStringLiteral("E"));
    e->LinkPoints = {{5, 5}};
    // Ends are given as shape number and link point index, so the order of creation above matters:
    // B is 1, D is 3, E is 4. Point 0 of B lies at (1, 1) and point 0 of E at (5, 5), which are
    // the two points of the line.
    d->SetStart(1, 0);
    d->SetEnd(4, 0);
    b->AddLinkShapeNo(3);
    e->AddLinkShapeNo(3);
    TMyShape* f = cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr);
    f->SetName(QStringLiteral("F"));
    f->ThePoints = {{3, 3}, {4, 4}};
}

// Offsets in the small file (no background picture, one layer named "L0").
constexpr int kUnit = 230;
// The header fields take 64 + 64 + 16 + 10 + 64 = 218 bytes and one four-byte field follows, which
// puts the width at 222.
constexpr int kWidth = 222;
constexpr int kBackground = 231;
// Counted from the picture size at 231: 8 bytes of size with no picture behind them, then fields
// of 4, 8, 4 and 4 bytes, the last being an empty user data count.
constexpr int kLayerCount = 259;
constexpr int kLayerRecord = 263;   // name length, "L0", id, visibility: 14 bytes
constexpr int kLayerId = 269;
constexpr int kCurrentLayer = 277;
constexpr int kShapeCount = 281;
constexpr int kFirstClass = 285;
// 285 + 16 for the blank-padded class + 4 for the name length + 1 letter = 306.
constexpr int kFirstShapeId = 306;   // after the name "A"
constexpr int kFirstChildCount = 322;
constexpr int kFirstPointCount = 330;
// The coordinate is a 32-bit float, so PutI32 can plant any bit pattern in it, including one that
// is not a number.
constexpr int kFirstPointX = 334;
constexpr int kFirstBrushPicture = 370;
constexpr int kFirstBrushStyle = 382;

// The shape count is taken after a failed load too, so a test can tell how many shapes were kept.
struct TLoaded {
    bool ok;
    QString error;
    int shapes;
    QString notes;   // what the load mended, every detail on a line
};

// The caller passes the control in and keeps it, because the tests go on to examine the drawing
// itself after the load.
TLoaded load(TMyCAD& cad, const QByteArray& bytes)
{
    const bool ok = cad.LoadFromStream(bytes);
    QStringList notes;
    for (const TFileRepair& r : cad.FileWarnings())
        notes << r.Details;
    return {ok, cad.FileError(), cad.GetShapesCount(), notes.join(QLatin1Char('\n'))};
}

// The id field of the first record of the class in a file of buildSmall.
int IdOffsetOf(const QByteArray& bytes, const char* cls)
{
    // Takes the first match, so a class that begins another's name must be passed with its
    // padding: bare "TMyLine" would hit "TMyLineLinkLine" of shape 4 before shape 5. The class
    // must be in the file, as a miss (-1) would give offset 20, inside the header.
    return int(bytes.indexOf(cls)) + 16 + 5;   // class, then the name's count byte and one letter
}
} // namespace

// Guards the constants above: after a change of the layout or of buildSmall, a failure here points
// at the offsets rather than at the handling of damage.
TEST(DrawingFileDamage, TheSmallFileIsWhatTheOffsetsSay)
{
    TMyCAD cad;
    buildSmall(cad);
    // The fixture has to be consistent to begin with, or the loads below would report mending that
    // no test caused.
    ASSERT_TRUE(CheckInvariants(cad).isEmpty()) << CheckInvariants(cad).join('\n').toStdString();
    const QByteArray bytes = SaveBytes(cad);
    EXPECT_EQ(bytes.mid(kFirstClass, 16), QByteArray("TMyRectangle    "));
    EXPECT_EQ(bytes.mid(kLayerRecord + 4, 2), QByteArray("L0"));
    EXPECT_EQ(GetI32(bytes, kFirstShapeId), 0);
    EXPECT_EQ(GetI32(bytes, kFirstPointCount), 2);
    EXPECT_EQ(bytes[kFirstBrushStyle], char(0));
    TMyCAD loaded;
    EXPECT_TRUE(loaded.LoadFromStream(bytes)) << loaded.FileError().toStdString();
    EXPECT_EQ(loaded.GetShapesCount(), 6);
}

TEST(DrawingFileDamage, EveryPrefixFailsAndLeavesAConsistentDrawing)
{
    TMyCAD source;
    buildSmall(source);
    const QByteArray bytes = SaveBytes(source);
    // Runs from the empty file to the one that lacks just its last byte; the whole file is left
    // out because it loads. Each length gets a new control, so nothing carries over from the
    // prefix before.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        TMyCAD cad;
        const TLoaded r = load(cad, bytes.left(n));
        ASSERT_FALSE(r.ok) << "prefix " << n;
        ASSERT_FALSE(r.error.isEmpty()) << "prefix " << n;
        ASSERT_TRUE(CheckInvariants(cad).isEmpty()) << "prefix " << n << ": " << CheckInvariants(cad).join('\n').toStdString();
        // From this length on the header is complete and the load may already have replaced the
        // layers, so only shorter prefixes can be held to the untouched default layer.
        if (n < kTvdHeaderBytes) {
            // Not even a header: the drawing is as it was.
            ASSERT_EQ(cad.GetLayersCount(), 1) << n;
            ASSERT_EQ(cad.MyLayers()[0].LayerName, QStringLiteral("Layer0")) << n;
        }
    }
}

TEST(DrawingFileDamage, MutatedBytesAreRefusedWithTheirReason)
{
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> mutate;
        // A fragment searched for in the message, which also carries other text such as the shape
        // or the offset.
        const char* error;
        int shapesKept;   // -1: not checked
    };
    // Damage in the settings or in shape 0 leaves no earlier shape to keep, hence the zeros. Some
    // cases need extra bytes changed to reach the intended check. With 256 layers, 4000 bytes are
    // appended so that the count fits the data (at least 12 bytes a layer, 3072 in all) and the
    // layer limit is what refuses it. With zero layers, the 14-byte record is removed so that the
    // current layer and the shape count still follow directly. The replaced class name keeps its
    // length, so no later field moves.
    const Case cases[] = {
        {"huge layer count", [](QByteArray& b) { PutI32(b, kLayerCount, INT32_MAX); }, "layer count: 2147483647 does not fit", -1},
        {"negative layer count", [](QByteArray& b) { PutI32(b, kLayerCount, -1); }, "layer count: -1 is negative", -1},
        {"more layers than a drawing holds", [](QByteArray& b) { PutI32(b, kLayerCount, 256); b.append(QByteArray(4000, 0)); },
         "more than a drawing holds", 0},
        {"negative layer id", [](QByteArray& b) { PutI32(b, kLayerId, -3); }, "layer id -3 is out of range", 0},
        {"zero layers with shapes", [](QByteArray& b) { PutI32(b, kLayerCount, 0); b.remove(kLayerRecord, 14); },
         "holds 6 shapes but no layer", 0},
        {"huge shape count", [](QByteArray& b) { PutI32(b, kShapeCount, INT32_MAX); }, "shape count: 2147483647 does not fit", 0},
        {"negative shape count", [](QByteArray& b) { PutI32(b, kShapeCount, -7); }, "shape count: -7 is negative", 0},
        {"negative width", [](QByteArray& b) { PutI32(b, kWidth, -1); }, "drawing size -1 x", 0},
        {"unit out of range", [](QByteArray& b) { b[kUnit] = 7; }, "TheUNIT: value 7 is out of range at offset 230", 0},
        {"background picture of 2^62 bytes", [](QByteArray& b) { PutI64(b, kBackground, int64_t(1) << 62); },
         "background picture: a picture of 4611686018427387904 bytes is too large at offset 231", 0},
        {"background picture beyond the data", [](QByteArray& b) { PutI64(b, kBackground, 100000); },
         "does not fit in the", 0},
        {"brush picture of 2^62 bytes", [](QByteArray& b) { PutI64(b, kFirstBrushPicture, int64_t(1) << 62); },
         "shape 0 (TMyRectangle): brush bitmap: a picture of 4611686018427387904 bytes is too large", 0},
        {"huge point count", [](QByteArray& b) { PutI32(b, kFirstPointCount, 0x40000000); }, "point count: 1073741824 does not fit", 0},
        {"negative child count", [](QByteArray& b) { PutI32(b, kFirstChildCount, -1); }, "child count: -1 is negative", 0},
        {"point not a number", [](QByteArray& b) { PutI32(b, kFirstPointX, 0x7FC00000); }, "point: not a finite number at offset 334", 0},
        {"brush style out of range", [](QByteArray& b) { b[kFirstBrushStyle] = char(99); }, "brush style: value 99 is out of range", 0},
        {"unknown class", [](QByteArray& b) { b.replace(kFirstClass, 12, "TMyRectanglX"); },
         "the shape class \"TMyRectanglX\" is unknown at offset 285", 0},
    };
    TMyCAD source;
    buildSmall(source);
    const QByteArray valid = SaveBytes(source);
    for (const Case& c : cases) {
        QByteArray bytes = valid;
        c.mutate(bytes);
        TMyCAD cad;
        const TLoaded r = load(cad, bytes);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.error))) << c.what << ": " << r.error.toStdString();
        EXPECT_MODEL_CONSISTENT(cad) << c.what;
        if (c.shapesKept >= 0) {
            EXPECT_EQ(r.shapes, c.shapesKept) << c.what;
        }
        // The loading state has to end on the failure path as well, not just after a good load.
        EXPECT_FALSE(cad.IsLoading()) << c.what;
    }
}

// Here the damage is done to the model before it is saved, so the bytes are well formed and only
// the relations in them disagree.
TEST(DrawingFileDamage, BrokenRelationsAreDroppedAndReported)
{
    struct Case {
        const char* what;
        std::function<void(TMyCAD&)> damage;
        const char* error;
        std::function<void(const TMyCAD&)> check;
    };
    // Serves both the damage and the checks: it takes a const drawing yet returns a shape that can
    // be changed.
    auto shape = [](const TMyCAD& cad, int no) { return cad.GetShapeByNo(no); };
    auto line = [](const TMyCAD& cad) { return static_cast<const TMyLinkLine*>(cad.GetShapeByNo(3)); };
    const Case cases[] = {
        {"parent out of range", [&](TMyCAD& c) { shape(c, 0)->ParentShapeNo = 99; }, "shape 0 names parent 99",
         [&](const TMyCAD& c) { EXPECT_EQ(shape(c, 0)->ParentShapeNo, -1); EXPECT_TRUE(shape(c, 2)->ChildShapesNo.empty()); }},
        {"parent cycle",
         [&](TMyCAD& c) { shape(c, 2)->ParentShapeNo = 0; shape(c, 0)->ChildShapesNo = {2}; },
         "is part of a parent cycle",
         [&](const TMyCAD& c) { EXPECT_EQ(int(shape(c, 0)->HasParentShape()) + int(shape(c, 2)->HasParentShape()), 1); }},
        {"child out of range", [&](TMyCAD& c) { shape(c, 2)->ChildShapesNo.push_back(50); }, "shape 2 lists child 50",
         [&](const TMyCAD& c) { EXPECT_EQ(shape(c, 2)->ChildShapesNo, TMyShapeNo{0}); }},
        {"child naming another parent", [&](TMyCAD& c) { shape(c, 5)->ParentShapeNo = 2; },
         "shape 5 names parent 2, which does not list it",
         [&](const TMyCAD& c) { EXPECT_EQ(shape(c, 5)->ParentShapeNo, -1); }},
        {"line end beyond the list", [&](TMyCAD& c) { static_cast<TMyLinkLine*>(shape(c, 3))->SetEnd(77, 0); },
         "line 3: the end names shape 77",
         [&](const TMyCAD& c) { EXPECT_EQ(line(c)->EndSpNo(), -1); EXPECT_TRUE(shape(c, 4)->LinkShapesNo.empty()); }},
        {"link point index beyond the shape's", [&](TMyCAD& c) { static_cast<TMyLinkLine*>(shape(c, 3))->SetStart(1, 9); },
         "names link point 9 of shape 1",
         [&](const TMyCAD& c) { EXPECT_EQ(line(c)->StartSpPtId(), -1); EXPECT_TRUE(shape(c, 1)->LinkShapesNo.empty()); }},
        {"a shape lists a line that does not end on it", [&](TMyCAD& c) { shape(c, 5)->LinkShapesNo = {3, 3, 900}; },
         "shape 5 lists line 3", [&](const TMyCAD& c) { EXPECT_TRUE(shape(c, 5)->LinkShapesNo.empty()); }},
        {"a line ends on a shape that does not list it", [&](TMyCAD& c) { shape(c, 4)->LinkShapesNo.clear(); },
         "line 3 ends on shape 4, which does not list it", [&](const TMyCAD& c) { EXPECT_EQ(line(c)->EndSpNo(), -1); }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the damage changes the drawing itself and would pile up.
        TMyCAD source;
        buildSmall(source);
        c.damage(source);
        TMyCAD cad;
        const TLoaded r = load(cad, SaveBytes(source));
        // Read to the end: the drawing opens, mended, and says what it mended.
        EXPECT_TRUE(r.ok) << c.what << ": " << r.error.toStdString();
        EXPECT_TRUE(r.notes.contains(QLatin1String(c.error))) << c.what << ": " << r.notes.toStdString();
        // However many details one damage causes, they come as a single entry. The assertion must
        // stop the test here, before the entry is indexed.
        ASSERT_EQ(cad.FileWarnings().size(), 1u) << c.what;
        EXPECT_EQ(cad.FileWarnings()[0].Kind, TFileRepair::Relations) << c.what;
        EXPECT_EQ(r.shapes, 6) << c.what;
        EXPECT_MODEL_CONSISTENT(cad) << c.what;
        c.check(cad);
    }
}

TEST(DrawingFileDamage, WholeFilesWithBadIdsOrLayerLoadMended)
{
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> mutate;
        TFileRepair::TKind kind;
        const char* note;
        std::function<void(const TMyCAD&)> check;
    };
    // Relations hold shape numbers, not ids, so giving a shape a new id must leave them as they
    // were.
    const auto linked = [](const TMyCAD& c) {
        // The line keeps both ends and both shapes still list it, by number.
        const auto* d = static_cast<const TMyLinkLine*>(c.GetShapeByNo(3));
        EXPECT_EQ(d->StartSpNo(), 1);
        EXPECT_EQ(d->EndSpNo(), 4);
        EXPECT_EQ(c.GetShapeByNo(1)->LinkShapesNo, TMyShapeNo{3});
        EXPECT_EQ(c.GetShapeByNo(0)->ParentShapeNo, 2);
    };
    // The first shape with an id keeps it, and a new id comes from above the highest usable one.
    // With ids 0, 1, 2, 3, 4, 4 the last shape gets 5 and the counter moves to 6. With -5 on shape
    // 3 the others hold 0, 1, 2, 4, 5, so it gets 6 and not the gap at 3.
    const Case cases[] = {
        {"current layer missing", [](QByteArray& b) { PutI32(b, kCurrentLayer, 42); }, TFileRepair::CurrentLayer,
         "The current layer 42 does not exist; layer 0 is current instead.",
         [](const TMyCAD& c) { EXPECT_EQ(c.CurrentLayerId(), 0); }},
        {"an id used twice", [](QByteArray& b) { PutI32(b, IdOffsetOf(b, "TMyLine         "), 4); }, TFileRepair::ShapeIds,
         "Shape 5 (\"F\") had the id 4, which another shape has; it has the id 5 now.",
         [&](const TMyCAD& c) {
             EXPECT_EQ(c.GetShapeByNo(4)->ShapeId, 4);
             EXPECT_EQ(c.GetShapeByNo(5)->ShapeId, 5);
             EXPECT_EQ(c.NextShapeId, 6);
             linked(c);
         }},
        {"a negative id on a linked line", [](QByteArray& b) { PutI32(b, IdOffsetOf(b, "TMyLinkLine     "), -5); },
         TFileRepair::ShapeIds, "Shape 3 (\"D\") had the id -5, which is out of range; it has the id 6 now.",
         [&](const TMyCAD& c) {
             // Looks the shape up by its new id, which shows that the id index knows it.
             EXPECT_EQ(c.GetShapeByID(6), c.GetShapeByNo(3));
             linked(c);
         }},
    };
    TMyCAD source;
    buildSmall(source);
    const QByteArray valid = SaveBytes(source);
    for (const Case& c : cases) {
        QByteArray bytes = valid;
        c.mutate(bytes);
        TMyCAD cad;
        const TLoaded r = load(cad, bytes);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(r.shapes, 6) << c.what;
        ASSERT_EQ(cad.FileWarnings().size(), 1u) << c.what;
        EXPECT_EQ(cad.FileWarnings()[0].Kind, c.kind) << c.what;
        // Compared whole, not searched: each of these cases must give this one detail and no
        // other.
        EXPECT_EQ(r.notes.toStdString(), c.note) << c.what;
        EXPECT_MODEL_CONSISTENT(cad) << c.what;
        c.check(cad);
    }
    // A sound file leaves no note behind from an earlier load.
    TMyCAD cad;
    // Both loads go into the same control; a new one would have no earlier note to lose.
    QByteArray bad = valid;
    PutI32(bad, kCurrentLayer, 42);
    ASSERT_TRUE(cad.LoadFromStream(bad));
    ASSERT_TRUE(cad.LoadFromStream(valid));
    EXPECT_TRUE(cad.FileWarnings().empty());
}

TEST(DrawingFileDamage, TheErrorCarriesItsCodeAndPlace)
{
    TMyCAD source;
    buildSmall(source);
    const QByteArray valid = SaveBytes(source);
    struct Case {
        const char* what;
        QByteArray bytes;
        TFileErrorCode code;
        int64_t offset;
        int shapeNo;
    };
    QByteArray unit = valid;
    unit[kUnit] = 7;
    QByteArray cls = valid;
    cls.replace(kFirstClass, 12, "TMyRectanglX");
    QByteArray version = valid;
    version.replace(int(kTvdVersionTagOffset), 4, "ZZZZ");
    QByteArray point = valid;
    PutI32(point, kFirstPointX, 0x7FC00000);
    // The offset is where the failing field starts, not where the data ends. With 100 bytes the
    // 64-byte signature is whole and the next field is cut, giving 64; with two of the four bytes
    // of the shape count, it is 281. A cut inside the header is Incomplete, a cut after it
    // Damaged. The shape number is -1 outside the shape records, and 0 for the unknown class
    // although no shape could be made from it.
    const Case cases[] = {
        {"header cut", valid.left(100), TFileErrorCode::Incomplete, 64, -1},
        {"unknown version", version, TFileErrorCode::UnknownVersion, int64_t(kTvdVersionTagOffset), -1},
        {"unit out of range", unit, TFileErrorCode::Damaged, kUnit, -1},
        {"unknown class", cls, TFileErrorCode::Damaged, kFirstClass, 0},
        {"point not a number", point, TFileErrorCode::Damaged, kFirstPointX, 0},
        {"body cut", valid.left(kShapeCount + 2), TFileErrorCode::Damaged, kShapeCount, -1},
    };
    for (const Case& c : cases) {
        TMyCAD cad;
        ASSERT_FALSE(cad.LoadFromStream(c.bytes)) << c.what;
        const TFileError& e = cad.FileFailure();
        EXPECT_EQ(e.Code, c.code) << c.what;
        EXPECT_EQ(e.Offset, c.offset) << c.what;
        EXPECT_EQ(e.ShapeNo, c.shapeNo) << c.what;
        // The sentence the control has always given is made from the same fields.
        EXPECT_EQ(e.Text(), cad.FileError()) << c.what;
        EXPECT_TRUE(cad.FileError().contains(QStringLiteral("offset %1").arg(c.offset))) << c.what;
    }
    TMyCAD cad;
    ASSERT_TRUE(cad.LoadFromStream(valid));
    EXPECT_FALSE(cad.FileFailure());
    EXPECT_TRUE(cad.FileError().isEmpty());
}

TEST(DrawingFileDamage, TheDrawingTakesOverWhatWasReadApart)
{
    TMyCAD source;
    buildSmall(source);
    const QByteArray valid = SaveBytes(source);
    // A control with a drawing of its own, other settings and a zoom: the load replaces
    // the drawing whole; a file that breaks off in its shapes still gives the page.
    for (const QByteArray& bytes : {valid, valid.left(kFirstPointX)}) {
        TMyCAD cad;
        cad.SetZoom(2.0);
        cad.SetRatio(3.0);
        // A second layer, so that a count of one after the load proves the layers were replaced
        // and not added to.
        cad.NewLayer(QStringLiteral("mine"), true);
        cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr);
        // Puts a shape in the control's copy memory, which must be empty after either load,
        // including the one that breaks off.
        cad.Copy();
        const bool whole = cad.LoadFromStream(bytes);
        EXPECT_EQ(whole, bytes.size() == valid.size());
        EXPECT_MODEL_CONSISTENT(cad);
        EXPECT_EQ(cad.Zoom(), 1.0);
        EXPECT_EQ(cad.Ratio(), source.Ratio());
        EXPECT_EQ(cad.GetMemShapesCount(), 0);
        ASSERT_EQ(cad.GetLayersCount(), 1);
        EXPECT_EQ(cad.MyLayers()[0].LayerName, QStringLiteral("L0"));
        // The cut file ends right after the point count of shape 0, so no shape was read whole,
        // while the settings and the layer before it were.
        EXPECT_EQ(cad.GetShapesCount(), whole ? 6 : 0);
        // Every shape read belongs to the drawing, not to the control it was read into.
        for (const auto& s : cad.MyShapes())
            EXPECT_EQ(s->Owner(), &cad);
        if (whole) {
            EXPECT_EQ(cad.GetShapeByName(QStringLiteral("F")), cad.GetShapeByNo(5));
            EXPECT_EQ(cad.NextShapeId, 6);
            // Equal bytes show that the earlier zoom, ratio, layer and shape left no trace in what
            // is saved.
            EXPECT_EQ(SaveBytes(cad), valid);
        }
    }
}
