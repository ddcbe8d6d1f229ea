/*
 * Checks the base shape, a few link shapes, the class factory, the tree walk and the memory pool
 * against worked values. Most tests put shapes into a fake owner, change its zoom, unit, axis mode
 * or loading flag directly, and then read the shape's public state. Shapes refer to one another by
 * number, so the tests on groups, renumbering and damaged trees depend on the owner turning a
 * number back into a shape. Coordinates are stored in drawing units, while the mouse and zoom
 * calls take zoomed pixels, which is why many tests run at zoom 2. The random tests use fixed
 * seeds, so a failure comes back on the next run.
 */
#include "engine/shapes/shape.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/shape_factory.h"
#include "engine/shapes/shape_pool.h"
#include "engine/shapes/shape_tree.h"
#include "common/fake_shape_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {
// For coordinates that went through a sine or cosine. A float near 20 has a step of about 2e-6, so
// 1e-4 leaves room for rounding and still shows a real error. Points that are only shifted or
// halved are mostly compared exactly.
constexpr double kShapeEps = 1e-4;

void ExpectNear(TMyPoint got, TMyPoint want, const char* what = "")
{
    EXPECT_NEAR(got.X, want.X, kShapeEps) << what;
    EXPECT_NEAR(got.Y, want.Y, kShapeEps) << what;
}

// A group at the top with a child, and a grandchild under the child.
struct GroupFixture {
    // Must stay the first member: the three references below are initialised from it, and members
    // are initialised in the order they are declared.
    TFakeShapeHost host;
    TMyShape& group = host.Add<TMyGroup>({{0, 0}, {20, 0}, {20, 20}, {0, 20}});   // centre 10,10
    TMyShape& child = host.Add({{10, 0}, {20, 0}});
    TMyShape& grandchild = host.Add({{0, 10}, {0, 20}});
    GroupFixture()
    {
        TFakeShapeHost::Adopt(group, child);
        TFakeShapeHost::Adopt(child, grandchild);
    }
};
} // namespace

