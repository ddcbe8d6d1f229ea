// Painting of the drawing control and clicking on it.
// - The grid of a whole page, and a drawing of many small filled polygons with information
//   texts repainted whole and through small areas: a dirty-area repaint must cost what the
//   shapes it reaches cost, plus a cheap bounds test of the rest.
// - A busy drawing of 10,000 lines, polylines, rectangles and ellipses with pens, fills and
//   some gradients over a 1920 x 1080 view: its full repaint beside the same primitives
//   drawn by bare QPainter calls into the same kind of image, a 100 x 100 repaint, and a
//   click that finds the topmost shape under the mouse.
#include "engine/control/mycad.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/rectangles.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"
#include "platform/gdi/rounding.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <random>

using namespace tarvok;

namespace {

// A filled polygon drawn as the filled shape classes draw theirs.
class TBenchPolygon : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TBenchPolygon"); }
    void Draw(TCanvas& c) override
    {
        SetCanvasStyle(c);
        TArrPoint pts;
        pts.reserve(ThePoints.size());
        for (int i = 0; i < GetPointsCount(); ++i)
            pts.push_back(MyPointToPoint(GetPointInZoom(i)));
        PowerDrawShape(c, pts, int(pts.size()), true);
        DrawInfoText(c);
    }
};

// n triangles spread over an A3 page, every fourth with a designation below it.
void Fill(TMyCAD& cad, int64_t n)
{
    cad.SetPageStyle(TPageStyle::A3);
    uint32_t v = 1;
    for (int64_t i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        const float x = float(v % 1050), y = float((v >> 11) % 1500);
        auto s = std::make_unique<TBenchPolygon>(&cad);
        s->ThePoints = {{x, y}, {x + 12 + float(v % 20), y + 3}, {x + 5, y + 14 + float((v >> 5) % 10)}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        s->Brush().SetColor(clYellow);
        if (i % 4 == 0) {
            s->SetInfo(QStringLiteral("Q%1").arg(i));
            s->TextOutPoint = {x + 8, y + 30};
        }
        s->ShapeId = cad.NextShapeId;
        cad.AddShape(std::move(s), false, false);
    }
}

void BM_Paint_Grid(benchmark::State& state)
{
    TMyCAD cad;
    cad.SetPageStyle(TPageStyle::A4);
    cad.GridOperation().SetGridType(state.range(0) == 0 ? TGridType::gLine : TGridType::gPixel);
    const TRect page(0, 0, cad.PixelWidth(), cad.PixelHeight());
    for (auto _ : state)
        cad.DrawOffscreen(page);
}
BENCHMARK(BM_Paint_Grid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Paint_FullPolygons(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    const TRect page(0, 0, cad.PixelWidth(), cad.PixelHeight());
    for (auto _ : state)
        cad.DrawOffscreen(page);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Paint_FullPolygons)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Paint_DirtyRectPolygons(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    for (auto _ : state)
        cad.DrawOffscreen(TRect(400, 500, 500, 580));
    state.counters["drawn"] = double(cad.WillDrawShapesNo().size());
}
BENCHMARK(BM_Paint_DirtyRectPolygons)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// An area no shape reaches: what choosing the shapes costs.
void BM_Paint_DirtyRectNothing(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    for (auto _ : state)
        cad.DrawOffscreen(TRect(1100, 0, 1120, 20));
}
BENCHMARK(BM_Paint_DirtyRectNothing)->Arg(10000)->Unit(benchmark::kMillisecond);

// The painted bounds of every shape, as the cull test computes them.
void BM_Paint_BoundsOnly(benchmark::State& state)
{
    TMyCAD cad;
    Fill(cad, state.range(0));
    TImageCanvas c(10, 10);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& s : cad.MyShapes())
            sum += cad.GetShapeTreePaintedBounds(*s, c).Left;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Paint_BoundsOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- the busy view ----

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

const TColor kColours[] = {clBlack, clRed, clBlue, clGreen, clNavy, clMaroon, clPurple, clTeal};

// The same drawing on every run: kinds in turn, random places and sizes, a fifth of the
// closed shapes filled, one in twenty with a gradient, pens of width 1 to 3.
std::unique_ptr<TMyCAD> buildDrawing(int n)
{
    auto cad = std::make_unique<TMyCAD>();
    cad->NewLayer(QStringLiteral("Warstwa 1"), true);
    cad->SetPixelSize(kViewWidth, kViewHeight);
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> x(0, kViewWidth - 1), y(0, kViewHeight - 1), size(8, 90);
    std::uniform_int_distribution<int> pick(0, 99);
    static const char* const kinds[] = {"TMyLine", "TMyPolyLine", "TMyRectangle", "TMyEllipse"};
    for (int i = 0; i < n; ++i) {
        TMyShape* s = cad->CreateAddShapeByName(QString::fromLatin1(kinds[i % 4]), nullptr);
        const float x0 = x(rng), y0 = y(rng), w = size(rng), h = size(rng);
        switch (i % 4) {
        case 0: s->ThePoints = {{x0, y0}, {x0 + w, y0 + h - 45}}; break;
        case 1: s->ThePoints = {{x0, y0}, {x0 + w, y0}, {x0 + w / 2, y0 + h}, {x0 + w, y0 + h}}; break;
        default: s->ThePoints = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}; break;
        }
        s->CenterPoint = s->ComputeCenterPoint(4);
        s->Pen().SetColor(kColours[pick(rng) % 8]);
        s->Pen().SetWidth(1 + pick(rng) % 3);
        const int fill = pick(rng);
        if (i % 4 >= 2 && fill < 20) {
            s->Brush().SetStyle(TBrushStyle::bsSolid);
            s->Brush().SetColor(kColours[fill % 8]);
        } else {
            s->Brush().SetStyle(TBrushStyle::bsClear);
        }
        if (i % 4 >= 2 && fill >= 95) {
            s->SetColorBegin(clYellow);
            s->SetColorEnd(clBlue);
            s->SetGradientStyle(TGradientStyle::gsLinearH);
        }
    }
    return cad;
}

// The topmost visible shape under the point, as a click finds it: from the top of the
// z-order down, each shape's own test (which starts with its box).
TMyShape* topmostAt(const TMyCAD& cad, TCanvas& canvas, TPoint p)
{
    const TShapeList& shapes = cad.MyShapes();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        TMyShape* s = it->get();
        if (s->ParentShapeNo < 0 && s->Visible() && s->IsClickedMe(canvas, p))
            return s;
    }
    return nullptr;
}

