// The designations and sample of the numbering dialog, and the angle around its centre.
#include "app/panels/numbers_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace tarvok;

TEST(NumbersFormat, Designations)
{
    struct Case {
        const char* prefix;
        int64_t number;
        const char* suffix;
        int places;
        const char* expected;
    } cases[] = {
        {"P", 7, "", 3, "P007"},
        {"P", 1234, "", 3, "P1234"}, // places is a least, never a cut
        {"", 7, "a", 0, "7a"},
        {"K", -7, "", 3, "K-007"},   // the sign stays before the zeros
        {"K", 0, "", 0, "K0"},
        {"", std::numeric_limits<int64_t>::min(), "", 0, "-9223372036854775808"},
        {"Ł", 5, "ś", 2, "Ł05ś"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDesignation(QString::fromUtf8(c.prefix), c.number, QString::fromUtf8(c.suffix), c.places),
                  QString::fromUtf8(c.expected))
            << c.number;
}

TEST(NumbersFormat, SampleShowsFiveDesignationsAndAnEllipsis)
{
    EXPECT_EQ(NumbersSample("P", 1, 1, "", 3), "P001, P002, P003, P004, P005, ...");
    EXPECT_EQ(NumbersSample("", 10, -5, "x", 0), "10x, 5x, 0x, -5x, -10x, ...");
}

TEST(NumbersFormat, AngleAroundCentreOnTheAxesAndBetween)
{
    struct Case {
        float x, y, expected;
    } cases[] = {
        // On the axes through the centre: 0, right of it the same as below it.
        {0, 10, 0},
        {10, 0, 0},
        {-10, 0, 0},
        {0, -10, 0},
        {0, 0, 0},
        {10, 10, 45},
        {10, -10, 135},
        {-10, -10, -135},
        {-10, 10, -45},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleAroundCentre(100, 200, 100 + c.x, 200 + c.y), c.expected, 1e-4) << c.x << "," << c.y;
}

TEST(NumbersFormat, RangeOfTheNumbers)
{
    EXPECT_TRUE(NumbersFitRange(10000, 10000, 214748));
    EXPECT_FALSE(NumbersFitRange(10000, 10000, 214749));
    EXPECT_FALSE(NumbersFitRange(0, -10000, 300000));
    EXPECT_TRUE(NumbersFitRange(5, 10000, 0));
}

TEST(NumbersFormat, DirectionItemsFollowTheMethod)
{
    EXPECT_EQ(NumbersDirectionItems(0)[1], "Od dołu");
    EXPECT_EQ(NumbersDirectionItems(3)[0], "Zgodnie z ruchem zegara");
    EXPECT_EQ(NumbersDirectionItems(7)[0], "Rosnąco");
}