TEST(Shape, CreationTakesTheOwnersDefaults)
{
    TFakeShapeHost host;
    host.pen.SetColor(clRed);
    host.pen.SetWidth(3);
    host.brush.SetStyle(TBrushStyle::bsClear);
    host.font.SetName(QStringLiteral("Arial"));
    // The owner's pen, brush and font have to be set before this line, because the constructor
    // copies them; the end of the test shows that a later change is not picked up.
    TMyShape s(&host);
    EXPECT_EQ(s.Pen().Color(), clRed);
    EXPECT_EQ(s.Pen().Width(), 3);
    EXPECT_EQ(s.Brush().Style(), TBrushStyle::bsClear);
    EXPECT_EQ(s.Font().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(s.PenStyleJoinType(), TPenStyleJoinType::psjtMITER);
    EXPECT_EQ(s.PenStyleEndCapType(), TPenStyleEndCapType::psectFLAT);
    EXPECT_FALSE(s.DragEnable());
    EXPECT_FALSE(s.ResizeEnable());
    EXPECT_FALSE(s.RotateEnable());
    EXPECT_FALSE(s.HotShow());
    // Values of every new shape.
    EXPECT_EQ(s.ParentShapeNo, -1);
    EXPECT_EQ(s.SelectedHotId, -1);
    EXPECT_EQ(s.ColorBegin(), clWhite);
    EXPECT_EQ(s.ColorEnd(), clBlack);
    EXPECT_EQ(s.GradientStyle(), TGradientStyle::gsNone);
    EXPECT_TRUE(s.GradBmp.Empty());
    EXPECT_TRUE(s.CaptionShow());
    EXPECT_TRUE(s.Visible());
    EXPECT_EQ(s.LogWidth(), 10);
    EXPECT_EQ(s.LogHeight(), 10);
    EXPECT_EQ(s.MultiInfoAlignment(), TAlignment::taCenter);
    // Changing the owner's pen later does not reach the shape.
    host.pen.SetColor(clBlue);
    EXPECT_EQ(s.Pen().Color(), clRed);
}

TEST(Shape, ExactClassNamesComeFromTheFactory)
{
    TFakeShapeHost host;
    // The name goes in as a string and has to come back from the object made, so a factory row
    // that builds the wrong class fails here.
    for (const QString& name : ShapeClassNames()) {
        auto s = CreateShapeByClassName(name, &host);
        ASSERT_TRUE(s) << name.toStdString();
        EXPECT_EQ(s->ClassName(), name);
    }
    // A fixed count: adding or removing a class means changing this number too.
    EXPECT_EQ(ShapeClassNames().size(), 17);
    // The lookup is exact. Another letter case finds nothing, and neither does the base class,
    // which can be constructed but is not in the factory.
    EXPECT_FALSE(CreateShapeByClassName(QStringLiteral("tmyline"), &host));
    EXPECT_FALSE(CreateShapeByClassName(QStringLiteral("TMyShape"), &host));
    // A symbol is a TMyCombine by name; a plain group is not.
    EXPECT_NE(CreateShapeByClassName(QStringLiteral("TMyGroup"), &host)->ClassName(), QStringLiteral("TMyCombine"));
    // Link lines take the owner's draw style.
    auto line = CreateShapeByClassName(QStringLiteral("TMyLinkLine"), &host);
    EXPECT_EQ(static_cast<TMyLinkLine&>(*line).LinkLineDrawStyle(), TLinkLineDrawStyle::lldsFree);
}

TEST(Shape, NameBecomesTheCaptionOnlyWhenThereIsNone)
{
    // Naming has to work without an owner. The first name fills the empty caption; the second
    // finds a caption there and leaves it.
    TMyShape s(nullptr);
    s.SetName(QStringLiteral("Shape7"));
    EXPECT_EQ(s.Caption(), QStringLiteral("Shape7"));
    s.SetName(QStringLiteral("Other"));
    EXPECT_EQ(s.Caption(), QStringLiteral("Shape7"));
}

TEST(Shape, PointAccessRefusesIndexesTheShapeDoesNotHold)
{
    TFakeShapeHost host;
    TMyShape& s = host.Add({{1, 2}, {3, 4}});
    s.LinkPoints = {{5, 6}};
    EXPECT_EQ(s.GetPoint(-1), TMyPoint{});
    EXPECT_EQ(s.GetPoint(2), TMyPoint{});
    EXPECT_EQ(s.GetLinkPoint(1), TMyPoint{});
    // Index 2 is one past the last point. Each refused write returns false, and the two
    // comparisons below prove that nothing was changed or appended on the way.
    EXPECT_FALSE(s.SetPoint(2, {9, 9}));
    EXPECT_FALSE(s.SetPointX(-1, 9));
    EXPECT_FALSE(s.SetPointYInZoom(5, 9));
    EXPECT_FALSE(s.SetLinkPoint(1, {9, 9}));
    EXPECT_FALSE(s.MovePointInZoom(2, 1, 1));
    EXPECT_FALSE(s.MoveLinkPointInZoom(-3, 1, 1));
    EXPECT_EQ(s.ThePoints, (TArrMyPoint{{1, 2}, {3, 4}}));
    EXPECT_EQ(s.LinkPoints, (TArrMyPoint{{5, 6}}));

    // From here the input is in zoomed pixels and is halved before it is stored: 10,20 becomes
    // 5,10, the move by 4,-2 takes 1,2 to 3,1, and the added 8,8 becomes 4,4.
    host.zoom = 2;
    EXPECT_TRUE(s.SetPointInZoom(1, {10, 20}));
    EXPECT_TRUE(s.MovePointInZoom(0, 4, -2));
    EXPECT_EQ(s.ThePoints, (TArrMyPoint{{3, 1}, {5, 10}}));
    s.AddPoint({8, 8});
    EXPECT_EQ(s.ThePoints.back(), (TMyPoint{4, 4}));
    ExpectNear(s.GetPointInZoom(1), {10, 20});

    // A point-less shape answers zero bounds instead of reading past its points.
    TMyShape empty(&host);
    EXPECT_EQ(empty.GetLeftTop(), TMyPoint{});
    EXPECT_EQ(empty.GetWidth(), 0.0f);
}

TEST(Shape, PointInZoomWithModeMirrorsByTheAxisMode)
{
    TFakeShapeHost host;
    host.pixelWidth = 794;
    host.pixelHeight = 1123;
    host.zoom = 2;
    // At zoom 2 the point lies at 10,20. Mirroring subtracts from the page size in pixels, which
    // is not zoomed: y becomes 1123 - 20 = 1103 and x becomes 794 - 10 = 784. Mode1 mirrors y,
    // Mode3 mirrors x, and Mode2 both.
    TMyShape& s = host.Add({{5, 10}});
    struct Case { TXYMode mode; TPoint p; };
    const Case cases[] = {
        {TXYMode::Mode0, {10, 20}},
        {TXYMode::Mode1, {10, 1103}},
        {TXYMode::Mode2, {784, 1103}},
        {TXYMode::Mode3, {784, 20}},
    };
    for (const auto& c : cases) {
        host.xyMode = c.mode;
        EXPECT_EQ(s.GetPointInZoomWithMode(0), c.p) << int(c.mode);
        // The shape has one point, so index 1 answers the zero point in each mode, not a mirrored
        // zero.
        EXPECT_EQ(s.GetPointInZoomWithMode(1), TPoint{}) << int(c.mode);
    }
}

TEST(Shape, MoveByWorksInZoomedPixels)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyShape& s = host.Add({{0, 0}, {10, 20}});
    s.LinkPoints = {{1, 1}};
    // Deliberately not the middle of the points, which is 5,10: a move that recomputed the centre
    // instead of shifting it would show.
    s.CenterPoint = {7, 7};
    s.MoveBy(0, 0);
    EXPECT_EQ(s.CenterPoint, (TMyPoint{7, 7}));
    // Ten zoomed pixels at zoom 2 are 5 drawing units, and the points, link points and centre all
    // shift by them.
    s.MoveBy(10, 0);
    EXPECT_EQ(s.ThePoints, (TArrMyPoint{{5, 0}, {15, 20}}));
    EXPECT_EQ(s.LinkPoints, (TArrMyPoint{{6, 1}}));
    EXPECT_EQ(s.CenterPoint, (TMyPoint{12, 7}));
    // OffsetBy is in drawing units and leaves the centre alone.
    s.OffsetBy(1, 1);
    EXPECT_EQ(s.ThePoints[0], (TMyPoint{6, 1}));
    EXPECT_EQ(s.CenterPoint, (TMyPoint{12, 7}));
}

