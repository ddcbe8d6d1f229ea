// Paths: what the open path records, flattening and reading points back, stroking, and
// turning a path into a region.
#include "canvas_test_util.h"

#include "platform/gdi/recording_canvas.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tarvok {
namespace {

TEST(Path, FiguresDrawnWhileOpenBecomeThePath)
{
    TRecordingCanvas c;
    c.SetOrigin(TPoint(7, -3));   // read-back points are logical again
    c.BeginPath();
    c.MoveTo(0, 0);
    c.LineTo(10, 0);
    c.LineTo(10, 10);
    c.CloseFigure();
    c.Rectangle(20, 20, 31, 26);
    c.EndPath();
    const TPathData p = c.GetPath();
    const std::vector<TPoint> points = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 25}, {20, 25}};
    const std::vector<uint8_t> types = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                                        PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    EXPECT_EQ(p.Points, points);
    EXPECT_EQ(p.Types, types);
    EXPECT_EQ(c.Calls()[4].ToString(), QStringLiteral("LineTo(10,10) in path"));
}

TEST(Path, FlattenTurnsCurvesIntoLinesOnTheCurve)
{
    TRecordingCanvas c;
    c.BeginPath();
    const TPoint bezier[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    c.PolyBezier(bezier);
    c.EndPath();
    EXPECT_EQ(c.GetPath().Types, (std::vector<uint8_t>{PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO}));
    c.FlattenPath();
    const TPathData flat = c.GetPath();
    ASSERT_GT(flat.Points.size(), 10u);
    EXPECT_EQ(flat.Points.front(), TPoint(0, 0));
    EXPECT_EQ(flat.Points.back(), TPoint(100, 0));
    for (size_t i = 1; i < flat.Types.size(); ++i)
        EXPECT_EQ(flat.Types[i], PT_LINETO);
    // The curve's top is at y = 75, halfway.
    int top = 0;
    for (const TPoint& q : flat.Points)
        top = std::max(top, q.Y);
    EXPECT_EQ(top, 75);
}

TEST(Path, StrokingAPathPaintsWhatTheFigureWouldPaint)
{
    const TPoint tri[] = {{2, 2}, {25, 6}, {9, 18}};
    TImageCanvas direct(30, 20);
    direct.Brush().SetStyle(TBrushStyle::bsClear);
    direct.Polygon(tri);
    TImageCanvas viaPath(30, 20);
    viaPath.BeginPath();
    viaPath.Polygon(tri);
    viaPath.EndPath();
    viaPath.StrokePath();
    EXPECT_EQ(viaPath.Image(), direct.Image());
    EXPECT_FALSE(viaPath.HasPath());

    // Stroke and fill: the brush inside, by the canvas fill rule, then the outline.
    TImageCanvas filled(30, 20);
    filled.Brush().SetColor(clRed);
    filled.Polygon(tri);
    TImageCanvas filledPath(30, 20);
    filledPath.Brush().SetColor(clRed);
    filledPath.BeginPath();
    filledPath.Polygon(tri);
    filledPath.StrokeAndFillPath();
    EXPECT_EQ(filledPath.Image(), filled.Image());

    // An open figure is closed when the path is filled, and its outline with it.
    TImageCanvas openPath(30, 20);
    openPath.Brush().SetColor(clRed);
    openPath.BeginPath();
    openPath.Polyline(tri);
    openPath.StrokeAndFillPath();
    EXPECT_EQ(openPath.Image(), filled.Image());
}

TEST(Path, PathToRegionUsesTheFillRule)
{
    TRecordingCanvas c;
    const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    c.SetPolyFillMode(TFillRule::Winding);
    c.BeginPath();
    c.Polygon(star);
    c.EndPath();
    const TRegion r = c.PathToRegion();
    EXPECT_TRUE(r.Contains(50, 50));
    EXPECT_FALSE(c.HasPath());
}

} // namespace
} // namespace tarvok
