/*
 * Checks flips, moves, rotations, tilts and locking through the bounds of the affected shapes. The
 * table runs each operation on a fresh sample and undoes it only where a step was recorded. The
 * other tests look at the host callbacks, at snapping a tilt to a fixed angle, and at locks
 * reaching a group's children. Angles are in radians, and since y grows downwards a positive angle
 * turns clockwise.
 */
#include "arrange/arrange_fixture.h"

#include "engine/shapes/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace tarvok;
using tarvok::testing::ArrangeSample;
using tarvok::testing::Differences;
using tarvok::testing::Snapshot;

namespace {

// A quarter turn, pi / 2, in radians.
constexpr double kQuarter = 1.5707963267948966;

// Taken from the shape's current points, so a turn shows up as a changed box.
TMyRect Bounds(ArrangeSample& s, int id) { return MyPointsBounds(s.Id(id).ThePoints); }

void ExpectBounds(ArrangeSample& s, int id, TMyRect e, const char* what)
{
    const TMyRect b = Bounds(s, id);
    EXPECT_NEAR(b.Left, e.Left, 1e-3) << what;
    EXPECT_NEAR(b.Top, e.Top, 1e-3) << what;
    EXPECT_NEAR(b.Right, e.Right, 1e-3) << what;
    EXPECT_NEAR(b.Bottom, e.Bottom, 1e-3) << what;
}

} // namespace

