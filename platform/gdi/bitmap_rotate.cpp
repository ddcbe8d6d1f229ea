/*
 * Stretches, turns and mirrors 24-bit bitmaps without smoothing. Stretch and turn share one path:
 * MakeRotation fixes the geometry, Render walks the wanted rectangle of the result, and Sample
 * finds the source pixel for each position, so a turn leaves no gaps. The stretch is not built as
 * a bitmap before a turn. Both rotating functions switch off the source's transparency flag and
 * pass the remembered settings to the result, while mirroring works in place.
 */
#include "platform/gdi/bitmap_rotate.h"

#include "platform/gdi/rounding.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace tarvok {

namespace {

constexpr uint8_t kWhite = 255;

// Source index of destination index d when a length src is stretched to dst: the source
// cell under the destination cell's centre.
inline int64_t StretchIndex(int64_t d, int64_t dst, int64_t src)
{
    // Stays below src because 2d + 1 < 2 * dst. Stretching 2 cells to 4 gives 0, 0, 1, 1;
    // shrinking 4 to 2 gives 1 and 3.
    return (2 * d + 1) * src / (2 * dst);
}

bool FitsCap(int64_t w, int64_t h)
{
    // The sign tests matter: an invalid QSize is -1 x -1, whose product of 1 would pass the limit.
    return w > 0 && h > 0 && w * h <= TBitmap24::kMaxPixels;
}

// Everything the per-pixel formula needs, fixed once per call.
struct TRotation {
    // Borrowed from the source bitmap, which must stay alive and unchanged while this struct is in
    // use.
    const uchar* Bits = nullptr;   // source rows, null for an empty source
    qsizetype Stride = 0;
    int64_t SrcW = 0, SrcH = 0;
    int64_t W, H;       // the stretch
    int64_t NW, NH;     // the turned result
    int64_t Cx, Cy, Gx, Gy;
    double Cos, Sin;
    bool Straight;      // angle 0: the stretch itself

    // Pixel (x, y) of the whole result into dst (3 bytes).
    void Sample(int64_t x, int64_t y, uint8_t* dst) const
    {
        int64_t sx = x, sy = y;
        if (!Straight) {
            // Works backwards from result to stretch. Coordinates are doubled so that a pixel's
            // centre is a whole odd number. For a 4 x 2 stretch at a quarter turn, C is (2, 1) and
            // G is (1, 2); result pixel (0, 0) has u = -1, v = -3, so m = 3, n = -1 and the
            // stretch pixel is (3, 0). The top-right corner lands top left: a positive angle turns
            // counterclockwise on screen.
            const double u = double(2 * (x - Gx) + 1);
            const double v = double(2 * (y - Gy) + 1);
            const int64_t m = Round64(u * Cos - v * Sin);
            const int64_t n = Round64(u * Sin + v * Cos);
            sx = TruncDiv64(m - 1, 2) + Cx;
            sy = TruncDiv64(n - 1, 2) + Cy;
        }
        // Corners uncovered by the turn become white, as does everything when the source is empty;
        // this also keeps a zero SrcW or SrcH out of the lookup.
        if (sx < 0 || sy < 0 || sx >= W || sy >= H || !Bits) {
            dst[0] = dst[1] = dst[2] = kWhite;
            return;
        }
        const int64_t px = StretchIndex(sx, W, SrcW);
        const int64_t py = StretchIndex(sy, H, SrcH);
        std::memcpy(dst, Bits + py * Stride + 3 * px, 3);
    }
};

TRotation MakeRotation(const TBitmap24& source, int W, int H, double angle, int ox, int oy)
{
    TRotation r {};
    if (!source.Empty()) {
        r.Bits = source.Image().constBits();
        r.Stride = source.Image().bytesPerLine();
        r.SrcW = source.Width();
        r.SrcH = source.Height();
    }
    r.W = W;
    r.H = H;
    r.Straight = angle == 0.0;
    const QSize n = RotatedBitmapSize(W, H, angle);
    r.NW = n.width();
    r.NH = n.height();
    r.Cos = std::cos(angle);
    r.Sin = std::sin(angle);
    // C is the pivot in the stretch and G the same point in the result, moved by half the growth
    // in size. The offset shifts the pivot but not the result's size, so an off-centre turn can
    // push part of the picture outside.
    r.Cx = W / 2 + int64_t(ox);
    r.Cy = H / 2 + int64_t(oy);
    r.Gx = TruncDiv64(r.NW - W, 2) + r.Cx;
    r.Gy = TruncDiv64(r.NH - H, 2) + r.Cy;
    return r;
}

void Render(const TRotation& r, const QRect& part, TBitmap24& out)
{
    if (!out.SetSize(part.width(), part.height()))
        return;
    for (int y = 0; y < part.height(); ++y) {
        uint8_t* row = out.ScanLine(y);
        for (int x = 0; x < part.width(); ++x)
            r.Sample(int64_t(part.left()) + x, int64_t(part.top()) + y, row + 3 * x);
    }
}

// The transparency a turned copy carries, read before the source's is switched off.
struct TRemembered {
    bool Flag;
    TTransparentMode Mode;
    TColor Color;       // what the source reports
    TColor Stored;      // clDefault while automatic
};

TRemembered TakeTransparency(TBitmap24& source)
{
    // TransparentColor may read a pixel of the source, so the resolved colour is kept beside the
    // stored one.
    TRemembered t { source.Transparent(), source.TransparentMode(), source.TransparentColor(),
                    source.StoredTransparentColor() };
    source.SetTransparent(false);
    return t;
}

} // namespace

