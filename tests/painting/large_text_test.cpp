// Text of any size costs what the window shows of it: a caption in the largest size the
// font dialog offers, at the largest zoom, repaints in little fresh memory, as a small one
// does; a library or a drawing whose caption has a huge font (damage) draws with the memory
// of an ordinary one. Memory is counted as the fresh pages a paint takes, which no load of
// the machine changes; the times of a small and a large caption side by side are
// BM_Paint_LargeCaption's.
#include "painting_fixture.h"

#include "engine/control/library/symbol_library.h"
#include "engine/shapes/text_box.h"

#include "common/fresh_memory.h"

#include <QTemporaryDir>

#include <climits>

namespace tarvok::painting {
namespace {

using testing::FreshMegabytes;

TMyText& AddCaption(TMyCAD& cad, int points)
{
    auto& text = static_cast<TMyText&>(*cad.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
    text.ThePoints = {{40, 40}, {700, 40}, {700, 400}, {40, 400}};
    text.CenterPoint = text.ComputeCenterPoint(4);
    text.SetLines({QStringLiteral("Rozdzielnica RG")});
    text.Font().SetName(QStringLiteral("Arial"));
    text.Font().SetSize(points);
    text.SetAngle(0.3f);
    return text;
}

// A screen-sized window over the middle of what the caption paints at zoom 16, and one cut
// through it.
std::vector<TRect> WindowsOver(TPaintDrawing& d, const TMyText& text)
{
    d.cad.SetZoom(16);
    d.cad.NormalizeShapesBeforePaint();
    d.cad.DrawOffscreen(TRect(0, 0, 8, 8));
    const TRect b = text.GetPaintedBounds(*d.cad.MytmpBitmap());
    const int cx = b.Left + b.Width() / 2, cy = b.Top + b.Height() / 2;
    return {TRect(cx - 800, cy - 500, cx + 800, cy + 500), TRect(cx - 300, cy - 7, cx + 450, cy + 200)};
}

TEST(LargeText, TheLargestCaptionAtTheLargestZoomRepaintsLikeASmallOne)
{
    TPaintDrawing large;
    const std::vector<TRect> largeWindows = WindowsOver(large, AddCaption(large.cad, 512));
    for (size_t i = 0; i < largeWindows.size(); ++i) {
        EXPECT_LT(FreshMegabytes([&] { large.cad.DrawOffscreen(largeWindows[i]); }), 50) << i;
        // The window does show the caption's glyphs.
        const QImage shown = large.cad.MytmpBitmap()->Image();
        int glyphPixels = 0;
        for (int y = 0; y < shown.height(); y += 4)
            for (int x = 0; x < shown.width(); x += 4)
                glyphPixels += (shown.pixel(x, y) & 0xFFFFFF) != (shown.pixel(0, 0) & 0xFFFFFF);
        EXPECT_GT(glyphPixels, 100) << i;
    }
}

TEST(LargeText, AHugeFontInALibraryOrADrawingPaintsWithOrdinaryMemory)
{
    TPaintDrawing d;
    TMyText& text = AddCaption(d.cad, 12);
    text.Font().SetHeight(INT32_MIN);   // what a damaged record can hold
    text.SetInfo(QStringLiteral("Q1"));
    text.Font().SetSize(INT32_MAX);
    d.cad.NormalizeShapesBeforePaint();
    for (const TRect& r : {d.Whole(), TRect(100, 100, 132, 132)})
        EXPECT_LT(FreshMegabytes([&] { d.cad.DrawOffscreen(r); }), 50) << r.Width();

    TLibManager lib;
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Napis"), {&text}, {}, 700, 400));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("napis.lib"));
    ASSERT_TRUE(lib.SaveToFile(path));
    TLibManager read;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(read.LoadFromBytes(f.readAll(), path));
    TBitmap24 icon;
    EXPECT_LT(FreshMegabytes([&] { EXPECT_TRUE(read.GetCmbShapeImage(QStringLiteral("Napis"), icon, clWhite, 32)); }), 50);
}

} // namespace
} // namespace tarvok::painting
