// Connection lines in a drawing: attaching ends on both sides of the wiring model, moving
// and freeing them, deleting what they hang on, the two draw styles, copies, and lines too
// short or naming shapes that are not there. The invariant checker runs after each change.
#include "links_fixture.h"

using namespace tarvok;
using tarvok::testing::TLinkHost;
using tarvok::testing::Wiring;

namespace {
bool Lists(const TMyShape& s, const TMyShape& line)
{
    return std::count(s.LinkShapesNo.begin(), s.LinkShapesNo.end(), uint32_t(line.ShapeNo)) == 1;
}
} // namespace

TEST(LinkLine, StartsFreeWithTheDrawingsStyle)
{
    Wiring w;
    w.cad.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsFree);
    TMyLinkLine& line = w.Wire();
    EXPECT_EQ(line.StartSpNo(), -1);
    EXPECT_EQ(line.StartSpPtId(), -1);
    EXPECT_EQ(line.EndSpNo(), -1);
    EXPECT_EQ(line.EndSpPtId(), -1);
    EXPECT_EQ(line.R, 8);
    EXPECT_TRUE(line.IsAutoMode);
    EXPECT_EQ(line.LinkLineDrawStyle(), TLinkLineDrawStyle::lldsFree);
    EXPECT_EQ(line.GetStartShape(), nullptr);
    EXPECT_TRUE(line.IsCreateComplete(TMouseButton::mbLeft, {}));
    line.ThePoints.resize(1);
    EXPECT_FALSE(line.IsCreateComplete(TMouseButton::mbLeft, {}));
}

