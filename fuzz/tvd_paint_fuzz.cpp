// Feeds arbitrary bytes to the drawing reader and paints what it kept, as a window does
// after opening a file: the whole view and a small window at 100 % and 1600 %, with the
// link-point marks, each shape's painted bounds, then the consistency check (which builds
// the route symbols). A load that fails keeps what was read whole, so that is painted too.
// Build with clang and -DTARVOK_BUILD_FUZZ=ON; seed a corpus and run as
//   TVD_FUZZ_SEEDS=corpus build-fuzz/fuzz/fuzz_tvd_paint_fuzz -runs=0
//   LSAN_OPTIONS=suppressions=fuzz/lsan_suppressions.txt \
//   build-fuzz/fuzz/fuzz_tvd_paint_fuzz -max_len=8192 -rss_limit_mb=2048 -timeout=30 corpus/
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "platform/gdi/image_canvas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvok;

namespace {
QGuiApplication* g_paintApp = nullptr;

// The damaged drawings kept beside the tests, as a start.
void copySeeds(const QString& dir)
{
    QDir().mkpath(dir);
    const QDir data(QStringLiteral(TARVOK_SOURCE_DIR "/tests/files/data"));
    for (const QString& name : data.entryList({QStringLiteral("*.tvd")}, QDir::Files))
        QFile::copy(data.filePath(name), dir + QLatin1Char('/') + name);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_paintApp = new QGuiApplication(*argc, *argv);
    if (const char* dir = std::getenv("TVD_FUZZ_SEEDS"))
        copySeeds(QString::fromLocal8Bit(dir));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TMyCAD cad;
    cad.SetPixelSize(320, 240);
    cad.LoadFromStream(bytes);
    for (const double zoom : {1.0, 16.0}) {
        cad.SetZoom(zoom);
        cad.NormalizeShapesBeforePaint();
        for (const TRect& r : {TRect(0, 0, 320, 240), TRect(3, 5, 40, 29)})
            cad.DrawOffscreen(r);
        if (const TImageCanvas* canvas = cad.MytmpBitmap())
            for (int i = 0; i < cad.GetShapesCount(); ++i) {
                const TRect b = cad.GetShapeByNo(i)->GetPaintedBounds(*canvas);
                if (!b.IsEmpty() && (b.Left > b.Right || b.Top > b.Bottom))
                    std::abort();
            }
    }
    const QStringList broken = CheckInvariants(cad);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "inconsistent after load and paint: %s\n", qPrintable(broken.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
