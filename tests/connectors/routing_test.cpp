/*
 * Pins wire routes on small hand-placed drawings, with the expected points written out in drawing
 * units. A wire made by Link is looked at in two forms: the raw route from RawRoute, which keeps
 * repeated points, and the tidied one left in the line's ThePoints. The later tests move symbols
 * or reshape a line by hand, then call RerouteLinkLines and check which points follow, which stay
 * and what becomes of IsAutoMode.
 */
#include "connectors_fixture.h"

#include "engine/control/undo/undo.h"

namespace tarvok::testing {
namespace {

// expected is the raw route, compared as text, so repeated points count. The line that build
// returns belongs to the drawing passed in.
struct RouteCase {
    const char* name;
    bool around;
    std::function<TMyLinkLine&(Drawing&)> build;
    const char* expected;
};

const RouteCase kRoutes[] = {
    {"side by side: out of each symbol beyond its nearest side, one leg between", true,
     [](Drawing& d) -> TMyLinkLine& {
         TMyShape& a = d.Symbol(0, 0);
         TMyShape& b = d.Symbol(200, 0);
         return d.Link(a, 1, b, 0);
     },
     "(40,20)(65,20)(175,20)(175,20)(200,20)"},
    {"a symbol in the way: round its bottom on a tie", true,
     [](Drawing& d) -> TMyLinkLine& {
         TMyShape& a = d.Symbol(0, 0);
         TMyShape& b = d.Symbol(200, 0);
         // Spans 100 .. 140, so it blocks from x = 90. From the exit at 65 the probe at 80 is
         // clear and the one at 95 is not: the wire bends at 80. Grown by 20 the symbol reaches
         // from -20 to 60, both 40 away from y = 20.
         d.Symbol(100, 0);
         return d.Link(a, 1, b, 0);
     },
     "(40,20)(65,20)(80,20)(80,60)(175,60)(175,20)(175,20)(200,20)"},
    {"both ends on one symbol: out left, under it, in from the right", true,
     [](Drawing& d) -> TMyLinkLine& {
         TMyShape& a = d.Symbol(0, 0);
         // The first probe from the left exit, at x = -10, already meets the symbol, so the bend
         // falls on the exit itself and (-25,20) appears twice.
         return d.Link(a, 0, a, 1);
     },
     "(0,20)(-25,20)(-25,20)(-25,60)(65,60)(65,20)(65,20)(40,20)"},
    {"a junction end has no exit; after ten probes the leg runs straight", true,
     [](Drawing& d) -> TMyLinkLine& {
         TMyShape& a = d.Symbol(0, 0);
         TMyShape& j = d.Junction(300, 20);
         // Ten steps of 15 from x = 65 reach only 215, and the leg still ends at 300. That point
         // stands three times: as the junction's exit, the leg's end and the wire's end.
         return d.Link(a, 1, j, 0);
     },
     "(40,20)(65,20)(300,20)(300,20)(300,20)"},
};

TEST(Routing, GeometryCases)
{
    for (const RouteCase& c : kRoutes) {
        SCOPED_TRACE(c.name);
        Drawing d;
        d.cad.SetLinklineAroundShape(c.around);
        TMyLinkLine& line = c.build(d);
        // line.ThePoints must still hold the tidied route after this, as it is compared with the
        // raw one below.
        const TArrMyPoint raw = RawRoute(d.cad, line);
        EXPECT_EQ(Points(raw), c.expected);
        // The edit ends with the route tidied, painted or not.
        EXPECT_EQ(Points(line.ThePoints),
                  Points(TMyLinkLine::CleanUpRoutePoints(raw, line.StartLinkPoint(), line.EndLinkPoint())));
        EXPECT_TRUE(Orthogonal(line.ThePoints));
        EXPECT_CONSISTENT(d.cad);
    }
}

TEST(Routing, DistancesArePixelsAtAnyZoom)
{
    Drawing d;
    // On screen the first symbol's right side is at 80 and its exit at 80 + 50 = 130, which is 65
    // in drawing units.
    d.cad.SetZoom(2);
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 0);
    TMyLinkLine& line = d.Link(a, 1, b, 0);
    // The exit lies 25 x Zoom pixels out, i.e. 25 drawing units; the rest is one leg.
    EXPECT_EQ(Points(RawRoute(d.cad, line)), "(40,20)(65,20)(175,20)(175,20)(200,20)");
}

TEST(Routing, WithoutGoingRoundALegBendsBeforeTheSymbol)
{
    Drawing d;
    d.cad.SetLinklineAroundShape(false);
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 100);
    d.Symbol(100, 0);
    TMyLinkLine& line = d.Link(a, 1, b, 0);
    // Stops at x = 80 before the symbol at 100 and turns down towards the end.
    const TArrMyPoint raw = RawRoute(d.cad, line);
    ASSERT_GE(raw.size(), 4u);
    EXPECT_EQ(raw[2].X, 80);
    EXPECT_EQ(raw[2].Y, 20);
    EXPECT_TRUE(Orthogonal(line.ThePoints));
    EXPECT_CONSISTENT(d.cad);
}

