// Link points and junction dots: placement at any zoom, their marks, the 5-pixel hit test
// around a link point at two zooms, a junction dropped on a wire, and the link points a
// symbol takes from its link point shapes.
#include "links_fixture.h"

using namespace tarvok;
using tarvok::testing::TLinkHost;

namespace {
TArrMyPoint Square(float cx, float cy, float half)
{
    return {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
}
} // namespace

TEST(LinkPoint, OneClickPlacesASquareOfSizeDrawingUnitsAtAnyZoom)
{
    TLinkHost host;
    host.zoom = 2;
    auto& p = host.Add<TMyLinkPoint>();
    EXPECT_EQ(p.Size(), 8);
    p.AddPointByMouse({100, 60});
    EXPECT_EQ(p.ThePoints, Square(50, 30, 4));
    EXPECT_TRUE(p.IsCreateComplete(TMouseButton::mbLeft, {100, 60}));
    EXPECT_TRUE(p.LinkPoints.empty());
    // Later presses and a new size leave the square alone; the next one takes the size.
    p.AddPointByMouse({300, 300});
    p.SetSize(20);
    EXPECT_EQ(p.ThePoints, Square(50, 30, 4));
    auto& q = host.Add<TMyLinkPoint>();
    q.SetSize(20);
    q.AddPointByMouse({100, 60});
    EXPECT_EQ(q.ThePoints, Square(50, 30, 10));
    EXPECT_EQ(p.InWhichHot({100, 52}), -1);
}

TEST(LinkPoint, MarksOfLinkPointsAndJunctions)
{
    TLinkHost host;
    host.zoom = 2;
    host.pen.SetColor(clRed);
    auto& p = host.Add<TMyLinkPoint>(Square(50, 30, 4));
    TRecordingCanvas c;
    p.Draw(c);
    // An X through the corners, no outline.
    EXPECT_EQ(c.Find(QStringLiteral("LineTo")).size(), 2u);
    EXPECT_TRUE(c.Find(QStringLiteral("Rectangle")).empty());
    EXPECT_TRUE(c.Find(QStringLiteral("Polygon")).empty());
    QStringList ops;
    for (const TCanvasCall& call : c.Calls())
        if (call.Op == QLatin1String("MoveTo") || call.Op == QLatin1String("LineTo"))
            ops << call.ToString().section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(ops, QStringList({"MoveTo(92,52)", "LineTo(108,68)", "MoveTo(108,52)", "LineTo(92,68)"}));

    TRecordingCanvas creating;
    p.DrawCreating(creating, {10, 20}, {50, 50});
    EXPECT_EQ(creating.Find(QStringLiteral("Ellipse")).at(0).Args, (std::vector<int32_t>{10, 20, 18, 28}));

    auto& j = host.Add<TMyLineLinkLine>(Square(50, 30, 4));
    TRecordingCanvas dot;
    j.Draw(dot);
    const auto ellipse = dot.Find(QStringLiteral("Ellipse"));
    ASSERT_EQ(ellipse.size(), 1u);
    EXPECT_EQ(ellipse[0].ToString(), QStringLiteral("Ellipse(92,52,108,68) pen[$0000FF psSolid 1 pmCopy] "
                                                    "brush[$0000FF bsSolid]"));
    // Selected: lime with a black rim, even where handles are hidden (HotShow is off here).
    EXPECT_FALSE(j.HotShow());
    TRecordingCanvas hot;
    j.DrawHots(hot);
    EXPECT_EQ(hot.Find(QStringLiteral("Ellipse")).at(0).ToString(),
              QStringLiteral("Ellipse(92,52,108,68) pen[$000000 psSolid 1 pmCopy] brush[$00FF00 bsSolid]"));

    // Incomplete squares paint nothing and reach past nothing.
    auto& empty = host.Add<TMyLineLinkLine>({{1, 1}});
    TRecordingCanvas none;
    empty.Draw(none);
    empty.DrawHots(none);
    EXPECT_TRUE(none.Find(QStringLiteral("Ellipse")).empty());
}

TEST(LinkPoint, TheJunctionsOneLinkPointIsItsCentre)
{
    TLinkHost host;
    auto& j = host.Add<TMyLineLinkLine>();
    j.AddPointByMouse({52, 33});
    EXPECT_EQ(j.LinkPoints, (TArrMyPoint{{52, 33}}));
}

TEST(LinkPoint, HitAreaIsFivePixelsAroundALinkPointAtEveryZoom)
{
    struct Probe {
        TPoint at;   // offset from the link point's pixel
        int want;
    };
    const Probe probes[] = {
        {{0, 0}, 0}, {{-5, -5}, 0}, {{4, 4}, 0}, {{5, 0}, -1}, {{0, 5}, -1}, {{-6, 0}, -1}, {{0, -6}, -1},
    };
    for (double zoom : {1.0, 2.0}) {
        TLinkHost host;
        host.zoom = zoom;
        auto& j = host.Add<TMyLineLinkLine>();
        j.PlaceAt({50, 30});
        const TPoint centre(int(50 * zoom), int(30 * zoom));
        for (const Probe& p : probes)
            EXPECT_EQ(j.FindHotLinkPoint({centre.X + p.at.X, centre.Y + p.at.Y}), p.want)
                << "zoom " << zoom << " offset " << p.at.X << "," << p.at.Y;
        // The link point shape itself is hit inside its square, right and bottom edges out.
        auto& square = host.Add<TMyLinkPoint>(Square(50, 30, 4));
        TRecordingCanvas c;
        const int z = int(zoom);
        EXPECT_TRUE(square.IsClickedMe(c, {46 * z, 26 * z})) << "zoom " << zoom;
        EXPECT_TRUE(square.IsClickedMe(c, {54 * z - 1, 34 * z - 1})) << "zoom " << zoom;
        EXPECT_FALSE(square.IsClickedMe(c, {54 * z, 30 * z})) << "zoom " << zoom;
        EXPECT_FALSE(square.IsClickedMe(c, {46 * z - 1, 30 * z})) << "zoom " << zoom;
        // A symbol answers the first of its link points under the mouse.
        auto& symbol = host.Add<TMyCombine>(Square(50, 30, 20));
        symbol.LinkPoints = {{30, 30}, {70, 30}, {70, 32}};
        EXPECT_EQ(symbol.FindHotLinkPoint({int(70 * zoom), int(31 * zoom)}), 1) << "zoom " << zoom;
        EXPECT_EQ(symbol.FindHotLinkPoint({int(30 * zoom) + 5, int(30 * zoom)}), -1) << "zoom " << zoom;
    }
}

TEST(LinkPoint, JunctionDroppedOnAWireSplitsItThere)
{
    struct DropCase {
        const char* what;
        TPoint click;
        bool found;
        TMyPoint snapped;
        int segment;
    };
    // A horizontal leg at y 30 from x 0 to 100, then a vertical leg down at x 100.
    const DropCase cases[] = {
        {"near the horizontal leg: Y snaps onto it", {52, 33}, true, {52, 30}, 0},
        {"near the vertical leg: X snaps onto it", {97, 60}, true, {100, 60}, 1},
        {"on the bend itself nothing matches", {100, 30}, false, {}, -1},
        {"beyond HotSize", {52, 35}, false, {}, -1},
    };
    for (const DropCase& c : cases) {
        TLinkHost host;
        auto& wire = host.Wire({{0, 30}, {100, 30}, {100, 200}});
        auto& j = host.Add<TMyLineLinkLine>();
        j.AddPointByMouse(c.click);
        const TArrMyPoint placed = j.ThePoints;
        j.FinishCreate(c.click, c.click);
        if (!c.found) {
            EXPECT_TRUE(host.splits.empty()) << c.what;
            EXPECT_EQ(j.ThePoints, placed) << c.what;
            EXPECT_EQ(j.LinkPoints, (TArrMyPoint{j.GetCenterPoint()})) << c.what;
            continue;
        }
        ASSERT_EQ(host.splits.size(), 1u) << c.what;
        EXPECT_EQ(host.splits[0].P, c.snapped) << c.what;
        EXPECT_EQ(host.splits[0].Line, &wire) << c.what;
        EXPECT_EQ(host.splits[0].Junction, &j) << c.what;
        EXPECT_EQ(host.splits[0].Segment, c.segment) << c.what;
        // The dot is centred on the split point, and its link point is that point exactly.
        EXPECT_EQ(j.ThePoints, Square(c.snapped.X, c.snapped.Y, 4)) << c.what;
        EXPECT_EQ(j.LinkPoints, (TArrMyPoint{c.snapped})) << c.what;
    }
}

TEST(LinkPoint, JunctionStaysWhereDroppedWhenTheDrawingCannotSplit)
{
    TLinkHost host;
    host.splitAnswer = false;
    host.Wire({{0, 30}, {100, 30}});
    auto& j = host.Add<TMyLineLinkLine>();
    j.AddPointByMouse({52, 33});
    j.FinishCreate({52, 33}, {52, 33});
    EXPECT_EQ(host.splits.size(), 1u);
    EXPECT_EQ(j.LinkPoints, (TArrMyPoint{{52, 33}}));

    // The default drawing splits nothing and leaves the junction free.
    tarvok::testing::TFakeShapeHost plain;
    plain.Add<TMyLinkLine>({{0, 30}, {100, 30}});
    auto& k = plain.Add<TMyLineLinkLine>();
    k.AddPointByMouse({52, 33});
    k.FinishCreate({52, 33}, {52, 33});
    EXPECT_EQ(k.LinkPoints, (TArrMyPoint{{52, 33}}));
    EXPECT_TRUE(k.LinkShapesNo.empty());
}

TEST(LinkPoint, ASymbolTakesOneLinkPointPerLinkPointShape)
{
    TLinkHost host;
    auto& a = host.Add<TMyLinkPoint>(Square(10, 20, 4));
    auto& b = host.Add<TMyLinkPoint>(Square(90, 20, 4));
    auto& junction = host.Add<TMyLineLinkLine>(Square(50, 50, 4));
    auto& box = host.Add<TMyRectangle>(Square(50, 20, 40));
    TArrMyPoint linkPoints;
    for (TMyShape* s : std::vector<TMyShape*>{&a, &junction, &box, &b})
        AppendSymbolLinkPoint(*s, linkPoints);
    EXPECT_EQ(linkPoints, (TArrMyPoint{{10, 20}, {90, 20}}));
}

TEST(LinkPoint, CopiesKeepTheSize)
{
    TLinkHost host;
    auto& a = host.Add<TMyLinkPoint>(Square(10, 20, 6));
    a.SetSize(12);
    auto& b = host.Add<TMyLinkPoint>();
    b.Assign(a);
    EXPECT_EQ(b.Size(), 12);
    EXPECT_EQ(b.ThePoints, a.ThePoints);
    auto& c = host.Add<TMyLineLinkLine>();
    c.AssignWithoutRelation(a);
    EXPECT_EQ(c.Size(), 12);
}
