/*
 * Builds the input that the symbol library tests work on and turns shapes and drawings into values
 * they can compare. A table row says which fields a library version stores, and one record writer
 * follows that row, so the same two-shape library can be laid out for each listed version. The
 * sample symbols take another path: their shapes are first created in a source drawing, then
 * appended to a library with names, key/value data and nominal sizes. The lists of names, shapes
 * and sizes are matched by index, so they must keep the same order.
 */
#include "library_fixture.h"

#include "engine/control/files/extended_float.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "platform/gdi/cp1250.h"

namespace tarvok::testing {

// The first row is the one the cut tests load as their intact library, so a new row must not be
// put above it without changing them. The flags only switch fields on or off; their order within a
// record is fixed in oldRecord.
const std::vector<TLibFixtureVersion>& LibFixtureVersions()
{
    using C = TCoords;
    // clang-format off
    //                 tag        points      textOut     tagA   resW   resB   rUD    flips  minfo  log    pen    eUD
    static const std::vector<TLibFixtureVersion> v = {
        {"VEXALIBX.j", C::Single, C::Single, true,  true,  false, true,  true,  true,  true,  true,  true },
        {"VEXALIBX.i", C::Single, C::Single, true,  true,  false, true,  true,  true,  true,  false, true },
        {"VEXALIBX.h", C::Single, C::Single, true,  true,  false, true,  true,  true,  true,  false, true },
        {"VEXALIBX.e", C::Single, C::Single, true,  true,  false, true,  true,  true,  false, false, true },
        {"VEXALIBX.a", C::Single, C::Single, true,  true,  false, true,  true,  false, false, false, true },
        {"VEXALIBX.9", C::Single, C::Single, true,  true,  false, true,  true,  false, false, false, true },
        {"VEXALIBX.8", C::Single, C::Single, true,  true,  false, true,  false, false, false, false, true },
        {"VEXALIBX.7", C::Single, C::Single, true,  false, false, false, false, false, false, false, false},
        {"VEXALIBX.6", C::Single, C::Single, true,  true,  false, false, false, false, false, false, false},
        {"VEXALIBX.3", C::Extended, C::Extended, true, true, true, false, false, false, false, false, false},
        {"VEXALIBX.2", C::None,   C::Extended, false, true, true, false, false, false, false, false, false},
    };
    // clang-format on
    return v;
}

namespace {
// Writes the fields strictly in stream order, since nothing in the record names them. Each flag in
// L adds or drops a whole group of bytes, and userData matters only where L.recordUserData is set.
QByteArray oldRecord(const TLibFixtureVersion& L, const std::vector<std::pair<double, double>>& points, bool userData)
{
    TBytes b;
    // With TCoords::None nothing is written at all, not even a zero, so the fields after it move
    // up.
    auto coord = [&b](TCoords c, double v) {
        if (c == TCoords::Extended)
            b.ext(v);
        else if (c == TCoords::Single)
            b.f32(float(v));
    };
    b.text("").i32(7).i32(0).i32(0).i32(-1);
    b.i32(0).i32(0);
    // The count is written even when the version stores no coordinates: for VEXALIBX.2 it says 2
    // and no point follows.
    b.i32(int32_t(points.size()));
    for (const auto& [x, y] : points) {
        coord(L.points, x);
        coord(L.points, y);
    }
    b.i32(0);                                   // no link points
    coord(L.textOut, 0.5);
    coord(L.textOut, 0.75);
    if (L.tagAndAngle) {
        b.i32(42);
        coord(L.textOut, 0.25);
    }
    b.i64(0).i32(0x0000FF00).u8(0);             // no brush picture, colour, solid
    b.text("").i32(0xFFFFFF).i32(0);
    b.text("Arial").u8(238).i32(0).i32(-13).i32(10).u8(0).i32(96).u8(0);
    // These eight bytes are not zero, so a reader that fails to step over them takes odd values
    // for the fields that follow.
    if (L.reservedWords)
        b.i32(int32_t(0xDEADBEEF)).i32(-1);
    b.u8(0);
    if (L.reservedBytes)
        b.u8(0xAA).u8(0xBB);
    b.text("").i32(0x000000).u8(4).u8(0).i32(1);
    if (L.recordUserData) {
        // A version with pairs needs the count in both cases; without the 0 the next field would
        // be read as the number of pairs.
        if (userData)
            b.i32(1).text("Klucz").text(ToCp1250(u"Wartość"));
        else
            b.i32(0);
    }
    if (L.flips)
        b.u8(0).u8(0).u8(1);
    if (L.multiInfo)
        b.i32(0).u8(2);
    if (L.logAndLock)
        b.i32(10).u8(0).i32(10).u8(0);
    if (L.penAndRights)
        b.u8(0).u8(0).u8(1).u8(1).u8(1);
    return b.data;
}
} // namespace

// The body is built first because its byte count has to be written ahead of it.
QByteArray OldLibrary(const TLibFixtureVersion& v)
{
    TBytes body;
    body.i32(40).i32(20);
    if (v.entryUserData)
        body.i32(1).text("Opis").text("Gniazdo");
    body.i32(2);
    body.fixed("TMyRectangle", 16).bytes(oldRecord(v, {{0, 0}, {1, 0.5}}, true));
    // The link point has one byte more after the common record, which the rectangle lacks.
    body.fixed("TMyLinkPoint", 16).bytes(oldRecord(v, {{0.25, 0.5}, {0.75, 0.5}}, false)).u8(8);
    TBytes lib;
    lib.data.append(v.libTag, 10);
    // The name has a one-byte length, so the size field lies at 10 + 1 + 5 = 16 and the body
    // starts at 20. The damage tests patch the size at that offset.
    lib.u8(5).bytes("Stary").i32(int32_t(body.data.size())).bytes(body.data);
    return lib.data;
}

// The drawing owns the shapes and the returned pointers only refer to them, so the drawing must
// outlive their use.
std::vector<std::vector<TMyShape*>> BuildSampleSymbols(TMyCAD& cad)
{
    auto add = [&cad](const char* cls, TArrMyPoint points) {
        TMyShape* s = cad.CreateAddShapeByName(QLatin1String(cls), nullptr);
        s->ThePoints = std::move(points);
        return s;
    };
    TMyShape* group = add("TMyCombine", {{100, 50}, {140, 50}, {140, 70}, {100, 70}});
    TMyShape* left = add("TMyRectangle", {{100, 50}, {120, 50}, {120, 70}, {100, 70}});
    TMyShape* right = add("TMyRectangle", {{120, 50}, {140, 50}, {140, 70}, {120, 70}});
    right->Brush().SetColor(clRed);
    right->SetInfo(QStringLiteral("prawy"));
    // The link is kept on both sides by shape number: the children name the group and the group
    // lists the children. Setting just one side would leave the model inconsistent.
    left->ParentShapeNo = right->ParentShapeNo = group->ShapeNo;
    group->ChildShapesNo = {uint32_t(left->ShapeNo), uint32_t(right->ShapeNo)};
    // Centred on (100, 60), the middle of the group's left edge.
    TMyShape* link = add("TMyLinkPoint", {{98, 58}, {102, 58}, {102, 62}, {98, 62}});

    TMyShape* text = add("TMyPolyLine", {{0, 0}, {30, 0}, {30, 30}, {0, 30}});
    text->SetMultiInfo({QStringLiteral("Łącznik"), QStringLiteral("świecznikowy ŻÓŁW")});
    text->UserData().AddKeyandValue(QStringLiteral("Uwagi"), QStringLiteral("zażółć gęślą jaźń"));
    TMyShape* dot = add("TMyLineLinkLine", {{13, 13}, {17, 13}, {17, 17}, {13, 17}});
    dot->LinkPoints = {{15, 15}};

    TMyShape* line = add("TMyLine", {{10, 10}, {30, 20}});
    return {{group, left, right, link}, {text, dot}, {line}};
}

QStringList SampleSymbolNames()
{
    return {QStringLiteral("Gniazdo podwójne"), QStringLiteral("Łącznik świecznikowy"), QStringLiteral("Linia")};
}

// Returns void because ASSERT_TRUE needs it. A failed append ends this helper only, so a caller
// that goes on may hold fewer than three symbols.
void AppendSampleSymbols(TLibManager& lib, TMyCAD& source)
{
    const auto symbols = BuildSampleSymbols(source);
    const QStringList names = SampleSymbolNames();
    const int sizes[3][2] = {{40, 20}, {30, 30}, {20, 10}};
    for (int i = 0; i < 3; ++i) {
        TUserData data;
        data.AddKeyandValue(QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("S%1").arg(i));
        data.AddKeyandValue(QStringLiteral("Opis"), names[i]);
        if (i == 2)
            data.AddKeyandValue(QStringLiteral("Beznumeru"), QStringLiteral("1"));
        ASSERT_TRUE(lib.AppendNewShape(names[i], symbols[size_t(i)], data, sizes[i][0], sizes[i][1])) << lib.LastError().toStdString();
    }
}

namespace {
// The decimal text is rounded to six digits, so two close floats can look alike; the hex bits tell
// them apart. For example 0.5 becomes 0.5#3f000000.
QString bits(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return QString::number(v) + QLatin1Char('#') + QString::number(u, 16);
}
QString point(TMyPoint p) { return QLatin1Char('(') + bits(p.X) + QLatin1Char(',') + bits(p.Y) + QLatin1Char(')'); }
} // namespace

// The words "link" and "text" mark where one run of points ends and the next begins. The shape's
// name and its parent and child numbers are not included, so a test that cares about them must
// compare them itself.
QString Describe(const TMyShape& s)
{
    QStringList parts{s.ClassName()};
    for (const TMyPoint& p : s.ThePoints)
        parts << point(p);
    parts << QStringLiteral("link");
    for (const TMyPoint& p : s.LinkPoints)
        parts << point(p);
    parts << QStringLiteral("text") + point(s.TextOutPoint) << QString::number(s.Brush().Color(), 16) << s.Info();
    for (const TUserDataRecord& u : s.UserData().UserDataRecord())
        parts << u.Key + QLatin1Char('=') + u.Value;
    parts << s.MultiInfo();
    return parts.join(QLatin1Char(' '));
}

QStringList Describe(const TShapeList& shapes)
{
    QStringList out;
    for (const auto& s : shapes)
        out << Describe(*s);
    return out;
}

QByteArray DrawingBytes(TMyCAD& cad)
{
    QByteArray bytes;
    // EXPECT is used because ASSERT cannot return a value; after a failed save the test goes on
    // with whatever bytes there are.
    EXPECT_TRUE(cad.SaveToStream(bytes));
    return bytes;
}

} // namespace tarvok::testing