TEST(Shape, BoundsAndCentre)
{
    TFakeShapeHost host;
    TMyShape& s = host.Add({{0, 0}, {10, 20}});
    struct Case { int ref; TMyPoint p; };
    // References 0 to 3 are the corners of the bounds, starting at the least x and y and going on
    // through the greatest x; 4 is the middle.
    const Case cases[] = {{0, {0, 0}}, {1, {10, 0}}, {2, {10, 20}}, {3, {0, 20}}, {4, {5, 10}}};
    for (const auto& c : cases)
        EXPECT_EQ(s.ComputeCenterPoint(c.ref), c.p) << c.ref;
    // Finishing the creation puts the centre in the middle of the bounds and the text point at the
    // same x, 10 units past the greatest y of 20.
    s.FinishCreate({}, {});
    EXPECT_EQ(s.CenterPoint, (TMyPoint{5, 10}));
    EXPECT_EQ(s.TextOutPoint, (TMyPoint{5, 30}));
}

TEST(Shape, WritingAngleTurnsByTheValue)
{
    TFakeShapeHost host;
    TMyShape& s = host.Add({{20, 10}, {0, 10}});   // centre 10,10
    // Writing the angle adds to it. Two writes of 0.5 give 1.0, and the points turn by the same
    // sum, so a repeated value must not be skipped as unchanged.
    s.SetAngle(0.5f);
    s.SetAngle(0.5f);
    EXPECT_NEAR(s.Angle(), 1.0, 1e-6);
    ExpectNear(s.ThePoints[0], RotateMyPoint({20, 10}, {10, 10}, 1.0));

    // With no points there is nothing to turn, yet the angle is still recorded.
    TMyShape pointless(&host);
    pointless.SetAngle(0.5f);
    EXPECT_FLOAT_EQ(pointless.Angle(), 0.5f);
}

