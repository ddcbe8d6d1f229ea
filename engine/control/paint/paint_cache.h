// What the drawing control keeps between screen paints so that a paint costs what it
// shows: the painted bounds of every top-level shape tree in a uniform grid over the
// control, and the index of wire crossings. Both hold while the drawing, the zoom and the
// canvas's text settings stay as they were; the control drops them on any change it
// cannot name, and moves single trees when it knows exactly which ones moved.
#pragma once

#include "engine/shapes/grid_object.h"
#include "engine/shapes/link_crossings.h"
#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_types.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvok {

class TCanvas;
class TTextMeasurer;

// What painted bounds depend on besides the shapes themselves.
struct TPaintKey {
    double Zoom = 0;
    const TTextMeasurer* Measurer = nullptr;
    TLogFont Font;
    int32_t Extra = 0;
    bool Printer = false;
    bool CrossLine = false;
    int Width = 0;   // the control's pixel size, which the grid covers
    int Height = 0;
    bool operator==(const TPaintKey& o) const
    {
        return Zoom == o.Zoom && Measurer == o.Measurer && Font == o.Font && Extra == o.Extra
               && Printer == o.Printer && CrossLine == o.CrossLine && Width == o.Width && Height == o.Height;
    }
    static TPaintKey Of(const TCanvas& ACanvas, double AZoom, bool ACrossLine, int AWidth, int AHeight);
};

class TPaintCache {
public:
    // Forget every bound and the crossings: the next paint measures the drawing again.
    void Invalidate();
    bool IsValidFor(const TPaintKey& AKey) const { return m_valid && m_key == AKey; }
    // The bounds of every tree by its root's shape number (an empty rectangle for shapes
    // with a parent and trees that paint nothing), gathered for AKey.
    void Rebuild(const TPaintKey& AKey, std::vector<TRect> ABounds);
    // One tree's bounds changed (the tree moved or was re-routed); the grid keeps them.
    void Update(uint32_t ARoot, const TRect& ABounds);
    const std::vector<TRect>& Bounds() const { return m_bounds; }
    const TPaintKey& Key() const { return m_key; }
    bool IsValid() const { return m_valid; }
    // The roots whose bounds meet AArea, in ascending shape number.
    void Query(const TRect& AArea, std::vector<uint32_t>& AOut) const;
    // For a hit test at APoint (control pixels): the roots whose bounds come within
    // AMargin pixels of it, when the bounds hold for a drawing of AShapes shapes at AZoom;
    // false when the caller must walk the drawing.
    bool Near(TPoint APoint, int AMargin, double AZoom, size_t AShapes, std::vector<uint32_t>& AOut) const;

    // The largest picture a screen paint made since the drawing last changed, and where it
    // lies on the control: a later paint inside it (the previews of a drag) is copied
    // from it instead of drawn. Held only while the bounds hold.
    // The grid is kept with it: its settings change without a repaint request.
    void KeepView(const QImage& AImage, const TRect& AArea, const TGridObject& AGrid);
    const TGridObject& ViewGrid() const { return m_viewGrid; }
    bool ViewCovers(const TRect& AArea) const;
    const QImage& View() const { return m_view; }
    const TRect& ViewArea() const { return m_viewArea; }
    void DropView();

    // The crossing index of the last paints, rebuilt on first use after a change; the
    // layer visibility it was gathered under decides whether it still holds.
    TLinkCrossings& Crossings() { return m_crossings; }
    bool& CrossingsBuilt() { return m_crossingsBuilt; }
    bool CrossingsBuiltNow() const { return m_crossingsBuilt; }
    void DropCrossings() { m_crossingsBuilt = false; }
    const std::vector<uint32_t>& CrossingsLayerKey() const { return m_crossingsLayers; }
    void SetCrossingsLayerKey(std::vector<uint32_t> AKey) { m_crossingsLayers = std::move(AKey); }

private:
    void layOut();
    int cellX(int x) const;
    int cellY(int y) const;
    // A tree spread over this many cells or more is kept in the wide list instead.
    static constexpr int kMaxCells = 256;

    bool m_valid = false;
    TPaintKey m_key;
    std::vector<TRect> m_bounds;
    // Cells hold the roots whose bounds reached them when the grid was laid out; bounds
    // updated since are in m_loose (their old cells may still name them).
    int m_cell = 64;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_items;
    std::vector<uint32_t> m_wide;
    std::vector<uint32_t> m_loose;
    std::vector<char> m_isLoose;
    mutable std::vector<uint32_t> m_seen;
    mutable uint32_t m_stamp = 0;

    QImage m_view;
    TRect m_viewArea;
    TGridObject m_viewGrid;

    TLinkCrossings m_crossings;
    bool m_crossingsBuilt = false;
    std::vector<uint32_t> m_crossingsLayers;
};

} // namespace tarvok
