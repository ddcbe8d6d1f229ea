// What lies under the shapes: the background colour, the background picture in its four
// layouts and the grid. Each is drawn in control (page) coordinates with the canvas
// origin moved to the painted area, so a partial repaint draws exactly the pixels a full
// repaint draws there.
#include "engine/control/mycad.h"
#include "engine/control/paint/placed_picture.h"

#include "platform/gdi/bitmap_rotate.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvok {

namespace {

// Tiles smaller than this are repeated into one larger tile first, so that a tiny picture
// costs a few copies per paint rather than one per tile.
constexpr int kMinTile = 64;

TBitmap24 Repeated(const TBitmap24& tile, int across, int down)
{
    TBitmap24 out;
    const int bw = tile.Width(), bh = tile.Height();
    if (!out.SetSize(bw * across, bh * down))
        return tile;
    for (int y = 0; y < out.Height(); ++y) {
        const uint8_t* src = tile.ScanLine(y % bh);
        uint8_t* dst = out.ScanLine(y);
        for (int c = 0; c < across; ++c)
            std::memcpy(dst + size_t(c) * bw * 3, src, size_t(bw) * 3);
    }
    return out;
}

int FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return int(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

} // namespace

void TMyCAD::FillBackground(TImageCanvas& ABitmap)
{
    TCanvasStateSaver saver(ABitmap);
    ABitmap.Brush().SetBitmap(nullptr);
    ABitmap.Brush().SetStyle(TBrushStyle::bsSolid);
    ABitmap.Brush().SetColor(FColorOfBackGround);
    ABitmap.SetOrigin(TPoint());
    ABitmap.FillRect(TRect(0, 0, ABitmap.Width(), ABitmap.Height()));
}

// The background picture shifted by (dx, dy), laid out over the control's pixel size,
// or over the bitmap's own size when asked; the sized form serves any canvas.
void TMyCAD::DrawBkBitmap(TImageCanvas& ABitmap, int dx, int dy, bool UseBitmapSize)
{
    const int W = UseBitmapSize ? ABitmap.Width() : FWidth;
    const int H = UseBitmapSize ? ABitmap.Height() : FHeight;
    DrawBkBitmapSized(ABitmap, dx, dy, W, H);
}

void TMyCAD::DrawBkBitmapSized(TCanvas& ACanvas, int dx, int dy, int W, int H)
{
    DrawPlacedPicture(ACanvas, FBkBitmap, FBkBitmapMode, dx, dy, W, H);
}

void DrawPlacedPicture(TCanvas& ACanvas, const TBitmap24& FBkBitmap, TBkBitmapMode AMode, int dx, int dy, int W, int H)
{
    const int bw = FBkBitmap.Width();
    const int bh = FBkBitmap.Height();
    if (FBkBitmap.Empty() || bw <= 0 || bh < 1)
        return;
    // The picture is copied as it is: its transparency settings play no part here.
    switch (AMode) {
    case TBkBitmapMode::LeftTop:
        ACanvas.Draw(dx, dy, FBkBitmap);
        return;
    case TBkBitmapMode::Center:
        ACanvas.Draw(TruncDiv(W - bw, 2) + dx, TruncDiv(H - bh, 2) + dy, FBkBitmap);
        return;
    case TBkBitmapMode::Stretch: {
        if (W <= 0 || H <= 0)
            return;
        if (!ACanvas.WorldTransform().isIdentity()) {
            ACanvas.StretchDraw(TRect(dx, dy, dx + W, dy + H), FBkBitmap);
            return;
        }
        // Only the visible part of the stretch is made, the same pixels as the whole.
        const TRect visible = ACanvas.ClipRect();
        if (visible.IsEmpty())
            return;
        TBitmap24 source = FBkBitmap;
        QPoint at;
        const TBitmap24 part =
            RotateBitmapPart(source, W, H, 0.0, 0, 0, visible.ToQRect().translated(-dx, -dy), &at);
        ACanvas.Draw(dx + at.x(), dy + at.y(), part);
        return;
    }
    case TBkBitmapMode::Tiled: {
        // Columns 0 .. W div bw and rows 0 .. H div bh, both inclusive.
        const int64_t columns = int64_t(std::max(W, 0) / bw) + 1;
        const int64_t rows = int64_t(std::max(H, 0) / bh) + 1;
        const TRect visible = ACanvas.ClipRect();
        if (visible.IsEmpty())
            return;
        const int across = bw < kMinTile ? (kMinTile + bw - 1) / bw : 1;
        const int down = bh < kMinTile ? (kMinTile + bh - 1) / bh : 1;
        const TBitmap24 tile = across > 1 || down > 1 ? Repeated(FBkBitmap, across, down) : FBkBitmap;
        const int tw = tile.Width(), th = tile.Height();
        TCanvasStateSaver saver(ACanvas);
        const int64_t right = dx + columns * bw, bottom = dy + rows * bh;
        ACanvas.IntersectClipRect(TRect(dx, dy, int(std::min<int64_t>(right, INT32_MAX)),
                                        int(std::min<int64_t>(bottom, INT32_MAX))));
        const int c0 = std::max(0, FloorDiv(int64_t(visible.Left) - dx, tw));
        const int c1 = FloorDiv(std::min<int64_t>(int64_t(visible.Right) - 1, right - 1) - dx, tw);
        const int r0 = std::max(0, FloorDiv(int64_t(visible.Top) - dy, th));
        const int r1 = FloorDiv(std::min<int64_t>(int64_t(visible.Bottom) - 1, bottom - 1) - dy, th);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                ACanvas.Draw(int(dx + int64_t(c) * tw), int(dy + int64_t(r) * th), tile);
        return;
    }
    }
}

// The grid of the area AClip (control pixels), AClip's top-left at the canvas origin.
void TMyCAD::DrawGrid(TCanvas& ABitmap, const TRect& AClip)
{
    const TGridObject& g = FGridOperation;
    if (g.GridType() == TGridType::gNone)
        return;
    const double z = g.GridInZoom() ? FZoom : 1.0;
    const double stepY = g.GridHeight() * z;
    const double stepX = g.GridWidth() * z;
    if (stepX == 0 || stepY == 0 || !g.GridShow())
        return;
    // A step below one pixel (or not a number) would only fill the area, and a negative
    // one would never reach its end.
    if (!(stepX >= 1.0) || !(stepY >= 1.0) || !std::isfinite(stepX) || !std::isfinite(stepY))
        return;
    const TRect area = AClip.Normalized();
    if (area.IsEmpty())
        return;
    const int p = g.GridPenSize();
    // Nodes and lines just outside the area still reach into it with their pen.
    const int pad = 2 * p + 2;
    const auto firstStep = [](int from, double step) { return int64_t(std::ceil(from / step)); };
    const auto lastStep = [](int to, double step) { return int64_t(std::floor(to / step)); };
    const int64_t i0 = firstStep(area.Left - pad, stepX), i1 = lastStep(area.Right + pad, stepX);
    const int64_t j0 = firstStep(area.Top - pad, stepY), j1 = lastStep(area.Bottom + pad, stepY);

    TCanvasStateSaver saver(ABitmap);
    const TPoint origin = ABitmap.Origin();
    ABitmap.SetOrigin(TPoint(origin.X - area.Left, origin.Y - area.Top));
    TPen& pen = ABitmap.Pen();
    pen.SetColor(g.GridColor());
    pen.SetStyle(TPenStyle::psSolid);
    pen.SetWidth(p);
    pen.SetMode(TPenMode::pmCopy);
    // Positions are multiples of the step from the page's top-left corner, rounded in
    // page coordinates, so every repaint puts a line where every other one does.
    if (g.GridType() == TGridType::gPixel) {
        ABitmap.Brush().SetBitmap(nullptr);
        ABitmap.Brush().SetStyle(TBrushStyle::bsSolid);
        ABitmap.Brush().SetColor(g.GridColor());
        for (int64_t j = j0; j <= j1; ++j) {
            const int y = Round(double(j) * stepY);
            for (int64_t i = i0; i <= i1; ++i) {
                const int x = Round(double(i) * stepX);
                ABitmap.Rectangle(x - p, y - p, x + p, y + p);
            }
        }
        return;
    }
    for (int64_t i = i0; i <= i1; ++i) {
        const int x = Round(double(i) * stepX);
        ABitmap.MoveTo(x, area.Top - pad);
        ABitmap.LineTo(x, area.Bottom + pad);
    }
    for (int64_t j = j0; j <= j1; ++j) {
        const int y = Round(double(j) * stepY);
        ABitmap.MoveTo(area.Left - pad, y);
        ABitmap.LineTo(area.Right + pad, y);
    }
}

} // namespace tarvok
