// What the drawing control keeps between screen paints so that a paint costs what it
// shows: the painted bounds of every top-level shape tree in a uniform grid over the
// control, and the index of wire crossings. Both hold while the drawing, the zoom and the
// canvas's text settings stay as they were; the control drops them on any change it
// cannot name, and moves single trees when it knows exactly which ones moved.
#pragma once

#include "engine/shapes/geometry.h"
#include "engine/shapes/grid_object.h"
#include "engine/shapes/link_crossings.h"
#include "engine/shapes/shape_shift.h"
#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/sys/huge_pages.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// Where a tree's shapes lie in drawing units, so that its bounds can follow a change of
// zoom without measuring it again.
struct TTreeExtent {
    TMyRect Points;            // its shapes' points, link points and text anchors
    bool HasPoints = false;
    // A font under a few pixels at the measured zoom: its text may grow faster than the
    // zoom (rounding, hinting) or appear only at a larger zoom.
    bool SmallText = false;
};

class TPaintCache {
public:
    // Forget every bound and the crossings: the next paint measures the drawing again.
    void Invalidate();
    bool IsValidFor(const TPaintKey& AKey) const { return m_valid && m_key == AKey; }
    // The bounds of every tree by its root's shape number (an empty rectangle for shapes
    // with a parent and trees that paint nothing), gathered for AKey.
    void Rebuild(const TPaintKey& AKey, std::vector<TRect> ABounds);
    // As above, with where each tree lies, so that a change of zoom can scale the bounds.
    void Rebuild(const TPaintKey& AKey, std::vector<TRect> ABounds, std::vector<TTreeExtent> AExtents);
    // As above, for ACount shapes measured one by one straight into the cache, so that a
    // large drawing's bounds are not gathered in arrays of their own first: Measure(i,
    // extent) gives shape i's bounds and fills its extent.
    template <class F>
    void Rebuild(const TPaintKey& AKey, size_t ACount, F&& Measure)
    {
        Rebuild(AKey, ACount, 1, [&Measure](size_t, uint32_t i, TTreeExtent& extent) -> std::optional<TRect> {
            return Measure(i, extent);
        });
    }
    // As above, in up to AParts ranges of the shapes side by side, each on a thread of its
    // own; range 0 on the caller's. Measure(part, i, extent) must read nothing the other
    // ranges' measuring writes; it may give no bounds for a shape of a range other than 0,
    // which is then measured by Measure(0, i, extent) once the others are done.
    template <class F>
    void Rebuild(const TPaintKey& AKey, size_t ACount, size_t AParts, F&& Measure)
    {
        startRebuild(AKey, ACount);
        measureInParts(ACount, AParts, [&](size_t part, uint32_t i) {
            TTreeExtent extent;
            const std::optional<TRect> bounds = Measure(part, i, extent);
            if (!bounds)
                return false;
            m_bounds[i] = *bounds;
            setReach(i, m_bounds[i], extent);
            return true;
        });
        layOut();
    }
    // Every tree's bounds as rebuilt are an estimate that holds at least what it paints
    // (IsEstimate, IsTextEstimate): measured with text widths no line exceeds, they are
    // measured exactly by the first paint that reaches them.
    void MarkEstimates();
    // One tree's bounds changed (the tree moved or was re-routed); the grid keeps them.
    void Update(uint32_t ARoot, const TRect& ABounds);
    void Update(uint32_t ARoot, const TRect& ABounds, const TTreeExtent& AExtent);
    // What the control knows about a change it can name. A forgotten tree, or a shape new to
    // the list, is kept with bounds that reach everywhere, as an estimate: the next paint
    // measures it, and a hit test meanwhile finds it among the candidates.
    void Forget(uint32_t ARoot);
    // Shapes appended to the list, up to ACount.
    void Grow(size_t ACount);
    // The list was renumbered: old shape i is now AOldToNew[i] (-1 when removed), ACount
    // shapes in all; numbers no old shape took are new shapes. The crossings follow the
    // wires' new numbers; new shapes are named by Forget, as appended ones are.
    // With AShift (the same renumbering, told by the places it removed or put in), the
    // slots move by stretches and each tree's number is worked out from the places when
    // asked for: a delete or an insert of a few shapes costs those few and a move of the
    // table of slots, not a visit of every tree.
    // AGone, when known, lists the removed wires with where their legs lie, so that the
    // crossings follow by the bands those reach (TLinkCrossings::Renumber).
    void Renumber(const std::vector<int32_t>& AOldToNew, size_t ACount, const TShapeShift* AShift = nullptr,
                  const std::vector<TLinkCrossings::TGoneWire>* AGone = nullptr);

