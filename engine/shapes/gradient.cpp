/*
 * Makes gradient pictures of a fixed size for each style. A table row gives the size and a formula
 * that turns a pixel position into an index from 0 to 255; a ramp of 256 colours turns that index
 * into a colour. Filling joins the two, and a shared store keeps finished pictures by colours,
 * style and mirroring. GeneratorOf is the gate for every use of the table, so a style without a
 * gradient ends in an empty size, an index of -1 or no picture.
 */
#include "engine/shapes/gradient.h"

#include "platform/gdi/bitmap_rotate.h"
#include "platform/gdi/rounding.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

namespace tarvok {

namespace {

// Distance from the middle of a 362-pixel side: the two middle cells (180 and 181) are 0.
inline int MidDist(int t)
{
    return t <= 180 ? 180 - t : t - 181;
}

inline int Radial(int dx, int dy)
{
    // A corner 180 by 180 away measures 254.56 and rounds to 255, so a side of 181 cells just
    // spans the ramp.
    return Round(std::sqrt(double(dx) * dx + double(dy) * dy));
}

using TEntry = int (*)(int x, int y);

// Entry must stay within 0 to 255 for every x below W and y below H, because filling narrows it to
// a byte, where 256 would wrap to 0. A null Entry marks a style without a gradient. Rows are found
// by the style's number, so their order must match the enumeration.
struct TGenerator {
    int W, H;
    TEntry Entry;
};

// One row per style, in the enumeration's order.
const TGenerator kGenerators[kGradientStyleCount] = {
    { 362, 362, [](int x, int y) { return Radial(MidDist(x), 180 - y); } },         // gsRadialC
    { 362, 181, [](int x, int y) { return Radial(MidDist(x), y); } },               // gsRadialT
    { 362, 181, [](int x, int y) { return Radial(MidDist(x), 180 - y); } },         // gsRadialB
    { 181, 362, [](int x, int y) { return Radial(x, MidDist(y)); } },               // gsRadialL
    { 181, 362, [](int x, int y) { return Radial(180 - x, MidDist(y)); } },         // gsRadialR
    { 181, 181, [](int x, int y) { return Radial(x, y); } },                        // gsRadialTL
    { 181, 181, [](int x, int y) { return Radial(180 - x, y); } },                  // gsRadialTR
    { 181, 181, [](int x, int y) { return Radial(x, 180 - y); } },                  // gsRadialBL
    { 181, 181, [](int x, int y) { return Radial(180 - x, 180 - y); } },            // gsRadialBR
    { 1, 256, [](int, int y) { return y; } },                                       // gsLinearH
    { 256, 1, [](int x, int) { return x; } },                                       // gsLinearV
    { 1, 512, [](int, int y) { return y < 256 ? 255 - y : y - 256; } },             // gsReflectedH
    { 512, 1, [](int x, int) { return x < 256 ? 255 - x : x - 256; } },             // gsReflectedV
    { 128, 129, [](int x, int y) { return y - x + 127; } },                         // gsDiagonalLF
    { 128, 129, [](int x, int y) { return x + y; } },                               // gsDiagonalLB
    { 256, 256, [](int x, int y) { return std::abs(x - y); } },                     // gsDiagonalRF
    { 256, 256, [](int x, int y) { return std::abs(x + y - 255); } },               // gsDiagonalRB
    { 129, 256, [](int x, int y) { return y < 128 ? 255 - x - y : y - x; } },       // gsArrowL
    { 129, 256, [](int x, int y) { return y < 128 ? 127 + x - y : x + y - 128; } }, // gsArrowR
    { 256, 129, [](int x, int y) { return x < 128 ? 255 - x - y : x - y; } },       // gsArrowU
    { 256, 129, [](int x, int y) { return x < 128 ? 127 + y - x : x + y - 128; } }, // gsArrowD
    { 256, 256,                                                                     // gsDiamond
      [](int x, int y) {
          // The four quarters meet at the low end in the middle: (127,127) gives 1 and the corner
          // (0,0) gives 255.
          if (y < 128)
              return x < 128 ? 255 - x - y : x - y;
          return x < 128 ? y - x : x + y - 255;
      } },
    { 256, 256,                                                                     // gsButterfly
      [](int x, int y) {
          // The ramp's high end lies at the middle of the top and bottom edges, its low end at the
          // middle of the sides: (127,0) gives 255 and (0,127) gives 1.
          if (y < 128)
              return x < 128 ? 128 + x - y : 383 - x - y;
          return x < 128 ? x + y - 128 : 128 + y - x;
      } },
    { 0, 0, nullptr },                                                              // gsNone
};

// The range is tested before the table is indexed, so a number outside the enumeration is treated
// like a style without a gradient.
const TGenerator* GeneratorOf(TGradientStyle style)
{
    const int i = static_cast<int>(style);
    if (i < 0 || i >= kGradientStyleCount || !kGenerators[i].Entry)
        return nullptr;
    return &kGenerators[i];
}

} // namespace

TGradientRamp MakeGradientRamp(TColor colorBegin, TColor colorEnd)
{
    const uint32_t b = ColorToRGB(colorBegin);
    const uint32_t e = ColorToRGB(colorEnd);
    // Multiplying before dividing keeps the fraction until the end and makes entry 255 exactly the
    // end colour. A channel going from 200 to 100 has 200 + 51 * -100 / 255 = 180 at entry 51.
    auto channel = [](int bk, int ek, int i) { return bk + TruncDiv(i * (ek - bk), 255); };
    TGradientRamp ramp {};
    for (int i = 0; i < 256; ++i)
        ramp[i] = RGB(channel(GetRValue(b), GetRValue(e), i), channel(GetGValue(b), GetGValue(e), i),
                      channel(GetBValue(b), GetBValue(e), i));
    return ramp;
}

QSize GradientBitmapSize(TGradientStyle style)
{
    const TGenerator* g = GeneratorOf(style);
    return g ? QSize(g->W, g->H) : QSize(0, 0);
}

int GradientRampIndex(TGradientStyle style, int x, int y)
{
    const TGenerator* g = GeneratorOf(style);
    // The formulas hold only inside the picture, so a position outside it is turned away before
    // Entry is called.
    if (!g || x < 0 || y < 0 || x >= g->W || y >= g->H)
        return -1;
    return g->Entry(x, y);
}

void FillGradientBitmap(TGradientStyle style, const TGradientRamp& ramp, TBitmap24& bmp)
{
    const TGenerator* g = GeneratorOf(style);
    // A style without a gradient leaves the bitmap as it was; MakeGradientBitmap clears it
    // beforehand for that reason.
    if (!g || !bmp.SetSize(g->W, g->H))
        return;
    for (int y = 0; y < g->H; ++y) {
        // Each row's start is asked for afresh, so the loop does not depend on rows lying end to
        // end in memory.
        uint8_t* p = bmp.ScanLine(y);
        for (int x = 0; x < g->W; ++x, p += 3) {
            const uint32_t c = ramp[static_cast<uint8_t>(g->Entry(x, y))];
            // The bytes of a pixel go in the order blue, green, red.
            p[0] = uint8_t(GetBValue(c));
            p[1] = uint8_t(GetGValue(c));
            p[2] = uint8_t(GetRValue(c));
        }
    }
}

void MakeGradientBitmap(TColor colorBegin, TColor colorEnd, TGradientStyle style, TBitmap24& gradBmp)
{
    gradBmp.Clear();
    // Most shapes have no gradient, and every loaded shape comes through here: no ramp then.
    if (!GeneratorOf(style))
        return;
    FillGradientBitmap(style, MakeGradientRamp(colorBegin, colorEnd), gradBmp);
}

TBitmap24 SharedGradientBitmap(TColor colorBegin, TColor colorEnd, TGradientStyle style, bool mirrorH, bool mirrorV)
{
    if (!GeneratorOf(style))
        return TBitmap24();
    using TKey = std::tuple<TColor, TColor, TGradientStyle, bool, bool>;
    static std::mutex lock;
    static std::map<TKey, TBitmap24> made;
    // Mirroring is part of the key because the stored picture is already mirrored.
    const TKey key{colorBegin, colorEnd, style, mirrorH, mirrorV};
    {
        // The lock is let go while a picture is made, so other threads need not wait for the
        // drawing. Two threads may then make the same one.
        const std::lock_guard hold(lock);
        if (const auto it = made.find(key); it != made.end())
            return it->second;
    }
    TBitmap24 bmp;
    MakeGradientBitmap(colorBegin, colorEnd, style, bmp);
    MirrorBitmap(bmp, mirrorH, mirrorV);
    const std::lock_guard hold(lock);
    // A drawing of many distinct gradients shares little: forget them rather than grow.
    if (made.size() >= 256)
        made.clear();
    // If another thread stored this key meanwhile, emplace keeps that entry and this call returns
    // its own equal picture.
    made.emplace(key, bmp);
    return bmp;
}

} // namespace tarvok
