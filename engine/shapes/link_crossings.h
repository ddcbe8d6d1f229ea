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

private:
    struct TLeg {
        float X;      // of the leg's first point
        float YLow;   // the smaller and the larger end Y
        float YHigh;
    };
    size_t bandOf(double y) const;

    // Each band holds the legs that reach into it, by X, equal Xs in the drawing's order.
    std::vector<std::vector<TLeg>> m_bands;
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
    ~TLinkCrossingScope();
    TLinkCrossingScope(const TLinkCrossingScope&) = delete;
    TLinkCrossingScope& operator=(const TLinkCrossingScope&) = delete;

    const TLinkCrossings& Index() const;

private:
    TShapeHost& m_host;
    TLinkCrossingScope* m_outer;
    mutable TLinkCrossings m_index;
    mutable bool m_built = false;
};

} // namespace tarvok
