/*
 * Covers how shapes enter and leave the selection: by id one at a time, by a list of ids, all at
 * once, by layer, and by removal. Results are read from WorkingShapes in order, since the order of
 * selecting is part of what is checked. Where the host is told, OnShapeSelected records the first
 * selected shape and the shape that was asked for.
 */
#include "arrange/arrange_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::ArrangeSample;

namespace {
// Keeps the order of WorkingShapes, so the comparisons below fail on a wrong order as well as on a
// wrong set.
std::vector<int> SelectedIds(const TMyCAD& cad)
{
    std::vector<int> out;
    for (const TMyShape* s : cad.WorkingShapes)
        out.push_back(s->ShapeId);
    return out;
}
} // namespace

TEST(Selection, ByCodeSelectsTheTopLevelShapeAndTellsTheHost)
{
    ArrangeSample s;
    s.cad().ClearWorkingShapes();
    std::vector<std::pair<int, int>> events;
    s.cad().OnShapeSelected = [&](TMyShape* first, TMyShape* shape) {
        events.push_back({first ? first->ShapeId : -1, shape->ShapeId});
    };
    // With false the shape is added to the selection; with true, as used for r2 below, it replaces
    // it.
    EXPECT_TRUE(s.cad().SelectShapeByCode(s.r1, false));
    const int repaints = s.d.host.repaints;
    // A child brings its group into the selection; the event names the child.
    EXPECT_TRUE(s.cad().SelectShapeByCode(s.c2, false));
    EXPECT_GT(s.d.host.repaints, repaints);
    EXPECT_TRUE(s.cad().SelectShapeByCode(s.r1, false));   // no duplicate
    EXPECT_EQ(SelectedIds(s.cad()), (std::vector<int>{s.r1, s.g}));
    EXPECT_TRUE(s.cad().SelectShapeByCode(s.r2, true));
    EXPECT_EQ(SelectedIds(s.cad()), std::vector<int>{s.r2});
    // An unknown id returns false and, even with true passed, leaves the earlier selection alone
    // and sends no event.
    EXPECT_FALSE(s.cad().SelectShapeByCode(999, true));
    EXPECT_EQ(SelectedIds(s.cad()), std::vector<int>{s.r2});
    // Selecting r1 a second time adds no entry but still sends its event, hence four events for
    // four successful calls.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{s.r1, s.r1}, {s.r1, s.c2}, {s.r1, s.r1}, {s.r2, s.r2}}));
    s.cad().DeSelectedAllShapesByCode();
    EXPECT_TRUE(s.cad().WorkingShapes.empty());
    EXPECT_EQ(s.cad().GetSelectedShape(), nullptr);
}

// A list selected at once leaves what selecting each id in turn leaves: the earlier
// selection first, top-level shapes once each in the order met, unknown ids skipped; the
// host hears of the last shape found only.
TEST(Selection, ByCodeInOnePassEqualsOneByOne)
{
    ArrangeSample s;
    // Here c2 stands for its group g, 999 matches nothing, and the last three ids repeat shapes
    // already taken.
    const std::vector<int> ids = {s.c2, s.r2, 999, s.r1, s.g, s.r2, s.c2};
    std::vector<int> oneByOne;
    {
        // A second sample is built the same way and so has the same ids, which lets the two
        // selections be compared by id.
        ArrangeSample t;
        t.cad().ClearWorkingShapes();
        t.cad().SelectShapeByCode(t.w, false);
        for (int id : ids)
            t.cad().SelectShapeByCode(id, false);
        oneByOne = SelectedIds(t.cad());
    }
    s.cad().ClearWorkingShapes();
    s.cad().SelectShapeByCode(s.w, false);
    std::vector<std::pair<int, int>> events;
    s.cad().OnShapeSelected = [&](TMyShape* first, TMyShape* shape) {
        events.push_back({first ? first->ShapeId : -1, shape->ShapeId});
    };
    // Counts the ids that were found, repeats included: seven given less the unknown 999 makes 6,
    // although only three shapes join the line.
    EXPECT_EQ(s.cad().SelectShapesByCode(ids), 6);
    EXPECT_EQ(SelectedIds(s.cad()), oneByOne);
    EXPECT_EQ(SelectedIds(s.cad()), (std::vector<int>{s.w, s.g, s.r2, s.r1}));
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{s.w, s.c2}}));
    // With nothing found the count is 0 and the host is not called, so the events stay at one.
    EXPECT_EQ(s.cad().SelectShapesByCode({999}), 0);
    EXPECT_EQ(s.cad().SelectShapesByCode({}), 0);
    EXPECT_EQ(events.size(), 1u);
}

TEST(Selection, AllShapesAndByLayerTakeTopLevelShapesOnly)
{
    ArrangeSample s;
    s.cad().ClearWorkingShapes();
    s.cad().SelectAllShapes();
    EXPECT_EQ(SelectedIds(s.cad()), (std::vector<int>{s.r1, s.r2, s.g, s.w}));
    EXPECT_EQ(s.cad().GetSelectedShapesCount(), 4);
    s.cad().ClearWorkingShapes();
    const int second = s.cad().NewLayer(QStringLiteral("Second"), true);
    // The new shape goes to the current layer, so the layer is switched before the shape is added.
    s.cad().SetCurrentLayerId(second);
    TMyShape& other = s.d.Add();
    s.cad().SelectAllShapesByLayerId(second);
    EXPECT_EQ(SelectedIds(s.cad()), std::vector<int>{other.ShapeId});
    EXPECT_EQ(s.cad().GetSelectedShape(), &other);
}

TEST(Selection, RemovingForgetsTheWorkingShapesAndBrothersShareAParent)
{
    ArrangeSample s;
    // Removing a shape from the selection must also clear this pointer when it refers to the same
    // shape.
    s.cad().ChildWorkingShape = &s.Id(s.r2);
    s.cad().RemoveWorkingShape(&s.Id(s.r2));
    EXPECT_EQ(s.cad().ChildWorkingShape, nullptr);
    EXPECT_EQ(SelectedIds(s.cad()), (std::vector<int>{s.r1, s.g}));
    // The index is the place in the selection: g moves from 2 to 1 once r2 is gone.
    EXPECT_EQ(s.cad().IndexOfWorkingShape(&s.Id(s.g)), 1);
    EXPECT_EQ(s.cad().IndexOfWorkingShape(&s.Id(s.r2)), -1);

    struct Row {
        int ArrangeSample::*a;
        int ArrangeSample::*b;
        bool brothers;
    };
    // Brothers need a common parent, so two top-level shapes are not brothers, nor are a child and
    // its group. A child counts as its own brother.
    const Row rows[] = {{&ArrangeSample::c1, &ArrangeSample::c2, true},
                        {&ArrangeSample::c1, &ArrangeSample::c1, true},
                        {&ArrangeSample::r1, &ArrangeSample::r2, false},
                        {&ArrangeSample::c1, &ArrangeSample::g, false}};
    for (const Row& row : rows)
        EXPECT_EQ(s.cad().areTheyBrother(&s.Id(s.*row.a), &s.Id(s.*row.b)), row.brothers);
    EXPECT_FALSE(s.cad().areTheyBrother(nullptr, &s.Id(s.c1)));
}
