// The panels' rules as tables: the items of the style boxes both ways, the kind labels, the
// zoom text and the names a shape or a layer may take.
#include "control/drawing_fixture.h"

#include "app/panels/name_rules.h"
#include "app/panels/prop_mapping.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

// Pins down the conversion and naming rules behind the panels, mostly as tables of input and
// expected result run through by a loop. The style tests include values outside the box, where
// pens fall back to solid, brushes give no value and arrows become double. The name rules are
// checked by whether the returned problem text is empty. Tests that need shapes or layers build a
// small Drawing of their own instead of a main window.
TEST(PropMapping, StandardColoursInTheBoxOrder)
{
    ASSERT_EQ(StandardColors().size(), 16u);
    EXPECT_STREQ(StandardColors()[0].Caption, "Czarny");
    EXPECT_EQ(StandardColorIndex(clRed), 9);
    EXPECT_STREQ(StandardColors()[9].Caption, "Czerwony");
    EXPECT_EQ(StandardColorIndex(clWhite), 15);
    // A colour outside the sixteen gives -1, and the system colour clWindowText counts as outside
    // too.
    EXPECT_EQ(StandardColorIndex(TColor(0x123456)), -1);
    EXPECT_EQ(StandardColorIndex(clWindowText), -1);
}

TEST(PropMapping, PenStyleItems)
{
    // psInsideFrame and psAlternate have no item of their own and are shown as item 0. Read back
    // from the box, such a style becomes psSolid.
    const std::pair<TPenStyle, int> shown[] = {
        {TPenStyle::psSolid, 0}, {TPenStyle::psDash, 1}, {TPenStyle::psDashDotDot, 4},
        {TPenStyle::psClear, 5}, {TPenStyle::psInsideFrame, 0}, {TPenStyle::psAlternate, 0},
    };
    for (auto [style, item] : shown)
        EXPECT_EQ(PenStyleToItem(style), item) << int(style);
    // 6 and -1 lie outside the box, -1 being Qt's index for a box with nothing chosen, and both
    // give psSolid.
    const std::pair<int, TPenStyle> set[] = {
        {0, TPenStyle::psSolid}, {2, TPenStyle::psDot}, {5, TPenStyle::psClear},
        {6, TPenStyle::psSolid}, {-1, TPenStyle::psSolid},
    };
    for (auto [item, style] : set)
        EXPECT_EQ(ItemToPenStyle(item), style) << item;
}

TEST(PropMapping, BrushStyleItemsFollowTheBoxOrderNotThePlatforms)
{
    const std::pair<int, TBrushStyle> items[] = {
        {0, TBrushStyle::bsSolid},     {1, TBrushStyle::bsClear}, {2, TBrushStyle::bsBDiagonal},
        {3, TBrushStyle::bsFDiagonal}, {4, TBrushStyle::bsCross}, {5, TBrushStyle::bsDiagCross},
        {6, TBrushStyle::bsHorizontal}, {7, TBrushStyle::bsVertical},
    };
    // Checking each pair in both directions also shows that no two items share a style.
    for (auto [item, style] : items) {
        EXPECT_EQ(ItemToBrushStyle(item), style) << item;
        EXPECT_EQ(BrushStyleToItem(style), item) << item;
    }
    // Unlike the pen functions, these return an empty optional for an unknown item or style, so
    // the caller has to decide what to do then.
    EXPECT_EQ(ItemToBrushStyle(8), std::nullopt);
    EXPECT_EQ(BrushStyleToItem(TBrushStyle(200)), std::nullopt);
    EXPECT_STREQ(BrushStyleCaptions()[2], "Ukośne w prawo");
}

TEST(PropMapping, ArrowItems)
{
    EXPECT_EQ(ItemToArrowStyle(0), TArrowStyle::ANone);
    EXPECT_EQ(ItemToArrowStyle(1), TArrowStyle::ALeft);
    EXPECT_EQ(ItemToArrowStyle(2), TArrowStyle::ARight);
    // 3 is the item for the double arrow; 4 and -1 are out of range and give the same style.
    for (int other : {3, 4, -1})
        EXPECT_EQ(ItemToArrowStyle(other), TArrowStyle::ADouble) << other;
    EXPECT_EQ(ArrowStyleToItem(TArrowStyle::ARight), 2);
    EXPECT_STREQ(ArrowStyleCaptions()[1], "Na końcu");
}

