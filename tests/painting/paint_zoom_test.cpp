// A change of zoom keeps what was measured of the shapes: the kept bounds are scaled to
// estimates that hold at least what each tree paints, and a paint measures only the trees
// it reaches. What the screen shows stays what a fresh paint shows, at every zoom.
#include "painting_fixture.h"

#include "engine/control/invariants.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/text_box.h"

#include <QPainter>

namespace tarvok::painting {
namespace {

TMyShape* AddNamed(TMyCAD& cad, const char* cls, TArrMyPoint pts)
{
    TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(cls), nullptr);
    EXPECT_NE(s, nullptr) << cls;
    s->ThePoints = std::move(pts);
    s->CenterPoint = s->ComputeCenterPoint(int(s->ThePoints.size()));
    return s;
}

TArrMyPoint Box(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// Shapes whose painting reaches past their points in every way that depends on the zoom:
// captions and text in fonts of several sizes, arcs, arrows and mitred pens, crossing wires.
struct TZoomDrawing : TPaintDrawing {
    TZoomDrawing()
    {
        cad.SetColorOfBackGround(0xF0F0F0);
        cad.SetShapeTool(TDrawTool::SpSelecting);
        cad.SetCrossLine(true);
        for (int i = 0; i < 4; ++i) {
            const float x = 20 + 110 * float(i), y = 30 + 50 * float(i % 2);
            TMyShape* symbol = AddNamed(cad, "TMyRectangle", Box(x, y, 40, 30));
            symbol->LinkPoints = {{x, y + 15}, {x + 40, y + 15}, {x + 20, y}, {x + 20, y + 30}};
            symbol->SetInfo(QStringLiteral("Gniazdo wtykowe Q%1").arg(i));
            symbol->Font().SetSize(6 + 5 * i);
            symbol->TextOutPoint = {x + 20, y + 44};
            symbols.push_back(symbol);
        }
        for (int i = 0; i + 2 < 4; ++i)
            EXPECT_GE(cad.CreateLink(QStringLiteral("W%1").arg(i), symbols[size_t(i)], 1, symbols[size_t(i + 2)], 3), 0);
        auto* text = static_cast<TMyText*>(AddNamed(cad, "TMyText", Box(40, 200, 60, 20)));
        text->SetLines({QStringLiteral("obwód L1 — gniazda kuchni"), QStringLiteral("3×2,5 mm²")});
        text->Font().SetSize(9);
        text->Font().SetStyle(fsItalic);
        auto* arrow = static_cast<TMyLine*>(AddNamed(cad, "TMyLine", {{200, 210}, {300, 240}, {320, 200}}));
        arrow->SetArrowStyle(TArrowStyle::ADouble);
        arrow->Pen().SetWidth(4);
        arrow->SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
        AddNamed(cad, "TMyElliArc", {{360, 230}, {400, 180}, {440, 230}});
        AddNamed(cad, "TMyEllipse", Box(120, 250, 30, 20))->SetInfo(QStringLiteral("M"));
        cad.DeSelectedAllShapesByCode();
    }
    std::vector<TMyShape*> symbols;
};

TEST(ScreenPaintZoom, EstimatesHoldWhatEachTreePaintsAndScreenEqualsFreshAtEveryZoom)
{
    TZoomDrawing d;
    d.Screen(d.Whole());
    const auto estimates = [&d] {
        int n = 0;
        for (int i = 0; i < d.cad.GetShapesCount(); ++i)
            n += d.cad.PaintCache().IsEstimate(uint32_t(i));
        return n;
    };
    // Steps in, out, and jumps both ways; each starts from bounds measured at another zoom,
    // some exactly, some themselves estimated.
    for (const double zoom : {1.5, 0.5, 0.25, 1.0, 4.0, 8.0, 2.0, 0.75, 1.0}) {
        SCOPED_TRACE(zoom);
        d.cad.SetZoom(zoom);
        const double s = zoom;
        const TRect corner(0, 0, int(30 * s), int(30 * s));
        d.Screen(corner);
        EXPECT_GT(estimates(), 0) << "the zoom was followed by measuring the drawing";
        // Before anything else is painted: every estimate holds its tree.
        EXPECT_EQ(CheckInvariants(d.cad), QStringList());
        for (const TRect& r : {TRect(int(150 * s), 0, int(250 * s), int(140 * s)), TRect(0, int(190 * s), int(480 * s), int(300 * s)),
                               TRect(int(60 * s), int(60 * s), int(61 * s) + 1, int(300 * s)), corner}) {
            EXPECT_EQ(FirstDifference(d.Screen(r), d.Fresh(r)), "") << "area " << r.Left << "," << r.Top << " " << r.Right << "," << r.Bottom;
        }
        EXPECT_EQ(CheckInvariants(d.cad), QStringList());
    }
}

TEST(ScreenPaintZoom, AZoomStepMeasuresOnlyTheTreesItShows)
{
    TPaintDrawing d;
    std::vector<TTestPolygon*> cells;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const float x = 10 + 60 * float(c), y = 10 + 60 * float(r);
            cells.push_back(&d.Add(Box(x, y, 30, 30)));
        }
    QImage shown(d.cad.PixelWidth(), d.cad.PixelHeight(), QImage::Format_RGB32);
    {
        QPainter p(&shown);
        ASSERT_TRUE(d.cad.Paint(p, d.Whole()));
    }
    for (TTestPolygon* s : cells)
        s->Normalized = 0;
    d.cad.SetZoom(2);
    QImage zoomed(d.cad.PixelWidth(), d.cad.PixelHeight(), QImage::Format_RGB32);
    {
        QPainter p(&zoomed);
        ASSERT_TRUE(d.cad.Paint(p, TRect(0, 0, 50, 100)));   // through the first cell only, at 2x
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->Normalized, i == 0 ? 1 : 0) << i;
        EXPECT_EQ(d.cad.PaintCache().IsEstimate(uint32_t(cells[i]->ShapeNo)), i != 0) << i;
    }
    EXPECT_EQ(CheckInvariants(d.cad), QStringList());
    // A paint that holds the second cell's estimate whole draws it without measuring it.
    {
        QPainter p(&zoomed);
        ASSERT_TRUE(d.cad.Paint(p, TRect(100, 0, 260, 110)));
    }
    EXPECT_EQ(cells[1]->Normalized, 1);
    EXPECT_TRUE(d.cad.PaintCache().IsEstimate(uint32_t(cells[1]->ShapeNo)));
    EXPECT_EQ(cells[3]->Normalized, 0);
    EXPECT_EQ(CheckInvariants(d.cad), QStringList());
}

