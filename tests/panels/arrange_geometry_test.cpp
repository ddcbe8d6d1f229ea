// The geometry the arrange and numbering commands share, against worked examples.
#include "control/drawing_fixture.h"

#include "app/panels/arrange_geometry.h"
#include "app/panels/equal_spacing.h"
#include "engine/shapes/shape.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {

TGridObject Grid(double width, double height)
{
    TGridObject g;
    g.SetGridWidth(width);
    g.SetGridHeight(height);
    return g;
}

} // namespace

TEST(SnapPointToGrid, OffsetsToTheNearestCrossingHalfWayGoingDown)
{
    struct Case {
        double gw, gh, zoom;
        TMyPoint p;
        TMyPoint offset;
    } const cases[] = {
        {20, 20, 1, {31, 49}, {9, -9}},
        {20, 20, 1, {30, 50}, {-10, -10}}, // half-way in both axes: the lower line
        {20, 20, 1, {40, 60}, {0, 0}},     // on a crossing
        {20, 20, 1, {20, 20}, {0, 0}},
        {5, 5, 1, {7.4f, 7}, {2.6f, -2}},  // 2.4 exceeds 5 div 2 = 2; 2 does not
        {20, 20, 1, {-31, -9}, {-9, 9}},   // left of and above the origin
        {40, 40, 2, {31, 49}, {9, -9}},    // 40 pixels at zoom 2: a step of 20 units
        {19.2, 20, 1, {31, 0}, {9, 0}},    // the pixel step is rounded up first
        {30, 20, 4, {8, 0}, {-1, 0}},      // 30 / 4 truncates to 7
    };
    for (const Case& c : cases) {
        const TMyPoint got = SnapPointToGrid(Grid(c.gw, c.gh), c.zoom, c.p);
        EXPECT_NEAR(got.X, c.offset.X, 1e-5) << c.gw << " at " << c.p.X;
        EXPECT_NEAR(got.Y, c.offset.Y, 1e-5) << c.gh << " at " << c.p.Y;
    }
}

TEST(SnapPointToGrid, AStepThatTruncatesToZeroLeavesItsAxisAlone)
{
    // 0.5 pixels at zoom 2: rounded up to 1, divided by the zoom, truncated to 0.
    EXPECT_EQ(SnapPointToGrid(Grid(0.5, 40), 2, {31, 49}), (TMyPoint{0, -9}));
    EXPECT_EQ(SnapPointToGrid(Grid(20, 20), 0, {31, 49}), (TMyPoint{0, 0}));
    EXPECT_EQ(SnapPointToGrid(Grid(0, 0), 1, {31, 49}), (TMyPoint{0, 0}));
}

TEST(SnapPointToGrid, ReadsTheControlsGridAndZoom)
{
    Drawing d;
    d.cad.SetGridOperation(Grid(40, 40));
    d.cad.SetZoom(2);
    EXPECT_EQ(SnapPointToGrid(d.cad, {31, 49}), (TMyPoint{9, -9}));
}

TEST(ShapeBox, MinAndMaxPerAxisAtTheZoomAndTheCentreBetween)
{
    Drawing d;
    d.cad.SetZoom(2);
    // The smallest x and the smallest y come from different points.
    TMyShape& s = d.Add("TMyPolyLine", {{10, 40}, {30, 5}, {20, 60}});
    EXPECT_EQ(ShapeMinPoint(s), (TMyPoint{20, 10}));
    EXPECT_EQ(ShapeMaxPoint(s), (TMyPoint{60, 120}));
    EXPECT_EQ(ShapeCentre(s), (TMyPoint{40, 65}));

    TMyShape& empty = d.Add("TMyPolyLine", {});
    EXPECT_EQ(ShapeMinPoint(empty), (TMyPoint{0, 0}));
    EXPECT_EQ(ShapeMaxPoint(empty), (TMyPoint{0, 0}));
    EXPECT_EQ(ShapeCentre(empty), (TMyPoint{0, 0}));
}

namespace {

// Shapes 10 wide whose centres lie at the given x (y when vertical), in selection order.
std::vector<TMyShape*> ShapesCentredAt(Drawing& d, std::initializer_list<float> at, bool vertical)
{
    std::vector<TMyShape*> shapes;
    for (float c : at) {
        TMyShape& s = vertical ? d.Add("TMyRectangle", {{0, c - 5}, {10, c + 5}})
                               : d.Add("TMyRectangle", {{c - 5, 0}, {c + 5, 10}});
        s.SetInfo(QStringLiteral("S%1").arg(c));
        shapes.push_back(&s);
    }
    return shapes;
}

} // namespace

TEST(EqualSpacing, InnerCentresAreSpreadEvenlyBetweenTheOuterOnes)
{
    struct Case {
        std::initializer_list<float> centres; // in selection order
        std::vector<std::pair<int, double>> moves; // selection index, delta
    } const cases[] = {
        {{0, 10, 100}, {{1, 40}}},
        {{100, 10, 0}, {{1, 40}}},               // selection order does not matter
        {{0, 90, 20, 60}, {{2, 10}, {3, 0}}},    // sorted 0, 20, 60, 90: step 30
        {{0, 100}, {}},                          // two shapes: nothing moves
        {{7}, {}},
    };
    for (bool vertical : {false, true}) {
        for (const Case& c : cases) {
            Drawing d;
            const std::vector<TMyShape*> shapes = ShapesCentredAt(d, c.centres, vertical);
            TRefSymbolList list = SpacingRefSymbols(shapes);
            ASSERT_EQ(list.size(), shapes.size());
            EXPECT_EQ(list.front().Text, shapes.front()->Info());
            SortRefSymbols(list, vertical);
            const std::vector<TSpacingMove> got = EqualSpacingMoves(list, vertical);
            ASSERT_EQ(got.size(), c.moves.size()) << vertical;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].ShapeId, shapes[size_t(c.moves[i].first)]->ShapeId) << vertical << " " << i;
                EXPECT_DOUBLE_EQ(got[i].Delta, c.moves[i].second) << vertical << " " << i;
            }
        }
    }
}

TEST(EqualSpacing, EqualAndNearlyEqualCentresKeepTheSelectionOrder)
{
    // Centres closer than a unit are still ordered by value; exact ties by selection.
    TRefSymbolList list = {{1, 0, 5, 0, 0, {}}, {2, 1, 5, 0, 0, {}}, {3, 2, 4.6, 0, 0, {}}, {4, 3, 5.4, 0, 0, {}},
                           {5, 4, 5, 0, 0, {}}};
    SortRefSymbols(list, false);
    std::vector<int> ids;
    for (const RefSymbol& r : list)
        ids.push_back(r.ShapeId);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2, 5, 4}));
}
