/*
 * Runs the six align commands, each on a fresh ArrangeSample, and checks left-top corners, a
 * single undo step and an exact return to the earlier drawing. Snapshots taken before the command
 * and after the undo must show no differences. Two further cases cover a selection of one shape,
 * which changes nothing, and a zoomed view, where the corners still come out in unscaled drawing
 * units.
 */
#include "arrange/arrange_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvok;
using tarvok::testing::ArrangeSample;
using tarvok::testing::Differences;
using tarvok::testing::Snapshot;

namespace {

struct Expect {
    float x, y;
};

void ExpectAt(ArrangeSample& s, int id, Expect e, const char* what)
{
    const TMyPoint p = s.LeftTop(id);
    EXPECT_NEAR(p.X, e.x, 1e-4) << what;
    EXPECT_NEAR(p.Y, e.y, 1e-4) << what;
}

} // namespace

// Selection bounds: 0..80 across, 0..60 down. The locked rectangle never moves; a group
// carries its children.
TEST(Align, EachOperationMovesTheSelectionAndUndoesInOneStep)
{
    struct Row {
        const char* name;
        std::function<void(TMyCAD&)> op;
        Expect r1, r2, c2;
    };
    // r1 is 20 wide and the group spans 50..80 across, so aligning right puts r1 at 80 - 20 = 60
    // and leaves the group. Horizontal centring moves the group's centre from 65 to 40, which
    // takes c2 from 70 to 45.
    const Row rows[] = {
        {"left", [](TMyCAD& c) { c.AlignLeft(); }, {0, 0}, {0, 40}, {20, 40}},
        {"right", [](TMyCAD& c) { c.AlignRight(); }, {60, 0}, {0, 40}, {70, 40}},
        {"top", [](TMyCAD& c) { c.AlignTop(); }, {10, 0}, {0, 40}, {70, 20}},
        {"bottom", [](TMyCAD& c) { c.AlignBottom(); }, {10, 50}, {0, 40}, {70, 50}},
        {"horizontal centre", [](TMyCAD& c) { c.AlignHorizontalCenter(); }, {30, 0}, {0, 40}, {45, 40}},
        {"vertical centre", [](TMyCAD& c) { c.AlignVerticalCenter(); }, {10, 25}, {0, 40}, {70, 35}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArrangeSample s;
        const auto before = Snapshot(s.cad());
        const int repaints = s.d.host.repaints;
        row.op(s.cad());
        EXPECT_CONSISTENT(s.cad());
        ExpectAt(s, s.r1, row.r1, "r1");
        ExpectAt(s, s.r2, row.r2, "locked");
        ExpectAt(s, s.c2, row.c2, "child");
        EXPECT_GT(s.d.host.repaints, repaints);
        // ASSERT, not EXPECT, because the pop below needs a step to take back.
        ASSERT_EQ(s.cad().GetUndoStepsCount(), 1);
        s.cad().PopFromUndoRedoShapeList();
        EXPECT_CONSISTENT(s.cad());
        EXPECT_EQ(Differences(before, Snapshot(s.cad())).toStdString(), "");
    }
}

TEST(Align, OneSelectedShapeDoesNothing)
{
    ArrangeSample s;
    s.cad().ClearWorkingShapes();
    s.cad().AddWorkingShape(&s.Id(s.r1));
    const auto before = Snapshot(s.cad());
    s.cad().AlignLeft();
    s.cad().AlignVerticalCenter();
    EXPECT_EQ(Differences(before, Snapshot(s.cad())).toStdString(), "");
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
}

TEST(Align, WorksInPixelsAtAnyZoom)
{
    ArrangeSample s;
    s.cad().SetZoom(2.5);
    s.cad().AlignLeft();
    ExpectAt(s, s.r1, {0, 0}, "r1");
    // The group goes from 50 to 0 and takes c1 along; c1 keeps its 20 down.
    ExpectAt(s, s.c1, {0, 20}, "child");
}