TEST(Shape, WritingAngleOnAChildTurnsItsSubtreeAboutTheTopGroup)
{
    GroupFixture f;
    f.child.SetLocked(false);
    // Both expected points turn about 10,10, the centre of the top group, and not about the middle
    // of the child, which is 15,0.
    f.child.SetAngle(float(kPi / 2));
    ExpectNear(f.child.ThePoints[0], RotateMyPoint({10, 0}, {10, 10}, kPi / 2), "child");
    ExpectNear(f.grandchild.ThePoints[1], RotateMyPoint({0, 20}, {10, 10}, kPi / 2), "grandchild");
    EXPECT_EQ(f.group.ThePoints[0], (TMyPoint{0, 0}));   // the parent stays

    // A locked child keeps its points, its own children still turn.
    GroupFixture g;
    // The order matters: a lock goes down to the descendants, so the grandchild has to be unlocked
    // after the child is locked. The half turn about 10,10 then takes its point 0,10 to 20,10.
    g.child.SetLocked(true);
    g.grandchild.SetLocked(false);
    g.child.SetAngle(float(kPi));
    EXPECT_EQ(g.child.ThePoints[0], (TMyPoint{10, 0}));
    ExpectNear(g.grandchild.ThePoints[0], {20, 10});
}

TEST(Shape, FlipTwiceRestoresPointsAndAngle)
{
    TFakeShapeHost host;
    TMyShape& s = host.Add({{0, 0}, {10, 4}});
    s.CenterPoint = {4, 2};   // the mirror axis: x = 4
    const TArrMyPoint before = s.ThePoints;
    s.RotateBy(s.CenterPoint, 0.3);
    const float theta = s.Angle();
    const TArrMyPoint turned = s.ThePoints;
    s.FlipHoriz();
    // A horizontal mirror turns the angle theta into pi - theta, here 0.3 into about 2.84. The
    // second flip gives pi - (pi - theta), which is theta again.
    EXPECT_NEAR(s.Angle(), kPi - theta, 1e-6);
    EXPECT_TRUE(s.IsFlipHorz());
    s.FlipHoriz();
    EXPECT_NEAR(s.Angle(), theta, 1e-6);
    EXPECT_FALSE(s.IsFlipHorz());
    for (size_t i = 0; i < turned.size(); ++i)
        ExpectNear(s.ThePoints[i], turned[i]);

    // An unturned shape keeps angle 0 through a vertical flip. The mirror axis is y = 2, so y
    // becomes 4 - y and the two points exchange their heights.
    TMyShape& flat = host.Add({{0, 0}, {10, 4}});
    flat.FlipVert();
    EXPECT_EQ(flat.Angle(), 0.0f);
    EXPECT_EQ(flat.ThePoints, (TArrMyPoint{{0, 4}, {10, 0}}));
    (void)before;
}

TEST(Shape, WritingAFlipFlagMirrorsWhateverTheValue)
{
    TFakeShapeHost host;
    TMyShape& s = host.Add({{0, 0}, {10, 0}});
    s.CenterPoint = {0, 0};
    // The shape is not flipped and false is written, yet it mirrors: the call toggles the flag and
    // ignores its argument. Here x = 10 goes to -10 about the centre at 0.
    s.SetIsFlipHorz(false);
    EXPECT_TRUE(s.IsFlipHorz());
    EXPECT_EQ(s.ThePoints, (TArrMyPoint{{0, 0}, {-10, 0}}));
}

