// Where connection lines cross: the vertical legs a horizontal leg jumps over. Every wire
// a full paint of the drawing shows takes part, whatever part of the drawing is being
// repainted, so a partial repaint draws the same jumps as a full one. A paint gathers the
// legs once into an index (bands of Y, each sorted by X), so that a leg's crossings are
// found without visiting every wire of the drawing.
#pragma once

#include "engine/shapes/geometry.h"
#include "engine/shapes/shape_shift.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarvok {

class TMyLinkLine;
class TMyShape;
class TShapeHost;

// The wires that others jump over: top-level, visible connection lines on visible layers.
const TMyLinkLine* AsJumpSource(const TShapeHost& AHost, const TMyShape& AShape);

// The crossings of the horizontal leg P -> Q (drawing units), appended to Xs in
// increasing X, equal Xs in the drawing's order: the X of each vertical leg A -> B whose
// ends lie strictly on opposite sides of P.Y and whose A.X lies strictly between P.X and
// Q.X. Walks every wire of the drawing.
void CollectLinkCrossings(const TShapeHost& AHost, TMyPoint P, TMyPoint Q, std::vector<float>& Xs);

class TLinkCrossings {
public:
    // Gathers the vertical legs of every jump source of the drawing.
    void Build(const TShapeHost& AHost);
    size_t LegCount() const { return m_legCount; }
    // As CollectLinkCrossings, from the gathered legs.
    void Collect(TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const;
    // The shape numbered AWire changed (a wire moved or was re-routed, or it became a jump
    // source or stopped being one): the legs the index holds for it give way to the ones it
    // has now. Where they lie the index knows for a wire it took in since it was gathered,
    // and for one added since; for the others AWas says (drawing units, all its legs
    // inside). False, with nothing changed, when neither knows. The bands stay as they were
    // laid out, so a change costs the bands the wire's old and new legs reach.
    bool Replace(const TShapeHost& AHost, uint32_t AWire, const std::optional<TMyRect>& AWas);
    // The drawing's list was renumbered (old shape i is now AOldToNew[i], -1 when removed,
    // ACount shapes in all; numbers no old shape took are shapes put in): the legs of
    // removed wires go, the others follow their wires' numbers, and a shape put in has
    // none until Replace names it. False, with nothing changed, for a map that is no
    // renumbering of the list the index knows.
    bool Renumber(const std::vector<int32_t>& AOldToNew, size_t ACount);
    // The same for a map the caller checked is such a renumbering, with the numbers no old
    // shape took (ascending): the change costs the legs and those numbers, not the list.
    bool Renumber(const std::vector<int32_t>& AOldToNew, size_t ACount, const std::vector<uint32_t>& APutIn);
    // The same for a renumbering that keeps the order, told by its places. With AGone (each
    // removed shape that may have legs, with where they lie as for Replace), only the bands
    // those legs reach are visited now: the others' legs take their numbers when a change
    // or a comparison reads them (Collect needs none). Without it every leg follows now.
    struct TGoneWire {
        uint32_t Wire = 0;
        std::optional<TMyRect> Was;
    };
    bool Renumber(const TShapeShift& AShift, const std::vector<TGoneWire>* AGone = nullptr);
    // The same legs, whatever bands they are kept in: Collect answers alike.
    friend bool operator==(const TLinkCrossings& a, const TLinkCrossings& b);

private:
    struct TLeg {
        float X;      // of the leg's first point
        float YLow;   // the smaller and the larger end Y
        float YHigh;
        uint32_t Wire;   // the number of the wire it belongs to
        friend bool operator==(const TLeg&, const TLeg&) = default;
    };
    size_t bandOf(double y) const;
    // Every leg once, by X, wire and ends.
    std::vector<TLeg> legs() const;
    // Where the legs of wire AWire lie: as placed since the build, as ASaid for a wire of
    // the build, none for a wire added since without legs; false when that is not known.
    bool legsLay(uint32_t AWire, const std::optional<TMyRect>& ASaid, std::optional<TMyRect>& AWas) const;
    // The wire's legs taken out of the bands the box AWas reaches.
    void eraseLegs(uint32_t AWire, const TMyRect& AWas);
    // The number a leg of band ABand names now.
    int64_t wireNow(size_t ABand, uint32_t AWire) const;
    // Band ABand's legs, or all, brought to the present numbers.
    void settle(size_t ABand);
    void settleAll();
    // Every leg's number follows AShift now, or those of one band.
    void followNow(const TShapeShift& AShift);
    void followInBand(size_t ABand, const TShapeShift& AShift);
    // Each leg of the band takes its wire's new number (ANewOf: -1 when the wire is gone).
    template <class F>
    void renumberBand(size_t ABand, F ANewOf);

    // Band b holds the legs that reach into it, by X, equal Xs in the drawing's order.
    std::vector<std::vector<TLeg>> m_bands;
    size_t m_bandCount = 0;
    double m_top = 0;
    double m_bandHeight = 1;
    size_t m_legCount = 0;
    // Shapes numbered from here on had no legs in the index (added since it was gathered).
    size_t m_shapes = 0;
    // Where the legs of each wire taken in since then lie (none: an empty optional).
    std::unordered_map<uint32_t, std::optional<TMyRect>> m_placed;
    // The legs of band b name their wires as numbered before the last m_epoch - m_bandAt[b]
    // renumberings, which are the last ones of m_shifts.
    std::vector<uint32_t> m_bandAt;
    uint32_t m_epoch = 0;
    std::vector<TShapeShift> m_shifts;
};

// Open while a paint draws the shapes of AHost, after the normalising step: connection
// lines then take their crossings from one index built on first use, instead of walking
// the drawing for every leg. Painting without one draws the same, only slower. Scopes
// nest; the innermost one is used.
class TLinkCrossingScope {
public:
    explicit TLinkCrossingScope(TShapeHost& AHost);
    // The index lives in AKept, which outlives the scope: built there on first use unless
    // AKeptBuilt says it already holds the drawing's legs, so paints of an unchanged
    // drawing share it.
    TLinkCrossingScope(TShapeHost& AHost, TLinkCrossings& AKept, bool& AKeptBuilt);
    ~TLinkCrossingScope();
    TLinkCrossingScope(const TLinkCrossingScope&) = delete;
    TLinkCrossingScope& operator=(const TLinkCrossingScope&) = delete;

    const TLinkCrossings& Index() const;

private:
    TShapeHost& m_host;
    TLinkCrossingScope* m_outer;
    mutable TLinkCrossings m_index;
    mutable bool m_built = false;
    TLinkCrossings* m_kept = nullptr;
    bool* m_keptBuilt = nullptr;
};

} // namespace tarvok
