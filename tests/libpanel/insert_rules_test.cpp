// The rules of placing an inserted symbol: designation and number, size factor, caption
// place and the double-click drop point.
#include "app/panels/symbol_insert_rules.h"

#include "engine/control/mycad.h"

#include <gtest/gtest.h>

namespace tarvok::testing {
namespace {

// One row: the keys a library entry brings and the counters before the call, then the designation,
// caption and counters expected after it.
struct TNumberCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> data; // the library entry's keys
    // Entries have the form stem=number, the number being the one the next symbol of that stem
    // takes. A stem without an entry starts at 1.
    QStringList nextBefore;
    const char* symbol;   // "Symbol" afterwards
    const char* caption;  // empty: unchanged
    QStringList nextAfter;
};

TEST(SymbolNumbering, DesignationAndNextNumberPerStem)
{
    // With stem G and "G=3" the symbol becomes G3 and the entry G=4. An existing "Symbol" wins
    // over the stem key, so X1 with number 1 gives X11 and the counter is kept under X1.
    // "Beznumeru" works by being present, even with an empty value, and leaves the counters alone.
    // In the last row "A=B=4" must be read as stem A=B with number 4, not as stem A.
    const TNumberCase cases[] = {
        {"first of a stem", {{"Rdzeń Oznaczenia", "G"}}, {}, "G1", "G1", {"G=2"}},
        {"third of a stem", {{"Rdzeń Oznaczenia", "G"}}, {"G=3"}, "G3", "G3", {"G=4"}},
        {"no number", {{"Rdzeń Oznaczenia", "PE"}, {"Beznumeru", ""}}, {"PE=5"}, "PE", "", {"PE=5"}},
        {"a placed symbol's designation is the stem", {{"Symbol", "X1"}, {"Rdzeń Oznaczenia", "G"}}, {}, "X11", "X11", {"X1=2"}},
        {"empty stem", {}, {}, "1", "1", {"=2"}},
        {"empty value counts as 1", {{"Rdzeń Oznaczenia", "G"}}, {"G="}, "G1", "G1", {"G=2"}},
        {"non-numeric value counts as 1", {{"Rdzeń Oznaczenia", "G"}}, {"G=abc"}, "G1", "G1", {"G=2"}},
        {"zero counts as 1", {{"Rdzeń Oznaczenia", "G"}}, {"G=0"}, "G1", "G1", {"G=2"}},
        {"other stems untouched", {{"Rdzeń Oznaczenia", "S"}}, {"G=7", "S=2"}, "S2", "S2", {"G=7", "S=3"}},
        {"a stem holding =", {{"Rdzeń Oznaczenia", "A=B"}}, {"A=B=4", "A=9"}, "A=B4", "A=B4", {"A=B=5", "A=9"}},
    };
    for (const TNumberCase& c : cases) {
        TMyCAD cad;
        cad.NewLayer(QStringLiteral("0"), true);
        TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        for (const auto& [k, v] : c.data)
            s->UserData().AddKeyandValue(QString::fromUtf8(k), QString::fromUtf8(v));
        // A known hidden caption lets the checks below tell an untouched caption from one that was
        // set and shown.
        s->SetCaption(QStringLiteral("stary"));
        s->SetCaptionShow(false);
        QStringList next = c.nextBefore;
        // The last argument decides whether the information text receives the caption as well.
        AssignSymbolCaptionTo(*s, next, true);
        const TUserData& d = s->UserData();
        EXPECT_EQ(d.GetValueByKey(QStringLiteral("Symbol")), QString::fromUtf8(c.symbol)) << c.what;
        EXPECT_EQ(d.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QString()) << c.what;
        // A missing key reads as an empty string, just like a key with an empty value, so only the
        // count proves that the stem and "Beznumeru" keys were removed.
        EXPECT_EQ(d.GetCount(), 2) << c.what; // "Symbol" and "Opis" only
        EXPECT_EQ(d.GetKeyByNo(1), QStringLiteral("Opis")) << c.what;
        const bool numbered = *c.caption != 0;
        EXPECT_EQ(s->Caption(), numbered ? QString::fromUtf8(c.caption) : QStringLiteral("stary")) << c.what;
        EXPECT_EQ(s->CaptionShow(), numbered) << c.what;
        EXPECT_EQ(s->Info(), numbered ? QString::fromUtf8(c.caption) : QString()) << c.what;
        EXPECT_EQ(next, c.nextAfter) << c.what;
    }
}

TEST(SymbolNumbering, NumberingSwitchLeavesTheInformationText)
{
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("0"), true);
    TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    s->UserData().AddKeyandValue(QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("G"));
    s->UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Gniazdo"));
    QStringList next;
    // Switching the last argument off affects the information text alone: the symbol is still
    // numbered and captioned G1.
    AssignSymbolCaptionTo(*s, next, false);
    EXPECT_EQ(s->Caption(), QStringLiteral("G1"));
    EXPECT_EQ(s->Info(), QString());
    // A description the library gives is kept.
    EXPECT_EQ(s->UserData().GetValueByKey(QStringLiteral("Opis")), QStringLiteral("Gniazdo"));
}

