// The drawing surface every shape, the drawing control, printing and export paint on. It
// keeps what the platform's device context keeps (current pen, brush and font, pen
// position, background mode, character spacing, fill rule, clip region, origin and world
// transform, an open path, saved states) and turns each drawing call into a device call
// for its backend (raster image, painter, overlay list), or into figures of the open path.
//
// Coordinates are logical pixels. A logical point p lands on the device at
// WorldTransform(p) + Origin; moving the origin moves everything drawn, regions and brush
// patterns included, so a painting routine never has to move what it paints. Regions
// (clip, region fills) are shifted by the origin but not turned by the world transform.
//
// Platform rules kept here, because drawing code relies on them:
// - LineTo, Polyline and open path figures leave out their last pixel with a thin pen;
//   Rectangle, Ellipse, Chord and Pie keep inside the box without its right and bottom
//   edges; their fill stops one pixel short of them.
// - Changing a value of the canvas pen ends a selected geometric pen (setting a value it
//   already has changes nothing: release the geometric pen to draw with the canvas pen);
//   changing the canvas font ends the escapement and the other logical-font settings made
//   by SetLogFont.
// - Setting the brush sets the background: a solid brush makes text backgrounds opaque in
//   the brush colour, any other brush transparent; SetBkMode after it wins.
// - Cosmetic pens wider than one pixel draw dashed styles solid, with round ends and joins.
#pragma once

#include "platform/gdi/canvas_call.h"
#include "platform/gdi/canvas_device.h"
#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/path.h"
#include "platform/gdi/region.h"
#include "platform/gdi/text_measurer.h"

#include <QTransform>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tarvok {

