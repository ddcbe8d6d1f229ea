// Painting text boxes and pictures with the installed fonts: a drawing of 10,000 labels must
// repaint quickly, also when their lines are wrapped (each cut measures growing prefixes).
#include "engine/shapes/picture.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"

#include <QPainter>
#include <QtMath>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace tarvok {
namespace {

// The generator starts from the same value in each call, so plain, wrapped and bare QPainter runs
// get the same labels in the same places.
std::vector<std::unique_ptr<TMyShape>> Labels(int64_t n, bool wrap)
{
    std::vector<std::unique_ptr<TMyShape>> out;
    uint32_t v = 7;
    for (int64_t i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        // x is at most 1499 and y at most 949, so an unturned box of 100 by 40 ends by 1599 and
        // 989, inside the 1600 by 1000 image.
        const float x = float(v % 1500), y = float((v >> 12) % 950);
        auto t = std::make_unique<TMyText>(nullptr);
        t->ThePoints = {{x, y}, {x + 100, y}, {x + 100, y + 40}, {x, y + 40}};
        // Computed from the four corners, so it has to come after ThePoints is set.
        t->CenterPoint = t->ComputeCenterPoint(4);
        t->Font().SetName(QStringLiteral("Arial"));
        t->SetLines({QStringLiteral("Rozdzielnica główna RG-%1").arg(i), QStringLiteral("Obwód oświetlenia")});
        t->SetWordWrap(wrap);
        // Every third label has a border and every fourth is turned, so one in twelve has both.
        t->SetIsBorder(i % 3 == 0);
        if (i % 4 == 0)
            t->SetAngle(0.3f);
        out.push_back(std::move(t));
    }
    return out;
}

// Labels and canvas are made once, ahead of the loop, which leaves the drawing alone in the time.
// The canvas is not cleared between passes; each paints over the last.
void Paint(benchmark::State& state, bool wrap)
{
    const auto shapes = Labels(state.range(0), wrap);
    TImageCanvas c(1600, 1000);
    for (auto _ : state) {
        for (const auto& s : shapes)
            s->Draw(c);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Text_DrawLabels(benchmark::State& state) { Paint(state, false); }
BENCHMARK(BM_Text_DrawLabels)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same labels drawn by plain QPainter: frame, turn and two lines of text each.
void BM_Text_DrawLabelsBareQPainter(benchmark::State& state)
{
    const auto shapes = Labels(state.range(0), false);
    QImage image(1600, 1000, QImage::Format_RGB32);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    for (auto _ : state) {
        // One painter serves a whole pass, so its set-up is spread over all the labels.
        QPainter p(&image);
        p.setFont(font);
        for (const auto& owned : shapes) {
            // The cast holds because Labels creates nothing but TMyText.
            const auto& t = static_cast<const TMyText&>(*owned);
            const TMyPoint a = t.ThePoints[0];
            // Without save and restore each label's shift and turn would add to those of the
            // labels before it.
            p.save();
            // With the origin at the label's first corner, frame and text can both use the box 0,
            // 0, 100, 40, and the turn is about that corner.
            p.translate(a.X, a.Y);
            // The shape keeps its angle in radians while QPainter wants degrees: 0.3 becomes about
            // 17.2.
            if (t.Angle() != 0)
                p.rotate(qRadiansToDegrees(double(t.Angle())));
            if (t.IsBorder())
                p.drawRect(0, 0, 100, 40);
            // The lines are joined with a newline and drawn in one call; no wrap flag is given, so
            // this compares with the unwrapped labels only.
            p.drawText(QRectF(0, 0, 100, 40), Qt::AlignCenter, t.Lines().join(QLatin1Char('\n')));
            p.restore();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Text_DrawLabelsBareQPainter)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Text_DrawWrappedLabels(benchmark::State& state) { Paint(state, true); }
BENCHMARK(BM_Text_DrawWrappedLabels)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Picture_DrawTurned(benchmark::State& state)
{
    TBitmap24 picture;
    picture.SetSize(64, 48);
    picture.Fill(0x336699);
    std::vector<std::unique_ptr<TMyImage>> shapes;
    uint32_t v = 11;
    for (int64_t i = 0; i < state.range(0); ++i) {
        v = v * 1103515245u + 12345u;
        auto p = std::make_unique<TMyImage>(nullptr);
        p->ThePoints = {{float(v % 1500), float((v >> 12) % 950)}};
        p->SetBitmap(picture);
        // Transparency alternates and the angle steps through 0, 0.2 up to 1.2, so the mix repeats
        // every 14 pictures and one in seven is not turned.
        p->SetTransparent(i % 2 == 0);
        p->SetAngle(float(i % 7) * 0.2f);
        shapes.push_back(std::move(p));
    }
    TImageCanvas c(1600, 1000);
    for (auto _ : state) {
        for (const auto& s : shapes)
            s->Draw(c);
    }
    // Counted in pictures, so the rate reads as pictures drawn per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Picture_DrawTurned)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvok
