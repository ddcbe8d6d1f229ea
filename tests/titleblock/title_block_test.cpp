/*
 * Checks the title block from its numbers to the shapes in a drawing. The layout turns control,
 * page and table sizes into an ordered list of named parts and needs no drawing. The build places
 * locked, named shapes on a layer of their own, and the texts read back from them are passed to
 * the next build. A separate test covers the conversion of printer offsets from device dots to
 * millimetres.
 */
#include "app/frame/title_block.h"
#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"
#include "platform/sys/printer_info.h"

#include <gtest/gtest.h>

#include <map>

using namespace tarvok;

namespace {

// At 3 pixels per unit the 170 x 50 table becomes 510 x 150 pixels. Each caller gets its own copy
// and may change fields freely.
TTitleBlockInput A4Example()
{
    TTitleBlockInput in;
    in.ControlWidth = 794;
    in.ControlHeight = 1123;
    in.PageWidth = 210;
    in.TabWidth = 170;
    in.TabHeight = 50;
    in.BorderThick = 0.3;
    return in;
}

// Loses the build order, and a repeated name would keep its last part. Looking up a missing name
// with [] yields an empty part, which then fails the comparison of points.
std::map<QString, TTitleBlockPart> ByName(const TTitleBlockGeometry& g)
{
    std::map<QString, TTitleBlockPart> m;
    for (const auto& p : g.Parts)
        m[p.Name] = p;
    return m;
}

// The casts are needed because braces refuse a narrowing conversion from int.
TMyPoint Pt(int x, int y) { return {float(x), float(y)}; }

} // namespace

TEST(TitleBlockLayout, A4ExampleEdgesRowsAndPen)
{
    const TTitleBlockGeometry g = TitleBlockLayout(A4Example());
    // 794 / 210 is 3.78, cut to the whole 3. W and H are the control's sizes less 20 pixels.
    EXPECT_EQ(g.K, 3);
    EXPECT_EQ(g.W, 774);
    EXPECT_EQ(g.H, 1103);
    EXPECT_EQ(g.L, 774 - 510);
    EXPECT_EQ(g.N, 774 - 178); // 0.35 * 170 * 3 = 178.5, truncated
    EXPECT_EQ(g.T, 1103 - 150);
    EXPECT_EQ(g.Pen, 0);       // 0.3 * 3 truncated

    const int W = g.W, H = g.H, L = g.L, N = g.N, T = g.T;
    // The digit in each name is tenths of the table height of 150: y4 is 0.4 * 150 = 60 below T.
    // With T = 953 the rows lie at 1013, 1028, 1043 and 1073, which leaves 30 pixels down to H =
    // 1103.
    const int y4 = T + 60, y5 = T + 75, y6 = T + 90, y8 = T + 120;
    struct Row {
        const char* name;
        TDrawTool tool;
        std::vector<TMyPoint> points;
        int size;
        bool bold;
    };
    // Texts have four corners, lines two ends, and closed outlines repeat their first point as a
    // fifth. Parts without text have font size 0.
    const std::vector<Row> rows = {
        {"Title", TDrawTool::SpText, {Pt(L + 5, T), Pt(W - 15, T), Pt(W - 15, y4), Pt(L + 5, y4)}, 12, true},
        {"TitleLine", TDrawTool::SpLine, {Pt(L, y4), Pt(W, y4)}, 0, false},
        {"UserLine", TDrawTool::SpLine, {Pt(L, y8), Pt(W, y8)}, 0, false},
        {"UserName1", TDrawTool::SpText, {Pt(L + 5, y8), Pt(W - 5, y8), Pt(W - 5, H), Pt(L + 5, H)}, 8, false},
        {"NumberLine", TDrawTool::SpLine, {Pt(N, y8), Pt(N, y4)}, 0, false},
        {"Number_label", TDrawTool::SpText, {Pt(N + 5, y4), Pt(W - 5, y4), Pt(W - 5, y5), Pt(N + 5, y5)}, 8, false},
        {"Number", TDrawTool::SpText, {Pt(N + 5, y5), Pt(W - 5, y5), Pt(W - 5, y8), Pt(N + 5, y8)}, 12, true},
        {"Projektowal_label", TDrawTool::SpText, {Pt(L + 5, y4), Pt(N, y4), Pt(N, y6), Pt(L + 5, y6)}, 11, false},
        {"Sprawdzil_label", TDrawTool::SpText, {Pt(L + 5, y6), Pt(N, y6), Pt(N, y8), Pt(L + 5, y8)}, 11, false},
        {"WykonalLine", TDrawTool::SpLine, {Pt(L, y6), Pt(N, y6)}, 0, false},
        {"Tab_obwoluta", TDrawTool::SpPolyLine, {Pt(L, T), Pt(W, T), Pt(W, H), Pt(L, H), Pt(L, T)}, 0, false},
        {"Ramka_Strony", TDrawTool::SpPolyLine, {Pt(20, 20), Pt(774, 20), Pt(774, 1103), Pt(20, 1103), Pt(20, 20)}, 0, false},
    };
    // Stops here on a different count, since the loop indexes both lists together.
    ASSERT_EQ(g.Parts.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(g.Parts[i].Name, QString::fromLatin1(rows[i].name)); // built in this order
        EXPECT_EQ(g.Parts[i].Tool, rows[i].tool);
        EXPECT_EQ(g.Parts[i].Points, rows[i].points);
        EXPECT_EQ(g.Parts[i].FontSize, rows[i].size);
        EXPECT_EQ(g.Parts[i].Bold, rows[i].bold);
    }
}

