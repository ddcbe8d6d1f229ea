// The report's two costs on a drawing of many shapes: the page picture of an A3 sheet at
// the default preview scale, and the PDF export of that picture to memory; beside them the
// PDF writer alone storing a finished picture, the floor the export cannot go below.
#include "app/frame/report_form.h"
#include "engine/control/mycad.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

using namespace tarvok;

namespace {

void FillA3(TMyCAD& cad, int shapes)
{
    cad.SetPageStyle(TPageStyle::A3);
    cad.GridOperation().SetGridType(TGridType::gNone);
    for (int i = 0; i < shapes; ++i) {
        const float x = float(i % 100) * 11 + 5, y = float(i / 100) * 15 + 5;
        cad.AddShapeByCode(i % 2 ? TDrawTool::SpRectangle : TDrawTool::SpEllipse, QString(),
                           {{x, y}, {x + 8, y}, {x + 8, y + 10}, {x, y + 10}}, 0, QString());
    }
}

TReportForm A3Report(QImage picture)
{
    TReportForm report;
    report.PageView.PaperWidth = 297;
    report.PageView.PaperHeight = 420;
    report.PageView.PaperSize = 8;
    report.PageView.Landscape = false;
    report.Picture = std::move(picture);
    report.frxPDFExport.Creator = QStringLiteral("KELVARION");
    return report;
}

} // namespace

static void BM_Print_PreviewBitmap(benchmark::State& state)
{
    TMyCAD cad;
    FillA3(cad, int(state.range(0)));
    QImage page;
    for (auto _ : state) {
        cad.PrintPreview(cad.VisibleLayerFilter(), 5.0, page);
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_Print_PreviewBitmap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_Print_PdfExport(benchmark::State& state)
{
    TMyCAD cad;
    FillA3(cad, int(state.range(0)));
    for (auto _ : state) {
        QImage page;
        cad.PrintPreview(cad.VisibleLayerFilter(), 5.0, page);
        TReportForm report = A3Report(page);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        report.WritePdf(out);
        benchmark::DoNotOptimize(out.data().size());
    }
}
BENCHMARK(BM_Print_PdfExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_Print_PdfImageOnly(benchmark::State& state)
{
    TMyCAD cad;
    FillA3(cad, 10000);
    QImage page;
    cad.PrintPreview(cad.VisibleLayerFilter(), 5.0, page);
    TReportForm report = A3Report(page);
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        report.WritePdf(out);
        benchmark::DoNotOptimize(out.data().size());
    }
}
BENCHMARK(BM_Print_PdfImageOnly)->Unit(benchmark::kMillisecond);
