// Pen, brush and font as the shapes carry them: plain values with the ordinals the drawing
// files store, and a change notification so that a shape can hand a new style down to its
// children. Copying an object copies its values, never its notification.
#pragma once

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/colors.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace tarvok {

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum class TPenMode : uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum class TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum class TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

// Font style bits as stored: bold 1, italic 2, underline 4, strike-out 8.
enum TFontStyleBits : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Windows character-set numbers the fonts carry.
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t EASTEUROPE_CHARSET = 238;

// A change notification whose state is at most a pointer (a lambda of [this]): two words
// where a std::function takes four, as every shape carries three of them.
class TChangeHook {
public:
    TChangeHook() = default;
    TChangeHook(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TChangeHook>
                                                && !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    TChangeHook(F f)
    {
        static_assert(sizeof(F) <= sizeof(m_state) && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>
                          && std::is_trivially_destructible_v<F>,
                      "a change hook holds a pointer's worth of plain state");
        ::new (static_cast<void*>(m_state)) F(f);
        m_call = [](const void* state) { (*std::launder(static_cast<const F*>(state)))(); };
    }
    explicit operator bool() const { return m_call != nullptr; }
    void operator()() const { m_call(m_state); }

private:
    alignas(void*) unsigned char m_state[sizeof(void*)] = {};
    void (*m_call)(const void*) = nullptr;
};

class TGdiObject {
public:
    TChangeHook OnChange;

protected:
    TGdiObject() = default;
    TGdiObject(const TGdiObject&) {}
    TGdiObject& operator=(const TGdiObject&) { return *this; }
    void Changed()
    {
        if (OnChange)
            OnChange();
    }
};

class TPen : public TGdiObject {
public:
    TColor Color() const { return m_color; }
    TPenStyle Style() const { return m_style; }
    int32_t Width() const { return m_width; }
    TPenMode Mode() const { return m_mode; }
    void SetColor(TColor c);
    void SetStyle(TPenStyle s);
    void SetWidth(int32_t w);   // the platform keeps widths of at least 1
    void SetMode(TPenMode m);
    // Copies every value, then notifies once.
    void Assign(const TPen& src);
    bool SameValues(const TPen& o) const
    {
        return m_color == o.m_color && m_style == o.m_style && m_width == o.m_width && m_mode == o.m_mode;
    }

private:
    TColor m_color = clBlack;
    TPenStyle m_style = TPenStyle::psSolid;
    int32_t m_width = 1;
    TPenMode m_mode = TPenMode::pmCopy;
};

class TBrush : public TGdiObject {
public:
    TColor Color() const { return m_color; }
    TBrushStyle Style() const { return m_style; }
    // The pattern bitmap; null when none is set. Shared read-only between copies.
    const std::shared_ptr<const TBitmap24>& Bitmap() const { return m_bitmap; }
    void SetColor(TColor c);
    void SetStyle(TBrushStyle s);
    void SetBitmap(std::shared_ptr<const TBitmap24> b);
    void Assign(const TBrush& src);
    bool SameValues(const TBrush& o) const
    {
        return m_color == o.m_color && m_style == o.m_style && m_bitmap == o.m_bitmap;
    }

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = TBrushStyle::bsSolid;
    std::shared_ptr<const TBitmap24> m_bitmap;
};

class TFont : public TGdiObject {
public:
    const QString& Name() const { return m_name; }
    uint8_t Charset() const { return m_charset; }
    TColor Color() const { return m_color; }
    // Negative height: character height in pixels; positive: cell height.
    int32_t Height() const { return m_height; }
    // Point size derived from the height at PixelsPerInch, as the platform does.
    int32_t Size() const;
    TFontPitch Pitch() const { return m_pitch; }
    int32_t PixelsPerInch() const { return m_ppi; }
    uint8_t Style() const { return m_style; }
    void SetName(const QString& n);
    void SetCharset(uint8_t c);
    void SetColor(TColor c);
    void SetHeight(int32_t h);
    void SetSize(int32_t points);   // sets Height = -round(points * ppi / 72)
    void SetPitch(TFontPitch p);
    void SetPixelsPerInch(int32_t ppi);
    void SetStyle(uint8_t bits);
    void Assign(const TFont& src);
    bool SameValues(const TFont& o) const
    {
        return m_name == o.m_name && m_charset == o.m_charset && m_color == o.m_color && m_height == o.m_height
            && m_pitch == o.m_pitch && m_style == o.m_style;
    }

private:
    QString m_name = QStringLiteral("MS Sans Serif");
    uint8_t m_charset = DEFAULT_CHARSET;
    TColor m_color = clWindowText;
    int32_t m_height = -11;
    TFontPitch m_pitch = TFontPitch::fpDefault;
    int32_t m_ppi = 96;
    uint8_t m_style = 0;
};

} // namespace tarvok
