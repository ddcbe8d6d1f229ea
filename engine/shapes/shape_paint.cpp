// The painting members every shape class builds on: canvas styles for screen and printer,
// the filled and stroked pixel polygon with its gradient, hot handles, link-point marks,
// the information text and text with a turned, scaled font.
#include "engine/shapes/shape_paint.h"

#include "engine/shapes/gradient.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/bitmap_rotate.h"
#include "platform/gdi/region.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/vector_painter_device.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_set>

namespace tarvok {

namespace {

// The pixels a figure through zoomed points reaches, grown by `grow` on every side.
TRect ZoomedBounds(const TArrMyPoint& points, double zoom, int32_t grow)
{
    if (points.empty())
        return TRect();
    double l = points[0].X * zoom, r = l, t = points[0].Y * zoom, b = t;
    for (const TMyPoint& p : points) {
        const double x = p.X * zoom, y = p.Y * zoom;
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
    }
    return TRect(ClampedFloor(l) - grow, ClampedFloor(t) - grow, ClampedCeil(r) + 1 + grow, ClampedCeil(b) + 1 + grow);
}

TPenJoin JoinOf(TPenStyleJoinType j)
{
    switch (j) {
    case TPenStyleJoinType::psjtBEVEL: return TPenJoin::Bevel;
    case TPenStyleJoinType::psjtMITER: return TPenJoin::Miter;
    default: return TPenJoin::Round;   // the mask value is no join of its own
    }
}

TPenEndCap CapOf(TPenStyleEndCapType c)
{
    switch (c) {
    case TPenStyleEndCapType::psectSQUARE: return TPenEndCap::Square;
    case TPenStyleEndCapType::psectFLAT: return TPenEndCap::Flat;
    default: return TPenEndCap::Round;
    }
}

bool MonochromeTarget(const TCanvas& c, const TShapeHost& host) { return c.IsPrinter() && host.IsMonochromePrinter(); }

TColor Printed(TColor c, bool mono) { return mono ? MonochromeGrey(c) : c; }

// Tenths of a degree counter-clockwise, from radians clockwise.
int32_t EscapementOf(double angle) { return Round(-angle * 180.0 / kPi * 10.0); }

} // namespace

// ---- unit-level helpers ----

TColor MonochromeGrey(TColor AColor)
{
    const uint32_t rgb = ColorToRGB(AColor);
    const int g = (GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb)) / 3;
    return static_cast<TColor>(RGB(g, g, g));
}

TLogFont RotatedTextFont(TLogFont base, const TFont& AFont, double scale, double angle)
{
    const uint8_t style = AFont.Style();
    base.Italic = (style & fsItalic) != 0;
    base.Underline = (style & fsUnderline) != 0;
    base.StrikeOut = (style & fsStrikeOut) != 0;
    base.Weight = (style & fsBold) ? FW_BOLD : FW_NORMAL;
    base.CharSet = AFont.Charset();
    base.Escapement = EscapementOf(angle);
    base.Orientation = base.Escapement;
    base.Height = Round(-double(AFont.Size()) * scale);   // negated before the saturating round
    base.FaceName = AFont.Name();
    return base;
}

bool RotatedTextVisible(const TFont& AFont, double scale) { return Round(AFont.Size() * scale) != 0; }

void TextOutRotated(TCanvas& ACanvas, int x, int y, double scale, double angle, const TFont& AFont,
                    const QString& AText)
{
    if (!RotatedTextVisible(AFont, scale))
        return;
    ACanvas.Font().SetColor(AFont.Color());
    TLogFont lf = RotatedTextFont(ACanvas.LogFont(), AFont, scale, angle);
    lf.Quality = ANTIALIASED_QUALITY;
    ACanvas.SetLogFont(lf);
    ACanvas.SetBkMode(TBkMode::Transparent);
    ACanvas.TextOut(x, y, AText);
}

TSize GetRotatedTextExtent(TCanvas& ACanvas, const QString& AText, const TFont& AFont, double scale, double angle)
{
    if (!RotatedTextVisible(AFont, scale))
        return TSize();
    ACanvas.SetLogFont(RotatedTextFont(ACanvas.LogFont(), AFont, scale, angle));
    return ACanvas.TextExtent(AText);
}

