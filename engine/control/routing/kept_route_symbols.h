// The symbols the control keeps from route to route: made at the first route that needs
// them, for the drawing's zoom, brought up to date as shapes move, go or come back, and
// dropped on any change they cannot follow (a shape added that is a symbol, a reorder).
#pragma once

#include "platform/gdi/gdi_types.h"

#include <memory>
#include <vector>

namespace tarvok {

class TMyShape;
class TShapeHost;
class TRouteSymbols;

class TKeptRouteSymbols {
public:
    TKeptRouteSymbols();
    ~TKeptRouteSymbols();
    TKeptRouteSymbols(const TKeptRouteSymbols&) = delete;
    TKeptRouteSymbols& operator=(const TKeptRouteSymbols&) = delete;

    // The first symbol in list order in whose way the point lies; the symbols are made
    // anew when none are kept or they were made at another zoom.
    TMyShape* At(const TShapeHost& ACad, TPoint APoint);
    // The shapes moved (each given with its descendants): the kept symbols and every
    // symbol above them follow, or are dropped when they cannot.
    void Follow(const TShapeHost& ACad, const std::vector<TMyShape*>& AMoved);
    // The list was renumbered (old number -> new, -1 for a removed shape, which may be
    // freed already); the shapes that came in, if any, are given at their new numbers.
    void Renumbered(const TShapeHost& ACad, const std::vector<int32_t>& AOldToNew,
                    const std::vector<TMyShape*>& AAdded = {});
    void Drop();
    // The kept symbols; null when none.
    const TRouteSymbols* Kept() const { return m_symbols.get(); }

private:
    std::unique_ptr<TRouteSymbols> m_symbols;
};

} // namespace tarvok
