// The narrow interface between a canvas and what it draws on. A canvas resolves its state,
// its origin and world transform, and hands each drawing call to its device as one of a
// few calls: figures and paths in device pixels, region fills, bitmaps and text with the
// transform that places them. A backend (raster image, overlay list, metafile writer)
// implements Execute; the canvas keeps all platform rules on its side.
#pragma once

#include "platform/gdi/canvas_types.h"
#include "platform/gdi/path.h"
#include "platform/gdi/region.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTransform>
#include <optional>
#include <variant>
#include <vector>

namespace tarvok {

enum class TFigureKind : uint8_t {
    Polyline,     // open; a thin pen leaves out the last pixel
    Polygon,      // closed; filled by FillRule, then outlined
    PolyBezier,   // open; 1 + 3k points
};

struct TFigureCall {
    TFigureKind Kind = TFigureKind::Polyline;
    std::vector<QPointF> Points;   // device pixels
    bool Fill = false;
    bool Stroke = true;
    TFillRule FillRule = TFillRule::Alternate;
    TDrawState State;
    friend bool operator==(const TFigureCall&, const TFigureCall&) = default;
};

struct TPathCall {
    TPath Path;   // device pixels; open figures are closed for filling
    bool Fill = false;
    bool Stroke = true;
    TFillRule FillRule = TFillRule::Alternate;
    TDrawState State;
    friend bool operator==(const TPathCall&, const TPathCall&) = default;
};

// Pixels of a region painted with the brush: with the pen mode (UseMode) or copied.
struct TFillCall {
    TRegion Region;   // device pixels
    bool UseMode = false;
    TDrawState State;
    friend bool operator==(const TFillCall& a, const TFillCall& b)
    {
        return a.Region.SameAs(b.Region) && a.UseMode == b.UseMode && a.State == b.State;
    }
};

// A bitmap stretched onto Dest (logical; a negative width or height mirrors it), placed by
// Transform; pixels of TransparentRgb are left out.
struct TBitmapCall {
    QRect Dest;
    QTransform Transform;
    QImage Image;
    std::optional<uint32_t> TransparentRgb;
    TDrawState State;
    friend bool operator==(const TBitmapCall&, const TBitmapCall&) = default;
};

// One line of text: the top-left of its cell at At + Shift (logical; Shift runs along the
// unturned line, as the text alignment asks), turned by the font's escapement about At,
// placed by Transform.
struct TTextCall {
    QPoint At;
    QPoint Shift;
    QTransform Transform;
    QString Text;
    TTextState Style;
    TDrawState State;
    friend bool operator==(const TTextCall&, const TTextCall&) = default;
};

using TDeviceCall = std::variant<TFigureCall, TPathCall, TFillCall, TBitmapCall, TTextCall>;

// The smallest rectangle holding every point; empty for no points.
QRectF PointsExtent(const std::vector<QPointF>& pts);

// Device pixels a call may touch (pen width and text cell included); for repaint requests.
QRect CallBounds(const TDeviceCall& call);

class TCanvasDevice {
public:
    virtual ~TCanvasDevice() = default;
    // The device pixels that can be drawn; a canvas need not send what lies outside.
    virtual QRect Bounds() const = 0;
    virtual void Execute(const TDeviceCall& call) = 0;
};

// Draws nothing; under a canvas that only records or measures.
class TNullDevice : public TCanvasDevice {
public:
    QRect Bounds() const override { return QRect(-kHalfRange, -kHalfRange, 2 * kHalfRange, 2 * kHalfRange); }
    void Execute(const TDeviceCall&) override {}

private:
    static constexpr int kHalfRange = 1 << 27;
};

} // namespace tarvok