int32_t ClampedFloor(double v)
{
    if (!(v > -kPixelLimit))
        return -int32_t(kPixelLimit);
    return v < kPixelLimit ? int32_t(std::floor(v)) : int32_t(kPixelLimit);
}

int32_t ClampedCeil(double v)
{
    if (!(v > -kPixelLimit))
        return -int32_t(kPixelLimit);
    return v < kPixelLimit ? int32_t(std::ceil(v)) : int32_t(kPixelLimit);
}

int32_t PenGrow(int64_t pen, bool miter)
{
    const int64_t w = std::clamp<int64_t>(pen, 1, int64_t(kPixelLimit) / 16);
    return int32_t(2 + w + (miter ? 5 * w : 0));
}

TRect GrownBox(int64_t l, int64_t t, int64_t r, int64_t b, int64_t d)
{
    const auto at = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -2 * int64_t(kPixelLimit), 2 * int64_t(kPixelLimit) - 1)); };
    return TRect(at(l - d), at(t - d), at(r + d + 1), at(b + d + 1));
}

void SetRubberBandPen(TCanvas& ACanvas)
{
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.Pen().SetColor(clWhite);
    ACanvas.Pen().SetStyle(TPenStyle::psDot);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetMode(TPenMode::pmXor);
}

// ---- canvas styles ----

void TMyShape::SetCanvasStyle(TCanvas& ACanvas) const
{
    TPen& pen = ACanvas.Pen();
    TBrush& brush = ACanvas.Brush();
    // Shapes fill with colour and style only; a pattern left on the canvas would win.
    if (brush.Bitmap())
        brush.SetBitmap(nullptr);
    if (!ACanvas.IsPrinter()) {
        pen.SetColor(FPen.Color());
        pen.SetStyle(FPen.Style());
        pen.SetWidth(FPen.Width());
        pen.SetMode(TPenMode::pmCopy);
        brush.SetColor(FBrush.Color());
        brush.SetStyle(FBrush.Style());
        return;
    }
    const bool mono = Host().IsMonochromePrinter();
    brush.SetStyle(FBrush.Style());
    pen.SetColor(Printed(FPen.Color(), mono));
    brush.SetColor(Printed(FBrush.Color(), mono));
    if (FBrush.Style() == TBrushStyle::bsClear)
        brush.SetStyle(TBrushStyle::bsClear);
    pen.SetStyle(FPen.Style());
    pen.SetWidth(FPen.Width());
    pen.SetMode(TPenMode::pmCopy);
}

void TMyShape::SetArrowCanvas(TCanvas& ACanvas) const
{
    const TColor colour = Printed(FPen.Color(), MonochromeTarget(ACanvas, Host()));
    ACanvas.Font().Assign(FFont);
    ACanvas.Pen().SetColor(colour);
    ACanvas.Pen().SetStyle(FPen.Style());
    ACanvas.Pen().SetWidth(FPen.Width());
    ACanvas.Pen().SetMode(TPenMode::pmCopy);
    if (ACanvas.Brush().Bitmap())
        ACanvas.Brush().SetBitmap(nullptr);
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(colour);
}

TGeometricPen TMyShape::SelectGeometricPen(TCanvas& ACanvas, TPenStyle AStyle, int AWidth, TColor AColor) const
{
    const TShapeHost& host = Host();
    int width = std::max(1, AWidth);
    // On paper the pen keeps its size relative to the drawing; on screen it stays in pixels.
    if (ACanvas.IsPrinter())
        width = std::max(1, Round(double(AWidth) * host.Zoom()));
    // Styles a geometric pen cannot take without a style array draw solid.
    if (AStyle == TPenStyle::psUserStyle || AStyle == TPenStyle::psAlternate)
        AStyle = TPenStyle::psSolid;
    const TGeometricPen pen{AStyle, width, Printed(AColor, MonochromeTarget(ACanvas, host)), JoinOf(FPenStyleJoinType),
                            CapOf(FPenStyleEndCapType)};
    ACanvas.SelectGeometricPen(pen);
    return pen;
}