void BM_HitTest_Click(benchmark::State& state)
{
    const auto cad = buildDrawing(int(state.range(0)));
    TRecordingCanvas canvas;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, kViewWidth - 1), y(0, kViewHeight - 1);
    std::vector<TPoint> clicks(1024);
    for (TPoint& p : clicks)
        p = {x(rng), y(rng)};
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        TMyShape* s = topmostAt(*cad, canvas, clicks[i++ % clicks.size()]);
        hits += s != nullptr;
        benchmark::DoNotOptimize(s);
    }
    state.counters["hit_share"] = double(hits) / double(std::max<size_t>(i, 1));
}
BENCHMARK(BM_HitTest_Click)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A click on empty paper: every shape is asked, none is hit.
void BM_HitTest_Miss(benchmark::State& state)
{
    const auto cad = buildDrawing(int(state.range(0)));
    TRecordingCanvas canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(topmostAt(*cad, canvas, {-200, -200}));
}
BENCHMARK(BM_HitTest_Miss)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Paint_Full(benchmark::State& state)
{
    const auto cad = buildDrawing(int(state.range(0)));
    const TRect view(0, 0, kViewWidth, kViewHeight);
    for (auto _ : state) {
        cad->NormalizeShapesBeforePaint();
        cad->DrawOffscreen(view);
        benchmark::DoNotOptimize(cad->MytmpBitmap());
    }
    state.counters["shapes_drawn"] = double(cad->WillDrawShapesNo().size());
}
BENCHMARK(BM_Paint_Full)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Paint_DirtyRect(benchmark::State& state)
{
    const auto cad = buildDrawing(int(state.range(0)));
    const TRect dirty(900, 500, 1000, 600);
    for (auto _ : state) {
        cad->NormalizeShapesBeforePaint();
        cad->DrawOffscreen(dirty);
        benchmark::DoNotOptimize(cad->MytmpBitmap());
    }
    state.counters["shapes_drawn"] = double(cad->WillDrawShapesNo().size());
}
BENCHMARK(BM_Paint_DirtyRect)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same figures as bare QPainter calls: the shapes' pixel points, pens, fills and the
// gradient images clipped to their outlines, into an image of the same format.
struct TBareFigure {
    enum Kind { Segments, Closed } kind;
    QPolygon points;
    QPen pen;
    bool filled = false;
    QColor fill;
    const TBitmap24* gradient = nullptr;
    QRect gradientRect;
};

