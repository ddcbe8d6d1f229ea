// Values a canvas draws with: fill rules, background modes, geometric pens, the logical
// font, and the resolved drawing state that every drawing call hands to a backend.
#pragma once

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/gdi_objects.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>

namespace tarvok {

class TRegion;
class TTextMeasurer;

// Polygon fill rules with the platform's numbers.
enum class TFillRule : uint8_t { Alternate = 1, Winding = 2 };

// How text and hatch gaps treat what lies under them.
enum class TBkMode : uint8_t { Transparent = 1, Opaque = 2 };

enum class TPenJoin : uint8_t { Round, Bevel, Miter };
enum class TPenEndCap : uint8_t { Round, Square, Flat };

// A wide pen with its own join and end cap; selected into a canvas it replaces the canvas
// pen until the canvas pen changes again. Width is in logical units; the pen's line style
// scales with its width.
struct TGeometricPen {
    TPenStyle Style = TPenStyle::psSolid;
    int32_t Width = 1;
    TColor Color = clBlack;
    TPenJoin Join = TPenJoin::Round;
    TPenEndCap EndCap = TPenEndCap::Round;
    friend bool operator==(const TGeometricPen&, const TGeometricPen&) = default;
};

// Font weights and output qualities with the platform's numbers.
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_SEMIBOLD = 600;
constexpr int32_t FW_BOLD = 700;
constexpr uint8_t DEFAULT_QUALITY = 0;
constexpr uint8_t NONANTIALIASED_QUALITY = 3;
constexpr uint8_t ANTIALIASED_QUALITY = 4;
constexpr uint8_t DEFAULT_PITCH = 0;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;

// Text alignment flags with the platform's numbers: the reference point of TextOut is the
// cell's left, right or centre, and its top, bottom or baseline.
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;

// A logical font. Height < 0: character height in pixels; > 0: cell height; 0: the default.
// Escapement is in tenths of a degree, counter-clockwise on the screen.
struct TLogFont {
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t Escapement = 0;
    int32_t Orientation = 0;
    int32_t Weight = FW_NORMAL;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t CharSet = DEFAULT_CHARSET;
    uint8_t Quality = DEFAULT_QUALITY;
    uint8_t PitchAndFamily = DEFAULT_PITCH;
    QString FaceName;
    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

struct TTextMetrics {
    int32_t Height = 0;   // ascent + descent
    int32_t Ascent = 0;
    int32_t Descent = 0;
    int32_t InternalLeading = 0;
    int32_t AveCharWidth = 0;
    friend bool operator==(const TTextMetrics&, const TTextMetrics&) = default;
};

// The pen a drawing call uses, colours resolved to 0x00BBGGRR and the width in device pixels.
// A width of 1 or less is a thin pen: one pixel wide, and a line leaves out its last pixel
// unless a geometric pen's end cap reaches over it.
struct TPenState {
    uint32_t Rgb = 0;
    TPenStyle Style = TPenStyle::psSolid;
    double Width = 1;
    bool Geometric = false;
    TPenJoin Join = TPenJoin::Round;
    TPenEndCap EndCap = TPenEndCap::Round;
    bool IsThin() const { return Width <= 1.0; }
    bool IsClear() const { return Style == TPenStyle::psClear; }
    friend bool operator==(const TPenState&, const TPenState&) = default;
};

struct TBrushState {
    uint32_t Rgb = 0xFFFFFF;
    TBrushStyle Style = TBrushStyle::bsSolid;
    std::shared_ptr<const TBitmap24> Bitmap;   // a pattern brush when set; the style then does not count
    bool IsClear() const { return !Bitmap && Style == TBrushStyle::bsClear; }
    friend bool operator==(const TBrushState&, const TBrushState&) = default;
};

// What a text call draws with.
struct TTextState {
    TLogFont Font;
    uint32_t Rgb = 0;
    TBkMode BkMode = TBkMode::Opaque;
    uint32_t BkRgb = 0xFFFFFF;
    int32_t CharExtra = 0;
    std::shared_ptr<const TTextMeasurer> Measurer;
    friend bool operator==(const TTextState&, const TTextState&) = default;
};

// Everything else a backend needs for one call. The clip is in device pixels; null: none.
// Hatches and pattern brushes are anchored at BrushOrigin (the device point of the logical
// origin), so that moving the painter moves the patterns with the drawing.
struct TDrawState {
    TPenState Pen;
    TPenMode Mode = TPenMode::pmCopy;
    TBrushState Brush;
    TBkMode BkMode = TBkMode::Opaque;
    uint32_t BkRgb = 0xFFFFFF;
    QPoint BrushOrigin;
    std::shared_ptr<const TRegion> Clip;
    friend bool operator==(const TDrawState&, const TDrawState&) = default;
};

const char* PenStyleName(TPenStyle s);
const char* PenModeName(TPenMode m);
const char* BrushStyleName(TBrushStyle s);
QString ColorText(uint32_t rgb);   // "$BBGGRR"
QString DescribePen(const TPenState& p, TPenMode mode);
QString DescribeBrush(const TBrushState& b);
QString DescribeFont(const TLogFont& f);

} // namespace tarvok
