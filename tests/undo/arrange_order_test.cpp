/*
 * Checks that reordering, swapping, grouping and ungrouping shapes keep a drawing's list and its
 * relations in step. Each test builds its own Sample, finds shapes in it by id and calls the
 * operation on its TMyCAD. Results are compared as Snapshot texts or as expected places and ids.
 * Where an operation is refused, the drawing and the undo count must both stay as they were.
 */
#include "undo/undo_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Sample;
using tarvok::testing::Snapshot;

namespace {
std::vector<int> ids(const TMyCAD& cad)
{
    std::vector<int> out;
    for (const auto& s : cad.MyShapes())
        out.push_back(s->ShapeId);
    return out;
}
} // namespace

// Whole moves in one pass end where exchanges one top-level place at a time end.
TEST(ArrangeOrder, WholeMovesEqualRepeatedSingleSteps)
{
    struct Row {
        const char* name;
        bool front;
        // A pointer to member, so that one row can name the same shape in two separate drawings.
        int Sample::*shape;
    };
    const Row rows[] = {{"front", true, &Sample::a}, {"back", false, &Sample::p2}, {"back, a group", false, &Sample::g}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sample whole;
        Sample steps;
        TMyShape& w = whole.Id(whole.*row.shape);
        row.front ? whole.cad().BringToFront(&w, false) : whole.cad().SendToBack(&w, false);
        // The sample has ten shapes, so nine exchanges are enough to reach either end; the
        // remaining steps check that a shape already there stays put.
        for (int i = 0; i < 12; ++i) {
            TMyShape* s = &steps.Id(steps.*row.shape);
            row.front ? steps.cad().BringToFrontByStep(s, false) : steps.cad().SendToBackByStep(s, false);
        }
        EXPECT_CONSISTENT(whole.cad());
        EXPECT_EQ(tarvok::testing::Differences(Snapshot(steps.cad()), Snapshot(whole.cad())).toStdString(), "");
        EXPECT_EQ(whole.cad().GetUndoStepsCount(), 0);
    }
}

TEST(ArrangeOrder, ExchangedShapesKeepTheirRelations)
{
    Sample s;
    s.cad().SwapShapes(&s.Id(s.g), &s.Id(s.w));
    EXPECT_CONSISTENT(s.cad());
    EXPECT_EQ(s.Id(s.g).ShapeNo, 8);
    EXPECT_EQ(s.Id(s.w).ShapeNo, 5);
    // Parents and links are stored as places in the list, so the swap has to rewrite them: the
    // child follows its group from 5 to 8, and the link follows the other shape to 5.
    EXPECT_EQ(s.Id(s.c1).ParentShapeNo, 8);
    EXPECT_EQ(s.Id(s.p1).LinkShapesNo, TMyShapeNo{5});
    // Children stay where they are; the order is that of the top-level shapes.
    EXPECT_EQ(ids(s.cad()), (std::vector<int>{0, 1, 2, 3, 4, 8, 6, 7, 5, 9}));
}

TEST(ArrangeOrder, GroupingRefusesWhatCannotBeOneGroup)
{
    struct Row {
        const char* name;
        std::function<std::vector<TMyShape*>(Sample&)> shapes;
    };
    const Row rows[] = {
        {"nothing", [](Sample&) { return std::vector<TMyShape*>{}; }},
        {"two layers", [](Sample& s) { return std::vector<TMyShape*>{&s.Id(s.a), &s.Id(s.b)}; }},
        {"a child of a group", [](Sample& s) { return std::vector<TMyShape*>{&s.Id(s.a), &s.Id(s.c1)}; }},
        {"a hidden shape", [](Sample& s) {
             s.Id(s.p1).SetVisible(false);
             return std::vector<TMyShape*>{&s.Id(s.a), &s.Id(s.p1)};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sample s;
        // Must come before the snapshot, because the row with the hidden shape changes the drawing
        // while it builds its list.
        const std::vector<TMyShape*> shapes = row.shapes(s);
        const auto before = Snapshot(s.cad());
        // Undo is asked for here, so the count of 0 below shows that a refusal records nothing.
        EXPECT_EQ(s.cad().GroupShapes(shapes, true), -1);
        EXPECT_SAME_DRAWING(before, s.cad());
        EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
    }
    // One shape makes a group of one child, which becomes the selection.
    Sample s;
    const int id = s.cad().GroupShapes({&s.Id(s.a)}, false);
    ASSERT_GE(id, 0);
    EXPECT_CONSISTENT(s.cad());
    const TMyShape& group = s.Id(id);
    EXPECT_EQ(group.ClassName(), QStringLiteral("TMyGroup"));
    EXPECT_EQ(group.ChildShapesNo, TMyShapeNo{0});
    EXPECT_EQ(group.Name(), QStringLiteral("Shape%1").arg(id));
    // The group's points are the corners of its child's 40 x 20 box, clockwise from the top left.
    EXPECT_EQ(group.ThePoints, (TArrMyPoint{{0, 0}, {40, 0}, {40, 20}, {0, 20}}));
    EXPECT_EQ(s.cad().WorkingShapes, std::vector<TMyShape*>{const_cast<TMyShape*>(&group)});
}

TEST(ArrangeOrder, UngroupingLeavesNestedAndLockedGroupsWhole)
{
    Sample s;
    const auto before = Snapshot(s.cad());
    s.cad().UnGroupShape(&s.Id(s.g2), true);
    s.Id(s.g).SetLocked(true);
    // A second snapshot is needed because Locked is itself one of the compared fields.
    const auto locked = Snapshot(s.cad());
    s.cad().UnGroupShape(&s.Id(s.g), true);
    EXPECT_SAME_DRAWING(locked, s.cad());
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
    s.Id(s.g).SetLocked(false);
    // With the lock off again, equality with the first snapshot also covers the call on the nested
    // group, which has no check of its own above.
    EXPECT_SAME_DRAWING(before, s.cad());
}
