/*
 * Checks the page, zoom, axis, range and tool settings of a drawing control by calling a setter
 * and reading the getters back. Page sizes are whole millimetres; pixel sizes follow from them at
 * 96 PPI times the zoom, or come from the window and set the millimetres. Steps inside a test
 * build on each other, since the page, zoom or orientation left by one call is the input of the
 * next. The fixture's host counts the repaints and size changes the control asks for.
 */
#include "drawing_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

TEST(CadCore, ANewControlHasOneLayerAndAZeroPixelPage)
{
    Drawing d;
    const TMyCAD& cad = d.cad;
    // Stops the test on an empty list, because the next line indexes its first element.
    ASSERT_EQ(cad.GetLayersCount(), 1);
    EXPECT_EQ(cad.MyLayers()[0], (LayerRec{QStringLiteral("Layer0"), 0, true}));
    EXPECT_EQ(cad.CurrentLayerId(), 0);
    EXPECT_EQ(cad.NextLayerId(), 1);
    EXPECT_EQ(cad.GetShapesCount(), 0);
    EXPECT_EQ(cad.Zoom(), 1.0);
    EXPECT_EQ(cad.PreZoom(), 1.0);
    EXPECT_EQ(cad.PageStyle(), TPageStyle::A4);
    EXPECT_EQ(cad.PageOrientation(), TPageOrientation::poPortrait);
    EXPECT_EQ(cad.PageWidth(), 210u);
    EXPECT_EQ(cad.PageHeight(), 297u);
    EXPECT_EQ(cad.PixelWidth(), 0);
    EXPECT_EQ(cad.PixelHeight(), 0);
    EXPECT_EQ(cad.ActionTool(), TActionTools::dtClose);
    EXPECT_EQ(cad.ShapeTool(), TDrawTool::SpSelecting);
    EXPECT_EQ(cad.Version(), QStringLiteral("2013"));
    EXPECT_EQ(cad.DiskFileVersion(), QStringLiteral("XP.j"));
    EXPECT_EQ(cad.ColorOfHot(), clGray);
    EXPECT_EQ(cad.ColorOfBackGround(), clWhite);
    EXPECT_EQ(cad.TheUNIT(), TUnits::mm);
    EXPECT_EQ(cad.HotSize(), 4);
    EXPECT_EQ(cad.ArrowLength(), 30);
    EXPECT_EQ(cad.ArrowAngle(), 10);
    EXPECT_EQ(cad.UndoRedoSize(), 10);
    EXPECT_EQ(cad.SnapPixels(), 4);
    EXPECT_EQ(cad.Cursor(), crCross);
    EXPECT_EQ(cad.GridOperation(), TGridObject{});
    EXPECT_FALSE(cad.IsLoading());
    EXPECT_FALSE(cad.Global_Changed);
    EXPECT_CONSISTENT(cad);

    // Setting the style the page already has still works out the pixels: 210 mm * 96 / 25.4 is
    // 793.7, so 794, and 297 mm gives 1122.5, so 1123.
    d.cad.SetPageStyle(TPageStyle::A4);
    EXPECT_EQ(d.cad.PixelWidth(), 794);
    EXPECT_EQ(d.cad.PixelHeight(), 1123);
}

TEST(CadCore, ZoomSizesThePageAndRemembersThePreviousZoom)
{
    Drawing d;
    d.cad.SetPageStyle(TPageStyle::A4);
    d.cad.SetZoom(1.0);
    EXPECT_EQ(d.cad.PreZoom(), 1.0);
    d.cad.SetZoom(2.0);
    // The zoom is applied before rounding: 210 mm at zoom 2 is 1587.4, so 1587, where doubling the
    // rounded 794 would give 1588.
    EXPECT_EQ(d.cad.PixelWidth(), 1587);
    EXPECT_EQ(d.cad.PixelHeight(), 2245);
    EXPECT_EQ(d.cad.PreZoom(), 1.0);
    // Every stored point divides by the zoom: a zoom that is not a positive number is refused.
    for (double bad : {0.0, -1.0, std::nan("")}) {
        // NaN compares false with everything, so a guard that only refuses zoom <= 0 would let it
        // through.
        d.cad.SetZoom(bad);
        EXPECT_EQ(d.cad.Zoom(), 2.0) << bad;
    }
    EXPECT_GT(d.host.sizeChanges, 0);
}

