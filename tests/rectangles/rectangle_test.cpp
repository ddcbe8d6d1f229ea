// Rectangles, ellipses and groups: creation from two corners, handle positions and
// squares, hit tests, cursors, size and area texts, copies, flips and group rotation.
#include "engine/shapes/rectangles.h"

#include "common/fake_shape_host.h"
#include "engine/shapes/lines.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

// Coordinates are floats and turning them goes through sine and cosine, so turned points are
// compared within a thousandth of a drawing unit.
constexpr double kRectEps = 1e-3;

void ExpectNear(TMyPoint got, TMyPoint want, const std::string& what = "")
{
    EXPECT_NEAR(got.X, want.X, kRectEps) << what;
    EXPECT_NEAR(got.Y, want.Y, kRectEps) << what;
}

// Mouse positions are pixels and stored points are drawing units: at zoom 2 the click (100, 60)
// becomes (50, 30) and (20, 10) becomes (10, 5).
TEST(RectangleCreate, TwoCornersGiveFourPointsFromTheFirstCorner)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyRectangle r(&host);
    r.AddPointByMouse({100, 60});
    EXPECT_FALSE(r.IsCreateComplete(TMouseButton::mbLeft, {100, 60}));
    // A second corner on the first one's row or column would give a rectangle without height or
    // width, so the count must stay at 1 and creation stays open.
    r.AddPointByMouse({140, 60});   // same row: refused
    r.AddPointByMouse({100, 20});   // same column: refused
    EXPECT_EQ(r.GetPointsCount(), 1);
    r.AddPointByMouse({20, 10});    // dragged up and left
    EXPECT_TRUE(r.IsCreateComplete(TMouseButton::mbLeft, {20, 10}));
    // The order is first corner, its neighbour along the row, opposite corner, neighbour along the
    // column. Point 0 is therefore where the drag began, here the bottom right, and not
    // necessarily the top left.
    EXPECT_EQ(r.ThePoints, (TArrMyPoint{{50, 30}, {10, 30}, {10, 5}, {50, 5}}));
    r.AddPointByMouse({0, 0});      // complete: nothing more
    EXPECT_EQ(r.GetPointsCount(), 4);
}

TEST(RectangleHandles, PositionsTurnWithTheRectangle)
{
    TFakeShapeHost host;
    TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    // Handles 0 to 3 are the corners clockwise from the top left; 4 to 7 are the middles of the
    // top, right, bottom and left sides.
    const TMyPoint upright[] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {50, 0}, {100, 25}, {50, 50}, {0, 25}};
    for (int i = 0; i < 8; ++i)
        ExpectNear(r.GetPoint(i), upright[i], "handle " + std::to_string(i));
    // An index outside 0 to 7 is expected to give the origin instead of failing.
    ExpectNear(r.GetPoint(-1), {0, 0});
    ExpectNear(r.GetPoint(8), {0, 0});
    r.SetAngle(float(kPi / 2));
    // The pivot is the rectangle's centre (50, 25). Handle 0 goes from (0, 0) to (75, -25), and
    // handle 4 from (50, 0) to (75, 25).
    for (int i = 0; i < 8; ++i)
        ExpectNear(r.GetPoint(i), RotateMyPoint(upright[i], {50, 25}, kPi / 2), "turned handle " + std::to_string(i));
}

