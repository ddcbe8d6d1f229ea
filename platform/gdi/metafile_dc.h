// The device context both metafile players keep while playing: object table, mapping
// modes, world transform, clipping, paths and current position, plus a work budget so
// that a hostile file cannot keep the reader busy without end. Every drawing call of the
// players leaves through the three methods at the end, which call the target.
#pragma once

#include "platform/gdi/metafile_target.h"

#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <vector>

namespace tarvok {

enum TMapMode : int {
    kMmText = 1, kMmLoMetric, kMmHiMetric, kMmLoEnglish, kMmHiEnglish, kMmTwips, kMmIsotropic, kMmAnisotropic
};
enum TRegionMode : int { kRgnAnd = 1, kRgnOr, kRgnXor, kRgnDiff, kRgnCopy };
enum class TArcKind { Arc, Chord, Pie };

struct TMfMapping {
    int Mode = kMmText;
    QPointF WindowOrg { 0, 0 };
    QSizeF WindowExt { 1, 1 };
    QPointF ViewportOrg { 0, 0 };
    QSizeF ViewportExt { 1, 1 };
};

struct TMfObject {
    enum class TKind { Empty, Pen, Brush, Font, Other };
    TKind Kind = TKind::Empty;
    TMfPen Pen;
    TMfBrush Brush;
    TMfFont Font;
};

struct TMfDc {
    TMfMapping Map;
    QTransform World;
    TMfPen Pen;
    TMfBrush Brush;
    TMfFont Font;
    QColor TextColor = Qt::black;
    QColor BkColor = Qt::white;
    bool BkOpaque = true;
    uint32_t TextAlign = 0;
    Qt::FillRule FillRule = Qt::OddEvenFill;
    bool Clockwise = false;
    std::optional<QPainterPath> Clip;   // output pixels
    QPointF Position;                   // logical
};

class TMetafileDc {
public:
    // `deviceToOutput` maps the recording device's pixels onto the output of `outputSize`;
    // `devicePixelsPerMm` is the recording device's resolution, for the metric mapping modes.
    TMetafileDc(TMetafileTarget& target, QSize outputSize, const QTransform& deviceToOutput, QSizeF devicePixelsPerMm);

    TMfDc Dc;

    // Object table. EMF records name the slot; WMF records take the lowest free one.
    void ResetObjects(size_t count);
    bool PutObject(size_t index, const TMfObject& obj);
    int InsertObject(const TMfObject& obj);
    void DeleteObject(size_t index);
    void SelectObject(size_t index);
    void SelectStockObject(uint32_t stock);

    void SaveDc();
    void RestoreDc(int which);   // negative: relative to the top; positive: absolute

    // Mapping; values that would make the mapping singular are ignored.
    void SetMapMode(int mode);
    void SetWindowOrg(QPointF p) { Dc.Map.WindowOrg = p; }
    void SetViewportOrg(QPointF p) { Dc.Map.ViewportOrg = p; }
    void SetWindowExt(QSizeF s);
    void SetViewportExt(QSizeF s);
    void SetWorldTransform(const QTransform& t);
    void ModifyWorldTransform(const QTransform& t, int mode);
    QTransform PageTransform() const;
    QTransform Total() const;   // logical to output

    // Clipping by a logical rectangle or an output-pixel path combined by a region mode.
    void IntersectClipRect(const QRectF& r);
    void ExcludeClipRect(const QRectF& r);
    void CombineClip(const std::optional<QPainterPath>& outputPath, int mode);

    // Figures in logical units: drawn, or added to the open path.
    void Figure(const QPainterPath& logical, bool fill, bool stroke);
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void PolyTo(const std::vector<QPointF>& pts, bool bezier);
    static QPainterPath ArcPath(QRectF box, QPointF start, QPointF end, TArcKind kind, bool counterClockwise);
    QPainterPath Arc(QRectF box, QPointF start, QPointF end, TArcKind kind) const;

    // Path bracket.
    void BeginPath();
    void EndPath() { m_pathOpen = false; }
    void AbortPath();
    void CloseFigure();
    void DrawPath(bool fill, bool stroke);
    void SelectClipPath(int mode);
    bool InPath() const { return m_pathOpen; }

    QTransform DeviceToOutput() const { return m_deviceToOutput; }

    void Text(QPointF reference, const QString& text, const QRectF* opaqueRect);
    void Image(const QRectF& target, const QImage& image, const QRectF& source);
    void FillRect(const QRectF& r, const QColor& c);

    // Work spent so far against the budget; once exhausted, nothing more is drawn.
    bool Exhausted() const { return m_exhausted; }
    bool SpendPixels(int64_t pixels);

private:
    void Draw(const QPainterPath& logical, bool fill, bool stroke);
    QRectF OutputBounds(const QRectF& logical) const;

    TMetafileTarget& m_target;
    QSize m_output;
    QTransform m_deviceToOutput;
    QSizeF m_devicePerMm;
    std::vector<TMfObject> m_objects;
    std::vector<TMfDc> m_saved;
    QPainterPath m_path;   // output pixels
    bool m_pathOpen = false;
    double m_budget;
    bool m_exhausted = false;
};

} // namespace tarvok
