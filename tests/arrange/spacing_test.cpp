#include "arrange/arrange_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::CheckedDrawing;
using tarvok::testing::Drawing;

namespace {

TMyShape& Box(Drawing& d, float x, float y, float w, float h)
{
    return d.Add("TMyRectangle", {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

} // namespace

TEST(Spacing, MiddleShapeTakesTheEqualGap)
{
    CheckedDrawing d;
    TMyShape& top = Box(d, 0, 0, 10, 20);
    TMyShape& mid = Box(d, 0, 50, 10, 30);
    TMyShape& bottom = Box(d, 0, 200, 10, 20);
    d.cad.AverageHeight({&mid, &bottom, &top});
    EXPECT_FLOAT_EQ(mid.GetLeftTop().Y, 95);
    EXPECT_FLOAT_EQ(top.GetLeftTop().Y, 0);
    EXPECT_FLOAT_EQ(bottom.GetLeftTop().Y, 200);
    EXPECT_CONSISTENT(d.cad);
    // One step, as for the other arranging commands: undo puts the middle shape back.
    ASSERT_EQ(d.cad.GetUndoStepsCount(), 1);
    d.cad.PopFromUndoRedoShapeList();
    EXPECT_FLOAT_EQ(d.cad.GetShapeByID(mid.ShapeId)->GetLeftTop().Y, 50);
    EXPECT_CONSISTENT(d.cad);
}

// Inner shapes whose keys are equal keep the order in which they were given, and each
// starts one gap after the one before: span 10..100, widths 30, gap 15.
TEST(Spacing, EqualKeysKeepTheGivenOrder)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        CheckedDrawing d;
        TMyShape& left = Box(d, 0, 0, 10, 10);
        TMyShape& right = Box(d, 100, 0, 10, 10);
        TMyShape& i1 = Box(d, 40, 0, 10, 10);
        TMyShape& i2 = Box(d, 40, 20, 10, 10);
        TMyShape& i3 = Box(d, 40, 40, 10, 10);
        std::vector<TMyShape*> inner{&i1, &i2, &i3};
        if (reversed)
            std::reverse(inner.begin(), inner.end());
        std::vector<TMyShape*> list{&left};
        list.insert(list.end(), inner.begin(), inner.end());
        list.push_back(&right);
        d.cad.AverageWidth(list);
        EXPECT_FLOAT_EQ(inner[0]->GetLeftTop().X, 25);
        EXPECT_FLOAT_EQ(inner[1]->GetLeftTop().X, 50);
        EXPECT_FLOAT_EQ(inner[2]->GetLeftTop().X, 75);
        EXPECT_FLOAT_EQ(left.GetLeftTop().X, 0);
        EXPECT_FLOAT_EQ(right.GetLeftTop().X, 100);
    }
}

// Keys less than one unit apart are still told apart: ordering them by a tolerance would
// not be transitive. Many near keys in a scrambled order come out sorted by key.
TEST(Spacing, NearKeysAreOrderedByTheirValue)
{
    CheckedDrawing d;
    TMyShape& top = Box(d, 0, 0, 10, 10);
    TMyShape& bottom = Box(d, 0, 1000, 10, 10);
    std::vector<TMyShape*> list{&top};
    std::vector<TMyShape*> inner;
    for (int i = 0; i < 40; ++i) {
        const int k = (i * 17) % 40;   // scrambled
        inner.push_back(&Box(d, 0, 100 + float(k) * 0.3f, 10, 10));
        list.push_back(inner.back());
    }
    list.push_back(&bottom);
    d.cad.AverageHeight(list);
    std::vector<float> tops;
    for (TMyShape* s : inner)
        tops.push_back(s->GetLeftTop().Y);
    std::vector<float> sorted = tops;
    std::sort(sorted.begin(), sorted.end());
    // Every shape got its own slot, one after another.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (int i = 0; i < 40; ++i) {
        const int k = (i * 17) % 40;
        EXPECT_FLOAT_EQ(tops[size_t(i)], sorted[size_t(k)]) << i;
    }
    EXPECT_CONSISTENT(d.cad);
}

TEST(Spacing, FewShapesOrALockedOneStay)
{
    CheckedDrawing d;
    TMyShape& a = Box(d, 0, 0, 10, 10);
    TMyShape& b = Box(d, 0, 30, 10, 10);
    TMyShape& c = Box(d, 0, 100, 10, 10);
    d.cad.AverageHeight({&a, &c});
    d.cad.AverageHeight({&a, &b, nullptr, &b});   // duplicates and none do not count
    EXPECT_FLOAT_EQ(b.GetLeftTop().Y, 30);
    b.SetLocked(true);
    d.cad.AverageHeight({&a, &b, &c});
    EXPECT_FLOAT_EQ(b.GetLeftTop().Y, 30);
    b.SetLocked(false);
    d.cad.AverageHeight({&a, &b, &c});
    EXPECT_FLOAT_EQ(b.GetLeftTop().Y, 50);
}
