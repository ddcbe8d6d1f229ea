// Where the drawing wizard puts things, from the inputs alone: the scale, the room's
// outline, the sockets on its walls, the symbol grid, the workstation zones and the bounds.
#include "app/panels/draw_assist_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvok::testing {
namespace {

// Turns the points into plain pairs, which can be compared with a literal list and are printed
// readably when a test fails.
std::vector<std::pair<int, int>> Xy(const std::vector<TPoint>& points)
{
    std::vector<std::pair<int, int>> out;
    for (const TPoint& p : points)
        out.emplace_back(p.X, p.Y);
    return out;
}

// Fills in the position and size but not the Outline points, so it suits functions that work from
// X0, Y0, W and H.
TRoomOutline Room(double x0, double y0, double w, double h)
{
    TRoomOutline r;
    r.X0 = x0, r.Y0 = y0, r.W = w, r.H = h;
    return r;
}

TEST(DrawAssistLayout, SocketsGoAQuarterPerWallTheRestToTopRightBottom)
{
    // Each wall gets count / 4 and the remainder goes to top, right and bottom in turn: 7 is one
    // each plus three more, giving 2, 2, 2, 1. The remainder is at most 3, so the left wall never
    // takes a share of it. Negative counts give no sockets.
    const struct {
        int count;
        std::array<int, 4> perWall; // top, right, bottom, left
    } cases[] = {
        {6, {2, 2, 1, 1}}, {4, {1, 1, 1, 1}}, {3, {1, 1, 1, 0}}, {1, {1, 0, 0, 0}},
        {7, {2, 2, 2, 1}}, {0, {0, 0, 0, 0}}, {-5, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocketCountsPerWall(c.count), c.perWall) << c.count;
}

TEST(DrawAssistLayout, ScaleIsRealMillimetresPerPixelAndRefusesWhatIsNoScale)
{
    const std::optional<double> s = DrawAssistScale(210, 100, 800);
    ASSERT_TRUE(s);
    // 210 mm at 1:100 is 21000 real millimetres over 800 pixels, or 26.25 mm per pixel; 6000 mm
    // then becomes 228.57 pixels.
    EXPECT_DOUBLE_EQ(*s, 26.25);
    const TRoomOutline room = RoomOutline(6000, 8000, 1, *s, 800, 1100);
    EXPECT_NEAR(room.W, 228.57, 0.005);
    EXPECT_NEAR(room.X0, (800 - 228.571) / 2, 0.005);
    EXPECT_NEAR(room.Y0, (1100 - 304.762) / 2, 0.005);
    // Metres give the same room.
    const TRoomOutline metres = RoomOutline(6, 8, 1000, *s, 800, 1100);
    EXPECT_DOUBLE_EQ(metres.W, room.W);
    EXPECT_DOUBLE_EQ(metres.H, room.H);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Besides zero, negative and NaN input, the last pair has two positive finite values whose
    // result overflows to infinity; that must be refused too.
    for (auto [ratio, width] : {std::pair{0.0, 800.0}, {100.0, 0.0}, {-1.0, 800.0}, {nan, 800.0}, {1e308, 1e-308}})
        EXPECT_FALSE(DrawAssistScale(210, ratio, width)) << ratio << " " << width;
}

TEST(DrawAssistLayout, ARoomLargerThanThePageStillCentres)
{
    // The room is about 3810 pixels wide on a page of 800, so its left edge lies near -1505.
    // Negative positions are valid and are not clamped to the page.
    const TRoomOutline room = RoomOutline(100000, 50000, 1, 26.25, 800, 1100);
    EXPECT_LT(room.X0, 0);
    EXPECT_DOUBLE_EQ(room.X0 + room.W / 2, 400);
    EXPECT_DOUBLE_EQ(room.Y0 + room.H / 2, 550);
    // The outline has five points, the last repeating the first to close it, and index 2 is the
    // bottom right corner.
    EXPECT_EQ(room.Outline[0], room.Outline[4]);
    EXPECT_EQ(room.Outline[2], (TMyPoint{float(room.X0 + room.W), float(room.Y0 + room.H)}));
}

TEST(DrawAssistLayout, GridSnapMovesEachCornerAndTheSidesFollowThem)
{
    // A grid of 20 pixels, the nearest line taken.
    const TGridSnap snap = [](TMyPoint p) {
        const auto d = [](float v) { return float(std::round(v / 20) * 20 - v); };
        return TMyPoint{d(p.X), d(p.Y)};
    };
    // 228.57 x 304.76 from (285.71, 397.62).
    const TRoomOutline room = RoomOutline(6000, 8000, 1, 26.25, 800, 1100, snap);
    const std::array<TMyPoint, 5> expected{
        TMyPoint{280, 400}, TMyPoint{520, 400}, TMyPoint{520, 700}, TMyPoint{280, 700}, TMyPoint{280, 400}};
    EXPECT_EQ(room.Outline, expected);
    EXPECT_DOUBLE_EQ(room.X0, 280);
    EXPECT_DOUBLE_EQ(room.Y0, 400);
    // The size is taken again from the moved corners. The right edge goes from 514.29 to 520 and
    // the left one to 280, so the width becomes 240 and not 228.57.
    EXPECT_DOUBLE_EQ(room.W, 240);
    EXPECT_DOUBLE_EQ(room.H, 300);
}

TEST(DrawAssistLayout, SocketsWalkClockwiseInWholePixelSteps)
{
    // Top and bottom 400 wide, the sides 300 high.
    const std::vector<TSocketPlace> places = SocketPlaces(Room(100, 50, 400, 300), 6);
    const struct {
        TWallSide side;
        int x, y;
    } expected[] = {
        {TWallSide::Top, 234, 50},    {TWallSide::Top, 368, 50},     // step ceil(400 / 3) = 134
        {TWallSide::Right, 500, 150}, {TWallSide::Right, 500, 250},  // step 100
        {TWallSide::Bottom, 300, 350},                              // step 200, right to left
        {TWallSide::Left, 100, 200},                                // step 150, bottom to top
    };
    ASSERT_EQ(places.size(), std::size(expected));
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].Side, expected[i].side) << i;
        EXPECT_EQ(places[i].At.X, expected[i].x) << i;
        EXPECT_EQ(places[i].At.Y, expected[i].y) << i;
    }
    // Fractions are cut towards zero, on both sides of it.
    const std::vector<TSocketPlace> one = SocketPlaces(Room(-10.7, 20.9, 0.5, 10), 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].At.X, -9); // -10.7 + ceil(0.5 / 2) = -9.7
    EXPECT_EQ(one[0].At.Y, 20);
    EXPECT_TRUE(SocketPlaces(Room(0, 0, 100, 100), 0).empty());
}

