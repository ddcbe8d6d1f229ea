// Line layout of text boxes with fixed metrics: every character 10 pixels wide and lines 16
// pixels high, so widths and places can be read off by hand.
#include "engine/shapes/text_layout.h"
#include "platform/gdi/text_measurer.h"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {

const TTextMeasure kFixed = [](const QString& t) {
    static const TFixedTextMeasurer measurer;
    return measurer.Extent(TLogFont{}, t, 0);
};

std::string Joined(const QStringList& lines) { return lines.join(QLatin1Char('|')).toStdString(); }

} // namespace

TEST(TextLayout, WrapCutsLinesInsideWordsAtTheBoxWidth)
{
    struct Case {
        int width;
        QStringList text;
        const char* lines;   // '|' between lines
    };
    const Case cases[] = {
        {40, {"ABCDEFGH"}, "ABCD|EFGH"},
        {40, {"ABCD"}, "ABCD"},                      // exactly the width fits
        {40, {"ABCDE"}, "ABCD|E"},
        {25, {"ABCDE"}, "AB|CD|E"},
        {100, {"Hello world foo"}, "Hello worl|d foo"},   // no search for blanks
        {5, {"AB"}, "|A||B"},                        // narrower than one character
        {0, {"A"}, "|A"},
        {30, {"AB", "ABCDEFG", ""}, "AB|ABC|DEF|G|"},
        {30, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(WrapTextLines(c.text, c.width, kFixed)), c.lines) << c.width << " " << Joined(c.text);
}

TEST(TextLayout, WrapEndsWhenWidthsDoNotGrowWithThePrefix)
{
    // A measurer whose widths jump about (kerning, broken fonts) must not keep the cut going.
    const TTextMeasure odd = [](const QString& t) { return TSize{t.size() % 2 ? 50 : 5, 16}; };
    const QStringList out = WrapTextLines({QStringLiteral("ABCDEFG")}, 20, odd);
    EXPECT_EQ(out.join(QString()), QStringLiteral("ABCDEFG"));
    EXPECT_LE(out.size(), 14);
}

TEST(TextLayout, AlignmentGridPlacesEveryLine)
{
    // A box 100 x 60 at the origin, unturned; lines 20 and 40 pixels wide.
    TTextFrame f;
    f.W = 100;
    f.H = 60;
    const QStringList lines{QStringLiteral("AB"), QStringLiteral("ABCD")};
    struct H {
        TAlignment a;
        int x0, x1;
    };
    struct V {
        TVAlignment a;
        int y0, y1;
    };
    const H hs[] = {{TAlignment::taLeftJustify, 0, 0}, {TAlignment::taCenter, 40, 30}, {TAlignment::taRightJustify, 80, 60}};
    // Two lines of 16: top at 0; the block of 32 centred at 14; the last line 16 above the bottom.
    const V vs[] = {{TVAlignment::vaTop, 0, 16}, {TVAlignment::vaMiddle, 14, 30}, {TVAlignment::vaBottom, 28, 44}};
    for (const H& h : hs) {
        for (const V& v : vs) {
            const auto placed = PlaceTextLines(lines, h.a, v.a, f, kFixed);
            ASSERT_EQ(placed.size(), 2u);
            EXPECT_EQ(placed[0].At, TPoint(h.x0, v.y0)) << int(h.a) << "/" << int(v.a);
            EXPECT_EQ(placed[1].At, TPoint(h.x1, v.y1)) << int(h.a) << "/" << int(v.a);
        }
    }
}

TEST(TextLayout, PlacesAreTurnedWithTheBoxAndRoundedHalfToEven)
{
    TTextFrame f;
    f.W = 45;   // (45 - 10) / 2 = 17.5 goes to 18, (45 - 20) / 2 = 12.5 to 12
    f.H = 16;
    auto placed = PlaceTextLines({QStringLiteral("A")}, TAlignment::taCenter, TVAlignment::vaTop, f, kFixed);
    EXPECT_EQ(placed[0].At, TPoint(18, 0));
    placed = PlaceTextLines({QStringLiteral("AB")}, TAlignment::taCenter, TVAlignment::vaTop, f, kFixed);
    EXPECT_EQ(placed[0].At, TPoint(12, 0));

    // A quarter turn about (50, 30): the cell at (40, 22) lands at (58, 20).
    f = TTextFrame{};
    f.Centre = {50, 30};
    f.W = 100;
    f.H = 60;
    f.Angle = kPi / 2;
    const TPlacedTextLine line = PlaceCentredTextLine(QStringLiteral("AB"), f, kFixed);
    EXPECT_FLOAT_EQ(line.Unturned.X, 40);
    EXPECT_FLOAT_EQ(line.Unturned.Y, 22);
    EXPECT_EQ(line.At, TPoint(58, 20));
}

TEST(TextLayout, TypedTextBecomesLinesAsAMemoHoldsThem)
{
    struct Case {
        const char* typed;
        const char* lines;
        int count;
    };
    const Case cases[] = {
        {"", "", 0},
        {"a", "a", 1},
        {"a\r\nb", "a|b", 2},
        {"a\n", "a", 1},
        {"\n", "", 1},
        {"a\rb\n\nc", "a|b||c", 4},
        {"Zażółć\r\ngęślą", "Zażółć|gęślą", 2},
    };
    for (const Case& c : cases) {
        const QStringList lines = TextToLines(QString::fromUtf8(c.typed));
        EXPECT_EQ(lines.size(), c.count) << c.typed;
        EXPECT_EQ(lines.join(QLatin1Char('|')), QString::fromUtf8(c.lines)) << c.typed;
    }
}