void TMyShape::SetHotCanvas(TCanvas& ACanvas)
{
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(clBlack);
    ACanvas.Pen().SetStyle(TPenStyle::psSolid);
    ACanvas.Pen().SetMode(TPenMode::pmCopy);
    if (ACanvas.Brush().Bitmap())
        ACanvas.Brush().SetBitmap(nullptr);
    ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    ACanvas.Brush().SetColor(HotColor);
}

void TMyShape::SetLockedHotCanvas(TCanvas& ACanvas)
{
    SetHotCanvas(ACanvas);
    ACanvas.Brush().SetColor(clGray);
}

// ---- figures ----

namespace {

// Where the gradient image's top-left corner goes, in drawing units. A polygon's own frame
// is found by turning its points back by the angle; other shapes take their point bounds.
TMyPoint GradientAnchor(const TMyShape& s)
{
    if (!dynamic_cast<const TMyPolygon*>(&s))
        return s.GetLeftTop();
    const double a = s.Angle();
    TArrMyPoint own;
    own.reserve(s.ThePoints.size());
    for (const TMyPoint& p : s.ThePoints)
        own.push_back(RotateMyPoint(p, s.CenterPoint, -a));
    const TMyRect b = MyPointsBounds(own);
    const TArrMyPoint corners = {RotateMyPoint({b.Left, b.Top}, s.CenterPoint, a),
                                 RotateMyPoint({b.Right, b.Top}, s.CenterPoint, a),
                                 RotateMyPoint({b.Right, b.Bottom}, s.CenterPoint, a),
                                 RotateMyPoint({b.Left, b.Bottom}, s.CenterPoint, a)};
    const TMyRect c = MyPointsBounds(corners);
    return {c.Left, c.Top};
}

} // namespace

void TMyShape::PowerDrawShape(TCanvas& MyCanvas, const TArrPoint& pts, int ptsCount, bool FillIt) const
{
    const size_t fillCount = size_t(std::clamp(ptsCount, 0, int(pts.size())));
    if (FillIt && fillCount > 0) {
        const TRegion region = TRegion::FromPolygon(std::span(pts.data(), fillCount), TFillRule::Winding);
        if (FGradientStyle != TGradientStyle::gsNone) {
            const double zoom = Host().Zoom();
            const int w = Round(zoom * GetMyWidth());
            const int h = Round(zoom * GetMyHeight());
            if (w > 0 && h > 0) {
                const TMyPoint anchor = GradientAnchor(*this);
                const TPoint at(Round(zoom * anchor.X), Round(zoom * anchor.Y));
                // The turning switches off its source's transparency: turn a copy (it
                // shares the pixels) so that painting leaves the shape's image alone.
                TBitmap24 source = GradBmp;
                const double turn = -double(Angle());
                TCanvasStateSaver clipped(MyCanvas);
                const std::optional<TRegion> outer = MyCanvas.ClipRegion();
                MyCanvas.SelectClipRegion(outer ? TRegion::Combine(*outer, region, TCombineMode::And) : region);
                if (turn == 0 && DrawsVectors(MyCanvas)) {
                    // A printer or a PDF takes the gradient image itself and scales it.
                    MyCanvas.StretchDraw(TRect(at.X, at.Y, at.X + w, at.Y + h), source);
                } else if (MyCanvas.WorldTransform().isIdentity()) {
                    // Only the part of the turned image that can reach the device is made,
                    // pixel for pixel what the whole image would give there.
                    const TRect visible = MyCanvas.ClipRect();
                    // Taken in 64 bits: an image placed a range away from the device
                    // cannot reach it, and the difference would not fit a pixel.
                    const int64_t dx = int64_t(visible.Left) - at.X, dy = int64_t(visible.Top) - at.Y;
                    constexpr int64_t kReach = int64_t(1) << 30;
                    if (!visible.IsEmpty() && dx > -kReach && dx < kReach && dy > -kReach && dy < kReach) {
                        QRect area = visible.ToQRect();
                        area.moveTo(int(dx), int(dy));
                        QPoint origin;
                        const TBitmap24 part = RotateBitmapPart(source, w, h, turn, 0, 0, area, &origin);
                        MyCanvas.Draw(at.X + origin.x(), at.Y + origin.y(), part);
                    }
                } else {
                    MyCanvas.Draw(at.X, at.Y, RotateBitmap(source, w, h, turn));
                }
            }
        }
        if (DrawsVectors(MyCanvas))
            FillPolygonOutline(MyCanvas, std::span(pts.data(), fillCount), TFillRule::Winding);
        else
            MyCanvas.FillRegion(region);
    }
    if (pts.empty())
        return;
    SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
    MyCanvas.BeginPath();
    MyCanvas.Polygon(pts);
    MyCanvas.EndPath();
    MyCanvas.StrokePath();
    MyCanvas.ReleaseGeometricPen();
}