TBitmap24 StretchBitmap(const TBitmap24& source, int w, int h)
{
    TBitmap24 out;
    if (!FitsCap(w, h))
        return out;
    const TRotation r = MakeRotation(source, w, h, 0.0, 0, 0);
    Render(r, QRect(0, 0, w, h), out);
    return out;
}

QSize RotatedBitmapSize(int W, int H, double angle)
{
    if (W <= 0 || H <= 0 || !std::isfinite(angle))
        return QSize();
    if (angle == 0.0)
        return QSize(W, H);
    // Bounding box of the turned rectangle: 100 x 50 at 30 degrees (pi / 6 here, as angles are in
    // radians) gives 111.6 x 93.3, so 112 x 93.
    const double s = std::fabs(std::sin(angle));
    const double c = std::fabs(std::cos(angle));
    return QSize(Round(H * s + W * c), Round(W * s + H * c));
}

TBitmap24 RotateBitmap(TBitmap24& source, int W, int H, double angle, int ox, int oy)
{
    // Runs before the size check, so the source loses its flag even when an empty bitmap is
    // returned.
    const TRemembered t = TakeTransparency(source);
    TBitmap24 out;
    const QSize size = RotatedBitmapSize(W, H, angle);
    if (!FitsCap(size.width(), size.height()))
        return out;
    Render(MakeRotation(source, W, H, angle, ox, oy), QRect(QPoint(0, 0), size), out);
    out.SetTransparent(t.Flag);
    // Unturned, an automatic colour stays automatic. After a turn the bottom-left pixel may be
    // white filler, so the source's colour is fixed instead.
    out.SetTransparentColor(angle == 0.0 ? t.Stored : t.Color);
    return out;
}

TBitmap24 RotateBitmapPart(TBitmap24& source, int W, int H, double angle, int ox, int oy, const QRect& area,
                           QPoint* origin)
{
    const TRemembered t = TakeTransparency(source);
    TBitmap24 out;
    const QSize size = RotatedBitmapSize(W, H, angle);
    const QRect part = area.intersected(QRect(QPoint(0, 0), size));
    if (origin)
        *origin = part.topLeft();
    // The limit applies to the part alone, so an area of a result too large for RotateBitmap can
    // still be drawn.
    if (part.isEmpty() || !FitsCap(part.width(), part.height()))
        return out;
    const TRotation r = MakeRotation(source, W, H, angle, ox, oy);
    Render(r, part, out);
    out.SetTransparent(t.Flag);
    TColor colour = t.Color;
    if (angle == 0.0 && t.Mode == TTransparentMode::tmAuto) {
        // The whole stretch would report its own bottom-left pixel.
        uint8_t px[3];
        r.Sample(0, H - 1, px);
        colour = static_cast<TColor>(RGB(px[2], px[1], px[0]));
    }
    out.SetTransparentColor(colour);
    return out;
}

void MirrorBitmap(TBitmap24& bmp, bool horizontal, bool vertical)
{
    if ((!horizontal && !vertical) || bmp.Empty())
        return;
    const int w = bmp.Width();
    const int h = bmp.Height();
    // Pixel bytes only, without the padding that may end a row.
    std::vector<uint8_t> tmp(size_t(w) * 3);
    if (vertical) {
        // Stops at the middle, since going on would swap the rows back; an odd middle row stays
        // put.
        for (int r = 0; r < h / 2; ++r) {
            uint8_t* a = bmp.ScanLine(r);
            uint8_t* b = bmp.ScanLine(h - 1 - r);
            std::memcpy(tmp.data(), a, tmp.size());
            std::memcpy(a, b, tmp.size());
            std::memcpy(b, tmp.data(), tmp.size());
        }
    }
    if (horizontal) {
        for (int r = 0; r < h; ++r) {
            uint8_t* row = bmp.ScanLine(r);
            for (int x = 0; x < w / 2; ++x) {
                uint8_t* a = row + 3 * x;
                uint8_t* b = row + 3 * (w - 1 - x);
                for (int k = 0; k < 3; ++k)
                    std::swap(a[k], b[k]);
            }
        }
    }
}

} // namespace tarvok
