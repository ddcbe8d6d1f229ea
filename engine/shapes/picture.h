// The picture shape: a bitmap stretched into a turned rectangle, adjusted in grey, contrast
// and brightness, mirrored with the shape, optionally with one transparent colour, and
// optionally framed. Without a bitmap it shows a grey crossed box.
#pragma once

#include "engine/shapes/rectangles.h"
#include "platform/gdi/bitmap24.h"

#include <QImage>
#include <cstdint>

namespace tarvok {

class TMyImage : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyImage"); }

    // ---- properties ----
    const TBitmap24& Bitmap() const { return FBitmap; }
    // Copies the picture and sets the rectangle from corner 0 to the picture's pixel size at
    // the current zoom, unturned, so that it shows pixel for pixel. A shape with fewer than
    // four corners gets them (corner 0 at the origin when it has no point). Null or an empty
    // bitmap empties the picture and leaves the rectangle as it is.
    void SetBitmap(const TBitmap24* ABitmap);
    void SetBitmap(const TBitmap24& ABitmap) { SetBitmap(&ABitmap); }
    // Any picture, converted to 24 bits; false, and nothing changed, when it is too large.
    bool SetBitmap(const QImage& AImage);

    bool Border() const { return FBorder; }
    void SetBorder(bool v) { FBorder = v; }
    // -255 to 255; other values are ignored and the old one stays.
    int32_t Brightness() const { return FBrightness; }
    void SetBrightness(int32_t v);
    int32_t Contrast() const { return FContrast; }
    void SetContrast(int32_t v);
    bool GrayScale() const { return FGrayScale; }
    void SetGrayScale(bool v) { FGrayScale = v; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v) { FTransparent = v; }
    // The stored colour as 0x00BBGGRR, or, for clDefault, the bitmap's bottom-left pixel
    // (white when there is no picture).
    TColor TransparentColor() const;
    // A colour fixes the mode; clDefault returns it to the automatic colour.
    void SetTransparentColor(TColor v);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    // Fixed: the colour reported now becomes the stored one. Automatic: clDefault is stored.
    void SetTransparentMode(TTransparentMode v);

    // ---- operations ----
    // From another picture the bitmap and its settings come too; from any other class only
    // what every shape has.
    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;
    void Draw(TCanvas& MyCanvas) override;

    // The picture as painting shows it before it is stretched and turned: grey, contrast,
    // brightness, then mirrored by the flip flags, carrying the transparency settings. An
    // automatic transparent colour is fixed to the bottom-left pixel before mirroring, the
    // pixel TransparentColor() names.
    TBitmap24 PreparedBitmap() const;

    // ---- fields: the record reader and writer use them directly ----
    TBitmap24 FBitmap;
    bool FBorder = false;
    int32_t FBrightness = 0;
    int32_t FContrast = 0;
    bool FGrayScale = false;
    bool FTransparent = false;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;

private:
    void copyPicture(const TMyShape& Source);
    void DrawPlaceholder(TCanvas& ACanvas, const TArrPoint& corners) const;
    void DrawPicture(TCanvas& ACanvas, const TArrPoint& corners) const;
};

} // namespace tarvok