    // A key that differs from the kept one only in zoom and control size: every tree's
    // bounds become an estimate that holds at least what it paints (IsEstimate), scaled
    // from where the tree lies and how far it painted beyond that when last measured.
    // False (nothing changed) when something else differs or nothing is kept.
    bool Rescale(const TPaintKey& AKey);
    // The estimates are made when asked for: a zoom step costs what its paint reaches, not
    // the drawing, and the grid stays laid out at the zoom it was made for until enough
    // trees were measured anew.
    // Whether a tree's bounds are such an estimate; a paint that reaches one measures it.
    bool IsEstimate(uint32_t ARoot) const
    {
        if (ARoot >= m_slot.size())
            return false;
        const uint32_t slot = m_slot[ARoot];
        return m_estimate[slot] || m_at[slot] != m_key.Zoom;
    }
    // Whether a tree still has the bounds MarkEstimates left: a paint that reaches it at
    // all measures it, since no text of it was shaped yet.
    bool IsTextEstimate(uint32_t ARoot) const
    {
        return ARoot < m_slot.size() && m_estimate[m_slot[ARoot]] == kTextEstimate;
    }
    // One tree's bounds at the kept key (an estimate where IsEstimate says so).
    TRect BoundsOf(uint32_t ARoot) const;
    // How many shapes the bounds are kept for.
    size_t Count() const { return m_slot.size(); }
    // How many shapes they can be kept for before their arrays move to larger ones (a copy
    // of every shape's entries): a rebuild leaves room beyond the drawing for shapes
    // appended after it.
    size_t Room() const;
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
    // While on, a change the cache is told of (a tree forgotten, measured anew, removed or
    // put in) leaves the kept picture stale where the tree painted and will paint, instead
    // of dropping it: the delete of a few shapes and its undo redraw only that much of it.
    // Too many such trees drop the picture after all.
    void SetViewFollows(bool AOn) { m_viewFollows = AOn; }
    // Whether the kept picture waits for PatchView.
    bool ViewStale() const { return !m_view.isNull() && (!m_stale.IsEmpty() || !m_pending.empty()); }
    // The trees (shape numbers) of the stale picture that were forgotten or put in and not
    // measured since: the caller measures them, while the picture follows, before it asks
    // for the stale area.
    std::vector<uint32_t> StaleUnmeasured() const;
    const TRect& StaleArea() const { return m_stale; }
    // Adds to the stale area (the wires whose hops may have changed).
    void AddStale(const TRect& AArea);
    // AImage, drawn for AArea, takes the place of that part of the kept picture, which is
    // then no longer stale; a picture it does not cover whole is dropped.
    void PatchView(const QImage& AImage, const TRect& AArea);