void TMyShape::DrawSegment(TCanvas& ACanvas, TMyPoint A, TMyPoint B) const
{
    ACanvas.MoveTo(Round(A.X), Round(A.Y));
    ACanvas.LineTo(Round(B.X), Round(B.Y));
}

// ---- handles and marks ----

void TMyShape::DrawHot(TCanvas& ACanvas, TMyPoint APoint) const
{
    if (!FHotShow)
        return;
    const TShapeHost& host = Host();
    int s = host.HotSize();
    if (HasParentShape())
        s /= 2;
    const double x = APoint.X, y = APoint.Y;
    const TRect box(Round(x - s), Round(y - s), Round(x + s), Round(y + s));
    if (FLocked) {
        SetLockedHotCanvas(ACanvas);
        ACanvas.Rectangle(box);
        return;
    }
    SetHotCanvas(ACanvas);
    const TActionTools action = host.ActionTool();
    if (action != TActionTools::dtRotating && action != TActionTools::dtRotateSelecting) {
        ACanvas.Rectangle(box);
        return;
    }
    if (!FRotateEnable)
        return;
    if (HasParentShape())
        ACanvas.Rectangle(box);
    else
        ACanvas.Ellipse(box);
}

namespace {

// The box of the cross DrawLinkCross draws at a zoomed point: two lines corner to corner.
TRect CrossAt(TMyPoint APoint)
{
    const double x = APoint.X, y = APoint.Y;
    return {Round(x - 2.5), Round(y - 2.5), Round(x + 2.5), Round(y + 2.5)};
}

// Whether a cross's thin lines can touch a pixel of the clip (in 64 bits: a damaged
// point rounds to the ends of the range).
bool CrossReaches(const TRect& c, const TRect& clip)
{
    return int64_t(std::max(c.Left, c.Right)) + 1 >= clip.Left && int64_t(std::min(c.Left, c.Right)) - 1 < clip.Right
           && int64_t(std::max(c.Top, c.Bottom)) + 1 >= clip.Top && int64_t(std::min(c.Top, c.Bottom)) - 1 < clip.Bottom;
}

// The crosses drawn by one call, to leave out their repeats. For more points than an
// eighth of a clip of screen size, one mask a pixel: a bit for each of the nine sizes a
// cross can round to at its top-left corner (its sides are 4, 5 or 6 pixels), so the
// memory follows the clip, not the points. Otherwise (fewer points, a page's clip, a
// cross rounded at the ends of the range) a set, which follows the points.
class TCrossesDrawn {
public:
    TCrossesDrawn(const TRect& AClip, size_t APoints)
    {
        const int64_t w = int64_t(AClip.Right) - AClip.Left + kSlack + 1;
        const int64_t h = int64_t(AClip.Bottom) - AClip.Top + kSlack + 1;
        if (!AClip.IsEmpty() && w * h <= kMaskedPixels && int64_t(APoints) * 8 >= w * h) {
            m_left = AClip.Left - kSlack;
            m_top = AClip.Top - kSlack;
            m_w = w;
            m_h = h;
            m_masks.assign(size_t(w * h), 0);
        }
    }
    // True the first time a cross is named.
    bool First(const TRect& c)
    {
        const int64_t x = int64_t(c.Left) - m_left, y = int64_t(c.Top) - m_top;
        const int64_t sx = int64_t(c.Right) - c.Left - 4, sy = int64_t(c.Bottom) - c.Top - 4;
        if (x >= 0 && x < m_w && y >= 0 && y < m_h && sx >= 0 && sx < 3 && sy >= 0 && sy < 3) {
            uint16_t& mask = m_masks[size_t(y * m_w + x)];
            const uint16_t bit = uint16_t(1u << (sx * 3 + sy));
            const bool first = !(mask & bit);
            mask |= bit;
            return first;
        }
        return m_others.insert({(uint64_t(uint32_t(c.Left)) << 32) | uint32_t(c.Top),
                                (uint64_t(uint32_t(c.Right)) << 32) | uint32_t(c.Bottom)})
            .second;
    }

private:
    // A cross reaching the clip starts up to seven pixels before it.
    static constexpr int64_t kSlack = 8;
    static constexpr int64_t kMaskedPixels = int64_t(1) << 22;
    struct THash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& k) const noexcept
        {
            return size_t((k.first * 0x9E3779B97F4A7C15ull) ^ (k.second * 0xC2B2AE3D27D4EB4Full) ^ (k.first >> 31));
        }
    };
    int64_t m_left = 0, m_top = 0, m_w = 0, m_h = 0;
    std::vector<uint16_t> m_masks;
    std::unordered_set<std::pair<uint64_t, uint64_t>, THash> m_others;
};