// Flips record one step first; the others record none. After each, the drawing is
// consistent and a recorded step brings back exactly what was there.
TEST(Transform, OperationsTable)
{
    struct Row {
        const char* name;
        std::function<void(ArrangeSample&)> op;
        int ArrangeSample::*id;   // the shape whose bounds are checked
        TMyRect expected;  // its bounds afterwards
        int undoSteps;
    };
    // The group's centre is (65, 35). Flipping sideways sends c1 from 50..60 to 2 * 65 - 60 = 70
    // up to 80. A quarter turn sends a point to (65 - (y - 35), 35 + (x - 65)), so c1's corner
    // (50, 20) lands on (80, 20). A locked shape keeps its place when flipped, yet the flip still
    // records a step.
    const Row rows[] = {
        {"flip a group mirrors the children about its centre", [](ArrangeSample& s) { s.cad().FlipHoriz(&s.Id(s.g)); },
         &ArrangeSample::c1, {70, 20, 80, 30}, 1},
        {"flip vertically", [](ArrangeSample& s) { s.cad().FlipVert(&s.Id(s.g)); }, &ArrangeSample::c1, {50, 40, 60, 50}, 1},
        {"flip of a locked shape", [](ArrangeSample& s) { s.cad().FlipHoriz(&s.Id(s.r2)); }, &ArrangeSample::r2, {0, 40, 20, 60}, 1},
        {"flip of a link line is refused", [](ArrangeSample& s) { s.cad().FlipHoriz(&s.Id(s.w)); }, &ArrangeSample::w, {20, 5, 40, 50}, 0},
        {"move a group by pixels", [](ArrangeSample& s) { s.cad().Move(&s.Id(s.g), 10, 5); }, &ArrangeSample::c2, {80, 45, 90, 55}, 0},
        {"move a locked shape", [](ArrangeSample& s) { s.cad().Move(&s.Id(s.r2), 10, 5); }, &ArrangeSample::r2, {0, 40, 20, 60}, 0},
        {"rotate a child about its group's centre", [](ArrangeSample& s) { s.cad().Rotate(&s.Id(s.c1), float(kQuarter)); },
         &ArrangeSample::c1, {70, 20, 80, 30}, 0},
        {"rotate a group turns its children", [](ArrangeSample& s) { s.cad().Rotate(&s.Id(s.g), float(kQuarter)); },
         &ArrangeSample::c2, {50, 40, 60, 50}, 0},
        {"tilt about a given centre",
         [](ArrangeSample& s) {
             // The points are the centre, where the drag starts and where it ends. From right of
             // the centre to below it is +90 degrees, and Tilt returns that angle.
             EXPECT_NEAR(s.cad().Tilt(&s.Id(s.r1), {20, 5}, {30, 5}, {20, 15}, false), kQuarter, 1e-6);
         },
         &ArrangeSample::r1, {15, -5, 25, 15}, 0},
        {"tilt of a locked parent still turns its children",
         [](ArrangeSample& s) {
             s.Id(s.g).SetLocked(true);
             // The child is unlocked on its own, so that the group's lock is the one under test.
             s.Id(s.c1).SetLocked(false);
             s.cad().Tilt(&s.Id(s.g), {65, 35}, {75, 35}, {65, 45}, false);
             EXPECT_NEAR(Bounds(s, s.g).Left, 50, 1e-3);
         },
         &ArrangeSample::c1, {70, 20, 80, 30}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArrangeSample s;
        const auto before = Snapshot(s.cad());
        row.op(s);
        EXPECT_CONSISTENT(s.cad());
        ExpectBounds(s, s.*row.id, row.expected, row.name);
        ASSERT_EQ(s.cad().GetUndoStepsCount(), row.undoSteps);
        // Rows that expect no step have nothing to pop.
        if (row.undoSteps) {
            s.cad().PopFromUndoRedoShapeList();
            EXPECT_CONSISTENT(s.cad());
            EXPECT_EQ(Differences(before, Snapshot(s.cad())).toStdString(), "");
        }
    }
}

TEST(Transform, CodeMovesAndTurnsTellTheHostFirst)
{
    ArrangeSample s;
    s.cad().SetZoom(2);
    std::vector<std::pair<int, std::pair<float, float>>> moved;
    std::vector<float> turned;
    s.cad().OnShapeCodeDragging = [&](TMyShape* sh, float dx, float dy) {
        // Fired before the shape moves.
        EXPECT_NEAR(sh->GetLeftTop().X, 50, 1e-4);
        // The host gets the pixels passed to Move, 10 and 5, not the 5 and 2.5 drawing units the
        // shape travels.
        moved.push_back({sh->ShapeId, {dx, dy}});
    };
    s.cad().OnShapeCodeRotating = [&](TMyShape*, float a) { turned.push_back(a); };
    s.cad().Move(&s.Id(s.g), 10, 5);
    // Pixels at zoom 2 are half as many drawing units.
    EXPECT_NEAR(s.LeftTop(s.c1).X, 55, 1e-4);
    EXPECT_NEAR(s.LeftTop(s.c1).Y, 22.5, 1e-4);
    s.cad().Rotate(&s.Id(s.g), 0.5f);
    // Null shapes are ignored without a callback, which the counts below confirm.
    s.cad().Move(nullptr, 1, 1);
    s.cad().Rotate(nullptr, 1);
    ASSERT_EQ(moved.size(), 1u);
    // Only the group is reported; its children move with it without events of their own.
    EXPECT_EQ(moved[0].first, s.g);
    EXPECT_EQ(moved[0].second, std::make_pair(10.f, 5.f));
    EXPECT_EQ(turned, std::vector<float>{0.5f});
    EXPECT_EQ(s.cad().Tilt(nullptr, {}, {}, {}, false), 0.f);
}

TEST(Transform, TiltSnapsToTheConstraint)
{
    ArrangeSample s;
    s.cad().SetRotateConstraintDegree(45);
    const TMyPoint c{20, 5};
    // 80 degrees clockwise snaps to 90.
    const TMyPoint to{float(20 + 10 * std::cos(80 * kQuarter / 90)), float(5 + 10 * std::sin(80 * kQuarter / 90))};
    // The last argument turns the constraint on. With steps of 45 degrees, 80 / 45 is about 1.78,
    // which rounds to 2 steps, or 90 degrees, so the bounds match those of the plain quarter tilt
    // in the table.
    EXPECT_NEAR(s.cad().Tilt(&s.Id(s.r1), c, {30, 5}, to, true), kQuarter, 1e-6);
    ExpectBounds(s, s.r1, {15, -5, 25, 15}, "r1");
}

TEST(Transform, LockReachesEveryDescendantWhateverTheShapeHad)
{
    ArrangeSample s;
    TMyShape& g = s.Id(s.g);
    s.Id(s.c1).SetLocked(true);
    // Without an unlocked group the next call would not test the case where the group's own state
    // stays the same.
    ASSERT_FALSE(g.Locked());
    // The group is already unlocked; its locked child must still follow.
    s.cad().LockUnLockforShapes(&g, false);
    EXPECT_FALSE(s.Id(s.c1).Locked());
    s.cad().LockUnLockforShapes(&g, true);
    for (int id : {s.g, s.c1, s.c2})
        EXPECT_TRUE(s.Id(id).Locked());
    const auto before = Snapshot(s.cad());
    s.cad().Move(&g, 30, 30);
    s.cad().FlipHoriz(&g);
    s.cad().Rotate(&g, 1);
    // Flipping a locked shape still records a step, so this pop takes that one off. The move, the
    // turn and the lock calls record none, which is why the count below is 0.
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_EQ(Differences(before, Snapshot(s.cad())).toStdString(), "");
    s.cad().LockUnLockforShapes(nullptr, true);
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
}
