// Creation by mouse, resizing by a handle, flips, copies and the line-end search of the
// line family.
#include "engine/shapes/lines.h"

#include "common/fake_shape_host.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/rule_line.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

// Takes the line classes through creation, dragging, flipping, copying and joining against a fake
// host that supplies zoom, handle size, axis mode and arrow defaults. Mouse input goes in as
// pixels and ThePoints is read back in drawing units, so a zoom of 2 halves the numbers. Resizing
// needs SelectedHotId set first, because ResizeByHot moves the point it names. Joining depends on
// the order in which shapes were added to the host.
constexpr double kEps = 1e-4;

// A size mismatch ends this helper before the loop can index past the shorter array, but not the
// calling test, which goes on with its next check.
void ExpectPoints(const TArrMyPoint& got, const TArrMyPoint& want, const char* what = "")
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].X, kEps) << what << " point " << i;
        EXPECT_NEAR(got[i].Y, want[i].Y, kEps) << what << " point " << i;
    }
}

struct ArrowHost : TFakeShapeHost {
    int ArrowAngle() const override { return 25; }
    uint8_t ArrowLength() const override { return 40; }
    uint8_t ArrowOffset() const override { return 3; }
    TArrowStyle ArrowStyle() const override { return TArrowStyle::ADouble; }
    bool MergeLineShape() const override { return merge; }
    bool merge = true;
};

TEST(LineCreate, LinesTakeTheDrawingsArrowsPolylinesStartWithout)
{
    ArrowHost host;
    TMyLine line(&host);
    EXPECT_EQ(line.ArrowAngle(), 25);
    EXPECT_EQ(line.ArrowLength(), 40);
    EXPECT_EQ(line.ArrowOffset(), 3);
    EXPECT_EQ(line.ArrowStyle(), TArrowStyle::ADouble);
    EXPECT_EQ(line.startMergeShapeId, -1);
    EXPECT_EQ(line.endMergeShapePointNo, -1);
    // The three shapes are constructed before the first turn, and each turn hands one to a
    // unique_ptr that frees it. They take the host's arrow length of 40 but not its ADouble style.
    for (TMyLine* l : std::initializer_list<TMyLine*>{new TMyPolyLine(&host), new TMyFreeLine(&host), new TMyPolygon(&host)}) {
        std::unique_ptr<TMyLine> owned(l);
        EXPECT_EQ(l->ArrowStyle(), TArrowStyle::ANone) << l->ClassName().toStdString();
        EXPECT_EQ(l->ArrowLength(), 40);
    }
}

TEST(LineCreate, CompletionRules)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyLine line(&host);
    line.AddPointByMouse({10, 10});
    EXPECT_FALSE(line.IsCreateComplete(TMouseButton::mbLeft, {10, 10}));
    line.AddPointByMouse({50, 10});
    EXPECT_TRUE(line.IsCreateComplete(TMouseButton::mbLeft, {50, 10}));

    // A polyline ends with a double click, whose second press repeats the last point.
    TMyPolyLine poly(&host);
    for (TPoint p : {TPoint(0, 0), TPoint(20, 0), TPoint(20, 20)})
        poly.AddPointByMouse(p);
    EXPECT_FALSE(poly.IsCreateComplete(TMouseButton::mbLeft, {20, 20}));
    // The repeated press is the end signal and is not kept as a corner: four presses go in and
    // three points remain, with (20, 20) stored once, as (10, 10) at zoom 2.
    poly.AddPointByMouse({20, 20});
    EXPECT_TRUE(poly.IsCreateComplete(TMouseButton::mbLeft, {20, 20}));
    ExpectPoints(poly.ThePoints, {{0, 0}, {10, 0}, {10, 10}});
    // Two presses on one spot look like the closing double click, but without the repeat a single
    // point would be left, so completion is refused.
    TMyPolyLine two(&host);
    two.AddPointByMouse({5, 5});
    two.AddPointByMouse({5, 5});
    EXPECT_FALSE(two.IsCreateComplete(TMouseButton::mbLeft, {5, 5}));

    TMyFreeLine free(&host);
    free.AddPointByMouse({0, 0});
    EXPECT_FALSE(free.IsCreateComplete(TMouseButton::mbLeft, {0, 0}));
    free.AddPointByMouse({1, 1});
    EXPECT_TRUE(free.IsCreateComplete(TMouseButton::mbLeft, {1, 1}));
}