// Below this many link points every cross is drawn as it comes.
constexpr size_t kFewLinkPoints = 16;

} // namespace

void TMyShape::DrawLinkPoints(TCanvas& ACanvas) const
{
    const TShapeHost& host = Host();
    if (!host.HotShow() || !host.ShowHotLink())
        return;
    if (LinkPoints.size() <= kFewLinkPoints) {
        for (int i = 0; i < GetLinkPointsCount(); ++i)
            DrawLinkCross(ACanvas, GetLinkPointInZoom(i));
        return;
    }
    // A damaged file may give one shape millions of link points on a few pixels: each
    // cross is drawn once however many points give it (the pen copies, so once paints
    // what many times did), and none that cannot reach the clip. Under a world transform
    // the clip is not where the crosses land, so then only the repeats are left out.
    const bool cull = ACanvas.WorldTransform().isIdentity();
    const TRect clip = ACanvas.ClipRect();
    if (cull && clip.IsEmpty())
        return;
    const double zoom = host.Zoom();
    TCrossesDrawn drawn(cull ? clip : TRect(), LinkPoints.size());
    std::optional<TRect> last;
    const TMyPoint* previous = nullptr;
    for (const TMyPoint& p : LinkPoints) {
        // A point equal to the one before makes the same cross: the common run costs a compare.
        if (previous && p.X == previous->X && p.Y == previous->Y)
            continue;
        previous = &p;
        const TMyPoint z{float(p.X * zoom), float(p.Y * zoom)};
        const TRect cross = CrossAt(z);
        if (last && *last == cross)
            continue;
        last = cross;
        if (cull && !CrossReaches(cross, clip))
            continue;
        if (drawn.First(cross))
            DrawLinkCross(ACanvas, z);
    }
}

void TMyShape::DrawLinkCross(TCanvas& ACanvas, TMyPoint APoint) const
{
    SetHotCanvas(ACanvas);
    ACanvas.Pen().SetMode(TPenMode::pmCopy);
    ACanvas.Pen().SetColor(clBlue);
    const double x = APoint.X, y = APoint.Y;
    ACanvas.MoveTo(Round(x - 2.5), Round(y - 2.5));
    ACanvas.LineTo(Round(x + 2.5), Round(y + 2.5));
    ACanvas.MoveTo(Round(x + 2.5), Round(y - 2.5));
    ACanvas.LineTo(Round(x - 2.5), Round(y + 2.5));
}

void TMyShape::DrawInfoMark(TCanvas& ACanvas, TMyPoint APoint) const
{
    if (dynamic_cast<const TMyText*>(this))
        return;
    if (FInfo.isEmpty() && FMultiInfo.isEmpty())
        return;
    const double s = Host().HotSize();
    const double x = APoint.X, y = APoint.Y;
    const TPoint diamond[] = {{Round(x - s), Round(y)}, {Round(x), Round(y - s)}, {Round(x + s), Round(y)},
                              {Round(x), Round(y + s)}};
    ACanvas.Polygon(diamond);
}