TEST(SymbolPlacement, SizeFactorGrowsAwayFromCornerTwo)
{
    // Corner two stays fixed and corner zero goes to p2 - factor * (p2 - p0). For factor 2 that is
    // 140 - 2 * 40 = 60 and 70 - 2 * 20 = 30; factor 1 gives the original corner back.
    struct C { double factor; TPoint target; };
    const TMyPoint p0{100, 50}, p2{140, 70};
    for (const C& c : {C{1, {100, 50}}, C{2, {60, 30}}, C{3, {20, 10}}})
        EXPECT_EQ(SymbolSizeTarget(p0, p2, c.factor), c.target) << c.factor;
}

TEST(SymbolPlacement, CaptionPlaceByLocation)
{
    const TMyPoint lt{100, 50}, rb{140, 70};
    // The places are 0 left, 1 above, 2 right, 3 below and 4 centre, measured from the middle
    // (120, 60) of the symbol. The offset of 10 counts from the edge, so left is 100 - 10 = 90;
    // the centre ignores it.
    const std::pair<int, TMyPoint> cases[] = {
        {0, {90, 60}}, {1, {120, 40}}, {2, {150, 60}}, {3, {120, 80}}, {4, {120, 60}}};
    for (const auto& [location, at] : cases)
        EXPECT_EQ(SymbolCaptionPlace(lt, rb, location, 10), at) << location;
}

TEST(SymbolPlacement, DoubleClickTarget)
{
    // The order is width, height, then position and maximum of the horizontal and of the vertical
    // scroll bar. Both bars stand at half their range here, so the visible middle is simply (400,
    // 300).
    const TVisibleArea view{800, 600, 500, 1000, 300, 600};
    // Right of the selected symbol, at its vertical middle.
    EXPECT_EQ(LibDoubleClickTarget(std::make_pair(TMyPoint{100, 50}, TMyPoint{140, 70}), view), (TPoint{160, 60}));
    // Fractions truncate towards zero.
    EXPECT_EQ(LibDoubleClickTarget(std::make_pair(TMyPoint{100, 50}, TMyPoint{141, 71}), view), (TPoint{161, 60}));
    // No symbol, or a point at or above/left of the origin: the middle of the visible part.
    const TPoint middle{400, 300};
    // An absent selection and an unusable target share this fallback.
    EXPECT_EQ(LibDoubleClickTarget(std::nullopt, view), middle);
    // The place beside this symbol would be x = -60 + 40 / 2 = -40. The y of 20 would be usable,
    // but one coordinate out of range is enough to fall back.
    EXPECT_EQ(LibDoubleClickTarget(std::make_pair(TMyPoint{-100, 10}, TMyPoint{-60, 30}), view), middle);
    // Scrolled: the visible middle moves with the scroll bars; no range leaves the middle.
    EXPECT_EQ(LibDoubleClickTarget(std::nullopt, {800, 600, 1000, 1000, 0, 600}), (TPoint{800, 0}));
    // A maximum of zero means nothing to scroll; it must not be used as a divisor. In the case
    // before, x is 400 + 800 * (1000 - 500) / 1000 = 800 and y is 300 + 600 * (0 - 300) / 600 = 0.
    EXPECT_EQ(LibDoubleClickTarget(std::nullopt, {800, 600, 0, 0, 0, 0}), (TPoint{400, 300}));
}

} // namespace
} // namespace tarvok::testing
