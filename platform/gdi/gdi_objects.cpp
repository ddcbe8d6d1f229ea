/*
 * Setters and copying for pen, brush and font, with the change hook run after the new values are
 * in place. Setters built on change stay silent when the stored value is already equal, while
 * SetBitmap notifies on every call and SetPixelsPerInch on none. Assign writes the fields directly
 * instead of calling the setters, which keeps it to one notification.
 */
#include "platform/gdi/gdi_objects.h"

#include "platform/gdi/rounding.h"

#include <cstdlib>

namespace tarvok {

namespace {
template <typename T>
bool change(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TPen::SetColor(TColor c) { if (change(m_color, c)) Changed(); }
void TPen::SetStyle(TPenStyle s) { if (change(m_style, s)) Changed(); }
// Clamped before the comparison, so setting 0 on a pen of width 1 notifies nobody.
void TPen::SetWidth(int32_t w) { if (change(m_width, w < 1 ? 1 : w)) Changed(); }
void TPen::SetMode(TPenMode m) { if (change(m_mode, m)) Changed(); }

void TPen::Assign(const TPen& src)
{
    if (&src == this)
        return;
    m_color = src.m_color;
    m_style = src.m_style;
    m_width = src.m_width;
    m_mode = src.m_mode;
    Changed();
}

void TBrush::SetColor(TColor c) { if (change(m_color, c)) Changed(); }
void TBrush::SetStyle(TBrushStyle s) { if (change(m_style, s)) Changed(); }
void TBrush::SetBitmap(std::shared_ptr<const TBitmap24> b)
{
    // An empty bitmap is stored as null, the same as no pattern.
    if (b && b->Empty())
        b.reset();
    m_bitmap = std::move(b);
    Changed();
}

void TBrush::Assign(const TBrush& src)
{
    if (&src == this)
        return;
    m_color = src.m_color;
    m_style = src.m_style;
    m_bitmap = src.m_bitmap;
    Changed();
}

int32_t TFont::Size() const
{
    if (m_ppi <= 0)
        return 0;
    // The platform's MulDiv: rounded, sign of the height flipped. Flipped before rounding,
    // which saturates: the negation of the smallest int overflows.
    return Round(-double(m_height) * 72.0 / double(m_ppi));
}

void TFont::SetName(const QString& n) { if (change(m_name, n)) Changed(); }
void TFont::SetCharset(uint8_t c) { if (change(m_charset, c)) Changed(); }
void TFont::SetColor(TColor c) { if (change(m_color, c)) Changed(); }
void TFont::SetHeight(int32_t h) { if (change(m_height, h)) Changed(); }
// Uses the current m_ppi, so set that first: 8 points at 96 give -10.67, stored as -11. A later
// SetPixelsPerInch leaves the height alone and changes what Size returns.
void TFont::SetSize(int32_t points) { SetHeight(Round(-double(points) * double(m_ppi) / 72.0)); }
void TFont::SetPitch(TFontPitch p) { if (change(m_pitch, p)) Changed(); }
void TFont::SetPixelsPerInch(int32_t ppi) { m_ppi = ppi > 0 ? ppi : 96; }
void TFont::SetStyle(uint8_t bits) { if (change(m_style, uint8_t(bits & 0x0F))) Changed(); }

void TFont::Assign(const TFont& src)
{
    if (&src == this)
        return;
    m_name = src.m_name;
    m_charset = src.m_charset;
    m_color = src.m_color;
    m_height = src.m_height;
    m_pitch = src.m_pitch;
    m_ppi = src.m_ppi;
    m_style = src.m_style;
    Changed();
}

} // namespace tarvok