TEST(Shape, AssignCopiesTheModelButNotTheViewSettings)
{
    TFakeShapeHost host;
    TMyShape& src = host.Add({{1, 1}, {3, 5}});
    src.SetName(QStringLiteral("Src"));
    src.SetCaption(QStringLiteral("hint"));
    src.ShapeId = 42;
    src.LayerId = 3;
    src.ChildShapesNo = {7};
    src.LinkShapesNo = {8};
    src.ParentShapeNo = 9;
    src.SetInfo(QStringLiteral("X1"));
    src.SetMultiInfo({QStringLiteral("a"), QStringLiteral("b")});
    src.UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("X1"));
    // This and the next two values differ from those of a new shape, so a copy that carried them
    // over would be seen below.
    src.SetCaptionShow(false);
    src.SetVisible(false);
    src.SelectedHotId = 3;

    TMyShape copy(&host);
    copy.Assign(src);
    EXPECT_EQ(copy.Name(), QStringLiteral("Src"));
    EXPECT_EQ(copy.Caption(), QStringLiteral("hint"));
    EXPECT_EQ(copy.ShapeId, 42);
    EXPECT_EQ(copy.LayerId, 3);
    EXPECT_EQ(copy.ChildShapesNo, (TMyShapeNo{7}));
    EXPECT_EQ(copy.ParentShapeNo, 9);
    EXPECT_EQ(copy.MultiInfo().size(), 2);
    EXPECT_EQ(copy.UserData(), src.UserData());
    EXPECT_EQ(copy.CenterPoint, (TMyPoint{2, 3}));   // recomputed from the points
    EXPECT_EQ(copy.SelectedHotId, -1);
    EXPECT_TRUE(copy.Visible());
    EXPECT_TRUE(copy.CaptionShow());

    TMyShape bare(&host);
    // The id still comes across, but the name, the multi-line info and the parent, child and link
    // numbers stay as in a new shape.
    bare.AssignWithoutRelation(src);
    EXPECT_TRUE(bare.Name().isEmpty());
    EXPECT_EQ(bare.ShapeId, 42);
    EXPECT_TRUE(bare.ChildShapesNo.empty());
    EXPECT_TRUE(bare.LinkShapesNo.empty());
    EXPECT_EQ(bare.ParentShapeNo, -1);
    EXPECT_TRUE(bare.MultiInfo().isEmpty());

    // Assigning a shape to itself must change nothing; a copy that cleared its target first would
    // lose the id here.
    src.Assign(src);
    EXPECT_EQ(src.ShapeId, 42);
    EXPECT_FALSE(src.Visible());
}

TEST(Shape, StyleTravelsDownTheWholeTreeExceptWhileLoading)
{
    GroupFixture f;
    // The colour is set on the pen object, not through a method of the shape, so the pen has to
    // tell its shape of the change for it to reach the children.
    f.group.Pen().SetColor(clRed);
    EXPECT_EQ(f.child.Pen().Color(), clRed);
    EXPECT_EQ(f.grandchild.Pen().Color(), clRed);
    f.group.SetColorEnd(clBlue);
    EXPECT_EQ(f.grandchild.ColorEnd(), clBlue);
    f.group.Font().SetName(QStringLiteral("Courier New"));
    EXPECT_EQ(f.grandchild.Font().Name(), QStringLiteral("Courier New"));
    // A child's own change goes down, never up.
    f.child.Brush().SetColor(clYellow);
    EXPECT_EQ(f.grandchild.Brush().Color(), clYellow);
    EXPECT_NE(f.group.Brush().Color(), clYellow);

    // While the owner is loading, a change is not passed down: the child keeps the red it got at
    // the start of the test.
    f.host.loading = true;
    f.group.Pen().SetColor(clGreen);
    EXPECT_EQ(f.child.Pen().Color(), clRed);
}

TEST(Shape, LockGoesToEveryDescendant)
{
    GroupFixture f;
    // Counting starts here, so repaints asked for while the fixture was built do not matter.
    // Locking three shapes then asks for one repaint, not one for each.
    f.host.repaints = 0;
    f.group.SetLocked(true);
    EXPECT_TRUE(f.child.Locked());
    EXPECT_TRUE(f.grandchild.Locked());
    EXPECT_EQ(f.host.repaints, 1);
    f.group.SetLocked(true);   // same value: nothing
    EXPECT_EQ(f.host.repaints, 1);
}

TEST(Shape, WalksEndOnACycleOfChildNumbers)
{
    // child -> grandchild -> child: a damaged file could say so.
    GroupFixture f;
    // The group still lists the child, so calls on the group run down into the cycle, while the
    // flip of the child starts inside it. The changed parent number closes the cycle upwards as
    // well. A walk that did not remember the shapes it had met would never return, so the failure
    // would be a hang or a full stack.
    f.grandchild.ChildShapesNo = {uint32_t(f.child.ShapeNo)};
    f.child.ParentShapeNo = f.grandchild.ShapeNo;
    f.grandchild.ChildShapesNo.push_back(99);   // and a dangling number
    f.group.Pen().SetColor(clRed);
    f.group.SetLocked(true);
    f.group.SetAngle(0.25f);
    f.child.SetIsFlipHorz(true);
    EXPECT_EQ(f.grandchild.Pen().Color(), clRed);
    EXPECT_TRUE(f.child.Locked());
    EXPECT_NE(f.host.GetTopParentShape(&f.child), nullptr);   // ends, somewhere on the cycle
}

