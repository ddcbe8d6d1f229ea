// The arc as a shape: creation by three clicks, its centre in both modes, handles, hit
// tests at the edge of their tolerances, flips, turning and copies.
#include "engine/shapes/arc.h"

#include "common/fake_shape_host.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

struct ArcHost : TFakeShapeHost {
    TArcMode mode = TArcMode::amCircle;
    TArcMode ArcMode() const override { return mode; }
};

// The half circle over the top of centre (200, 200), radius 100.
const TArrMyPoint kTopArc = {{100, 200}, {200, 100}, {300, 200}};

} // namespace

TEST(ArcShape, NewArcTakesTheDrawingsModeAndIsOpen)
{
    ArcHost host;
    host.mode = TArcMode::amEllipse;
    TMyElliArc& a = host.Add<TMyElliArc>();
    EXPECT_EQ(a.ArcMode(), TArcMode::amEllipse);
    EXPECT_EQ(a.ArcStyle(), TArcStyle::asArc);
    TMyElliArc free(nullptr);
    EXPECT_EQ(free.ArcMode(), TArcMode::amCircle);
}

TEST(ArcShape, CreationNeedsThreeDistinctClicks)
{
    ArcHost host;
    TMyElliArc& a = host.Add<TMyElliArc>();
    auto click = [&](TMyPoint p) {
        a.ThePoints.push_back(p);
        return a.IsCreateComplete(TMouseButton::mbLeft, MyPointToPoint(p));
    };
    EXPECT_FALSE(click({10, 10}));
    EXPECT_FALSE(click({10, 10}));   // on the first point: discarded
    EXPECT_EQ(a.GetPointsCount(), 1);
    EXPECT_FALSE(click({50, 0}));
    EXPECT_FALSE(click({50, 0}));    // on the second point: discarded, still incomplete
    EXPECT_EQ(a.GetPointsCount(), 2);
    EXPECT_TRUE(click({90, 10}));
    EXPECT_EQ(a.GetPointsCount(), 3);
}

TEST(ArcShape, CentreByMode)
{
    ArcHost host;
    host.zoom = 2;
    TMyElliArc& a = host.Add<TMyElliArc>(kTopArc);
    EXPECT_EQ(a.GetCenterPoint(), TMyPoint(200, 200));
    EXPECT_EQ(a.GetCenterPointInZoom(), TMyPoint(400, 400));
    a.ThePoints = {{0, 0}, {30, 30}, {100, 100}};   // collinear: midpoint of the ends
    EXPECT_EQ(a.GetCenterPoint(), TMyPoint(50, 50));
    a.SetArcMode(TArcMode::amEllipse);
    a.CenterPoint = {7, 8};
    EXPECT_EQ(a.GetCenterPoint(), TMyPoint(7, 8));
}

TEST(ArcShape, HitInsideTheTriangleOrWithinTenPixelsOfTheCurve)
{
    ArcHost host;
    TMyElliArc& a = host.Add<TMyElliArc>(kTopArc);
    TRecordingCanvas c;
    const struct {
        TArcStyle style;
        TPoint p;
        bool hit;
    } rows[] = {
        {TArcStyle::asArc, {200, 150}, true},    // inside the triangle
        {TArcStyle::asArc, {200, 91}, true},     // 9 pixels above the top of the curve
        {TArcStyle::asArc, {200, 90}, false},    // 10 pixels
        {TArcStyle::asArc, {91, 200}, true},     // beside the start
        {TArcStyle::asArc, {90, 200}, false},
        {TArcStyle::asArc, {200, 209}, false},   // under the open arc's chord
        {TArcStyle::asSector, {200, 209}, true}, // the sector's centre vertex is near
        {TArcStyle::asSector, {200, 210}, false},
        {TArcStyle::asArc, {400, 400}, false},
    };
    for (const auto& r : rows) {
        a.SetArcStyle(r.style);
        EXPECT_EQ(a.IsClickedMe(c, r.p), r.hit) << r.p.X << "," << r.p.Y << " style " << int(r.style);
    }
    // At zoom 2 the tolerance stays in pixels.
    host.zoom = 2;
    a.SetArcStyle(TArcStyle::asArc);
    EXPECT_TRUE(a.IsClickedMe(c, {400, 191}));
    EXPECT_FALSE(a.IsClickedMe(c, {400, 190}));
}

TEST(ArcShape, StraightArcIsHitAlongItsLength)
{
    ArcHost host;
    TMyElliArc& a = host.Add<TMyElliArc>({{0, 50}, {60, 50}, {200, 50}});
    TRecordingCanvas c;
    EXPECT_TRUE(a.IsClickedMe(c, {120, 59}));
    EXPECT_FALSE(a.IsClickedMe(c, {120, 60}));
}

