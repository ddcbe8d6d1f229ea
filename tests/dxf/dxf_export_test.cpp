// DXF export: the layout of the file, each class's entities, and what an independent reader
// (libdxflib) finds in them.
#include "dxf_readback.h"
#include "dxf_test_support.h"

#include "engine/control/dxf/dxf_export.h"
#include "engine/control/dxf/dxf_writer.h"
#include "engine/shapes/arc.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/cp1250.h"
#include "platform/gdi/rounding.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace tarvok::testing {

// Stands outside the unnamed namespace, so other test sources can link to it. The file is built in
// memory and nothing is written to disk.
QByteArray ExportBytes(TMyCAD& cad, bool outlines) { return BuildDxf(cad, outlines).Bytes; }

namespace {

// Pixels in a millimetre at 96 pixels to the inch, about 3.78. Dividing pixels by it gives the
// file's millimetres: 96 / kS = 25.4.
constexpr double kS = 96.0 / 25.4;

// Splits the file into its pairs of group code and value. A bad line end is reported as a failure,
// but the list is still returned and the caller's own checks go on.
QList<TGroup> Groups(const QByteArray& file)
{
    QList<TGroup> g;
    EXPECT_TRUE(SplitGroups(file, g)) << "a line does not end in CR LF";
    return g;
}

// The groups of the ENTITIES section.
QList<TGroup> EntityGroups(const QByteArray& file)
{
    const QList<TGroup> all = Groups(file);
    QList<TGroup> out;
    bool in = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // A section's name comes as group 2 after "0 SECTION". The name itself is left out of the
        // result, so index 0 is the first entity's type, and the loop stops at this section's
        // ENDSEC.
        if (all[i].Code == 2 && all[i].Value == "ENTITIES") {
            in = true;
            continue;
        }
        if (in && all[i].Code == 0 && all[i].Value == "ENDSEC")
            break;
        if (in)
            out.push_back(all[i]);
    }
    return out;
}

// Exports and reads back in one step. A file that dxflib cannot read is reported here, so callers
// can go straight to the entities.
TReadBack ReadBack(TMyCAD& cad, bool outlines = false)
{
    const TReadBack r = ReadWithDxflib(ExportBytes(cad, outlines));
    EXPECT_TRUE(r.Ok);
    return r;
}

TEST(DxfExport, FileLayoutHeaderThenEntitiesWithCrLfAndEof)
{
    TMyCAD cad;
    PrepareCad(cad, 794, 1123);
    const QList<TGroup> g = Groups(ExportBytes(cad));
    QStringList text;
    for (const TGroup& x : g)
        text << QString::number(x.Code) + "=" + QString::fromLatin1(x.Value);
    // An empty drawing takes its extents from the page: 794 pixels are about 210.08 mm and 1123
    // about 297.13 mm. The whole list is compared, so an extra, missing or moved group fails.
    const QStringList want = {
        "0=SECTION", "2=HEADER", "9=$ACADVER", "1=AC1009", "9=$DWGCODEPAGE", "3=ANSI_1250",
        "9=$EXTMIN", "10=0", "20=0", "30=0.0", "9=$EXTMAX",
        "10=" + QString::fromLatin1(TDxfWriter::FormatNumber(794 / kS)),
        "20=" + QString::fromLatin1(TDxfWriter::FormatNumber(1123 / kS)), "30=0.0",
        "0=ENDSEC", "0=SECTION", "2=ENTITIES", "0=ENDSEC", "0=EOF"};
    EXPECT_EQ(text, want);
}

TEST(DxfExport, NumbersHaveAPeriodFifteenDigitsAndNoNegativeZero)
{
    struct Case {
        double v;
        // One third shows the limit of fifteen digits, and negative zero must lose its sign.
        const char* want;
    } cases[] = {{25.4, "25.4"}, {254, "254"}, {-0.0, "0"}, {1.0 / 3, "0.333333333333333"}, {-12.5, "-12.5"}};
    // A comma locale must not reach the file.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = old ? old : "C";
    // Takes the first of the two locales that is installed; setlocale returns null and changes
    // nothing for one that is not.
    const bool comma = std::setlocale(LC_ALL, "pl_PL.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (const Case& c : cases)
        EXPECT_EQ(TDxfWriter::FormatNumber(c.v).toStdString(), c.want);
    // The locale belongs to the whole process, so it is put back before other tests run.
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma)
        GTEST_LOG_(INFO) << "no comma locale installed; the period was checked in the C locale only";
}

TEST(DxfExport, LineMapsToMillimetresWithYUpAtEveryZoom)
{
    TMyCAD cad;
    // A page 960 pixels high is 254 mm. Y is flipped, so the line at the top of the screen, y = 0,
    // comes out at 254, and its 96 pixels become 25.4 mm.
    PrepareCad(cad, 800, 960);
    AddRaw(cad, "TMyLine", {{0, 0}, {96, 0}});
    const QByteArray atOne = ExportBytes(cad);
    const TReadBack r = ReadWithDxflib(atOne);
    ASSERT_EQ(r.Entities.size(), 1u);
    const TReadEntity& e = r.Entities[0];
    EXPECT_EQ(e.Kind, "LINE");
    EXPECT_EQ(e.Handle, 0x20); // dxflib reads handles as hexadecimal; we write "20"
    EXPECT_EQ(e.Layer, "0");
    EXPECT_NEAR(e.V[0], 0, 1e-9);
    EXPECT_NEAR(e.V[1], 254, 1e-9);
    EXPECT_NEAR(e.V[2], 25.4, 1e-9);
    EXPECT_NEAR(e.V[3], 254, 1e-9);
    // The handle follows the entity's type at once, as group 5, and numbering starts at 20.
    const QList<TGroup> g = EntityGroups(atOne);
    ASSERT_GE(g.size(), 3);
    EXPECT_EQ(g[1].Code, 5);
    EXPECT_EQ(g[1].Value, "20");

    // The control is twice as high at zoom 2; the file must not move.
    cad.SetZoom(2);
    cad.SetPixelSize(1600, 1920);
    EXPECT_EQ(ExportBytes(cad), atOne);
}

