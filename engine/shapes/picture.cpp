// The picture shape: its bitmap and settings, its copy, and its painting: the picture
// adjusted, mirrored, stretched and turned with the shape, clipped to the turned rectangle,
// drawn with its transparent colour left out when asked, then the frame and the text.
#include "engine/shapes/picture.h"

#include "engine/shapes/shape_host.h"
#include "platform/gdi/bitmap_adjust.h"
#include "platform/gdi/bitmap_rotate.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/region.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/vector_painter_device.h"

#include <span>

namespace tarvok {

namespace {
constexpr int32_t kAdjustLimit = 255;
bool InAdjustRange(int32_t v) { return v >= -kAdjustLimit && v <= kAdjustLimit; }
} // namespace

// ---- properties ----

void TMyImage::SetBitmap(const TBitmap24* ABitmap)
{
    if (!ABitmap || ABitmap->Empty()) {
        FBitmap.Clear();
        return;
    }
    FBitmap = *ABitmap;
    // A shape without its corners gets them, so that the placement below has a corner 0.
    const TMyPoint p0 = ThePoints.empty() ? TMyPoint{} : ThePoints[0];
    ThePoints.assign(4, p0);
    const double zoom = Host().Zoom();
    const float right = float(double(p0.X) + FBitmap.Width() / zoom);
    const float bottom = float(double(p0.Y) + FBitmap.Height() / zoom);
    ThePoints[1] = {right, p0.Y};
    ThePoints[2] = {right, bottom};
    ThePoints[3] = {p0.X, bottom};
    // The rectangle is placed unturned, so its own frame is the unturned one.
    FAngle = 0;
    CenterPoint = ComputeCenterPoint(4);
}

bool TMyImage::SetBitmap(const QImage& AImage)
{
    TBitmap24 converted;
    if (!converted.Assign(AImage))
        return false;
    SetBitmap(&converted);
    return true;
}

void TMyImage::SetBrightness(int32_t v)
{
    if (InAdjustRange(v))
        FBrightness = v;
}

void TMyImage::SetContrast(int32_t v)
{
    if (InAdjustRange(v))
        FContrast = v;
}

TColor TMyImage::TransparentColor() const
{
    if (FTransparentColor != clDefault)
        return static_cast<TColor>(ColorToRGB(FTransparentColor));
    // No picture, no pixel to take: white, the colour an empty picture is shown on.
    if (FBitmap.Empty())
        return clWhite;
    return static_cast<TColor>(FBitmap.Pixel(0, FBitmap.Height() - 1));
}

void TMyImage::SetTransparentColor(TColor v)
{
    if (v == FTransparentColor)
        return;
    FTransparentMode = v == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    FTransparentColor = v;
}

void TMyImage::SetTransparentMode(TTransparentMode v)
{
    if (v == FTransparentMode)
        return;
    // Both fields are written, so that a colour read from a file with the other mode
    // cannot keep the mode from changing.
    FTransparentColor = v == TTransparentMode::tmFixed ? TransparentColor() : clDefault;
    FTransparentMode = v;
}

// ---- copies ----

void TMyImage::copyPicture(const TMyShape& Source)
{
    // Only a picture of exactly this class hands over its bitmap and settings.
    if (Source.ClassName() != ClassName())
        return;
    const auto* s = dynamic_cast<const TMyImage*>(&Source);
    if (!s)
        return;
    FBitmap = s->FBitmap;
    FBorder = s->FBorder;
    FBrightness = s->FBrightness;
    FContrast = s->FContrast;
    FGrayScale = s->FGrayScale;
    FTransparent = s->FTransparent;
    FTransparentColor = s->FTransparentColor;
    FTransparentMode = s->FTransparentMode;
}

void TMyImage::Assign(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyRectangle::Assign(Source);
    copyPicture(Source);
}

void TMyImage::AssignWithoutRelation(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyRectangle::AssignWithoutRelation(Source);
    copyPicture(Source);
}

// ---- painting ----

TBitmap24 TMyImage::PreparedBitmap() const
{
    TBitmap24 b = FBitmap;   // shares the pixels until the first adjustment writes
    GrayScaleBitmap(b, FGrayScale);
    ContrastBitmap(b, FContrast);
    BrightnessBitmap(b, FBrightness);
    b.SetTransparent(FTransparent);
    // The automatic colour is the adjusted bottom-left pixel of the picture as stored, so the
    // colour left out is the one TransparentColor() names, also in a mirrored picture.
    b.SetTransparentColor(FTransparentColor == clDefault ? b.TransparentColor() : FTransparentColor);
    MirrorBitmap(b, FIsFlipHorz, FIsFlipVert);
    return b;
}

void TMyImage::DrawPlaceholder(TCanvas& C, const TArrPoint& k) const
{
    TPen& pen = C.Pen();
    pen.SetColor(clGray);
    pen.SetWidth(1);
    pen.SetStyle(TPenStyle::psSolid);
    C.MoveTo(k[0].X, k[0].Y);
    C.LineTo(k[1].X, k[1].Y);
    C.LineTo(k[2].X, k[2].Y);
    C.LineTo(k[3].X, k[3].Y);
    C.LineTo(k[0].X, k[0].Y);
    C.MoveTo(k[0].X, k[0].Y);
    C.LineTo(k[2].X, k[2].Y);
    C.MoveTo(k[1].X, k[1].Y);
    C.LineTo(k[3].X, k[3].Y);
}

void TMyImage::DrawPicture(TCanvas& C, const TArrPoint& corners) const
{
    const double zoom = Host().Zoom();
    const int w = Round(zoom * double(GetMyWidth()));
    const int h = Round(zoom * double(GetMyHeight()));
    if (w <= 0 || h <= 0)
        return;
    TBitmap24 prepared = PreparedBitmap();
    const TMyPoint lt = GetLeftTop();
    const TPoint at(Round(zoom * double(lt.X)), Round(zoom * double(lt.Y)));
    const double turn = -double(FAngle);
    const TRegion region = TRegion::FromPolygon(std::span(corners.data(), corners.size()), TFillRule::Winding);
    TCanvasStateSaver clipped(C);
    const std::optional<TRegion> outer = C.ClipRegion();
    C.SelectClipRegion(outer ? TRegion::Combine(*outer, region, TCombineMode::And) : region);
    const auto put = [&](int x, int y, const TBitmap24& image) {
        if (image.Empty())
            return;
        if (FTransparent)
            C.DrawTransparent(x, y, image, image.TransparentColor());
        else
            C.Draw(x, y, image);
    };
    if (!C.WorldTransform().isIdentity()) {
        put(at.X, at.Y, RotateBitmap(prepared, w, h, turn));
        return;
    }
    if (turn == 0 && DrawsVectors(C)) {
        // A printer or a PDF takes the picture itself and scales it at its own resolution.
        const TRect dest(at.X, at.Y, at.X + w, at.Y + h);
        if (FTransparent)
            C.StretchDrawTransparent(dest, prepared, prepared.TransparentColor());
        else
            C.StretchDraw(dest, prepared);
        return;
    }
    // Only the part of the turned picture that can reach the device is made (a picture at a
    // high zoom would be far too large as a whole), pixel for pixel what the whole gives.
    const TRect visible = C.ClipRect();
    if (visible.IsEmpty())
        return;
    QPoint origin;
    const TBitmap24 part =
        RotateBitmapPart(prepared, w, h, turn, 0, 0, visible.ToQRect().translated(-at.X, -at.Y), &origin);
    put(at.X + origin.x(), at.Y + origin.y(), part);
}

void TMyImage::Draw(TCanvas& MyCanvas)
{
    if (!ThePoints.empty()) {
        TArrPoint corners;
        corners.reserve(5);
        for (int i = 0; i < 4; ++i)
            corners.push_back(MyPointToPoint(GetPointInZoom(i)));
        SetCanvasStyle(MyCanvas);
        if (FBitmap.Empty())
            DrawPlaceholder(MyCanvas, corners);
        else
            DrawPicture(MyCanvas, corners);
        // The frame only: a fill would cover the picture.
        if (FBorder) {
            corners.push_back(corners.front());
            PowerDrawShape(MyCanvas, corners, int(corners.size()), false);
        }
    }
    DrawInfoText(MyCanvas);
}

} // namespace tarvok