void TMyShape::DrawHotLinkMark(TCanvas& ACanvas, TMyPoint APoint) const
{
    if (FLocked)
        return;
    SetHotCanvas(ACanvas);
    ACanvas.Pen().SetWidth(2);
    ACanvas.Pen().SetColor(clRed);
    ACanvas.Pen().SetMode(TPenMode::pmNotXor);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    const double x = APoint.X, y = APoint.Y;
    ACanvas.Rectangle(Round(x - 5), Round(y - 5), Round(x + 5), Round(y + 5));
}

int TMyShape::FindHotLinkPoint(TPoint APoint)
{
    TShapeHost& host = Host();
    TCanvas* canvas = host.HotLinkCanvas();
    // The mark of the highlighted point goes by drawing it once more.
    const auto removeMark = [&host, canvas] {
        const TMyShape* shape = host.HotLinkShape();
        const int id = host.HotLinkId();
        if (canvas && shape && id >= 0 && id < shape->GetLinkPointsCount())
            shape->DrawHotLinkMark(*canvas, shape->GetLinkPointInZoom(id));
    };
    for (int i = 0; i < GetLinkPointsCount(); ++i) {
        const TMyPoint z = GetLinkPointInZoom(i);
        const TPoint c = MyPointToPoint(z);
        if (!TRect(c.X - 5, c.Y - 5, c.X + 5, c.Y + 5).Contains(APoint))
            continue;
        // The same index on another shape is another point: the highlight moves.
        if (host.HotLinkShape() == this && host.HotLinkId() == i)
            return i;
        removeMark();
        if (canvas)
            DrawHotLinkMark(*canvas, z);
        host.SetHotLink(this, i);
        return i;
    }
    removeMark();
    host.SetHotLink(nullptr, -1);
    return -1;
}

// ---- texts ----

void TMyShape::DrawRotatedText(TCanvas& ACanvas, int x, int y, double scale, double angle, const TFont& AFont,
                               const QString& AText) const
{
    TextOutRotated(ACanvas, x, y, scale, angle, AFont, AText);
}

TSize TMyShape::MeasureRotatedText(TCanvas& ACanvas, const QString& AText, double scale, double angle,
                                   const TFont& AFont) const
{
    return GetRotatedTextExtent(ACanvas, AText, AFont, scale, angle);
}

namespace {

// The cells of the information text of s, as DrawInfoText places them; `measure` answers a
// line's extent.
template <typename Measure>
std::vector<TRect> InfoTextCells(const TMyShape& s, double zoom, Measure&& measure)
{
    std::vector<TRect> cells;
    if (!s.CaptionShow())
        return cells;
    // Pixels far beyond any device are saturated once here, so that the cells' sums stay
    // in range.
    const auto pixel = [](double v) { return std::clamp(Round(v), -int32_t(kPixelLimit), int32_t(kPixelLimit)); };
    const auto cell = [](int64_t l, int64_t t, int64_t w, int64_t h) { return GrownBox(l, t, l + w - 1, t + h - 1, 0); };
    const int x0 = pixel(zoom * s.TextOutPoint.X);
    const int y0 = pixel(zoom * s.TextOutPoint.Y);
    if (!s.Info().isEmpty()) {
        const TSize e = measure(s.Info());
        const int left = pixel(x0 - e.cx / 2.0);
        const int top = pixel(y0 - e.cy / 2.0);
        cells.push_back(cell(left, top, e.cx, e.cy));
        return cells;
    }
    const QStringList& lines = s.MultiInfo();
    if (lines.isEmpty())
        return cells;
    std::vector<TSize> sizes;
    sizes.reserve(size_t(lines.size()));
    int W = 0;
    int64_t H = 0;
    for (const QString& line : lines) {
        sizes.push_back(measure(line));
        W = std::max(W, sizes.back().cx);
        H += sizes.back().cy;
    }
    const int step = sizes.back().cy;
    const int left = pixel(x0 - W / 2.0);
    const int top = pixel(y0 - double(H) / 2.0);
    for (size_t j = 0; j < sizes.size(); ++j) {
        const int w = sizes[j].cx;
        int64_t x = left;
        switch (s.MultiInfoAlignment()) {
        case TAlignment::taLeftJustify: break;
        case TAlignment::taRightJustify: x = int64_t(left) + W - w; break;
        case TAlignment::taCenter: x = int64_t(left) + Round((W - w) / 2.0); break;
        }
        const int64_t y = std::clamp<int64_t>(int64_t(top) + int64_t(j) * step, INT32_MIN / 2, INT32_MAX / 2);
        cells.push_back(cell(x, y, w, sizes[j].cy));
    }
    return cells;
}

} // namespace