TEST(TitleBlockLayout, WithoutTableOnlyTheBottomRowShowsAndTheTextsHideInTheCorner)
{
    TTitleBlockInput in = A4Example();
    in.PageTable = false;
    const TTitleBlockGeometry g = TitleBlockLayout(in);
    QStringList names;
    for (const auto& p : g.Parts)
        names << p.Name;
    EXPECT_EQ(names, (QStringList{"UserName1", "Number", "Projektowal_label", "Sprawdzil_label", "Tab_obwoluta",
                                  "Ramka_Strony"}));
    auto m = ByName(g);
    // Title and Number_label are left out altogether, while these three stay in the list as boxes
    // of no area, all four corners at (W, H).
    const std::vector<TMyPoint> corner(4, Pt(g.W, g.H));
    for (const char* hidden : {"Number", "Projektowal_label", "Sprawdzil_label"}) {
        EXPECT_EQ(m[hidden].Points, corner) << hidden;
        EXPECT_EQ(m[hidden].FontSize, 1) << hidden;
    }
    const int y8 = g.T + 120;
    EXPECT_EQ(m["Tab_obwoluta"].Points,
              (std::vector<TMyPoint>{Pt(g.L, y8), Pt(g.W, y8), Pt(g.W, g.H), Pt(g.L, g.H), Pt(g.L, y8)}));

    // The table is still off here, so the page frame is switched independently of it.
    in.PageFrame = false;
    EXPECT_EQ(ByName(TitleBlockLayout(in)).count("Ramka_Strony"), 0u);
}

TEST(TitleBlockLayout, PageOfNoWidthOrWiderThanTheControl)
{
    TTitleBlockInput in = A4Example();
    in.PageWidth = 0; // no scale: the block folds into its corner, no division by zero
    TTitleBlockGeometry g = TitleBlockLayout(in);
    EXPECT_EQ(g.K, 0);
    // With K = 0 the table's 170 and 50 both scale to 0, so its left and top edges meet the right
    // and bottom ones.
    EXPECT_EQ(g.L, g.W);
    EXPECT_EQ(g.T, g.H);

    in.PageWidth = 1588; // twice the control's width in pixels
    g = TitleBlockLayout(in);
    // 794 / 1588 is 0.5, so the table measures 170 * 0.5 = 85 by 50 * 0.5 = 25 pixels.
    EXPECT_DOUBLE_EQ(g.K, 0.5);
    EXPECT_EQ(g.L, g.W - 85);
    EXPECT_EQ(g.T, g.H - 25);
    EXPECT_EQ(TitleBlockPixelsPerUnit(794, 1588), 0.0); // the whole quotient alone would be 0
}

