// Scaling a shape tree about a reference point of its frame, also for a turned symbol.
#include "app/panels/transform_apply.h"

#include "control/drawing_fixture.h"

#include "engine/shapes/shape.h"

#include <cmath>
#include <numbers>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {

// The tolerance absorbs float rounding in the scaled points; the label tells which corner failed.
void ExpectPoint(TMyPoint got, TMyPoint want, const char* what)
{
    EXPECT_NEAR(got.X, want.X, 1e-3) << what;
    EXPECT_NEAR(got.Y, want.Y, 1e-3) << what;
}

// A group 200 x 100 at (10, 20) of two rectangles, the second locked.
struct GroupSample {
    Drawing d;
    TMyShape* group;
    TMyShape* a;
    TMyShape* b;
    // The group's frame spans both members, from x = 10 to 210 and y = 20 to 120. Nothing here
    // locks a member; the test that needs b locked does it itself.
    GroupSample()
    {
        a = &d.Add("TMyRectangle", {{10, 20}, {110, 20}, {110, 120}, {10, 120}});
        b = &d.Add("TMyRectangle", {{160, 20}, {210, 20}, {210, 70}, {160, 70}});
        group = &d.Add("TMyGroup", {{10, 20}, {210, 20}, {210, 120}, {10, 120}});
        Drawing::Group(*group, {a, b});
    }
};

} // namespace

TEST(TransformApply, TheGroupAndItsMembersScaleAboutTheReferencePoint)
{
    // Items 0, 2, 4 and 8 hold the top left, bottom left, centre and bottom right. For item 4 the
    // centre is (110, 70), so the left top goes to 110 - 100 * 0.5 = 60 and 70 - 50 * 0.5 = 45.
    struct Case {
        int item;
        TMyPoint groupLeftTop, groupRightBottom, aLeftTop;
    } cases[] = {
        {0, {10, 20}, {110, 70}, {10, 20}},
        {4, {60, 45}, {160, 95}, {60, 45}},
        {8, {110, 70}, {210, 120}, {110, 70}},
        {2, {10, 70}, {110, 120}, {10, 70}},
    };
    for (const Case& c : cases) {
        GroupSample s;
        ASSERT_TRUE(TransformShapeTree(s.d.cad, *s.group, 0.5, 0.5, c.item));
        ExpectPoint(s.group->GetPoint(0), c.groupLeftTop, "group corner 0");
        ExpectPoint(s.group->GetPoint(2), c.groupRightBottom, "group corner 2");
        ExpectPoint(s.a->GetPoint(0), c.aLeftTop, "member corner 0");
        EXPECT_NEAR(s.a->GetWidth(), 50, 1e-3);
        EXPECT_NEAR(s.a->GetHeight(), 50, 1e-3);
        EXPECT_CONSISTENT(s.d.cad);
    }
}

TEST(TransformApply, LockedMembersKeepTheirSizeAndALockedTargetRefuses)
{
    GroupSample s;
    s.b->SetLocked(true);
    const TArrMyPoint before = s.b->ThePoints;
    ASSERT_TRUE(TransformShapeTree(s.d.cad, *s.group, 2, 2, 0));
    // The locked member keeps its place as well as its size, while its neighbour doubles from 100
    // to 200.
    EXPECT_EQ(s.b->ThePoints, before);
    EXPECT_NEAR(s.a->GetWidth(), 200, 1e-3);

    GroupSample t;
    t.group->SetLocked(true);
    const TArrMyPoint groupBefore = t.group->ThePoints;
    EXPECT_FALSE(TransformShapeTree(t.d.cad, *t.group, 2, 2, 0));
    EXPECT_EQ(t.group->ThePoints, groupBefore);
    EXPECT_FALSE(TransformShapeTree(t.d.cad, *t.a, 2, 2, 9));
}

TEST(TransformApply, ATurnedSymbolScalesInItsOwnAxes)
{
    Drawing d;
    TMyShape& part = d.Add("TMyRectangle", {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    TMyShape& symbol = d.Add("TMyCombine", {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    Drawing::Group(symbol, {&part});
    symbol.SetAngle(float(std::numbers::pi / 6));
    // Both corners are read after the turn, because the fixed point is the corner of the turned
    // frame.
    const TMyPoint corner2 = symbol.GetPoint(2);
    const TMyPoint partCorner2 = part.GetPoint(2);

    ASSERT_TRUE(TransformShapeTree(d.cad, symbol, 0.5, 0.5, 8));
    // The bottom-right corner of the turned frame stays put; the sides halve.
    ExpectPoint(symbol.GetPoint(2), corner2, "symbol corner 2");
    ExpectPoint(part.GetPoint(2), partCorner2, "member corner 2");
    // Turned sides run along neither axis, so they are measured as distances between corners.
    const auto length = [](TMyPoint p, TMyPoint q) { return std::hypot(p.X - q.X, p.Y - q.Y); };
    EXPECT_NEAR(length(symbol.GetPoint(0), symbol.GetPoint(1)), 50, 1e-3);
    EXPECT_NEAR(length(symbol.GetPoint(1), symbol.GetPoint(2)), 25, 1e-3);
    EXPECT_NEAR(symbol.Angle(), std::numbers::pi / 6, 1e-6);
    // The frame is measured along the symbol's own axes, giving 50 x 25. An upright box around the
    // turned corners would be about 55.8 x 46.7.
    const TMyRect own = TransformOwnFrame(symbol);
    EXPECT_NEAR(own.Right - own.Left, 50, 1e-3);
    EXPECT_NEAR(own.Bottom - own.Top, 25, 1e-3);
}