TEST(DxfExport, EachClassWritesItsEntitiesWithConsecutiveHandles)
{
    // Handles count everything that carries one: a rectangle has the polyline, 4 vertices and the
    // sequence end, 6 in all, and the ellipse's 181 vertices make 183. An ellipse of 100 x 100.4
    // still counts as a circle, while 100 x 101 does not. A vertex count of 0 means that no
    // polyline is expected.
    struct Case {
        const char* cls;
        std::vector<TMyPoint> points;
        std::vector<std::string> kinds;   // entities in order
        size_t vertices;                  // of the first polyline
        int handles;                      // entities, vertices and sequence ends
    } cases[] = {
        {"TMyPolyLine", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {"LINE", "LINE", "LINE"}, 0, 3},
        // Repeated points of a wire's route give no zero-length line.
        {"TMyLinkLine", {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, {"LINE", "LINE"}, 0, 2},
        {"TMyRectangle", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {"POLYLINE"}, 4, 6},
        {"TMyPolygon", {{0, 0}, {10, 0}, {5, 8}, {0, 0}}, {"POLYLINE"}, 4, 6},
        {"TMyEllipse", {{0, 0}, {100, 0}, {100, 100.4f}, {0, 100.4f}}, {"CIRCLE"}, 0, 1},
        {"TMyEllipse", {{0, 0}, {100, 0}, {100, 101}, {0, 101}}, {"POLYLINE"}, 181, 183},
        {"TMyLineLinkLine", {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {"CIRCLE", "CIRCLE"}, 0, 2},
        {"TMyFreeLine", {{0, 0}, {10, 10}}, {}, 0, 0},
        {"TMyImage", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " with " + std::to_string(c.points.size()) + " points");
        TMyCAD cad;
        PrepareCad(cad);
        TMyShape* s = AddRaw(cad, c.cls, {});
        // The points are put straight into the field, so the shape has exactly those listed in the
        // row, repeated ones included.
        s->ThePoints = c.points;
        const TReadBack r = ReadBack(cad);
        std::vector<std::string> kinds;
        for (const TReadEntity& e : r.Entities)
            kinds.push_back(e.Kind);
        EXPECT_EQ(kinds, c.kinds);
        if (c.vertices && !r.Entities.empty()) {
            EXPECT_EQ(r.Entities[0].Vertices.size(), c.vertices);
        }
        const std::vector<int> got = r.Handles;
        // dxflib reads handles as hexadecimal text: "20".."29" read as 0x20..0x29.
        std::vector<int> wantHex;
        // The file counts in decimal but dxflib reads the digits as hexadecimal, so the expected
        // values jump: handle 29 reads as 0x29 and handle 30 as 0x30.
        for (int h = 0; h < c.handles; ++h)
            wantHex.push_back(std::stoi(std::to_string(20 + h), nullptr, 16));
        EXPECT_EQ(got, wantHex);
    }
}

TEST(DxfExport, JunctionCirclesAndEllipseCurveStayOnTheShape)
{
    TMyCAD cad;
    PrepareCad(cad, 800, 960);
    // A box of 8 x 8 pixels about (100, 100). The junction becomes two circles on that centre with
    // radii of 4 and 2 pixels, and the ellipse after them is the third entity.
    AddRaw(cad, "TMyLineLinkLine", {{96, 96}, {104, 96}, {104, 104}, {96, 104}});
    AddRaw(cad, "TMyEllipse", {{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    const TReadBack r = ReadBack(cad);
    ASSERT_EQ(r.Entities.size(), 3u);
    EXPECT_NEAR(r.Entities[0].V[0], 100 / kS, 1e-9);
    EXPECT_NEAR(r.Entities[0].V[1], (960 - 100) / kS, 1e-9);
    EXPECT_NEAR(r.Entities[0].V[2], 4 / kS, 1e-9);
    EXPECT_NEAR(r.Entities[1].V[2], 2 / kS, 1e-9);
    // Every vertex of the ellipse lies on it: ((x-cx)/rx)^2 + ((y-cy)/ry)^2 = 1.
    const TReadEntity& e = r.Entities[2];
    // In DXF bit 8 of a polyline's flags marks a 3D polyline.
    EXPECT_EQ(e.Flags & 8, 8);
    // The box of 200 x 100 pixels gives the centre (100, 50) and radii of 100 and 50, here in
    // millimetres with Y counted from the foot of the 960-pixel page.
    const double cx = 100 / kS, cy = (960 - 50) / kS, rx = 100 / kS, ry = 50 / kS;
    for (const auto& [x, y] : e.Vertices) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-6);
    }
}

// ezdxf's vertices of every polyline of the file, one polyline a row; empty when ezdxf is
// not installed.
std::vector<std::vector<std::pair<double, double>>> EzdxfPolylines(const QByteArray& file, bool& installed)
{
    std::vector<std::vector<std::pair<double, double>>> out;
    // Asks Python whether the module can be imported. The result goes out through installed, so a
    // caller can tell a missing reader from a file without polylines.
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {"-c", "import ezdxf"});
    installed = probe.waitForFinished(30000) && probe.exitCode() == 0;
    if (!installed)
        return out;
    QTemporaryDir dir;
    const QString path = dir.filePath("shapes.dxf");
    {
        // The file is closed at the end of this block, which puts all its bytes on disk before
        // Python opens it.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    // Each entity gives one line: a polyline its coordinates, any other its type name.
    const char* script = R"py(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() == "POLYLINE":
        print(" ".join("%.9f %.9f" % (v.x, v.y) for v in e.points()))
    else:
        print(e.dxftype())
)py";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {"-c", QString::fromLatin1(script), path});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> numbers = line.split(' ');
        std::vector<std::pair<double, double>> row;
        // Takes the numbers in pairs. A line with a type name alone has no pair and becomes an
        // empty row, so rows and entities still correspond.
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
            row.emplace_back(numbers[i].toDouble(), numbers[i + 1].toDouble());
        out.push_back(std::move(row));
    }
    return out;
}

// How far the point lies from the closed polyline.
double DistanceToPolyline(std::pair<double, double> p, const std::vector<std::pair<double, double>>& poly)
{
    // Takes the nearest point of every side and keeps the smallest distance. An empty polyline
    // leaves infinity, which fails any limit.
    double best = INFINITY;
    for (size_t i = 0; i < poly.size(); ++i) {
        const auto [ax, ay] = poly[i];
        // The remainder joins the last vertex back to the first, so the closing side is measured
        // too.
        const auto [bx, by] = poly[(i + 1) % poly.size()];
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        // The projection on the side, held between its ends: for the side (0,0)-(10,0) and the
        // point (13,4) it is 1.3, cut to 1, and the distance is 5. A side of no length uses t = 0,
        // which avoids dividing by zero.
        const double t = len2 > 0 ? std::clamp(((p.first - ax) * dx + (p.second - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.first - ax - t * dx, p.second - ay - t * dy));
    }
    return best;
}

// An ellipse turned, mirrored or both, on its own or in a turned group, is read back by
// ezdxf as a polyline on the outline it is painted with: every vertex on it and every
// point of it near the polyline, both within 0.2 mm.
TEST(DxfExport, TurnedAndMirroredEllipsesKeepTheirOutline)
{
    constexpr double kPi = std::numbers::pi;
    struct Case {
        double degrees;
        bool flipH, flipV, grouped;
    } cases[] = {
        {30, false, false, false}, {-30, false, false, false}, {90, false, false, false},
        {180, false, false, false}, {270, false, false, false}, {0, true, false, false},
        {90, true, false, false}, {90, false, true, false}, {30, true, false, false},
        {135, false, true, false}, {30, false, false, true}, {90, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + (c.flipH ? " flipped across" : "") + (c.flipV ? " flipped up" : "") +
                     (c.grouped ? " in a group" : ""));
        TMyCAD cad;
        PrepareCad(cad, 800, 960);
        // 70 x 40 pixels about (235, 320).
        TMyShape* e = AddRaw(cad, "TMyEllipse", {{200, 300}, {270, 300}, {270, 340}, {200, 340}});
        TMyShape* turned = e;
        if (c.grouped) {
            // In a group the turn goes about the group's centre, so the ellipse is carried to
            // another place as well as turned.
            TMyShape* other = AddRaw(cad, "TMyLine", {{200, 200}, {260, 200}});
            const int id = cad.GroupShapes({e, other}, false);
            ASSERT_GE(id, 0);
            turned = cad.GetShapeByID(id);
        }
        // Where a point of the upright outline goes: the turn about the centre of what is
        // turned (clockwise on the screen), then the mirrors about the centre of the whole
        // tree, which a mirror takes along.
        const TMyPoint pivot = turned->GetCenterPoint();
        const double a = c.degrees * kPi / 180;
        // The turn comes before the mirrors, and the expected outline below applies them in the
        // same order; swapped, the result would tilt the other way.
        cad.Rotate(turned, float(a));
        if (c.flipH)
            cad.FlipHoriz(e);
        if (c.flipV)
            cad.FlipVert(e);
        // With Y pointing down a positive angle turns clockwise: at 90 degrees the rightmost point
        // (270, 320) goes to (235, 355), straight below the centre (235, 320).
        const auto turn = [&](double x, double y) {
            const double dx = x - pivot.X, dy = y - pivot.Y;
            return std::pair{pivot.X + dx * std::cos(a) - dy * std::sin(a), pivot.Y + dx * std::sin(a) + dy * std::cos(a)};
        };
        // The axis of the mirrors: the pivot for a group, the ellipse's own turned centre
        // otherwise. A mirror then maps x to 2 * cx - x, so 270 becomes 200 about 235.
        const auto [cx, cy] = c.grouped ? std::pair{double(pivot.X), double(pivot.Y)} : turn(235, 320);
        std::vector<std::pair<double, double>> outline;
        // Four samples a degree, dense enough for the outline to serve as the curve itself at the
        // 0.2 mm limit.
        for (int i = 0; i < 1440; ++i) {
            const double t = 2 * kPi * i / 1440;
            auto [x, y] = turn(235 + 35 * std::cos(t), 320 + 20 * std::sin(t));
            if (c.flipH)
                x = 2 * cx - x;
            if (c.flipV)
                y = 2 * cy - y;
            // To millimetres, with Y turned upwards from the foot of the 960-pixel page, as the
            // file has it.
            outline.emplace_back(x / kS, (960 - y) / kS);
        }

        bool installed = false;
        const auto polylines = EzdxfPolylines(ExportBytes(cad), installed);
        if (!installed)
            GTEST_SKIP() << "python3-ezdxf is not installed";
        ASSERT_EQ(polylines.size(), c.grouped ? 2u : 1u); // the group's line is a row of no vertices
        // The ellipse is the row with the most vertices; the line of a group has none, and the
        // order in which the two are written does not matter.
        const auto& poly = *std::max_element(polylines.begin(), polylines.end(),
                                             [](const auto& l, const auto& r) { return l.size() < r.size(); });
        ASSERT_GE(poly.size(), 8u);
        // Both directions are needed. Vertices measured against the outline find a wrong place or
        // angle, and the outline measured against the polyline finds missing parts and chords that
        // cut too deep.
        double worstVertex = 0, worstOutline = 0;
        for (const auto& v : poly)
            worstVertex = std::max(worstVertex, DistanceToPolyline(v, outline));
        for (const auto& o : outline)
            worstOutline = std::max(worstOutline, DistanceToPolyline(o, poly));
        EXPECT_LE(worstVertex, 0.2);
        EXPECT_LE(worstOutline, 0.2);
    }
}

TEST(DxfExport, ArcSweepPassesTheMiddlePointInBothClickOrders)
{
    // In every row the points lie on the circle about (110, 100) with a radius of 10 pixels. A DXF
    // arc runs anticlockwise from start to end, so 0 to 180 passes over the top, through (110,
    // 90), and swapping the first and last point must give the same two angles.
    struct Case {
        TMyPoint p0, p1, p2;
        double start, end;
    } cases[] = {
        // Clockwise on the screen over the top: from the end (0) to the start (180).
        {{100, 100}, {110, 90}, {120, 100}, 0, 180},
        {{120, 100}, {110, 90}, {100, 100}, 0, 180},
        // The start straight above or below the centre.
        {{110, 90}, {120, 100}, {110, 110}, 270, 90},
        {{110, 110}, {120, 100}, {110, 90}, 270, 90},
        {{110, 90}, {100, 100}, {110, 110}, 90, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.p0.X, c.p0.Y, c.p1.X, c.p1.Y, c.p2.X, c.p2.Y}));
        TMyCAD cad;
        PrepareCad(cad, 800, 960);
        auto* arc = static_cast<TMyElliArc*>(AddRaw(cad, "TMyElliArc", {c.p0, c.p1, c.p2}));
        arc->SetArcMode(TArcMode::amCircle);
        const TReadBack r = ReadBack(cad);
        ASSERT_EQ(r.Entities.size(), 1u);
        const TReadEntity& e = r.Entities[0];
        ASSERT_EQ(e.Kind, "ARC");
        EXPECT_NEAR(e.V[0], 110 / kS, 1e-9);
        EXPECT_NEAR(e.V[1], (960 - 100) / kS, 1e-9);
        EXPECT_NEAR(e.V[2], 10 / kS, 1e-9);
        // Brings the angle into one turn, so an arc starting at -90 is accepted as one starting at
        // 270.
        EXPECT_NEAR(std::fmod(e.V[3] + 360, 360), c.start, 1e-9);
        EXPECT_NEAR(std::fmod(e.V[4] + 360, 360), c.end, 1e-9);
    }
    // Three points on a line are painted as a straight segment, and so exported.
    TMyCAD cad;
    PrepareCad(cad);
    // No circle passes through three points on a line, so a radius cannot be computed for them.
    static_cast<TMyElliArc*>(AddRaw(cad, "TMyElliArc", {{0, 0}, {5, 0}, {10, 0}}))->SetArcMode(TArcMode::amCircle);
    const TReadBack r = ReadBack(cad);
    ASSERT_EQ(r.Entities.size(), 1u);
    EXPECT_EQ(r.Entities[0].Kind, "LINE");
}