TEST(TitleBlockBuild, LockedNamedShapesOnTheirLayerRebuiltWithoutDuplicatesKeepingTextsAndState)
{
    TMyCAD cad;
    // The zoom, the current layer and the cleared change flag are given known values here, so the
    // checks after the build can show that it leaves all three as they were.
    cad.SetZoom(2.0);
    const int userLayer = cad.CurrentLayerId();
    cad.Global_Changed = false;
    TTitleBlockInput in = A4Example();
    const TTitleBlockTexts texts{"Rozdzielnia R1", "J. Kowal", "A. Nowak", "E-17"};
    TitleBlockBuild(cad, in, texts, "Firma");

    const int layer = cad.GetLayerIdByName(kTitleBlockLayer);
    ASSERT_GE(layer, 0);
    const auto shapes = cad.GetShapesByLayerId(layer);
    EXPECT_EQ(shapes.size(), 12u);
    for (TMyShape* s : shapes)
        EXPECT_TRUE(s->Locked()) << s->Name().toStdString();
    auto* title = dynamic_cast<TMyText*>(cad.GetShapeByName("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Lines(), QStringList{"Rozdzielnia R1"});
    EXPECT_TRUE(title->WordWrap());
    EXPECT_EQ(title->HAlignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(title->Font().Style() & fsBold);
    EXPECT_EQ(title->Font().Color(), clBlack);
    EXPECT_EQ(dynamic_cast<TMyText*>(cad.GetShapeByName("Number_label"))->Lines(), QStringList{"Nr rysunku:"});
    EXPECT_EQ(cad.Zoom(), 2.0);
    EXPECT_EQ(cad.CurrentLayerId(), userLayer);
    EXPECT_FALSE(cad.Global_Changed);

    // The texts are read back before a rebuild, so edits in the block survive it.
    dynamic_cast<TMyText*>(cad.GetShapeByName("Number"))->SetLines({"E-18"});
    TTitleBlockTexts read;
    ASSERT_TRUE(TitleBlockReadTexts(cad, read));
    // A line read back ends in a newline, unlike the text first given, and goes into the rebuild
    // in that form.
    EXPECT_EQ(read.Number, QString("E-18\n"));
    EXPECT_EQ(read.Performer, QString("J. Kowal\n"));
    TitleBlockBuild(cad, in, read, "Firma");
    EXPECT_EQ(cad.GetShapesByLayerId(layer).size(), 12u);
    // The whole drawing also holds 12, so the old block was removed and not left on another layer.
    EXPECT_EQ(cad.GetShapesCount(), 12);

    TMyCAD empty;
    TTitleBlockTexts untouched{"a", "b", "c", "d"};
    // Without a block the reader reports false and leaves the caller's title alone.
    EXPECT_FALSE(TitleBlockReadTexts(empty, untouched));
    EXPECT_EQ(untouched.Title, QString("a"));
}

// 100 dots at 600 per inch are 100 * 25.4 / 600 = 4.23 mm and give 5. An offset of zero or less
// still gives 1, while a resolution that is not positive gives 0.
TEST(PrinterOffset, MillimetresFollowTheResolution)
{
    struct Case {
        int offset, dpi, mm;
    };
    // The same 4.23 mm margin at three resolutions, then the edges.
    for (const Case& c : {Case{100, 600, 5}, Case{200, 1200, 5}, Case{50, 300, 5}, Case{0, 600, 1},
                          Case{-3, 600, 1}, Case{100, 0, 0}, Case{100, -5, 0}}) {
        EXPECT_EQ(DeviceOffsetToMillimetres(c.offset, c.dpi), c.mm) << c.offset << " @ " << c.dpi;
    }
}
