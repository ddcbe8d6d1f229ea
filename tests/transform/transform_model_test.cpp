// The transform dialog's arithmetic: the frame about each reference point, the four boxes
// following one another, the check of the wanted size and the real size at the scale.
#include "app/panels/transform_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvok;

namespace {

// The sides differ in length and the corner is off the origin, so a swapped width and height or a
// forgotten offset shows up in the results.
const TMyRect kFrame{10, 20, 210, 120}; // 200 x 100

// The reference points are numbered down the columns, not along the rows: 0 to 2 are the left side
// from top to bottom, 3 to 5 the middle, 6 to 8 the right.
struct FrameCase {
    int item;
    double sx, sy;
    TMyRect want;
};

} // namespace

TEST(TransformFrame, EachReferencePointStaysWhereItIs)
{
    // The frame is scaled about the point. For item 4 at 2 and 1.5 the centre (110, 70) stays, and
    // half of the new 400 x 150 goes to either side: 110 - 200 = -90 and 70 - 75 = -5. For item 8
    // at 3 the right side stays at 210 and the left goes to 210 - 600 = -390.
    const FrameCase cases[] = {
        {0, 0.5, 0.5, {10, 20, 110, 70}},    // top-left
        {1, 0.5, 0.5, {10, 45, 110, 95}},    // middle-left
        {2, 0.5, 0.5, {10, 70, 110, 120}},   // bottom-left
        {3, 0.5, 0.5, {60, 20, 160, 70}},    // top-centre
        {4, 0.5, 0.5, {60, 45, 160, 95}},    // centre
        {5, 0.5, 0.5, {60, 70, 160, 120}},   // bottom-centre
        {6, 0.5, 0.5, {110, 20, 210, 70}},   // top-right
        {7, 0.5, 0.5, {110, 45, 210, 95}},   // middle-right
        {8, 0.5, 0.5, {110, 70, 210, 120}},  // bottom-right
        {4, 2, 1.5, {-90, -5, 310, 145}},    // growing, each side its own factor
        {8, 3, 1, {-390, 20, 210, 120}},
        {0, 1, 1, kFrame},                   // 100 % changes nothing
    };
    for (const FrameCase& c : cases) {
        const auto got = TransformedFrame(kFrame, c.sx, c.sy, c.item);
        // An empty optional must end the test here, since the lines below read through it.
        ASSERT_TRUE(got.has_value()) << c.item;
        EXPECT_FLOAT_EQ(got->Left, c.want.Left) << c.item;
        EXPECT_FLOAT_EQ(got->Top, c.want.Top) << c.item;
        EXPECT_FLOAT_EQ(got->Right, c.want.Right) << c.item;
        EXPECT_FLOAT_EQ(got->Bottom, c.want.Bottom) << c.item;
    }
    // The nearest numbers outside 0 to 8 give no frame at all, not an unchanged one.
    EXPECT_FALSE(TransformedFrame(kFrame, 0.5, 0.5, -1).has_value());
    EXPECT_FALSE(TransformedFrame(kFrame, 0.5, 0.5, 9).has_value());
}

TEST(TransformModel, ProportionalWidthCarriesTheHeightAndBothPercentages)
{
    // Proportions are not set here: a fresh model starts with them kept.
    TTransformModel m;
    m.Reset(200, 100);
    EXPECT_EQ(m.SizeText(), "Obecny rozmiar: 200.0 x 100.0 mm");
    EXPECT_DOUBLE_EQ(m.Width(), 200);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 100);
    // 100 of 200 is 50 %, and the same 50 % of the height 100 gives 50.
    m.SetWidth(100);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 50);
    EXPECT_DOUBLE_EQ(m.Height(), 50);
    EXPECT_DOUBLE_EQ(m.PercentHeight(), 50);
    // Percentages count from the size given to Reset, not from the last wanted size: 150 % of 200
    // is 300, although the width stood at 100.
    m.SetPercentHeight(150);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 150);
    EXPECT_DOUBLE_EQ(m.Width(), 300);
    EXPECT_DOUBLE_EQ(m.Height(), 150);
    m.SetHeight(25);
    EXPECT_DOUBLE_EQ(m.Width(), 50);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 25);
    // A new showing starts from 100 % again.
    m.Reset(40, 10);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 100);
    EXPECT_DOUBLE_EQ(m.PercentHeight(), 100);
    EXPECT_DOUBLE_EQ(m.Height(), 10);
}

TEST(TransformModel, FreeProportionsChangeOneSideOnly)
{
    TTransformModel m;
    // Set before Reset on purpose: Reset brings back the percentages but leaves this choice alone.
    m.SetProportional(false);
    m.Reset(200, 100);
    m.SetPercentWidth(50);
    EXPECT_DOUBLE_EQ(m.Width(), 100);
    EXPECT_DOUBLE_EQ(m.PercentHeight(), 100);
    EXPECT_DOUBLE_EQ(m.Height(), 100);
    m.SetHeight(300);
    EXPECT_DOUBLE_EQ(m.PercentHeight(), 300);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 50);
}

