// A direct print of an A4 sheet of many shapes (filled rectangles, ellipses, lines and a
// text in every twentieth place) on a printer that writes PDF: the time of one print run,
// and the size of the file the printer wrote as the counter pdf_bytes.
#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"
#include "platform/sys/printer_device.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarvok;

namespace {

void FillA4(TMyCAD& cad, int shapes)
{
    cad.SetPageStyle(TPageStyle::A4);
    cad.GridOperation().SetGridType(TGridType::gNone);
    const int columns = 100;
    const int rows = (shapes + columns - 1) / columns;
    // The sheet's inside, 20 units in from each edge, shared out among the shapes.
    const float cw = (cad.PixelWidth() - 40.0f) / columns, ch = (cad.PixelHeight() - 40.0f) / float(rows);
    for (int i = 0; i < shapes; ++i) {
        const float x = 20 + float(i % columns) * cw, y = 20 + float(i / columns) * ch;
        const float r = x + cw * 0.8f, b = y + ch * 0.8f;
        if (i % 20 == 19) {
            auto* text = static_cast<TMyText*>(cad.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
            text->ThePoints = {{x, y}, {r, b}};
            text->CenterPoint = text->ComputeCenterPoint(2);
            text->SetLines({QStringLiteral("Ł%1").arg(i)});
            continue;
        }
        const TDrawTool tool = i % 3 == 0 ? TDrawTool::SpRectangle : i % 3 == 1 ? TDrawTool::SpEllipse : TDrawTool::SpLine;
        const std::vector<TMyPoint> pts = tool == TDrawTool::SpLine ? std::vector<TMyPoint>{{x, y}, {r, b}}
                                                                    : std::vector<TMyPoint>{{x, y}, {r, y}, {r, b}, {x, b}};
        const int id = cad.AddShapeByCode(tool, QString(), pts, 0, QString());
        if (TMyShape* s = cad.GetShapeByNo(cad.GetShapeNoById(id)); s && tool != TDrawTool::SpLine) {
            s->Brush().SetStyle(TBrushStyle::bsSolid);
            s->Brush().SetColor(i % 2 ? clYellow : clAqua);
        }
    }
}

} // namespace

static void BM_Print_DirectToPdfPrinter(benchmark::State& state)
{
    TMyCAD cad;
    FillA4(cad, int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        TQtPrinterDevice device(printer);
        if (!cad.Print(cad.VisibleLayerFilter(), 1.0, device))
            state.SkipWithError(cad.LastError().toStdString().c_str());
    }
    state.counters["pdf_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_Print_DirectToPdfPrinter)->Arg(10000)->Unit(benchmark::kMillisecond);