std::vector<TBareFigure> bareFigures(const TMyCAD& cad)
{
    std::vector<TBareFigure> out;
    for (const auto& owned : cad.MyShapes()) {
        const TMyShape& s = *owned;
        TBareFigure f;
        f.pen = QPen(ToQColor(s.Pen().Color()), s.Pen().Width() <= 1 ? 0 : s.Pen().Width());
        // The drawing's geometric pens: round joins and round ends.
        f.pen.setCapStyle(Qt::RoundCap);
        f.pen.setJoinStyle(Qt::RoundJoin);
        if (const auto* e = dynamic_cast<const TMyEllipse*>(&s)) {
            f.kind = TBareFigure::Closed;
            for (const TPoint& p : e->OutlinePixels())
                f.points << QPoint(p.X, p.Y);
        } else if (dynamic_cast<const TMyRectangle*>(&s)) {
            f.kind = TBareFigure::Closed;
            for (const TMyPoint& p : s.ThePoints)
                f.points << QPoint(Round(p.X), Round(p.Y));
        } else {
            f.kind = TBareFigure::Segments;
            for (const TMyPoint& p : s.ThePoints)
                f.points << QPoint(Round(p.X), Round(p.Y));
        }
        if (f.kind == TBareFigure::Closed) {
            f.filled = s.Brush().Style() == TBrushStyle::bsSolid;
            f.fill = ToQColor(s.Brush().Color());
            if (s.GradientStyle() != TGradientStyle::gsNone) {
                f.gradient = &s.GradBmp;
                f.gradientRect = f.points.boundingRect();
            }
        }
        out.push_back(std::move(f));
    }
    return out;
}

void BM_Paint_BareQPainter(benchmark::State& state)
{
    const auto cad = buildDrawing(int(state.range(0)));
    const std::vector<TBareFigure> figures = bareFigures(*cad);
    for (auto _ : state) {
        QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const TBareFigure& f : figures) {
            if (f.kind == TBareFigure::Segments) {
                // Lines are drawn segment by segment, each with its own ends.
                p.setPen(f.pen);
                for (qsizetype i = 1; i < f.points.size(); ++i)
                    p.drawLine(f.points[i - 1], f.points[i]);
                continue;
            }
            if (f.gradient) {
                QPainterPath clip;
                clip.addPolygon(QPolygonF(f.points));
                p.save();
                p.setClipPath(clip);
                p.drawImage(f.gradientRect, f.gradient->Image());
                p.restore();
            }
            p.setPen(f.pen);
            p.setBrush(f.filled ? QBrush(f.fill) : QBrush(Qt::NoBrush));
            p.drawPolygon(f.points);
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Paint_BareQPainter)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
