// The symbols the control keeps from route to route: named by the reader or gathered at the
// first route that needs them (or by the window once idle), measured for the drawing's
// zoom, brought up to date as shapes move, go, come back or are appended, measured again
// after a change of any shape, and dropped on any change they cannot follow (a shape put
// in another's place, a reorder).
#pragma once

#include "platform/gdi/gdi_types.h"

#include <memory>
#include <vector>

namespace tarvok {

class TMyShape;
class TShapeHost;
struct TShapeShift;
class TRouteSymbols;

class TKeptRouteSymbols {
public:
    TKeptRouteSymbols();
    ~TKeptRouteSymbols();
    TKeptRouteSymbols(const TKeptRouteSymbols&) = delete;
    TKeptRouteSymbols& operator=(const TKeptRouteSymbols&) = delete;

    // The first symbol in list order in whose way the point lies; the symbols are made
    // anew when none are kept, and measured again when they were made at another zoom or
    // marked unmeasured.
    TMyShape* At(const TShapeHost& ACad, TPoint APoint);
    // A drawing just read names its combines (every one, in list order) as it reads them:
    // the first route measures those instead of walking the drawing.
    void Seed(const TShapeHost& ACad, std::vector<int32_t> ACombineNos);
    // Makes or measures the kept symbols now, as the next route would, when they do not hold
    // for the drawing's zoom; true when there was something to do.
    bool Measure(const TShapeHost& ACad);
    // Any shape may have changed its points, but none came or went unnoticed: the kept
    // symbols are measured again before the next route.
    void MarkUnmeasured();
    void Swap(TKeptRouteSymbols& AOther) noexcept { m_symbols.swap(AOther.m_symbols); }
    // The shapes moved (each given with its descendants): the kept symbols and every
    // symbol above them follow, or are dropped when they cannot.
    void Follow(const TShapeHost& ACad, const std::vector<TMyShape*>& AMoved);
    // The list was renumbered (old number -> new, -1 for a removed shape, which may be
    // freed already); the shapes that came in, if any, are given at their new numbers.
    // With AShift, the same renumbering by its places (TRouteSymbols::Renumbered).
    void Renumbered(const TShapeHost& ACad, const std::vector<int32_t>& AOldToNew,
                    const std::vector<TMyShape*>& AAdded = {}, const TShapeShift* AShift = nullptr);
    // A shape appended to the list; a symbol joins the kept ones.
    void Appended(const TShapeHost& ACad, TMyShape& AShape);
    void Drop();
    // The kept symbols; null when none.
    const TRouteSymbols* Kept() const { return m_symbols.get(); }

private:
    std::unique_ptr<TRouteSymbols> m_symbols;
};

} // namespace tarvok
