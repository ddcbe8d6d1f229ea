// Point tests of regions: which edges belong to a region, the two fill rules on a
// self-intersecting polygon, combinations and offsets.
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

namespace tarvok {
namespace {

// The polygon and the rectangle describe the same square and answer one table, so both ways of
// building a region must agree on the edges: 0 to 9 is inside on each axis, 10 is outside.
TEST(Region, RightAndBottomEdgesAreOutside)
{
    const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const TRegion poly = TRegion::FromPolygon(square, TFillRule::Alternate);
    const TRegion rect = TRegion::FromRect(TRect(0, 0, 10, 10));
    struct Case {
        TPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},   {{9, 9}, true},    {{0, 9}, true},   {{9, 0}, true},  {{5, 5}, true},
        {{10, 5}, false}, {{5, 10}, false},  {{10, 10}, false}, {{-1, 5}, false}, {{5, -1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(poly.Contains(c.p), c.inside) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(rect.Contains(c.p), c.inside) << c.p.X << "," << c.p.Y;
    }
    // The bounds keep the same convention, so right and bottom are 10 and not the last inside
    // pixel, 9.
    EXPECT_EQ(poly.Bounds(), TRect(0, 0, 10, 10));
}

TEST(Region, FillRulesDifferInsideTheStarsCentre)
{
    // A five-pointed star drawn in one stroke: its centre is wound twice.
    const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    const TRegion alternate = TRegion::FromPolygon(star, TFillRule::Alternate);
    const TRegion winding = TRegion::FromPolygon(star, TFillRule::Winding);
    // The tip lies just below the top corner, where the outline winds once, so both rules take it
    // in. Only the centre, wound twice, tells them apart.
    const TPoint centre(50, 50), tip(50, 10), outside(5, 80);
    EXPECT_FALSE(alternate.Contains(centre));
    EXPECT_TRUE(winding.Contains(centre));
    EXPECT_TRUE(alternate.Contains(tip));
    EXPECT_TRUE(winding.Contains(tip));
    EXPECT_FALSE(alternate.Contains(outside));
    EXPECT_FALSE(winding.Contains(outside));
}

TEST(Region, DiagonalEdgesDecideAlikeForEveryPoint)
{
    // A point exactly on a slanted edge: left edges count, right edges do not.
    const TPoint tri[] = {{0, 0}, {10, 10}, {0, 10}};
    // At y = 5 the triangle reaches from x = 0 to x = 5, so 0 and 4 are inside and 5 is not.
    const TRegion r = TRegion::FromPolygon(tri, TFillRule::Alternate);
    EXPECT_TRUE(r.Contains(0, 5));    // on the left edge
    EXPECT_FALSE(r.Contains(5, 5));   // on the slanted right edge
    EXPECT_TRUE(r.Contains(4, 5));
    EXPECT_FALSE(r.Contains(5, 10));  // bottom edge
}

TEST(Region, CombinationsAndOffsets)
{
    // The squares overlap from 5 to 10 on both axes: (2, 2) lies only in a, (7, 7) in both and
    // (12, 12) only in b.
    const TRegion a = TRegion::FromRect(TRect(0, 0, 10, 10));
    const TRegion b = TRegion::FromRect(TRect(5, 5, 15, 15));
    EXPECT_TRUE(TRegion::Combine(a, b, TCombineMode::And).Contains(7, 7));
    EXPECT_FALSE(TRegion::Combine(a, b, TCombineMode::And).Contains(2, 2));
    EXPECT_TRUE(TRegion::Combine(a, b, TCombineMode::Or).Contains(12, 12));
    EXPECT_FALSE(TRegion::Combine(a, b, TCombineMode::Xor).Contains(7, 7));
    EXPECT_TRUE(TRegion::Combine(a, b, TCombineMode::Diff).Contains(2, 2));
    EXPECT_FALSE(TRegion::Combine(a, b, TCombineMode::Diff).Contains(7, 7));
    EXPECT_EQ(TRegion::Combine(a, b, TCombineMode::And).Bounds(), TRect(5, 5, 10, 10));

    // The union spans 0 to 15, so its bounds move to 100..115 and -3..12. The point (12, 12)
    // travels to (112, 9), and its old place is left empty.
    const TRegion moved = TRegion::Combine(a, b, TCombineMode::Or).Translated(100, -3);
    EXPECT_TRUE(moved.Contains(112, 9));
    EXPECT_FALSE(moved.Contains(12, 12));
    EXPECT_EQ(moved.Bounds(), TRect(100, -3, 115, 12));

    EXPECT_TRUE(TRegion().IsEmpty());
    EXPECT_FALSE(TRegion().Contains(0, 0));
    // Two points enclose no area, which gives an empty region.
    const TPoint line[] = {{0, 0}, {10, 0}};
    EXPECT_TRUE(TRegion::FromPolygon(line, TFillRule::Winding).IsEmpty());
}

TEST(Region, PixelsOfAHugeRegionCostOnlyTheWindow)
{
    // The window lies wholly inside the triangle, so the answer is the full 50 x 40 rectangle. The
    // triangle itself is 200 million rows high, so walking all its rows would make this test
    // crawl, and products of its coordinates do not fit 32 bits.
    const TPoint big[] = {{-100000000, -100000000}, {100000000, -90000000}, {0, 100000000}};
    const TRegion r = TRegion::FromPolygon(big, TFillRule::Alternate);
    const QRegion pixels = r.Pixels(QRect(0, 0, 50, 40));
    EXPECT_EQ(pixels, QRegion(QRect(0, 0, 50, 40)));
}

} // namespace
} // namespace tarvok
