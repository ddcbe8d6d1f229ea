// Jumps of crossing wires: which crossings get a hop (the strict tests on both sides of the
// leg, and a hop that must fit between the pen and the leg's end), where the arcs go at two
// zooms, which wires count, and the per-paint index agreeing with a walk of the drawing.
#include "links_fixture.h"

#include <QRandomGenerator>

using namespace tarvok;
using tarvok::testing::TLinkHost;

namespace {

using Args = std::vector<int32_t>;

std::vector<Args> ArcsOf(const TRecordingCanvas& c)
{
    std::vector<Args> out;
    for (const TCanvasCall& call : c.Find(QStringLiteral("Arc")))
        out.push_back(call.Args);
    return out;
}

// The pen moves and strokes, "x,y-x,y" each.
QStringList StrokesOf(const TRecordingCanvas& c)
{
    QStringList out;
    TPoint at;
    for (const TCanvasCall& call : c.Calls()) {
        if (call.Op == QLatin1String("MoveTo"))
            at = TPoint(call.Args[0], call.Args[1]);
        if (call.Op == QLatin1String("LineTo")) {
            out << QStringLiteral("%1,%2-%3,%4").arg(at.X).arg(at.Y).arg(call.Args[0]).arg(call.Args[1]);
            at = TPoint(call.Args[0], call.Args[1]);
        }
    }
    return out;
}

// The arc of a hop over x on the leg at y, radius d: its box and its two radials.
Args Hop(int x, int y, int d) { return {x - d, y - d, x + d, y + d, x + d, y, x - d - 1, y + 1}; }

struct JumpCase {
    const char* what;
    double zoom;
    TArrMyPoint horizontal;
    std::vector<TArrMyPoint> others;   // further wires, in drawing order
    std::vector<Args> arcs;
};

const std::vector<JumpCase>& JumpCases()
{
    static const std::vector<JumpCase> cases = {
        {"a wire crossing the middle", 1, {{0, 50}, {200, 50}}, {{{100, 0}, {100, 100}}}, {Hop(100, 50, 8)}},
        {"the same at zoom 2: radius and position follow the zoom", 2, {{0, 50}, {200, 50}},
         {{{100, 0}, {100, 100}}}, {Hop(200, 100, 16)}},
        {"a leg drawn right to left hops the same way", 1, {{200, 50}, {0, 50}}, {{{100, 0}, {100, 100}}},
         {Hop(100, 50, 8)}},
        {"a vertical leg that only touches the Y with one end", 1, {{0, 50}, {200, 50}}, {{{100, 50}, {100, 100}}}, {}},
        {"a vertical leg from below that stops short", 1, {{0, 50}, {200, 50}}, {{{100, 51}, {100, 100}}}, {}},
        {"a crossing on the leg's first X is not between its ends", 1, {{0, 50}, {200, 50}}, {{{0, 0}, {0, 100}}}, {}},
        {"a hop must start strictly after the leg's left end", 1, {{0, 50}, {200, 50}},
         {{{8, 0}, {8, 100}}, {{9, 0}, {9, 100}}}, {Hop(9, 50, 8)}},
        {"a hop must end strictly before the leg's right end", 1, {{0, 50}, {200, 50}}, {{{192, 0}, {192, 100}}}, {}},
        {"one pixel further left it fits", 1, {{0, 50}, {200, 50}}, {{{191, 0}, {191, 100}}}, {Hop(191, 50, 8)}},
        {"a second hop must start strictly after the first one ends", 1, {{0, 50}, {200, 50}},
         {{{100, 0}, {100, 100}}, {{116, 0}, {116, 100}}, {{117, 100}, {117, 0}}}, {Hop(100, 50, 8), Hop(117, 50, 8)}},
        {"crossings are taken by X, not in drawing order", 1, {{0, 50}, {200, 50}},
         {{{150, 0}, {150, 100}}, {{40, 0}, {40, 100}}}, {Hop(40, 50, 8), Hop(150, 50, 8)}},
        {"overlapping horizontal wires never hop", 1, {{0, 50}, {200, 50}}, {{{50, 50}, {150, 50}}}, {}},
        {"a steep slanted leg counts as vertical and crosses at its first X", 1, {{0, 50}, {200, 50}},
         {{{100, 0}, {104, 100}}}, {Hop(100, 50, 8)}},
        {"a shallow slanted leg is horizontal and is not crossed", 1, {{0, 50}, {200, 50}},
         {{{100, 0}, {201, 100}}}, {}},
        {"a wire hops over its own vertical leg", 1, {{0, 50}, {200, 50}, {200, 100}, {100, 100}, {100, 0}}, {},
         {Hop(100, 50, 8)}},
    };
    return cases;
}

} // namespace

