// What a printed or previewed page shows besides the shapes: the background picture on
// paper (scaled with the print), the border rectangle and the page head and foot. On paper
// the head and foot are measured at their own size and placed by the print scale; in a
// preview they are measured with the font already scaled.
#include "engine/control/print/page_run.h"
#include "engine/control/paint/placed_picture.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/rounding.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

// A scaled copy of the picture larger than this is not made: its tiles are stretched
// one by one instead.
constexpr int64_t kMaxScaledPicture = int64_t(1) << 24;
// A device that scales pictures is handed at most this many background tiles one by one.
constexpr int64_t kMaxDeviceTiles = 256;

int SideAt(int side, double s)
{
    const double v = side * s;
    return std::isfinite(v) && v < double(INT32_MAX) ? Round(v) : 0;
}

int TextX(TAlignment align, int W, double cx, double borderLeft, double borderRight)
{
    switch (align) {
    case TAlignment::taLeftJustify: return Round(borderLeft);
    case TAlignment::taRightJustify: return Round(W - cx - borderRight);
    case TAlignment::taCenter: return Round((W - cx) / 2.0);
    }
    return 0;
}

} // namespace

TMyCAD::TTileGrid TMyCAD::PaperTileGrid(int W, int H, double s) const
{
    TTileGrid g;
    if (FBkBitmap.Empty() || !(s > 0))
        return g;
    g.TileWidth = SideAt(FBkBitmap.Width(), s);
    g.TileHeight = SideAt(FBkBitmap.Height(), s);
    if (g.TileWidth <= 0 || g.TileHeight <= 0)
        return TTileGrid();
    // Columns 0 .. W div tw + 1 and rows 0 .. H div th + 1.
    g.Columns = std::max(W, 0) / g.TileWidth + 2;
    g.Rows = std::max(H, 0) / g.TileHeight + 2;
    return g;
}

void TPageRun::drawPaperBackground(TCanvas& ACanvas, int W, int H, double s, const TRect& ABand, bool scaledByDevice)
{
    if (m_cad.BkBitmap().Empty())
        return;
    TCanvasStateSaver saver(ACanvas);
    if (m_cad.BkBitmapMode() == TBkBitmapMode::Stretch) {
        ACanvas.StretchDraw(TRect(0, 0, W, H), m_cad.BkBitmap());
        return;
    }
    const TMyCAD::TTileGrid g = m_cad.PaperTileGrid(W, H, s);
    if (g.TileWidth <= 0)
        return;
    const int tw = g.TileWidth, th = g.TileHeight;
    if (!scaledByDevice && int64_t(tw) * th <= kMaxScaledPicture) {
        const TBitmap24 scaled(m_cad.BkBitmap().Image().scaled(tw, th, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        if (!scaled.Empty()) {
            DrawPlacedPicture(ACanvas, scaled, m_cad.BkBitmapMode(), 0, 0, W, H);
            return;
        }
    }
    // A huge scaled picture, or a device that scales it: only the tiles that reach the
    // band, each stretched from the picture itself.
    std::vector<TRect> tiles;
    if (m_cad.BkBitmapMode() == TBkBitmapMode::LeftTop) {
        tiles.push_back(TRect(0, 0, tw, th));
    } else if (m_cad.BkBitmapMode() == TBkBitmapMode::Center) {
        const int left = TruncDiv(W - tw, 2), top = TruncDiv(H - th, 2);
        tiles.push_back(TRect(left, top, left + tw, top + th));
    } else {
        const int r0 = std::max(0, ABand.Top / th), r1 = std::min(g.Rows - 1, ABand.Bottom / th);
        const int c0 = std::max(0, ABand.Left / tw), c1 = std::min(g.Columns - 1, ABand.Right / tw);
        const int64_t cols = c1 - c0 + 1, rows = r1 - r0 + 1;
        const QImage& picture = m_cad.BkBitmap().Image();
        if (scaledByDevice && cols * rows > kMaxDeviceTiles &&
            cols * picture.width() * rows * picture.height() <= kMaxScaledPicture) {
            // Many small tiles: their mosaic at the picture's own resolution, stretched once,
            // so the device is not handed the picture once per tile.
            QImage mosaic(int(cols * picture.width()), int(rows * picture.height()), QImage::Format_RGB32);
            if (!mosaic.isNull()) {
                QPainter p(&mosaic);
                p.fillRect(mosaic.rect(), QBrush(picture));
                p.end();
                ACanvas.StretchDraw(TRect(c0 * tw, r0 * th, (c1 + 1) * tw, (r1 + 1) * th), TBitmap24(mosaic));
                return;
            }
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                tiles.push_back(TRect(c * tw, r * th, (c + 1) * tw, (r + 1) * th));
    }
    for (const TRect& t : tiles)
        ACanvas.StretchDraw(t, m_cad.BkBitmap());
}

void TPageRun::drawPageFrame(TCanvas& ACanvas, int W, int H, double s, bool paper)
{
    if (m_cad.PrintABorder()) {
        TCanvasStateSaver saver(ACanvas);
        ACanvas.ReleaseGeometricPen();
        ACanvas.Brush().SetBitmap(nullptr);
        ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
        ACanvas.Pen().SetColor(clBlack);
        ACanvas.Pen().SetStyle(TPenStyle::psSolid);
        ACanvas.Pen().SetMode(TPenMode::pmCopy);
        ACanvas.Pen().SetWidth(1);
        ACanvas.Rectangle(Round(m_cad.PrintABordertoLeft() * s), Round(m_cad.PrintABordertoTop() * s),
                          Round(W - m_cad.PrintABordertoRight() * s), Round(H - m_cad.PrintABordertoBottom() * s));
    }
    const double left = m_cad.PrintABordertoLeft() * s, right = m_cad.PrintABordertoRight() * s;
    const auto text = [&](const QString& AText, const TFont& AFont, TAlignment AAlign, bool head) {
        if (AText.isEmpty())
            return;
        TCanvasStateSaver saver(ACanvas);
        // On paper the text is measured at its own size and the extent scaled; a preview
        // measures the scaled font.
        const TSize ext = GetRotatedTextExtent(ACanvas, AText, AFont, paper ? 1.0 : s, 0);
        const double cx = paper ? ext.cx * s : ext.cx;
        const int x = TextX(AAlign, W, cx, left, right);
        const int y = head ? Round(m_cad.PageHeadToTop() * s)
                           : paper ? Round(H - (ext.cy + m_cad.PageFootToBottom()) * s)
                                   : Round(H - (ext.cy + m_cad.PageFootToBottom() * s));
        TextOutRotated(ACanvas, x, y, s, 0, AFont, AText);
    };
    text(m_cad.PageHead(), m_cad.PageHeadFont(), m_cad.PageHeadAlignment(), true);
    text(m_cad.PageFoot(), m_cad.PageFootFont(), m_cad.PageFootAlignment(), false);
}

} // namespace tarvok
