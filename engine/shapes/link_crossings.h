// Where connection lines cross: the vertical legs a horizontal leg jumps over. Every wire
// a full paint of the drawing shows takes part, whatever part of the drawing is being
// repainted, so a partial repaint draws the same jumps as a full one. The index gathers
// the legs once per paint, sorted by X, so that a leg's crossings are found without
// visiting every wire of the drawing.
#pragma once

#include "engine/shapes/geometry.h"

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
// Q.X. Looks at every wire of the drawing.
void CollectLinkCrossings(const TShapeHost& AHost, TMyPoint P, TMyPoint Q, std::vector<float>& Xs);

class TLinkCrossings {
public:
    // Gathers the vertical legs of every jump source of the drawing.
    void Build(const TShapeHost& AHost);
    void Clear() { m_legs.clear(); }
    size_t LegCount() const { return m_legs.size(); }
    // As CollectLinkCrossings, from the gathered legs.
    void Collect(TMyPoint P, TMyPoint Q, std::vector<float>& Xs) const;

private:
    struct TLeg {
        float X;      // of the leg's first point
        float YLow;   // the smaller and the larger end Y
        float YHigh;
    };
    std::vector<TLeg> m_legs;   // by X; equal Xs in the drawing's order
};

// The index a drawing keeps for one paint: Invalidate when a paint starts (or the shapes
// change), and Get builds it on first use.
class TLinkCrossingCache {
public:
    void Invalidate() { m_valid = false; }
    const TLinkCrossings& Get(const TShapeHost& AHost) const;

private:
    mutable TLinkCrossings m_index;
    mutable bool m_valid = false;
};

} // namespace tarvok