    // The crossing index of the last paints, rebuilt on first use after a change; the
    // layer visibility it was gathered under decides whether it still holds.
    TLinkCrossings& Crossings() { return m_crossings; }
    bool& CrossingsBuilt() { return m_crossingsBuilt; }
    bool CrossingsBuiltNow() const { return m_crossingsBuilt; }
    void DropCrossings() { m_crossingsBuilt = false; }
    const std::vector<uint32_t>& CrossingsLayerKey() const { return m_crossingsLayers; }
    void SetCrossingsLayerKey(std::vector<uint32_t> AKey) { m_crossingsLayers = std::move(AKey); }

private:
    // One entry per shape of the drawing.
    template <class T>
    using TPerShape = std::vector<T, THugePageAllocator<T>>;
    void startRebuild(const TPaintKey& AKey, size_t ACount);
    // The shape number of a slot a tree holds.
    uint32_t numberOf(uint32_t ASlot) const
    {
        uint32_t no = m_no[ASlot];
        for (size_t k = m_shifts.size() - (m_epoch - m_noAt[ASlot]); k < m_shifts.size(); ++k)
            no = uint32_t(m_shifts[k].NewOf(no));
        return no;
    }
    void setNumber(uint32_t ASlot, uint32_t ANo)
    {
        m_no[ASlot] = ANo;
        m_noAt[ASlot] = m_epoch;
        m_numberedSince = true;
    }
    // Every slot's number written out, the shifts forgotten (settleNumbers: when some wait).
    void settleNumbers();
    void writeNumbers();
    void shift(const TShapeShift& AShift, const std::vector<TLinkCrossings::TGoneWire>* AGone);
    // Fresh slots for the shapes put in at these numbers, waiting to be measured; then placed
    // in the grid's loose list, or the grid laid out again when they are many.
    std::vector<uint32_t> slotsFor(const std::vector<uint32_t>& APutIn);
    void placeAdded(const std::vector<uint32_t>& AAdded, size_t ACount);
    // AMeasure(part, i) for every shape i, the parts side by side; those it refused in a part
    // other than 0 again with part 0 afterwards.
    void measureInParts(size_t ACount, size_t AParts, const std::function<bool(size_t, uint32_t)>& AMeasure);
    void layOut();
    // How far a tree's painting reached beyond its points, at the zoom it was measured at.
    struct TReach {
        double Zoom = 0;
        TTreeExtent Extent;
        int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool Known = false;
    };
    // Where the grid keeps a tree; ABox is what it covers in the cells.
    enum class TPlace : uint8_t { None, Cells, Far };
    TPlace place(uint32_t ASlot, TRect& ABox) const;
    void setReach(uint32_t ASlot, const TRect& ABounds, const TTreeExtent& AExtent);
    void makeLoose(uint32_t ASlot);
    TRect estimate(const TReach& AReach) const;
    TRect boundsAt(uint32_t ASlot) const;
    // A slot with the entries of a tree nobody has measured yet; a slot given up keeps
    // nothing a query could find.
    uint32_t takeSlot();
    void freeSlot(uint32_t ASlot);
    // The slot's tree reaches everywhere until it is measured again.
    void unmeasure(uint32_t ASlot);
    // The widest a grid tree's bounds at the kept zoom can reach beyond its box in the
    // grid, in the grid's pixels.
    int32_t gridMargin() const;
    void collect(const TRect& AArea, std::vector<uint32_t>& AOut) const;
    int cellX(int x) const;
    int cellY(int y) const;
    // A tree spread over this many cells or more is kept in the wide list instead.
    static constexpr int kMaxCells = 256;

    // m_estimate's value for a tree MarkEstimates left (any other non-zero one: a tree
    // estimated for another zoom or forgotten).
    static constexpr char kTextEstimate = 2;
    // m_no's value for a slot no tree holds.
    static constexpr uint32_t kNoShape = UINT32_MAX;
    bool m_valid = false;
    TPaintKey m_key;
    // The entries of a tree are kept in a slot that stays its own while the list is
    // renumbered around it, so that a delete or an undo in a large drawing moves one number
    // per shape instead of every tree's entries; the grid's lists name slots too.
    TPerShape<uint32_t> m_slot;   // by shape number
    // By slot: the shape number, or kNoShape, as it was when the list had had m_noAt[slot]
    // of the renumberings counted by m_epoch; the ones since are in m_shifts (the last
    // m_epoch - m_noAt[slot] of them), and numberOf applies them.
    TPerShape<uint32_t> m_no;
    TPerShape<uint32_t> m_noAt;
    uint32_t m_epoch = 0;
    std::vector<TShapeShift> m_shifts;
    // A number was written since the last shift waited.
    bool m_numberedSince = false;
    std::vector<uint32_t> m_free;
    // By slot from here on.
    TPerShape<TRect> m_bounds;
    TPerShape<TReach> m_reach;
    std::vector<char> m_estimate;
    // The zoom each tree's m_bounds hold for; a tree kept at another zoom is estimated when
    // asked for.
    TPerShape<double> m_at;
    // The zoom the grid was laid out at; a tree in the grid cells covers there its bounds
    // and its points. Trees whose reach beyond their points is large or unknown, and text
    // that may grow faster than the zoom, are in m_far and always looked at.
    double m_gridZoom = 0;
    int32_t m_gridReach = 0;      // the largest reach of a tree in the cells, in pixels
    double m_gridReachZoom = 0;   // the smallest zoom such a reach was measured at
    std::vector<uint32_t> m_far;
    std::vector<uint32_t> m_unknownReach;   // in the cells, but estimated as reaching everywhere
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

    // The kept picture stale at a change: where the tree painted, and once measured where
    // it paints.
    void staleBefore(uint32_t ASlot, bool AMeasuredLater);
    void staleAfter(const TRect& ABounds);

    QImage m_view;
    TRect m_viewArea;
    TGridObject m_viewGrid;
    bool m_viewFollows = false;
    TRect m_stale;
    std::vector<uint32_t> m_pending;   // slots

    TLinkCrossings m_crossings;
    bool m_crossingsBuilt = false;
    std::vector<uint32_t> m_crossingsLayers;
};

} // namespace tarvok