TEST(Shape, DescendantsOfSmallAndLargeTreesComeOnceInTheirOrder)
{
    // Random child lists over 80 shapes, with numbers listed twice, back to an ancestor
    // and past the list, in trees small and large (beyond the walk's short list of seen
    // shapes): each descendant comes once, parents before or after their children.
    TFakeShapeHost host;
    for (int i = 0; i < 80; ++i)
        host.Add();
    std::mt19937 rng(3);
    for (int round = 0; round < 40; ++round) {
        // Odd rounds give a shape at most one child, which makes short chains; even rounds give up
        // to five, which makes trees that reach much of the list.
        const int width = round % 2 ? 2 : 6;
        for (auto& s : host.shapes) {
            s->ChildShapesNo.clear();
            const int n = int(rng() % width);
            // The host holds 80 shapes, so the numbers 80 to 83 name none and must be skipped.
            for (int k = 0; k < n; ++k)
                s->ChildShapesNo.push_back(uint32_t(rng() % 84));
        }
        const TMyShape& root = *host.shapes[size_t(rng() % 80)];
        for (TTreeOrder order : {TTreeOrder::ParentFirst, TTreeOrder::ChildrenFirst}) {
            std::vector<TMyShape*> expected;
            // The root counts as seen from the start, so a number leading back to it does not list
            // it among its own descendants.
            std::set<const TMyShape*> seen{&root};
            // A plain recursive walk to compare with. The lambda gets itself as an argument
            // because it cannot call itself by name.
            const auto walk = [&](const auto& self, const TMyShape& s) -> void {
                for (uint32_t no : s.ChildShapesNo) {
                    TMyShape* c = host.GetShapeByNo(int(no));
                    // A shape is marked as seen when first met, before its own children are
                    // walked; that ends cycles and drops repeated numbers in both orders.
                    if (!c || !seen.insert(c).second)
                        continue;
                    if (order == TTreeOrder::ParentFirst)
                        expected.push_back(c);
                    self(self, *c);
                    if (order == TTreeOrder::ChildrenFirst)
                        expected.push_back(c);
                }
            };
            walk(walk, root);
            EXPECT_EQ(CollectDescendants(host, root, order), expected) << "round " << round;
        }
    }
}

TEST(Shape, LinkShapeNumbersStayUniqueAndRemoveTheLastOccurrence)
{
    TMyShape s(nullptr);
    s.AddLinkShapeNo(4);
    s.AddLinkShapeNo(4);
    s.AddLinkShapeNo(6);
    EXPECT_EQ(s.LinkShapesNo, (TMyShapeNo{4, 6}));
    // Written directly, because adding would refuse the second 4. Removing takes out one
    // occurrence, the last: 4,6,4 becomes 4,6 and not 6.
    s.LinkShapesNo = {4, 6, 4};
    s.RemoveLinkShapeNo(4);
    EXPECT_EQ(s.LinkShapesNo, (TMyShapeNo{4, 6}));
    s.RemoveLinkShapeNo(9);
    EXPECT_EQ(s.LinkShapesNo, (TMyShapeNo{4, 6}));
}

TEST(Shape, RenumberingDropsRelationsToRemovedShapes)
{
    TFakeShapeHost host;
    TMyShape s(&host);
    s.ParentShapeNo = 1;
    s.ChildShapesNo = {0, 2, 3, 50};
    s.LinkShapesNo = {3, 1};
    // The list is indexed by the old number and holds the new one, or -1 for a removed shape: 0
    // stays, 1 is gone, 2 becomes 1 and 3 becomes 2. The child number 50 lies past the list and is
    // dropped like a removed one.
    s.RenumberRelations({0, -1, 1, 2});
    EXPECT_EQ(s.ParentShapeNo, -1);
    EXPECT_EQ(s.ChildShapesNo, (TMyShapeNo{0, 1, 2}));
    EXPECT_EQ(s.LinkShapesNo, (TMyShapeNo{2}));

    TMyLinkLine line(&host);
    line.SetStart(1, 2);
    line.SetEnd(3, 0);
    // The start was tied to the removed shape 1, so its shape and point id both go to -1. The end
    // follows shape 3 to its new number 2 and keeps its point id.
    line.RenumberRelations({0, -1, 1, 2});
    EXPECT_EQ(line.StartSpNo(), -1);
    EXPECT_EQ(line.StartSpPtId(), -1);
    EXPECT_EQ(line.EndSpNo(), 2);
    EXPECT_EQ(line.EndSpPtId(), 0);
}