TEST(CadCore, OrientationAndPageDimensions)
{
    Drawing d;
    d.cad.SetPageStyle(TPageStyle::A4);
    d.cad.SetPageOrientation(TPageOrientation::poLandscape);
    EXPECT_EQ(d.cad.PageWidth(), 297u);
    EXPECT_EQ(d.cad.PageHeight(), 210u);
    EXPECT_EQ(d.cad.PixelWidth(), 1123);
    d.cad.SetPageOrientation(TPageOrientation::poPortrait);
    EXPECT_EQ(d.cad.PageWidth(), 210u);
    EXPECT_EQ(d.cad.PageHeight(), 297u);

    // The width no longer fits A4, so the style turns custom, yet the pixels stay at 794 although
    // 300 mm would be 1134.
    d.cad.SetPageWidth(300);
    EXPECT_EQ(d.cad.PageStyle(), TPageStyle::CustomerPage);
    EXPECT_EQ(d.cad.PixelWidth(), 794);
    // The height is still 297, so 210 x 297 is recognised as A4 again.
    d.cad.SetPageWidth(210);
    EXPECT_EQ(d.cad.PageStyle(), TPageStyle::A4);
    EXPECT_EQ(d.cad.PixelWidth(), 794);

    struct Case { uint32_t w, h; TPageOrientation o; TPageStyle style; };
    const Case cases[] = {
        {841, 1189, TPageOrientation::poPortrait, TPageStyle::A0},
        {1189, 841, TPageOrientation::poLandscape, TPageStyle::A0},
        {1189, 841, TPageOrientation::poPortrait, TPageStyle::CustomerPage},
        {182, 257, TPageOrientation::poPortrait, TPageStyle::B5},
        {200, 200, TPageOrientation::poPortrait, TPageStyle::CustomerPage},
    };
    for (const auto& c : cases) {
        // The orientation has to be set first, because the size is matched against it: 1189 x 841
        // is A0 in landscape but custom in portrait.
        d.cad.SetPageOrientation(c.o);
        EXPECT_EQ(d.cad.PageStyleFromSize(c.w, c.h), c.style) << c.w << "x" << c.h;
    }
}

TEST(CadCore, TheWindowsResizeDrivesACustomPageOnly)
{
    Drawing d;
    d.cad.SetPageStyle(TPageStyle::A4);
    // Pixels that round to a standard page snap back to its exact size...
    d.cad.SetPixelSize(795, 1124);
    // 795 x 1124 pixels are 210.3 x 297.4 mm, which round to 210 x 297.
    EXPECT_EQ(d.cad.PageStyle(), TPageStyle::A4);
    EXPECT_EQ(d.cad.PixelWidth(), 794);
    EXPECT_EQ(d.cad.PixelHeight(), 1123);
    // ...others make a custom page of that size.
    d.cad.SetPixelSize(800, 1130);
    EXPECT_EQ(d.cad.PageStyle(), TPageStyle::CustomerPage);
    // 800 pixels are 211.7 mm, so 212, and 1130 are 299.0 mm; the pixels themselves stay as given.
    EXPECT_EQ(d.cad.PageWidth(), 212u);
    EXPECT_EQ(d.cad.PageHeight(), 299u);
    EXPECT_EQ(d.cad.PixelWidth(), 800);
    d.cad.SetPageStyle(TPageStyle::A4);

    // A custom landscape page follows the pixels and keeps its sides.
    d.cad.SetPageOrientation(TPageOrientation::poLandscape);
    d.cad.SetPageWidth(400);
    d.cad.SetPixelSize(1512, 756);   // 400 x 200 mm at 96 PPI
    EXPECT_EQ(d.cad.PageStyle(), TPageStyle::CustomerPage);
    EXPECT_EQ(d.cad.PageWidth(), 400u);
    EXPECT_EQ(d.cad.PageHeight(), 200u);
    // Repeating the same size must change nothing; swapping the sides for landscape on each call
    // would give 200 x 400 here.
    d.cad.SetPixelSize(1512, 756);
    EXPECT_EQ(d.cad.PageWidth(), 400u);
    EXPECT_EQ(d.cad.PageHeight(), 200u);
}

