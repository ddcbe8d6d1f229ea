// Page size, zoom and the control's pixel size, and the axis modes of the coordinate label.
// Millimetres and pixels convert at the control's pixels per inch, rounded half to even.
#include "engine/control/control_host.h"
#include "engine/control/mycad.h"

#include "platform/gdi/rounding.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvok {

namespace {
struct PageSize {
    TPageStyle style;
    uint32_t width;
    uint32_t height;
};
// Portrait sizes in millimetres.
constexpr std::array<PageSize, 9> kPages = {{
    {TPageStyle::A0, 841, 1189}, {TPageStyle::A1, 594, 841}, {TPageStyle::A2, 420, 594},
    {TPageStyle::A3, 297, 420},  {TPageStyle::A4, 210, 297}, {TPageStyle::A5, 148, 210},
    {TPageStyle::B3, 353, 500},  {TPageStyle::B4, 257, 364}, {TPageStyle::B5, 182, 257},
}};

} // namespace

int TMyCAD::PPI() const
{
    const int ppi = Host().PixelsPerInch();
    return ppi > 0 ? ppi : 96;
}

int TMyCAD::mmToPixels(uint32_t mm) const { return Round(double(mm) * FZoom * PPI() / 25.4); }

uint32_t TMyCAD::pixelsToMm(int pixels) const
{
    if (pixels <= 0 || !(FZoom > 0))
        return 0;
    return uint32_t(Round(double(pixels) * 25.4 / (PPI() * FZoom)));
}

void TMyCAD::setPixelSizeInternal(int Width, int Height)
{
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == FWidth && Height == FHeight)
        return;
    FWidth = Width;
    FHeight = Height;
    Host().PixelSizeChanged(FWidth, FHeight);
}

void TMyCAD::setPixelWidth(int Width) { setPixelSizeInternal(Width, FHeight); }
void TMyCAD::setPixelHeight(int Height) { setPixelSizeInternal(FWidth, Height); }

// The standard page of that size in the current orientation, else CustomerPage.
TPageStyle TMyCAD::PageStyleFromSize(uint32_t Width, uint32_t Height) const
{
    const bool landscape = FPageOrientation == TPageOrientation::poLandscape;
    for (const PageSize& p : kPages) {
        const bool match = landscape ? (Width == p.height && Height == p.width) : (Width == p.width && Height == p.height);
        if (match)
            return p.style;
    }
    return TPageStyle::CustomerPage;
}

void TMyCAD::SetPageStyle(TPageStyle v)
{
    // The control sizes itself for the life of the guard.
    const QScopedValueRollback guard(Processing, true);
    FPageStyle = v;
    for (const PageSize& p : kPages) {
        if (p.style == v) {
            FPageWidth = p.width;
            FPageHeight = p.height;
        }
    }
    if (FPageOrientation == TPageOrientation::poLandscape)
        std::swap(FPageWidth, FPageHeight);
    if (v != TPageStyle::CustomerPage)
        setPixelSizeInternal(mmToPixels(FPageWidth), mmToPixels(FPageHeight));
}

void TMyCAD::SetPageOrientation(TPageOrientation v)
{
    if (v == FPageOrientation)
        return;
    FPageOrientation = v;
    SetPageStyle(FPageStyle);
}

void TMyCAD::SetPageWidth(uint32_t v)
{
    // The control sizes itself for the life of the guard.
    const QScopedValueRollback guard(Processing, true);
    FPageWidth = v;
    FPageStyle = PageStyleFromSize(FPageWidth, FPageHeight);
    if (FPageStyle != TPageStyle::CustomerPage)
        setPixelWidth(mmToPixels(FPageWidth));
}

void TMyCAD::SetPageHeight(uint32_t v)
{
    // The control sizes itself for the life of the guard.
    const QScopedValueRollback guard(Processing, true);
    FPageHeight = v;
    FPageStyle = PageStyleFromSize(FPageWidth, FPageHeight);
    if (FPageStyle != TPageStyle::CustomerPage)
        setPixelHeight(mmToPixels(FPageHeight));
}

void TMyCAD::SetZoom(double v)
{
    if (v == FZoom || !std::isfinite(v) || v <= 0)
        return;
    // The control sizes itself for the life of the guard.
    const QScopedValueRollback guard(Processing, true);
    FPreZoom = FZoom;
    FZoom = v;
    setPixelHeight(mmToPixels(FPageHeight));
    setPixelWidth(mmToPixels(FPageWidth));
}

// The window resized the control: the page follows (unless the control is resizing
// itself), and a page of a standard size snaps back to it.
void TMyCAD::SetPixelSize(int Width, int Height)
{
    FWidth = std::max(Width, 0);
    FHeight = std::max(Height, 0);
    if (Processing)
        return;
    SetPageHeight(pixelsToMm(FHeight));
    SetPageWidth(pixelsToMm(FWidth));
    // A custom page keeps the size just taken from the pixels: applying the style again
    // would swap a landscape page's sides on every resize.
    const TPageStyle matched = PageStyleFromSize(FPageWidth, FPageHeight);
    if (matched == TPageStyle::CustomerPage)
        FPageStyle = matched;
    else
        SetPageStyle(matched);
}

// Sizes the control to its page at the current zoom. The size setters leave the pixels
// of a custom page alone (the window may be resizing them), so whoever sets a custom
// page's sides calls this afterwards.
void TMyCAD::SizeToPage()
{
    // The control sizes itself for the life of the guard.
    const QScopedValueRollback guard(Processing, true);
    setPixelSizeInternal(mmToPixels(FPageWidth), mmToPixels(FPageHeight));
}

TPoint TMyCAD::GetPointByMode(TPoint Apoint) const
{
    switch (FXYMode) {
    case TXYMode::Mode0: return Apoint;
    case TXYMode::Mode1: return {Apoint.X, FHeight - Apoint.Y};
    case TXYMode::Mode2: return {FWidth - Apoint.X, FHeight - Apoint.Y};
    case TXYMode::Mode3: return {FWidth - Apoint.X, Apoint.Y};
    }
    return Apoint;
}

TMyPoint TMyCAD::GetMyPointByMode(TMyPoint Apoint) const
{
    const double W = FWidth;
    const double H = FHeight;
    switch (FXYMode) {
    case TXYMode::Mode0: return Apoint;
    case TXYMode::Mode1: return {Apoint.X, float(H - Apoint.Y)};
    case TXYMode::Mode2: return {float(W - Apoint.X), float(H - Apoint.Y)};
    case TXYMode::Mode3: return {float(W - Apoint.X), Apoint.Y};
    }
    return Apoint;
}

} // namespace tarvok