void TMyShape::DrawInfoText(TCanvas& ACanvas) const
{
    const double zoom = Host().Zoom();
    const QStringList single{FInfo};
    const QStringList& lines = FInfo.isEmpty() ? FMultiInfo : single;
    size_t j = 0;
    const std::vector<TRect> cells = InfoTextCells(*this, zoom, [&](const QString& t) {
        return MeasureRotatedText(ACanvas, t, zoom, 0, FFont);
    });
    for (const TRect& cell : cells) {
        // The text never turns with the shape; its size follows the zoom.
        DrawRotatedText(ACanvas, cell.Left, cell.Top, zoom, 0, FFont, lines[qsizetype(j)]);
        ++j;
    }
}

void TMyShape::Draw(TCanvas& MyCanvas) { DrawInfoText(MyCanvas); }

void TMyShape::NormalizeBeforePaint() {}

int TMyShape::PenReach(const TCanvas& ACanvas) const
{
    // The width SelectGeometricPen gives the pen.
    int pen = std::max(1, FPen.Width());
    if (ACanvas.IsPrinter())
        pen = std::max(1, Round(double(FPen.Width()) * Host().Zoom()));
    // A miter join may reach several pen widths beyond its corner.
    return PenGrow(pen, FPenStyleJoinType == TPenStyleJoinType::psjtMITER);
}

TRect TMyShape::GetPaintedBounds(const TCanvas& ACanvas) const
{
    const TShapeHost& host = Host();
    const double zoom = host.Zoom();
    TRect r;
    if (!ThePoints.empty())
        r = ZoomedBounds(ThePoints, zoom, PenReach(ACanvas));
    if (!LinkPoints.empty())
        r = r.United(ZoomedBounds(LinkPoints, zoom, 4));
    if (FCaptionShow && (!FInfo.isEmpty() || !FMultiInfo.isEmpty()) && RotatedTextVisible(FFont, zoom)) {
        const TLogFont lf = RotatedTextFont(ACanvas.LogFont(), FFont, zoom, 0);
        const TTextMeasurer& measurer = ACanvas.TextMeasurer();
        const int32_t extra = ACanvas.TextCharacterExtra();
        const auto measure = [&](std::vector<TSize>& sizes) {
            sizes.clear();
            if (!FInfo.isEmpty())
                sizes.push_back(measurer.Extent(lf, FInfo, extra));
            else
                for (const QString& line : FMultiInfo)
                    sizes.push_back(measurer.Extent(lf, line, extra));
        };
        std::vector<TSize> once;
        const std::vector<TSize>* sizes = &once;
        if (measurer.Estimates()) {
            measure(once);
        } else {
            TTextExtentMemo& memo = m_textExtents.Get();
            if (memo.Measurer != &measurer || memo.Extra != extra || memo.Info != FInfo || memo.Lines != FMultiInfo
                || !(memo.Font == lf)) {
                measure(memo.Sizes);
                memo.Measurer = &measurer;
                memo.Extra = extra;
                memo.Info = FInfo;
                memo.Lines = FMultiInfo;
                memo.Font = lf;
            }
            sizes = &memo.Sizes;
        }
        size_t next = 0;
        const std::vector<TRect> cells = InfoTextCells(*this, zoom, [&](const QString&) {
            return next < sizes->size() ? (*sizes)[next++] : TSize();
        });
        // Glyphs may overhang their cells (italics, accents, smoothing).
        const int64_t grow = 2 + std::abs(int64_t(lf.Height)) / 2;
        for (const TRect& cell : cells)
            r = r.United(GrownBox(cell.Left, cell.Top, int64_t(cell.Right) - 1, int64_t(cell.Bottom) - 1, grow));
    }
    return r;
}

// ---- gradient image ----

void TMyShape::RebuildGradBmp(bool mirror)
{
    GradBmp = SharedGradientBitmap(FColorBegin, FColorEnd, FGradientStyle, mirror && FIsFlipHorz, mirror && FIsFlipVert);
}

} // namespace tarvok