// A tree's caption point joins the box its estimate grows from only where the caption is
// written about it: a dimension line writes its label along the line, a hidden caption is
// not written. Measured at 800 % with that point just past the ticks or the pen, then shown
// whole at 150 % (which draws the tree without measuring it), the tree's estimate still
// holds what it paints, so a later partial paint through its edge does not pass it over.
TEST(ScreenPaintZoom, AnEstimateAfterZoomingOutHoldsTicksAndPenBesideAnUnwrittenCaptionPoint)
{
    const struct {
        const char* what;
        const char* cls;
        TArrMyPoint points;
        TMyPoint textPoint;
        bool hiddenCaption;
    } kCases[] = {
        {"dimension line", "TMyRuleLine", {{150.06f, 201.4f}, {140.71f, 126.53f}}, {136.34f, 382.91f}, false},
        {"hidden caption", "TMyRectangle", Box(100, 100, 40, 30), {99, 160}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TPaintDrawing d;
        TMyShape* s = AddNamed(d.cad, c.cls, c.points);
        s->TextOutPoint = c.textPoint;
        if (c.hiddenCaption) {
            s->Pen().SetWidth(9);
            s->SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
            s->SetInfo(QStringLiteral("X1"));
            s->SetCaptionShow(false);
        }
        d.cad.SetZoom(8);
        d.Screen(d.Whole());
        d.cad.SetZoom(1.5);
        d.Screen(d.Whole());
        EXPECT_TRUE(d.cad.PaintCache().IsEstimate(uint32_t(s->ShapeNo)));
        EXPECT_EQ(CheckInvariants(d.cad), QStringList());
    }
}

} // namespace
} // namespace tarvok::painting
