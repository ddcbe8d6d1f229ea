// Pictures at their limits: a turned picture stretched far past any screen, of which only the
// window's part is computed, and run-length bitmaps whose streams do not back the size their
// header declares, which are refused before their pixels are made. Both must cost what the
// window or the stream holds, not what the header or the stretch claims; the fresh pages each
// takes are counted beside the time.
#include "page_faults.h"

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/bitmap_rotate.h"
#include "platform/gdi/picture_reader.h"

#include <QByteArray>
#include <QRect>
#include <benchmark/benchmark.h>

#include <cmath>

namespace tarvok {
namespace {

QByteArray LittleEndian32(uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// An 8-bit or 4-bit run-length BMP of the size given, with a 16-colour table and the rows.
QByteArray RunLengthBmp(int w, int h, int bits, const QByteArray& rows)
{
    QByteArray info = LittleEndian32(40) + LittleEndian32(uint32_t(w)) + LittleEndian32(uint32_t(h));
    info += QByteArray("\x01\x00", 2);
    info += char(bits);
    info += '\0';
    info += LittleEndian32(bits == 8 ? 1 : 2) + LittleEndian32(uint32_t(rows.size())) + LittleEndian32(2835) +
        LittleEndian32(2835) + LittleEndian32(16) + LittleEndian32(0);
    info += QByteArray(16 * 4, '\x40');
    const int off = 14 + int(info.size());
    return QByteArray("BM") + LittleEndian32(uint32_t(off + rows.size())) + LittleEndian32(0) +
        LittleEndian32(uint32_t(off)) + info + rows;
}

// Argument: the turned picture's width, in thousands of pixels (its height is 3/5 of it).
void BM_Bitmap_RotatePartAtHighZoom(benchmark::State& state)
{
    TBitmap24 src;
    src.SetSize(50, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x) {
            uint8_t* p = src.ScanLine(y) + 3 * x;
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7;
        }
    const int W = int(state.range(0)) * 1000, H = W / 5 * 3;
    const double angle = 0.3;
    const QSize size = RotatedBitmapSize(W, H, angle);
    const QRect device(size.width() / 2 - 400, size.height() / 2 - 300, 800, 600);
    TPageFaults faults;
    for (auto _ : state) {
        faults.Start();
        QPoint origin;
        benchmark::DoNotOptimize(RotateBitmapPart(src, W, H, angle, 0, 0, device, &origin));
        faults.Stop();
    }
    faults.Report(state);
}
BENCHMARK(BM_Bitmap_RotatePartAtHighZoom)->Arg(8)->Arg(80)->Arg(800)->Unit(benchmark::kMillisecond);

// Argument: the declared width (the height is half of it); the stream holds only an end of
// line per row, so the picture is refused.
void BM_Bitmap_RefuseHollowRunLengthStream(benchmark::State& state)
{
    const int w = int(state.range(0)), h = w / 2;
    QByteArray rows;
    for (int y = 0; y < h; ++y)
        rows += QByteArray("\0\0", 2);
    const QByteArray file = RunLengthBmp(w, h, 8, rows);
    TPageFaults faults;
    for (auto _ : state) {
        faults.Start();
        const TPictureResult r = ReadPicture(file);
        faults.Stop();
        if (r.Ok) {
            state.SkipWithError("the hollow stream was read");
            return;
        }
    }
    faults.Report(state);
}
BENCHMARK(BM_Bitmap_RefuseHollowRunLengthStream)->Arg(8192)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