TEST(RectangleHandles, SquaresFlagsAndRotation)
{
    TFakeShapeHost host;
    host.hotSize = 4;
    host.zoom = 2;
    TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {50, 0}, {50, 25}, {0, 25}});   // 100 x 50 pixels
    // With hotSize 4 a handle's square runs from 4 pixels before its centre up to, but not
    // including, 4 pixels after it: (-4, -4) and (3, 3) hit handle 0, (4, 0) misses. The size is
    // in screen pixels and does not grow with the zoom. A result of -1 means no handle.
    const struct {
        TPoint at;
        int hot;
    } cases[] = {{{-4, -4}, 0}, {{3, 3}, 0}, {{4, 0}, -1}, {{103, 3}, 1}, {{100, 50}, 2}, {{0, 53}, 3},
                 {{50, 0}, 4},  {{100, 25}, 5}, {{50, 50}, 6}, {{0, 25}, 7}, {{50, 25}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(r.InWhichHot(c.at), c.hot) << c.at.X << "," << c.at.Y;
    // The vertical flag governs handles that resize vertically, such as 4 on the top side, not
    // those on the vertical sides; handle 5 on the right side answers to the horizontal flag.
    r.SetShowVerticalSideHot(false);
    EXPECT_EQ(r.InWhichHot({50, 0}), -1);
    EXPECT_EQ(r.InWhichHot({100, 25}), 5);
    r.SetShowVerticalSideHot(true);
    r.SetShowHorizontalSideHot(false);
    EXPECT_EQ(r.InWhichHot({100, 25}), -1);
    EXPECT_EQ(r.InWhichHot({50, 0}), 4);
    r.SetShowHorizontalSideHot(true);
    // The general flag overrides the two finer ones, which are both on again at this point.
    r.SetShowSideHot(false);
    EXPECT_EQ(r.InWhichHot({50, 0}), -1);
    r.SetShowSideHot(true);
    host.action = TActionTools::dtRotating;   // turning: corners only
    EXPECT_EQ(r.InWhichHot({50, 0}), -1);
    EXPECT_EQ(r.InWhichHot({100, 50}), 2);
    // Handles that overlap: the last in the order 0 to 7 wins.
    host.action = TActionTools::dtSelecting;
    host.zoom = 1;
    // At zoom 1 the squares are wider than the rectangle, so (2, 2) lies in all eight. The action
    // had to leave dtRotating first, or the side handles would not compete.
    TMyRectangle& tiny = host.Add<TMyRectangle>({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(tiny.InWhichHot({2, 2}), 7);
}

TEST(RectangleHandles, CursorsBySideAndQuadrant)
{
    TFakeShapeHost host;
    TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    // Opposite corners share a diagonal and so a cursor. A point on no handle gives crCross,
    // whether it is inside the rectangle or far away.
    const struct {
        TPoint at;
        TCursor cursor;
    } cases[] = {{{0, 0}, crSizeNWSE},   {{100, 0}, crSizeNESW}, {{100, 50}, crSizeNWSE}, {{0, 50}, crSizeNESW},
                 {{50, 0}, crSizeNS},    {{50, 50}, crSizeNS},   {{100, 25}, crSizeWE},   {{0, 25}, crSizeWE},
                 {{50, 25}, crCross},    {{300, 300}, crCross}};
    for (const auto& c : cases)
        EXPECT_EQ(r.GetMouseCursor(c.at.X, c.at.Y), c.cursor) << c.at.X << "," << c.at.Y;
}

TEST(RectangleHit, InsideTheCornersRightAndBottomOutside)
{
    TFakeShapeHost host;
    TRecordingCanvas canvas;
    TMyRectangle& r = host.Add<TMyRectangle>({{10, 10}, {50, 10}, {50, 30}, {10, 30}});
    TMyEllipse& e = host.Add<TMyEllipse>({{10, 10}, {50, 10}, {50, 30}, {10, 30}});
    TMyGroup& g = host.Add<TMyCombine>({{10, 10}, {50, 10}, {50, 30}, {10, 30}});
    // The box is half open: x = 50 and y = 30 are already outside, while (10, 10) and (49, 29) are
    // inside. The ellipse must pass the same cases, so its hit test covers the corners of its box,
    // beyond the curve.
    const struct {
        TPoint at;
        bool hit;
    } cases[] = {{{10, 10}, true}, {{49, 29}, true}, {{11, 11}, true}, {{50, 20}, false}, {{30, 30}, false},
                 {{9, 20}, false}, {{30, 9}, false}};
    for (TMyShape* s : std::initializer_list<TMyShape*>{&r, &e, &g})
        for (const auto& c : cases)
            EXPECT_EQ(s->IsClickedMe(canvas, c.at), c.hit) << s->ClassName().toStdString() << " " << c.at.X << "," << c.at.Y;
    // Turned by 45 degrees, the corner of the old box is outside.
    r.SetAngle(float(kPi / 4));
    // Turned back by 45 degrees about (30, 20), this point lies about 19.8 below the centre, and
    // the half height is 10.
    EXPECT_FALSE(r.IsClickedMe(canvas, {11, 29}));
    EXPECT_TRUE(r.IsClickedMe(canvas, {30, 20}));
    host.zoom = 3;
    EXPECT_TRUE(r.IsClickedMe(canvas, {90, 60}));
}

TEST(RectangleText, SizeTextPerUnit)
{
    // The conversion is 96 pixels to the inch, so 96 pixels make 25.40 mm. Numbers are padded to
    // nine characters; the first line has a space before its unit, the second has none, and a
    // carriage return separates them.
    const struct {
        TUnits unit;
        const char* text;
    } cases[] = {{TUnits::pixel, "m=    96.00 pixel(s)\rn=    48.00pixel(s)"},
                 {TUnits::mm, "m=    25.40 mm\rn=    12.70mm"},
                 {TUnits::cm, "m=     2.54 cm\rn=     1.27cm"},
                 {TUnits::dm, "m=     0.25 dm\rn=     0.13dm"},
                 {TUnits::m, "m=     0.03 m\rn=     0.01m"},
                 {TUnits::inch, "m=     1.00 in\rn=     0.50in"}};
    for (const auto& c : cases) {
        TFakeShapeHost host;
        host.unit = c.unit;
        TMyRectangle r(&host);
        EXPECT_EQ(r.GetSizeText({0, 0}, {96, 48}).toStdString(), c.text);
        // Twice the zoom and twice the ratio: the same drawing size.
        host.zoom = 2;
        host.ratio = 2;
        EXPECT_EQ(r.GetSizeText({0, 0}, {96, 48}).toStdString(), c.text);
        // Swapped corners must give the same text, so sizes come out without a sign.
        EXPECT_EQ(r.GetSizeText({96, 48}, {0, 0}).toStdString(), c.text);
    }
}

TEST(RectangleText, AreaTextPerUnitAndShape)
{
    // Areas scale with the square of the length factor: 96 by 48 pixels is 25.4 by 12.7 mm, or
    // 322.58 mm2. The ellipse uses its half axes, pi * 10 * 5 = 157.08.
    const struct {
        TUnits unit;
        const char* rectangle;
        const char* ellipse;
    } cases[] = {{TUnits::pixel, "Area=  4608.00pixel(s)2", "Area=   157.08pixel(s)2"},
                 {TUnits::mm, "Area=   322.58mm2", "Area=    11.00mm2"},
                 {TUnits::cm, "Area=     3.23cm2", "Area=     0.11cm2"},
                 {TUnits::dm, "Area=     0.03dm2", "Area=     0.00dm2"},
                 {TUnits::m, "Area=     0.00m2", "Area=     0.00m2"},
                 {TUnits::inch, "Area=     0.50inch2", "Area=     0.02inch2"}};
    for (const auto& c : cases) {
        TFakeShapeHost host;
        host.unit = c.unit;
        TMyRectangle& r = host.Add<TMyRectangle>({{0, 0}, {96, 0}, {96, 48}, {0, 48}});
        TMyEllipse& e = host.Add<TMyEllipse>({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
        EXPECT_EQ(r.GetInfo().toStdString(), c.rectangle);
        EXPECT_EQ(r.Info().toStdString(), c.rectangle);
        EXPECT_EQ(e.GetInfo().toStdString(), c.ellipse);
        // The area is the rectangle's own: turning it changes nothing.
        r.SetAngle(0.6f);
        EXPECT_EQ(r.GetInfo().toStdString(), c.rectangle);
    }
}

TEST(RectangleCopy, SideHandleFlagsTravelWithCopiesAndUndo)
{
    TFakeShapeHost host;
    TMyRectangle src(&host);
    src.ThePoints = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    src.SetShowSideHot(false);
    src.SetShowVerticalSideHot(false);
    src.SetAssociateSideResizing(true);
    // The target is of another class on purpose: the handle flags must survive a copy from a
    // rectangle to an ellipse.
    TMyEllipse copy(&host);
    copy.Assign(src);
    EXPECT_FALSE(copy.ShowSideHot());
    EXPECT_FALSE(copy.ShowVerticalSideHot());
    // This flag was left at its default in the source, which shows that the flags are copied
    // separately.
    EXPECT_TRUE(copy.ShowHorizontalSideHot());
    EXPECT_TRUE(copy.AssociateSideResizing());
    TMyRectangle restored(&host);
    restored.AssignWithoutRelation(src);
    EXPECT_FALSE(restored.ShowSideHot());
    EXPECT_TRUE(restored.AssociateSideResizing());
    EXPECT_EQ(restored.ThePoints, src.ThePoints);
}

TEST(RectangleFlip, TwiceRestoresEveryClass)
{
    for (const float angle : {0.0f, 0.45f}) {
        for (const bool horizontal : {true, false}) {
            TFakeShapeHost host;
            TMyShape& r = host.Add<TMyRectangle>({{3, 4}, {63, 4}, {63, 34}, {3, 34}});
            TMyShape& e = host.Add<TMyEllipse>({{10, 10}, {30, 10}, {30, 50}, {10, 50}});
            TMyShape& g = host.Add<TMyGroup>({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
            for (TMyShape* s : {&r, &e, &g}) {
                s->SetAngle(angle);
                // Taken after SetAngle, because turning moves the stored points themselves.
                const TArrMyPoint before = s->ThePoints;
                const float a0 = s->Angle();
                // Each write mirrors once more, whatever the value written.
                horizontal ? s->SetIsFlipHorz(false) : s->SetIsFlipVert(false);
                // The flag was false and false was written, yet it now reads true: a write toggles
                // the state.
                EXPECT_TRUE(horizontal ? s->IsFlipHorz() : s->IsFlipVert());
                // An upright rectangle mirrored about its centre covers the same area, but its
                // corners trade places, so comparing the points in order still detects the flip.
                EXPECT_NE(s->ThePoints, before);
                horizontal ? s->SetIsFlipHorz(true) : s->SetIsFlipVert(true);
                // This must stop the test on a mismatch, as the loop below indexes both arrays by
                // the old size.
                ASSERT_EQ(s->ThePoints.size(), before.size());
                for (size_t i = 0; i < before.size(); ++i)
                    ExpectNear(s->ThePoints[i], before[i], s->ClassName().toStdString());
                EXPECT_NEAR(s->Angle(), a0, 1e-5);
                EXPECT_FALSE(s->IsFlipHorz());
                EXPECT_FALSE(s->IsFlipVert());
            }
        }
    }
}

TEST(GroupRotate, ALockedChildStaysItsChildrenTurn)
{
    TFakeShapeHost host;
    TMyGroup& g = host.Add<TMyCombine>({{0, 0}, {40, 0}, {40, 20}, {0, 20}});   // centre (20, 10)
    TMyRectangle& free = host.Add<TMyRectangle>({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TMyLine& locked = host.Add<TMyLine>({{30, 10}, {40, 10}});
    TMyEllipse& inner = host.Add<TMyEllipse>({{30, 15}, {40, 15}, {40, 20}, {30, 20}});
    // The tree is g with children free and locked, and inner below locked. The lock is set after
    // adoption so that it reaches inner.
    TFakeShapeHost::Adopt(g, free);
    TFakeShapeHost::Adopt(g, locked);
    TFakeShapeHost::Adopt(locked, inner);
    locked.SetLocked(true);
    inner.SetLocked(false);   // the lock went down to it; free it again
    const TArrMyPoint lockedBefore = locked.ThePoints;
    g.SetAngle(float(kPi / 2));
    ExpectNear(g.ThePoints[0], RotateMyPoint({0, 0}, {20, 10}, kPi / 2));
    // A quarter turn about the group's centre (20, 10) takes (10, 10) to (20, 0).
    ExpectNear(free.ThePoints[2], RotateMyPoint({10, 10}, {20, 10}, kPi / 2));
    // Compared exactly, since a locked shape must not be touched at all. The turn still passes
    // through it to inner, whose point (30, 15) goes to (15, 20).
    EXPECT_EQ(locked.ThePoints, lockedBefore);
    EXPECT_EQ(locked.Angle(), 0.0f);
    ExpectNear(inner.ThePoints[0], RotateMyPoint({30, 15}, {20, 10}, kPi / 2));
    EXPECT_NEAR(inner.Angle(), kPi / 2, 1e-6);
    // A child turned through its own angle turns about the group's centre too.
    free.SetAngle(float(kPi / 2));
    // The second call adds another quarter turn, taking the point from (20, 0) to (30, 10). A
    // pivot at the child's own centre would give (20, -10).
    ExpectNear(free.ThePoints[2], RotateMyPoint({10, 10}, {20, 10}, kPi));
}

} // namespace
