// The next automatic numbers: designations split into stem and number, counted from the
// drawing, and the rows typed back in the counting dialog.
#include "control/drawing_fixture.h"

#include "app/panels/counting_rules.h"
#include "engine/shapes/shape.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

TEST(Counting, SplitDesignation)
{
    struct Case {
        const char* designation;
        const char* stem;
        int number;
    } cases[] = {
        {"G12", "G", 12},
        {"Q1a", "Q1a", -1},          // digits only count at the end
        {"K-3", "K-", 3},
        {"123", "", 123},
        {"G99999999999", "G", -1},   // beyond 32 bits: no number, never a wrapped one
        {"G2147483647", "G", -1},    // a number with no successor
        {"G2147483646", "G", 2147483646},
        {"G007", "G", 7},
        {"Ł٣", "Ł٣", -1},           // only the digits 0 to 9
        {"", "", -1},
    };
    for (const Case& c : cases) {
        const TDesignationParts p = SplitDesignation(QString::fromUtf8(c.designation));
        EXPECT_EQ(p.Stem, QString::fromUtf8(c.stem)) << c.designation;
        EXPECT_EQ(p.Number, c.number) << c.designation;
    }
}

TEST(Counting, NumbersFromTheDrawingOnlyGrow)
{
    QStringList next;
    CountDesignations(next, {"G1", "G7", "G3", "123", "", "X"});
    EXPECT_EQ(next, (QStringList{"G=8", "X=1"}));

    QStringList kept{"G=12", "H=junk"};
    CountDesignations(kept, {"G1", "G7", "H4", "G99999999999"});
    EXPECT_EQ(kept, (QStringList{"G=12", "H=5"}));
}

TEST(Counting, EverySymbolOfTheDrawingIsCounted)
{
    Drawing d;
    TMyShape& inGroup = d.Add("TMyCombine");
    inGroup.UserData().AddKeyandValue("Symbol", "G4");
    TMyShape& group = d.Add("TMyGroup");
    Drawing::Group(group, {&inGroup});
    d.Add("TMyCombine").UserData().AddKeyandValue("Symbol", "G2");
    // Not a symbol, whatever its keys say.
    d.Add("TMyRectangle").UserData().AddKeyandValue("Symbol", "G40");
    EXPECT_CONSISTENT(d.cad);

    EXPECT_EQ(SymbolDesignations(d.cad), (QStringList{"G4", "G2"}));
}

TEST(Counting, RowsAreSortedByStemWithoutRegardToCase)
{
    QStringList next{"b=3", "A=2", "a=1=9"};
    const TCountingRows rows = CountingRows(next);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (std::pair<QString, QString>{"A", "2"}));
    EXPECT_EQ(rows[1], (std::pair<QString, QString>{"a=1", "9"})); // a stem may hold "="
    EXPECT_EQ(rows[2], (std::pair<QString, QString>{"b", "3"}));
    EXPECT_EQ(next, (QStringList{"A=2", "a=1=9", "b=3"}));
}

TEST(Counting, TypedRowsAreTakenWholeOrNotAtAll)
{
    QStringList next{"A=2", "B=3", "C=4", "D=5"};
    EXPECT_EQ(ApplyCountingRows(next, {{"A", "10"}, {"B", ""}, {"C", "0"}, {"D", "-2"}}), std::nullopt);
    EXPECT_EQ(next, (QStringList{"A=10", "B=3", "C=4", "D=5"}));

    const auto refused = ApplyCountingRows(next, {{"A", "20"}, {"B", "x7"}, {"C", "30"}});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains("x7")) << refused->toStdString();
    EXPECT_TRUE(refused->contains("\"B\"")) << refused->toStdString();
    EXPECT_EQ(next, (QStringList{"A=10", "B=3", "C=4", "D=5"}));

    EXPECT_TRUE(ApplyCountingRows(next, {{"A", "99999999999"}}));
    EXPECT_EQ(next[0], "A=10");
}
