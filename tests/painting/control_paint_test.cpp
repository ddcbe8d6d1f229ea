// The drawing control's painting: which shapes a paint draws and in what order, that a
// partial repaint is the same area of a full repaint, that painting leaves the points
// alone, and the paint notification with its hot handles, OnPaint and re-entrance.
#include "painting_fixture.h"

#include "engine/control/control_host.h"
#include "platform/sys/printer_device.h"

#include <QPainter>
#include <random>

namespace tarvok::painting {
namespace {

// Pen colours that name the shapes in a recording.
QStringList StrokeColours(const TRecordingCanvas& c)
{
    QStringList out;
    for (const TCanvasCall& call : c.Find("StrokePath"))
        out << ColorText(call.Pen.Rgb);
    return out;
}

struct ControlPaint : ::testing::Test {
    TPaintDrawing d;
    TRecordingCanvas rec;
};

TEST_F(ControlPaint, OrderChildrenFirstHiddenTreesSkippedLinkMarksLast)
{
    // z-order: a group (red) with children green and blue, a hidden group (yellow) with a
    // visible child (aqua), a single shape (black).
    TTestPolygon& group = d.Add({{0, 0}, {50, 0}, {50, 50}}, clRed);
    TTestPolygon& green = d.Add({{0, 0}, {10, 0}, {10, 10}}, clLime);
    TTestPolygon& blue = d.Add({{20, 0}, {30, 0}, {30, 10}}, clBlue);
    TTestPolygon& hidden = d.Add({{60, 0}, {90, 0}, {90, 30}}, clYellow);
    TTestPolygon& aqua = d.Add({{60, 0}, {70, 0}, {70, 10}}, clAqua);
    TTestPolygon& single = d.Add({{100, 0}, {110, 0}, {110, 10}}, clBlack);
    testing::TFakeShapeHost::Adopt(group, green);
    testing::TFakeShapeHost::Adopt(group, blue);
    testing::TFakeShapeHost::Adopt(hidden, aqua);
    hidden.SetVisible(false);
    for (TTestPolygon* s : {&group, &green, &blue, &hidden, &aqua, &single})
        s->LinkPoints = {s->ThePoints[0]};

    d.cad.DrawAllShape(rec, d.Whole());
    EXPECT_EQ(StrokeColours(rec), QStringList({"$00FF00", "$FF0000", "$0000FF", "$000000"}));
    // Every kept top-level shape, hidden or not.
    EXPECT_EQ(d.cad.WillDrawShapesNo(), TMyShapeNo({0, 3, 5}));
    // After every figure, the marks: each tree parent first, hidden shapes too.
    const QStringList ops = rec.Ops();
    const qsizetype lastStroke = ops.lastIndexOf("StrokePath");
    std::vector<TPoint> marks;
    for (const TCanvasCall& c : rec.Find("MoveTo"))
        marks.push_back(c.Points.empty() ? TPoint(c.Args[0], c.Args[1]) : c.Points[0]);
    ASSERT_EQ(marks.size(), 12u);   // two strokes per cross
    EXPECT_GT(ops.indexOf("MoveTo"), lastStroke);
    const std::vector<TPoint> firsts = {marks[0], marks[2], marks[4], marks[6], marks[8], marks[10]};
    EXPECT_EQ(firsts, std::vector<TPoint>({{-2, -2}, {-2, -2}, {18, -2}, {58, -2}, {58, -2}, {98, -2}}));
    // The area's top-left is the canvas origin.
    EXPECT_EQ(rec.Calls()[1].ToString(), "SetOrigin(0,0)");
}

TEST_F(ControlPaint, HiddenLayersAndShapesOutsideTheAreaAreLeftOut)
{
    const int shown = d.cad.MyLayers()[0].LayerId;
    const int hiddenLayer = d.cad.NewLayer("Hidden", false);
    TTestPolygon& near = d.Add({{10, 10}, {40, 10}, {40, 40}}, clRed);
    TTestPolygon& onHidden = d.Add({{10, 10}, {40, 10}, {40, 40}}, clBlue);
    TTestPolygon& far = d.Add({{300, 300}, {340, 300}, {340, 340}}, clLime);
    near.LayerId = far.LayerId = shown;
    onHidden.LayerId = hiddenLayer;
    d.cad.DrawAllShape(rec, TRect(0, 0, 100, 100));
    EXPECT_EQ(StrokeColours(rec), QStringList({"$0000FF"}));
    EXPECT_EQ(d.cad.WillDrawShapesNo(), TMyShapeNo({uint32_t(near.ShapeNo)}));
}

TEST_F(ControlPaint, ALineCrossingTheAreaWithNoPointInsideIsDrawn)
{
    // From far left above to far right below, through the middle of the area.
    d.Add({{0, 0}, {400, 400}}, clRed).Fill = false;
    d.cad.DrawAllShape(rec, TRect(150, 190, 170, 210));
    EXPECT_EQ(d.cad.WillDrawShapesNo(), TMyShapeNo({0}));
    const QImage full = d.Render(d.Whole());
    const TRect area(150, 190, 170, 210);
    EXPECT_EQ(FirstDifference(d.Render(area), full.copy(area.ToQRect())), "");
}

TEST_F(ControlPaint, PaintingLeavesEveryPointBitIdentical)
{
    // Values whose sum with an offset and back is not the value in 32 bits.
    d.cad.SetZoom(3);
    TTestPolygon& s = d.Add({{0.1f, 0.7f}, {100.3f, 0.7f}, {100.3f, 33.3f}});
    s.LinkPoints = {{1e-3f, 77.77f}};
    s.TextOutPoint = {50.05f, 60.6f};
    s.SetInfo("Q1");
    s.SetGradientStyle(TGradientStyle::gsRadialC);
    const TArrMyPoint points = s.ThePoints, links = s.LinkPoints;
    const TMyPoint text = s.TextOutPoint, centre = s.CenterPoint;
    const float angle = s.Angle();
    for (const TRect& r : {TRect(0, 0, 400, 300), TRect(97, 13, 251, 177), TRect(299, 1, 317, 99)}) {
        d.Render(r);
        d.cad.DrawAllShape(rec, r);
    }
    EXPECT_EQ(std::memcmp(points.data(), s.ThePoints.data(), points.size() * sizeof(TMyPoint)), 0);
    EXPECT_EQ(std::memcmp(links.data(), s.LinkPoints.data(), links.size() * sizeof(TMyPoint)), 0);
    EXPECT_EQ(std::memcmp(&text, &s.TextOutPoint, sizeof text), 0);
    EXPECT_EQ(std::memcmp(&centre, &s.CenterPoint, sizeof centre), 0);
    EXPECT_EQ(angle, s.Angle());
}

// A scene with what can go wrong at the edge of a partial repaint: wide miter outlines,
// turned gradients, texts, link crosses, a grid of lines, a picture, and a line with no
// point inside most windows.
struct PartialRepaint : ::testing::TestWithParam<int> {
    TPaintDrawing d;
    void Build()
    {
        d.cad.SetZoom(1.37);
        d.cad.SetColorOfBackGround(0xF0E0D0);
        TTestPolygon& a = d.Add({{20, 30}, {140, 45}, {90, 160}}, clBlue);
        a.Pen().SetWidth(7);
        a.SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
        a.Brush().SetStyle(TBrushStyle::bsClear);
        a.SetColorBegin(clYellow);
        a.SetColorEnd(clRed);
        a.SetGradientStyle(TGradientStyle::gsDiamond);
        a.RotateBy(a.CenterPoint, 0.4);
        a.SetInfo(QStringLiteral("Łącznik Q1"));
        a.TextOutPoint = {80, 175};
        a.LinkPoints = {{20, 30}, {140, 45}};
        TTestPolygon& b = d.Add({{160, 20}, {260, 20}, {260, 90}, {160, 90}}, clGreen);
        b.Brush().SetColor(clAqua);
        b.Brush().SetStyle(TBrushStyle::bsDiagCross);
        b.Pen().SetWidth(3);
        b.SetMultiInfo({QStringLiteral("first line"), QStringLiteral("2"), QStringLiteral("third")});
        b.SetMultiInfoAlignment(TAlignment::taRightJustify);
        b.TextOutPoint = {210, 55};
        b.Font().SetStyle(fsItalic | fsBold);
        b.Font().SetSize(14);
        d.Add({{0, 250}, {300, 200}}, clRed).Fill = false;
        TGridObject& g = d.cad.GridOperation();
        g.SetGridType(GetParam() == 0 ? TGridType::gLine : TGridType::gPixel);
        g.SetGridWidth(17.5);
        g.SetGridHeight(13);
        g.SetGridPenSize(GetParam() == 0 ? 3 : 2);
        g.SetGridInZoom(true);
        g.SetGridColor(clGray);
        QImage picture(37, 23, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) & 0xFF));
        d.cad.SetBkBitmap(TBitmap24(picture));
    }
};