TEST(LinkLine, SegmentDirection)
{
    struct Case {
        TMyPoint a, b;
        int want;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, 1}, {{0, 0}, {0, 10}, 2}, {{0, 0}, {10, 10}, 1},   // equal spans: horizontal
        {{0, 0}, {-3, 10}, 2}, {{5, 5}, {-5, 2}, 1}, {{0, 0}, {0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMyLinkLine::GetSegmentDirection(c.a, c.b), c.want) << c.a.X << "," << c.a.Y << " " << c.b.X << "," << c.b.Y;
}

TEST(LinkLine, AttachingKeepsBothSidesInStep)
{
    Wiring w;
    w.cad.SetZoom(2);
    TMyShape& a = w.Symbol(0, 0);
    TMyShape& b = w.Symbol(200, 100);
    TMyLinkLine& line = w.Wire({{0, 0}, {50, 0}});
    EXPECT_CONSISTENT(w.cad);

    ASSERT_TRUE(line.CreateSrcLink(a.ShapeId, 1));
    EXPECT_EQ(line.StartSpNo(), a.ShapeNo);
    EXPECT_EQ(line.StartSpPtId(), 1);
    EXPECT_TRUE(Lists(a, line));
    EXPECT_EQ(line.ThePoints.front(), (TMyPoint{40, 20}));   // routed from the link point
    // To the free end, tidied as the edit ends: the jog of 10 units past the link point is
    // straightened, which lines the free end up with it.
    EXPECT_EQ(line.ThePoints.back(), (TMyPoint{40, 0}));
    EXPECT_EQ(line.GetStartPoint(), (TMyPoint{80, 40}));     // screen units
    EXPECT_CONSISTENT(w.cad);

    ASSERT_TRUE(line.CreateDestLink(b.ShapeId, 0));
    EXPECT_TRUE(Lists(b, line));
    EXPECT_EQ(line.ThePoints.front(), (TMyPoint{40, 20}));
    EXPECT_EQ(line.ThePoints.back(), (TMyPoint{200, 120}));
    EXPECT_CONSISTENT(w.cad);

    // Moving the start to the other symbol: the first one lets go of the line.
    ASSERT_TRUE(line.CreateSrcLink(b.ShapeId, 1));
    EXPECT_TRUE(a.LinkShapesNo.empty());
    EXPECT_TRUE(Lists(b, line));
    EXPECT_CONSISTENT(w.cad);

    // Both ends on one symbol: freeing one keeps the line listed for the other.
    line.DetachSrcLink();
    EXPECT_EQ(line.StartSpNo(), -1);
    EXPECT_EQ(line.StartSpPtId(), -1);
    EXPECT_TRUE(Lists(b, line));
    EXPECT_CONSISTENT(w.cad);
    line.DetachDestLink();
    EXPECT_TRUE(b.LinkShapesNo.empty());
    EXPECT_CONSISTENT(w.cad);
}

TEST(LinkLine, RefusedAttachmentsChangeNothing)
{
    Wiring w;
    TMyShape& a = w.Symbol(0, 0);
    TMyLinkLine& line = w.Wire({{0, 0}, {50, 0}});
    ASSERT_TRUE(line.CreateDestLink(a.ShapeId, 0));
    const TArrMyPoint points = line.ThePoints;
    for (int bad : {-1, 2, 1000}) {
        EXPECT_FALSE(line.CreateSrcLink(a.ShapeId, bad)) << bad;
        EXPECT_FALSE(line.CreateDestLink(a.ShapeId, bad)) << bad;
    }
    EXPECT_FALSE(line.CreateSrcLink(12345, 0));
    // A shape without link points, and the line itself.
    TMyShape& plain = w.Add("TMyRectangle", {{0, 0}, {5, 0}, {5, 5}, {0, 5}});
    EXPECT_FALSE(line.CreateSrcLink(plain.ShapeId, 0));
    EXPECT_FALSE(line.CreateSrcLink(line.ShapeId, 0));
    EXPECT_EQ(line.ThePoints, points);
    EXPECT_EQ(line.StartSpNo(), -1);
    EXPECT_EQ(line.EndSpNo(), a.ShapeNo);
    EXPECT_EQ(line.EndSpPtId(), 0);
    EXPECT_EQ(a.LinkShapesNo, (TMyShapeNo{uint32_t(line.ShapeNo)}));
    EXPECT_CONSISTENT(w.cad);

    // A line that is not in the drawing has no number a shape could list.
    auto loose = w.cad.CreateShapeByClassName(QStringLiteral("TMyLinkLine"));
    auto& looseLine = static_cast<TMyLinkLine&>(*loose);
    looseLine.ShapeNo = a.ShapeNo;
    looseLine.ThePoints = {{0, 0}, {1, 1}};
    EXPECT_FALSE(looseLine.CreateSrcLink(a.ShapeId, 0));
    looseLine.SetEnd(a.ShapeNo, 0);
    looseLine.DetachDestLink();
    EXPECT_EQ(a.LinkShapesNo, (TMyShapeNo{uint32_t(line.ShapeNo)}));
    EXPECT_CONSISTENT(w.cad);
}

TEST(LinkLine, DeletingWhatAWireHangsOnFreesItsEnd)
{
    Wiring w;
    TMyShape& a = w.Symbol(0, 0);
    TMyShape& b = w.Symbol(200, 0);
    TMyLinkLine& line = w.Wire();
    ASSERT_TRUE(line.CreateSrcLink(a.ShapeId, 1));
    ASSERT_TRUE(line.CreateDestLink(b.ShapeId, 0));
    const int lineId = line.ShapeId;
    ASSERT_TRUE(w.cad.DeleteShapeById(a.ShapeId, false));
    EXPECT_CONSISTENT(w.cad);
    auto* kept = static_cast<TMyLinkLine*>(w.cad.GetShapeByID(lineId));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->StartSpNo(), -1);
    EXPECT_EQ(kept->StartSpPtId(), -1);
    EXPECT_EQ(kept->GetEndShape(), w.cad.GetShapeByID(b.ShapeId));
    // And deleting the wire leaves the symbol with no line listed.
    ASSERT_TRUE(w.cad.DeleteShapeById(lineId, false));
    EXPECT_TRUE(w.cad.GetShapeByID(b.ShapeId)->LinkShapesNo.empty());
    EXPECT_CONSISTENT(w.cad);
}

TEST(LinkLine, SwitchingDrawStyles)
{
    Wiring w;
    TMyShape& a = w.Symbol(0, 0);
    TMyShape& b = w.Symbol(200, 100);
    TMyLinkLine& line = w.Wire({{40, 20}, {100, 20}, {100, 120}, {200, 120}});
    line.SetStart(a.ShapeNo, 1);
    a.AddLinkShapeNo(uint32_t(line.ShapeNo));
    line.SetEnd(b.ShapeNo, 0);
    b.AddLinkShapeNo(uint32_t(line.ShapeNo));
    ASSERT_EQ(line.LinkLineDrawStyle(), TLinkLineDrawStyle::lldsHV);

    line.IsAutoMode = false;
    line.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsHV);   // unchanged: nothing happens
    EXPECT_FALSE(line.IsAutoMode);
    EXPECT_EQ(line.ThePoints.size(), 4u);

    line.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsFree);
    EXPECT_EQ(line.ThePoints, (TArrMyPoint{{40, 20}, {200, 120}}));
    EXPECT_FALSE(line.IsAutoMode);

    line.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsHV);
    EXPECT_TRUE(line.IsAutoMode);
    EXPECT_EQ(line.ThePoints.front(), (TMyPoint{40, 20}));
    EXPECT_EQ(line.ThePoints.back(), (TMyPoint{200, 120}));
    for (size_t i = 0; i + 1 < line.ThePoints.size(); ++i) {
        const TMyPoint p = line.ThePoints[i], q = line.ThePoints[i + 1];
        EXPECT_TRUE(p.X == q.X || p.Y == q.Y) << "leg " << i << " is neither horizontal nor vertical";
    }
    EXPECT_CONSISTENT(w.cad);
}