TEST(CadCore, SettersIgnoreValuesOutsideTheirRange)
{
    Drawing d;
    TMyCAD& cad = d.cad;
    // A refused value leaves the old one in place instead of being clamped to the nearest limit;
    // 80 itself is still accepted.
    for (int v : {9, 81})
        cad.SetArrowLength(v);
    EXPECT_EQ(cad.ArrowLength(), 30);
    cad.SetArrowLength(80);
    EXPECT_EQ(cad.ArrowLength(), 80);
    for (int v : {360, -1})
        cad.SetArrowAngle(v);
    EXPECT_EQ(cad.ArrowAngle(), 10);
    cad.SetArrowAngle(0);
    EXPECT_EQ(cad.ArrowAngle(), 0);
    cad.SetRotateConstraintDegree(-5);
    EXPECT_EQ(cad.RotateConstraintDegree(), 0);
    cad.SetRotateConstraintDegree(15);
    EXPECT_EQ(cad.RotateConstraintDegree(), 15);
    // The snap distance has to stay below the grid step, so 19 is the largest value accepted here.
    cad.SetSnapPixels(20);   // the grid is 20 x 20
    EXPECT_EQ(cad.SnapPixels(), 4);
    cad.SetSnapPixels(19);
    EXPECT_EQ(cad.SnapPixels(), 19);
    cad.SetCurrentLayerId(7);
    EXPECT_EQ(cad.CurrentLayerId(), 0);
}

TEST(CadCore, AxisModesSeeThePointFromAnotherCorner)
{
    Drawing d;
    d.cad.SetPageStyle(TPageStyle::A4);   // 794 x 1123
    struct Case { TXYMode mode; TPoint p; };
    const Case cases[] = {
        {TXYMode::Mode0, {10, 20}}, {TXYMode::Mode1, {10, 1103}}, {TXYMode::Mode2, {784, 1103}}, {TXYMode::Mode3, {784, 20}},
    };
    // Mode1 mirrors Y (1123 - 20 = 1103), Mode3 mirrors X (794 - 10 = 784) and Mode2 mirrors both.
    for (const auto& c : cases) {
        d.cad.SetXYMode(c.mode);
        EXPECT_EQ(d.cad.GetPointByMode({10, 20}), c.p) << int(c.mode);
        // Only Y is compared, since the half in X = 10.5 has no counterpart in the integer table.
        const TMyPoint f = d.cad.GetMyPointByMode({10.5f, 20});
        EXPECT_EQ(MyPointToPoint(f).Y, c.p.Y) << int(c.mode);
    }
}

TEST(CadCore, HotColourIsSharedByEveryDrawing)
{
    Drawing a;
    Drawing b;
    // The colour outlives this test, so it is saved here and put back at the end; the checks
    // between are EXPECT, which do not return early.
    const TColor before = HotColor;
    a.cad.SetColorOfHot(clRed);
    EXPECT_EQ(HotColor, clRed);
    EXPECT_EQ(b.cad.ColorOfHot(), clGray);   // the other control's own field is untouched
    Drawing c;                               // a new control leaves the shared colour alone
    EXPECT_EQ(HotColor, clRed);
    HotColor = before;
}

TEST(CadCore, ShapeToolSetsTheActionState)
{
    Drawing d;
    struct Case { TDrawTool tool; TActionTools action; };
    const Case cases[] = {
        {TDrawTool::SpLine, TActionTools::dtDrawing},
        {TDrawTool::SpLinkLine, TActionTools::dtDrawing},
        {TDrawTool::SpSelecting, TActionTools::dtSelecting},
        {TDrawTool::SpRotateSelecting, TActionTools::dtRotateSelecting},
        {TDrawTool::SpPolylinePolygonPointAdding, TActionTools::dtPolylinePolygonPointAdding},
        {TDrawTool::SpPolylinePolygonPointRemoving, TActionTools::dtPolylinePolygonPointRemoving},
        {TDrawTool::SpDragWhole, TActionTools::dtDragWhole},
        {TDrawTool::SpClose, TActionTools::dtClose},
        {TDrawTool::SpBrowse, TActionTools::dtBrowse},
    };
    for (const auto& c : cases) {
        // Read again in each round, so that every tool change is held to exactly one repaint.
        const int repaints = d.host.repaints;
        d.cad.SetShapeTool(c.tool);
        EXPECT_EQ(d.cad.ActionTool(), c.action) << int(c.tool);
        EXPECT_EQ(d.host.repaints, repaints + 1);
    }
}

TEST(CadCore, OperateAllLayerClearsTheSelectionWhenItChanges)
{
    Drawing d;
    TMyShape& s = d.Add();
    d.cad.AddWorkingShape(&s);
    d.cad.SetOperateAllLayer(true);   // unchanged
    EXPECT_EQ(d.cad.GetSelectedShapesCount(), 1);
    d.cad.SetOperateAllLayer(false);
    EXPECT_EQ(d.cad.GetSelectedShapesCount(), 0);
    EXPECT_CONSISTENT(d.cad);
}