TEST_P(PartialRepaint, EqualsTheSameAreaOfAFullRepaint)
{
    Build();
    std::mt19937 random(1234);
    for (TBkBitmapMode mode : {TBkBitmapMode::Tiled, TBkBitmapMode::Stretch, TBkBitmapMode::Center, TBkBitmapMode::LeftTop}) {
        d.cad.SetBkBitmapMode(mode);
        const QImage full = d.Render(d.Whole());
        for (int i = 0; i < 25; ++i) {
            const int l = int(random() % 420), t = int(random() % 380);
            const TRect r(l, t, l + 1 + int(random() % 150), t + 1 + int(random() % 150));
            EXPECT_EQ(FirstDifference(d.Render(r), full.copy(r.ToQRect())), "")
                << "mode " << int(mode) << " area " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GridKinds, PartialRepaint, ::testing::Values(0, 1));

TEST_F(ControlPaint, PaintShowsThePictureThenHandlesThenFiresOnPaint)
{
    TTestPolygon& s = d.Add({{20, 20}, {60, 20}, {60, 60}}, clBlack);
    s.SetHotShow(true);
    d.cad.AddWorkingShape(&s);
    QImage screen(d.cad.PixelWidth(), d.cad.PixelHeight(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    int painted = 0;
    bool nested = true;
    QPainter p(&screen);
    d.cad.OnPaint = [&](TMyCAD* sender) {
        EXPECT_EQ(sender, &d.cad);
        ++painted;
        // A paint request while painting does nothing.
        nested = d.cad.Paint(p, TRect(0, 0, 10, 10));
    };
    EXPECT_TRUE(d.cad.Paint(p, TRect(0, 0, 100, 100)));
    p.end();
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(nested);
    // The handle (lime, with its black frame) is on the screen, not in the picture.
    EXPECT_EQ(Rgb(screen, 62, 17), QtRgb(clLime));
    EXPECT_EQ(Rgb(screen, 56, 16), 0u);
    EXPECT_EQ(Rgb(d.cad.MytmpBitmap()->Image(), 62, 17), 0xFFFFFFu);
    EXPECT_EQ(Rgb(screen, 99, 99), 0xFFFFFFu);
    EXPECT_EQ(Rgb(screen, 100, 100), 0u);   // outside the area: untouched

    // Shapes on a hidden layer show no handles even when selected; neither do hidden shapes.
    for (auto hide : {+[](TPaintDrawing& dd, TTestPolygon&) { dd.cad.InVisibleLayerByID(dd.cad.MyLayers()[0].LayerId); },
                      +[](TPaintDrawing& dd, TTestPolygon& ss) {
                          dd.cad.VisibleAllLayer();
                          ss.SetVisible(false);
                      }}) {
        hide(d, s);
        TRecordingCanvas hots;
        d.cad.DrawSelectionHots(hots);
        EXPECT_TRUE(hots.Calls().empty());
    }
    s.SetVisible(true);
    TRecordingCanvas hots;
    d.cad.DrawSelectionHots(hots);
    EXPECT_EQ(hots.Find("Rectangle").size(), 3u);
    d.cad.SetHotShow(false);
    hots.Clear();
    d.cad.DrawSelectionHots(hots);
    EXPECT_TRUE(hots.Calls().empty());
}

TEST_F(ControlPaint, AScreenPaintNormalisesFirstPrintingDoesNot)
{
    TTestPolygon& s = d.Add({{20, 20}, {60, 20}, {60, 60}});
    QImage screen(100, 100, QImage::Format_RGB32);
    QPainter p(&screen);
    d.cad.Paint(p, TRect(0, 0, 100, 100));
    EXPECT_EQ(s.Normalized, 1);
    d.cad.DrawAllShape(rec, TRect(0, 0, 100, 100));
    d.cad.DrawOffscreen(TRect(0, 0, 100, 100));
    EXPECT_EQ(s.Normalized, 1);
}

TEST_F(ControlPaint, EveryWalkDrawsEachShapeOfADamagedTreeOnce)
{
    // A group that lists its child twice and itself, and a child that lists the group: a
    // paint, a print and a preview each end and draw every shape once; a layer listed
    // twice in a preview's filter draws the tree twice, not more.
    struct TCounted : TTestPolygon {
        using TTestPolygon::TTestPolygon;
        int Draws = 0;
        void Draw(TCanvas& c) override
        {
            ++Draws;
            TTestPolygon::Draw(c);
        }
    };
    const auto add = [&](TArrMyPoint points) -> TCounted& {
        auto owned = std::make_unique<TCounted>(&d.cad);
        TCounted& s = *owned;
        s.ThePoints = std::move(points);
        s.CenterPoint = s.ComputeCenterPoint(4);
        s.ShapeId = d.cad.NextShapeId;
        EXPECT_TRUE(d.cad.AddShape(std::move(owned), false, false));
        return s;
    };
    TCounted& group = add({{10, 10}, {60, 10}, {60, 60}});
    TCounted& child = add({{20, 20}, {30, 20}, {30, 30}});
    testing::TFakeShapeHost::Adopt(group, child);
    group.ChildShapesNo.push_back(uint32_t(child.ShapeNo));
    group.ChildShapesNo.push_back(uint32_t(group.ShapeNo));
    child.ChildShapesNo.push_back(uint32_t(group.ShapeNo));
    const auto draws = [&] { return std::pair(group.Draws, child.Draws); };

    d.cad.DrawAllShape(rec, d.Whole());
    EXPECT_EQ(draws(), std::pair(1, 1));
    QImage page;
    ASSERT_TRUE(d.cad.PrintPreview({}, 1.0, page));
    EXPECT_EQ(draws(), std::pair(2, 2));
    TImagePrinterDevice printer(QSize(600, 800), 96, 96);
    ASSERT_TRUE(d.cad.Print({}, 1.0, printer));
    EXPECT_EQ(draws(), std::pair(3, 3));
    ASSERT_TRUE(d.cad.PrintPreview({0, 0}, 1.0, page));
    EXPECT_EQ(draws(), std::pair(5, 5));
}

TEST_F(ControlPaint, MonochromePrinterPrintsGrey)
{
    struct GreyHost : TNullControlHost {
        bool IsMonochromePrinter() const override { return true; }
    } host;
    d.cad.SetHost(&host);
    EXPECT_TRUE(d.cad.IsMonochromePrinter());
    d.Add({{10, 10}, {50, 10}, {50, 50}}, clRed);
    TRecordingCanvas paper;
    paper.SetIsPrinter(true);
    d.cad.DrawAllShape(paper, TRect(0, 0, 100, 100));
    EXPECT_EQ(StrokeColours(paper), QStringList({"$555555"}));
    d.cad.DrawAllShape(rec, TRect(0, 0, 100, 100));   // the screen keeps the colour
    EXPECT_EQ(StrokeColours(rec), QStringList({"$0000FF"}));
    d.cad.SetHost(nullptr);
}

} // namespace
} // namespace tarvok::painting