TEST(DxfExport, CurvePolylinesAreOpenWithBoundedVertexCounts)
{
    // A vertex count of 0 means that the number is not checked, as for the elliptic arc. The cap
    // is 10,000 segments, hence 10,001 vertices.
    struct Case {
        const char* cls;
        std::vector<TMyPoint> points;
        size_t vertices;
    } cases[] = {
        // A straight curve: one segment, not a division by zero.
        {"TMyPolyBezier", {{0, 0}, {10, 0}, {10, 0}, {10, 0}}, 2},
        // Bent beyond any reader: the cap.
        {"TMyPolyBezier", {{0, 0}, {1e30f, 0}, {1e30f, 1e30f}, {0, 0}}, 10001},
        // Straight however far it reaches: one segment.
        {"TMyPolyBezier", {{0, 0}, {0, 0}, {1e30f, 1e30f}, {0, 0}}, 2},
        {"TMyElliArc", {{0, 0}, {30, 10}, {40, 40}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        TMyCAD cad;
        PrepareCad(cad);
        TMyShape* s = AddRaw(cad, c.cls, {});
        s->ThePoints = c.points;
        if (auto* a = dynamic_cast<TMyElliArc*>(s))
            a->SetArcMode(TArcMode::amEllipse);
        const TReadBack r = ReadBack(cad);
        ASSERT_EQ(r.Entities.size(), 1u);
        const TReadEntity& e = r.Entities[0];
        EXPECT_EQ(e.Kind, "POLYLINE");
        EXPECT_EQ(e.Flags & 1, 0) << "an open curve must not be closed with a chord";
        if (c.vertices) {
            EXPECT_EQ(e.Vertices.size(), c.vertices);
        }
        // The two checks below need a first and a last vertex.
        ASSERT_GE(e.Vertices.size(), 2u);
        // The curve starts at the first point and ends at the third; the fourth, which the Bezier
        // rows carry, is not its end. Inner and end vertices are whole pixels, hence the rounding,
        // and the tolerance grows with the coordinate because a float near 1e30 is coarse.
        EXPECT_NEAR(e.Vertices.front().first, c.points[0].X / kS, 1e-6);
        EXPECT_NEAR(e.Vertices.back().first, std::round(c.points[2].X) / kS, std::abs(c.points[2].X) * 1e-6 + 1e-6);
    }
}

// The curve of a curve polyline, (A t^2 + B t + P0) / (t^2 + 1) with A = P0 - 2 P1 + 2 P2
// and B = 2 (P1 - P0), in drawing units.
std::pair<double, double> RationalCurveAt(const std::vector<TMyPoint>& p, double t)
{
    // At t = 0 the formula gives P0 and at t = 1 it gives P2. With 0, 35 and 70 at t = 0.5, A and
    // B are both 70, so the value is (17.5 + 35) / 1.25 = 42.
    const double q = t * t + 1;
    const auto at = [&](double p0, double p1, double p2) {
        return ((p0 - 2 * p1 + 2 * p2) * t * t + 2 * (p1 - p0) * t + p0) / q;
    };
    return {at(p[0].X, p[1].X, p[2].X), at(p[0].Y, p[1].Y, p[2].Y)};
}

// For an open polyline: the loop starts at the second vertex and does not join the last to the
// first. A closing chord would lie near points that the polyline itself misses and hide the gap.
double DistanceToPolyline(double x, double y, const std::vector<std::pair<double, double>>& v)
{
    double best = INFINITY;
    for (size_t i = 1; i < v.size(); ++i) {
        const double ax = v[i - 1].first, ay = v[i - 1].second, dx = v[i].first - ax, dy = v[i].second - ay;
        const double len2 = dx * dx + dy * dy;
        const double u = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - ax - u * dx, y - ay - u * dy));
    }
    return best;
}

