// A new pen or brush reaches a symbol's own children, every level of a plain group, or the
// shape itself; the values that mean "unchanged" leave a field alone.
#include "control/drawing_fixture.h"

#include "app/panels/pen_brush_apply.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {

// Checks which shapes ApplyPenBrush reaches, starting from a known tree. Tree puts direct and
// inner into outer, and leaf into inner, and gives all four a black pen and a solid brush, so a
// red pen later marks a shape that was reached. The tests apply values to a symbol, to a plain
// group and to shapes without children, then check the colours and the drawing's consistency.
struct Tree {
    Drawing d;
    TMyShape* leaf = nullptr;   // inside the inner group
    TMyShape* inner = nullptr;  // a group inside the outer one
    TMyShape* direct = nullptr; // a direct child
    TMyShape* outer = nullptr;

    // The inner group is a TMyGroup in either case, so the class of the outer shape is what
    // differs between the tests.
    explicit Tree(const char* outerClass)
    {
        leaf = &d.Add("TMyLine", {{0, 0}, {10, 0}});
        inner = &d.Add("TMyGroup");
        direct = &d.Add("TMyRectangle");
        outer = &d.Add(outerClass);
        Drawing::Group(*inner, {leaf});
        Drawing::Group(*outer, {direct, inner});
        for (TMyShape* s : {outer, inner, direct, leaf}) {
            s->Pen().SetColor(clBlack);
            s->Brush().SetStyle(TBrushStyle::bsSolid);
        }
        EXPECT_CONSISTENT(d.cad);
    }
};

} // namespace

TEST(ApplyPenBrush, SymbolChangesItsDirectChildrenOnly)
{
    Tree t("TMyCombine");
    ApplyPenBrush(t.d.cad, t.outer, {.PenColor = clRed});
    EXPECT_EQ(t.outer->Pen().Color(), clBlack);
    EXPECT_EQ(t.direct->Pen().Color(), clRed);
    // The inner group counts as a direct child and takes the colour itself.
    EXPECT_EQ(t.inner->Pen().Color(), clRed);
    EXPECT_CONSISTENT(t.d.cad);
}

TEST(ApplyPenBrush, PlainGroupPassesDownEveryLevel)
{
    Tree t("TMyGroup");
    // Just the fields named here are to change; the others keep defaults that mean "unchanged".
    ApplyPenBrush(t.d.cad, t.outer, {.PenColor = clRed, .BrushStyle = uint8_t(TBrushStyle::bsCross)});
    // leaf lies two levels below outer, so its change shows that the values pass through the inner
    // group.
    for (TMyShape* s : {t.direct, t.leaf}) {
        EXPECT_EQ(s->Pen().Color(), clRed);
        EXPECT_EQ(s->Brush().Style(), TBrushStyle::bsCross);
    }
    EXPECT_EQ(t.outer->Pen().Color(), clBlack);
    EXPECT_CONSISTENT(t.d.cad);
}

TEST(ApplyPenBrush, EmptyGroupsAndPlainShapes)
{
    Drawing d;
    TMyShape& group = d.Add("TMyGroup");
    TMyShape& symbol = d.Add("TMyCombine");
    TMyShape& rect = d.Add("TMyRectangle");
    ApplyPenBrush(d.cad, &group, {.PenColor = clRed});
    EXPECT_EQ(group.Pen().Color(), clBlack) << "a group without children changes nothing";
    ApplyPenBrush(d.cad, &symbol, {.PenColor = clRed});
    EXPECT_EQ(symbol.Pen().Color(), clRed) << "a symbol without children takes the values itself";
    // A call without a shape has to return quietly.
    ApplyPenBrush(d.cad, nullptr, {.PenColor = clRed});

    rect.Pen().SetWidth(4);
    rect.Pen().SetStyle(TPenStyle::psDot);
    rect.Brush().SetColor(clYellow);
    // Only the width is given, so the dotted style, the black pen and the yellow brush must
    // survive.
    ApplyPenBrush(d.cad, &rect, {.PenWidth = 7});
    EXPECT_EQ(rect.Pen().Width(), 7);
    EXPECT_EQ(rect.Pen().Style(), TPenStyle::psDot);
    EXPECT_EQ(rect.Pen().Color(), clBlack);
    EXPECT_EQ(rect.Brush().Color(), clYellow);
    // psClear is a style to be set, distinct from the value that leaves the style alone. The width
    // of 7 from the call before stays.
    ApplyPenBrush(d.cad, &rect, {.PenStyle = uint8_t(TPenStyle::psClear), .BrushColor = clBlue});
    EXPECT_EQ(rect.Pen().Style(), TPenStyle::psClear);
    EXPECT_EQ(rect.Brush().Color(), clBlue);
    EXPECT_EQ(rect.Pen().Width(), 7);
    EXPECT_CONSISTENT(d.cad);
}