TEST(LineCreate, PolygonClosesNearItsFirstPointFromTheFourthPoint)
{
    TFakeShapeHost host;
    host.hotSize = 4;
    TMyPolygon p(&host);
    for (TPoint q : {TPoint(0, 0), TPoint(100, 0), TPoint(102, 2)})
        p.AddPointByMouse(q);
    EXPECT_FALSE(p.IsCreateComplete(TMouseButton::mbLeft, {102, 2}));   // three points only
    p.AddPointByMouse({100, 100});
    EXPECT_FALSE(p.IsCreateComplete(TMouseButton::mbLeft, {100, 100}));
    p.AddPointByMouse({3, -3});
    EXPECT_FALSE(p.IsCreateComplete(TMouseButton::mbLeft, {4, -3}));   // 4 pixels off: outside
    EXPECT_TRUE(p.IsCreateComplete(TMouseButton::mbLeft, {3, -3}));
    // Five clicks give five points: the closing click (3, -3) is replaced by an exact copy of the
    // first point, not followed by one.
    ASSERT_EQ(p.GetPointsCount(), 5);
    EXPECT_EQ(p.ThePoints.back(), p.ThePoints.front());
}

TEST(LineCreate, PolylineAppendsPointsInTheAxisMode)
{
    TFakeShapeHost host;
    // 200 by 100 pixels at zoom 2 make a drawing of 100 by 50 units, in which the click is (5,
    // 10). A mode that counts from the far side stores 50 - 10 = 40 for y or 100 - 5 = 95 for x.
    host.zoom = 2;
    host.pixelWidth = 200;
    host.pixelHeight = 100;
    const struct {
        TXYMode mode;
        TMyPoint stored;
    } cases[] = {{TXYMode::Mode0, {5, 10}}, {TXYMode::Mode1, {5, 40}}, {TXYMode::Mode2, {95, 40}}, {TXYMode::Mode3, {95, 10}}};
    for (const auto& c : cases) {
        host.xyMode = c.mode;
        TMyPolyLine p(&host);
        p.AppendPoint({10, 20});
        ExpectPoints(p.ThePoints, {c.stored});
    }
}

TEST(LineEdit, ResizeMovesTheHandlePoint)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyLine& line = host.Add<TMyLine>({{0, 0}, {10, 0}});
    line.SelectedHotId = 1;
    // Only the difference of the two positions counts: (10, 10) pixels at zoom 2 are (5, 5) units,
    // so (10, 0) goes to (15, 5). CenterPoint has to follow in the same call.
    line.ResizeByHot({20, 0}, {30, 10});
    ExpectPoints(line.ThePoints, {{0, 0}, {15, 5}});
    EXPECT_NEAR(line.CenterPoint.X, 7.5, kEps);
    EXPECT_NEAR(line.CenterPoint.Y, 2.5, kEps);
    line.SelectedHotId = 5;   // no such point: nothing moves
    line.ResizeByHot({0, 0}, {10, 10});
    ExpectPoints(line.ThePoints, {{0, 0}, {15, 5}});
}