TEST(ArcShape, HandlesAndResizing)
{
    ArcHost host;
    host.hotSize = 4;
    host.zoom = 2;
    TMyElliArc& a = host.Add<TMyElliArc>({{10, 10}, {10, 10}, {50, 10}});
    // The last handle under the mouse wins; the square's right and bottom edges are out.
    EXPECT_EQ(a.InWhichHot({23, 23}), 1);
    EXPECT_EQ(a.SelectedHotId, 1);
    EXPECT_EQ(a.InWhichHot({24, 20}), -1);
    EXPECT_EQ(a.InWhichHot({96, 16}), 2);
    EXPECT_EQ(a.InWhichHot({95, 16}), -1);
    // The dragged point moves by the mouse difference in drawing units.
    a.ThePoints = kTopArc;
    a.SelectedHotId = 1;
    a.ResizeByHot({400, 200}, {400, 100});
    EXPECT_EQ(a.GetPoint(1), TMyPoint(200, 50));
    EXPECT_EQ(a.CenterPoint, TMyPoint(200, 125));
}

TEST(ArcShape, FlipsKeepTheEndsAndTwiceGiveTheArcBack)
{
    ArcHost host;
    TMyElliArc& a = host.Add<TMyElliArc>({{100, 200}, {150, 120}, {300, 200}});
    const TArrMyPoint before = a.ThePoints;
    const TArcOutline drawn = a.Outline();
    for (bool horizontal : {true, false}) {
        horizontal ? a.FlipHoriz() : a.FlipVert();
        // The mirrored picture runs between the mirrored ends, travelling the same way.
        const TArcOutline mirrored = a.Outline();
        const TMyPoint c = a.GetCenterPoint();
        ASSERT_EQ(mirrored.Points.size(), drawn.Points.size());
        EXPECT_NEAR(std::hypot(mirrored.Points.front().X - c.X, mirrored.Points.front().Y - c.Y),
                    std::hypot(drawn.Points.front().X - c.X, drawn.Points.front().Y - c.Y), 1.5);
        horizontal ? a.FlipHoriz() : a.FlipVert();
        ASSERT_EQ(a.GetPointsCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a.GetPoint(i).X, before[size_t(i)].X, 1e-3);
            EXPECT_NEAR(a.GetPoint(i).Y, before[size_t(i)].Y, 1e-3);
        }
        EXPECT_EQ(a.Outline().Points, drawn.Points);
    }
    // One flip exchanges the ends: the mirrored start is the old end's image.
    a.FlipHoriz();
    const double cx = 200;   // the circle's centre is the mirror axis
    EXPECT_NEAR(a.GetPoint(0).X, 2 * cx - 300, 1e-3);
    EXPECT_NEAR(a.GetPoint(2).X, 2 * cx - 100, 1e-3);
    EXPECT_EQ(a.IsFlipHorz(), true);
}

TEST(ArcShape, TurningMovesTheCurveWithItsPoints)
{
    ArcHost host;
    TMyElliArc& a = host.Add<TMyElliArc>(kTopArc);
    a.RotateBy({200, 200}, 3.14159265358979 / 2);
    // A quarter turn clockwise about the centre: the arc now bulges to the right.
    EXPECT_NEAR(a.GetPoint(1).X, 300, 1e-3);
    EXPECT_NEAR(a.GetPoint(1).Y, 200, 1e-3);
    for (const TPoint& p : a.Outline().Points)
        EXPECT_GE(p.X, 199);
    EXPECT_NEAR(a.Angle(), 3.14159265358979 / 2, 1e-6);
}

TEST(ArcShape, CopiesTakeModeAndStyle)
{
    ArcHost host;
    TMyElliArc& a = host.Add<TMyElliArc>(kTopArc);
    a.SetArcMode(TArcMode::amEllipse);
    a.SetArcStyle(TArcStyle::asChord);
    TMyElliArc& b = host.Add<TMyElliArc>();
    b.Assign(a);
    EXPECT_EQ(b.ArcMode(), TArcMode::amEllipse);
    EXPECT_EQ(b.ArcStyle(), TArcStyle::asChord);
    EXPECT_EQ(b.ThePoints, a.ThePoints);
    TMyElliArc& c = host.Add<TMyElliArc>();
    c.AssignWithoutRelation(a);
    EXPECT_EQ(c.ArcMode(), TArcMode::amEllipse);
    EXPECT_EQ(c.ArcStyle(), TArcStyle::asChord);
    a.Assign(a);
    EXPECT_EQ(a.ArcStyle(), TArcStyle::asChord);
}
