// DXF export and import beside libdxflib doing the same work in the same run: export of a
// drawing of mixed shapes to memory against dxflib's writer, and import of a generated R12
// file of lines, arcs, circles, texts and polylines on three layers against dxflib's reader
// into a counting adapter. Also the JPEG export of an A4 page of many shapes.
#include "engine/control/dxf/dxf_export.h"
#include "engine/control/dxf/dxf_import.h"
#include "engine/control/mycad.h"
#include "engine/shapes/arc.h"
#include "plan_drawing.h"
#include "platform/gdi/image_canvas.h"
#include "r12_file.h"

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sstream>

using namespace tarvok;

namespace {

TMyShape* add(TMyCAD& cad, const char* cls, std::vector<TMyPoint> points)
{
    std::unique_ptr<TMyShape> s = cad.CreateShapeByClassName(QString::fromLatin1(cls), &cad);
    s->ThePoints = std::move(points);
    s->CenterPoint = s->ComputeCenterPoint(4);
    s->ShapeId = cad.NextShapeId;
    TMyShape* raw = s.get();
    cad.AddShape(std::move(s), false, false);
    return raw;
}

// n shapes in turn: line, rectangle, arc, circle, text, on an A3 page.
void FillMixed(TMyCAD& cad, int64_t n)
{
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    cad.SetPageStyle(TPageStyle::A3);
    uint32_t v = 7;
    for (int64_t i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        const float x = float(v % 1000), y = float((v >> 11) % 1400);
        switch (i % 5) {
        case 0: add(cad, "TMyLine", {{x, y}, {x + 30, y + 7}}); break;
        case 1: add(cad, "TMyRectangle", {{x, y}, {x + 20, y}, {x + 20, y + 10}, {x, y + 10}}); break;
        case 2:
            static_cast<TMyElliArc*>(add(cad, "TMyElliArc", {{x, y}, {x + 10, y - 10}, {x + 20, y}}))
                ->SetArcMode(TArcMode::amCircle);
            break;
        case 3: add(cad, "TMyEllipse", {{x, y}, {x + 12, y}, {x + 12, y + 12}, {x, y + 12}}); break;
        default: add(cad, "TMyText", {{x, y}, {x + 40, y}, {x + 40, y + 12}, {x, y + 12}})->SetInfo(QStringLiteral("Q%1").arg(i)); break;
        }
    }
}

void BM_Dxf_Export(benchmark::State& state)
{
    TMyCAD cad;
    FillMixed(cad, state.range(0));
    int64_t bytes = 0;
    for (auto _ : state) {
        const TDxfExportResult r = BuildDxf(cad, false);
        bytes += r.Bytes.size();
        benchmark::DoNotOptimize(r.Bytes.constData());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Dxf_Export)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The installation plan of the window benchmarks (a page of about 4,500 pixels a side), its
// symbols' arcs drawn as elliptic arcs, so that every cell writes a curve polyline: how long
// the export takes and how large the file is.
void BM_Dxf_ExportPlan(benchmark::State& state)
{
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    BuildPlanDrawing(cad, int(state.range(0)));
    for (const auto& s : cad.MyShapes())
        if (auto* arc = dynamic_cast<TMyElliArc*>(s.get()))
            arc->SetArcMode(TArcMode::amEllipse);
    const QByteArray once = BuildDxf(cad, false).Bytes;
    state.counters["file_bytes"] = double(once.size());
    state.counters["vertices"] = double(once.count("\r\nVERTEX\r\n"));
    for (auto _ : state) {
        const TDxfExportResult r = BuildDxf(cad, false);
        benchmark::DoNotOptimize(r.Bytes.constData());
    }
}
BENCHMARK(BM_Dxf_ExportPlan)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same entities (a rectangle as a closed polyline of 4 vertices) through dxflib's writer.
void BM_Dxf_DxflibWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("out.dxf").toStdString();
    const int64_t n = state.range(0);
    int64_t bytes = 0;
    for (auto _ : state) {
        DL_Dxf dxf;
        DL_WriterA* dw = dxf.out(path.c_str(), DL_Codes::AC1009);
        dxf.writeHeader(*dw);
        dw->sectionEnd();
        dw->sectionEntities();
        const DL_Attributes attr("0", 256, -1, "BYLAYER", 1.0);
        uint32_t v = 7;
        for (int64_t i = 0; i < n; ++i) {
            v = v * 1103515245u + 12345u;
            const double x = (v % 1000) / 3.78, y = ((v >> 11) % 1400) / 3.78;
            switch (i % 5) {
            case 0: dxf.writeLine(*dw, DL_LineData(x, y, 0, x + 8, y + 2, 0), attr); break;
            case 1:
                dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), attr);
                for (int k = 0; k < 4; ++k)
                    dxf.writeVertex(*dw, DL_VertexData(x + (k == 1 || k == 2) * 5, y + (k >= 2) * 3, 0));
                dxf.writePolylineEnd(*dw);
                break;
            case 2: dxf.writeArc(*dw, DL_ArcData(x, y, 0, 2.6, 0, 180), attr); break;
            case 3: dxf.writeCircle(*dw, DL_CircleData(x, y, 0, 1.6), attr); break;
            default:
                dxf.writeText(*dw, DL_TextData(x, y, 0, x, y, 0, 2.1, 1, 0, 0, 0, "Q" + std::to_string(i), "STANDARD", 0),
                              attr);
                break;
            }
        }
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
        delete dw;
        bytes += QFileInfo(QString::fromStdString(path)).size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Dxf_DxflibWrite)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Imports the file into a fresh drawing each iteration; only the import is timed.
