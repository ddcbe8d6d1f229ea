// One page of a PDF as a JPEG picture for a picture frame: an A4 plan of lines, circles and
// texts rendered at 300 dpi and written as a JPEG file, beside poppler-utils' pdftoppm
// doing the same from the command line, the floor this road is measured against.
#include "app/frame/pdf_doc.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarvok;

namespace {

// An installation plan's kind of page: a grid of wires, symbols and their labels.
QString WriteVectorA4(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter p(&writer);
    const int w = writer.width(), h = writer.height();
    p.setPen(QPen(Qt::black, 3));
    for (int i = 0; i < 60; ++i) {
        p.drawLine(0, i * h / 60, w, i * h / 60);
        p.drawLine(i * w / 60, 0, i * w / 60, h);
    }
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 6));
    for (int i = 0; i < 1500; ++i) {
        const int x = (i % 40) * w / 40 + 20, y = (i / 40) * h / 38 + 20;
        p.drawEllipse(x, y, 40, 40);
        p.drawRect(x + 50, y, 30, 40);
        p.drawText(x, y + 70, QStringLiteral("Q%1").arg(i));
    }
    return path;
}

} // namespace

static void BM_PdfPage_ToJpeg(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = WriteVectorA4(dir);
    for (auto _ : state) {
        TPdfDoc doc;
        const QString jpeg = doc.GetPageAsJpeg(pdf);
        if (jpeg.isEmpty()) {
            state.SkipWithError("no page made");
            break;
        }
        benchmark::DoNotOptimize(jpeg);
    }
}
BENCHMARK(BM_PdfPage_ToJpeg)->Arg(TPdfDoc::kDpi)->Unit(benchmark::kMillisecond);

static void BM_PdfPage_PdftoppmJpeg(benchmark::State& state)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) {
        state.SkipWithError("pdftoppm (poppler-utils) is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString pdf = WriteVectorA4(dir);
    const QString dpi = QString::number(state.range(0));
    for (auto _ : state) {
        QProcess run;
        run.start(tool, {QStringLiteral("-jpeg"), QStringLiteral("-r"), dpi, QStringLiteral("-f"), QStringLiteral("1"),
                         QStringLiteral("-l"), QStringLiteral("1"), pdf, dir.filePath(QStringLiteral("out"))});
        if (!run.waitForFinished(60000) || run.exitCode() != 0) {
            state.SkipWithError("pdftoppm failed");
            break;
        }
    }
}
BENCHMARK(BM_PdfPage_PdftoppmJpeg)->Arg(TPdfDoc::kDpi)->Unit(benchmark::kMillisecond);