class TCanvas {
public:
    explicit TCanvas(TCanvasDevice& device);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Drawing objects. Their OnChange belongs to the canvas; do not replace it.
    TPen& Pen() { return m_pen; }
    const TPen& Pen() const { return m_pen; }
    TBrush& Brush() { return m_brush; }
    const TBrush& Brush() const { return m_brush; }
    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }

    void SelectGeometricPen(const TGeometricPen& pen);
    void ReleaseGeometricPen();
    const std::optional<TGeometricPen>& GeometricPen() const { return m_geometricPen; }

    // The current font as a logical font, and a logical font made current (the font's
    // colour stays).
    TLogFont LogFont() const;
    void SetLogFont(const TLogFont& font);

    TBkMode BkMode() const { return m_bkMode; }
    void SetBkMode(TBkMode mode);
    TColor BkColor() const { return m_bkColor; }
    void SetBkColor(TColor color);
    int32_t TextCharacterExtra() const { return m_charExtra; }
    void SetTextCharacterExtra(int32_t extra);
    uint32_t TextAlign() const { return m_textAlign; }
    void SetTextAlign(uint32_t flags);
    TFillRule PolyFillMode() const { return m_fillRule; }
    void SetPolyFillMode(TFillRule rule);

    TPoint PenPos() const { return m_penPos; }
    TPoint Origin() const { return m_origin; }
    void SetOrigin(TPoint origin);
    const QTransform& WorldTransform() const { return m_world; }
    void SetWorldTransform(const QTransform& t);
    void ResetWorldTransform() { SetWorldTransform(QTransform()); }

    // Clip regions are in logical pixels; the canvas keeps them where they land on the
    // device, so a later change of the origin does not move them.
    void SelectClipRegion(const TRegion& region);
    void IntersectClipRect(const TRect& rect);
    void RemoveClip();
    std::optional<TRegion> ClipRegion() const;
    // The logical pixels that can be painted: the device inside the clip.
    TRect ClipRect() const;

    // The state stack: pen, brush, font, geometric pen, background, spacing, fill rule,
    // pen position, origin, world transform and clip.
    void Save();
    void Restore();
    size_t SaveDepth() const { return m_saved.size(); }

    // Whether this canvas is a printer's page (painting code takes printer colours and widths).
    bool IsPrinter() const { return m_isPrinter; }
    void SetIsPrinter(bool printer) { m_isPrinter = printer; }

    void SetTextMeasurer(std::shared_ptr<const TTextMeasurer> measurer);
    const TTextMeasurer& TextMeasurer() const { return *m_measurer; }

    // --- figures
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Polyline(std::span<const TPoint> pts);
    void Polygon(std::span<const TPoint> pts);
    // Several closed polygons filled as one by the fill rule (holes stay open), each outlined.
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons);
    // 1 + 3k points.
    void PolyBezier(std::span<const TPoint> pts);
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Elliptic arc in the box from the radial through (x3, y3) counter-clockwise to the
    // radial through (x4, y4); Chord closes it with a straight line, Pie through the centre.
    void Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    void Chord(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    void Pie(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x3, int32_t y3, int32_t x4, int32_t y4);

    // The brush copied onto the rectangle, or onto its one-pixel frame; the pen mode does not apply.
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    // The region painted with the brush (or the given brush) in the pen mode.
    void FillRegion(const TRegion& region);
    void FillRegion(const TRegion& region, const TBrush& brush);

    // --- bitmaps (copied; the pen mode does not apply)
    void Draw(int32_t x, int32_t y, const TBitmap24& bitmap);
    void DrawTransparent(int32_t x, int32_t y, const TBitmap24& bitmap, TColor transparent);
    // Stretched by nearest pixel; a rectangle running backwards mirrors the picture.
    void StretchDraw(const TRect& dest, const TBitmap24& bitmap);
    void StretchDrawTransparent(const TRect& dest, const TBitmap24& bitmap, TColor transparent);

    // --- text: one line at (x, y) as the text alignment places it (top-left of the cell by
    // default), turned by the font's escapement about (x, y)
    void TextOut(int32_t x, int32_t y, const QString& text);
    // Unrotated extent, character spacing included.
    TSize TextExtent(const QString& text) const;
    int32_t TextWidth(const QString& text) const { return TextExtent(text).cx; }
    int32_t TextHeight(const QString& text) const { return TextExtent(text).cy; }
    TTextMetrics TextMetrics() const;

    // --- paths: between BeginPath and EndPath, figures and text become the path
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    bool IsPathOpen() const { return m_pathState == PathState::Open; }
    bool HasPath() const { return m_pathState != PathState::None; }
    // Each of these ends an open path first and discards the path afterwards; filling
    // closes the open figures first.
    void StrokePath();
    void FillPath();
    void StrokeAndFillPath();
    void FlattenPath();
    // The path's points in logical pixels, with their types.
    TPathData GetPath() const;
    // The flattened path as a region (by the fill rule), in logical pixels; the path is discarded.
    TRegion PathToRegion();

    // Every call made from now on goes to the recorder too (null: none).
    void SetRecorder(TCanvasRecorder* recorder) { m_recorder = recorder; }

protected:
    TCanvasDevice& Device() { return m_device; }

private:
    enum class PathState { None, Open, Closed };
    struct FontExtras {
        int32_t Escapement = 0;
        int32_t Orientation = 0;
        int32_t Width = 0;
        uint8_t Quality = DEFAULT_QUALITY;
        std::optional<int32_t> Weight;
    };
    struct Saved {
        TPen Pen;
        TBrush Brush;
        TFont Font;
        std::optional<TGeometricPen> GeometricPen;
        FontExtras Extras;
        TBkMode BkMode;
        TColor BkColor;
        int32_t CharExtra;
        uint32_t TextAlign;
        TFillRule FillRule;
        TPoint PenPos;
        TPoint Origin;
        QTransform World;
        std::shared_ptr<const TRegion> Clip;
    };

    TPenState ResolvedPen(double scale) const;
    TBrushState ResolvedBrush(const TBrush& b) const;
    TDrawState State() const;
    TTextState TextState() const;
    QPointF Dev(double x, double y) const { return m_full.map(QPointF(x, y)); }
    QPointF Dev(TPoint p) const { return Dev(p.X, p.Y); }
    std::vector<QPointF> Dev(std::span<const TPoint> pts) const;
    TRegion DeviceRegion(const TRect& r) const;
    double WorldScale() const;
    void UpdateFull();

    void Emit(TFigureKind kind, std::vector<QPointF> pts, bool fill, TFillRule rule);
    void BoxFigure(const char* op, int kind, int32_t l, int32_t t, int32_t r, int32_t b,
                   int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    void Bitmap(const char* op, const TRect& dest, const TBitmap24& bitmap, std::optional<TColor> transparent);
    void FinishPath(const char* op, bool fill, bool stroke);
    QPoint TextShift(const TLogFont& font, const QString& text) const;
    void FillWithBrush(const TRegion& deviceRegion, const TBrush& brush, bool useMode);

    void Record(const char* op, std::initializer_list<int32_t> args, uint8_t uses, std::span<const TPoint> pts = {},
                const QString& text = QString(), const TBrush* brush = nullptr) const;

    TCanvasDevice& m_device;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    std::optional<TGeometricPen> m_geometricPen;
    FontExtras m_fontExtras;
    TBkMode m_bkMode = TBkMode::Opaque;
    TColor m_bkColor = clWhite;
    int32_t m_charExtra = 0;
    uint32_t m_textAlign = TA_LEFT | TA_TOP;
    TFillRule m_fillRule = TFillRule::Alternate;
    TPoint m_penPos;
    TPoint m_origin;
    QTransform m_world;
    QTransform m_full;   // world, then origin
    std::shared_ptr<const TRegion> m_clip;   // device pixels
    bool m_isPrinter = false;
    std::shared_ptr<const TTextMeasurer> m_measurer;
    TPath m_path;   // device pixels
    PathState m_pathState = PathState::None;
    std::vector<Saved> m_saved;
    TCanvasRecorder* m_recorder = nullptr;
    bool m_quiet = false;   // object changes made by the canvas itself
};

// Saves the canvas state and restores it when leaving the scope.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& c) : m_canvas(c) { m_canvas.Save(); }
    ~TCanvasStateSaver() { m_canvas.Restore(); }
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas& m_canvas;
};

} // namespace tarvok