TEST(Shape, SizeTextInTheDrawingsUnit)
{
    TFakeShapeHost host;
    TMyShape s(&host);
    struct Case { TUnits unit; double zoom; double ratio; const char* text; };
    // The distance is 96 pixels, one inch at zoom 1. Zoom 2 halves it to 0.50 in, and ratio 100
    // makes 0.0254 m into 2.54 m. The number is padded to nine characters, and pixels have no
    // decimals.
    const Case cases[] = {
        {TUnits::mm, 1, 1, "    25.40 mm"},
        {TUnits::cm, 1, 1, "     2.54 cm"},
        {TUnits::dm, 1, 1, "     0.25 dm"},
        {TUnits::m, 1, 100, "     2.54 m"},
        {TUnits::inch, 2, 1, "     0.50 in"},
        {TUnits::pixel, 1, 1, "       96 pixel(s)"},
    };
    for (const auto& c : cases) {
        host.unit = c.unit;
        host.zoom = c.zoom;
        host.ratio = c.ratio;
        EXPECT_EQ(s.GetSizeText({0, 0}, {96, 0}).toStdString(), c.text);
    }
}

TEST(Shape, RotateAngleSnapsToTheConstraint)
{
    TFakeShapeHost host;
    TMyShape s(&host);
    EXPECT_NEAR(s.GetRotateAngle({10, 0}, {0, 10}, false, {0, 0}), kPi / 2, 1e-9);
    const double rad50 = 50 * kPi / 180;
    const TMyPoint to{float(100 * std::cos(rad50)), float(100 * std::sin(rad50))};
    // With steps of 15 degrees the 50 degrees become 45, but only when the call asks for the
    // constraint. A constraint of 0 means no snapping, so it must not be used as a divisor.
    host.rotateConstraint = 15;
    EXPECT_NEAR(s.GetRotateAngle({100, 0}, to, true, {0, 0}), 45 * kPi / 180, 1e-6);
    EXPECT_NEAR(s.GetRotateAngle({100, 0}, to, false, {0, 0}), rad50, 1e-6);
    host.rotateConstraint = 0;
    EXPECT_NEAR(s.GetRotateAngle({100, 0}, to, true, {0, 0}), rad50, 1e-6);
}

TEST(Shape, OwnFrameMeasuresUndoTheTurn)
{
    TFakeShapeHost host;
    TMyShape& s = host.Add({{0, 0}, {40, 0}, {40, 10}, {0, 10}});
    s.CenterPoint = {20, 5};
    s.RotateBy(s.CenterPoint, kPi / 6);
    // The own measures stay 40 by 10 after the turn by 30 degrees, while the height of the bounds
    // grows to 40 * 0.5 + 10 * 0.866, about 28.7.
    EXPECT_NEAR(s.GetMyWidth(), 40, kShapeEps);
    EXPECT_NEAR(s.GetMyHeight(), 10, kShapeEps);
    EXPECT_GT(s.GetHeight(), 10);   // the axis-aligned bounds are those of the turned points

    // Scaling in the own frame doubles the width about the left edge.
    s.ScaleBy({0, 0}, s.CenterPoint, {}, 2, 1);
    EXPECT_NEAR(s.GetMyWidth(), 80, 1e-3);
    EXPECT_NEAR(s.GetMyHeight(), 10, 1e-3);
}

