// The numbering run: which selected shapes take part, the order of each method and
// direction, and the designations written into the drawing as one undo step.
#include "control/drawing_fixture.h"

#include "app/panels/numbers_format.h"
#include "app/panels/numbers_order.h"
#include "engine/control/undo/undo.h"
#include "engine/shapes/shape.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {

// Reference points in selection order; ids 1, 2, 3, ...
TRefSymbolList Refs(std::initializer_list<std::pair<double, double>> points)
{
    TRefSymbolList refs;
    int i = 0;
    for (auto [x, y] : points) {
        RefSymbol r;
        r.ShapeId = i + 1;
        r.SelectionNo = i++;
        r.X = x;
        r.Y = y;
        refs.push_back(r);
    }
    return refs;
}

// The ids in numbering order.
std::vector<int> Order(TRefSymbolList refs, int method, int direction)
{
    SortForNumbering(refs, method, direction);
    std::vector<int> ids;
    for (const RefSymbol& r : refs)
        ids.push_back(r.ShapeId);
    return ids;
}

} // namespace

TEST(NumbersOrder, RowsAndColumns)
{
    // One row at x = 10, 50, 30: numbered by position.
    EXPECT_EQ(Order(Refs({{10, 5}, {50, 5}, {30, 5}}), 0, 0), (std::vector{1, 3, 2}));
    // y 0.5 apart is still one row, ordered by x.
    EXPECT_EQ(Order(Refs({{50, 5.5}, {10, 5}}), 0, 0), (std::vector{2, 1}));

    // Two rows: from the top, then from the bottom; x always rising.
    const TRefSymbolList grid = Refs({{30, 100}, {10, 100}, {30, 0}, {10, 0.9}});
    EXPECT_EQ(Order(grid, 0, 0), (std::vector{4, 3, 2, 1}));
    EXPECT_EQ(Order(grid, 0, 1), (std::vector{2, 1, 4, 3}));
    // Columns: from the left, then from the right; y always rising.
    EXPECT_EQ(Order(grid, 1, 0), (std::vector{4, 2, 3, 1}));
    EXPECT_EQ(Order(grid, 1, 1), (std::vector{3, 1, 4, 2}));
}

TEST(NumbersOrder, CloseValuesFormOneBandAndTiesKeepTheSelectionOrder)
{
    // 0, 0.6 and 1.2 chain into one row; within it x, then the selection, decides.
    EXPECT_EQ(Order(Refs({{20, 1.2}, {20, 0}, {10, 0.6}, {5, 3}}), 0, 0), (std::vector{3, 1, 2, 4}));
    // The same input in any order gives the same result.
    EXPECT_EQ(Order(Refs({{7, 7}, {7, 7}, {7, 7}}), 0, 1), (std::vector{1, 2, 3}));
}

TEST(NumbersOrder, SelectionOrder)
{
    const TRefSymbolList refs = Refs({{0, 0}, {50, 50}, {-9, 3}});
    EXPECT_EQ(Order(refs, 2, 0), (std::vector{1, 2, 3}));
    EXPECT_EQ(Order(refs, 2, 1), (std::vector{3, 2, 1}));
}

TEST(NumbersOrder, AroundTheCentreFromTheFirstSymbol)
{
    // Lower right, lower left, upper left and upper right of the centre (100, 100); the
    // first symbol is the one at the upper left.
    TRefSymbolList refs = Refs({{150, 150}, {50, 150}, {50, 50}, {150, 50}});
    const float start = AngleAroundCentre(100, 100, 50, 50);
    SetAngleKeys(refs, {100, 100}, start);
    EXPECT_DOUBLE_EQ(refs[2].AngleKey, 0);
    EXPECT_DOUBLE_EQ(refs[3].AngleKey, 270); // upper right: 135 - (-135), past a full turn
    EXPECT_DOUBLE_EQ(refs[0].AngleKey, 180);
    EXPECT_DOUBLE_EQ(refs[1].AngleKey, 90);

    // Clockwise on the screen: upper left, upper right, lower right, lower left.
    EXPECT_EQ(Order(refs, 3, 0), (std::vector{3, 4, 1, 2}));
    // Counter-clockwise: upper left, lower left, lower right, upper right.
    EXPECT_EQ(Order(refs, 3, 1), (std::vector{3, 2, 1, 4}));

    // Right, below, left and above the centre all lie on its axes: every key is 0, so
    // either direction keeps the selection order.
    TRefSymbolList axes = Refs({{150, 100}, {100, 150}, {50, 100}, {100, 50}});
    SetAngleKeys(axes, {100, 100}, AngleAroundCentre(100, 100, 150, 100));
    for (const RefSymbol& r : axes)
        EXPECT_DOUBLE_EQ(r.AngleKey, 0) << r.ShapeId;
    EXPECT_EQ(Order(axes, 3, 0), (std::vector{1, 2, 3, 4}));
    EXPECT_EQ(Order(axes, 3, 1), (std::vector{1, 2, 3, 4}));
}