TEST(LinkJumps, TableOfCrossings)
{
    for (bool index : {false, true}) {
        for (const JumpCase& c : JumpCases()) {
            TLinkHost host;
            host.zoom = c.zoom;
            auto& line = host.Wire(c.horizontal);
            for (const TArrMyPoint& other : c.others)
                host.Wire(other);
            std::optional<TLinkCrossingScope> paint;
            if (index)
                paint.emplace(host);
            TRecordingCanvas canvas;
            line.Draw(canvas);
            EXPECT_EQ(ArcsOf(canvas), c.arcs) << c.what << (index ? " (index)" : "");
        }
    }
}

TEST(LinkJumps, StrokesStopAtEachHopAndGoOnAfterIt)
{
    TLinkHost host;
    auto& line = host.Wire({{0, 50}, {200, 50}});
    host.Wire({{100, 0}, {100, 100}});
    TRecordingCanvas canvas;
    line.Draw(canvas);
    EXPECT_EQ(StrokesOf(canvas), QStringList({"0,50-92,50", "108,50-200,50"}));
    // The wire it hops over is drawn straight: vertical legs never hop.
    TRecordingCanvas other;
    host.shapes[1]->Draw(other);
    EXPECT_TRUE(ArcsOf(other).empty());
    EXPECT_EQ(StrokesOf(other), QStringList({"100,0-100,100"}));
}

TEST(LinkJumps, OnlyWhenTheDrawingAsksForThem)
{
    TLinkHost host;
    host.crossLine = false;
    auto& line = host.Wire({{0, 50}, {200, 50}});
    host.Wire({{100, 0}, {100, 100}});
    TRecordingCanvas canvas;
    line.Draw(canvas);
    EXPECT_TRUE(ArcsOf(canvas).empty());
    EXPECT_EQ(StrokesOf(canvas), QStringList({"0,50-200,50"}));
}

TEST(LinkJumps, HiddenWiresAndWiresInsideGroupsAreNotHoppedOver)
{
    TLinkHost host;
    auto& line = host.Wire({{0, 50}, {200, 50}});
    auto& hidden = host.Wire({{50, 0}, {50, 100}});
    hidden.SetVisible(false);
    TMyShape& group = host.Add<TMyGroup>({{140, 0}, {160, 0}, {160, 100}, {140, 100}});
    auto& inGroup = host.Wire({{150, 0}, {150, 100}});
    tarvok::testing::TFakeShapeHost::Adopt(group, inGroup);
    host.Wire({{100, 0}, {100, 100}});
    TRecordingCanvas canvas;
    line.Draw(canvas);
    EXPECT_EQ(ArcsOf(canvas), (std::vector<Args>{Hop(100, 50, 8)}));
}

TEST(LinkJumps, TheIndexDrawsWhatTheWalkDraws)
{
    // Short and long legs, so that the index cuts the drawing into bands and some legs
    // reach across many of them.
    for (int longest : {40, 400}) {
        TLinkHost host;
        host.zoom = 1.5;
        QRandomGenerator rng(13);
        for (int i = 0; i < 200; ++i) {
            float x = float(rng.bounded(400)), y = float(rng.bounded(400));
            TArrMyPoint pts{{x, y}};
            for (int k = 0; k < 5; ++k) {
                (k % 2 ? y : x) += float(rng.bounded(2 * longest + 1) - longest);
                pts.push_back({x, y});
            }
            host.Wire(pts);
        }
        std::vector<QStringList> walked;
        for (const auto& s : host.shapes) {
            TRecordingCanvas c;
            s->Draw(c);
            walked.push_back(c.Lines());
        }
        EXPECT_EQ(host.LinkCrossings(), nullptr);
        TLinkCrossingScope paint(host);
        ASSERT_NE(host.LinkCrossings(), nullptr);
        EXPECT_GT(host.LinkCrossings()->LegCount(), 0u);
        int arcs = 0;
        for (const auto& s : host.shapes) {
            TRecordingCanvas c;
            s->Draw(c);
            EXPECT_EQ(c.Lines(), walked[size_t(s->ShapeNo)]) << "wire " << s->ShapeNo << ", legs up to " << longest;
            arcs += int(c.Find(QStringLiteral("Arc")).size());
        }
        EXPECT_GT(arcs, 10) << "legs up to " << longest;
    }
}

