// Resizing a rectangle by each of its eight handles, upright and turned: the handle follows
// the mouse in the rectangle's own frame, a side handle moves only its side, the opposite
// corner stays, and a drag past the opposite corner is refused.
#include "engine/shapes/rectangles.h"

#include "common/fake_shape_host.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

constexpr double kEps = 2e-3;

// The rectangle (0,0)-(100,50) drawn from its top-left corner; own-frame targets and the
// own-frame corners expected afterwards (points 0..3: top-left, top-right, bottom-right,
// bottom-left).
struct ResizeCase {
    int handle;
    TMyPoint target;
    std::array<TMyPoint, 4> corners;
};

const ResizeCase kCases[] = {
    {0, {10, 5}, {{{10, 5}, {100, 5}, {100, 50}, {10, 50}}}},
    {1, {120, 10}, {{{0, 10}, {120, 10}, {120, 50}, {0, 50}}}},
    {2, {80, 70}, {{{0, 0}, {80, 0}, {80, 70}, {0, 70}}}},
    {3, {-10, 60}, {{{-10, 0}, {100, 0}, {100, 60}, {-10, 60}}}},
    // Side handles: only the component across the side counts.
    {4, {70, -10}, {{{0, -10}, {100, -10}, {100, 50}, {0, 50}}}},
    {5, {130, 40}, {{{0, 0}, {130, 0}, {130, 50}, {0, 50}}}},
    {6, {20, 80}, {{{0, 0}, {100, 0}, {100, 80}, {0, 80}}}},
    {7, {-20, 10}, {{{-20, 0}, {100, 0}, {100, 50}, {-20, 50}}}},
    // Past the opposite corner or side: refused, the rectangle stays as it was.
    {0, {110, 60}, {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}},
    {2, {-5, 20}, {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}},
    {4, {50, 60}, {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}},
    {5, {-1, 25}, {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}},
    // Onto the opposite corner is still accepted (edges count).
    {0, {100, 50}, {{{100, 50}, {100, 50}, {100, 50}, {100, 50}}}},
};

class RectangleResize : public ::testing::TestWithParam<std::tuple<double, double>> {};

TEST_P(RectangleResize, EachHandleInItsOwnFrame)
{
    const auto [degrees, zoom] = GetParam();
    const double theta = degrees * kPi / 180;
    for (const ResizeCase& c : kCases) {
        TFakeShapeHost host;
        host.zoom = zoom;
        TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
        r.SetAngle(float(theta));
        const TMyPoint M = r.GetCenterPoint();   // (50, 25) whatever the angle
        const TMyPoint target = RotateMyPoint(c.target, M, theta);
        r.SelectedHotId = c.handle;
        // The mouse moves from the handle to the target, in screen pixels.
        const TMyPoint from = r.GetPointInZoom(c.handle);
        r.ResizeByHot(from, {float(target.X * zoom), float(target.Y * zoom)});
        for (size_t i = 0; i < 4; ++i) {
            const TMyPoint own = RotateMyPoint(r.ThePoints[i], M, -theta);
            EXPECT_NEAR(own.X, c.corners[i].X, kEps) << "handle " << c.handle << " corner " << i << " at " << degrees;
            EXPECT_NEAR(own.Y, c.corners[i].Y, kEps) << "handle " << c.handle << " corner " << i << " at " << degrees;
        }
        EXPECT_EQ(r.CenterPoint, r.ComputeCenterPoint(4));
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, RectangleResize,
                         ::testing::Values(std::make_tuple(0.0, 1.0), std::make_tuple(90.0, 1.0),
                                           std::make_tuple(30.0, 2.0), std::make_tuple(-135.0, 0.5)));

TEST(RectangleResize, UprightResizeIsExactAndKeepsTheOppositeCornerBitForBit)
{
    TFakeShapeHost host;
    TMyRectangle& r = host.Add<TMyRectangle>({{0.1f, 0.3f}, {100.7f, 0.3f}, {100.7f, 50.9f}, {0.1f, 50.9f}});
    const TMyPoint opposite = r.ThePoints[2];
    r.SelectedHotId = 0;
    r.ResizeByHot({0, 0}, {10.25f, 5.5f});
    EXPECT_EQ(r.ThePoints[2], opposite);
    EXPECT_EQ(r.ThePoints[0], (TMyPoint{10.25f, 5.5f}));
    EXPECT_EQ(r.ThePoints[1], (TMyPoint{100.7f, 5.5f}));
    EXPECT_EQ(r.ThePoints[3], (TMyPoint{10.25f, 50.9f}));
}

TEST(RectangleResize, TurnedByAQuarterTheTopHandleMovesItsOwnTopSide)
{
    TFakeShapeHost host;
    TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    r.SetAngle(float(kPi / 2));   // the top side now runs down the right, at x = 75
    const TMyPoint top = r.GetPoint(4);
    EXPECT_NEAR(top.X, 75, kEps);
    EXPECT_NEAR(top.Y, 25, kEps);
    r.SelectedHotId = 4;
    r.ResizeByHot(top, {90, 0});   // 15 further out; the vertical part is along the side
    EXPECT_NEAR(r.GetMyWidth(), 100, kEps);
    EXPECT_NEAR(r.GetMyHeight(), 65, kEps);
    EXPECT_NEAR(r.GetPoint(4).X, 90, kEps);
    EXPECT_NEAR(r.GetPoint(6).X, 25, kEps);   // the bottom side stays
}

TEST(RectangleResize, OutlineShowsWhatTheResizeWouldGive)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    r.SelectedHotId = 2;
    TRecordingCanvas canvas;
    r.DrawResizeOutline(canvas, {200, 100}, {160, 140});
    EXPECT_EQ(canvas.Ops(), (QStringList{"MoveTo", "LineTo", "LineTo", "LineTo", "LineTo"}));
    const auto lines = canvas.Find(QStringLiteral("LineTo"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].Args, (std::vector<int32_t>{160, 140}));
    EXPECT_EQ(lines[2].Args, (std::vector<int32_t>{0, 140}));
    canvas.Clear();
    r.DrawResizeOutline(canvas, {200, 100}, {-10, 50});   // inside out: nothing
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_EQ(r.ThePoints, (TArrMyPoint{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));   // outlines change nothing
}

} // namespace