TEST(NumbersOrder, DesignationsByPosition)
{
    TRefSymbolList refs = Refs({{10, 5}, {50, 5}, {30, 5}});
    SortForNumbering(refs, 0, 0);
    AssignDesignations(refs, "P", 1, 1, "", 3);
    EXPECT_EQ(refs[0].Text, "P001");
    EXPECT_EQ(refs[1].Text, "P002");
    EXPECT_EQ(refs[1].ShapeId, 3);
    AssignDesignations(refs, "", 10, -10, "/a", 0);
    EXPECT_EQ(refs[2].Text, "-10/a");
}

namespace {

TMyShape& AddSymbol(Drawing& d, float x, float y, const QString& info)
{
    TMyShape& s = d.Add("TMyCombine", {{x, y}, {x + 20, y}, {x + 20, y + 10}, {x, y + 10}});
    if (!info.isEmpty()) {
        s.SetInfo(info);
        s.UserData().AddKeyandValue("Symbol", info);
    }
    s.UserData().AddKeyandValue("Opis", "o");
    return s;
}

} // namespace

TEST(NumbersOrder, OnlySymbolsOfTheSelectionAreListed)
{
    Drawing d;
    TMyShape& line = d.Add("TMyLine", {{-500, -500}, {0, 0}});
    TMyShape& first = AddSymbol(d, 100, 100, "A1");
    TMyShape& unnamed = AddSymbol(d, 300, 100, "");
    TMyShape& bare = d.Add("TMyCombine", {{0, 300}, {20, 300}, {20, 310}, {0, 310}}); // no keys at all
    for (TMyShape* s : {&line, &first, &unnamed, &bare})
        d.cad.AddWorkingShape(s);
    const double z = d.cad.Zoom();

    TNumberingList list = ListSymbolsForNumbering(d.cad, false);
    ASSERT_EQ(list.Symbols.size(), 2u);
    EXPECT_EQ(list.Symbols[0].ShapeId, first.ShapeId);
    EXPECT_EQ(list.Symbols[0].SelectionNo, 1);
    EXPECT_DOUBLE_EQ(list.Symbols[0].X, 110 * z);
    EXPECT_DOUBLE_EQ(list.Symbols[0].Y, 105 * z);
    EXPECT_EQ(list.Symbols[1].ShapeId, bare.ShapeId);
    EXPECT_EQ(list.FirstSymbolId, first.ShapeId);
    // The box of every symbol met, the unlisted one too, and not the line.
    EXPECT_FLOAT_EQ(list.BoxCentre.X, 160 * z);
    EXPECT_FLOAT_EQ(list.BoxCentre.Y, 205 * z);

    list = ListSymbolsForNumbering(d.cad, true);
    EXPECT_EQ(list.Symbols.size(), 3u);

    d.cad.ClearWorkingShapes();
    d.cad.AddWorkingShape(&line);
    list = ListSymbolsForNumbering(d.cad, true);
    EXPECT_TRUE(list.Symbols.empty());
    EXPECT_EQ(list.FirstSymbolId, 0);
}

TEST(NumbersOrder, DesignationsAreWrittenAsOneUndoStepSkippingDeletedShapes)
{
    Drawing d;
    TMyShape& a = AddSymbol(d, 0, 0, "old");
    TMyShape& b = AddSymbol(d, 50, 0, "");
    TRefSymbolList refs = Refs({{0, 0}, {1, 0}, {2, 0}});
    refs[0].ShapeId = a.ShapeId;
    refs[1].ShapeId = 9999; // deleted meanwhile
    refs[2].ShapeId = b.ShapeId;
    AssignDesignations(refs, "X", 1, 1, "", 0);
    const int steps = d.cad.GetUndoStepsCount();

    EXPECT_EQ(WriteDesignations(d.cad, refs), 2);
    EXPECT_EQ(a.Info(), "X1");
    EXPECT_EQ(b.Info(), "X3");
    // The key moves to the end of the list.
    EXPECT_EQ(a.UserData().UserDataRecord(), (TArrUserDataRecord{{"Opis", "o"}, {"Symbol", "X1"}}));
    EXPECT_EQ(b.UserData().UserDataRecord(), (TArrUserDataRecord{{"Opis", "o"}, {"Symbol", "X3"}}));
    EXPECT_EQ(d.cad.GetUndoStepsCount(), steps + 1);
    EXPECT_CONSISTENT(d.cad);

    d.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(d.cad.GetShapeByID(a.ShapeId)->Info(), "old");
    EXPECT_EQ(d.cad.GetShapeByID(a.ShapeId)->UserData().GetValueByKey("Symbol"), "old");
    EXPECT_CONSISTENT(d.cad);

    // Nothing left to write: no step at all.
    refs.resize(1);
    refs[0].ShapeId = 9999;
    EXPECT_EQ(WriteDesignations(d.cad, refs), 0);
    EXPECT_EQ(d.cad.GetUndoStepsCount(), steps);
}