// The polygon repeats its first point as its last to stay closed, so dragging either one has to
// write both or the outline would open. Handle 1 has no twin and moves alone.
TEST(LineEdit, PolygonFirstAndClosingPointMoveTogether)
{
    TFakeShapeHost host;
    TMyPolygon& p = host.Add<TMyPolygon>({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    p.SelectedHotId = 0;
    p.ResizeByHot({0, 0}, {-2, -3});
    ExpectPoints(p.ThePoints, {{-2, -3}, {10, 0}, {10, 10}, {-2, -3}});
    p.SelectedHotId = 3;
    p.ResizeByHot({0, 0}, {2, 3});
    ExpectPoints(p.ThePoints, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    p.SelectedHotId = 1;
    p.ResizeByHot({0, 0}, {5, 0});
    ExpectPoints(p.ThePoints, {{0, 0}, {15, 0}, {10, 10}, {0, 0}});
}

TEST(LineEdit, DimensionLineKeepsSlopeAndLengthWhileResized)
{
    TFakeShapeHost host;
    TMyRuleLine& r = host.Add<TMyRuleLine>({{0, 0}, {48, 0}});
    r.SelectedHotId = 1;
    // The drag adds (48, 96) to the end and gives (96, 96), a length of 96 * 1.41421 = 135.76
    // units. At 96 units to 25.4 mm that is 35.92 mm, and Info() must show it as soon as the
    // resize returns.
    r.ResizeByHot({48, 0}, {96, 96});
    EXPECT_NEAR(r.Angle(), kPi / 4, 1e-6);
    EXPECT_EQ(r.Info().toStdString(), "35.92 mm");
    r.ResizeByHot({96, 96}, {0, 96});
    EXPECT_NEAR(r.Angle(), kPi / 2, 1e-6);
}

TEST(LineEdit, AngleIsTheDirectionOfTheFirstSegmentPaintedOrNot)
{
    TFakeShapeHost host;
    host.zoom = 1.5;
    // With y pointing down, a segment going up reads 3 * pi / 2 and not -pi / 2. The third case
    // has a second segment, which must not influence the result.
    const struct {
        TArrMyPoint pts;
        double angle;
    } cases[] = {{{{0, 0}, {0, 10}}, kPi / 2}, {{{10, 0}, {0, 0}}, kPi}, {{{0, 0}, {10, 0}, {0, 5}}, 0},
                 {{{0, 10}, {0, 0}}, 3 * kPi / 2}};
    for (const auto& c : cases) {
        TMyLine& l = host.Add<TMyLine>(c.pts);
        EXPECT_NEAR(l.Angle(), c.angle, 1e-6);
        TRecordingCanvas canvas;
        l.NormalizeBeforePaint();
        l.Draw(canvas);
        EXPECT_NEAR(l.Angle(), c.angle, 1e-6);
    }
    // The angle follows every change of the first segment; a turn written turns the points.
    TMyLine& m = host.Add<TMyLine>({{0, 0}, {0, 10}});
    m.SelectedHotId = 1;
    // At zoom 1.5 the drag of (15, -15) pixels is (10, -10) units and takes the end from (0, 10)
    // to (10, 0), which makes the segment horizontal.
    m.ResizeByHot({0, 15}, {15, 0});
    EXPECT_NEAR(m.Angle(), 0, 1e-6);
    m.SetAngle(1.0f);
    EXPECT_NEAR(m.Angle(), 1.0, 1e-6);
    TMyLine copy(&host);
    copy.AssignWithoutRelation(m);
    EXPECT_EQ(copy.Angle(), m.Angle());
    // Polygons and connection lines have their own painting and keep the angle they have.
    TMyPolygon& p = host.Add<TMyPolygon>({{0, 0}, {0, 10}, {10, 10}, {0, 0}});
    p.NormalizeBeforePaint();
    EXPECT_EQ(p.Angle(), 0.0f);
    TMyLinkLine& w = host.Add<TMyLinkLine>({{0, 0}, {0, 10}});
    w.NormalizeBeforePaint();
    EXPECT_EQ(w.Angle(), 0.0f);
}

TEST(LineEdit, FlipsTwiceRestorePointsAndAngle)
{
    for (const float angle : {0.0f, 0.7f}) {
        for (const bool horizontal : {true, false}) {
            TFakeShapeHost host;
            TMyShape& l = host.Add<TMyPolyLine>({{1, 2}, {31, 7}, {12, 40}});
            TMyShape& p = host.Add<TMyPolygon>({{5, 5}, {50, 8}, {20, 30}, {5, 5}});
            for (TMyShape* s : {&l, &p}) {
                s->SetAngle(angle);
                const TArrMyPoint before = s->ThePoints;
                const float a0 = s->Angle();
                horizontal ? s->FlipHoriz() : s->FlipVert();
                // A line's angle is its first segment's direction, one turn on or not.
                const auto sameTurn = [](double a, double b) {
                    // remainder brings the difference into the range -pi to pi, so 5.58 and -0.7
                    // count as the same direction: they are 6.28, one full turn, apart.
                    return std::fabs(std::remainder(a - b, 2 * kPi)) < 1e-5;
                };
                if (angle != 0) {
                    // Mirroring left to right turns a direction a into pi - a, and top to bottom
                    // into -a: 0.7 becomes 2.44 or -0.7.
                    EXPECT_TRUE(sameTurn(s->Angle(), horizontal ? kPi - a0 : -a0)) << s->Angle() << " " << a0;
                }
                horizontal ? s->FlipHoriz() : s->FlipVert();
                ExpectPoints(s->ThePoints, before, s->ClassName().toUtf8().constData());
                EXPECT_TRUE(sameTurn(s->Angle(), a0)) << s->Angle() << " " << a0;
                EXPECT_EQ(horizontal ? s->IsFlipHorz() : s->IsFlipVert(), false);
            }
        }
    }
}

TEST(LineCopy, AssignCopiesArrowsAndUndoCopyRestoresEveryField)
{
    ArrowHost host;
    TMyLine src(&host);
    src.ThePoints = {{0, 0}, {5, 5}};
    src.SetArrowAngle(33);
    src.SetArrowLength(12);
    src.SetArrowOffset(9);
    src.SetArrowStyle(TArrowStyle::ALeft);
    src.endMergeShapeId = 4;
    TFakeShapeHost plain;
    TMyLine copy(&plain);
    copy.Assign(src);
    EXPECT_EQ(copy.ArrowAngle(), 33);
    EXPECT_EQ(copy.ArrowLength(), 12);
    EXPECT_EQ(copy.ArrowOffset(), 9);
    EXPECT_EQ(copy.ArrowStyle(), TArrowStyle::ALeft);
    EXPECT_EQ(copy.endMergeShapeId, -1);   // a copy is not in the middle of being drawn
    TMyLine restored(&plain);
    // Undo needs the state as it was, so this copy also carries the merge field: 4 comes back
    // here, where Assign left -1.
    restored.AssignWithoutRelation(src);
    EXPECT_EQ(restored.ArrowAngle(), 33);
    EXPECT_EQ(restored.ArrowOffset(), 9);
    EXPECT_EQ(restored.ArrowStyle(), TArrowStyle::ALeft);
    EXPECT_EQ(restored.endMergeShapeId, 4);
    EXPECT_EQ(restored.ThePoints, src.ThePoints);
    // A shape of another kind leaves the arrow fields alone.
    TMyShape other(&plain);
    restored.Assign(other);
    EXPECT_EQ(restored.ArrowAngle(), 33);
}

TEST(LineMerge, EndsOfPlainLinesAndPolylinesOnly)
{
    ArrowHost host;
    host.hotSize = 4;
    // These three also have an end at (0, 0) and come before the plain line in the list, so if one
    // of them took part in the search, the hit at (2, 1) would return its id instead.
    host.Add<TMyPolygon>({{0, 0}, {50, 0}, {50, 50}, {0, 0}});
    host.Add<TMyFreeLine>({{0, 0}, {50, 0}});
    host.Add<TMyRuleLine>({{0, 0}, {50, 0}});
    TMyPolyLine& poly = host.Add<TMyPolyLine>({{100, 0}, {150, 0}, {150, 50}});
    TMyLine& line = host.Add<TMyLine>({{0, 0}, {150, 50}});
    int id = 0, no = 0;
    EXPECT_TRUE(FindLineEndInDrawing(host, {2, 1}, nullptr, id, no));
    EXPECT_EQ(id, line.ShapeId);
    EXPECT_EQ(no, 0);
    // Both lines end at (150, 50): the first in the list is taken.
    EXPECT_TRUE(FindLineEndInDrawing(host, {151, 49}, nullptr, id, no));
    EXPECT_EQ(id, poly.ShapeId);
    EXPECT_EQ(no, 2);
    EXPECT_FALSE(FindLineEndInDrawing(host, {150, 0}, nullptr, id, no));   // a middle point
    EXPECT_EQ(id, -1);
    EXPECT_EQ(no, -1);
    EXPECT_FALSE(FindLineEndInDrawing(host, {2, 1}, &line, id, no));   // not the line being drawn

    // A finished line keeps the end it was released on, when joining is on.
    TMyLine drawn(&host);
    drawn.ThePoints = {{100, 100}, {100, 2}};
    drawn.RecordMergeEnd(true, {200, 200});
    // The release at (101, 2) is within the hot size of 4 from the polyline's first point (100,
    // 0), hence point number 0. No line ends near (200, 200) or (100, 100), so the start stays at
    // -1.
    drawn.FinishCreate({100, 100}, {101, 2});
    EXPECT_EQ(drawn.startMergeShapeId, -1);
    EXPECT_EQ(drawn.endMergeShapeId, poly.ShapeId);
    EXPECT_EQ(drawn.endMergeShapePointNo, 0);
    host.merge = false;
    TMyLine other(&host);
    other.ThePoints = {{100, 100}, {100, 2}};
    other.FinishCreate({100, 100}, {101, 2});
    EXPECT_EQ(other.endMergeShapeId, -1);
}

} // namespace