TEST(DxfExport, CurveVertexCountFollowsTheCurveNotItsPlaceOnThePage)
{
    struct Case {
        const char* what;
        const char* cls;
        std::vector<TMyPoint> points;
    } cases[] = {
        {"a 70-pixel curve", "TMyPolyBezier", {{0, 0}, {35, -30}, {70, 0}, {70, 0}}},
        {"a 70-pixel elliptic arc", "TMyElliArc", {{0, 0}, {20, -25}, {70, -10}}},
        {"a tight hook", "TMyPolyBezier", {{0, 0}, {40, 0}, {0, 10}, {0, 10}}},
        {"a page-wide sweep", "TMyPolyBezier", {{0, 0}, {1500, -900}, {3000, 0}, {3000, 0}}},
    };
    // Whole and half pixels, near and far places and negative ones. Splitting that depended on the
    // size of the coordinates would give different counts for the same curve.
    const std::pair<float, float> places[] = {{20, 1000}, {3000.5f, 1000}, {20, 9000}, {9000, 9000}, {-500, -250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<size_t> counts;
        for (const auto& [dx, dy] : places) {
            TMyCAD cad;
            PrepareCad(cad);
            cad.SetPageStyle(TPageStyle::A0);
            std::vector<TMyPoint> moved;
            for (const TMyPoint& p : c.points)
                moved.push_back({p.X + dx, p.Y + dy});
            // Made without points and then given the moved ones directly, so the curve has exactly
            // the coordinates that the expected values are computed from.
            TMyShape* s = AddRaw(cad, c.cls, {});
            s->ThePoints = moved;
            if (auto* a = dynamic_cast<TMyElliArc*>(s))
                a->SetArcMode(TArcMode::amEllipse);
            const TReadBack r = ReadBack(cad);
            ASSERT_EQ(r.Entities.size(), 1u);
            const auto& v = r.Entities[0].Vertices;
            ASSERT_GE(v.size(), 2u);
            counts.push_back(v.size());
            // The vertices stay on the curve, each at its step of t (whole pixels), and the
            // polyline stays near the curve between them.
            const double h = Round(cad.PageHeight() * 96 / 25.4);
            // There is one segment fewer than vertices, and vertex i belongs to t = i / n. This
            // ties the check to an even division of t from 0 to 1.
            const size_t n = v.size() - 1;
            for (size_t i = 0; i <= n; ++i) {
                const auto [x, y] = RationalCurveAt(moved, double(i) / double(n));
                EXPECT_NEAR(v[i].first, std::nearbyint(x) / kS, 1e-9);
                EXPECT_NEAR(v[i].second, (h - std::nearbyint(y)) / kS, 1e-9);
            }
            // Samples 401 points of the exact curve. The 0.71 is half the diagonal of a pixel, the
            // farthest that rounding can move a vertex, so the limit is about 0.1 + 0.19 = 0.29
            // mm.
            for (int k = 0; k <= 400; ++k) {
                const auto [x, y] = RationalCurveAt(moved, k / 400.0);
                // A tenth of a millimetre from the chords, plus the vertices' rounding to pixels.
                EXPECT_LE(DistanceToPolyline(x / kS, (h - y) / kS, v), 0.1 + 0.71 / kS) << "t = " << k / 400.0;
            }
        }
        // A set with a single element means that all five places gave the same count.
        EXPECT_EQ(std::set<size_t>(counts.begin(), counts.end()).size(), 1u) << ::testing::PrintToString(counts);
    }
}

// An installation plan of 20,000 shapes in 2,000 cells, every cell with a curve and an
// elliptic arc, spread over a page of about 4,500 pixels a side.
TEST(DxfExport, PlanOfTwentyThousandShapesStaysCompact)
{
    TMyCAD cad;
    PrepareCad(cad);
    cad.SetPageStyle(TPageStyle::CustomerPage);
    // 1200 mm are about 4,535 pixels, room for 45 columns of 100 pixels.
    cad.SetPageWidth(1200);
    cad.SetPageHeight(1200);
    cad.SizeToPage();
    int shapes = 0;
    for (int cell = 0; cell < 2000; ++cell) {
        // Cells fill rows of 45: cell 46 is column 1 of row 1, at (120, 120), and the last, 1999,
        // is column 19 of row 44.
        const float x = float(cell % 45) * 100 + 20, y = float(cell / 45) * 100 + 20;
        AddRaw(cad, "TMyRectangle", {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
        AddRaw(cad, "TMyLine", {{x, y + 20}, {x + 8, y + 20}});
        AddRaw(cad, "TMyLine", {{x + 32, y + 20}, {x + 40, y + 20}});
        AddRaw(cad, "TMyEllipse", {{x + 14, y + 24}, {x + 26, y + 24}, {x + 26, y + 36}, {x + 14, y + 36}});
        AddRaw(cad, "TMyRectangle", {{x + 8, y + 8}, {x + 32, y + 8}, {x + 32, y + 20}, {x + 8, y + 20}});
        static_cast<TMyElliArc*>(AddRaw(cad, "TMyElliArc", {{x + 10, y + 30}, {x + 20, y + 22}, {x + 30, y + 30}}))
            ->SetArcMode(TArcMode::amEllipse);
        AddRaw(cad, "TMyPolyBezier", {{x + 40, y + 40}, {x + 75, y + 10}, {x + 110, y + 40}, {x + 110, y + 40}});
        AddRaw(cad, "TMyLineLinkLine", {{x + 67, y + 17}, {x + 73, y + 17}, {x + 73, y + 23}, {x + 67, y + 23}});
        AddRaw(cad, "TMyLinkLine", {{x + 40, y + 20}, {x + 70, y + 20}, {x + 70, y + 120}, {x + 100, y + 120}});
        AddRaw(cad, "TMyText", {{x + 44, y + 44}, {x + 84, y + 44}, {x + 84, y + 68}, {x + 44, y + 68}})
            ->SetInfo(QStringLiteral("Gniazdo %1").arg(cell));
        // Ten shapes were added for this cell. The total is checked after the loop, so adding or
        // removing one above means changing this number as well.
        shapes += 10;
    }
    ASSERT_EQ(shapes, 20000);
    const QByteArray file = ExportBytes(cad);
    // 20 MB for 20,000 shapes allows 1,000 bytes a shape on average.
    EXPECT_LT(file.size(), 20 * 1000 * 1000);
    // That is 100 vertices a cell. The two rectangles take 8 of them, which leaves 92 for the
    // curve and the elliptic arc. The line ends in the pattern keep it to lines that hold just
    // this word.
    EXPECT_LT(file.count("\r\nVERTEX\r\n"), 200000);
}

// The extents as the header gives them: min x, min y, max x, max y.
std::array<double, 4> HeaderExtents(const QByteArray& file)
{
    const QList<TGroup> g = Groups(file);
    // Starts as NaN, so a variable missing from the header fails every comparison instead of
    // passing as 0.
    std::array<double, 4> e{NAN, NAN, NAN, NAN};
    for (qsizetype i = 0; i + 2 < g.size(); ++i) {
        if (g[i].Code == 9 && (g[i].Value == "$EXTMIN" || g[i].Value == "$EXTMAX")) {
            // The X and Y values are the two groups right after the variable's name; the minimum
            // fills places 0 and 1, the maximum 2 and 3.
            const size_t at = g[i].Value == "$EXTMIN" ? 0 : 2;
            e[at] = g[i + 1].Value.toDouble();
            e[at + 1] = g[i + 2].Value.toDouble();
        }
    }
    return e;
}

TEST(DxfExport, ExtentsHoldEveryEntityWritten)
{
    TMyCAD cad;
    PrepareCad(cad);
    cad.SetPageStyle(TPageStyle::A4); // 794 x 1123 pixels
    // Junctions on the right and top edges, texts on the bottom and left, an arc and a
    // circle bulging past the corners, a rotated text leaving the page.
    AddRaw(cad, "TMyLineLinkLine", {{788, 500}, {800, 500}, {800, 512}, {788, 512}});
    AddRaw(cad, "TMyLineLinkLine", {{300, -6}, {312, -6}, {312, 6}, {300, 6}});
    AddRaw(cad, "TMyText", {{0, 1100}, {200, 1100}, {200, 1123}, {0, 1123}})->SetInfo(QStringLiteral("Gniazdo łazienki"));
    auto* lines = static_cast<TMyText*>(AddRaw(cad, "TMyText", {{0, 1080}, {120, 1080}, {120, 1123}, {0, 1123}}));
    lines->SetLines({"L1", "Żyj"});
    AddRaw(cad, "TMyText", {{780, 20}, {900, 20}, {900, 40}, {780, 40}})->SetInfo(QStringLiteral("WWWWW"));
    auto* turned = static_cast<TMyText*>(AddRaw(cad, "TMyText", {{10, 10}, {60, 10}, {60, 30}, {10, 30}}));
    turned->SetInfo(QStringLiteral("Obwód 3"));
    // A quarter turn makes the text run along the page's height, so its box on the page is no
    // longer the one given above.
    turned->SetAngle(float(M_PI / 2));
    static_cast<TMyElliArc*>(AddRaw(cad, "TMyElliArc", {{760, 1100}, {794, 1066}, {828, 1100}}))->SetArcMode(TArcMode::amCircle);
    AddRaw(cad, "TMyEllipse", {{-20, 1100}, {20, 1100}, {20, 1140}, {-20, 1140}});
    const QByteArray file = ExportBytes(cad);
    const std::array<double, 4> ext = HeaderExtents(file);
    constexpr double eps = 1e-9;

    // From the groups: circle rims, the arc's top, every vertex.
    const TReadBack r = ReadWithDxflib(file);
    // Two junctions of two circles each, and the ellipse with equal sides.
    ASSERT_EQ(r.Count("CIRCLE"), 5);
    for (const TReadEntity& e : r.Entities) {
        SCOPED_TRACE(e.Kind);
        // Centre plus or minus radius gives the rim. The arc is the upper half of its circle, so
        // its lower rim is not drawn and is checked for full circles alone.
        if (e.Kind == "CIRCLE" || e.Kind == "ARC") {
            EXPECT_GE(e.V[0] - e.V[2], ext[0] - eps);
            EXPECT_LE(e.V[0] + e.V[2], ext[2] + eps);
            EXPECT_LE(e.V[1] + e.V[2], ext[3] + eps);
            if (e.Kind == "CIRCLE") {
                EXPECT_GE(e.V[1] - e.V[2], ext[1] - eps);
            }
        }
        // A TEXT entity is placed by its baseline, so letters such as "j" reach below it; a
        // quarter of the height is allowed for that.
        if (e.Kind == "TEXT") {
            EXPECT_GE(e.V[1] - 0.25 * e.V[2], ext[1] - eps) << "a descender below the extents";
        }
    }

    // ezdxf's own box of every entity, texts by its guess of their size.
    QTemporaryDir dir;
    const QString path = dir.filePath("edges.dxf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {"-c", "import ezdxf"});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed: the boxes were checked from the groups only";
    // Prints one line for each entity that has a box, with all the numbers, so a failure shows
    // which one sticks out and by how much.
    const char* script = R"py(
import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
lo, hi = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
for e in doc.modelspace():
    b = bbox.extents([e])
    if not b.has_data:
        continue
    ok = b.extmin.x >= lo[0] - 1e-6 and b.extmin.y >= lo[1] - 1e-6 and b.extmax.x <= hi[0] + 1e-6 and b.extmax.y <= hi[1] + 1e-6
    print("inside" if ok else "OUTSIDE", e.dxftype(), b.extmin, b.extmax, lo, hi)
)py";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {"-c", QString::fromLatin1(script), path});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Counting the hits guards against a script that saw nothing: 5 circles, 1 arc and 5 texts,
    // the two-line box giving two of them.
    EXPECT_EQ(out.count("inside"), 11) << out.toStdString();
    EXPECT_FALSE(out.contains("OUTSIDE")) << out.toStdString();
}

TEST(DxfExport, FileIsTheSameAtEveryZoom)
{
    TMyCAD cad;
    PrepareCad(cad);
    // The page height is 297 mm, 1122.52 pixels before rounding. Rounding after the zoom gives
    // 1123, 2245 and 4490, so the pixel height is not a multiple of the one at zoom 1, and
    // flipping Y with it would shift the file.
    cad.SetPageStyle(TPageStyle::A4); // 1123 pixels high: 2245 at zoom 2, not 2246
    AddRaw(cad, "TMyLine", {{10.5f, 20.25f}, {700, 1000}});
    AddRaw(cad, "TMyRectangle", {{100, 100}, {300, 100}, {300, 200}, {100, 200}});
    static_cast<TMyElliArc*>(AddRaw(cad, "TMyElliArc", {{400, 400}, {450, 350}, {500, 400}}))->SetArcMode(TArcMode::amCircle);
    AddRaw(cad, "TMyEllipse", {{0, 500}, {200, 500}, {200, 600}, {0, 600}});
    AddRaw(cad, "TMyPolyBezier", {{50, 900}, {120, 800}, {200, 950}, {200, 950}});
    AddRaw(cad, "TMyLineLinkLine", {{600, 600}, {608, 600}, {608, 608}, {600, 608}});
    auto* t = static_cast<TMyText*>(AddRaw(cad, "TMyText", {{100, 1000}, {300, 1000}, {300, 1040}, {100, 1040}}));
    t->SetLines({"Rozdzielnica", "RG-1"});
    std::map<double, QByteArray> files;
    for (const double zoom : {0.5, 1.0, 2.0, 4.0}) {
        cad.SetZoom(zoom);
        files[zoom] = ExportBytes(cad);
    }
    // The last zoom of the loop was 4, where the height is 4490 and not 4 * 1123 = 4492, so the
    // awkward case was really met.
    EXPECT_EQ(cad.PixelHeight(), 4490);
    for (const auto& [zoom, bytes] : files)
        EXPECT_EQ(bytes, files[1.0]) << "zoom " << zoom;
}

TEST(DxfExport, DegenerateShapesWriteALineOrNothingAndAreCounted)
{
    TMyCAD cad;
    PrepareCad(cad);
    AddRaw(cad, "TMyEllipse", {{0, 0}, {100, 0}, {100, 0}, {0, 0}});      // flat: a line
    AddRaw(cad, "TMyEllipse", {{5, 5}, {5, 5}, {5, 5}, {5, 5}});          // a point: nothing
    AddRaw(cad, "TMyLine", {{3, 3}, {3, 3}});                             // nothing
    AddRaw(cad, "TMyLine", {{0, 0}, {std::nanf(""), 1}});                 // nothing
    AddRaw(cad, "TMyRectangle", {{0, 0}, {INFINITY, 0}, {1, 1}, {0, 1}}); // nothing
    AddRaw(cad, "TMyLine", {{0, 0}, {10, 0}});
    const TDxfExportResult res = BuildDxf(cad, false);
    // The ellipse shrunk to a point, the line without length, and the shapes with a NaN and an
    // infinite coordinate. The flat ellipse does not count, since it leaves a line.
    EXPECT_EQ(res.Skipped, 4);
    // A number that is not finite would be printed as a word and make the file unreadable.
    EXPECT_FALSE(res.Bytes.contains("nan"));
    EXPECT_FALSE(res.Bytes.contains("inf"));
    const TReadBack r = ReadWithDxflib(res.Bytes);
    ASSERT_EQ(r.Entities.size(), 2u);
    EXPECT_EQ(r.Entities[0].Kind, "LINE");
    // The flat ellipse keeps its full width of 100 pixels.
    EXPECT_NEAR(r.Entities[0].V[2] - r.Entities[0].V[0], 100 / kS, 1e-6);
    // The skipped shapes left no gap in the handles.
    EXPECT_EQ(r.Handles, (std::vector<int>{0x20, 0x21}));
}

TEST(DxfExport, TextsCarryHeightRotationLinesAndCodePage1250)
{
    TMyCAD cad;
    PrepareCad(cad, 800, 960);
    auto* t = static_cast<TMyText*>(AddRaw(cad, "TMyText", {{0, 0}, {200, 0}, {200, 40}, {96, 96}}));
    // A negative height gives the size of the letters in pixels, and its absolute value, 19, is
    // what the file must carry in millimetres.
    t->Font().SetHeight(-19);
    t->SetInfo(QStringLiteral("Gniazdo łazienki\nŚĆŻ €∑"));
    t->SetAngle(float(M_PI / 2));
    // Read after the turn, because turning moves the corners. Point 3 is the bottom-left one, from
    // which the lines are placed.
    const TMyPoint corner = t->ThePoints[3];
    const TReadBack r = ReadBack(cad);
    ASSERT_EQ(r.Count("TEXT"), 2);
    const TReadEntity& first = r.Entities[0];
    const TReadEntity& second = r.Entities[1];
    EXPECT_NEAR(first.V[2], 19 / kS, 1e-9);
    // The drawing turns clockwise for positive angles and DXF anticlockwise, so a quarter turn
    // changes its sign.
    EXPECT_NEAR(first.V[3], -90, 1e-5);
    // Compared as bytes, since the file holds code page 1250 and not UTF-8. The line break in the
    // info text has split it into two entities.
    EXPECT_EQ(QByteArray::fromStdString(first.Text), ToCp1250(u"Gniazdo łazienki"));
    // "∑" is not in the code page.
    EXPECT_EQ(QByteArray::fromStdString(second.Text), ToCp1250(u"ŚĆŻ €?"));
    // The last line sits on the box's bottom-left corner, the first one a line beyond it
    // (turned by -90 degrees, "beyond" is to the right on the page).
    EXPECT_NEAR(second.V[0], corner.X / kS, 1e-5);
    EXPECT_NEAR(second.V[1], (960 - corner.Y) / kS, 1e-5);
    EXPECT_GT(first.V[0], second.V[0]);
    EXPECT_NEAR(first.V[1], second.V[1], 1e-5);

    // Without Info: one TEXT per line of the box.
    t->SetInfo(QString());
    t->SetLines({"a", "b", "c"});
    // Takes back the quarter turn made above: the text stands upright again, so the first line
    // must lie higher than the second.
    t->SetAngle(float(-M_PI / 2));
    // Sets the corners afresh, without the rounding that the two turns left in them, which lets
    // the last check use 1e-9 instead of 1e-5.
    t->ThePoints = {{0, 0}, {200, 0}, {200, 40}, {96, 96}};
    const TReadBack lines = ReadBack(cad);
    ASSERT_EQ(lines.Count("TEXT"), 3);
    EXPECT_EQ(lines.Entities[0].Text, "a");
    EXPECT_GT(lines.Entities[0].V[1], lines.Entities[1].V[1]);
    EXPECT_NEAR(lines.Entities[2].V[1], (960 - 96) / kS, 1e-9);
}

TEST(DxfExport, TextOutlinesBecomeClosedPolylines)
{
    TMyCAD cad;
    PrepareCad(cad);
    auto* t = static_cast<TMyText*>(AddRaw(cad, "TMyText", {{100, 100}, {200, 100}, {200, 140}, {100, 140}}));
    t->SetLines({"IO"});
    const TReadBack r = ReadBack(cad, true);
    EXPECT_EQ(r.Count("TEXT"), 0);
    ASSERT_GE(r.Count("POLYLINE"), 2); // at least I and the outer ring of O
    for (const TReadEntity& e : r.Entities) {
        // Bit 1 marks a closed polyline. An open one would leave a letter's outline with a gap.
        EXPECT_EQ(e.Flags & 1, 1);
        for (const auto& [x, y] : e.Vertices) {
            // The box runs from 100 to 200 pixels; 10 pixels on either side are allowed for
            // letters that overhang it.
            EXPECT_GT(x, 90 / kS);
            EXPECT_LT(x, 210 / kS);
        }
    }
}

TEST(DxfExport, HiddenShapesAreWrittenAndTheExtentsCoverThem)
{
    TMyCAD cad;
    PrepareCad(cad, 800, 960);
    // Two ways of hiding are covered: a line switched off itself and a line on a hidden layer.
    // Each reaches past a different side of the 800-pixel page, so leaving either out would show
    // in the extents.
    const int hidden = cad.NewLayer("ukryta", true);
    cad.InVisibleLayerByID(hidden);
    TMyShape* a = AddRaw(cad, "TMyLine", {{-96, 0}, {0, 0}});
    a->SetVisible(false);
    TMyShape* b = AddRaw(cad, "TMyLine", {{0, 0}, {2000, 0}});
    b->LayerId = hidden;
    const QList<TGroup> g = Groups(ExportBytes(cad));
    EXPECT_EQ(ReadBack(cad).Count("LINE"), 2);
    // Neither start value can pass for an expected one, -25.4 and about 529.17, so a header
    // without the variables fails.
    double minX = 1, maxX = 0;
    for (qsizetype i = 0; i + 1 < g.size(); ++i) {
        if (g[i].Value == "$EXTMIN")
            minX = g[i + 1].Value.toDouble();
        if (g[i].Value == "$EXTMAX")
            maxX = g[i + 1].Value.toDouble();
    }
    EXPECT_NEAR(minX, -25.4, 1e-9);
    EXPECT_NEAR(maxX, 2000 / kS, 1e-9);
}

TEST(DxfExport, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    TMyCAD cad;
    PrepareCad(cad);
    AddRaw(cad, "TMyLine", {{0, 0}, {10, 0}});
    const QString path = dir.filePath("plan.dxf");
    ASSERT_TRUE(cad.SaveToDxf(path)) << cad.FileError().toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // Saving must put the same bytes on disk that the builder returns in memory.
    EXPECT_EQ(before, ExportBytes(cad));

    // Changes the drawing, so a save that did get through would give other bytes and be noticed
    // below.
    AddRaw(cad, "TMyLine", {{0, 0}, {10, 10}});
    // Without write permission on the folder neither a new file nor a replacement can be created
    // in it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(dir.path()).isWritable() && ::geteuid() == 0) {
        // The folder's rights are given back in both branches; without them the temporary folder
        // could not be emptied at the end.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // root writes into read-only folders; a path under a file cannot be written by anyone.
        EXPECT_FALSE(cad.SaveToDxf(path + "/x.dxf"));
    } else {
        EXPECT_FALSE(cad.SaveToDxf(path));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_FALSE(cad.FileError().isEmpty());
    // The same file object is opened again, so the content is read from disk anew.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The failed save must also leave no partial or temporary file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.dxf"});
}

// Another reader, where installed: ezdxf's audit finds no error and decodes the Polish
// letters through the code page the header names.
TEST(DxfExport, EzdxfAuditsTheFileAndReadsThePolishText)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {"-c", "import ezdxf"});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    QTemporaryDir dir;
    TMyCAD cad;
    PrepareCad(cad);
    AddRaw(cad, "TMyLine", {{0, 0}, {10, 0}});
    AddRaw(cad, "TMyRectangle", {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    static_cast<TMyElliArc*>(AddRaw(cad, "TMyElliArc", {{100, 100}, {110, 90}, {120, 100}}))->SetArcMode(TArcMode::amCircle);
    AddRaw(cad, "TMyEllipse", {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    AddRaw(cad, "TMyText", {{0, 0}, {100, 0}, {100, 20}, {0, 20}})->SetInfo(QStringLiteral("Gniazdo łazienki ŚĆŻ"));
    const QString path = dir.filePath("plan.dxf");
    // Goes through the real save, so the audit covers the file as a user would get it.
    ASSERT_TRUE(cad.SaveToDxf(path));
    // The recover reader loads damaged files too and lists what it had to mend, so the number of
    // errors is printed rather than left to an exception.
    const char* script = R"py(
import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
print("errors", len(auditor.errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.text if e.dxftype() == "TEXT" else "")
)py";
    QProcess p;
    p.start(python, {"-c", QString::fromLatin1(script), path});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Python's error output is added to the message, as a script that fails to run would otherwise
    // show just empty output below.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("errors 0")) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("TEXT Gniazdo łazienki ŚĆŻ"))) << out.toStdString();
    // The search also finds "LINE" inside "POLYLINE": one line, plus the rectangle and the ellipse
    // of 100 x 50, which is no circle and so becomes a polyline.
    EXPECT_EQ(out.count("LINE"), 1 + 2) << out.toStdString(); // LINE, POLYLINE x2
    EXPECT_TRUE(out.contains("ARC")) << out.toStdString();
}

} // namespace
} // namespace tarvok::testing