TEST(TransformModel, MetresShowThousandthsAndSizesFollowTheUnit)
{
    TTransformModel m;
    m.Reset(200, 100);
    m.SetPercentWidth(50);
    m.SetUnit(TTransformUnit::Metres);
    EXPECT_EQ(m.Decimals(), 3);
    // A change of unit converts the shown size and leaves the percentage: 50 % of 200 mm is 100
    // mm, or 0.1 m.
    EXPECT_DOUBLE_EQ(m.Width(), 0.1);
    EXPECT_DOUBLE_EQ(m.Height(), 0.05);
    // The text gives the current size, so the 50 % wanted above does not appear in it.
    EXPECT_EQ(m.SizeText(), "Obecny rozmiar: 0.200 x 0.100 m");
    // A size typed in metres gives the percentage of the millimetre size.
    m.SetWidth(0.4);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 200);
    m.SetUnit(TTransformUnit::Millimetres);
    EXPECT_EQ(m.Decimals(), 1);
    EXPECT_DOUBLE_EQ(m.Width(), 400);
}

TEST(TransformModel, ASideOfZeroLengthGivesZeroInsteadOfDividing)
{
    TTransformModel m;
    m.Reset(0, 100); // a vertical line
    // The percentage would be 50 / 0. It becomes 0 and, with proportions kept, carries over to the
    // height.
    m.SetWidth(50);
    EXPECT_DOUBLE_EQ(m.PercentWidth(), 0);
    EXPECT_DOUBLE_EQ(m.Height(), 0);
    EXPECT_DOUBLE_EQ(m.PercentHeight(), 0);
    // The side that has a length still works: 50 of 100 is 50 %, and 50 % of the zero width
    // remains 0.
    m.SetHeight(50);
    EXPECT_DOUBLE_EQ(m.PercentHeight(), 50);
    EXPECT_DOUBLE_EQ(m.Width(), 0);
    EXPECT_TRUE(std::isfinite(m.PercentWidth()));
}

TEST(TransformScale, AcceptsSensibleSizesAndRefusesTheRest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        // Wanted percentages, then the current size, then the expected verdict and factors. Both
        // limits, 0.1 and 1000, are accepted. NaN has its own row because comparisons with it are
        // false, so a test for "too small or too large" would let it pass.
        double pw, ph;
        float w, h;
        bool ok;
        double sx, sy;
    } cases[] = {
        {100, 100, 200, 100, true, 1, 1},
        {50, 200, 200, 100, true, 0.5, 2},
        {0.1, 1000, 200, 100, true, 0.001, 10},
        {0, 100, 200, 100, false, 1, 1},
        {100, -50, 200, 100, false, 1, 1},
        {1000.5, 100, 200, 100, false, 1, 1},
        {1e12, 1e12, 200, 100, false, 1, 1},
        {nan, 100, 200, 100, false, 1, 1},
        {100, inf, 200, 100, false, 1, 1},
        // A side of zero length keeps its factor whatever its percentage says.
        {50, 0, 200, 0, true, 0.5, 1},
        {0, 0, 0, 0, true, 1, 1},
    };
    for (const Case& c : cases) {
        const TTransformScale s = CheckTransformScale(c.pw, c.ph, c.w, c.h);
        EXPECT_EQ(s.Ok(), c.ok) << c.pw << " " << c.ph;
        // A refusal gives 1 for both factors, even when one percentage alone is out of range.
        EXPECT_DOUBLE_EQ(s.Sx, c.sx) << c.pw;
        EXPECT_DOUBLE_EQ(s.Sy, c.sy) << c.ph;
        if (!c.ok) {
            EXPECT_EQ(s.Error, "Nowy rozmiar musi wynosić od 0.1% do 1000% rozmiaru obecnego.");
        }
    }
}

TEST(TransformScale, RealMillimetresFollowTheDrawingScale)
{
    // An A4 page 210 mm wide is 794 pixels at 96 per inch; at zoom 2, 1588.
    EXPECT_NEAR(TransformMillimetresPerUnit(1, 1, 210, 794), 25.4 / 96, 1e-3);
    // Twice the pixels at twice the zoom cancel out: 210 * 2 / 1588 is about 0.2645, as before.
    // The tolerance is there because 794 is the page width rounded to a whole pixel.
    EXPECT_NEAR(TransformMillimetresPerUnit(1, 2, 210, 1588), 25.4 / 96, 1e-3);
    EXPECT_NEAR(TransformMillimetresPerUnit(100, 1, 210, 794), 2540 / 96.0, 0.1);
    // A control without a size yet answers from the model resolution.
    EXPECT_DOUBLE_EQ(TransformMillimetresPerUnit(50, 1, 210, 0), 50 * 25.4 / 96);
}