TEST(Shape, TextOutPointHitSquareExcludesRightAndBottom)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyShape s(&host);
    s.TextOutPoint = {50, 50};   // 100,100 zoomed
    // The square runs from 96 up to but not including 104 on both axes, so 103 is the last hit and
    // 104 already misses.
    EXPECT_TRUE(s.IsOnTextOutPoint({96, 96}));
    EXPECT_TRUE(s.IsOnTextOutPoint({103, 103}));
    EXPECT_FALSE(s.IsOnTextOutPoint({104, 100}));
    EXPECT_FALSE(s.IsOnTextOutPoint({100, 95}));
}

TEST(Shape, LinkPointSquareIsSizeUnitsWideAtAnyZoom)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyLinkPoint lp(&host);
    // The mouse point is 50,30 in drawing units, and the square reaches 4 units to each side. The
    // second call must add nothing: the shape still has its four points.
    lp.AddPointByMouse({100, 60});
    EXPECT_EQ(lp.ThePoints, (TArrMyPoint{{46, 26}, {54, 26}, {54, 34}, {46, 34}}));
    lp.AddPointByMouse({0, 0});
    EXPECT_EQ(lp.GetPointsCount(), 4);
    EXPECT_TRUE(lp.LinkPoints.empty());

    TMyLineLinkLine junction(&host);
    junction.AddPointByMouse({100, 60});
    EXPECT_EQ(junction.LinkPoints, (TArrMyPoint{{50, 30}}));
}

TEST(ShapePool, CellsNeverOverlapStartOnALineAndAFreedCellServesItsSizeAgain)
{
    // Cells of shape sizes and of sizes the pool leaves to the heap, taken and given back
    // at random, each filled with its own byte: a cell handed out twice, or one reaching
    // into its neighbour, shows as a changed byte.
    struct Cell {
        unsigned char* p;
        size_t n;
        unsigned char fill;
    };
    // Besides tiny and very large sizes, 736 and 744 both need twelve lines of 64 bytes, while 832
    // fills exactly thirteen.
    const size_t sizes[] = {1, 16, 100, 736, 744, 832, 4096, 5000};
    std::mt19937 rng(7);
    std::vector<Cell> live;
    unsigned char fill = 0;
    auto intact = [](const Cell& c) {
        for (size_t i = 0; i < c.n; ++i)
            if (c.p[i] != c.fill)
                return false;
        return true;
    };
    for (int step = 0; step < 20000; ++step) {
        // About one step in three gives a cell back, so the live list keeps growing and thousands
        // of cells are left for the final check.
        if (!live.empty() && rng() % 3 == 0) {
            const size_t k = rng() % live.size();
            ASSERT_TRUE(intact(live[k])) << "cell of " << live[k].n << " bytes at step " << step;
            FreeShapeBytes(live[k].p, live[k].n);
            // The last entry fills the gap, which keeps removal cheap; the order of the list does
            // not matter here.
            live[k] = live.back();
            live.pop_back();
            continue;
        }
        const size_t n = sizes[rng() % std::size(sizes)];
        auto* p = static_cast<unsigned char*>(AllocateShapeBytes(n));
        // A shape's first line (its class, number and relations) is one cache line.
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % (n >= 64 ? 64 : 16), 0u) << n << " bytes";
        // All n bytes are written, up to the very end of the cell, so a cell shorter than asked
        // for would damage its neighbour. The fill byte wraps after 255, so distant cells may
        // share a value.
        std::memset(p, ++fill, n);
        live.push_back({p, n, fill});
    }
    for (const Cell& c : live) {
        EXPECT_TRUE(intact(c)) << "cell of " << c.n << " bytes";
        FreeShapeBytes(c.p, c.n);
    }
    // Nothing else lives in this process: with the last cell every block went back.
    EXPECT_EQ(ShapePoolLiveCells(), 0u);
    EXPECT_EQ(ShapePoolBytes(), 0u);
#if !defined(__SANITIZE_ADDRESS__)
    // (The sanitizer's build never hands a freed cell out again.)
    void* anchor = AllocateShapeBytes(736);
    void* a = AllocateShapeBytes(736);
    FreeShapeBytes(a, 736);
    // 730 and 736 bytes both round up to 768, so the freed cell fits the smaller request.
    EXPECT_EQ(AllocateShapeBytes(730), a); // the same class of whole lines
    FreeShapeBytes(a, 730);
    FreeShapeBytes(anchor, 736);
#endif
}
