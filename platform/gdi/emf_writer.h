// Enhanced metafiles written from canvas calls: a canvas device that turns every drawing
// call into records (pens, brushes and fonts created, selected and deleted as they change;
// polylines, polygons, poly-polygons, Bézier curves, paths, region fills, bitmaps, text and
// clipping), for the clipboard's vector picture and for metafile export.
//
// The reference device is a 96 pixel-per-inch surface of 4800 x 4800 pixels (1270 x 1270
// mm, so that a pixel is exactly 1/96 inch); one canvas pixel is one of its pixels, and the
// frame is the picture's size in 0.01 mm. Logical units are 1/16 pixel (anisotropic
// mapping), so flattened curves and turned pictures keep their sub-pixel detail; clip
// regions are in device pixels, as the format has them.
#pragma once

#include "platform/gdi/canvas.h"
#include "platform/gdi/canvas_device.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tarvok {

class TEmfWriter final : public TCanvasDevice {
public:
    static constexpr int kUnitsPerPixel = 16;
    // Logical coordinates are clamped to this (1/16 of it in pixels), far inside 32 bits.
    static constexpr int32_t kMaxUnits = int32_t(1) << 30;
    // A picture that would grow beyond this many bytes is given up.
    static constexpr qsizetype kMaxBytes = qsizetype(256) << 20;
    static constexpr int kReferencePixels = 4800;
    static constexpr int kReferenceMm = 1270;

    // A picture of width x height canvas pixels (each at least 1); the description names it
    // in the header. maxBytes (at most kMaxBytes) bounds the metafile.
    TEmfWriter(int width, int height, const QString& description = QString(), qsizetype maxBytes = kMaxBytes);
    ~TEmfWriter() override;
    TEmfWriter(const TEmfWriter&) = delete;
    TEmfWriter& operator=(const TEmfWriter&) = delete;

    QRect Bounds() const override { return QRect(0, 0, m_width, m_height); }
    void Execute(const TDeviceCall& call) override;

    // The whole metafile, closed with its end record and the header totals; empty when the
    // picture outgrew its byte limit (the bytes written so far are freed at once). Calls
    // after it are ignored.
    QByteArray Finish();
    bool Overflowed() const { return m_overflow; }

private:
    struct TPenKey {
        TPenState Pen;
        friend bool operator==(const TPenKey&, const TPenKey&) = default;
    };
    struct TFontKey {
        TLogFont Font;
        int32_t Height = 0;
        int32_t Width = 0;
        int32_t Escapement = 0;
        friend bool operator==(const TFontKey&, const TFontKey&) = default;
    };

    void Append(char* record);
    int TakeHandle();
    void ReplaceObject(std::optional<int>& current, int fresh);
    void UsePen(const TPenState* pen);     // null: no outline
    void UseBrush(const TBrushState* brush); // null: no fill
    void UseFont(const TFontKey& font);
    void UseClip(const TDrawState& s);
    void UseRop(TPenMode mode);
    void UseFillMode(TFillRule rule);
    void UseBackground(TBkMode mode, uint32_t rgb);
    void UseTextColor(uint32_t rgb);
    void UseBrushOrigin(QPoint origin);
    void Prepare(const TDrawState& s, bool stroke, bool fill, bool useMode);
    void Include(const QRect& deviceBounds);

    void Figure(const TFigureCall& c);
    void Path(const TPathCall& c);
    void Fill(const TFillCall& c);
    void Bitmap(const TBitmapCall& c);
    void Text(const TTextCall& c);

    enum class TPolyKind { Polyline, Polygon, Bezier };
    void Poly(TPolyKind kind, const std::vector<QPointF>& devicePoints, const QRect& bounds);
    void PolyPoly(bool closed, const std::vector<std::vector<QPointF>>& figures, const QRect& bounds);

    int m_width;
    int m_height;
    qsizetype m_maxBytes;
    QByteArray m_bytes;
    uint32_t m_records = 0;
    bool m_overflow = false;
    bool m_finished = false;
    QRect m_drawn;   // device pixels touched, within the picture

    std::vector<int> m_freeHandles;
    int m_nextHandle = 1;
    std::optional<int> m_penHandle, m_brushHandle, m_fontHandle;
    std::optional<TPenKey> m_pen;         // selected pen; none: the null pen
    std::optional<TBrushState> m_brush;   // selected brush; none: the null brush
    std::optional<TFontKey> m_font;
    bool m_penKnown = false, m_brushKnown = false;

    std::shared_ptr<const TRegion> m_clip;
    bool m_clipKnown = false;
    int m_rop = 13;   // copy pen, the device's default
    TFillRule m_fillRule = TFillRule::Alternate;
    TBkMode m_bkMode = TBkMode::Opaque;
    uint32_t m_bkRgb = 0xFFFFFF;
    uint32_t m_textRgb = 0;
    QPoint m_brushOrigin;
};

namespace detail {
struct TEmfSurface {
    TEmfSurface(int w, int h, const QString& d, qsizetype maxBytes) : Surface(w, h, d, maxBytes) {}
    TEmfWriter Surface;
};
} // namespace detail

// A canvas whose drawing becomes a metafile.
class TEmfCanvas : private detail::TEmfSurface, public TCanvas {
public:
    TEmfCanvas(int width, int height, const QString& description = QString(), qsizetype maxBytes = TEmfWriter::kMaxBytes);
    QByteArray Finish() { return Surface.Finish(); }
    bool Overflowed() const { return Surface.Overflowed(); }
};

// A metafile of Width x Height pixels holding what Paint draws on the canvas it is given;
// empty for a size that is not positive or a picture beyond TEmfWriter::kMaxBytes.
QByteArray RenderEmf(int Width, int Height, const std::function<void(TCanvas&)>& Paint,
                     const QString& Description = QString());

} // namespace tarvok