void TimeImports(benchmark::State& state, const QByteArray& file, bool a4Page)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto cad = std::make_unique<TMyCAD>();
        cad->NewLayer(QStringLiteral("Warstwa 1"), true);
        if (a4Page)
            cad->SetPageStyle(TPageStyle::A4);
        cad->SetUndoRedoSize(0);
        state.ResumeTiming();
        TDXF2DImport import(file, cad.get());
        if (!import.ReadDXF())
            state.SkipWithError(qPrintable(import.Error()));
        benchmark::DoNotOptimize(cad->GetShapesCount());
        state.PauseTiming();
        cad.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

void BM_Dxf_Import(benchmark::State& state)
{
    TimeImports(state, MakeR12(state.range(0)), true);
}
BENCHMARK(BM_Dxf_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A LAYER table of n layers (only the first ones fit in a drawing) and the given number of
// lines, each on one of them in turn: 100,000 layers read within a second, and the time
// grows with the file.
QByteArray MakeManyLayers(int64_t n, int64_t lines)
{
    QByteArray out = "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n";
    for (int64_t i = 0; i < n; ++i)
        out += "0\r\nLAYER\r\n2\r\nWarstwa " + QByteArray::number(i) + "\r\n70\r\n0\r\n62\r\n7\r\n6\r\nCONTINUOUS\r\n";
    out += "0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (int64_t i = 0; i < lines; ++i)
        out += "0\r\nLINE\r\n8\r\nWarstwa " + QByteArray::number(i % n) + "\r\n10\r\n" + QByteArray::number(i % 1000) +
            "\r\n20\r\n0\r\n11\r\n" + QByteArray::number(i % 1000 + 3) + "\r\n21\r\n5\r\n";
    return out + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

void BM_Dxf_ImportManyLayers(benchmark::State& state)
{
    const QByteArray file = MakeManyLayers(state.range(0), state.range(1));
    TimeImports(state, file, false);
    state.counters["MB"] = double(file.size()) / 1e6;
}
BENCHMARK(BM_Dxf_ImportManyLayers)
    ->Args({5000, 1000})
    ->Args({100000, 1000})
    ->Args({20000, 200000})
    ->Unit(benchmark::kMillisecond);

class TCounting : public DL_CreationAdapter {
public:
    int64_t n = 0;
    void addLine(const DL_LineData&) override { ++n; }
    void addArc(const DL_ArcData&) override { ++n; }
    void addCircle(const DL_CircleData&) override { ++n; }
    void addText(const DL_TextData&) override { ++n; }
    void addPolyline(const DL_PolylineData&) override { ++n; }
    void addVertex(const DL_VertexData&) override { ++n; }
};

void BM_Dxf_DxflibRead(benchmark::State& state)
{
    if (SkipUnasked(state))
        return;
    const std::string file = MakeR12(state.range(0)).toStdString();
    for (auto _ : state) {
        std::istringstream in(file);
        TCounting c;
        DL_Dxf dxf;
        dxf.in(in, &c);
        benchmark::DoNotOptimize(c.n);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
// Beside BM_Window_ImportDxf at the same sizes (1,000,000 when the filter names it).
BENCHMARK(BM_Dxf_DxflibRead)->Apply(ManySizes)->Unit(benchmark::kMillisecond);

void BM_Export_Jpeg(benchmark::State& state)
{
    TMyCAD cad;
    FillMixed(cad, state.range(0));
    cad.SetPageStyle(TPageStyle::A4);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("a.jpg");
    for (auto _ : state)
        if (!cad.SaveToJpg(path, 80, false))
            state.SkipWithError("export failed");
}
BENCHMARK(BM_Export_Jpeg)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