// Wires moved, re-routed, hidden and shown again, one by one: the index that follows each
// from where its legs lay holds what an index gathered afresh holds, and finds the same
// crossings, also for legs moved beyond the bands it was laid out over.
TEST(LinkJumps, TheIndexFollowsTheWiresThatChanged)
{
    for (int longest : {40, 400}) {
        TLinkHost host;
        QRandomGenerator rng(17);
        const auto route = [&](float x, float y) {
            TArrMyPoint pts{{x, y}};
            for (int k = 0; k < 5; ++k) {
                (k % 2 ? y : x) += float(rng.bounded(2 * longest + 1) - longest);
                pts.push_back({x, y});
            }
            return pts;
        };
        std::vector<TMyLinkLine*> wires;
        for (int i = 0; i < 150; ++i)
            wires.push_back(&host.Wire(route(float(rng.bounded(400)), float(rng.bounded(400)))));
        wires[3]->SetVisible(false);
        TLinkCrossings kept;
        kept.Build(host);
        for (int round = 0; round < 120; ++round) {
            TMyLinkLine& w = *wires[size_t(rng.bounded(int(wires.size())))];
            const TMyRect was = MyPointsBounds(w.ThePoints);
            switch (round % 4) {
            case 0: w.ThePoints = route(float(rng.bounded(400)), float(rng.bounded(400))); break;
            case 1:   // far below and above what the bands were laid out over
                for (TMyPoint& p : w.ThePoints)
                    p.Y += round % 8 == 1 ? 3000 : -3000;
                break;
            case 2: w.SetVisible(!w.Visible()); break;
            default:
                for (TMyPoint& p : w.ThePoints)
                    p.X += 7;
                break;
            }
            // Told where the wire lay only now and then: the index knows it for the wires it
            // took in, and says when it does not.
            const uint32_t no = uint32_t(w.ShapeNo);
            if (round % 3 != 0 || !kept.Replace(host, no, std::nullopt)) {
                ASSERT_TRUE(kept.Replace(host, no, was));
            }
            if (round % 10 != 9)
                continue;
            TLinkCrossings fresh;
            fresh.Build(host);
            ASSERT_TRUE(kept == fresh) << "round " << round << ", legs up to " << longest;
            for (int q = 0; q < 50; ++q) {
                const TMyPoint p{float(rng.bounded(500) - 50), float(rng.bounded(3800) - 3400 + (q % 2) * 3300)};
                const TMyPoint r{p.X + float(rng.bounded(300)), p.Y};
                std::vector<float> a, b;
                kept.Collect(p, r, a);
                fresh.Collect(p, r, b);
                ASSERT_EQ(a, b) << "round " << round << ", query " << q;
            }
        }
    }
}

TEST(LinkJumps, ScopesNestAndEndWithThePaint)
{
    TLinkHost host;
    host.Wire({{0, 50}, {200, 50}});
    {
        TLinkCrossingScope outer(host);
        const TLinkCrossings* first = host.LinkCrossings();
        {
            TLinkCrossingScope inner(host);
            EXPECT_NE(host.LinkCrossings(), first);
        }
        EXPECT_EQ(host.LinkCrossings(), first);
    }
    EXPECT_EQ(host.LinkCrossings(), nullptr);
}

TEST(LinkJumps, PaintedBoundsHoldTheHops)
{
    TLinkHost host;
    host.zoom = 2;
    auto& line = host.Wire({{0, 50}, {200, 50}});
    host.Wire({{100, 0}, {100, 100}});
    TRecordingCanvas canvas;
    const TRect bounds = line.GetPaintedBounds(canvas);
    line.Draw(canvas);
    for (const Args& arc : ArcsOf(canvas)) {
        EXPECT_LE(bounds.Left, arc[0]);
        EXPECT_LE(bounds.Top, arc[1]);
        EXPECT_GE(bounds.Right, arc[2]);
    }
    EXPECT_LE(bounds.Top, 100 - 16 - 2);
}

TEST(LinkJumps, ArrowHeadsSitOnThePaintedRoute)
{
    TLinkHost host;
    TMyShape& a = host.Add<TMyCombine>({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TMyShape& b = host.Add<TMyCombine>({{100, 100}, {110, 100}, {110, 110}, {100, 110}});
    a.LinkPoints = {{10, 5}};
    b.LinkPoints = {{100, 105}};
    auto& line = host.Wire({{12, 6}, {98, 104}});
    line.SetStart(a.ShapeNo, 0);
    line.SetEnd(b.ShapeNo, 0);
    line.SetArrowStyle(TArrowStyle::ADouble);
    line.SetInfo(QStringLiteral("L1"));
    TRecordingCanvas canvas;
    line.Draw(canvas);
    const auto heads = canvas.Find(QStringLiteral("Polygon"));
    ASSERT_EQ(heads.size(), 2u);
    // The last point's head first, both on the link points the cleaned route ends on.
    EXPECT_EQ(heads[0].Points.at(0), TPoint(100, 105));
    EXPECT_EQ(heads[1].Points.at(0), TPoint(10, 5));
    EXPECT_EQ(canvas.Find(QStringLiteral("TextOut")).size(), 1u);
    EXPECT_EQ(line.ThePoints, (TArrMyPoint{{12, 6}, {98, 104}}));
}
