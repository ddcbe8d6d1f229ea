// Where connection lines cross: the vertical legs a horizontal leg jumps over. Every wire
// a full paint of the drawing shows takes part, whatever part of the drawing is being
// repainted, so a partial repaint draws the same jumps as a full one. A paint gathers the
// legs once into an index (bands of Y, each sorted by X), so that a leg's crossings are
// found without visiting every wire of the drawing.
#pragma once

#include "engine/shapes/geometry.h"

#include <cstdint>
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
    friend bool operator==(const TLinkCrossings&, const TLinkCrossings&) = default;

private:
    struct TLeg {
        float X;      // of the leg's first point
        float YLow;   // the smaller and the larger end Y
        float YHigh;
        friend bool operator==(const TLeg&, const TLeg&) = default;
    };
    size_t bandOf(double y) const;

    // Band b holds m_legs[m_bandStart[b] .. m_bandStart[b + 1]): the legs that reach into
    // it, by X, equal Xs in the drawing's order. One array, so a paint allocates little.
    std::vector<TLeg> m_legs;
    std::vector<uint32_t> m_bandStart;
    size_t m_bandCount = 0;
    double m_top = 0;
    double m_bandHeight = 1;
    size_t m_legCount = 0;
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