TEST(Routing, FreeStyleRunsStraight)
{
    Drawing d;
    d.cad.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsFree);
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 100);
    EXPECT_EQ(Points(d.Link(a, 1, b, 0).ThePoints), "(40,20)(200,120)");
}

TEST(Routing, MovedSymbolTakesItsWiresAlongAndUndoBringsThemBack)
{
    Drawing d;
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 0);
    TMyShape& c = d.Symbol(0, 200);
    TMyLinkLine& ab = d.Link(a, 1, b, 0);
    TMyLinkLine& cb = d.Link(c, 1, b, 0);
    // Copies, because the reroute and the undo both change the lines' own points.
    const TArrMyPoint abBefore = ab.ThePoints, cbBefore = cb.ThePoints;

    // Recorded before the move, so that the step holds the old place. Only the symbol is named,
    // yet the undo must bring back both wires too.
    d.cad.PushtoUndoRedoShapeList({&b}, QString::fromLatin1(ACT_CHANGE));
    b.MoveBy(60, 150);
    d.cad.RerouteLinkLines(&b);
    EXPECT_CONSISTENT(d.cad);
    for (TMyLinkLine* w : {&ab, &cb}) {
        EXPECT_EQ(w->EndSpNo(), b.ShapeNo);
        EXPECT_EQ(Points({w->ThePoints.back()}), "(260,170)");
        EXPECT_TRUE(Orthogonal(w->ThePoints));
    }
    EXPECT_EQ(Points({ab.ThePoints.front()}), "(40,20)");

    d.cad.PopFromUndoRedoShapeList();
    EXPECT_CONSISTENT(d.cad);
    EXPECT_EQ(Points(ab.ThePoints), Points(abBefore));
    EXPECT_EQ(Points(cb.ThePoints), Points(cbBefore));
}

TEST(Routing, ManyShapesMovedAtOnceRouteEachLineOnce)
{
    Drawing d;
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 0);
    TMyLinkLine& ab = d.Link(a, 1, b, 0);
    // Both symbols move before the single reroute, so the wire is routed between their final
    // places.
    a.MoveBy(0, 100);
    b.MoveBy(0, 100);
    d.cad.RerouteLinkLines(std::vector<TMyShape*>{&a, &b});
    // Routed again and tidied: straight across between the exits.
    EXPECT_EQ(Points(ab.ThePoints), "(40,120)(65,120)(175,120)(200,120)");
    EXPECT_EQ(d.cad.GetAttachedLinkLines({&a, &b}).size(), 1u);
}

TEST(Routing, HandShapedLineKeepsItsRestWhenTheStartSymbolMoves)
{
    Drawing d;
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(400, 300);
    TMyLinkLine& w = d.Link(a, 1, b, 0);
    // A line shaped by hand: of its six points the last three must survive, while the first
    // follows the symbol up by 50, from y = 20 to -30.
    w.ThePoints = {{40, 20}, {65, 20}, {65, 100}, {300, 100}, {300, 320}, {400, 320}};
    w.IsAutoMode = false;
    a.MoveBy(0, -50);
    d.cad.RerouteLinkLines(&a);
    const TArrMyPoint& p = w.ThePoints;
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(Points({p.front()}), "(40,-30)");
    EXPECT_EQ(Points({p[p.size() - 3], p[p.size() - 2], p.back()}), "(300,100)(300,320)(400,320)");
    EXPECT_TRUE(Orthogonal(p));
    EXPECT_FALSE(w.IsAutoMode);
    EXPECT_CONSISTENT(d.cad);
}

TEST(Routing, ThreePointLineIsAlwaysRoutedWhole)
{
    Drawing d;
    TMyShape& a = d.Symbol(0, 0);
    TMyShape& b = d.Symbol(200, 0);
    TMyLinkLine& w = d.Link(a, 1, b, 0);
    w.ThePoints = {{40, 20}, {120, 20}, {200, 20}};
    // The line is marked as hand-shaped and no symbol moves, yet the reroute must replace its
    // points and set the flag again.
    w.IsAutoMode = false;
    d.cad.RerouteLinkLines(&b);
    EXPECT_TRUE(w.IsAutoMode);
    EXPECT_EQ(Points(w.ThePoints), "(40,20)(65,20)(175,20)(200,20)");
}

} // namespace
} // namespace tarvok::testing