TEST(LinkLine, DirectRouteOfADrawingWithoutARouter)
{
    TLinkHost host;
    host.zoom = 2;
    auto& line = host.Add<TMyLinkLine>();
    ASSERT_EQ(line.LinkLineDrawStyle(), TLinkLineDrawStyle::lldsFree);   // the fake drawing's style
    RouteLinkLineDirect(line, {20, 40}, {100, 10}, dNone);
    EXPECT_EQ(line.ThePoints, (TArrMyPoint{{10, 20}, {50, 5}}));
    line.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsHV);
    RouteLinkLineDirect(line, {20, 40}, {100, 10}, dNone);
    EXPECT_EQ(line.ThePoints, (TArrMyPoint{{10, 20}, {50, 20}, {50, 5}}));
    RouteLinkLineDirect(line, {20, 40}, {100, 10}, dLeft);
    EXPECT_EQ(line.ThePoints, (TArrMyPoint{{10, 20}, {10, 5}, {50, 5}}));
    EXPECT_EQ(line.TextOutPoint, (TMyPoint{30, 30}));
    RouteLinkLineDirect(line, {20, 40}, {20, 40}, dNone);
    EXPECT_EQ(line.ThePoints, (TArrMyPoint{{10, 20}, {10, 20}}));
}

TEST(LinkLine, CopiesTakeTheEndsButNotTheRouteMode)
{
    TLinkHost host;
    auto& src = host.Add<TMyLinkLine>({{0, 0}, {10, 0}});
    src.SetStart(3, 1);
    src.SetEnd(4, 0);
    src.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsHV);
    src.IsAutoMode = false;
    src.R = 12;
    auto& copy = host.Add<TMyLinkLine>();
    copy.Assign(src);
    EXPECT_EQ(copy.ThePoints, src.ThePoints);
    EXPECT_EQ(copy.StartSpNo(), 3);
    EXPECT_EQ(copy.StartSpPtId(), 1);
    EXPECT_EQ(copy.EndSpNo(), 4);
    EXPECT_EQ(copy.EndSpPtId(), 0);
    EXPECT_EQ(copy.LinkLineDrawStyle(), TLinkLineDrawStyle::lldsHV);
    EXPECT_TRUE(copy.IsAutoMode);
    EXPECT_EQ(copy.R, 8);
    copy.Assign(copy);
    EXPECT_EQ(copy.StartSpNo(), 3);

    // Restoring a line in place takes every value of the line except its relations.
    auto& restored = host.Add<TMyLinkLine>();
    restored.AssignWithoutRelation(src);
    EXPECT_EQ(restored.StartSpNo(), -1);
    EXPECT_EQ(restored.EndSpNo(), -1);
    EXPECT_EQ(restored.LinkLineDrawStyle(), TLinkLineDrawStyle::lldsHV);
    EXPECT_FALSE(restored.IsAutoMode);
    EXPECT_EQ(restored.R, 12);
}

TEST(LinkLine, ShortLinesAndBadEndsNeverReachPastAList)
{
    TLinkHost host;
    for (size_t n : {0u, 1u}) {
        auto& line = host.Add<TMyLinkLine>();
        line.ThePoints.assign(n, TMyPoint{5, 5});
        line.SetStart(999, 7);
        line.SetEnd(-5, 3);
        TRecordingCanvas c;
        line.NormalizeBeforePaint();
        line.Draw(c);
        EXPECT_FALSE(line.GetPaintedBounds(c).IsEmpty() && n > 0);
        EXPECT_EQ(line.GetStartPoint(), n ? (TMyPoint{5, 5}) : TMyPoint{});
        EXPECT_EQ(line.GetEndPoint(), n ? (TMyPoint{5, 5}) : TMyPoint{});
        EXPECT_EQ(line.GetStartShape(), nullptr);
        EXPECT_TRUE(c.Find(QStringLiteral("LineTo")).empty());
    }
    // A point-less line attached from code starts and ends on its link point.
    Wiring w;
    TMyShape& a = w.Symbol(0, 0);
    TMyLinkLine& empty = w.Wire({});
    ASSERT_TRUE(empty.CreateSrcLink(a.ShapeId, 0));
    EXPECT_EQ(empty.ThePoints.front(), (TMyPoint{0, 20}));
    EXPECT_EQ(empty.ThePoints.back(), (TMyPoint{0, 20}));
    EXPECT_CONSISTENT(w.cad);
}