TEST(DrawAssistLayout, SymbolGridFillsTheMiddleOfEachCellRowByRow)
{
    const TRoomOutline room = Room(100, 50, 400, 300);
    // stepX = ceil(400 / 3) = 134, stepY = 150.
    EXPECT_EQ(Xy(SymbolGridPlaces(room, 3, 2)),
              (std::vector<std::pair<int, int>>{{167, 125}, {301, 125}, {435, 125}, {167, 275}, {301, 275}, {435, 275}}));
    for (auto [nx, ny] : {std::pair{0, 3}, {3, 0}, {-1, 3}, {3, -2}})
        EXPECT_TRUE(SymbolGridPlaces(room, nx, ny).empty()) << nx << " x " << ny;
}

TEST(DrawAssistLayout, WorkstationZonesNestCentred)
{
    // At 2 mm per pixel: task 15 x 10 mm, bands of 5 and 30 mm.
    const std::array<TZoneRect, 3> z = WorkstationZones(30, 5, 15, 10, 2, 200, 100);
    const struct {
        double x0, y0, w, h;
    } expected[] = {{78.75, 30, 42.5, 40}, {93.75, 45, 12.5, 10}, {96.25, 47.5, 7.5, 5}};
    // Background 2 x 15 + 12.5 wide, surroundings 2 x 2.5 + 7.5.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(z[i].W, expected[i].w) << i;
        EXPECT_DOUBLE_EQ(z[i].H, expected[i].h) << i;
        EXPECT_DOUBLE_EQ(z[i].X0, (200 - z[i].W) / 2) << i;
        EXPECT_DOUBLE_EQ(z[i].Y0, (100 - z[i].H) / 2) << i;
        EXPECT_DOUBLE_EQ(z[i].X0, expected[i].x0) << i;
        EXPECT_DOUBLE_EQ(z[i].Y0, expected[i].y0) << i;
    }
    EXPECT_EQ(z[2].Outline()[2], (TMyPoint{103.75f, 52.5f}));
}

TEST(DrawAssistLayout, CountsAboveTheBoundsAreRefused)
{
    // Three limits work together: 1000 sockets, 1000 per grid direction and 10000 symbols in
    // total. A negative count adds nothing to the total, but it does not excuse an oversized value
    // in the other direction.
    const struct {
        int sockets, nx, ny;
        bool refused;
    } cases[] = {
        {1000, 0, 0, false}, {1001, 0, 0, true},   {0, 100, 100, false}, {1, 100, 100, true},
        {0, 1000, 1000, true}, {0, 1001, 1, true}, {-5, 100, 100, false}, {6, -3, 100000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!DrawAssistCountsError(c.sockets, c.nx, c.ny).isEmpty(), c.refused)
            << c.sockets << " " << c.nx << " x " << c.ny;
    // The message states the total asked for: 1 + 100 * 100 = 10001.
    EXPECT_TRUE(DrawAssistCountsError(1, 100, 100).contains(QStringLiteral("10001")));
}

TEST(DrawAssistLayout, PointsMustStayFiniteAndAddressable)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Points off the page are accepted, negative ones included; the test is whether they stay
    // finite and well within integer range.
    EXPECT_TRUE(DrawAssistPointsFit({{-500, 20}, {1e8f, -1e8f}}));
    // Each bad point follows a good one, so the check has to look at the whole list and refuse it
    // for a single bad coordinate, in X or in Y.
    for (const TMyPoint p : {TMyPoint{inf, 0}, TMyPoint{0, std::nanf("")}, TMyPoint{2e9f, 0}, TMyPoint{0, -2e9f}})
        EXPECT_FALSE(DrawAssistPointsFit({{0, 0}, p})) << p.X << " " << p.Y;
}

} // namespace
} // namespace tarvok::testing
