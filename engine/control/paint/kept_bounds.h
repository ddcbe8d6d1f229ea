// What the control keeps between screen paints, in step with its drawing: the painted
// bounds of its trees (TPaintCache), how they are measured, which trees a paint of an
// area reaches by them, and how they follow the changes the control can name (trees
// moved or changed, shapes appended, the list renumbered). Any other change drops them,
// and the next screen paint measures the drawing again.
#pragma once

#include "engine/shapes/geometry.h"
#include "engine/shapes/link_crossings.h"
#include "platform/gdi/gdi_types.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvok {

class TCanvas;
class TMyCAD;
class TMyShape;
class TPaintCache;
struct TPaintKey;
struct TShapeShift;
struct TTreeExtent;

class TKeptBounds {
public:
    explicit TKeptBounds(const TMyCAD& ACad);
    ~TKeptBounds();
    TKeptBounds(const TKeptBounds&) = delete;
    TKeptBounds& operator=(const TKeptBounds&) = delete;

    // The kept bounds; empty ones at first use.
    TPaintCache& Cache() const { return m_cache ? *m_cache : make(); }
    // The drawing changed in a way the bounds cannot follow: the next paint measures again.
    void Drop() const;

    // Appends to AOut the top-level trees of visible layers a screen paint of the area
    // reaches. A drawing changed since the bounds were measured is normalised whole and
    // measured again; otherwise only the trees the area reaches are normalised, which
    // leaves them as they were measured.
    void Choose(const TCanvas& ACanvas, const TRect& AArea, TMyShapeNo& AOut);
    // Whether the picture kept from an earlier paint shows the area as it is now.
    bool ViewKept(const TRect& AClip) const;
    // The kept picture is stale where a few trees changed (TPaintCache::SetViewFollows):
    // measures those not measured since, and gives the part of the picture to draw again,
    // with the wires whose hops may have changed; false when the picture was dropped.
    bool StaleViewArea(TRect& AArea);

    // The trees of AMoved moved and the wires on them were re-routed: only those are
    // measured again. False, with nothing measured, when the kept bounds were measured on
    // a canvas none made now measures as.
    bool Remeasure(const std::vector<TMyShape*>& AMoved);
    // These shapes' trees and the wires on them are measured at the next paint.
    void Forget(const std::vector<TMyShape*>& AShapes);
    // The store appended a shape, or renumbered its list (old number -> new, -1 for a
    // removed shape): the bounds follow, new shapes are measured at the next paint.
    void Appended(TMyShape& AShape);
    // With AShift (the same renumbering as the places it removed or put in), the bounds
    // follow it by stretches.
    void Renumbered(const std::vector<int32_t>& AOldToNew, const TShapeShift* AShift = nullptr);
    // These shapes, still in the list, are all that the next renumbering removes: where the
    // wires among them painted is noted, so that the crossings need not visit every wire.
    void Removing(const std::vector<TMyShape*>& AShapes);

    // A delete of most of the drawing (Ctrl+A, Del) sets the bounds measured before it aside
    // for its undo, which puts every tree back where it lay, instead of dropping them: while
    // Parking is on, DropForDelete parks them, and the step committed then owns them
    // (StepCommitted); any other step committed, or taken back, drops them. The next paint
    // measures the few trees left anew.
    void SetParking(bool AOn);
    void DropForDelete();
    void StepCommitted(const void* AStep);
    void DropParked();
    // The bounds parked for that step (its records' block), taken out; none for any other.
    std::unique_ptr<TPaintCache> TakeParked(const void* AStep);
    // The undo of the step put every shape back at the number it had when the bounds were
    // parked: they become the kept bounds again, and AChanged (the shapes that stayed, the
    // wires the undo re-routed) are measured at the next paint. False, with nothing kept,
    // when the parked bounds are not for a drawing of this size.
    bool GiveBack(std::unique_ptr<TPaintCache> AParked, const std::vector<TMyShape*>& AChanged);
    // Parked bounds of no use any more: their room is kept when it is larger than the kept
    // bounds', which are dropped for it.
    void KeepRoom(std::unique_ptr<TPaintCache> AParked);

    // For the invariant checker: where the kept bounds differ from the drawing's.
    QStringList Problems() const;

private:
    TPaintCache& make() const;
    // The bounds are kept for every shape of the drawing.
    bool holds() const;
    // The kept picture was painted as the control paints now (zoom, size, grid, layers).
    bool viewKeyHolds() const;
    TPaintKey key(const TCanvas& ACanvas) const;
    // A tree's painted bounds and where its shapes lie, in one walk.
    TRect measureTree(const TMyShape& ARoot, const TCanvas& ACanvas, TTreeExtent& AExtent) const;
    void rebuild(const TCanvas& ACanvas);
    // The rebuild for ACanvas, measured in parts side by side through the estimating probe;
    // false, with nothing done, for a drawing too small or of too many fonts for it.
    bool rebuildInParts(const TCanvas& ACanvas, const TCanvas& AProbe);
    // A canvas that measures as the kept bounds were measured; false when none can.
    bool probe(TCanvas& AProbe) const;

    const TMyCAD& m_cad;
    mutable std::unique_ptr<TPaintCache> m_cache;
    // What Removing noted, for the next Renumbered only.
    std::vector<TLinkCrossings::TGoneWire> m_goneWires;
    bool m_goneNoted = false;
    // Set aside by a delete of most of the drawing, for the step that owns them (null while
    // that step is not committed yet).
    std::unique_ptr<TPaintCache> m_parked;
    const void* m_parkedFor = nullptr;
    bool m_parking = false;
    // The room of parked bounds no step needs, for the next paint that measures all.
    std::unique_ptr<TPaintCache> m_spare;
};

} // namespace tarvok
