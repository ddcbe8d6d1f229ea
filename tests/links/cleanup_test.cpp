// The route clean-up as a table: points and attached ends in, points out; and the rule
// that it runs only as the normalising step, never inside painting.
#include "links_fixture.h"

using namespace tarvok;
using tarvok::testing::TLinkHost;

namespace {

struct CleanCase {
    const char* what;
    TArrMyPoint points;
    std::optional<TMyPoint> start;   // the start's link point when attached
    std::optional<TMyPoint> end;
    TArrMyPoint want;
};

const std::vector<CleanCase>& CleanCases()
{
    static const std::vector<CleanCase> cases = {
        {"three equal points in a row collapse to one", {{5, 5}, {5, 5}, {5, 5}, {50, 5}}, {}, {}, {{5, 5}, {50, 5}}},
        {"two points between attached ends that miss them, dy >= dx: middle leg at half height",
         {{1, 1}, {29, 99}}, TMyPoint{0, 0}, TMyPoint{30, 100}, {{0, 0}, {0, 50}, {30, 50}, {30, 100}}},
        {"the same with dx > dy: middle leg at half width",
         {{0, 0}, {100, 31}}, TMyPoint{0, 0}, TMyPoint{100, 30}, {{0, 0}, {50, 0}, {50, 30}, {100, 30}}},
        {"two points exactly on their link points stay, diagonal or not",
         {{0, 0}, {100, 30}}, TMyPoint{0, 0}, TMyPoint{100, 30}, {{0, 0}, {100, 30}}},
        {"four points between attached ends keep a small jog",
         {{0, 0}, {50, 0}, {50, 5}, {100, 5}}, TMyPoint{0, 0}, TMyPoint{100, 5}, {{0, 0}, {50, 0}, {50, 5}, {100, 5}}},
        {"five points between attached ends lose the jog",
         {{0, 0}, {100, 0}, {100, 5}, {200, 5}, {200, 100}}, TMyPoint{0, 0}, TMyPoint{200, 100},
         {{0, 0}, {200, 0}, {200, 100}}},
        {"free ends: a bend 10 units across is straightened",
         {{0, 0}, {0, 50}, {10, 50}, {10, 100}}, {}, {}, {{0, 0}, {0, 100}}},
        {"free ends: a bend 11 units across stays",
         {{0, 0}, {0, 50}, {11, 50}, {11, 100}}, {}, {}, {{0, 0}, {0, 50}, {11, 50}, {11, 100}}},
        {"an attached end stays; the free start is lined up with it",
         {{0, 0}, {100, 0}, {195, 3}, {200, 3}}, {}, TMyPoint{200, 3}, {{0, 3}, {200, 3}}},
        {"an attached start stays; the free end is lined up with it",
         {{0, 0}, {5, 50}, {8, 100}}, TMyPoint{0, 0}, {}, {{0, 0}, {0, 100}}},
        {"no points", {}, TMyPoint{0, 0}, TMyPoint{9, 9}, {}},
        {"one point is left alone", {{3, 3}}, TMyPoint{0, 0}, TMyPoint{9, 9}, {{3, 3}}},
        {"a repeated point between attached ends is rebuilt, and its repeated bends go",
         {{1, 1}, {1, 1}}, TMyPoint{0, 0}, TMyPoint{0, 40}, {{0, 0}, {0, 20}, {0, 40}}},
    };
    return cases;
}

} // namespace

TEST(LinkCleanUp, TableOfRoutes)
{
    for (const CleanCase& c : CleanCases()) {
        const TArrMyPoint got = TMyLinkLine::CleanUpRoutePoints(c.points, c.start, c.end);
        EXPECT_EQ(got, c.want) << c.what;
        // What the clean-up leaves, a second clean-up keeps: painting the stored route of
        // a normalised line shows exactly what is stored.
        EXPECT_EQ(TMyLinkLine::CleanUpRoutePoints(got, c.start, c.end), got) << c.what;
    }
}

TEST(LinkCleanUp, EndsOnMissingShapesOrLinkPointsCountAsFree)
{
    TLinkHost host;
    TMyShape& symbol = host.Add<TMyCombine>({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    symbol.LinkPoints = {{0, 20}};
    auto& line = host.Wire({{1, 1}, {2, 90}});
    // Names link point 5 of a shape with one, and a shape that is not there.
    line.SetStart(symbol.ShapeNo, 5);
    line.SetEnd(77, 0);
    EXPECT_FALSE(line.StartLinkPoint());
    EXPECT_FALSE(line.EndLinkPoint());
    EXPECT_EQ(line.GetStartPoint(), (TMyPoint{1, 1}));
    EXPECT_EQ(line.GetEndPoint(), (TMyPoint{2, 90}));
    EXPECT_EQ(line.CleanedRoute(), (TArrMyPoint{{1, 1}, {2, 90}}));
    TRecordingCanvas canvas;
    line.Draw(canvas);   // must not reach past any list
    EXPECT_EQ(line.GetStartShape(), &symbol);
    EXPECT_EQ(line.GetEndShape(), nullptr);
}

TEST(LinkCleanUp, RunsAsTheNormalisingStepAndNeverWhilePainting)
{
    TLinkHost host;
    host.zoom = 2;
    host.crossLine = false;
    TMyShape& a = host.Add<TMyCombine>({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TMyShape& b = host.Add<TMyCombine>({{100, 100}, {110, 100}, {110, 110}, {100, 110}});
    a.LinkPoints = {{10, 5}};
    b.LinkPoints = {{100, 105}};
    auto& line = host.Wire({{12, 6}, {98, 104}});
    line.SetStart(a.ShapeNo, 0);
    line.SetEnd(b.ShapeNo, 0);
    const TArrMyPoint stored = line.ThePoints;

    // A print paints the cleaned route and leaves the stored one as it was.
    TRecordingCanvas printed;
    printed.SetIsPrinter(true);
    line.Draw(printed);
    EXPECT_EQ(line.ThePoints, stored);
    const auto lines = printed.Find(QStringLiteral("LineTo"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back().Args, (std::vector<int32_t>{200, 210}));   // the end link point x 2

    // The screen's normalising step stores it; painting afterwards changes nothing more.
    EXPECT_TRUE(line.CleanUpRoute());
    const TArrMyPoint want = {{10, 5}, {10, 55}, {100, 55}, {100, 105}};
    EXPECT_EQ(line.ThePoints, want);
    line.NormalizeBeforePaint();
    EXPECT_EQ(line.ThePoints, want);
    TRecordingCanvas screen;
    line.Draw(screen);
    EXPECT_EQ(line.ThePoints, want);
    EXPECT_FALSE(line.CleanUpRoute());
}
