/*
 * Checks drawing order, grouping and ungrouping on the ArrangeSample drawing. Each table row runs
 * one operation on a new sample, compares the top-level order, then checks that parent and
 * line-end references still agree with the shapes they point at. One undo must then restore the
 * first snapshot. A second test covers what grouping returns and selects, and the cases where
 * grouping or ungrouping is refused.
 */
#include "arrange/arrange_fixture.h"

#include "engine/control/undo/undo.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvok;
using tarvok::testing::ArrangeSample;
using tarvok::testing::Differences;
using tarvok::testing::Snapshot;

namespace {
// Walks the shape list in its own order and leaves out shapes that have a parent, so a group
// counts as one entry and its children do not appear.
std::vector<int> TopLevelIds(const TMyCAD& cad)
{
    std::vector<int> out;
    for (const auto& s : cad.MyShapes())
        if (!s->HasParentShape())
            out.push_back(s->ShapeId);
    return out;
}
} // namespace

// Ids in list order: r1 0, r2 1, c1 2, c2 3, g 4, line 5. Every relation (the group's
// children, the line's ends) must follow each change and each undo.
TEST(OrderAndGroup, EachStepKeepsRelationsAndUndoes)
{
    struct Row {
        const char* name;
        std::function<void(ArrangeSample&)> op;
        std::vector<int> topLevel;   // top-level ids in drawing order afterwards
    };
    // A step passes one top-level neighbour, and a group counts as one with its children: the line
    // (5) steps back over group 4, giving 0, 1, 5, 4. Grouping r1, r2 and g makes the new id 6 and
    // leaves only the line beside it.
    const Row rows[] = {
        {"front", [](ArrangeSample& s) { s.cad().BringToFront(&s.Id(s.r1), true); }, {1, 4, 5, 0}},
        {"front by step", [](ArrangeSample& s) { s.cad().BringToFrontByStep(&s.Id(s.r1), true); }, {1, 0, 4, 5}},
        {"back", [](ArrangeSample& s) { s.cad().SendToBack(&s.Id(s.w), true); }, {5, 0, 1, 4}},
        {"back by step over a group", [](ArrangeSample& s) { s.cad().SendToBackByStep(&s.Id(s.w), true); },
         {0, 1, 5, 4}},
        {"front when already in front", [](ArrangeSample& s) { s.cad().BringToFront(&s.Id(s.w), true); },
         {0, 1, 4, 5}},
        {"group the selection", [](ArrangeSample& s) { EXPECT_EQ(s.cad().GroupWorkingShape(), 6); }, {5, 6}},
        {"ungroup", [](ArrangeSample& s) { s.cad().UnGroupShape(&s.Id(s.g), true); }, {0, 1, 2, 3, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArrangeSample s;
        const auto before = Snapshot(s.cad());
        row.op(s);
        EXPECT_CONSISTENT(s.cad());
        EXPECT_EQ(TopLevelIds(s.cad()), row.topLevel);
        // Holds for each row, so bringing the frontmost shape to the front still records a step
        // although the order stays the same.
        ASSERT_EQ(s.cad().GetUndoStepsCount(), 1);
        // After the ungroup row the group no longer exists, so the lookup gives null and the
        // parent check is skipped. Parents and line ends are held as ShapeNo, not ShapeId, so both
        // sides are read anew after the operation.
        if (TMyShape* g = s.cad().GetShapeByID(s.g)) {
            EXPECT_EQ(s.Id(s.c1).ParentShapeNo, g->ShapeNo);
        }
        auto* line = static_cast<TMyLinkLine*>(&s.Id(s.w));
        EXPECT_EQ(line->StartSpNo(), s.Id(s.r1).ShapeNo);
        EXPECT_EQ(line->EndSpNo(), s.Id(s.r2).ShapeNo);
        s.cad().PopFromUndoRedoShapeList();
        EXPECT_CONSISTENT(s.cad());
        EXPECT_EQ(Differences(before, Snapshot(s.cad())).toStdString(), "");
    }
}

TEST(OrderAndGroup, GroupingSelectsTheGroupAndRefusals)
{
    ArrangeSample s;
    const int id = s.cad().GroupWorkingShape();
    ASSERT_GE(id, 0);
    EXPECT_EQ(s.cad().GetSelectedShape(), s.cad().GetShapeByID(id));
    // The frame holds the children's bounds.
    const TMyRect frame = MyPointsBounds(s.Id(id).ThePoints);
    EXPECT_EQ(std::vector<float>({frame.Left, frame.Top, frame.Right, frame.Bottom}), std::vector<float>({0, 0, 80, 60}));
    // A nested group is not ungrouped.
    const auto before = Snapshot(s.cad());
    // g now sits inside the group made above, so this call must leave the drawing as it is.
    s.cad().UnGroupShape(&s.Id(s.g), true);
    EXPECT_EQ(Differences(before, Snapshot(s.cad())).toStdString(), "");

    ArrangeSample two;
    const int second = two.cad().NewLayer(QStringLiteral("Second"), true);
    two.cad().SetCurrentLayerId(second);
    TMyShape& other = two.d.Add();
    // r1 is on the first layer and the new shape on the second. Such a mix is refused with -1,
    // keeps its selection and records no undo step. The count of 2 also shows that the fixture's
    // own selection was gone before these two were added.
    for (int idd : {two.r1, other.ShapeId})
        two.cad().AddWorkingShape(&two.Id(idd));
    EXPECT_EQ(two.cad().GroupWorkingShape(), -1);
    EXPECT_EQ(two.cad().GetWorkingShapesCount(), 2);
    EXPECT_EQ(two.cad().GetUndoStepsCount(), 0);
}