TEST(PropMapping, KindLabelsByClassName)
{
    // A class without a label comes back under its class name, as TMyRuleLine does, so the label
    // is not empty for it.
    const std::pair<const char*, const char*> kinds[] = {
        {"TMyLine", "Linia"},      {"TMyElliArc", "Łuk"},          {"TMyPolyBezier", "Bezier"},
        {"TMyCombine", "Grupa"},   {"TMyLineLinkLine", "Styk"},    {"TMyLinkLine", "Połączenie"},
        {"tmyrectangle", "Prostokąt"}, // by the lower-cased name
        {"TMyRuleLine", "TMyRuleLine"}, {"TMyGroup", "TMyGroup"},  {"TMyImage", "TMyImage"},
    };
    for (auto [cls, label] : kinds)
        EXPECT_EQ(ShapeKindLabel(QString::fromLatin1(cls)), QString::fromUtf8(label)) << cls;
}

TEST(PropMapping, ZoomTextTakesTheWholePart)
{
    // The percent is cut, not rounded: 0.6666 gives 66% and 0.999 gives 99%. Yet 0.29 must give
    // 29%, although 0.29 * 100 in double arithmetic falls just below 29 and a bare cut of that
    // product would give 28%.
    const std::pair<double, const char*> zooms[] = {
        {1.5, "150%"}, {0.333, "33%"}, {0.6666, "66%"}, {1, "100%"}, {0.29, "29%"}, {16, "1600%"}, {0.999, "99%"},
    };
    for (auto [zoom, text] : zooms)
        EXPECT_EQ(ZoomText(zoom), QString::fromLatin1(text)) << zoom;
}

TEST(PropMapping, NameLineAndRepresentative)
{
    Drawing d;
    TMyShape& child = d.Add("TMyRectangle");
    TMyShape& symbol = d.Add("TMyCombine");
    Drawing::Group(symbol, {&child});
    symbol.SetName(QStringLiteral("Shape7"));
    // Without an info text the space before the bracket stays, so the line begins with a blank.
    EXPECT_EQ(ShapeNameLine(symbol), QStringLiteral(" (Shape7/Grupa)"));
    symbol.SetInfo(QStringLiteral("K1"));
    EXPECT_EQ(ShapeNameLine(symbol), QStringLiteral("K1 (Shape7/Grupa)"));
    // A symbol is represented by its first child, while a plain shape or an empty group represents
    // itself.
    EXPECT_EQ(RepresentativeShape(d.cad, symbol), &child);
    EXPECT_EQ(RepresentativeShape(d.cad, child), &child);
    TMyShape& empty = d.Add("TMyGroup");
    EXPECT_EQ(RepresentativeShape(d.cad, empty), &empty);
    for (const char* key : {"ProtID", "MeasID", "DbID"})
        EXPECT_TRUE(IsHiddenParamKey(QString::fromLatin1(key)));
    EXPECT_FALSE(IsHiddenParamKey(QStringLiteral("Symbol")));
}

TEST(NameRules, ShapeNames)
{
    Drawing d;
    TMyShape& a = d.Add();
    a.SetName(QStringLiteral("Pump"));
    TMyShape& b = d.Add();
    b.SetName(QStringLiteral("Valve"));
    // Pump passes because it is the name the shape already has, while Valve belongs to the other
    // shape. The last entry is a whole name line as the panel shows it, which must not be taken
    // for a name.
    const std::pair<QString, bool> names[] = {
        {QStringLiteral("Pump2"), true},   {QStringLiteral("_x"), true},       {QStringLiteral("Pump"), true},
        {QString(), false},                {QStringLiteral("2x"), false},      {QStringLiteral("a b"), false},
        {QStringLiteral("Żuraw"), false},  {QStringLiteral("Valve"), false},   {QString(300, QLatin1Char('a')), false},
        {QStringLiteral(" (Pump/Prostokąt)"), false},
    };
    for (const auto& [name, ok] : names)
        EXPECT_EQ(ShapeNameProblem(d.cad, a, name).isEmpty(), ok) << name.toStdString();
}

TEST(NameRules, LayerNames)
{
    Drawing d;
    d.cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    // Layer names are looser than shape names: spaces and Polish letters pass. Tabelka is refused
    // although this test adds no layer of that name, and a name of blanks alone counts as no name.
    const std::pair<QString, bool> names[] = {
        {QStringLiteral("Instalacja gniazd"), true}, {QStringLiteral("Żółta"), true},
        {QStringLiteral("Warstwa 1"), false},         {QStringLiteral("Tabelka"), false},
        {QStringLiteral("  "), false},                {QStringLiteral("Ω"), false},
        {QString(256, QLatin1Char('w')), false},
    };
    for (const auto& [name, ok] : names)
        EXPECT_EQ(LayerNameProblem(d.cad, name).isEmpty(), ok) << name.toStdString();
}
